// Tests of the ICMP echo socket and the IPv4 name helpers: loopback echoes over each socket
// kind that the system allows, and the failure of a socket that is not open.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>

#include "platform/icmp_ping.h"

namespace {

using platform::EchoOutcome;
using platform::IcmpEchoSocket;
using platform::IcmpSocketKind;

TEST(IcmpEchoSocketTest, LoopbackRepliesOverEachAllowedKind) {
    const std::array<uint8_t, 64> data = [] {
        std::array<uint8_t, 64> d;
        d.fill(0xAA);
        return d;
    }();
    int tried = 0;
    for (IcmpSocketKind kind : {IcmpSocketKind::Datagram, IcmpSocketKind::Raw}) {
        IcmpEchoSocket socket;
        if (!socket.Open(kind)) {
            EXPECT_NE(socket.GetOpenError(), 0);
            continue;  // not allowed for this user or by net.ipv4.ping_group_range
        }
        ++tried;
        EXPECT_EQ(socket.GetKind(), kind);
        // Several in a row: each reply is matched to its own request.
        for (int i = 0; i < 3; ++i) {
            const platform::EchoResult result = socket.SendEcho(htonl(INADDR_LOOPBACK), data, 5000);
            EXPECT_EQ(result.outcome, EchoOutcome::Reply) << static_cast<int>(kind) << " " << result.systemError;
        }
    }
    if (tried == 0) GTEST_SKIP() << "no ICMP socket allowed for this user";
}

TEST(IcmpEchoSocketTest, ClosedSocketFails) {
    IcmpEchoSocket socket;
    const std::array<uint8_t, 4> data{};
    const platform::EchoResult result = socket.SendEcho(htonl(INADDR_LOOPBACK), data, 10);
    EXPECT_EQ(result.outcome, EchoOutcome::Failure);
    EXPECT_EQ(result.systemError, EBADF);
    EXPECT_FALSE(socket.IsOpen());
}

TEST(Ipv4NamesTest, ResolveParseAndFormat) {
    uint32_t address = 0;
    ASSERT_TRUE(platform::ResolveIpv4Host("localhost", address));
    EXPECT_EQ(platform::FormatIpv4(address), "127.0.0.1");
    ASSERT_TRUE(platform::ResolveIpv4Host("10.1.2.3", address));
    EXPECT_EQ(platform::FormatIpv4(address), "10.1.2.3");
    EXPECT_FALSE(platform::ResolveIpv4Host("", address));
    EXPECT_FALSE(platform::ResolveIpv4Host("no-such-host.invalid", address));

    EXPECT_EQ(platform::ParseInetAddr("255.255.255.255"), 0xFFFFFFFFu);
    EXPECT_EQ(platform::ParseInetAddr("x"), 0xFFFFFFFFu);
    EXPECT_EQ(platform::FormatIpv4(platform::ParseInetAddr("127.1")), "127.0.0.1");

    std::string name = "unchanged";
    ASSERT_TRUE(platform::GetHostName(name));
    EXPECT_FALSE(name.empty());
}

}  // namespace
