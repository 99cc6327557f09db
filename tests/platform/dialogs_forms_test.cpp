// The own dialogs' windows without a widget session: none is shown, each answers "cancelled"
// and leaves its fields alone, and a print job cannot start without a GUI application.
#include <gtest/gtest.h>

#include "platform/dialog_driver.h"
#include "platform/folder_browse.h"
#include "platform/login_form.h"
#include "platform/print_form.h"
#include "platform/print_job.h"
#include "platform/url_form.h"
#include "platform/window.h"

using namespace platform;

TEST(DialogFormsBare, WithoutAWidgetSessionNoDialogOpens) {
    ASSERT_FALSE(WidgetSession::IsActive());
    int opened = 0;
    SetDialogTestHook([&](DialogDriver&) { ++opened; });
    LoginFormFields login;
    login.node = u"kept";
    EXPECT_FALSE(RunLoginForm(login, {}));
    EXPECT_EQ(login.node.view(), u"kept");
    String url(u"kept");
    EXPECT_FALSE(RunOpenUrlForm(url, {}, {}));
    EXPECT_EQ(url.view(), u"kept");
    PrintFormFields print;
    print.range = 2;
    EXPECT_FALSE(RunPrintForm(print, {}));
    EXPECT_EQ(print.range, 2);
    String folder(u"kept");
    EXPECT_EQ(BrowseForFolder(String(u"Pick"), String(), folder), FolderBrowseResult::Cancelled);
    EXPECT_EQ(folder.view(), u"kept");
    ShowDialogMessage(String(u"c"), String(u"t"));
    EXPECT_EQ(opened, 0);
    SetDialogTestHook({});

    PrintJob job;
    EXPECT_FALSE(job.Begin(PrintJobSettings{}));
    EXPECT_FALSE(job.PrintPage(Image(10, 10)));
    EXPECT_FALSE(job.End());
}

TEST(DialogFormsBare, PaperCodesGiveTheirSizesAndOthersLetter) {
    struct Case {
        int32_t code;
        int32_t width, height;
    };
    for (const Case& c : {Case{1, 2159, 2794}, Case{8, 2970, 4200}, Case{9, 2100, 2970}, Case{13, 1820, 2570},
                          Case{18, 2159, 2794}, Case{0, 2159, 2794}, Case{19, 2159, 2794}, Case{-3, 2159, 2794}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PaperSizeOfCode(c.code).width, c.width);
        EXPECT_EQ(PaperSizeOfCode(c.code).height, c.height);
    }
}
