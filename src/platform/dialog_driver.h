// A way for tests and tools to drive the program's own dialogs (login, open URL, print options,
// folder browsing and their message boxes) without Qt: a hook runs from each dialog's event loop
// when it opens and reaches its controls by their control ids. Not for the program itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/string.h"

namespace platform {

// Control ids shared by every dialog: the OK and Cancel buttons and the unnamed static texts.
inline constexpr int32_t kDialogIdOk = 1;
inline constexpr int32_t kDialogIdCancel = 2;
inline constexpr int32_t kDialogIdStatic = -1;

// A key a driver can press in a control (the Windows virtual-key codes).
inline constexpr uint32_t kDialogKeyReturn = 0x0D;
inline constexpr uint32_t kDialogKeyEscape = 0x1B;

// One open dialog. Every operation on an id no control has answers empty, false or -1.
class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    // The caption; empty when the dialog has none.
    virtual String GetCaption() const = 0;
    // True while the dialog is open (it has not been accepted or rejected).
    virtual bool IsOpen() const = 0;
    virtual bool HasControl(int32_t id) const = 0;
    // The text of an edit, label, button or group, or a drop-down list's current text.
    virtual String GetText(int32_t id) const = 0;
    // Replaces an edit's text as typing would; false for other controls.
    virtual bool SetText(int32_t id, const String& text) = 0;
    virtual bool IsEnabled(int32_t id) const = 0;
    // A check box's or radio button's state; false for other controls.
    virtual bool IsChecked(int32_t id) const = 0;
    // True for an edit whose characters are hidden.
    virtual bool IsPasswordEdit(int32_t id) const = 0;
    // Clicks a button, check box or radio button as the user would; false when it is disabled.
    virtual bool Click(int32_t id) = 0;
    // A drop-down list's entries in order; empty for other controls.
    virtual std::vector<String> GetItems(int32_t id) const = 0;
    // A drop-down list's selected index; -1 when none is selected.
    virtual int32_t GetSelection(int32_t id) const = 0;
    // Selects an entry of a drop-down list as the user would; false for a bad index.
    virtual bool SelectItem(int32_t id, int32_t index) = 0;
    // Presses and releases a key (kDialogKey...) in the control, which gets the focus first.
    virtual bool PressKey(int32_t id, uint32_t virtualKey) = 0;
    // The ids of the controls in tab order (controls without an id left out).
    virtual std::vector<int32_t> GetTabOrder() const = 0;
};

// Runs once for every own dialog that opens, from that dialog's event loop. A dialog still open
// when the hook returns is cancelled, so a test can never hang on it. An empty hook removes it.
using DialogTestHook = std::function<void(DialogDriver&)>;
void SetDialogTestHook(DialogTestHook hook);

}  // namespace platform

namespace platform {

// A modal box with the caption, the text and one OK button (control id kDialogIdOk, the text
// kDialogIdStatic), driven by the test hook like the other own dialogs. Shows nothing without a
// widget session or off the GUI thread.
void ShowDialogMessage(const String& caption, const String& text);

}  // namespace platform
