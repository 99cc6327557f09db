// Small helpers for the packet, wire and settings tests: byte vectors from a holder and
// holders from byte vectors. No fixtures with behaviour of their own.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/buffer.h"
#include "net/packet_holder.h"

namespace packets_test {

using Bytes = std::vector<uint8_t>;

// The packet bytes 0 to size.
inline Bytes HolderBytes(const CNPacketHolder& h) {
    const uint8_t* p = h.GetBuffer(0);
    return p ? Bytes(p, p + h.GetSize()) : Bytes();
}

// Puts bytes into the holder as a transport would hand a received packet over.
inline void LoadHolder(CNPacketHolder& h, const Bytes& bytes) {
    auto* buffer = new CQBuffer(static_cast<uint32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer->m_data, bytes.data(), bytes.size());
    h.Attach(buffer);
    buffer->Release();
}

inline void Append(Bytes& b, std::initializer_list<uint8_t> more) { b.insert(b.end(), more); }

inline void AppendU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void AppendU16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// UTF-16LE characters and, with nul, the 16-bit NUL.
inline void AppendText(Bytes& b, std::u16string_view text, bool nul = true) {
    for (char16_t c : text) AppendU16(b, c);
    if (nul) AppendU16(b, 0);
}

// A reply header: id, error code, name length, name and NUL.
inline Bytes ReplyHeader(uint8_t id, uint16_t error, std::u16string_view name) {
    Bytes b{id};
    AppendU16(b, error);
    AppendU16(b, static_cast<uint16_t>(name.size() * 2));
    AppendText(b, name);
    return b;
}

}  // namespace packets_test
