// A panel-server peer on loopback for the link tag server tests, built on the TCP test peer's
// listener and frames: it answers the CLIENTINFO handshake, pairs a request and a poll
// connection by "Connect", and keeps a small tag table for "Link", "Update", "Read" and "Write".
// A test can replace any answer by a script (refusals, damaged replies, closing). It records
// every request with the connection it came on. Not a model of any real server beyond that.
#pragma once

#include <chrono>
#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../net/tcp_test_support.h"
#include "net/connect_settings.h"
#include "net/value_wire.h"

namespace linktest {

using tcptest::Bytes;

inline void PutU8(Bytes& out, uint8_t v) { out.push_back(v); }
inline void PutU32(Bytes& out, uint32_t v) { tcptest::AppendU32(out, v); }
inline void PutU64(Bytes& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutText(Bytes& out, std::u16string_view text) {
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}
inline uint64_t GetU64(const uint8_t* at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | at[i];
    return v;
}
inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The wire form of a single number with its quality, written out by hand.
inline Bytes NumberWire(double number, uint8_t quality = 1) {
    Bytes out = {0xFF, quality, 2};
    uint8_t raw[8];
    std::memcpy(raw, &number, 8);
    out.insert(out.end(), raw, raw + 8);
    return out;
}

// A refusal body: status 0 and the server's text.
inline Bytes Refusal(std::u16string_view text) {
    Bytes out;
    PutU32(out, 0);
    PutText(out, text);
    return out;
}

// Calls check until it answers true or the (generous) deadline passes.
inline bool Eventually(const std::function<bool()>& check, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Request {
    int connection = 0;  // order of acceptance, from 0
    std::u16string name;
    Bytes args;  // everything behind the header's name and NUL
};

class LinkPeer {
public:
    // A scripted answer: the reply body (behind the header), or closing the connection instead.
    struct Answer {
        Bytes body;
        bool close = false;
        bool hang = false;  // no reply: the connection stays silent until the client leaves
    };
    // Asked first for every request; nullopt leaves it to the tag table.
    using Script = std::function<std::optional<Answer>(const Request&)>;

    static constexpr uint64_t kFirstServerHandle = 0x100;
    static constexpr uint64_t kPairingBase = 0xA1B2C3D4E5F60000ull;

    LinkPeer() {
        m_acceptThread = std::thread([this] { AcceptLoop(); });
        m_nodes.entries.push_back({platform::String(u"127.0.0.1"), m_listener.Port()});
        settings.communicationType = CONNECTSETTINGS::kTypeTcp;
        settings.connectTimeOut = 4;
        settings.timeOut = 4;
        settings.nodes = &m_nodes;
        settings.httpServers = &m_nodes;
    }
    ~LinkPeer() {
        m_stopping = true;
        m_listener.Shutdown();
        m_acceptThread.join();
        CloseAll();
        for (Connection& c : m_connections) c.thread.join();
    }
    LinkPeer(const LinkPeer&) = delete;
    LinkPeer& operator=(const LinkPeer&) = delete;

    // Settings that reach this peer over TCP without ping.
    CONNECTSETTINGS settings;

    // A tag the server knows, with its value in wire form; linked readers get it by "Update".
    void SetTag(std::u16string_view name, const Bytes& wire) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[std::u16string(name)] = wire;
        for (auto& [handle, link] : m_links) {
            if (link.name == name && link.mode == 1) QueueEntry(link, 0, wire);
        }
    }
    // A quality change of a known tag for its linked readers.
    void SendQuality(std::u16string_view name, uint8_t quality) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [handle, link] : m_links) {
            if (link.name == name && link.mode == 1) QueueEntry(link, 1, Bytes{quality});
        }
    }
    void SetScript(Script script) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script = std::move(script);
    }
    // Ends every connection from the peer's side.
    void CloseAll() {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Connection& c : m_connections) {
            if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
        }
    }

    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::vector<Request> Requests(std::u16string_view name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Request> out;
        for (const Request& r : m_requests) {
            if (r.name == name) out.push_back(r);
        }
        return out;
    }
    size_t Count(std::u16string_view name) { return Requests(name).size(); }
    std::vector<Bytes> ClientInfos() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_clientInfos;
    }
    size_t OpenConnections() {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t open = 0;
        for (const Connection& c : m_connections) open += c.fd >= 0 ? 1 : 0;
        return open;
    }
    size_t AcceptedConnections() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_connections.size();
    }
    // The server handle of a linked name; 0 when none.
    uint64_t HandleOf(std::u16string_view name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [handle, link] : m_links) {
            if (link.name == name) return handle;
        }
        return 0;
    }

