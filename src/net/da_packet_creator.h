// Request writers: CNDAPacketCreator (arguments with u32 length prefixes) and
// CNDAPacketCreatorSimple (bare arguments), and the process-wide packet id counter.
// They write the request header and arguments into a CNPacketHolder the caller owns;
// the transport's frame around them is not theirs.
#pragma once

#include <cstdint>
#include <string_view>

class CNPacketHolder;
class CNValue;

class CNDAPacketCreator {
public:
    // The id that asks the constructor for the next id of the process-wide counter.
    static constexpr uint32_t kNextPacketId = 0xFFFF;

    // No holder: every argument operation fails until a header-writing creator is assigned.
    CNDAPacketCreator() = default;
    // Keeps holder and its position as start, takes the packet id (the low byte of id, or the
    // next id for kNextPacketId) and writes the header: id, code, name length, name and NUL.
    // Names longer than 32767 characters are cut there so the u16 length stays true.
    // A failed header write is traced by the holder and shows as a failed buffer (HasFailed).
    CNDAPacketCreator(CNPacketHolder* holder, std::u16string_view functionName, uint16_t code, uint32_t id);
    CNDAPacketCreator(const CNDAPacketCreator&) = default;
    CNDAPacketCreator& operator=(const CNDAPacketCreator&) = default;
    virtual ~CNDAPacketCreator() = default;

    // The argument operations in slot order. Each returns the write result (false without a
    // holder or when the packet cannot grow); all but the two checked forms count the argument
    // whether or not the writes succeeded.
    // 8-bit text: u32 byte count including the terminating 0, the bytes and the 0.
    virtual bool AddStringA(std::string_view text);
    // The serialized value with its u32 length prefix.
    virtual bool AddValue(const CNValue& value);
    // u32 length, then the bytes; a null data pointer with a non-zero length fails.
    virtual bool AddBytes(const void* data, uint32_t length);
    // u32 byte count (characters * 2 + 2), the UTF-16LE characters and a 16-bit NUL.
    virtual bool AddString(std::u16string_view text);
    // u32 8, then the low and the high word.
    virtual bool AddInt64(uint32_t low, uint32_t high);
    // u32 4, then the value.
    virtual bool AddUInt32(uint32_t value);
    virtual bool AddInt32(int32_t value);
    // As AddBytes, but stops at the first failed write and counts the argument only on success.
    virtual bool AddBytesChecked(const void* data, uint32_t length);
    // As AddString, with the checking of AddBytesChecked.
    virtual bool AddStringChecked(std::u16string_view text);

    // 0 for a creator without a holder.
    uint8_t GetPacketId() const { return m_packetId; }
    uint32_t GetArgumentCount() const { return m_argumentCount; }
    // The holder position at which the header begins; 0 without a holder.
    uint32_t GetStart() const { return m_start; }
    CNPacketHolder* GetHolder() const { return m_holder; }

    // Next id of the counter shared by every connection of the process: 1 first, 0 after 255.
    // Thread-safe.
    static uint8_t GetNextPacketId();

protected:
    // Little-endian field writers; false without a holder or when the packet cannot grow.
    bool WriteRaw(const void* data, uint32_t length);
    bool WriteU32(uint32_t value);
    bool WriteText(std::u16string_view text);

    CNPacketHolder* m_holder = nullptr;  // not owned
    uint32_t m_argumentCount = 0;
    uint32_t m_start = 0;
    uint8_t m_packetId = 0;
};

// The form without length prefixes for the value, bytes, text and number arguments; the 8-bit
// text and the checked forms stay as the base writes them.
class CNDAPacketCreatorSimple : public CNDAPacketCreator {
public:
    CNDAPacketCreatorSimple() = default;
    CNDAPacketCreatorSimple(CNPacketHolder* holder, std::u16string_view functionName, uint16_t code, uint32_t id)
        : CNDAPacketCreator(holder, functionName, code, id) {}

    bool AddValue(const CNValue& value) override;
    bool AddBytes(const void* data, uint32_t length) override;
    bool AddString(std::u16string_view text) override;
    bool AddInt64(uint32_t low, uint32_t high) override;
    bool AddUInt32(uint32_t value) override;
    bool AddInt32(int32_t value) override;

    // Writes the bytes at an earlier position (a placeholder for a count written before what it
    // counts), returns to the current position and counts one argument. False without a holder
    // or when the write fails.
    bool WriteAt(uint32_t position, const void* data, uint32_t length);
};
