// SOAPFRAMEQUEUE: the blocks of reply data the SOAP relay sent, read as one byte stream in
// which the transport finds its frames, and the frame reader over it (the TCP frame rules with
// the queue in place of the socket). Not here: HTTP or the relay's message texts.
#pragma once

#include <cstdint>
#include <vector>

#include "net/da_result.h"

class CNPacketHolder;

class SOAPFRAMEQUEUE {
public:
    // The most bytes one queue holds at a time: a frame of the largest length the TCP rules
    // accept, with its header and some room for bytes in front of it.
    static constexpr uint64_t kMaxBytes = 256ull * 1024 * 1024 + 64 * 1024;

    // Appends a block (an empty one is dropped). False, nothing appended, when the queue would
    // pass kMaxBytes.
    bool Append(std::vector<uint8_t> block);
    // Copies length bytes across block boundaries and advances. False when the blocks run out:
    // the bytes that were there are consumed (so a reader always moves on) and destination
    // holds them.
    bool Read(uint8_t* destination, uint32_t length);
    // Frees all blocks; index and offset back to 0.
    void Clear();

    // True while unread bytes remain.
    bool HasUnread() const { return Remaining() != 0; }
    // Unread bytes.
    uint64_t Remaining() const { return m_total - m_consumed; }
    // Bytes read since the last Clear.
    uint64_t Consumed() const { return m_consumed; }
    size_t BlockCount() const { return m_blocks.size(); }

private:
    std::vector<std::vector<uint8_t>> m_blocks;
    size_t m_index = 0;   // the block being read
    size_t m_offset = 0;  // within it
    uint64_t m_total = 0;
    uint64_t m_consumed = 0;
};

namespace net {

// Reads frames from the queue until one of the expected type comes and hands its payload to
// the holder at position 0; bytes before a marker and frames of the other type are skipped
// within the TCP bounds. Failure (1000, holder untouched): "Failed to receive packet. Code:%u"
// with failCode when the queue runs out (or the skip bounds are passed: code 74), "Fail to
// receive : Packet size is too small.", "Packet size is too large.", "Fail to receive : footer
// check is error. [%s]", "Fail to receive : CRC check error. [%s]". The length field is never
// trusted beyond the bytes the queue holds.
[[nodiscard]] CNDAResult ReadQueuedFrame(SOAPFRAMEQUEUE& queue, uint8_t expectedType, uint32_t failCode,
                                         CNPacketHolder& holder);

}  // namespace net
