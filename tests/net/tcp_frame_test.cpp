// The frame bytes and the CLIENTINFO block as the TCP transport writes them, checked byte by byte.
// Reading frames back from a stream is tested through the transport (tcp_transport_test.cpp).
#include <cstring>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "net/tcp_frame.h"
#include "tcp_test_support.h"

namespace {

TEST(TcpFrame, CrcOfTheCheckTextGoesOutHighByteFirst) {
    const std::string_view check = "123456789";
    const uint16_t crc = net::FrameCrc(reinterpret_cast<const uint8_t*>(check.data()), 9);
    // Stored little-endian, as the frame does: 4B 37.
    EXPECT_EQ(static_cast<uint8_t>(crc), 0x4B);
    EXPECT_EQ(static_cast<uint8_t>(crc >> 8), 0x37);

    std::vector<uint8_t> frame(9 + 9 + 6, 0);
    std::memcpy(frame.data() + 9, check.data(), 9);
    ASSERT_TRUE(net::SealFrame(frame.data(), static_cast<uint32_t>(frame.size()), net::kFrameMain));
    EXPECT_EQ(frame[frame.size() - 2], 0x4B);
    EXPECT_EQ(frame[frame.size() - 1], 0x37);
}

TEST(TcpFrame, SealedFrameOfA32BytePayload) {
    std::vector<uint8_t> payload(32);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> frame(9, 0);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.resize(frame.size() + 6, 0);
    ASSERT_EQ(frame.size(), 47u);
    ASSERT_TRUE(net::SealFrame(frame.data(), 47, net::kFrameEvent));
    // Same bytes as the peer's independent builder: "@QM\n", 'C', 38, payload, "*QM*", CRC.
    EXPECT_EQ(frame, tcptest::Frame('C', payload));
    EXPECT_EQ(tcptest::ReadU32(frame.data() + 5), 38u);
}

TEST(TcpFrame, SealRefusesAPacketWithoutRoomForHeaderAndFooter) {
    std::vector<uint8_t> frame(14, 0xAA);
    EXPECT_FALSE(net::SealFrame(frame.data(), 14, net::kFrameMain));
    EXPECT_EQ(frame, std::vector<uint8_t>(14, 0xAA));
    EXPECT_FALSE(net::SealFrame(nullptr, 20, net::kFrameMain));
    // The empty frame is the smallest one.
    std::vector<uint8_t> empty(15, 0);
    EXPECT_TRUE(net::SealFrame(empty.data(), 15, net::kFrameMain));
    EXPECT_EQ(tcptest::ReadU32(empty.data() + 5), 6u);
}

TEST(TcpFrame, ClientInfoBlockLayout) {
    const net::ClientInfoCookie cookie = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto block = net::MakeClientInfo(7, 0x11223344, 0xA0B0C0D0, net::ClientInfoFlag::EventConnection, cookie);
    const std::vector<uint8_t> expected = {
        'C',  'L',  'I',  'E',  'N', 'T', 'I', 'N', 'F', 'O', 0,  // tag and its 0 byte
        7,                                                        // client kind
        0x44, 0x33, 0x22, 0x11,                                   // A
        0xD0, 0xC0, 0xB0, 0xA0,                                   // B
        2,    0,    0,    0,                                      // flag
        1,    2,    3,    4,    5,   6,   7,   8,                 // cookie
    };
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), expected);
}

}  // namespace
