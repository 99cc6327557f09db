// A panel-server peer for the remote database stubs, on the loopback login peer: it records
// every request with its length-prefixed arguments split into items, and answers each named
// request as the test scripts it (success with no results when not scripted). Helpers read an
// item as text, u32 or value, and build the settings block of an object aimed at the peer.
#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "net/login_test_support.h"
#include "net/value_wire.h"
#include "project/server_settings.h"

namespace dbpeer {

using logintest::Bytes;
using logintest::Request;

// The length-prefixed items of a request's arguments; stops at the first that does not fit.
inline std::vector<Bytes> Items(const Request& r) {
    std::vector<Bytes> out;
    size_t at = 0;
    while (at + 4 <= r.arguments.size()) {
        const uint32_t length = tcptest::ReadU32(r.arguments.data() + at);
        if (at + 4 + length > r.arguments.size()) break;
        out.emplace_back(r.arguments.begin() + static_cast<std::ptrdiff_t>(at + 4),
                         r.arguments.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
        at += 4 + length;
    }
    return out;
}

inline std::u16string Text(const Bytes& item) {
    std::u16string out;
    for (size_t i = 0; i + 1 < item.size(); i += 2) {
        const auto c = static_cast<char16_t>(item[i] | (item[i + 1] << 8));
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}

inline uint32_t U32(const Bytes& item) { return item.size() >= 4 ? tcptest::ReadU32(item.data()) : 0xFFFFFFFF; }

inline CNValue Value(const Bytes& item) {
    CNValue value;
    ReadValueFromPacket(item.data(), static_cast<uint32_t>(item.size()), value);
    return value;
}

// Success with these values as results 1, 2, ...
inline logintest::Reply AcceptValues(const Request& r, std::initializer_list<CNValue> values) {
    std::vector<Bytes> items;
    for (const CNValue& v : values) items.push_back(logintest::ValueBytes(v));
    return logintest::Accept(r, items);
}

// The peer's node as the object's own first node, short time-outs.
inline void AimAt(SERVERSETTINGS& settings, uint16_t port) {
    settings.nodes.entries[0].name = platform::String(u"127.0.0.1");
    settings.nodes.entries[0].port = port;
    settings.communicationType = 1;
    settings.timeOut = 4;
    settings.connectTimeOut = 4;
}

}  // namespace dbpeer
