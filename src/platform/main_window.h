// The program's top-level window: a title, a menu bar built from our own menu records, a status
// bar, window decorations, show states, outer geometry and a minimum size around one of our
// Windows as its client area; the close box and moves reach virtual handlers. Also the display
// monitors, moving a Window under another parent or out as a borderless pop-up, and the file
// dialogs of the program's commands. Not here: what the commands do (the browser's main frame).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/draw_types.h"
#include "platform/string.h"

namespace platform {

class Window;

// One entry of a menu bar or pop-up menu: a command with its id, a separator or a sub-menu.
// A command's enabled and checked state is what it shows until an update pass decides again.
struct MenuEntry {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    uint32_t id = 0;
    String text;  // "&" marks the mnemonic letter
    std::vector<MenuEntry> children;
    bool enabled = true;
    bool checked = false;

    static MenuEntry Command(uint32_t id, String text, bool enabled = true, bool checked = false) {
        return MenuEntry{Kind::Command, id, std::move(text), {}, enabled, checked};
    }
    static MenuEntry Separator() { return MenuEntry{Kind::Separator, 0, String(), {}, true, false}; }
    static MenuEntry Popup(String text, std::vector<MenuEntry> children) {
        return MenuEntry{Kind::Popup, 0, std::move(text), std::move(children), true, false};
    }
};

// The decorations of a top-level window.
struct WindowDecorations {
    bool maxButton = true;
    bool minButton = true;
    bool titleBar = true;
    bool systemMenu = true;
    bool resizable = true;
    bool border = true;

    friend bool operator==(const WindowDecorations&, const WindowDecorations&) = default;
};

enum class ShowState { Hidden, Normal, Maximized, Minimized };

class MainWindow {
public:
    MainWindow();
    virtual ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Makes the window, hidden, with the title; false when it exists or without a WidgetSession.
    bool Create(const String& title);
    // Destroys the window (the client Window's native window goes with it); nothing when none.
    void Destroy();
    bool IsWindow() const;

    // Puts a top-level Window (made with a null parent) in as the client area; false before
    // Create or for a Window without a native window.
    bool SetClientWindow(Window& client);

    void SetTitle(const String& title);
    // Empty before Create.
    String GetTitle() const;

    // Replaces the menu bar by the entries (pop-ups, and commands and separators directly on the
    // bar); commands reach OnCommand, and OnUpdateCommand decides enabled and check marks before
    // a pop-up opens, starting from each entry's own state. Nothing before Create.
    void SetMenu(const std::vector<MenuEntry>& bar);
    // Removes the menu bar; nothing when there is none.
    void RemoveMenu();
    // False before Create or after RemoveMenu.
    bool HasMenu() const;
    // The texts of the bar's pop-ups in order; empty without a menu bar.
    std::vector<String> GetMenuTitles() const;
    // Runs a command of the menu bar as a click would (the update first: a disabled command does
    // nothing); false when the bar has no enabled command of that id.
    bool TriggerMenuCommand(uint32_t id);
    // The bar as it stands, with each command's current enabled and checked state; empty
    // without a menu bar.
    std::vector<MenuEntry> GetMenuEntries() const;
    // Queues the command for OnCommand on the window's thread, as a chosen menu command would
    // arrive; false (dropped) before Create. Calls still queued when the window goes are dropped.
    bool PostCommand(uint32_t id);

    void ShowStatusBar(bool show);
    bool IsStatusBarShown() const;
    void SetStatusText(const String& text);

    void SetDecorations(const WindowDecorations& decorations);
    // The defaults before Create.
    WindowDecorations GetDecorations() const;

    void Show(ShowState state);
    // Shows the window (normal) beneath the other windows of the program already on screen, the
    // active modal one on top and active: a window shown late, after the dialogs of a start-up
    // that ran before it, must not cover them. The layouts the show posts are done before it
    // returns, so its first paint is at their sizes.
    void ShowBeneathOpenWindows();
    bool IsVisible() const;
    bool IsMinimized() const;
    bool IsMaximized() const;
    // Raises the window and asks for the keyboard focus; false when it does not exist.
    bool BringToFront();

    // The window with its window-system frame, in screen coordinates; empty before Create.
    Rect GetWindowRect() const;
    // Moves the outer edge to (x, y) without resizing; nothing before Create.
    void MoveTo(int32_t x, int32_t y);
    // Sizes the window so that its frame measures width by height; nothing before Create.
    void ResizeOuter(int32_t width, int32_t height);
    // The smallest outer size the user can drag the window to (0 for no limit).
    void SetMinimumOuterSize(int32_t width, int32_t height);
    Size GetMinimumOuterSize() const;

    // Runs a call on the window's (GUI) thread later; false (call dropped) before Create.
    bool Post(std::function<void()> call);

    // Shows a pop-up menu at the pointer and returns the chosen command id; 0 when none was
    // chosen or without a window.
    uint32_t TrackPopupMenu(const std::vector<MenuEntry>& entries);

    struct Native;

protected:
    // A menu command was chosen.
    virtual void OnCommand(uint32_t id) { (void)id; }
    // Whether a command is enabled and checked; both are preset to the entry's own state.
    virtual void OnUpdateCommand(uint32_t id, bool& enabled, bool& checked) { (void)id, (void)enabled, (void)checked; }
    // The close box was used; the window stays open (Destroy closes it).
    virtual void OnCloseRequest() {}
    // The window moved.
    virtual void OnMoved() {}
    // The window became the active window.
    virtual void OnActivated() {}

private:
    friend struct MainWindowDispatch;
    std::unique_ptr<Native> m_native;
};

// One display monitor: its whole area and its work area, in virtual-screen coordinates.
struct MonitorInfo {
    Rect monitor;
    Rect work;
    bool primary = false;
};
// The monitors in the order the windowing system reports them; empty without a WidgetSession.
std::vector<MonitorInfo> GetMonitors();
// The size of the primary screen; (0, 0) without a WidgetSession.
Size GetPrimaryScreenSize();
// The index in GetMonitors() of the monitor that holds most of the rectangle; -1 when it lies
// on none.
int32_t MonitorIndexFromRect(const Rect& rect);

// Moves a Window's native window under another Window's client area (null: top-level) at the
// same place; false when either has no native window. The Window's own parent record stays.
bool ReparentWindow(Window& window, Window* parent);
// Makes a top-level Window a borderless, captionless pop-up; false for a child or without one.
bool MakePopupWindow(Window& window);
// Raises a top-level Window and asks for its activation; false without a native window.
bool ForceForegroundWindow(Window& window);
// The Window's top-level window's title; empty without one.
String GetTopLevelTitle(Window& window);

// Runs the GUI application's event loop until QuitEventLoop; the code given to it, or -1 without
// a widget application object or off its thread.
int RunEventLoop();
// Ends the running event loop with the code (also one that starts later in this turn); nothing
// without an application object.
void QuitEventLoop(int code);

// The file dialogs of the program's commands. filter is "Name (*.x)|*.x|...||"; defaultExtension
// is added to a name without one. True with the chosen native path; false (path unchanged) on
// cancel, without a WidgetSession or off the GUI thread.
bool PickOpenFile(const String& filter, const String& defaultExtension, String& path);
bool PickSaveFile(const String& filter, const String& defaultExtension, String& path);

}  // namespace platform
