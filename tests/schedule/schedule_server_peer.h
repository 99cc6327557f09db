// A schedule server of ours on loopback for the tests: it takes the transport's handshake on a
// main and an event connection, answers the schedule requests (Connect, KeepAlive, ManualControl,
// RequestManualControl, SaveMaster, LoadMaster, GetDeviceInfomation) from what a test gave it,
// records every request and pushes notification packets on the event connection. Written with
// plain POSIX calls and nothing of the program, so the system tests can run it beside the real
// binary. Not a schedule service: it keeps a master file's bytes and nothing else.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace schedulepeer {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutText(Bytes& out, const std::u16string& text) {
    for (char16_t c : text) PutU16(out, c);
    PutU16(out, 0);
}
inline void PutBytes(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
inline uint32_t GetU32(const uint8_t* at) {
    return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
}
inline std::u16string FromAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// CRC-16/MODBUS, carried high byte first.
inline uint16_t FrameCrc(const uint8_t* data, size_t length) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return static_cast<uint16_t>((crc >> 8) | (crc << 8));
}

// "@QM\n", type ('N' main, 'C' pushed), payload + 6, payload, "*QM*", CRC.
inline Bytes Frame(char type, const Bytes& payload) {
    Bytes out = {'@', 'Q', 'M', '\n', static_cast<uint8_t>(type)};
    PutU32(out, static_cast<uint32_t>(payload.size() + 6));
    PutBytes(out, payload);
    for (char c : std::string("*QM*")) out.push_back(static_cast<uint8_t>(c));
    PutU16(out, FrameCrc(payload.data(), payload.size()));
    return out;
}

// A packet header: id, error code, name length and name; then the fields as given.
inline Bytes Packet(uint8_t id, const std::u16string& name, const Bytes& fields, uint16_t errorCode = 0) {
    Bytes out = {id};
    PutU16(out, errorCode);
    PutU16(out, static_cast<uint16_t>(name.size() * 2));
    PutText(out, name);
    PutBytes(out, fields);
    return out;
}

// A pushed notification as the event connection carries it.
inline Bytes Notification(const std::u16string& name, const Bytes& fields, uint16_t errorCode = 0) {
    return Frame('C', Packet(0, name, fields, errorCode));
}

struct Request {
    uint8_t id = 0;
    std::u16string name;
    Bytes arguments;  // behind the name's NUL
    // The leading UTF-16 text of the arguments (the service name, a command).
    std::u16string FirstText() const {
        std::u16string text;
        for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
            const char16_t c = static_cast<char16_t>(arguments[i] | (arguments[i + 1] << 8));
            if (c == 0) break;
            text.push_back(c);
        }
        return text;
    }
    // The arguments behind that text and its NUL.
    Bytes AfterFirstText() const {
        const size_t skip = (FirstText().size() + 1) * 2;
        return skip <= arguments.size() ? Bytes(arguments.begin() + static_cast<std::ptrdiff_t>(skip), arguments.end())
                                        : Bytes();
    }
};

class ScheduleServerPeer {
public:
    ScheduleServerPeer() {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 16);
        socklen_t size = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_acceptThread = std::thread([this] { AcceptLoop(); });
    }
    ~ScheduleServerPeer() {
        m_stopping = true;
        shutdown(m_listen, SHUT_RDWR);
        m_acceptThread.join();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Connection& c : m_connections)
                if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
        }
        for (Connection& c : m_connections) c.thread.join();
        close(m_listen);
    }
    ScheduleServerPeer(const ScheduleServerPeer&) = delete;
    ScheduleServerPeer& operator=(const ScheduleServerPeer&) = delete;

    uint16_t Port() const { return m_port; }

    // The master file's bytes that "LoadMaster" sends; "SaveMaster" replaces them.
    void SetMaster(const Bytes& bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_master = bytes;
    }
    Bytes Master() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_master;
    }
    // The fields after the success flag of "GetDeviceInfomation" (a serialized value).
    void SetDeviceInformation(const Bytes& fields) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deviceInformation = fields;
    }
    // The named request is refused from now on with the text.
    void Refuse(const std::u16string& name, const std::u16string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_refusals[name] = text;
    }

    // The named request is recorded but never answered from now on (its connection stays
    // open and is read on), as by a server that hangs on it.
    void Hang(const std::u16string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hung.insert(name);
    }

    // The CLIENTINFO client kinds in arrival order.
    std::vector<uint8_t> ClientKinds() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_clientKinds;
    }
    std::vector<Request> Requests(const std::u16string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Request> out;
        for (const Request& r : m_requests)
            if (r.name == name) out.push_back(r);
        return out;
    }
    size_t Count(const std::u16string& name) { return Requests(name).size(); }
    // The names of every request so far, for a failure's message.
    std::string RequestNames() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string out;
        for (const Request& r : m_requests) out += std::string(r.name.begin(), r.name.end()) + " ";
        return out;
    }
    // Waits generously until count requests of that name have come.
    bool WaitRequests(const std::u16string& name, size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] {
            size_t n = 0;
            for (const Request& r : m_requests) n += r.name == name ? 1 : 0;
            return n >= count;
        });
    }
    bool WaitEventConnection() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_eventReady > 0; });
    }
    // Writes the bytes on the newest event connection; false without one.
    bool Push(const Bytes& bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_connections.rbegin(); it != m_connections.rend(); ++it)
            if (it->isEvent && it->fd >= 0) return SendAll(it->fd, bytes);
        return false;
    }