private:
    struct Link {
        std::u16string name;
        uint64_t clientHandle = 0;
        uint32_t mode = 0;
        int pair = -1;
    };
    struct Pair {
        uint32_t count = 0;
        Bytes entries;
    };
    struct Connection {
        int fd = -1;
        int index = 0;
        int pair = -1;
        std::thread thread;
    };

    // Under the lock.
    void QueueEntry(const Link& link, uint8_t kind, const Bytes& payload) {
        auto found = m_pairs.find(link.pair);
        if (found == m_pairs.end()) return;
        PutU64(found->second.entries, link.clientHandle);
        PutU8(found->second.entries, kind);
        found->second.entries.insert(found->second.entries.end(), payload.begin(), payload.end());
        ++found->second.count;
    }

    void AcceptLoop() {
        while (!m_stopping) {
            const int fd = accept4(m_listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (m_stopping || errno != EINTR) return;
                continue;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            Connection& c = m_connections.emplace_back();
            c.fd = fd;
            c.index = static_cast<int>(m_connections.size()) - 1;
            c.thread = std::thread([this, &c] { Serve(c); });
        }
    }

    void Serve(Connection& c) {
        Bytes frame;
        bool open = tcptest::ReadFrame(c.fd, frame);
        if (open) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_clientInfos.push_back(tcptest::PayloadOf(frame));
            }
            open = tcptest::SendRaw(c.fd, tcptest::Frame('N', std::string_view("OK")));
        }
        while (open && tcptest::ReadFrame(c.fd, frame)) {
            const Bytes packet = tcptest::PayloadOf(frame);
            if (packet.size() < 7) break;
            const uint32_t nameBytes = packet[3] | (packet[4] << 8);
            if (packet.size() < 7u + nameBytes) break;
            Request request;
            request.connection = c.index;
            for (uint32_t i = 0; i < nameBytes; i += 2)
                request.name.push_back(char16_t(packet[5 + i] | (packet[6 + i] << 8)));
            request.args.assign(packet.begin() + 7 + nameBytes, packet.end());
            std::optional<Answer> answer;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
                if (m_script) answer = m_script(request);
                if (!answer) answer = Answer{Model(c, request)};
            }
            if (answer->close) break;
            if (answer->hang) {
                while (tcptest::ReadFrame(c.fd, frame)) {
                }
                break;
            }
            Bytes reply = {packet[0], 0, 0, packet[3], packet[4]};
            reply.insert(reply.end(), packet.begin() + 5, packet.begin() + 7 + nameBytes);
            reply.insert(reply.end(), answer->body.begin(), answer->body.end());
            open = tcptest::SendRaw(c.fd, tcptest::Frame('N', reply));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        close(c.fd);
        c.fd = -1;
        // A closed pair's links go with it, as a server forgets a client that left.
        std::erase_if(m_links, [&](const auto& entry) { return entry.second.pair == c.pair && c.pair >= 0; });
    }

    // The tag table's answer, under the lock.
    Bytes Model(Connection& c, const Request& request) {
        tcptest::Bytes out;
        const Bytes& a = request.args;
        size_t at = 0;
        auto u32 = [&] {
            const uint32_t v = at + 4 <= a.size() ? tcptest::ReadU32(a.data() + at) : 0;
            at += 4;
            return v;
        };
        auto u64 = [&] {
            const uint64_t v = at + 8 <= a.size() ? GetU64(a.data() + at) : 0;
            at += 8;
            return v;
        };
        auto text = [&] {
            std::u16string t;
            while (at + 2 <= a.size() && (a[at] | a[at + 1]) != 0) {
                t.push_back(char16_t(a[at] | (a[at + 1] << 8)));
                at += 2;
            }
            at += 2;
            return t;
        };
        if (request.name == u"Connect") {
            if (u32() == 1) {
                const int pair = m_nextPair++;
                m_pairs[pair];
                c.pair = pair;
                PutU32(out, 1);
                PutU64(out, kPairingBase + pair);
                return out;
            }
            const uint64_t handle = u64();
            if (handle < kPairingBase || !m_pairs.count(static_cast<int>(handle - kPairingBase)))
                return Refusal(u"Unknown handle.");
            c.pair = static_cast<int>(handle - kPairingBase);
            PutU32(out, 1);
            return out;
        }
        if (request.name == u"Link") {
            PutU32(out, 1);
            const uint32_t count = u32();
            for (uint32_t i = 0; i < count; ++i) {
                Link link;
                link.mode = u32();
                link.clientHandle = u64();
                link.name = text();
                link.pair = c.pair;
                const auto value = m_values.find(link.name);
                if (value == m_values.end()) {
                    PutU64(out, 0);
                    continue;
                }
                const uint64_t handle = m_nextHandle++;
                m_links[handle] = link;
                if (link.mode == 1) QueueEntry(link, 0, value->second);
                PutU64(out, handle);
            }
            const uint32_t drops = u32();
            for (uint32_t i = 0; i < drops; ++i) m_links.erase(u64());
            const uint32_t changes = u32();
            for (uint32_t i = 0; i < changes; ++i) {
                const uint64_t handle = u64();
                const uint32_t mode = u32();
                if (auto found = m_links.find(handle); found != m_links.end()) found->second.mode = mode;
            }
            return out;
        }
        if (request.name == u"Update") {
            Pair& pair = m_pairs[c.pair];
            PutU32(out, 1);
            PutU32(out, pair.count);
            out.insert(out.end(), pair.entries.begin(), pair.entries.end());
            pair = Pair{};
            return out;
        }
        if (request.name == u"Read" || request.name == u"Write") {
            const bool write = request.name == u"Write";
            if (!write) at += 1;  // the read flag
            PutU32(out, 1);
            const uint32_t count = u32();
            for (uint32_t i = 0; i < count; ++i) {
                const uint64_t handle = u64();
                Bytes written;
                if (write) {
                    CNValue scratch;
                    const uint32_t used =
                        at <= a.size()
                            ? ReadValueFromPacket(a.data() + at, static_cast<uint32_t>(a.size() - at), scratch)
                            : 0;
                    written.assign(a.begin() + at, a.begin() + at + used);
                    at += used;
                }
                const auto link = m_links.find(handle);
                if (link == m_links.end()) {
                    PutU8(out, 3);
                    continue;
                }
                Bytes& value = m_values[link->second.name];
                if (write) value = written;
                PutU8(out, 0);
                out.insert(out.end(), value.begin(), value.end());
            }
            return out;
        }
        return Refusal(u"Unknown request.");
    }

    tcptest::Listener m_listener;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    Script m_script;
    std::list<Connection> m_connections;  // a list: each thread keeps a reference to its entry
    std::vector<Bytes> m_clientInfos;
    std::vector<Request> m_requests;
    std::map<std::u16string, Bytes> m_values;
    std::map<uint64_t, Link> m_links;
    std::map<int, Pair> m_pairs;
    int m_nextPair = 0;
    uint64_t m_nextHandle = kFirstServerHandle;
    SERVERLIST m_nodes;
    std::thread m_acceptThread;
};

}  // namespace linktest
