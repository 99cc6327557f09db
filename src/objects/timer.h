// CNPObject::TIMER: one script timer of an object, shared by reference so that a firing pass can
// keep the timers a handler kills until the pass is over.
// Not here: setting, killing and firing timers (panel_object_timers.cpp).
#pragma once

#include <cstdint>

#include "base/ref_count.h"
#include "objects/panel_object.h"

struct CNPObject::TIMER : CQRefCntObj<CNPObject::TIMER> {
    uint16_t id = 0;
    // The clock's millisecond counter when the timer last fired or was made.
    uint32_t lastFireTime = 0;
    uint32_t interval = 0;
    // The most lateness the timer remembers (ms).
    uint32_t catchUpLimit = kDefaultTimerCatchUpLimit;
    // The largest part of one interval by which a late timer may fire early.
    double catchUpFactor = 0.0;
    uint32_t lateness = 0;
    // How much earlier than one interval the next firing may come.
    uint32_t headStart = 0;
    // Firings left; -1 without end.
    int32_t counter = -1;
    // Set when the timer left its object's map.
    uint32_t killed = 0;
};
