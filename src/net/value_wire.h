// The wire form of a CNValue (shape, quality, typed elements, little-endian) and the
// bounds-checked byte reader that every reply decoder uses. Writing goes through
// CNPacketHolder; reading never goes past the bytes it is given and never allocates
// more elements than those bytes could describe. No packet headers here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CNPacketHolder;
class CNValue;

namespace net {

// Sequential little-endian reader over a byte range that remembers its first failure: once a
// read runs past the end every later read fails too, and nothing is read beyond the range.
class WireReader {
public:
    // A null data pointer reads as an empty range.
    WireReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    // Each read returns false (leaving out unspecified, usually 0) once the reader has failed.
    bool ReadU8(uint8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadU32(uint32_t& out);
    bool ReadU64(uint64_t& out);
    bool ReadDouble(double& out);
    // Copies a UTF-16LE text up to and past its 16-bit NUL; false when no NUL comes before the end.
    bool ReadText(std::u16string& out);
    // Pointer to the next length bytes, then skips them; null when fewer remain.
    const uint8_t* ReadBytes(size_t length);
    bool Skip(size_t length) {
        const uint8_t* at = nullptr;
        return Take(length, at);
    }
    // The next byte without consuming it; false at the end (which is not a failure).
    bool PeekU8(uint8_t& out) const;

    // Marks the reader as failed at the current offset (a decoder's own consistency check).
    void Fail();
    bool Failed() const { return m_failed; }
    size_t GetOffset() const { return m_offset; }
    // The offset at which the first failure happened; the size when there was none.
    size_t GetFailOffset() const { return m_failed ? m_failOffset : m_size; }
    size_t GetRemaining() const { return m_size - m_offset; }
    bool AtEnd() const { return m_offset == m_size; }

private:
    bool Take(size_t length, const uint8_t*& at);

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_offset = 0;
    size_t m_failOffset = 0;
    bool m_failed = false;
};

// The largest number of payload-free elements (kinds 0 and 5 in the compact list) that a value
// may claim beyond one per remaining byte; a guard against element counts from the network.
inline constexpr uint32_t kMaxBareWireElements = 65536;

// Bytes of the serialized value (with the u32 prefix when withLength); 0 only for a value that
// has no wire form (more than 254 dimensions).
uint64_t GetWireSize(const CNValue& value, bool withLength);

// Writes the serialized value at the holder's position and leaves the position behind it.
// False when a write failed or the value has no wire form (the packet may then hold a short value).
bool WriteWireValue(CNPacketHolder& holder, const CNValue& value, bool withLength);

// Parses one serialized value (no length prefix) from reader into value. False, with the
// reader failed and value cleared, when the bytes run out, a size is impossible for the bytes
// that remain, or the elements cannot be allocated.
bool ReadWireValue(WireReader& reader, CNValue& value);

}  // namespace net

// Parses one serialized value without length prefix from the size bytes at data into value and
// returns the bytes consumed; 0 (value cleared) when the value is damaged or runs past size.
uint32_t ReadValueFromPacket(const uint8_t* data, uint32_t size, CNValue& value);
