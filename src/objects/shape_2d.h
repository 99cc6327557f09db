// CNP2DShape: the abstract base of every shape and meter, a switch control with the shape event
// table (the common events and "OnSwitchChanged"). Adds no data.
// Not here: the shapes and meters themselves, their style records (style_records.h) or drawing.
#pragma once

#include <cstdint>

#include "objects/control.h"

class CNP2DShape : public CNPSwitchControl {
public:
    // 20 common events, then "OnSwitchChanged" ("Control", parameters "value").
    static constexpr int32_t kEventCount = 21;

    // The shape event table.
    const EVENTINFO* GetEventTable() override;
    // 21.
    int32_t GetEventCount() override;

protected:
    // Only the shape and meter classes build one; the switch state is CNPSwitchControl's.
    CNP2DShape() = default;
    ~CNP2DShape() override = default;
};
