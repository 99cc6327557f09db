// A login-server peer for the login stub tests, on top of the loopback panel-server peer: it
// parses every request (packet id, code, function name, argument bytes), records it and
// answers with a reply scripted per function name. Also reply and argument builders, the
// server-list settings of a test, a recorder of login-state events and the stub's holder.
// Not a server: it knows no user, file or tag, only what a test scripts.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/value.h"
#include "net/connect_settings.h"
#include "net/login_stub.h"
#include "net/packet_holder.h"
#include "net/value_wire.h"
#include "tcp_test_support.h"

namespace logintest {

using tcptest::Bytes;

// ---- Byte builders (little-endian, as on the wire).

inline void Put(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline Bytes U16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

inline Bytes U32(uint32_t v) {
    Bytes out;
    tcptest::AppendU32(out, v);
    return out;
}

// UTF-16LE characters and the 16-bit NUL.
inline Bytes Utf16(std::u16string_view text) {
    Bytes out;
    for (char16_t c : text) Put(out, U16(c));
    Put(out, U16(0));
    return out;
}

// A length-prefixed argument or reply item: u32 length, then the bytes.
inline Bytes Item(const Bytes& bytes) {
    Bytes out = U32(static_cast<uint32_t>(bytes.size()));
    Put(out, bytes);
    return out;
}

// The serialized value without its length prefix.
inline Bytes ValueBytes(const CNValue& value) {
    CNPacketHolder holder;
    net::WriteWireValue(holder, value, false);
    const uint8_t* data = holder.GetBuffer(0);
    return data ? Bytes(data, data + holder.GetSize()) : Bytes();
}

// Argument encodings of the request writer.
inline Bytes ArgText(std::u16string_view text) { return Item(Utf16(text)); }
inline Bytes ArgU32(uint32_t v) { return Item(U32(v)); }
inline Bytes ArgValue(const CNValue& value) { return Item(ValueBytes(value)); }

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) Put(out, part);
    return out;
}

// ---- The peer.

struct Request {
    uint8_t id = 0;
    uint16_t code = 0;
    std::u16string name;
    Bytes arguments;  // everything behind the name's NUL
    bool wellFormed = false;
};

// Parses a request payload; wellFormed stays false when the header does not fit.
inline Request ParseRequest(const Bytes& payload) {
    Request r;
    if (payload.size() < 5) return r;
    r.id = payload[0];
    r.code = static_cast<uint16_t>(payload[1] | (payload[2] << 8));
    const size_t nameBytes = static_cast<size_t>(payload[3] | (payload[4] << 8));
    if (payload.size() < 5 + nameBytes + 2 || nameBytes % 2 != 0) return r;
    for (size_t i = 0; i < nameBytes; i += 2) {
        r.name.push_back(static_cast<char16_t>(payload[5 + i] | (payload[6 + i] << 8)));
    }
    r.arguments.assign(payload.begin() + static_cast<std::ptrdiff_t>(5 + nameBytes + 2), payload.end());
    r.wellFormed = true;
    return r;
}

// A reply payload echoing the request's id and name, with the given items (each a u32 length
// and its bytes) and error code.
inline Bytes ReplyPayload(const Request& r, const std::vector<Bytes>& items, uint16_t errorCode = 0) {
    Bytes out = {r.id};
    Put(out, U16(errorCode));
    Put(out, U16(static_cast<uint16_t>(r.name.size() * 2)));
    Put(out, Utf16(r.name));
    for (const Bytes& item : items) Put(out, Item(item));
    return out;
}

using Reply = tcptest::PanelServerPeer::Reply;

inline Reply Answer(const Request& r, const std::vector<Bytes>& items, uint16_t errorCode = 0) {
    return Reply{tcptest::Frame('N', ReplyPayload(r, items, errorCode))};
}
// Flag 1 and the items behind it.
inline Reply Accept(const Request& r, std::vector<Bytes> items = {}) {
    items.insert(items.begin(), U32(1));
    return Answer(r, items);
}
// Flag 0 and the server's text.
inline Reply Refuse(const Request& r, std::u16string_view text) { return Answer(r, {U32(0), Utf16(text)}); }

