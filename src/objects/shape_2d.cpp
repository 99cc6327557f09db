// CNP2DShape: the shape event table, made once from the common table so the two cannot drift.
#include "objects/shape_2d.h"

#include <array>

#include "objects/event_table.h"

const CNObject::EVENTINFO* CNP2DShape::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", u"OnSwitchChanged", u"value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPObject::GetEventTable(), kOwn);
    return table.data();
}

int32_t CNP2DShape::GetEventCount() { return kEventCount; }
