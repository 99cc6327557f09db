// What a frame window and a frameset need of the view they show: its input, painting, clock,
// focus and menu operations, and the frame window's way back for tool tips. The project model
// only declares these; the browser's views implement them. Not here: the views themselves.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/draw_types.h"

namespace platform {
class DeviceContext;
class Window;
}  // namespace platform

class CNPObject;
class CNPForm;
class CNPFrameWnd;
class CNPFramesetWnd;

namespace project {

// The view's way back to its frame window.
class FrameWindowConnectionPoint {
public:
    virtual ~FrameWindowConnectionPoint() = default;
    // Shows the text as the object's tool tip; the empty text hides it.
    virtual void ShowToolTip(std::u16string_view text, CNPObject* object) = 0;
    // Hides the shown tool tip at once (0) or once it has been shown that many milliseconds.
    virtual void HideToolTip(int32_t milliseconds) = 0;
};

// The state a command-update handler sets for a menu command.
struct CommandUpdate {
    bool enabled = true;
    bool checked = false;
};

// Command ids of script-built menus and of the visual theme list.
inline constexpr uint32_t kFirstMenuCommand = 44000;
inline constexpr uint32_t kLastMenuCommand = 44499;
inline constexpr uint32_t kFirstThemeCommand = 43980;
inline constexpr uint32_t kLastThemeCommand = 43999;

class FrameView {
public:
    virtual ~FrameView() = default;

    // Stores the owner window, the outermost frameset and the frame window; true when taken.
    virtual bool AttachFrame(platform::Window* owner, CNPFramesetWnd* frameset, CNPFrameWnd* frame) = 0;
    // The frame window's tool-tip interface; null detaches it.
    virtual void SetFrameWindowConnectionPoint(FrameWindowConnectionPoint* connection) = 0;
    // The project root object, which sees every key first; null without a project.
    virtual CNPObject* GetRoot() = 0;

    // The frame window's new client rectangle (0, 0, cx, cy).
    virtual void OnFrameSize(const platform::Rect& rect) = 0;
    // Paints the current form (or the empty frame) into the frame window's client area. Every
    // pixel within the clip that neither the view's fill nor the form's own opaque background
    // covers is first filled with `base` (kNoColor: left as the picture had it).
    virtual void PaintForm(platform::DeviceContext& dc, uint32_t base) = 0;
    // A scroll bar of the frame window moved (scroll code, position).
    virtual void OnChildNotifyH(int32_t code, int32_t position) = 0;
    virtual void OnChildNotifyV(int32_t code, int32_t position) = 0;

    // Keys after the root had them: (virtual key or character, repeat count, key flags).
    virtual void OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags) = 0;
    virtual void OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags) = 0;
    virtual void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags) = 0;
    // Mouse input in client coordinates: (mouse flags, x, y).
    virtual void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnRButtonDown(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnRButtonUp(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnMButtonDown(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnMButtonUp(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y) = 0;
    virtual void OnMouseMove(uint32_t flags, int32_t x, int32_t y) = 0;
    // The pointer really left the frame window's client area.
    virtual void OnMouseLeave() = 0;
    virtual void OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y) = 0;

    // Makes the view the active one.
    virtual void Activate() = 0;
    // True while the view keeps its form's focus child when the frame loses the keyboard focus.
    virtual bool KeepsFormFocus() = 0;
    // The current form gives up its focus child.
    virtual void KillFormFocus() = 0;
    // Chooses the pointer's shape over the frame window; false when the view left it alone.
    virtual bool OnSetCursor() = 0;
    virtual void OnMenuCommand(uint32_t id) = 0;
    virtual void OnUpdateMenuCommand(uint32_t id, CommandUpdate& update) = 0;
    virtual void OnThemeCommand(uint32_t id) = 0;
    virtual void OnUpdateThemeCommand(uint32_t id, CommandUpdate& update) = 0;
    // The project clock's tick (code, parameter); the answer goes back to the clock's sender.
    virtual intptr_t OnProjectTick(uintptr_t code, intptr_t parameter) = 0;

    // A child view of this view by name (case-sensitive); null when none.
    virtual FrameView* FindChildView(std::u16string_view name) = 0;
    virtual void ReleaseChildViews() = 0;
    virtual void ResetState() = 0;
    // Marks the view and its form for redrawing.
    virtual void Refresh() = 0;
    // Shows the form (null: none) and asks the frame window for a repaint.
    virtual void SetCurrentForm(CNPForm* form) = 0;
    // The leading view: a view with one reports that view's name as its own.
    virtual void SetDefaultView(FrameView* view) = 0;

    // The settings a frameset definition gives the view of a leaf frame.
    // The view takes the frame's name.
    virtual void SetName(std::u16string_view name) = 0;
    // Scroll bars (0 as the form says, 1 shown, 2 hidden) and alignment (0 left or top,
    // 1 centre, 2 right or bottom) of the form in the frame.
    virtual void SetScrollBarsAndAlignment(int32_t scrollBarX, int32_t scrollBarY, int32_t alignmentX,
                                           int32_t alignmentY) = 0;
    // The frame is going away: the view lets go of its form before it is deleted.
    virtual void Close() = 0;
};

}  // namespace project
