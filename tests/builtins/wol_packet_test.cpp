// The Wake-on-LAN packet: the lenient MAC reading, the packet layout, and a real send that a
// UDP listener on loopback receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "builtins/wake_on_lan.h"
#include "support/udp_listener.h"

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
    testsupport::LoopbackUdpListener listener;
    ASSERT_TRUE(listener.IsOpen());

    EXPECT_TRUE(SendWakeOnLanPacket(u"127.0.0.1", listener.GetPort(), u"00A0DE123456"));
    const std::vector<uint8_t> received = listener.Receive();
    ASSERT_EQ(received.size(), 102u);
    const MagicPacket expected = BuildMagicPacket(u"00A0DE123456");
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), received.begin()));

    // A name is resolved too.
    EXPECT_TRUE(SendWakeOnLanPacket(u"localhost", listener.GetPort(), u"112233445566"));
    EXPECT_EQ(listener.Receive().size(), 102u);
}

TEST(WakeOnLan, UnresolvableHostsGiveFalse) {
    EXPECT_FALSE(SendWakeOnLanPacket(u"no-such-host.invalid", 9, u"00A0DE123456"));
    EXPECT_FALSE(SendWakeOnLanPacket(u"", 9, u"00A0DE123456"));
}

}  // namespace
}  // namespace builtins
