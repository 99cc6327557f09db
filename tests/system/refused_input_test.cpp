// A number edit box that refuses what the user typed: the message form comes up with the range
// the format allows, the box keeps its old text and its OnTextFormatError sees the typed text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "system/system_test_support.h"

namespace systemtest {
namespace {

constexpr uint32_t kGreen = 0x00C000;

// A green form with one number box (0 to 100, refusals shown in English) at (40, 40) with that
// script; `forms` may add forms of the project's own.
std::string Project(const std::string& boxScript, const std::string& forms = "") {
    return ProjectXml(R"(DefaultForm="Main" Stretch="NONE")",
                      R"(<OBJ clid="Form" Name="Main" Width="400" Height="300" FillColor="#00C000">)"
                      R"(<OBJ clid="EditBox" Name="Setpoint" Left="40" Top="40" Width="200" Height="30" )"
                      R"(TextType="NUMBER" TextFormat="#.0,0,100,10,T,ENTER,EN" Text="12.0" Event=")" +
                          XmlAttribute(boxScript) + R"("/></OBJ>)" + forms);
}

// The message form's dialog window, once it is shown.
std::optional<WindowInfo> WaitForMessageForm(Session& session, const WindowInfo& main) {
    std::optional<WindowInfo> found;
    Session::WaitUntil([&] {
        for (const WindowInfo& w : session.Windows()) {
            if (w.title == "Message" && w.id != main.id && w.rect.width > 50) found = w;
        }
        return found.has_value();
    });
    return found;
}

// Types the text into the box once its editor is open and ends the input with Return.
void TypeIntoBox(Session& session, const WindowInfo& window, const std::string& text) {
    const FormArea form = FindColorArea(session.Capture(window), kGreen);
    ASSERT_TRUE(form.found);
    const Rect box{form.rect.x + 40, form.rect.y + 40, 200, 30};
    // A click that comes while the window is still settling may be lost: click until it opens.
    bool open = false;
    for (int attempt = 0; attempt < 5 && !open; ++attempt) {
        const Image before = session.Capture(window);
        session.Click(window, box.CenterX(), box.CenterY());
        open = WaitForChange(session, window, box, before, 5s);
    }
    ASSERT_TRUE(open);
    session.Key("ctrl+a");
    session.Type(text);
    session.Key("Return");
}

TEST(RefusedInput, AnOutOfRangeNumberBringsUpTheSystemMessageForm) {
    Session session;
    // The box writes every refused text into the title.
    const auto project = session.WriteFile(
        "refuse.xml", Project("event OnTextFormatError(text) { root.Title = \"refused \" + text + \" kept \" + "
                              "parent.Setpoint.Text; root.UpdateTitle(); }"));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();

    TypeIntoBox(session, *window, "150");
    const auto box = WaitForMessageForm(session, *window);
    ASSERT_TRUE(box) << program.Output();
    EXPECT_TRUE(WaitForTitle(session, *window, "refused 150 kept 12.0")) << TitleOf(session, *window);
    // The message label (16, 14, 348 x 92) carries the text.
    const Rect text{16, 14, 348, 92};
    EXPECT_TRUE(Session::WaitUntil([&] { return session.Capture(*box).Count(text, 0x000000, 100) > 40; }));
    session.Click(*box, 190, 137);  // OK
    EXPECT_TRUE(WaitGone(session, *box));
    EXPECT_TRUE(program.Running());
}

TEST(RefusedInput, TheMessageFormIsHandedTheRangeText) {
    Session session;
    // The project's own message form puts what it is handed into the title, one line.
    const std::string ownMessage =
        R"(<OBJ clid="Form" Name="RCMsg" Title="Message" Width="300" Height="120" Event=")" +
        XmlAttribute(
            "function SetInfo(text) { root.Title = ::ReplaceStr(text, ::Chr(10), \"|\"); root.UpdateTitle(); }") +
        R"("/>)";
    const auto project = session.WriteFile("own.xml", Project("", ownMessage));
    Program& program = session.Start({project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kGreen)) << program.Output();

    TypeIntoBox(session, *window, "150");
    EXPECT_TRUE(WaitForTitle(session, *window, "150 is not in the range.||Please input between 0 and 100."))
        << TitleOf(session, *window) << program.Output();
}

}  // namespace
}  // namespace systemtest
