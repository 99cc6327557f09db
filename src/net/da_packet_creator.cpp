// Request header and argument writers, and the process-wide packet id counter.
// Numbers go out little-endian byte by byte, independent of the host's order.
#include "net/da_packet_creator.h"

#include <atomic>
#include <string>

#include "core/value.h"
#include "net/packet_holder.h"

namespace {

// The longest name whose byte length still fits the header's u16 field.
constexpr size_t kMaxNameCharacters = 0x7FFF;

// The u32 byte count of a UTF-16 text with its NUL, or 0 when it cannot be expressed.
uint64_t TextBytes(std::u16string_view text) { return uint64_t{text.size()} * 2 + 2; }

std::atomic<uint8_t> g_packetId{0};

}  // namespace

uint8_t CNDAPacketCreator::GetNextPacketId() {
    return static_cast<uint8_t>(g_packetId.fetch_add(1, std::memory_order_relaxed) + 1);
}

CNDAPacketCreator::CNDAPacketCreator(CNPacketHolder* holder, std::u16string_view functionName, uint16_t code,
                                     uint32_t id)
    : m_holder(holder) {
    m_packetId = id == kNextPacketId ? GetNextPacketId() : static_cast<uint8_t>(id);
    if (!m_holder) return;
    m_start = m_holder->GetPosition();
    const std::u16string_view name = functionName.substr(0, kMaxNameCharacters);
    const auto nameBytes = static_cast<uint16_t>(name.size() * 2);
    const uint8_t fixed[5] = {m_packetId, static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8),
                              static_cast<uint8_t>(nameBytes), static_cast<uint8_t>(nameBytes >> 8)};
    // Failures are traced by the holder and stick to its buffer; the transport refuses the packet.
    if (WriteRaw(fixed, sizeof fixed)) WriteText(name);
}

bool CNDAPacketCreator::WriteRaw(const void* data, uint32_t length) {
    if (!m_holder) return false;
    if (!data && length > 0) return false;
    return m_holder->Write(data, length);
}

bool CNDAPacketCreator::WriteU32(uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return WriteRaw(b, sizeof b);
}

bool CNDAPacketCreator::WriteText(std::u16string_view text) {
    const uint64_t bytes = TextBytes(text);
    if (bytes > UINT32_MAX) return false;
    std::string out;
    out.resize(static_cast<size_t>(bytes));
    size_t at = 0;
    for (char16_t c : text) {
        out[at++] = static_cast<char>(c & 0xFF);
        out[at++] = static_cast<char>(c >> 8);
    }
    out[at++] = 0;
    out[at] = 0;
    return WriteRaw(out.data(), static_cast<uint32_t>(out.size()));
}

bool CNDAPacketCreator::AddStringA(std::string_view text) {
    ++m_argumentCount;
    if (uint64_t{text.size()} + 1 > UINT32_MAX) return false;
    const auto length = static_cast<uint32_t>(text.size() + 1);
    const char zero = 0;
    bool ok = WriteU32(length);
    ok = WriteRaw(text.data(), static_cast<uint32_t>(text.size())) && ok;
    return WriteRaw(&zero, 1) && ok;
}

bool CNDAPacketCreator::AddValue(const CNValue& value) {
    ++m_argumentCount;
    return m_holder && m_holder->WriteValue(value, true);
}

bool CNDAPacketCreator::AddBytes(const void* data, uint32_t length) {
    ++m_argumentCount;
    const bool ok = WriteU32(length);
    return WriteRaw(data, length) && ok;
}

bool CNDAPacketCreator::AddString(std::u16string_view text) {
    ++m_argumentCount;
    const uint64_t bytes = TextBytes(text);
    if (bytes > UINT32_MAX) return false;
    const bool ok = WriteU32(static_cast<uint32_t>(bytes));
    return WriteText(text) && ok;
}

bool CNDAPacketCreator::AddInt64(uint32_t low, uint32_t high) {
    ++m_argumentCount;
    bool ok = WriteU32(8);
    ok = WriteU32(low) && ok;
    return WriteU32(high) && ok;
}

bool CNDAPacketCreator::AddUInt32(uint32_t value) {
    ++m_argumentCount;
    const bool ok = WriteU32(4);
    return WriteU32(value) && ok;
}

bool CNDAPacketCreator::AddInt32(int32_t value) {
    ++m_argumentCount;
    const bool ok = WriteU32(4);
    return WriteU32(static_cast<uint32_t>(value)) && ok;
}

bool CNDAPacketCreator::AddBytesChecked(const void* data, uint32_t length) {
    if (!WriteU32(length) || !WriteRaw(data, length)) return false;
    ++m_argumentCount;
    return true;
}

bool CNDAPacketCreator::AddStringChecked(std::u16string_view text) {
    const uint64_t bytes = TextBytes(text);
    if (bytes > UINT32_MAX) return false;
    if (!WriteU32(static_cast<uint32_t>(bytes)) || !WriteText(text)) return false;
    ++m_argumentCount;
    return true;
}

// ---- CNDAPacketCreatorSimple

bool CNDAPacketCreatorSimple::AddValue(const CNValue& value) {
    ++m_argumentCount;
    return m_holder && m_holder->WriteValue(value, false);
}

bool CNDAPacketCreatorSimple::AddBytes(const void* data, uint32_t length) {
    ++m_argumentCount;
    return WriteRaw(data, length);
}

bool CNDAPacketCreatorSimple::AddString(std::u16string_view text) {
    ++m_argumentCount;
    return WriteText(text);
}

bool CNDAPacketCreatorSimple::AddInt64(uint32_t low, uint32_t high) {
    ++m_argumentCount;
    const bool ok = WriteU32(low);
    return WriteU32(high) && ok;
}

bool CNDAPacketCreatorSimple::AddUInt32(uint32_t value) {
    ++m_argumentCount;
    return WriteU32(value);
}

bool CNDAPacketCreatorSimple::AddInt32(int32_t value) {
    ++m_argumentCount;
    return WriteU32(static_cast<uint32_t>(value));
}

bool CNDAPacketCreatorSimple::WriteAt(uint32_t position, const void* data, uint32_t length) {
    if (!m_holder) return false;
    const uint32_t back = m_holder->GetPosition();
    ++m_argumentCount;
    m_holder->SetPosition(position);
    const bool ok = WriteRaw(data, length);
    m_holder->SetPosition(back);
    return ok;
}
