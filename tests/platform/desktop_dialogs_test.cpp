// The desktop message box and folder picker under the off-screen windowing system, closed from
// their own event loops by the test closer: what the box shows, the folder the picker returns
// on accept, and the answers on cancel and without a widget session.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop_dialogs.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "support/temp_dir.h"

using namespace platform;
namespace pt = platform::test;

namespace {

class DesktopDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new WidgetSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void TearDown() override { pt::TakeClosedModalDialogs(); }
    static inline WidgetSession* s_session = nullptr;
};

String Native(const std::filesystem::path& path) { return String::FromUtf8(path.string()); }

}  // namespace

TEST(DesktopDialogsBare, WithoutAWidgetSessionNothingIsShownOrPicked) {
    ASSERT_FALSE(WidgetSession::IsActive());
    ShowModalMessageBox(String(u"text"), String(u"caption"), MessageBoxIcon::Error);
    String folder(u"kept");
    EXPECT_FALSE(PickFolder(String(u"Pick"), String(u"/tmp"), folder));
    EXPECT_EQ(folder.view(), u"kept");
}

TEST_F(DesktopDialogs, TheMessageBoxShowsTextCaptionAndIconUntilClosed) {
    struct Case {
        MessageBoxIcon icon;
        bool errorIcon;
    };
    for (const Case& c : {Case{MessageBoxIcon::None, false}, Case{MessageBoxIcon::Error, true}}) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        pt::CloseNextModalDialog(true);
        ShowModalMessageBox(String(u"Valve 7 \u6e29\u5ea6 <b>not bold</b>"), String(u"Plant"), c.icon);
        const std::vector<pt::ClosedModalDialog> closed = pt::TakeClosedModalDialogs();
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].title.view(), u"Plant");
        EXPECT_EQ(closed[0].text.view(), u"Valve 7 \u6e29\u5ea6 <b>not bold</b>");
        EXPECT_EQ(closed[0].errorIcon, c.errorIcon);
    }
}

TEST_F(DesktopDialogs, ThePickerReturnsTheFolderAcceptedAndNothingOnCancel) {
    testsupport::TempDir dir("desktop_pick");
    ASSERT_FALSE(dir.path().empty());
    const std::filesystem::path root(dir.path());
    std::filesystem::create_directory(root / "sub");

    // Accepted as it opens: the initial folder.
    String folder;
    pt::CloseNextModalDialog(true);
    ASSERT_TRUE(PickFolder(String(u"Pick a folder"), Native(root), folder));
    EXPECT_EQ(folder.view(), Native(root).view());
    std::vector<pt::ClosedModalDialog> closed = pt::TakeClosedModalDialogs();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].title.view(), u"Pick a folder");

    // A subfolder typed into the name field.
    pt::CloseNextModalDialog(true, String(u"sub"));
    ASSERT_TRUE(PickFolder(String(u"Pick"), Native(root), folder));
    EXPECT_EQ(folder.view(), Native(root / "sub").view());

    // Cancelled: false and the folder unchanged.
    folder = String(u"kept");
    pt::CloseNextModalDialog(false);
    EXPECT_FALSE(PickFolder(String(u"Pick"), Native(root), folder));
    EXPECT_EQ(folder.view(), u"kept");
    EXPECT_EQ(pt::TakeClosedModalDialogs().size(), 2u);
}
