// The open-URL dialog (the scheme rule, the history of 20 newest first, Escape that never
// cancels) and the folder dialog (title cut, flags, the three Browse answers), driven through
// the dialog hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "browser/dialogs/folder_dialog.h"
#include "browser/dialogs/open_url_dialog.h"
#include "dialogs_test_support.h"
#include "platform/folder_browse.h"
#include "platform/string_format.h"
#include "platform/url_form.h"

using namespace dialogstest;
using platform::String;

namespace {
class OpenUrlDialogTest : public DialogsTest {};
class FolderDialogTest : public DialogsTest {};
}  // namespace

TEST(OpenUrlRules, AnEntryWithoutAKnownSchemeGetsHttpInFront) {
    struct Case {
        std::u16string_view entry;
        std::u16string_view result;
    };
    for (const Case& c :
         {Case{u"server/project.xml", u"http://server/project.xml"},
          Case{u"login://c:/work/a.login", u"login://c:/work/a.login"},
          Case{u"https://server/project.xml", u"https://server/project.xml"},
          Case{u"proxy?u=http://server/p.xml", u"proxy?u=http://server/p.xml"},
          Case{u"HTTP://server/project.xml", u"http://HTTP://server/project.xml"}, Case{u"", u"http://"}}) {
        SCOPED_TRACE(String(c.entry).ToUtf8());
        EXPECT_EQ(CNPOpenUrlDialog::CompleteScheme(String(c.entry)).view(), c.result);
    }
}

TEST(OpenUrlRules, TheHistoryKeepsTwentyEntriesNewestFirst) {
    std::vector<String> history;
    for (int i = 0; i < 25; ++i) history = CNPOpenUrlDialog::AddToHistory(history, platform::Format(u"http://h/%d", i));
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front().view(), u"http://h/24");
    EXPECT_EQ(history.back().view(), u"http://h/5");
    history = CNPOpenUrlDialog::AddToHistory(history, String(u"http://h/10"));
    EXPECT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front().view(), u"http://h/10");
    EXPECT_EQ(std::count_if(history.begin(), history.end(), [](const String& e) { return e.view() == u"http://h/10"; }),
              1);
    EXPECT_EQ(CNPOpenUrlDialog::AddToHistory(history, String()).size(), 20u);
}

TEST_F(OpenUrlDialogTest, OkCompletesTheSchemeShowsItAndRemembersTheEntry) {
    CNPOpenUrlDialog::SaveHistory({String(u"http://old/a.xml")});
    CNPOpenUrlDialog dialog;
    String shown;
    DialogScript script({[&](platform::DialogDriver& d) {
        EXPECT_EQ(d.GetCaption().view(), u"Open URL");
        EXPECT_TRUE(d.GetText(platform::kUrlIdEdit).IsEmpty());
        d.SetText(platform::kUrlIdEdit, String(u"server/project.xml"));
        d.Click(platform::kDialogIdOk);
        shown = d.GetText(platform::kUrlIdEdit);
    }});
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.m_url.view(), u"http://server/project.xml");
    EXPECT_EQ(shown.view(), u"http://server/project.xml");
    const std::vector<String> history = CNPOpenUrlDialog::LoadHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].view(), u"http://server/project.xml");
    EXPECT_EQ(history[1].view(), u"http://old/a.xml");
}

TEST_F(OpenUrlDialogTest, EscapeKeepsTheDialogOpenAndCancelLeavesTheUrl) {
    CNPOpenUrlDialog dialog;
    dialog.m_url = u"kept";
    bool openAfterEscape = false;
    DialogScript script({[&](platform::DialogDriver& d) {
        d.SetText(platform::kUrlIdEdit, String(u"http://"));
        d.PressKey(platform::kUrlIdEdit, platform::kDialogKeyEscape);
        openAfterEscape = d.IsOpen();
        d.Click(platform::kDialogIdCancel);
    }});
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(dialog.m_url.view(), u"kept");
    EXPECT_TRUE(CNPOpenUrlDialog::LoadHistory().empty());
}

TEST(FolderDialogFields, TheTitleIsCutTo259AndFlagsAreModified) {
    CNPFolderDialog dialog;
    dialog.SetTitle(std::u16string(300, u'x'));
    EXPECT_EQ(dialog.GetTitle().GetLength(), 259);
    dialog.SetTitle(u"Select the folder:");
    EXPECT_EQ(dialog.GetTitle().view(), u"Select the folder:");
    EXPECT_EQ(dialog.GetFlags(), 0u);
    EXPECT_EQ(dialog.ModifyFlags(0x41, 0), 0x41u);
    EXPECT_EQ(dialog.ModifyFlags(0x10, 0x01), 0x50u);
    EXPECT_EQ(dialog.GetFlags(), 0x50u);
    EXPECT_EQ(dialog.Browse(0, nullptr, nullptr), 1);
}

TEST_F(FolderDialogTest, BrowseAnswersTheChosenFolderOrCancel) {
    testsupport::TempDir dir("folder_browse");
    const std::filesystem::path start = std::filesystem::path(dir.path()) / "start";
    const std::filesystem::path other = std::filesystem::path(dir.path()) / "other";
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(other);
    const String startPath = String::FromUtf8(start.string());

    CNPFolderDialog dialog;
    dialog.SetTitle(u"Select the folder:");
    String output(u"untouched");
    String caption;
    {
        DialogScript script({[&](platform::DialogDriver& d) {
            caption = d.GetCaption();
            d.Click(platform::kDialogIdCancel);
        }});
        EXPECT_EQ(dialog.Browse(0, &output, startPath.view().data()), 0);
    }
    EXPECT_EQ(caption.view(), u"Select the folder:");
    EXPECT_EQ(output.view(), u"untouched");
    {
        DialogScript script({[&](platform::DialogDriver& d) { d.Click(platform::kDialogIdOk); }});
        EXPECT_EQ(dialog.Browse(0, &output, startPath.view().data()), 2);
    }
    EXPECT_EQ(output.view(), startPath.view());
    {
        DialogScript script({[&](platform::DialogDriver& d) {
            d.SetText(platform::kFolderBrowseIdPath, String::FromUtf8(other.string()));
            d.Click(platform::kDialogIdOk);
        }});
        EXPECT_EQ(dialog.Browse(0, &output, nullptr), 2);
    }
    EXPECT_EQ(output.view(), String::FromUtf8(other.string()).view());
}
