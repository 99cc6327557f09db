// The main frameset under the off-screen windowing system: "MainView" in a one-frame frameset,
// a project's DefaultFrame with a form per frame, the fall-back to DefaultForm, and the empty
// frameset a close leaves.
#include <gtest/gtest.h>

#include "browser/views/view_browser.h"
#include "opening_test_support.h"
#include "platform/window.h"
#include "project/form.h"
#include "project/frameset_wnd.h"

namespace {

using openingtest::OpeningBrowser;
using openingtest::ShownForm;
using openingtest::Text;

class OpeningFrameset : public openingtest::ClassesSuite {
protected:
    void SetUp() override {
        ClassesSuite::SetUp();
        ASSERT_TRUE(m_main.Create(nullptr, platform::Rect{0, 0, 800, 600}, platform::ws::kVisible));
    }
    void TearDown() override {
        m_main.Destroy();
        ClassesSuite::TearDown();
    }

    std::string FrameForm(CNPProjectBrowser& browser, std::u16string_view frame) {
        auto* view = dynamic_cast<CNPView*>(browser.GetMainFrameset()->FindFrame(frame));
        if (!view) return "<no frame>";
        view->ProcessFormRequests();
        return view->GetForm() ? view->GetForm()->GetName().ToUtf8() : std::string();
    }

    platform::WidgetSession m_session;
    platform::Window m_main;
};

TEST_F(OpeningFrameset, DefaultFrameGivesEachFrameItsFormAndTheCloseLeavesOneEmptyMainView) {
    OpeningBrowser browser;
    ASSERT_TRUE(browser.CreateFrameset(&m_main, &m_main));
    ASSERT_NE(browser.GetMainFrameset(), nullptr);
    EXPECT_EQ(browser.GetMainWindow(), &m_main);
    ASSERT_NE(browser.GetMainView(), nullptr);
    EXPECT_EQ(browser.GetMainView()->GetName().ToUtf8(), "MainView");
    EXPECT_NE(browser.GetMainViewFrameWindow(), nullptr);

    const std::string frames =
        "&lt;FRAMESET Cols=&quot;200,*&quot; DefaultFrame=&quot;b&quot;&gt;"
        "&lt;FRAME Name=&quot;a&quot; BaseFormName=&quot;Left&quot; FormName=&quot;Left&quot;/&gt;"
        "&lt;FRAME Name=&quot;b&quot; BaseFormName=&quot;Right&quot; FormName=&quot;Right&quot;/&gt;"
        "&lt;/FRAMESET&gt;";
    const std::string path = WriteProject("p.xml", "DefaultForm=\"Main\" DefaultFrame=\"" + frames + "\"",
                                          Form("Main") + Form("Left") + Form("Right"));
    ASSERT_TRUE(browser.OpenProject(Text(path), 0)) << (browser.ui.messages.empty() ? "" : browser.ui.messages[0]);
    EXPECT_EQ(browser.GetMainFrameset()->GetFrames().size(), 2u);
    EXPECT_EQ(browser.GetMainView()->GetName().ToUtf8(), "MainView");
    EXPECT_EQ(ShownForm(browser), "Right");
    EXPECT_EQ(FrameForm(browser, u"a"), "Left");
    // The frameset's forms stand in for DefaultForm; the main window learns of the open.
    ASSERT_EQ(browser.mainFramePosts.size(), 1u);
    EXPECT_EQ(browser.mainFramePosts[0].first, CNPProjectBrowser::kMainFrameOpened);

    browser.CloseProject();
    EXPECT_EQ(browser.GetMainFrameset()->GetFrames().size(), 1u);
    ASSERT_NE(browser.GetMainView(), nullptr);
    EXPECT_EQ(browser.GetMainView()->GetName().ToUtf8(), "MainView");
    EXPECT_EQ(browser.GetMainView()->GetForm(), nullptr);
}

TEST_F(OpeningFrameset, ADefaultFrameThatGivesNoFramesetFallsBackToTheDefaultForm) {
    OpeningBrowser browser;
    ASSERT_TRUE(browser.CreateFrameset(&m_main, &m_main));
    CNPView* before = browser.GetMainView();
    const std::string path =
        WriteProject("p.xml", "DefaultForm=\"Main\" DefaultFrame=\"not a frameset\"", Form("Main"));
    ASSERT_TRUE(browser.OpenProject(Text(path), 0));
    EXPECT_EQ(browser.GetMainView(), before);
    EXPECT_EQ(browser.GetMainFrameset()->GetFrames().size(), 1u);
    EXPECT_EQ(ShownForm(browser), "Main");
}

}  // namespace
