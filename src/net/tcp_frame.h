// The TCP transport's frame around a packet ("@QM\n", type, length, payload, "*QM*", CRC) and
// the CLIENTINFO block that opens every connection: sealing and sending a frame, reading one
// back from an untrusted stream. Not here: connections, threads or what a payload means.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/da_result.h"

class CNPacketHolder;

namespace platform {
class TcpSocket;
}

namespace net {

// Frame types.
inline constexpr uint8_t kFrameMain = 'N';
inline constexpr uint8_t kFrameEvent = 'C';

// The header before and the footer after the payload, reserved by BeginPacket and EndPacket.
inline constexpr uint32_t kFrameHeaderSize = 9;
inline constexpr uint32_t kFrameFooterSize = 6;

// Bounds on what a peer can make us read. A whole file may travel in one reply, so the length
// bound is generous; the buffer still grows only as the bytes arrive.
inline constexpr uint32_t kMaxFrameLength = 256u * 1024u * 1024u;
// Bytes before a marker, and frames of the other type, skipped in one receive before it fails.
inline constexpr uint32_t kMaxSkippedBytes = 1024u * 1024u;
inline constexpr uint32_t kMaxSkippedFrames = 1024;
// Bytes of a refused frame written as hexadecimal into its error text.
inline constexpr uint32_t kMaxHexDumpBytes = 4096;
// errno-style code of a receive that skipped more than the bounds above allow.
inline constexpr uint32_t kSkipLimitError = 74;  // EBADMSG

// A receive or connect time-out in seconds as the socket layer's milliseconds: 0 or less means no
// limit; very large counts are capped instead of overflowing.
int32_t TimeOutToMs(int32_t seconds);

// The CRC as the frame carries it: CRC-16/MODBUS of the payload with its high byte first when the
// returned value is stored little-endian ("123456789" gives the bytes 4B 37). 0xFFFF for no bytes.
uint16_t FrameCrc(const uint8_t* payload, uint32_t length);

// Fills the header and footer of a frame of size bytes whose payload lies between them.
// False, nothing written, when size is below the 15 bytes of an empty frame.
bool SealFrame(uint8_t* frame, uint32_t size, uint8_t type);

// Reserve the header before and the footer after a packet (zeros until SealFrame fills them).
void ReserveFrameHeader(CNPacketHolder& holder);
void ReserveFrameFooter(CNPacketHolder& holder);

inline constexpr uint8_t kFrameHeadMarker[4] = {'@', 'Q', 'M', '\n'};

enum class MarkerScan { Found, ReadFailed, SkippedTooMuch };

// Reads bytes (readByte(uint8_t&) false when none comes) up to and including the next head
// marker, adding the bytes skipped before it to skipped. The scan restarts at every '@', so a
// marker behind a stray '@' is still found.
template <typename ReadByte>
MarkerScan FindHeadMarker(ReadByte&& readByte, uint32_t& skipped) {
    size_t matched = 0;
    while (matched < sizeof kFrameHeadMarker) {
        uint8_t byte = 0;
        if (!readByte(byte)) return MarkerScan::ReadFailed;
        if (byte == kFrameHeadMarker[matched]) {
            ++matched;
            continue;
        }
        skipped += static_cast<uint32_t>(matched) + (byte == '@' ? 0 : 1);
        matched = byte == '@' ? 1 : 0;
        if (skipped > kMaxSkippedBytes) return MarkerScan::SkippedTooMuch;
    }
    return MarkerScan::Found;
}

// The length field of a received header checked before anything is allocated for it. False,
// result set (1000): "Fail to receive : Packet size is too small.", "Packet size is too large."
bool CheckFrameLength(uint32_t length, CNDAResult& result);

// A received body (payload, then footer: length bytes in all, at least the footer) checked.
// False, result set (1000): "Fail to receive : footer check is error. [%s]", "Fail to receive :
// CRC check error. [%s]" with the body in hexadecimal.
bool CheckFrameFooter(const uint8_t* body, uint32_t length, CNDAResult& result);

// The receiving side of one connection: bytes come from the socket in chunks of what is there
// (one receive call each, up to the block size) and are handed out from a buffer, so a frame
// costs a receive or two instead of one per marker byte. Bytes behind a frame stay for the next
// one. One thread reads at a time.
class FrameReader {
public:
    static constexpr size_t kBlockSize = 64u * 1024u;

    explicit FrameReader(platform::TcpSocket& socket) : m_socket(socket) {}

    platform::TcpSocket& Socket() { return m_socket; }
    // Bytes already received and not yet handed out.
    bool HasBuffered() const { return m_begin < m_end; }
    // Up to length bytes: buffered ones first, else what one receive brings (waiting at most
    // timeoutMs for it); 0 on failure, with the socket's last error set.
    size_t ReceiveSome(void* data, size_t length, int32_t timeoutMs);
    // Exactly length bytes, or false.
    bool ReceiveExact(void* data, size_t length, int32_t timeoutMs);
    // Throws away the buffered bytes and those the socket holds now (never waits).
    void Discard();
    // Whether every request sent so far has had its reply read whole (a draining SendFrame
    // clears it, ReceiveFrame sets it on success): only then can no late reply be waiting.
    bool IsSettled() const { return m_settled; }
    void SetSettled(bool settled) { m_settled = settled; }

private:
    bool Fill(int32_t timeoutMs);

    platform::TcpSocket& m_socket;
    std::vector<uint8_t> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_settled = false;
};

// Whether SendFrame first throws away unread bytes of the connection.
enum class DrainFirst { No, Yes };

// Seals the holder's packet (reserved header, payload, reserved footer) as a frame of the type
// and sends it on the reader's socket (draining the reader first with DrainFirst::Yes). Failure
// (1000): "Can't allocate memory. %u Byte" for a holder whose buffer failed to grow, "Failed to
// send packet. Code:%u" with the errno of a failed send (EINVAL for a packet too short to hold
// its header and footer).
[[nodiscard]] CNDAResult SendFrame(FrameReader& connection, CNPacketHolder& holder, uint8_t type, DrainFirst drain);

// Reads frames until one of the expected type arrives and hands its payload to the holder at
// position 0 (garbage before a marker and frames of the other type are skipped, within the
// bounds above). Each read waits at most timeoutSeconds (0 or less: no limit). Failure (1000),
// holder untouched: "Failed to receive packet. Code:%u", "Fail to receive : Packet size is too
// small.", "Packet size is too large.", "Fail to receive : footer check is error. [%s]", "Fail
// to receive : CRC check error. [%s]".
[[nodiscard]] CNDAResult ReceiveFrame(FrameReader& reader, uint8_t expectedType, int32_t timeoutSeconds,
                                      CNPacketHolder& holder);

// The connection flag of a CLIENTINFO block.
enum class ClientInfoFlag : uint32_t {
    NoEventConnection = 0,
    EventConnectionFollows = 1,
    EventConnection = 2,
};

inline constexpr uint32_t kClientInfoSize = 32;
using ClientInfoCookie = std::array<uint8_t, 8>;

// The 32-byte CLIENTINFO block: "CLIENTINFO" and 0, kind, the caller's process id, its value
// naming the client within the process, flag, and the cookie the server gave on the main
// connection (zeros there). Never fails.
std::array<uint8_t, kClientInfoSize> MakeClientInfo(uint8_t clientKind, uint32_t processId, uint32_t clientValue,
                                                    ClientInfoFlag flag, const ClientInfoCookie& cookie);

}  // namespace net
