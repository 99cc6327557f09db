// Reply readers: CNDAPacketReader (sequential reads of a raw reply) and CNDAReply (a reply
// whose results each carry a u32 length), both with the same Check of the header.
// Every read is bounded by the packet: a damaged or hostile reply gives a failure, never a
// read past its end. They do not own the holder and do not receive anything themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "net/da_result.h"
#include "platform/string.h"

class CNPacketHolder;
class CNValue;

namespace net {

// The fixed part of a reply header: packet id, error code and name length; the name follows.
inline constexpr uint32_t kReplyHeaderFixed = 5;

// Checks a reply header against the expected id (kNextPacketId accepts any): "Receive invalid
// packet." without a header, "Packet id is not collect." for another id, "Error from server.
// Code:%u" for a non-zero error code, all with code 1000; else success.
CNDAResult CheckReplyHeader(bool hasHeader, uint8_t packetId, uint16_t errorCode, uint32_t expectedId);

}  // namespace net

class CNDAPacketReader {
public:
    // Start = the holder's position; moves the position past the header. A packet too short
    // for its header (or a null holder) gives a reader without holder, which fails every read
    // and checks as "Receive invalid packet.".
    explicit CNDAPacketReader(CNPacketHolder* holder);

    // The header fields; 0 and an empty name without holder.
    uint8_t GetPacketId() const { return m_packetId; }
    uint16_t GetErrorCode() const { return m_errorCode; }
    platform::String GetFunctionName() const;
    bool HasHolder() const { return m_holder != nullptr; }

    // See net::CheckReplyHeader.
    CNDAResult Check(uint32_t expectedId) const;

    // Pointer to the next length bytes, advancing past them; length 0 takes a NUL-terminated
    // UTF-16 text and advances past its NUL. Null (position unchanged, reader failed) when the
    // bytes or the NUL are not in the packet.
    const uint8_t* ReadRaw(uint32_t length);
    // A u32 at the position; false (out 0, reader failed) past the end.
    bool ReadU32(uint32_t& out);
    // A little-endian u64 at the position; false (out 0, reader failed) past the end.
    bool ReadU64(uint64_t& out);
    // The eight little-endian bytes of a double at the position; false (out 0, reader failed)
    // past the end.
    bool ReadDouble(double& out);
    // A NUL-terminated UTF-16 text at the position; false (out empty, reader failed) when its
    // NUL is not in the packet.
    bool ReadText(platform::String& out);
    // Parses a serialized value without prefix at the position and advances past it; false
    // (value cleared, reader failed) for a damaged or truncated value.
    bool ReadValue(CNValue& value);

    // True once a read failed or the header did not fit.
    bool HasFailed() const { return m_failed; }

private:
    CNPacketHolder* m_holder = nullptr;
    uint32_t m_start = 0;
    uint32_t m_nameLength = 0;
    uint16_t m_errorCode = 0;
    uint8_t m_packetId = 0;
    bool m_failed = false;
};

class CNDAReply {
public:
    // Start = the holder's position. Indexes the results behind the header and puts the position
    // back to start. A reply of 6 bytes or fewer, a header that runs past the packet, or a
    // result whose length runs past it gives a reply without holder and without results
    // (checked as "Receive invalid packet."): a damaged reply is refused as a whole.
    explicit CNDAReply(CNPacketHolder* holder);

    uint8_t GetPacketId() const { return m_packetId; }
    uint16_t GetErrorCode() const { return m_errorCode; }
    bool HasHolder() const { return m_holder != nullptr; }
    // See net::CheckReplyHeader.
    CNDAResult Check(uint32_t expectedId) const;

    uint32_t GetCount() const { return static_cast<uint32_t>(m_items.size()); }
    // Pointer to result i's data; null past the count (or for an empty result at the very end).
    const uint8_t* GetItem(uint32_t i) const;
    // Byte length of result i; 0 past the count.
    uint32_t GetItemLength(uint32_t i) const;
    // Result i parsed as a serialized value within its own length; false (value cleared) past the
    // count or for a damaged value.
    bool GetValue(uint32_t i, CNValue& value) const;
    // Result i's first four bytes as u32; false (out 0) past the count or when it is shorter.
    bool GetUInt32(uint32_t i, uint32_t& out) const;
    // Result i as UTF-16LE text up to its first NUL or its end; false (out empty) past the count.
    bool GetText(uint32_t i, platform::String& out) const;

private:
    struct ITEM {
        uint32_t offset = 0;  // of the data, behind the item's length field
        uint32_t length = 0;
    };

    CNPacketHolder* m_holder = nullptr;
    uint32_t m_start = 0;
    uint16_t m_errorCode = 0;
    uint8_t m_packetId = 0;
    std::vector<ITEM> m_items;
};
