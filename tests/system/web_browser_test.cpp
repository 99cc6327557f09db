// The web browser control in the running program: pages from a loopback server shown in the
// object's rectangle, the navigation methods, the page following the object's moves and hiding,
// and forms with the control opened and closed again without the program growing.
#include <gtest/gtest.h>

#include <fstream>

#include "system/dialog_caller.h"
#include "system/web_page_server.h"

namespace systemtest {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

std::map<std::string, std::string> Pages() {
    return {
        {"/a.html",
         "<html><head><title>Page A</title></head><body style=\"margin:0;background:#ff0000\"></body></html>"},
        {"/b.html",
         "<html><head><title>Page B</title></head><body style=\"margin:0;background:#0000ff\"></body></html>"},
    };
}

// The resident set of the process in kB; 0 when it cannot be read.
long ResidentKb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

std::string WebObject(const std::string& name, int left, int top) {
    return "<OBJ clid=\"WebBrowser\" Name=\"" + name + "\" Left=\"" + std::to_string(left) + "\" Top=\"" +
           std::to_string(top) + "\" Width=\"160\" Height=\"80\"/>";
}

// True once the page of that colour shows: most of the object's 160 x 80 pixels.
bool ShowsPage(Session& session, const WindowInfo& window, uint32_t rgb) {
    return WaitForColor(session, window, rgb, 60s, 10000);
}

TEST(WebBrowser, ShowsPagesNavigatesAndFollowsTheObject) {
    Session session;
    WebPageServer server(Pages());
    ASSERT_NE(server.Port(), 0);
    const std::string a = server.Url("/a.html");
    const std::string b = server.Url("/b.html");
    Running running(session,
                    {
                        {"GoA", "parent.Web.Navigate(\"" + a + "\");"},
                        {"GoB", "parent.Web.Navigate(\"" + b + "\");"},
                        {"Back", "parent.Web.GoBack();"},
                        {"Forward", "parent.Web.GoForward();"},
                        {"Where", "parent.Log(parent.Web.GetLocationURL());"},
                        {"Move", "parent.Web.Left = 220; parent.Web.Visible = TRUE;"},
                        {"Hide", "parent.Web.Visible = FALSE;"},
                    },
                    WebObject("Web", 20, 190));
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    std::optional<WindowInfo> window = session.WaitForWindow("log:");
    ASSERT_TRUE(window);
    // The empty page stands over the object once the engine is up.
    ASSERT_TRUE(ShowsPage(session, *window, 0xFFFFFF));

    running.Press(0);
    ASSERT_TRUE(ShowsPage(session, *window, kRed)) << running.GetProgram().Output();
    // The page is composed into the window as it is: its native window is not made anew.
    EXPECT_TRUE(session.Find(window->id));
    running.Press(1);
    ASSERT_TRUE(ShowsPage(session, *window, kBlue));
    running.Press(2);
    ASSERT_TRUE(ShowsPage(session, *window, kRed));
    running.Press(4);
    ASSERT_TRUE(running.WaitForTitle("log:" + a + ";")) << running.Title();
    running.Press(3);
    ASSERT_TRUE(ShowsPage(session, *window, kBlue));

    // The page stands where the object is: left of the middle first, then right of it.
    FormArea page = FindColorArea(session.Capture(*window), kBlue);
    ASSERT_TRUE(page.found);
    const int leftBefore = page.rect.x;
    running.Press(5);
    ASSERT_TRUE(Session::WaitUntil([&] {
        page = FindColorArea(session.Capture(*window), kBlue);
        return page.found && page.rect.x >= leftBefore + 190;
    })) << page.rect.x
        << " " << leftBefore;
    EXPECT_NEAR(page.rect.width, 160, 4);

    running.Press(6);
    EXPECT_TRUE(Session::WaitUntil([&] { return !FindColorArea(session.Capture(*window), kBlue).found; }));
}

TEST(WebBrowser, FormsWithThePageOpenAndCloseWithoutGrowing) {
    Session session;
    WebPageServer server(Pages());
    // A view in the main form shows, by turns, a form with a page and an empty one.
    const std::string otherForms =
        "<OBJ clid=\"Form\" Name=\"WithPage\" Width=\"200\" Height=\"100\" Event=\"" +
        XmlAttribute("event OnInitialize() { Page.Navigate(\"" + server.Url("/a.html") + "\"); }") + "\">" +
        WebObject("Page", 0, 0) + "</OBJ>" +
        "<OBJ clid=\"Form\" Name=\"Empty\" Width=\"200\" Height=\"100\" FillColor=\"#FFFFFF\"/>";
    const std::string project = CallerProject(
        {{"Show", "root.OpenViewForm(\"inner\", \"WithPage\");"},
         {"Blank", "root.OpenViewForm(\"inner\", \"Empty\");"}},
        "<OBJ clid=\"ViewControl\" Name=\"Inner\" ViewName=\"inner\" FormName=\"Empty\" Left=\"20\" Top=\"120\" "
        "Width=\"200\" Height=\"100\"/>",
        "", otherForms);
    // Memory the sanitizer holds back after a free would count as growth: none is held here.
    Running running(session, project, {"ASAN_OPTIONS=quarantine_size_mb=0"});
    ASSERT_TRUE(running.Ready()) << running.GetProgram().Output();
    std::optional<WindowInfo> window = session.WaitForWindow("log:");
    ASSERT_TRUE(window);
    const auto round = [&] {
        running.Press(0);
        if (!ShowsPage(session, *window, kRed)) return false;
        running.Press(1);
        return Session::WaitUntil([&] { return !FindColorArea(session.Capture(*window), kRed).found; });
    };
    // The first rounds fill the engine's caches; what counts is that later rounds add nothing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(round()) << running.GetProgram().Output();
    const long before = ResidentKb(running.GetProgram().Pid());
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(round()) << "round " << i;
    const long after = ResidentKb(running.GetProgram().Pid());
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 8 * 1024) << before << " kB before, " << after << " kB after 20 more forms";
}

}  // namespace
}  // namespace systemtest
