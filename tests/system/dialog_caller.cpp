// System tests of the built-in dialogs: the calling project and the running program around it.
#include "system/dialog_caller.h"

namespace systemtest {

std::string CallerProject(const std::vector<Caller>& callers, const std::string& extra, const std::string& extraScript,
                          const std::string& otherForms, const std::string& rootScript) {
    const std::string formScript =
        "function Log(text) { root.Title = root.Title + text + \";\"; root.UpdateTitle(); } "
        "event OnCommonEvent(name, value) { Log(name + \"=\" + ::CStr(value)); } " +
        extraScript;
    std::string buttons;
    for (size_t i = 0; i < callers.size(); ++i) {
        buttons += "<OBJ clid=\"Button\" Name=\"" + callers[i].name + "\" Left=\"" +
                   std::to_string(20 + (i % 3) * 125) + "\" Top=\"" + std::to_string(20 + (i / 3) * 50) +
                   "\" Width=\"120\" Height=\"40\" Text=\"" + callers[i].name + "\" Event=\"" +
                   XmlAttribute("event OnMouseUp(button) { " + callers[i].script + " }") + "\"/>";
    }
    const std::string rootEvent = rootScript.empty() ? "" : " Event=\"" + XmlAttribute(rootScript) + "\"";
    return ProjectXml("DefaultForm=\"Main\" Stretch=\"NONE\" Title=\"log:\"" + rootEvent,
                      "<OBJ clid=\"Form\" Name=\"Main\" Width=\"400\" Height=\"300\" FillColor=\"#00C000\" Event=\"" +
                          XmlAttribute(formScript) + "\">" + buttons + extra + "</OBJ>" + otherForms);
}

Running::Running(Session& session, const std::vector<Caller>& callers, const std::string& extra,
                 const std::string& extraScript)
    : Running(session, CallerProject(callers, extra, extraScript)) {}

Running::Running(Session& session, const std::string& projectXml, const std::vector<std::string>& environment)
    : m_session(session),
      m_program(session.Start({session.WriteFile("callers.xml", projectXml).string()}, environment)) {
    m_window = WaitForMainWindow(session, m_program);
    if (!m_window || !WaitForColor(session, *m_window, kCallerGreen)) return;
    m_form = FindColorArea(session.Capture(*m_window), kCallerGreen).rect;
    m_ready = true;
}

void Running::Press(size_t i, const std::vector<std::string>& modifiers) {
    m_session.Click(*m_window, m_form.x + 20 + static_cast<int>(i % 3) * 125 + 60,
                    m_form.y + 20 + static_cast<int>(i / 3) * 50 + 20, 1, modifiers);
}

std::optional<WindowInfo> Running::Dialog(const std::string& title) {
    std::optional<WindowInfo> found;
    Session::WaitUntil([&] {
        for (const WindowInfo& w : m_session.Windows()) {
            if (w.title == title && w.id != m_window->id && w.rect.width > 50) {
                found = w;
                return true;
            }
        }
        return !m_program.Running();
    });
    return found;
}

}  // namespace systemtest
