// The project's server settings as a form's objects reach them: through their view, the project
// browser answers with the open project root's block (the one the project file set), and with
// nothing once the project is closed.
#include <gtest/gtest.h>

#include "objects/view_connection_point.h"
#include "opening_test_support.h"
#include "project/form.h"
#include "project/root_client.h"

namespace {

using openingtest::OpeningBrowser;
using openingtest::ShownForm;
using openingtest::Text;

class OpeningServerSettings : public openingtest::ClassesSuite {};

TEST_F(OpeningServerSettings, AFormsViewAnswersTheProjectRootsBlockWhileTheProjectIsOpen) {
    const std::string path = WriteProject(
        "p.xml", "DefaultForm=\"Main\" PSNode=\"10.1.2.3\" PSPanelPort=\"7100\" PSNode2=\"10.1.2.4\" PSTimeOut=\"9\"",
        Form("Main"));
    OpeningBrowser browser;
    EXPECT_EQ(browser.GetServerSettings(), nullptr);  // no project yet
    ASSERT_TRUE(browser.OpenProject(Text(path), 0)) << (browser.ui.messages.empty() ? "" : browser.ui.messages[0]);
    ASSERT_EQ(ShownForm(browser), "Main");
    CNPForm* form = browser.GetMainView()->GetForm();
    CNPViewConnectionPoint* view = form->GetView();
    ASSERT_NE(view, nullptr);

    SERVERSETTINGS* settings = view->GetServerSettings();
    ASSERT_EQ(settings, &browser.GetRoot()->GetSettings().server);
    EXPECT_EQ(settings->nodes.entries[0].name.ToUtf8(), "10.1.2.3");
    EXPECT_EQ(settings->nodes.entries[0].port, 7100u);
    EXPECT_EQ(settings->nodes.entries[1].name.ToUtf8(), "10.1.2.4");
    EXPECT_EQ(settings->timeOut, 9);

    browser.CloseProject();
    EXPECT_EQ(browser.GetServerSettings(), nullptr);
}

}  // namespace
