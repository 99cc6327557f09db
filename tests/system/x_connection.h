// System tests: one Xlib connection to the test's virtual display: top-level windows, captures,
// XTest input, the close request and the clipboard. Used by Session only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "system/system_session.h"

struct _XDisplay;

namespace systemtest {

class XConnection {
public:
    // Null-safe: Open fails when the display cannot be reached.
    static std::unique_ptr<XConnection> Open(const std::string& display);
    ~XConnection();

    std::vector<WindowInfo> TopLevels();
    std::optional<WindowInfo> Describe(unsigned long id);
    Image Capture(const Rect& area);
    int ScreenWidth() const;
    int ScreenHeight() const;

    void Motion(int rootX, int rootY);
    void Button(int button, bool press);
    // A key by its X key name ("Return", "a", "shift"); false when the display has no such key.
    bool KeyByName(const std::string& name, bool press);
    // One printable ASCII character, with shift where the keyboard needs it.
    bool TypeChar(char c);
    void Focus(unsigned long id);
    // The keyboard focus to the root window: no program's window has it.
    void FocusRoot();
    // The pointer's image now (XFixes); empty when the server has no XFixes.
    Image CursorImage();
    void SendDelete(unsigned long id);
    // A plain window of the colour mapped over the root rectangle, as another program's window
    // that covers ours; Uncover destroys it, exposing what lay under it.
    unsigned long Cover(const Rect& area, uint32_t rgb);
    void Uncover(unsigned long id);
    std::string ReadClipboard();

private:
    explicit XConnection(_XDisplay* display) : m_display(display) {}
    bool Key(unsigned keycode, bool press);
    _XDisplay* m_display;
    unsigned long m_clipboardWindow = 0;
};

}  // namespace systemtest