private:
    struct Connection {
        int fd = -1;
        bool isEvent = false;
        std::thread thread;
    };

    static bool SendAll(int fd, const Bytes& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    static bool ReceiveAll(int fd, uint8_t* data, size_t length) {
        size_t done = 0;
        while (done < length) {
            const ssize_t n = recv(fd, data + done, length - done, 0);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // One frame's payload; false on a closed connection or a malformed header.
    static bool ReadPayload(int fd, Bytes& payload) {
        uint8_t header[9];
        if (!ReceiveAll(fd, header, 9) || std::memcmp(header, "@QM\n", 4) != 0) return false;
        const uint32_t length = GetU32(header + 5);
        if (length < 6 || length > (64u << 20)) return false;
        Bytes body(length);
        if (!ReceiveAll(fd, body.data(), length)) return false;
        payload.assign(body.begin(), body.end() - 6);
        return true;
    }

    void AcceptLoop() {
        while (!m_stopping) {
            const int fd = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (m_stopping || errno != EINTR) return;
                continue;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            Connection& c = m_connections.emplace_back();
            c.fd = fd;
            c.thread = std::thread([this, &c] { Serve(c); });
        }
    }

    void Serve(Connection& c) {
        Bytes payload;
        if (ReadPayload(c.fd, payload) && Handshake(c, payload)) {
            while (ReadPayload(c.fd, payload)) {
                if (c.isEvent) continue;
                const Bytes answer = Answer(payload);
                if (answer.empty()) continue;  // hung
                if (!SendAll(c.fd, Frame('N', answer))) break;
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        close(c.fd);
        c.fd = -1;
    }

    // CLIENTINFO: kind at 11, connection flag at 20 (1 main, 2 event), the main's cookie at 24.
    bool Handshake(Connection& c, const Bytes& info) {
        if (info.size() != 32 || std::memcmp(info.data(), "CLIENTINFO", 11) != 0) return false;
        const uint32_t flag = GetU32(info.data() + 20);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_clientKinds.push_back(info[11]);
            c.isEvent = flag == 2;
        }
        Bytes answer = {'O', 'K'};
        if (flag == 1) PutBytes(answer, Bytes(8, 0xC5));
        if (!SendAll(c.fd, Frame('N', answer))) return false;
        if (c.isEvent) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_eventReady;
        }
        m_changed.notify_all();
        return true;
    }

    Bytes Answer(const Bytes& payload) {
        Request r;
        if (payload.size() >= 5) {
            r.id = payload[0];
            const size_t nameBytes = static_cast<size_t>(payload[3] | (payload[4] << 8));
            for (size_t i = 0; i + 1 < nameBytes && 6 + i < payload.size(); i += 2)
                r.name.push_back(static_cast<char16_t>(payload[5 + i] | (payload[6 + i] << 8)));
            const size_t start = 5 + nameBytes + 2;
            if (start <= payload.size())
                r.arguments.assign(payload.begin() + static_cast<std::ptrdiff_t>(start), payload.end());
        }
        Bytes fields;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(r);
            const auto refusal = m_refusals.find(r.name);
            if (m_hung.count(r.name) != 0) {
                m_changed.notify_all();
                return Bytes();
            }
            if (refusal != m_refusals.end()) {
                PutU32(fields, 0);
                PutText(fields, refusal->second);
            } else {
                PutU32(fields, 1);
                if (r.name == u"SaveMaster" && r.arguments.size() >= 4) {
                    const uint32_t n = GetU32(r.arguments.data());
                    if (n <= r.arguments.size() - 4)
                        m_master.assign(r.arguments.begin() + 4, r.arguments.begin() + 4 + n);
                } else if (r.name == u"LoadMaster") {
                    PutU32(fields, static_cast<uint32_t>(m_master.size()));
                    PutBytes(fields, m_master);
                } else if (r.name == u"GetDeviceInfomation") {
                    PutBytes(fields, m_deviceInformation);
                }
            }
        }
        m_changed.notify_all();
        return Packet(r.id, r.name, fields);
    }

    int m_listen = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::list<Connection> m_connections;  // a list: each thread keeps a reference to its entry
    std::vector<uint8_t> m_clientKinds;
    std::vector<Request> m_requests;
    std::map<std::u16string, std::u16string> m_refusals;
    std::set<std::u16string> m_hung;
    Bytes m_master;
    Bytes m_deviceInformation;
    size_t m_eventReady = 0;
    std::thread m_acceptThread;
};

}  // namespace schedulepeer