// Replies of the standard stubs, whose results carry no length prefixes: the header, then body.
inline Reply RawReply(const Request& r, const Bytes& body, uint16_t errorCode = 0) {
    Bytes payload = {r.id};
    Put(payload, U16(errorCode));
    Put(payload, U16(static_cast<uint16_t>(r.name.size() * 2)));
    Put(payload, Utf16(r.name));
    Put(payload, body);
    return Reply{tcptest::Frame('N', payload)};
}
// Flag 1 and the raw results behind it.
inline Reply RawAccept(const Request& r, const Bytes& more = {}) { return RawReply(r, Concat({U32(1), more})); }
// Flag 0 and the server's text, raw.
inline Reply RawRefuse(const Request& r, std::u16string_view text) {
    return RawReply(r, Concat({U32(0), Utf16(text)}));
}

class LoginPeer {
public:
    using Script = std::function<Reply(const Request&)>;

    // Accepts "Login" with user level 5 and "KeepAlive"; any other request gets flag 1.
    explicit LoginPeer(bool acceptNow = true) : m_peer(acceptNow) {
        m_peer.SetHandler([this](const Bytes& payload) { return Handle(payload); });
    }

    uint16_t Port() const { return m_peer.Port(); }
    tcptest::PanelServerPeer& Peer() { return m_peer; }

    // Answers the named requests with script from now on.
    void On(const std::u16string& name, Script script) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_scripts[name] = std::move(script);
    }

    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::vector<Request> Requests(const std::u16string& name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Request> out;
        for (const Request& r : m_requests) {
            if (r.name == name) out.push_back(r);
        }
        return out;
    }
    size_t Count(const std::u16string& name) { return Requests(name).size(); }
    // Waits (generously) until count requests of that name have arrived.
    bool WaitRequests(const std::u16string& name, size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, tcptest::kWaitLimit, [&] {
            size_t n = 0;
            for (const Request& r : m_requests) n += r.name == name ? 1 : 0;
            return n >= count;
        });
    }

private:
    Reply Handle(const Bytes& payload) {
        const Request r = ParseRequest(payload);
        Script script;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(r);
            const auto it = m_scripts.find(r.name);
            if (it != m_scripts.end()) script = it->second;
        }
        m_changed.notify_all();
        if (script) return script(r);
        if (r.name == u"Login") return Accept(r, {U32(5)});
        return Accept(r);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::u16string, Script> m_scripts;
    std::vector<Request> m_requests;
    tcptest::PanelServerPeer m_peer;  // last: its threads end before the members they use
};

// ---- Settings, events and the stub.

// A node list of loopback servers (port 0 entries allowed) with a connect text of short
// time-outs and no ping.
struct TestSettings {
    SERVERLIST nodes;
    SERVERLIST http;
    CONNECTSETTINGS settings;

    explicit TestSettings(std::initializer_list<uint32_t> ports, bool failOver = true) {
        for (uint32_t port : ports) nodes.entries.push_back(SERVERLIST::ENTRY{platform::String(u"127.0.0.1"), port});
        nodes.failOver = failOver ? 1 : 0;
        settings.communicationType = CONNECTSETTINGS::kTypeTcp;
        settings.timeOut = 4;
        settings.connectTimeOut = 4;
        settings.ping = 0;
        settings.nodes = &nodes;
        settings.httpServers = &http;
    }
};

struct EVENTRECORD {
    int32_t state;
    uint32_t level;
    bool operator==(const EVENTRECORD&) const = default;
};

class EventRecorder : public CNPLoginServer::ConnectionPoint {
public:
    void OnLoginStateChanged(int32_t state, uint32_t userLevel) override {
        events.push_back({state, userLevel});
        if (onEvent) onEvent(state);
    }
    std::vector<EVENTRECORD> events;
    std::function<void(int32_t)> onEvent;
};

struct StubDeleter {
    void operator()(CNLoginStub* stub) const {
        if (stub) stub->Delete();
    }
};
using StubPtr = std::unique_ptr<CNLoginStub, StubDeleter>;

inline StubPtr MakeStub() { return StubPtr(CNLoginStub::Create()); }

// Sets the keep-alive period for the scope (stubs created inside it use it).
class ScopedKeepAliveInterval {
public:
    explicit ScopedKeepAliveInterval(uint32_t ms) { CNLoginStub::SetKeepAliveIntervalForTests(ms); }
    ~ScopedKeepAliveInterval() { CNLoginStub::SetKeepAliveIntervalForTests(0); }
};

// Polls a condition another thread makes true; false after a generous limit.
template <typename Predicate>
bool Eventually(Predicate predicate) {
    const auto end = std::chrono::steady_clock::now() + tcptest::kWaitLimit;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline std::string Utf8(const platform::String& text) { return text.ToUtf8(); }

}  // namespace logintest
