// Our window: a native window of the windowing system with its border, its own scroll bars and
// its client area, whose messages reach virtual handlers (keys, mouse, wheel, leave, focus,
// paint, size, scroll). Painting goes through our DeviceContext, straight into the toolkit's
// picture of the window where it can, and a window can also be grabbed (CaptureSource). Not
// here: what a frame or a frameset does with its messages (project/frame_wnd.h,
// project/frameset_wnd.h), menus, dialogs.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/device_context.h"
#include "platform/draw_types.h"
#include "platform/image_grab.h"
#include "platform/scroll_codes.h"

namespace platform {

// Windows need the widget flavour of the GUI application object. The program makes it itself
// and then holds a WidgetSession as the platform start; tests and tools without one hold a
// WidgetSession too (a display or QT_QPA_PLATFORM=offscreen).
class WidgetSession {
public:
    // Makes the widget application object when no application object exists yet, and sets the
    // desktop clipboard as the current one when none is set.
    WidgetSession();
    // Removes the desktop clipboard it set (if still current); deletes the application object
    // only when this session made it.
    ~WidgetSession();
    WidgetSession(const WidgetSession&) = delete;
    WidgetSession& operator=(const WidgetSession&) = delete;

    // True when a widget application object exists (ours or the program's); false without one
    // or when only a plain GUI application object (GuiSession) exists.
    static bool IsActive();

private:
    bool m_owned = false;
    bool m_setClipboard = false;
};

// Window style bits, with the values of the Windows styles they stand for.
namespace ws {
inline constexpr uint32_t kChild = 0x40000000;
inline constexpr uint32_t kVisible = 0x10000000;
inline constexpr uint32_t kBorder = 0x00800000;
inline constexpr uint32_t kVScroll = 0x00200000;
inline constexpr uint32_t kHScroll = 0x00100000;
}  // namespace ws

// Extended window style bits (edges), with the Windows values.
namespace wsex {
inline constexpr uint32_t kWindowEdge = 0x00000100;
inline constexpr uint32_t kClientEdge = 0x00000200;
inline constexpr uint32_t kStaticEdge = 0x00020000;
}  // namespace wsex

// Bits of the mouse flags the handlers get (the Windows MK_ values).
namespace mk {
inline constexpr uint32_t kLButton = 0x01;
inline constexpr uint32_t kRButton = 0x02;
inline constexpr uint32_t kShift = 0x04;
inline constexpr uint32_t kControl = 0x08;
inline constexpr uint32_t kMButton = 0x10;
}  // namespace mk

// Bits of the key flags the key handlers get (the high word of a Windows key message).
namespace kf {
inline constexpr uint32_t kExtended = 0x0100;
inline constexpr uint32_t kAltDown = 0x2000;
inline constexpr uint32_t kRepeat = 0x4000;  // the key was down before (auto-repeat)
inline constexpr uint32_t kUp = 0x8000;      // the key is being released
}  // namespace kf

enum class ScrollBar : int32_t { Horizontal = 0, Vertical = 1 };

// The pointer shapes of a client area: the arrow, the splitters of a grid's column and row edges,
// the sizing arrows (west-east, north-south, all four ways) and the cross of a rubber band.
enum class CursorShape : int32_t { Arrow, SplitColumns, SplitRows, SizeWestEast, SizeNorthSouth, SizeAll, Cross };

class Window : public CaptureSource {
public:
    Window();
    // Destroys the native window (and its children's native windows).
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the native window: a child of parent's client area (null: a top-level window), at
    // rect in the parent's client coordinates, with the style bits (ws::kVisible shows it).
    // False when it exists already or without a WidgetSession.
    bool Create(Window* parent, const Rect& rect, uint32_t style, uint32_t exStyle = 0);
    // Destroys the native window; nothing when there is none. Handlers are not called after.
    void Destroy();
    // True while the native window exists.
    bool IsWindow() const;

    // The window's parent given to Create; null for a top-level window or before Create.
    Window* GetParent() const { return m_parent; }
    // The style bits; 0 before Create.
    uint32_t GetStyle() const { return m_style; }
    uint32_t GetExStyle() const { return m_exStyle; }
    // Removes then adds style bits and lays out border, scroll bars and client area again.
    void ModifyStyle(uint32_t remove, uint32_t add);
    void ModifyStyleEx(uint32_t remove, uint32_t add);

    // Shows or hides the window; nothing before Create.
    void Show(bool show);
    // False for a hidden or destroyed window (or one whose parent is hidden).
    bool IsVisible() const override;
    // Moves and sizes the whole window, rect in the parent's client coordinates; repaint asks
    // for a repaint. Nothing before Create.
    void MoveWindow(const Rect& rect, bool repaint = true);
    // The whole window in the parent's client coordinates; empty before Create.
    Rect GetWindowRect() const;
    // The whole window in screen coordinates; empty before Create.
    Rect GetScreenRect() const;
    // (0, 0, client width, client height): the window less its border and scroll bars.
    Rect GetClientRect() const;
    // The pointer's position in client coordinates; (0, 0) before Create.
    Point GetCursorPos() const;

