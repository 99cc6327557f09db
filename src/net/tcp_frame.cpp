// Frame sealing, sending and receiving for the TCP transport. Everything read from the socket is
// untrusted: lengths are bounded before anything is allocated, and the receive buffer grows only
// as far as bytes have actually arrived. Not here: the handshake sequence (da_client_tcp.cpp).
#include "net/tcp_frame.h"

#include <algorithm>
#include <cstring>

#include "base/buffer.h"
#include "net/packet_holder.h"
#include "platform/tcp_socket.h"
#include "util/global.h"

namespace net {

namespace {

constexpr uint8_t kFootMarker[4] = {'*', 'Q', 'M', '*'};
// The first block of a received frame; it doubles up to the frame length as bytes arrive.
constexpr uint32_t kFirstReceiveBlock = 64u * 1024u;

void StoreU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t LoadU32(const uint8_t* at) {
    return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
}

CNDAResult ReceiveFailure(const platform::TcpSocket& socket) {
    return CNDAResult(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u",
                      static_cast<uint32_t>(socket.GetLastError()));
}

platform::String HexOf(const uint8_t* data, uint32_t length) {
    return CQGlobal::FormatHexDump(data, static_cast<int>(std::min(length, kMaxHexDumpBytes)), 1,
                                   util::TextOps::HexSpacing::Packed);
}

bool ReadHeadMarker(FrameReader& reader, int32_t timeoutMs, uint32_t& skipped, CNDAResult& result) {
    const auto readByte = [&](uint8_t& byte) { return reader.ReceiveExact(&byte, 1, timeoutMs); };
    switch (FindHeadMarker(readByte, skipped)) {
        case MarkerScan::Found:
            return true;
        case MarkerScan::ReadFailed:
            result = ReceiveFailure(reader.Socket());
            return false;
        case MarkerScan::SkippedTooMuch:
            break;
    }
    result.Set(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u", kSkipLimitError);
    return false;
}

// The body of a frame of length bytes (payload and footer) into a new buffer, grown by doubling
// as the bytes come, so that a length the peer does not back with data costs little memory.
CQBuffer* ReadBody(FrameReader& reader, uint32_t length, int32_t timeoutMs, CNDAResult& result) {
    auto* buffer = new CQBuffer(std::min(length, kFirstReceiveBlock));
    if (buffer->m_failed) {
        buffer->Release();
        result.Set(CNDAResult::kFailureCode, u"Packet size is too large.");
        return nullptr;
    }
    uint32_t received = 0;
    while (received < length) {
        if (received == buffer->m_size) {
            const uint32_t next = buffer->m_size > length / 2 ? length : buffer->m_size * 2;
            if (!buffer->SetSize(next, false, true)) {
                buffer->Release();
                result.Set(CNDAResult::kFailureCode, u"Packet size is too large.");
                return nullptr;
            }
        }
        const size_t got = reader.ReceiveSome(buffer->m_data + received, buffer->m_size - received, timeoutMs);
        if (got == 0) {
            buffer->Release();
            result = ReceiveFailure(reader.Socket());
            return nullptr;
        }
        received += static_cast<uint32_t>(got);
    }
    return buffer;
}

}  // namespace

// ---- FrameReader

bool FrameReader::Fill(int32_t timeoutMs) {
    if (m_buffer.empty()) m_buffer.resize(kBlockSize);
    const size_t got = m_socket.ReceiveSome(m_buffer.data(), m_buffer.size(), timeoutMs);
    m_begin = 0;
    m_end = got;
    return got != 0;
}

size_t FrameReader::ReceiveSome(void* data, size_t length, int32_t timeoutMs) {
    if (length == 0) return 0;
    if (!HasBuffered()) {
        // A large read goes straight into the caller's memory: there is nothing to gain from a copy.
        if (length >= kBlockSize) return m_socket.ReceiveSome(data, length, timeoutMs);
        if (!Fill(timeoutMs)) return 0;
    }
    const size_t count = std::min(length, m_end - m_begin);
    std::memcpy(data, m_buffer.data() + m_begin, count);
    m_begin += count;
    return count;
}

bool FrameReader::ReceiveExact(void* data, size_t length, int32_t timeoutMs) {
    auto* bytes = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < length) {
        const size_t got = ReceiveSome(bytes + done, length - done, timeoutMs);
        if (got == 0) return false;
        done += got;
    }
    return true;
}

void FrameReader::Discard() {
    m_begin = m_end = 0;
    m_settled = false;
    m_socket.DiscardAvailable();
}

// ---- Frames

int32_t TimeOutToMs(int32_t seconds) {
    if (seconds <= 0) return platform::TcpSocket::kNoTimeOut;
    constexpr int32_t kMaxSeconds = INT32_MAX / 1000;
    return std::min(seconds, kMaxSeconds) * 1000;
}

uint16_t FrameCrc(const uint8_t* payload, uint32_t length) {
    // Crc16Modbus already swaps the bytes, so the little-endian store puts the high byte first.
    return CQGlobal::Crc16Modbus(payload, static_cast<int>(std::min<uint32_t>(length, INT32_MAX)));
}

bool SealFrame(uint8_t* frame, uint32_t size, uint8_t type) {
    if (!frame || size < kFrameHeaderSize + kFrameFooterSize) return false;
    std::memcpy(frame, kFrameHeadMarker, sizeof kFrameHeadMarker);
    frame[4] = type;
    StoreU32(frame + 5, size - kFrameHeaderSize);
    std::memcpy(frame + size - kFrameFooterSize, kFootMarker, sizeof kFootMarker);
    const uint16_t crc = FrameCrc(frame + kFrameHeaderSize, size - kFrameHeaderSize - kFrameFooterSize);
    frame[size - 2] = static_cast<uint8_t>(crc);
    frame[size - 1] = static_cast<uint8_t>(crc >> 8);
    return true;
}

void ReserveFrameHeader(CNPacketHolder& holder) {
    static constexpr uint8_t kZeros[kFrameHeaderSize] = {};
    holder.Write(kZeros, sizeof kZeros);
}

void ReserveFrameFooter(CNPacketHolder& holder) {
    static constexpr uint8_t kZeros[kFrameFooterSize] = {};
    holder.Write(kZeros, sizeof kZeros);
}

bool CheckFrameLength(uint32_t length, CNDAResult& result) {
    if (length < kFrameFooterSize) {
        result.Set(CNDAResult::kFailureCode, u"Fail to receive : Packet size is too small.");
        return false;
    }
    // Refused before any allocation: the length is the peer's word only.
    if (length > kMaxFrameLength) {
        result.Set(CNDAResult::kFailureCode, u"Packet size is too large.");
        return false;
    }
    return true;
}

bool CheckFrameFooter(const uint8_t* body, uint32_t length, CNDAResult& result) {
    const uint32_t payload = length - kFrameFooterSize;
    if (std::memcmp(body + payload, kFootMarker, sizeof kFootMarker) != 0) {
        result.Set(CNDAResult::kFailureCode, u"Fail to receive : footer check is error. [%s]", HexOf(body, length));
        return false;
    }
    const uint16_t carried = static_cast<uint16_t>(body[length - 2] | (body[length - 1] << 8));
    if (FrameCrc(body, payload) != carried) {
        result.Set(CNDAResult::kFailureCode, u"Fail to receive : CRC check error. [%s]", HexOf(body, length));
        return false;
    }
    return true;
}

CNDAResult SendFrame(FrameReader& connection, CNPacketHolder& holder, uint8_t type, DrainFirst drain) {
    // A late reply to an earlier request must not be taken for the reply to this one. After an
    // exchange that ended with its whole reply there is none, which spares a system call.
    // Only a draining send touches the reader: the event connection's reader is its thread's.
    if (drain == DrainFirst::Yes) {
        if (!connection.IsSettled() || connection.HasBuffered()) connection.Discard();
        connection.SetSettled(false);
    }
    platform::TcpSocket& socket = connection.Socket();
    if (holder.HasFailed()) {
        return CNDAResult(CNDAResult::kFailureCode, u"Can't allocate memory. %u Byte", holder.GetQBuffer()->m_capacity);
    }
    const uint32_t size = holder.GetSize();
    uint8_t* frame = holder.GetBuffer(0);
    if (!SealFrame(frame, size, type)) {
        return CNDAResult(CNDAResult::kFailureCode, u"Failed to send packet. Code:%u", uint32_t{22});  // EINVAL
    }
    if (!socket.SendAll(frame, size)) {
        return CNDAResult(CNDAResult::kFailureCode, u"Failed to send packet. Code:%u",
                          static_cast<uint32_t>(socket.GetLastError()));
    }
    return CNDAResult();
}

CNDAResult ReceiveFrame(FrameReader& reader, uint8_t expectedType, int32_t timeoutSeconds, CNPacketHolder& holder) {
    const int32_t timeoutMs = TimeOutToMs(timeoutSeconds);
    uint32_t skippedBytes = 0;
    uint32_t skippedFrames = 0;
    CNDAResult result;
    for (;;) {
        if (!ReadHeadMarker(reader, timeoutMs, skippedBytes, result)) return result;
        uint8_t head[5];
        if (!reader.ReceiveExact(head, sizeof head, timeoutMs)) return ReceiveFailure(reader.Socket());
        const uint8_t type = head[0];
        const uint32_t length = LoadU32(head + 1);
        if (!CheckFrameLength(length, result)) return result;
        CQBuffer* buffer = ReadBody(reader, length, timeoutMs, result);
        if (!buffer) return result;
        if (!CheckFrameFooter(buffer->m_data, length, result)) {
            buffer->Release();
            return result;
        }
        const uint32_t payload = length - kFrameFooterSize;
        if (type != expectedType) {
            buffer->Release();
            if (++skippedFrames > kMaxSkippedFrames) {
                return CNDAResult(CNDAResult::kFailureCode, u"Failed to receive packet. Code:%u", kSkipLimitError);
            }
            continue;
        }
        buffer->SetSize(payload, false, true);
        holder.Attach(buffer);
        buffer->Release();
        reader.SetSettled(true);
        return CNDAResult();
    }
}

std::array<uint8_t, kClientInfoSize> MakeClientInfo(uint8_t clientKind, uint32_t processId, uint32_t clientValue,
                                                    ClientInfoFlag flag, const ClientInfoCookie& cookie) {
    std::array<uint8_t, kClientInfoSize> block{};
    static constexpr char kTag[] = "CLIENTINFO";  // 10 characters and the 0 byte
    std::memcpy(block.data(), kTag, sizeof kTag);
    block[11] = clientKind;
    StoreU32(block.data() + 12, processId);
    StoreU32(block.data() + 16, clientValue);
    StoreU32(block.data() + 20, static_cast<uint32_t>(flag));
    std::memcpy(block.data() + 24, cookie.data(), cookie.size());
    return block;
}

}  // namespace net
