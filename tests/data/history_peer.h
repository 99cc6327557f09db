// The historical data service's side of the loopback tests, on the remote database peer: file
// times as the server writes them, the server's pushed data packets, a gate that holds a reply
// back (a server that stops answering), and the local zone of a test.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/clock.h"
#include "platform/ole_date.h"
#include "remote_db_peer.h"
#include "support/scoped_env.h"

namespace historypeer {

using logintest::Bytes;

inline Bytes FileTimeBytes(uint64_t utc) {
    Bytes out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(utc >> (8 * i)));
    return out;
}

// The UTC file time of a calendar moment.
inline uint64_t Utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return platform::OleDate::FromParts(year, month, day, hour, minute, second).ToFileTime()->ticks;
}

// A pushed "RequestHistoricalData": id, type, flag and, with the flag, the three values.
inline Bytes Pushed(uint32_t requestId, uint32_t requestType, uint32_t flag, std::initializer_list<CNValue> values = {},
                    const std::u16string& name = u"RequestHistoricalData") {
    logintest::Request r;
    r.name = name;
    std::vector<Bytes> items = {logintest::U32(requestId), logintest::U32(requestType), logintest::U32(flag)};
    for (const CNValue& v : values) items.push_back(logintest::ValueBytes(v));
    return tcptest::Frame('C', logintest::ReplyPayload(r, items));
}

using tcptest::Gate;

// Central European time, with its change to summer time on 2026-03-29 at 02:00 local.
class ScopedBerlinZone {
public:
    ScopedBerlinZone() : m_tz("TZ", "Europe/Berlin") { tzset(); }

private:
    testsupport::ScopedEnv m_tz;
};

// A number array value.
inline CNValue Numbers(std::initializer_list<double> numbers) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(numbers.size()));
    uint32_t i = 0;
    for (double n : numbers) v.SetNumberAt(n, i++);
    return v;
}

}  // namespace historypeer
