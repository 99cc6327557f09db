// CNP2DShape: the shape event table, made once from the common table so the two cannot drift.
#include "objects/shape_2d.h"

#include <array>

const CNObject::EVENTINFO* CNP2DShape::GetEventTable() {
    static const std::array<EVENTINFO, kEventCount> table = [this] {
        std::array<EVENTINFO, kEventCount> events{};
        const EVENTINFO* common = CNPObject::GetEventTable();
        for (int32_t i = 0; i < kEventCount - 1; ++i) events[i] = common[i];
        events[kEventCount - 1] = {u"Control", u"OnSwitchChanged", u"value"};
        return events;
    }();
    return table.data();
}

int32_t CNP2DShape::GetEventCount() { return kEventCount; }
