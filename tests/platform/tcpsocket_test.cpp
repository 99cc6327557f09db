// The TCP client socket against real loopback peers: connect, exchange, time-outs, refusal,
// end of stream and the wake-up of a waiting thread by Shutdown.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tcp_socket.h"

namespace {

// A loopback listener; Accept gives the server side of one connection.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 8) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_fd, backlog), 0);
        socklen_t size = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { close(m_fd); }
    uint16_t Port() const { return m_port; }
    int Fd() const { return m_fd; }
    int Accept() const { return accept(m_fd, nullptr, nullptr); }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

uint16_t UnusedPort() {
    LoopbackListener probe;
    return probe.Port();  // closed again when probe goes
}

struct Connected {
    LoopbackListener listener;
    platform::TcpSocket client;
    int server = -1;

    Connected() {
        EXPECT_TRUE(client.Connect("127.0.0.1", listener.Port(), 5000));
        server = listener.Accept();
        EXPECT_GE(server, 0);
    }
    ~Connected() {
        if (server >= 0) close(server);
    }
};

TEST(TcpSocket, ConnectsSendsAndReceivesExactCounts) {
    Connected c;
    const char request[] = "hello";
    ASSERT_TRUE(c.client.SendAll(request, 5));
    char seen[5] = {};
    ASSERT_EQ(recv(c.server, seen, 5, MSG_WAITALL), 5);
    EXPECT_EQ(std::memcmp(seen, "hello", 5), 0);

    // Two sends from the peer are read back as one exact count.
    ASSERT_EQ(send(c.server, "abc", 3, 0), 3);
    ASSERT_EQ(send(c.server, "defg", 4, 0), 4);
    char reply[7] = {};
    ASSERT_TRUE(c.client.ReceiveExact(reply, 7, 5000));
    EXPECT_EQ(std::memcmp(reply, "abcdefg", 7), 0);
}

TEST(TcpSocket, CountsAndDiscardsUnreadBytes) {
    Connected c;
    ASSERT_EQ(send(c.server, "12345678", 8, 0), 8);
    ASSERT_EQ(c.client.WaitReadable(5000), platform::SocketWait::Ready);
    // Loopback delivers one small send whole.
    EXPECT_EQ(c.client.BytesAvailable(), 8u);
    EXPECT_EQ(c.client.DiscardAvailable(), 8u);
    EXPECT_EQ(c.client.BytesAvailable(), 0u);
}

TEST(TcpSocket, ReceiveAndWaitTimeOutWhenThePeerIsSilent) {
    Connected c;
    char byte = 0;
    EXPECT_EQ(c.client.ReceiveSome(&byte, 1, 200), 0u);
    EXPECT_EQ(c.client.GetLastError(), ETIMEDOUT);
    EXPECT_EQ(c.client.WaitReadable(200), platform::SocketWait::TimedOut);
}

TEST(TcpSocket, EndOfStreamReadsAsReset) {
    Connected c;
    ASSERT_EQ(send(c.server, "ab", 2, 0), 2);
    close(c.server);
    c.server = -1;
    char bytes[4] = {};
    EXPECT_FALSE(c.client.ReceiveExact(bytes, 4, 5000));  // only two bytes came before the end
    EXPECT_EQ(c.client.GetLastError(), ECONNRESET);
    EXPECT_EQ(c.client.WaitReadable(5000), platform::SocketWait::Ready);
}

TEST(TcpSocket, TellsAPeerThatClosedFromOneThatIsQuietOrHasSentBytes) {
    Connected c;
    EXPECT_FALSE(c.client.PeerHasClosed());  // quiet, still there
    ASSERT_EQ(send(c.server, "x", 1, 0), 1);
    ASSERT_EQ(c.client.WaitReadable(5000), platform::SocketWait::Ready);
    EXPECT_FALSE(c.client.PeerHasClosed());  // unread bytes
    char byte = 0;
    EXPECT_TRUE(c.client.ReceiveExact(&byte, 1, 5000));  // the peek left the byte in place
    EXPECT_EQ(byte, 'x');
    close(c.server);
    c.server = -1;
    ASSERT_EQ(c.client.WaitReadable(5000), platform::SocketWait::Ready);
    EXPECT_TRUE(c.client.PeerHasClosed());
    c.client.Close();
    EXPECT_FALSE(c.client.PeerHasClosed());
}

TEST(TcpSocket, SendToAClosedPeerFailsWithoutASignal) {
    Connected c;
    close(c.server);
    c.server = -1;
    std::vector<uint8_t> block(1 << 16, 0x55);
    bool failed = false;
    // The first sends may still be buffered; a later one meets the reset.
    for (int i = 0; i < 64 && !failed; ++i) failed = !c.client.SendAll(block.data(), block.size());
    EXPECT_TRUE(failed);
    EXPECT_TRUE(c.client.GetLastError() == EPIPE || c.client.GetLastError() == ECONNRESET);
}

TEST(TcpSocket, ShutdownWakesAWaitWithoutLimitOnAnotherThread) {
    Connected c;
    platform::SocketWait seen = platform::SocketWait::Failed;
    std::thread waiter([&] { seen = c.client.WaitReadable(platform::TcpSocket::kNoTimeOut); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    c.client.Shutdown();
    waiter.join();
    EXPECT_EQ(seen, platform::SocketWait::Ready);
    char byte = 0;
    EXPECT_EQ(c.client.ReceiveSome(&byte, 1, 1000), 0u);
    EXPECT_TRUE(c.client.IsOpen());  // the descriptor stays until Close
    c.client.Close();
    EXPECT_FALSE(c.client.IsOpen());
}

TEST(TcpSocket, ClosedSocketFailsEveryOperation) {
    platform::TcpSocket socket;
    char byte = 0;
    EXPECT_FALSE(socket.SendAll("x", 1));
    EXPECT_EQ(socket.GetLastError(), EBADF);
    EXPECT_EQ(socket.ReceiveSome(&byte, 1, 10), 0u);
    EXPECT_EQ(socket.WaitReadable(10), platform::SocketWait::Failed);
    EXPECT_EQ(socket.BytesAvailable(), 0u);
    socket.Shutdown();
    socket.Close();
}

TEST(TcpSocket, ConnectToAClosedPortIsRefused) {
    platform::TcpSocket socket;
    EXPECT_FALSE(socket.Connect("127.0.0.1", UnusedPort(), 5000));
    EXPECT_EQ(socket.GetLastError(), ECONNREFUSED);
    EXPECT_FALSE(socket.IsOpen());
}

TEST(TcpSocket, ConnectToAnEmptyHostFails) {
    platform::TcpSocket socket;
    EXPECT_FALSE(socket.Connect("", 80, 1000));
    EXPECT_EQ(socket.GetLastError(), EHOSTUNREACH);
}

TEST(TcpSocket, ConnectTimesOutOnAListenerWhoseQueueIsFull) {
    // A listener that never accepts, with its queue filled: the system drops further handshakes,
    // so the next connect can only end by its time-out.
    LoopbackListener listener(0);
    std::vector<platform::TcpSocket> fillers(8);
    bool full = false;
    for (auto& filler : fillers) {
        if (!filler.Connect("127.0.0.1", listener.Port(), 300)) {
            full = filler.GetLastError() == ETIMEDOUT;
            break;
        }
    }
    if (!full) GTEST_SKIP() << "the system completed every handshake; no full queue to test against";
    platform::TcpSocket socket;
    EXPECT_FALSE(socket.Connect("127.0.0.1", listener.Port(), 500));
    EXPECT_EQ(socket.GetLastError(), ETIMEDOUT);
    EXPECT_FALSE(socket.IsOpen());
}

}  // namespace
