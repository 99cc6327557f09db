// Small reads over loopback: the TCP transport (frames, CRC, reply check) against a raw
// ping-pong of the same request and reply bytes on a plain socket, both against one minimal
// server of our own that answers every frame at once. The "ratio" counter is client / raw.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/value.h"
#include "net/da_client_tcp.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/packet_holder.h"
#include "net/tcp_frame.h"
#include "platform/tcp_socket.h"

namespace {

using Bytes = std::vector<uint8_t>;

bool ReadAll(int fd, uint8_t* data, size_t length) {
    while (length > 0) {
        const ssize_t n = recv(fd, data, length, 0);
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const uint8_t* data, size_t length) {
    while (length > 0) {
        const ssize_t n = send(fd, data, length, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

Bytes Frame(const Bytes& payload) {
    Bytes frame(net::kFrameHeaderSize + payload.size() + net::kFrameFooterSize);
    std::memcpy(frame.data() + net::kFrameHeaderSize, payload.data(), payload.size());
    net::SealFrame(frame.data(), static_cast<uint32_t>(frame.size()), net::kFrameMain);
    return frame;
}

// Answers the handshake with "OK", then every request frame with its own header (id and name)
// and one 8-byte item: the least a server can do per read.
class MinimalServer {
public:
    MinimalServer() {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 8);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_accept = std::thread([this] { Accept(); });
    }
    ~MinimalServer() {
        shutdown(m_listener, SHUT_RDWR);
        m_accept.join();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (int fd : m_fds) shutdown(fd, SHUT_RDWR);
        }
        for (std::thread& t : m_threads) t.join();
        for (int fd : m_fds) close(fd);
        close(m_listener);
    }
    uint16_t Port() const { return m_port; }

private:
    void Accept() {
        for (;;) {
            const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            const int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fds.push_back(fd);
            m_threads.emplace_back([fd] { Serve(fd); });
        }
    }
    static void Serve(int fd) {
        Bytes frame;
        bool first = true;
        for (;;) {
            uint8_t head[net::kFrameHeaderSize];
            if (!ReadAll(fd, head, sizeof head)) return;
            const uint32_t length = head[5] | (head[6] << 8) | (head[7] << 16) | (uint32_t{head[8]} << 24);
            if (length < net::kFrameFooterSize || length > (1u << 20)) return;
            Bytes body(length);
            if (!ReadAll(fd, body.data(), length)) return;
            Bytes payload;
            if (first) {
                payload = {'O', 'K'};
                first = false;
            } else {
                const size_t nameBytes = body.size() >= 5 ? size_t{body[3]} | (size_t{body[4]} << 8) : 0;
                const size_t header = std::min(body.size() - net::kFrameFooterSize, 5 + nameBytes + 2);
                payload.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(header));
                const uint8_t item[12] = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
                payload.insert(payload.end(), item, item + sizeof item);
            }
            const Bytes reply = Frame(payload);
            if (!WriteAll(fd, reply.data(), reply.size())) return;
        }
    }

    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_accept;
    std::mutex m_mutex;
    std::vector<int> m_fds;
    std::list<std::thread> m_threads;
};

// One read through the transport: the request built, sent, its reply received and checked.
bool ClientRead(CNDAClientTcp& client, Bytes* sentFrame, size_t* replySize) {
    CNPacketHolder request;
    client.BeginPacket(request, 1);
    CNDAPacketCreator creator(&request, u"Read", 0, CNDAPacketCreator::kNextPacketId);
    const uint8_t handle[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    creator.AddBytes(handle, sizeof handle);
    client.EndPacket(request, 1);
    CNDAResult result;
    client.Send(result, request);
    if (result.IsFailure()) return false;
    if (sentFrame) sentFrame->assign(request.GetBuffer(0), request.GetBuffer(0) + request.GetSize());
    CNPacketHolder reply;
    client.Receive(result, reply);
    if (result.IsFailure()) return false;
    if (replySize) *replySize = reply.GetSize() + net::kFrameHeaderSize + net::kFrameFooterSize;
    return CNDAReply(&reply).Check(creator.GetPacketId()).IsSuccess();
}

void BM_LoopbackSmallReads(benchmark::State& state) {
    MinimalServer server;
    CNDAClientTcp client(nullptr);
    CNDAResult result;
    const std::u16string text =
        u"127.0.0.1," + platform::String::FromUtf8(std::to_string(server.Port())).str() + u",4,4,0,N";
    client.Connect(result, text, 1, 0, 0, false);
    Bytes request;
    size_t replySize = 0;
    if (result.IsFailure() || !ClientRead(client, &request, &replySize)) {
        state.SkipWithError("no connection to the minimal server");
        return;
    }
    // The raw side: the same request bytes (the next id does not matter to the server) and the
    // same reply length, on a socket of its own after the same handshake.
    platform::TcpSocket raw;
    raw.Connect("127.0.0.1", server.Port(), 4000);
    const Bytes hello = Frame(Bytes(32, 0));
    Bytes reply(replySize);
    raw.SendAll(hello.data(), hello.size());
    raw.ReceiveExact(reply.data(), net::kFrameHeaderSize + 2 + net::kFrameFooterSize, 4000);

    constexpr int kReads = 2000;
    double clientSeconds = 0;
    double rawSeconds = 0;
    int64_t reads = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReads; ++i) {
            if (!ClientRead(client, nullptr, nullptr)) {
                state.SkipWithError("a client read failed");
                return;
            }
        }
        clientSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReads; ++i) {
            if (!raw.SendAll(request.data(), request.size()) || !raw.ReceiveExact(reply.data(), reply.size(), 4000)) {
                state.SkipWithError("a raw read failed");
                return;
            }
        }
        rawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        reads += kReads;
    }
    state.counters["client_reads_per_s"] = static_cast<double>(reads) / clientSeconds;
    state.counters["raw_reads_per_s"] = static_cast<double>(reads) / rawSeconds;
    state.counters["ratio"] = rawSeconds / clientSeconds;
    client.Disconnect(result);
}
BENCHMARK(BM_LoopbackSmallReads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