    // Asks for a repaint of the whole client area; nothing before Create.
    void Invalidate();
    // Asks for a repaint of the part of the client area; nothing before Create or when empty.
    void InvalidateRect(const Rect& rect);
    // While OnPaint runs: the part of the client area being painted (the device context is
    // clipped to it and only it reaches the screen); empty at any other time.
    Rect GetUpdateRect() const { return m_updateRect; }
    // Paints what is asked for now.
    void UpdateWindow();
    // Gives the window the keyboard focus; nothing before Create.
    void SetFocus();
    bool HasFocus() const;
    // Mouse capture: all mouse messages come to this window until released.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;
    // The pointer's shape over the client area.
    void SetCursor(CursorShape shape);
    CursorShape GetCursor() const { return m_cursor; }

    // The window's own scroll bars (ws::kHScroll, ws::kVScroll). Positions run from min to
    // max - page + 1 (the limit). All are 0 for a bar that the style does not have.
    void SetScrollRange(ScrollBar bar, int32_t min, int32_t max, int32_t page, bool redraw = true);
    void SetScrollPos(ScrollBar bar, int32_t pos, bool redraw = true);
    int32_t GetScrollPos(ScrollBar bar) const;
    int32_t GetScrollLimit(ScrollBar bar) const;
    // True when the style has the bar and the bar is enabled.
    bool HasScrollBar(ScrollBar bar) const;
    // The width of a vertical (height of a horizontal) scroll bar in this window system.
    static int32_t GetSystemScrollBarSize();
    // Moves what the client area shows by (dx, dy) and asks for a repaint.
    void ScrollWindow(int32_t dx, int32_t dy);

    // A band drawn on top of the client area and all children (a drag line); an empty rect
    // removes it. Nothing before Create.
    void SetOverlayRect(const Rect& rect, uint32_t color = 0x00808080);
    Rect GetOverlayRect() const { return m_overlay; }

    // Brings the window up, paints its client area (with its frame for wholeWindow) into a
    // picture and returns it; a null image before Create or for an empty window.
    Image Grab(bool wholeWindow) override;

    struct Native;
    // The handlers are called by the native window.
    friend struct WindowDispatch;

protected:
    // Message handlers; each does nothing here unless it says so.
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    // The client area's new size.
    virtual void OnSize(int32_t cx, int32_t cy);
    // Fills the background before OnPaint; false leaves the background white. The picture
    // painted on keeps what the last paints left outside the update rectangle.
    virtual bool OnEraseBackground(DeviceContext& dc);
    virtual void OnPaint(DeviceContext& dc);
    // Keys as virtual-key codes; sys is set for keys with Alt (and F10).
    virtual void OnKeyDown(uint32_t key, uint32_t repeatCount, uint32_t flags, bool sys);
    virtual void OnKeyUp(uint32_t key, uint32_t repeatCount, uint32_t flags, bool sys);
    // One UTF-16 unit of typed text.
    virtual void OnChar(uint32_t character, uint32_t repeatCount, uint32_t flags);
    virtual void OnLButtonDown(uint32_t flags, int32_t x, int32_t y);
    virtual void OnLButtonUp(uint32_t flags, int32_t x, int32_t y);
    virtual void OnLButtonDblClk(uint32_t flags, int32_t x, int32_t y);
    virtual void OnRButtonDown(uint32_t flags, int32_t x, int32_t y);
    virtual void OnRButtonUp(uint32_t flags, int32_t x, int32_t y);
    virtual void OnRButtonDblClk(uint32_t flags, int32_t x, int32_t y);
    virtual void OnMButtonDown(uint32_t flags, int32_t x, int32_t y);
    virtual void OnMButtonUp(uint32_t flags, int32_t x, int32_t y);
    virtual void OnMButtonDblClk(uint32_t flags, int32_t x, int32_t y);
    // Before every mouse move (and when the pointer enters): the chance to choose the cursor.
    virtual void OnSetCursor() {}
    virtual void OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    // The pointer left the client area or went onto a child window.
    virtual void OnMouseLeave() {}
    // Wheel turns in 120ths of a notch, position in client coordinates.
    virtual void OnMouseWheel(uint32_t flags, int16_t delta, int32_t x, int32_t y);
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    // A scroll bar of the window was moved (sb:: codes, the bar's new position).
    virtual void OnHScroll(int32_t code, int32_t pos);
    virtual void OnVScroll(int32_t code, int32_t pos);

private:
    void Layout();
    void PaintClient(Image& image, const Rect& update);

    std::unique_ptr<Native> m_native;
    Window* m_parent = nullptr;
    uint32_t m_style = 0;
    uint32_t m_exStyle = 0;
    CursorShape m_cursor = CursorShape::Arrow;
    Rect m_overlay;
    uint32_t m_overlayColor = 0;
    Rect m_updateRect;
};

}  // namespace platform
