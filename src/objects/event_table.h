// JoinEventTable: a class's event table as the first events of its base's table followed by the
// class's own, made once so the shared part cannot drift from the base.
#pragma once

#include <array>
#include <cstddef>

#include "core/object.h"

namespace objects {

// N events: the first N - M of base, then own in order.
template <size_t N, size_t M>
std::array<CNObject::EVENTINFO, N> JoinEventTable(const CNObject::EVENTINFO* base,
                                                  const CNObject::EVENTINFO (&own)[M]) {
    static_assert(M <= N, "a class adds no more events than its table holds");
    std::array<CNObject::EVENTINFO, N> events{};
    for (size_t i = 0; i < N - M; ++i) events[i] = base[i];
    for (size_t i = 0; i < M; ++i) events[N - M + i] = own[i];
    return events;
}

}  // namespace objects
