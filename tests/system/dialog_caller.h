// System tests of the built-in dialogs: a calling project whose buttons open them, and the
// running program around it. Each answer comes back to the calling form's OnCommonEvent, which
// appends it to the main window's title after "log:".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "system/system_test_support.h"

namespace systemtest {

inline constexpr uint32_t kCallerGreen = 0x00C000;

// One button of the calling form: its name and the script of its mouse-up.
struct Caller {
    std::string name;
    std::string script;
};

// The calling form: green, one row of buttons per three callers. `extra` goes into the form after
// the buttons, `extraScript` into its script, `otherForms` after the form, `rootScript` into the
// root's script.
std::string CallerProject(const std::vector<Caller>& callers, const std::string& extra = "",
                          const std::string& extraScript = "", const std::string& otherForms = "",
                          const std::string& rootScript = "");

// The program running a calling project, its main window and its green form once shown.
class Running {
public:
    Running(Session& session, const std::vector<Caller>& callers, const std::string& extra = "",
            const std::string& extraScript = "");
    // Any project whose default form is green; `environment` as Session::Start takes it.
    Running(Session& session, const std::string& projectXml, const std::vector<std::string>& environment = {});

    bool Ready() const { return m_ready; }
    Program& GetProgram() { return m_program; }
    std::string Title() { return TitleOf(m_session, *m_window); }
    bool WaitForTitle(const std::string& title) { return systemtest::WaitForTitle(m_session, *m_window, title); }
    // Clicks the caller's button number i, with those keys ("shift", "ctrl") held.
    void Press(size_t i, const std::vector<std::string>& modifiers = {});
    // The dialog window of that title once it is shown.
    std::optional<WindowInfo> Dialog(const std::string& title);
    // True once the main window shows a large area of the colour: the form of that colour is open.
    bool Shows(uint32_t rgb) { return WaitForColor(m_session, *m_window, rgb, 60s, 20000); }
    bool WaitGone(const WindowInfo& dialog) { return systemtest::WaitGone(m_session, dialog); }

private:
    Session& m_session;
    Program& m_program;
    std::optional<WindowInfo> m_window;
    Rect m_form;
    bool m_ready = false;
};

}  // namespace systemtest
