// The demand service's side of the loopback tests: the schedule folder's server of ours (the
// same transport and file requests), and the demand notifications as that server pushes them.
// Plain POSIX and byte building only, so the system tests can use it beside the real binary.
#pragma once

#include <cstring>
#include <string>

#include "schedule/schedule_server_peer.h"

namespace demandpeer {

using schedulepeer::Bytes;
using schedulepeer::Notification;
using schedulepeer::PutBytes;
using schedulepeer::PutU32;

inline void PutU64(Bytes& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutF64(Bytes& out, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    PutU64(out, bits);
}

// "OnDemandInitialize": start flag, start time, the master file's bytes, the three values (each
// already serialized), the estimate flag, estimate and maximum.
inline Bytes Initialize(uint32_t start, uint64_t startTime, const std::string& master, const Bytes& dataCount,
                        const Bytes& dateTime, const Bytes& data, uint32_t hasEstimate, double estimate, double max) {
    Bytes fields;
    PutU32(fields, start);
    PutU64(fields, startTime);
    PutU32(fields, static_cast<uint32_t>(master.size()));
    fields.insert(fields.end(), master.begin(), master.end());
    PutBytes(fields, dataCount);
    PutBytes(fields, dateTime);
    PutBytes(fields, data);
    PutU32(fields, hasEstimate);
    PutF64(fields, estimate);
    PutF64(fields, max);
    return Notification(u"OnDemandInitialize", fields);
}

inline Bytes ValueChanged(const Bytes& dataCount, const Bytes& dateTime, const Bytes& data, uint32_t hasEstimate,
                          double estimate) {
    Bytes fields;
    PutBytes(fields, dataCount);
    PutBytes(fields, dateTime);
    PutBytes(fields, data);
    PutU32(fields, hasEstimate);
    PutF64(fields, estimate);
    return Notification(u"OnDemandValueChanged", fields);
}

inline Bytes AlarmStateChanged(uint32_t count, const Bytes& id, const Bytes& name, const Bytes& state) {
    Bytes fields;
    PutU32(fields, count);
    PutBytes(fields, id);
    PutBytes(fields, name);
    PutBytes(fields, state);
    return Notification(u"OnDemandAlarmStateChanged", fields);
}

inline Bytes Flag(const std::u16string& name, uint32_t value, uint16_t errorCode = 0) {
    Bytes fields;
    PutU32(fields, value);
    return Notification(name, fields, errorCode);
}

}  // namespace demandpeer
