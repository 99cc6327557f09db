// A form dialog's top-level window: a caption, a system menu with its close entry, optional
// minimise and maximise boxes and sizing border, show states, enabling, raising, and one of our
// Windows stretched over its client area; the close box, moves and the keys pressed inside it
// reach virtual handlers before anything else sees them. Not here: what the form, its view or the
// project browser do with them (browser/dialogs/basis_dialog.h), the modal common dialogs.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {

class Window;

// The parts of the dialog's frame.
struct DialogStyle {
    bool systemMenu = true;
    bool dialogFrame = true;  // caption and border
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool resizable = true;

    friend bool operator==(const DialogStyle&, const DialogStyle&) = default;
};

class DialogWindow {
public:
    // The show codes of Show (the Windows values).
    static constexpr int32_t kHide = 0;
    static constexpr int32_t kShowNormal = 1;
    static constexpr int32_t kShowMinimized = 2;
    static constexpr int32_t kShowMaximized = 3;
    static constexpr int32_t kShowNoActivate = 4;
    static constexpr int32_t kShow = 5;

    DialogWindow();
    // Destroys the window; the client Window is handed back as a hidden top-level window.
    virtual ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Makes the window, hidden, owned by owner's top-level window (null: none), with client (a
    // top-level Window with a native window) over its client area. False when it exists, without
    // a WidgetSession or when client has no native window.
    bool Create(Window* owner, Window& client, const String& title);
    // Destroys the window (OnDestroyed runs first, OnFinalRelease later from the event loop);
    // nothing when there is none.
    void Destroy();
    bool IsWindow() const;

    // Empty before Create.
    String GetTitle() const;
    void SetTitle(const String& title);
    void SetStyle(const DialogStyle& style);
    // The defaults before Create.
    DialogStyle GetStyle() const;
    // The system menu's close entry (greyed: the close box does nothing); true before Create.
    void EnableClose(bool enable);
    bool IsCloseEnabled() const;

    // One of the show codes; other codes show it normally.
    void Show(int32_t showCode);
    bool IsVisible() const;
    bool IsMinimized() const;
    bool IsMaximized() const;
    // A disabled dialog takes no input; true before Create.
    void Enable(bool enable);
    bool IsEnabled() const;
    // Raises the window above the other dialog windows; false without a window.
    bool BringToTop();
    // The number of dialog windows above this one; -1 without a window.
    int32_t CountDialogsAbove() const;
    // Asks for the keyboard focus for the client Window; nothing without a window.
    void FocusClient();

    // The window with its frame, in screen coordinates; empty before Create.
    Rect GetWindowRect() const;
    // The client area's size; (0, 0) before Create.
    Size GetClientSize() const;
    // Puts the window's outer edge at (x, y) with the client area width by height.
    void Place(int32_t x, int32_t y, int32_t width, int32_t height);

    // As the user's close box (Alt+F4 does the same): OnCloseRequest; false without a window.
    bool RequestClose();

    struct Native;

protected:
    // The close box was used; the window stays open unless the handler destroys it.
    virtual void OnCloseRequest() {}
    virtual void OnMoved() {}
    // A key went down or up inside the window (virtual-key code); true consumes it.
    virtual bool OnPreTranslateKey(bool down, uint32_t key) {
        (void)down, (void)key;
        return false;
    }
    // The window is being destroyed (by Destroy or by the windowing system).
    virtual void OnDestroyed() {}
    // Runs from the event loop after the window was destroyed; the object may delete itself.
    virtual void OnFinalRelease() {}

private:
    friend struct DialogWindowDispatch;
    std::unique_ptr<Native> m_native;
};

}  // namespace platform
