// Tests of the pinger and the host-address helpers of CQGlobal: real echoes to the loopback
// address and, for a time-out, to a peer in a network namespace of the test's own that ignores
// echo requests. Tests that need root (raw sockets, namespaces) skip without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/string_format.h"
#include "util/global.h"

namespace {

using platform::String;

// A namespace with one end of a veth pair; the peer there drops echo requests.
class SilentPeer {
public:
    SilentPeer() {
        const int pid = static_cast<int>(getpid());
        m_ns = "trping" + std::to_string(pid);
        m_hostIf = "trpa" + std::to_string(pid % 100000);
        m_peerIf = "trpb" + std::to_string(pid % 100000);
        const std::string net = "10.213." + std::to_string(pid % 250) + ".";
        const int base = (pid / 250 % 60) * 4;
        m_hostAddress = net + std::to_string(base + 1);
        m_peerAddress = net + std::to_string(base + 2);
        if (geteuid() != 0) return;
        const std::string quiet = " >/dev/null 2>&1";
        m_ok = Run("ip netns add " + m_ns + quiet) &&
               Run("ip link add " + m_hostIf + " type veth peer name " + m_peerIf + quiet) &&
               Run("ip link set " + m_peerIf + " netns " + m_ns + quiet) &&
               Run("ip addr add " + m_hostAddress + "/30 dev " + m_hostIf + quiet) &&
               Run("ip link set " + m_hostIf + " up" + quiet) &&
               Run("ip netns exec " + m_ns + " ip addr add " + m_peerAddress + "/30 dev " + m_peerIf + quiet) &&
               Run("ip netns exec " + m_ns + " ip link set " + m_peerIf + " up" + quiet) &&
               Run("ip netns exec " + m_ns + " sysctl -qw net.ipv4.icmp_echo_ignore_all=1" + quiet);
    }
    ~SilentPeer() {
        // Deleting the namespace deletes the pair with it; the host end is removed in case the
        // move into the namespace never happened.
        std::system(("ip netns del " + m_ns + " >/dev/null 2>&1").c_str());
        std::system(("ip link del " + m_hostIf + " >/dev/null 2>&1").c_str());
    }
    bool IsOk() const { return m_ok; }
    const std::string& PeerAddress() const { return m_peerAddress; }

private:
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    std::string m_ns, m_hostIf, m_peerIf, m_hostAddress, m_peerAddress;
    bool m_ok = false;
};

TEST(PingerTest, LoopbackEchoSucceedsWithTheSuccessMessage) {
    CQGlobal::PINGER pinger;
    if (!pinger.LoadLibrary()) GTEST_SKIP() << "no ICMP socket allowed for this user";
    EXPECT_TRUE(pinger.Ping(u"127.0.0.1", 5000));
    EXPECT_EQ(pinger.GetMessage(), String(u"Ping test is success. IP:127.0.0.1 Status:0"));
    // A host name is resolved before the echo, and the message names it as given.
    EXPECT_TRUE(pinger.Ping(u"localhost", 5000));
    EXPECT_EQ(pinger.GetMessage(), String(u"Ping test is success. IP:localhost Status:0"));
}

TEST(PingerTest, SilentPeerTimesOut) {
    SilentPeer peer;
    if (!peer.IsOk()) GTEST_SKIP() << "cannot make a network namespace (needs root and iproute2)";
    CQGlobal::PINGER pinger;
    ASSERT_TRUE(pinger.LoadLibrary());
    const String address = String::FromUtf8(peer.PeerAddress());
    EXPECT_FALSE(pinger.Ping(address, 300));
    EXPECT_EQ(pinger.GetMessage(),
              platform::Format(u"Error in pinging. IP:%s Status:Request Timed Out Err:11010", address));
}

TEST(PingerTest, AddressFailuresSayWhy) {
    CQGlobal::PINGER pinger;
    if (!pinger.LoadLibrary()) GTEST_SKIP() << "no ICMP socket allowed for this user";
    EXPECT_FALSE(pinger.Ping(u"", 1000));
    EXPECT_EQ(pinger.GetMessage(), String(u"The IP address to ping is a NULL string."));
    EXPECT_FALSE(pinger.Ping(u"no-such-host.invalid", 1000));
    EXPECT_EQ(pinger.GetMessage(), String(u"The host name of the IP could not be found. [no-such-host.invalid]"));
    // Unloaded, the next ping loads again.
    pinger.UnloadLibrary();
    EXPECT_TRUE(pinger.Ping(u"127.0.0.1", 5000));
}

TEST(PingerTest, StatusTexts) {
    const struct {
        uint32_t status;
        const char16_t* text;
    } cases[] = {
        {0, u"0"},
        {11001, u"Buffer Too Small"},
        {11003, u"Destination Host Unreachable"},
        {11010, u"Request Timed Out"},
        {11013, u"TimeToLive Expired Transit"},
        {11018, u"Bad Destination"},
        {11019, u"11019"},
        {11032, u"Negotiating IPSEC"},
        {11050, u"General Failure"},
        {4294967295u, u"4294967295"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQGlobal::PINGER::GetStatusText(c.status), String(c.text)) << c.status;
    }
}

TEST(HostAddressTest, IsIpAddressFollowsInetAddr) {
    const struct {
        const char16_t* text;
        bool address;
    } cases[] = {
        {u"127.0.0.1", true},  {u"10.1.2.3", true},         {u"255.255.255.254", true},
        {u"127.1", true},      {u"255.255.255.255", false}, {u"", false},
        {u"localhost", false}, {u"1.2.3.4.5", false},       {u"256.1.1.1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CQGlobal::IsIpAddress(c.text), c.address) << String(c.text).ToUtf8();
    }
}

TEST(HostAddressTest, LookupUsesTheHostAfterTheLastAt) {
    String buffer = u"old";
    EXPECT_TRUE(CQGlobal::LookupHostAddress(buffer, u"localhost", 256));
    EXPECT_EQ(buffer, String(u"127.0.0.1"));
    buffer = u"old";
    EXPECT_TRUE(CQGlobal::LookupHostAddress(buffer, u"me@you@localhost", 256));
    EXPECT_EQ(buffer, String(u"127.0.0.1"));
    // An '@' in front belongs to the name, which then does not resolve.
    EXPECT_FALSE(CQGlobal::LookupHostAddress(buffer, u"@localhost", 256));
    // "127.0.0.1" and its terminator need 10 characters.
    buffer = u"old";
    EXPECT_FALSE(CQGlobal::LookupHostAddress(buffer, u"localhost", 9));
    EXPECT_EQ(buffer, String(u"old"));
    EXPECT_TRUE(CQGlobal::LookupHostAddress(buffer, u"localhost", 10));
}

TEST(HostAddressTest, ResolveKeepsDottedAddressesAndEmptiesOnFailure) {
    String buffer;
    EXPECT_TRUE(CQGlobal::ResolveHostAddress(buffer, u"127.1"));
    EXPECT_EQ(buffer, String(u"127.1"));
    EXPECT_TRUE(CQGlobal::ResolveHostAddress(buffer, u"user@localhost"));
    EXPECT_EQ(buffer, String(u"127.0.0.1"));
    EXPECT_FALSE(CQGlobal::ResolveHostAddress(buffer, u"no-such-host.invalid"));
    EXPECT_TRUE(buffer.IsEmpty());
}

TEST(HostAddressTest, EmptyNodeIsTheLocalHost) {
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    String node = u"unchanged";
    CQGlobal::GetLocalHostName(node, u"");
    EXPECT_EQ(node, String(host));
    CQGlobal::GetLocalHostName(node, u"server1");
    EXPECT_EQ(node, String(u"server1"));

    // The transport's road for an empty node: the local host name, resolved to an address.
    CQGlobal::GetLocalHostName(node, u"");
    String address;
    ASSERT_TRUE(CQGlobal::ResolveHostAddress(address, node)) << node.ToUtf8();
    EXPECT_TRUE(CQGlobal::IsIpAddress(address));
}

}  // namespace
