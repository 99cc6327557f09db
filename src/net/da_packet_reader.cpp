// Reply header parsing, the header check, and bounded reads of raw and indexed replies.
// The header and every result are validated against the packet size before use, so a
// damaged length field can never make a reader look beyond the received bytes.
#include "net/da_packet_reader.h"

#include <cstring>

#include "core/value.h"
#include "net/packet_holder.h"
#include "net/value_wire.h"

namespace net {

namespace {

constexpr uint32_t kAnyPacketId = 0xFFFF;

struct HEADER {
    uint8_t packetId = 0;
    uint16_t errorCode = 0;
    uint32_t nameLength = 0;
};

// Reads the header at start; false when it (name and NUL included) does not fit the packet.
bool ReadHeader(const CNPacketHolder& holder, uint32_t start, HEADER& header) {
    if (start > holder.GetSize()) return false;
    WireReader r(holder.GetBuffer(start), holder.GetSize() - start);
    uint16_t nameLength = 0;
    if (!r.ReadU8(header.packetId) || !r.ReadU16(header.errorCode) || !r.ReadU16(nameLength)) return false;
    header.nameLength = nameLength;
    return r.Skip(uint32_t{nameLength} + 2);
}

}  // namespace

CNDAResult CheckReplyHeader(bool hasHeader, uint8_t packetId, uint16_t errorCode, uint32_t expectedId) {
    if (!hasHeader) return CNDAResult(CNDAResult::kFailureCode, u"Receive invalid packet.");
    if (expectedId < kAnyPacketId && packetId != static_cast<uint8_t>(expectedId))
        return CNDAResult(CNDAResult::kFailureCode, u"Packet id is not collect.");
    if (errorCode != 0) return CNDAResult(CNDAResult::kFailureCode, u"Error from server. Code:%u", errorCode);
    return CNDAResult();
}

}  // namespace net

// ---- CNDAPacketReader

CNDAPacketReader::CNDAPacketReader(CNPacketHolder* holder) {
    if (!holder) {
        m_failed = true;
        return;
    }
    m_start = holder->GetPosition();
    net::HEADER header;
    if (!net::ReadHeader(*holder, m_start, header)) {
        m_failed = true;
        return;
    }
    m_holder = holder;
    m_packetId = header.packetId;
    m_errorCode = header.errorCode;
    m_nameLength = header.nameLength;
    m_holder->SetPosition(m_start + net::kReplyHeaderFixed + m_nameLength + 2);
}

platform::String CNDAPacketReader::GetFunctionName() const {
    if (!m_holder) return platform::String();
    net::WireReader r(m_holder->GetBuffer(m_start + net::kReplyHeaderFixed), m_nameLength);
    std::u16string name;
    uint16_t c = 0;
    for (uint32_t i = 0; i < m_nameLength / 2 && r.ReadU16(c); ++i) name.push_back(static_cast<char16_t>(c));
    return platform::String(std::move(name));
}

CNDAResult CNDAPacketReader::Check(uint32_t expectedId) const {
    return net::CheckReplyHeader(m_holder != nullptr, m_packetId, m_errorCode, expectedId);
}

const uint8_t* CNDAPacketReader::ReadRaw(uint32_t length) {
    if (!m_holder || m_failed) {
        m_failed = true;
        return nullptr;
    }
    net::WireReader r(m_holder->GetCurrent(), m_holder->GetRemaining());
    if (length == 0) {
        std::u16string text;
        if (!r.ReadText(text)) {
            m_failed = true;
            return nullptr;
        }
    } else if (!r.Skip(length)) {
        m_failed = true;
        return nullptr;
    }
    const uint8_t* at = m_holder->GetCurrent();
    m_holder->SetPosition(m_holder->GetPosition() + static_cast<uint32_t>(r.GetOffset()));
    return at;
}

bool CNDAPacketReader::ReadU32(uint32_t& out) {
    out = 0;
    const uint8_t* at = ReadRaw(4);
    if (!at) return false;
    out = uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
    return true;
}

