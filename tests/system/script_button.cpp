// The "Run" button project and its helpers.
#include "system/script_button.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "system/system_test_support.h"

namespace systemtest {

std::string ScriptButtonProject(const std::string& objectsXml, const std::string& script,
                                const std::string& rootAttributes) {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE" )" + rootAttributes,
                      R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#FFFFFF">)" + objectsXml +
                          R"(<OBJ clid="Button" Name="Go" Left="20" Top="20" Width="200" Height="60" Text="Run" )"
                          R"(FillColor="#00C000" Event=")" +
                          XmlAttribute("event OnMouseUp(button) { " + script + " root.UpdateTitle(); }") +
                          R"("/></OBJ>)");
}

std::optional<RunButton> WaitForRunButton(Session& session, Program& program) {
    const std::optional<WindowInfo> window = WaitForMainWindow(session, program);
    if (!window || !WaitForColor(session, *window, kRunGreen)) return std::nullopt;
    const FormArea area = FindColorArea(session.Capture(*window), kRunGreen);
    if (!area.found) return std::nullopt;
    return RunButton{*window, area.rect};
}

void ClickRun(Session& session, const RunButton& button) {
    session.Click(button.window, button.rect.CenterX(), button.rect.CenterY());
}

void ClickRunButton(Session& session, const WindowInfo& window) {
    const FormArea area = FindColorArea(session.Capture(window), kRunGreen);
    ASSERT_TRUE(area.found);
    session.Click(window, area.rect.CenterX(), area.rect.CenterY());
}

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SqliteOdbcDriverPath() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"}) {
        if (std::filesystem::exists(path)) return path;
    }
    return std::string();
}

}  // namespace systemtest
