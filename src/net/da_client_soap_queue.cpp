// The SOAP transport's reply queue and the frame reader over it. The bytes come from the relay:
// a frame's length is checked against what the queue actually holds before anything is
// allocated for it. Not here: the frame layout itself (tcp_frame.h) or the relay messages.
#include "net/da_client_soap_queue.h"

#include <algorithm>
#include <cstring>

#include "base/buffer.h"
#include "net/packet_holder.h"
#include "net/tcp_frame.h"

bool SOAPFRAMEQUEUE::Append(std::vector<uint8_t> block) {
    if (block.empty()) return true;
    if (m_total + block.size() > kMaxBytes) return false;
    m_total += block.size();
    m_blocks.push_back(std::move(block));
    return true;
}

bool SOAPFRAMEQUEUE::Read(uint8_t* destination, uint32_t length) {
    uint32_t done = 0;
    while (done < length && m_index < m_blocks.size()) {
        const std::vector<uint8_t>& block = m_blocks[m_index];
        const size_t take = std::min<size_t>(block.size() - m_offset, length - done);
        std::memcpy(destination + done, block.data() + m_offset, take);
        done += static_cast<uint32_t>(take);
        m_offset += take;
        m_consumed += take;
        if (m_offset == block.size()) {
            ++m_index;
            m_offset = 0;
        }
    }
    return done == length;
}

void SOAPFRAMEQUEUE::Clear() {
    m_blocks.clear();
    m_index = 0;
    m_offset = 0;
    m_total = 0;
    m_consumed = 0;
}

namespace net {

namespace {

uint32_t LoadU32(const uint8_t* at) {
    return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
}

CNDAResult RanOut(uint32_t code) {
    return CNDAResult(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u", code);
}

bool ReadHeadMarker(SOAPFRAMEQUEUE& queue, uint32_t failCode, uint32_t& skipped, CNDAResult& result) {
    const auto readByte = [&queue](uint8_t& byte) { return queue.Read(&byte, 1); };
    switch (FindHeadMarker(readByte, skipped)) {
        case MarkerScan::Found:
            return true;
        case MarkerScan::ReadFailed:
            result = RanOut(failCode);
            return false;
        case MarkerScan::SkippedTooMuch:
            break;
    }
    result = RanOut(kSkipLimitError);
    return false;
}

}  // namespace

CNDAResult ReadQueuedFrame(SOAPFRAMEQUEUE& queue, uint8_t expectedType, uint32_t failCode, CNPacketHolder& holder) {
    uint32_t skippedBytes = 0;
    uint32_t skippedFrames = 0;
    CNDAResult result;
    for (;;) {
        if (!ReadHeadMarker(queue, failCode, skippedBytes, result)) return result;
        uint8_t head[5];
        if (!queue.Read(head, sizeof head)) return RanOut(failCode);
        const uint8_t type = head[0];
        const uint32_t length = LoadU32(head + 1);
        if (!CheckFrameLength(length, result)) return result;
        if (length > queue.Remaining()) {
            // A length the queued bytes do not back: they are used up, as a socket read would.
            std::vector<uint8_t> rest(static_cast<size_t>(queue.Remaining()));
            queue.Read(rest.data(), static_cast<uint32_t>(rest.size()));
            return RanOut(failCode);
        }
        auto* buffer = new CQBuffer(length);
        if (buffer->m_failed || !buffer->m_data) {
            buffer->Release();
            return CNDAResult(CNDAResult::kFailureCode, u"Packet size is too large.");
        }
        buffer->m_size = length;
        queue.Read(buffer->m_data, length);
        if (!CheckFrameFooter(buffer->m_data, length, result)) {
            buffer->Release();
            return result;
        }
        const uint32_t payload = length - kFrameFooterSize;
        if (type != expectedType) {
            buffer->Release();
            if (++skippedFrames > kMaxSkippedFrames) return RanOut(kSkipLimitError);
            continue;
        }
        buffer->SetSize(payload, false, true);
        holder.Attach(buffer);
        buffer->Release();
        return CNDAResult();
    }
}

}  // namespace net