bool CNDAPacketReader::ReadU64(uint64_t& out) {
    out = 0;
    const uint8_t* at = ReadRaw(8);
    if (!at) return false;
    for (int i = 7; i >= 0; --i) out = (out << 8) | at[i];
    return true;
}

bool CNDAPacketReader::ReadDouble(double& out) {
    out = 0;
    uint64_t bits = 0;
    if (!ReadU64(bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool CNDAPacketReader::ReadText(platform::String& out) {
    out.Empty();
    if (!m_holder || m_failed) {
        m_failed = true;
        return false;
    }
    net::WireReader r(m_holder->GetCurrent(), m_holder->GetRemaining());
    std::u16string text;
    if (!r.ReadText(text)) {
        m_failed = true;
        return false;
    }
    m_holder->SetPosition(m_holder->GetPosition() + static_cast<uint32_t>(r.GetOffset()));
    out = platform::String(std::move(text));
    return true;
}

bool CNDAPacketReader::ReadValue(CNValue& value) {
    if (!m_holder || m_failed) {
        m_failed = true;
        value.Clear();
        return false;
    }
    net::WireReader r(m_holder->GetCurrent(), m_holder->GetRemaining());
    if (!net::ReadWireValue(r, value)) {
        m_failed = true;
        return false;
    }
    m_holder->SetPosition(m_holder->GetPosition() + static_cast<uint32_t>(r.GetOffset()));
    return true;
}

// ---- CNDAReply

CNDAReply::CNDAReply(CNPacketHolder* holder) {
    if (!holder) return;
    m_start = holder->GetPosition();
    if (holder->GetSize() <= 6) return;
    net::HEADER header;
    if (!net::ReadHeader(*holder, m_start, header)) return;
    const uint32_t first = m_start + net::kReplyHeaderFixed + header.nameLength + 2;
    net::WireReader r(holder->GetBuffer(first), holder->GetSize() - first);
    std::vector<ITEM> items;
    while (!r.AtEnd()) {
        uint32_t length = 0;
        if (!r.ReadU32(length)) return;
        const auto offset = static_cast<uint32_t>(first + r.GetOffset());
        if (!r.Skip(length)) return;
        items.push_back({offset, length});
    }
    m_items = std::move(items);
    m_packetId = header.packetId;
    m_errorCode = header.errorCode;
    holder->SetPosition(m_start);
    m_holder = holder;
}

CNDAResult CNDAReply::Check(uint32_t expectedId) const {
    return net::CheckReplyHeader(m_holder != nullptr, m_packetId, m_errorCode, expectedId);
}

const uint8_t* CNDAReply::GetItem(uint32_t i) const {
    if (i >= m_items.size()) return nullptr;
    return m_holder->GetBuffer(m_items[i].offset);
}

uint32_t CNDAReply::GetItemLength(uint32_t i) const { return i < m_items.size() ? m_items[i].length : 0; }

bool CNDAReply::GetValue(uint32_t i, CNValue& value) const {
    if (i >= m_items.size()) {
        value.Clear();
        return false;
    }
    net::WireReader r(GetItem(i), m_items[i].length);
    return net::ReadWireValue(r, value);
}

bool CNDAReply::GetUInt32(uint32_t i, uint32_t& out) const {
    out = 0;
    if (i >= m_items.size()) return false;
    net::WireReader r(GetItem(i), m_items[i].length);
    return r.ReadU32(out);
}

bool CNDAReply::GetText(uint32_t i, platform::String& out) const {
    out.Empty();
    if (i >= m_items.size()) return false;
    net::WireReader r(GetItem(i), m_items[i].length);
    std::u16string text;
    uint16_t c = 0;
    while (r.ReadU16(c) && c != 0) text.push_back(static_cast<char16_t>(c));
    out = platform::String(std::move(text));
    return true;
}
