// CNPObject::ANIMATION: the record of an object's running animation, with the properties it
// fades from their values at the start to their targets.
// Not here: starting, stepping and stopping it (panel_object_timers.cpp).
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "objects/panel_object.h"
#include "platform/draw_types.h"
#include "platform/string.h"

struct CNPObject::ANIMATION {
    // One animated property. Colour properties (type 6) move per component and end on their
    // target text; every other type moves as one number.
    struct PROP {
        int32_t type = 0;
        platform::String name;
        double startValue = 0.0;
        double endValue = 0.0;
        double change = 0.0;
        platform::String targetText;
        double startRed = 0.0;
        double startGreen = 0.0;
        double startBlue = 0.0;
        double redChange = 0.0;
        double greenChange = 0.0;
        double blueChange = 0.0;
    };

    // End minus start per edge; 64 bits, so that any two 32-bit edges give their exact difference.
    struct RectChange {
        int64_t left = 0;
        int64_t top = 0;
        int64_t right = 0;
        int64_t bottom = 0;
    };

    CVector<PROP> properties;
    // 0, 1 or 2: how often the project clock steps the animation.
    int32_t speedClass = 0;
    // Curve number of CQGlobal::Ease.
    int32_t easing = 0;
    uint32_t duration = 0;
    platform::String message;
    platform::Rect startRect;
    platform::Rect endRect;
    RectChange rectChange;
    // The clock's millisecond counter when the animation began.
    uint32_t startTime = 0;
};
