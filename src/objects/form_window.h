// What a view hands a form besides its own answers: the form's frame and host windows as the form
// moves and captures them, and the design grid of a view that shows forms for design.
// Not here: the windows themselves, or how a form draws the grid.
#pragma once

#include <cstdint>

#include "objects/theme_color.h"
#include "platform/draw_types.h"

namespace objects {

// A window as a form places it: the host window (the dialog or main window around the frame
// window) or the frame window that shows the form. Rectangles are outer window rectangles, in the
// coordinates the window system places windows in.
class FormWindow {
public:
    // The window's outer rectangle.
    virtual platform::Rect GetOuterRect() = 0;
    // The outer rectangle of the window's parent, or of the desktop when it has none.
    virtual platform::Rect GetParentOuterRect() = 0;
    // Moves and sizes the window to the outer rectangle and repaints it.
    virtual void MoveTo(const platform::Rect& rect) = 0;

protected:
    ~FormWindow() = default;
};

// The frame window that shows the form: it also takes the mouse capture for the form.
class FormFrameWindow : public FormWindow {
public:
    // Takes the mouse capture for this window, or gives it back.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;

protected:
    ~FormFrameWindow() = default;
};

// The design grid: marks or lines every width and height form pixels from the offset.
struct DesignGrid {
    bool showGrid = false;
    int32_t gridType = 0;  // POINT, LINE
    CNThemeColor gridColor;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    int32_t gridSize = 0;  // point size
    int32_t gridOffsetX = 0;
    int32_t gridOffsetY = 0;
};

}  // namespace objects
