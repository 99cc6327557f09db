// The Wake-on-LAN packet: the lenient MAC reading, the packet layout, and a real send that a
// UDP listener on loopback receives.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>

#include "builtins/wake_on_lan.h"

namespace builtins {
namespace {

using Mac = std::array<uint8_t, 6>;

TEST(WakeOnLan, MacTextsAreReadTwoCharactersPerByte) {
    const struct {
        const char16_t* text;
        Mac bytes;
    } cases[] = {
        {u"00A0DE123456", {0x00, 0xA0, 0xDE, 0x12, 0x34, 0x56}},
        {u"00a0de123456", {0x00, 0xA0, 0xDE, 0x12, 0x34, 0x56}},
        {u"FFFFFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        // Separators are read as digits: the pairs 00, -A, 0-, DE, -1, 2-.
        {u"00-A0-DE-12-34-56", {0x00, 0xDA, 0xFD, 0xDE, 0xD1, 0x1D}},
        // Missing characters read as '0'.
        {u"00A0DE", {0x00, 0xA0, 0xDE, 0x00, 0x00, 0x00}},
        {u"", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMacText(c.text), c.bytes) << std::u16string(c.text).size();
}

TEST(WakeOnLan, PacketIsSixFFsThenSixteenCopiesOfTheMac) {
    for (const char16_t* mac : {u"00A0DE123456", u"x", u"00-A0-DE-12-34-56-77-88"}) {
        const MagicPacket packet = BuildMagicPacket(mac);
        ASSERT_EQ(packet.size(), 102u);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(packet[i], 0xFF);
        const Mac bytes = ParseMacText(mac);
        for (size_t i = 6; i < packet.size(); ++i) EXPECT_EQ(packet[i], bytes[(i - 6) % 6]) << i;
    }
}

TEST(WakeOnLan, PacketArrivesAtALoopbackListener) {
    const int listener = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const uint16_t port = ntohs(address.sin_port);

    EXPECT_TRUE(SendWakeOnLanPacket(u"127.0.0.1", port, u"00A0DE123456"));
    pollfd pfd{listener, POLLIN, 0};
    ASSERT_EQ(poll(&pfd, 1, 10000), 1);
    uint8_t buffer[512];
    const ssize_t n = recv(listener, buffer, sizeof buffer, 0);
    ASSERT_EQ(n, 102);
    const MagicPacket expected = BuildMagicPacket(u"00A0DE123456");
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer));

    // A name is resolved too.
    EXPECT_TRUE(SendWakeOnLanPacket(u"localhost", port, u"112233445566"));
    ASSERT_EQ(poll(&pfd, 1, 10000), 1);
    EXPECT_EQ(recv(listener, buffer, sizeof buffer, 0), 102);
    close(listener);
}

TEST(WakeOnLan, UnresolvableHostsGiveFalse) {
    EXPECT_FALSE(SendWakeOnLanPacket(u"no-such-host.invalid", 9, u"00A0DE123456"));
    EXPECT_FALSE(SendWakeOnLanPacket(u"", 9, u"00A0DE123456"));
}

}  // namespace
}  // namespace builtins
