// The view's record of the last pointer position, which an object reads for its MouseX and MouseY
// properties. A view that records it implements this beside CNPViewConnectionPoint.
// Not here: how the view records the position, or the mouse input of objects.
#pragma once

#include "platform/draw_types.h"

namespace objects {

class ViewMousePosition {
public:
    // The pointer position in view coordinates at the view's last mouse move; (0, 0) before the
    // first move.
    virtual platform::Point GetLastMousePos() = 0;

protected:
    ~ViewMousePosition() = default;
};

}  // namespace objects
