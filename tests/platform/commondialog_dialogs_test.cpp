// The file and font dialogs under the off-screen windowing system, answered by the dialog test
// hook: the filter text's pairs, open and save with default extension, initial folder and name,
// the font chosen from a start font, cancel, and nothing at all without a widget session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common_dialog.h"
#include "platform/dialog_driver.h"
#include "platform/window.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

String Native(const std::filesystem::path& path) { return String::FromUtf8(path.string()); }

std::vector<std::string> Utf8(const std::vector<String>& texts) {
    std::vector<std::string> out;
    for (const String& text : texts) out.push_back(text.ToUtf8());
    return out;
}

class CommonDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_session = new WidgetSession(); }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
    }
    void TearDown() override { SetDialogTestHook(nullptr); }
    static inline WidgetSession* s_session = nullptr;
};

}  // namespace

TEST(CommonDialogFilter, PairsEndAtTheFirstEmptyPart) {
    struct Case {
        const char16_t* text;
        std::vector<std::string> descriptions;
        std::vector<std::vector<std::string>> patterns;
    };
    const Case cases[] = {
        {u"All Files (*.*)|*.*||", {"All Files (*.*)"}, {{"*"}}},
        {u"Data|*.csv; *.txt|All|*.*||", {"Data", "All"}, {{"*.csv", "*.txt"}, {"*"}}},
        {u"No end|*.a", {"No end"}, {{"*.a"}}},
        {u"A||B|*.b||", {}, {}},
        {u"A|*.a|B", {"A"}, {{"*.a"}}},
        {u"", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        const std::vector<FileFilter> filters = ParseFileFilter(String(c.text));
        std::vector<std::string> descriptions;
        std::vector<std::vector<std::string>> patterns;
        for (const FileFilter& f : filters) {
            descriptions.push_back(f.description.ToUtf8());
            patterns.push_back(Utf8(f.patterns));
        }
        EXPECT_EQ(descriptions, c.descriptions);
        EXPECT_EQ(patterns, c.patterns);
    }
}

TEST(CommonDialogBare, WithoutAWidgetSessionNothingIsShown) {
    ASSERT_FALSE(WidgetSession::IsActive());
    String path(u"kept");
    EXPECT_FALSE(ShowFileDialog(nullptr, FileDialogRequest{}, path));
    FontChoice chosen;
    chosen.faceName = String(u"kept");
    EXPECT_FALSE(ShowFontDialog(nullptr, FontChoice{}, chosen));
    EXPECT_EQ(path.view(), u"kept");
    EXPECT_EQ(chosen.faceName.view(), u"kept");
}

TEST_F(CommonDialogs, OpenAndSaveAnswerTheFullPathOfTheChosenName) {
    testsupport::TempDir dir("commondialog");
    const std::filesystem::path folder(dir.path());
    std::ofstream(folder / "a.txt") << "a";
    struct Case {
        const char* name;
        FileDialogRequest request;
        const char* typed;  // null: keep the preset name
        std::string caption;
        std::string shownName;
        std::string path;
    };
    const Case cases[] = {
        {"open a typed name",
         {true, String(), String(), String(u"Text|*.txt||"), Native(folder)},
         "a.txt",
         "Open",
         "",
         (folder / "a.txt").string()},
        {"save a preset name gets the default extension",
         {false, String(u".csv"), String(u"report"), String(u"Data|*.csv||"), Native(folder)},
         nullptr,
         "Save As",
         "report",
         (folder / "report.csv").string()},
        {"save a typed name with its own extension",
         {false, String(u"csv"), String(), String(), Native(folder)},
         "b.log",
         "Save As",
         "",
         (folder / "b.log").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string caption;
        std::string shownName;
        SetDialogTestHook([&](DialogDriver& driver) {
            caption = driver.GetCaption().ToUtf8();
            shownName = driver.GetText(kFileDialogIdName).ToUtf8();
            if (c.typed) driver.SetText(kFileDialogIdName, String::FromUtf8(c.typed));
            driver.Click(kDialogIdOk);
        });
        String path;
        ASSERT_TRUE(ShowFileDialog(nullptr, c.request, path));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(shownName, c.shownName);
        EXPECT_EQ(path.ToUtf8(), c.path);
    }
}

TEST_F(CommonDialogs, CancelLeavesThePathAndTheFontUntouched) {
    SetDialogTestHook([](DialogDriver& driver) { driver.Click(kDialogIdCancel); });
    String path(u"kept");
    EXPECT_FALSE(ShowFileDialog(nullptr, FileDialogRequest{}, path));
    EXPECT_EQ(path.view(), u"kept");
    FontChoice chosen;
    EXPECT_FALSE(ShowFontDialog(nullptr, FontChoice{}, chosen));
    EXPECT_TRUE(chosen.faceName.IsEmpty());
    // A dialog the hook leaves open is cancelled when it returns.
    SetDialogTestHook([](DialogDriver&) {});
    EXPECT_FALSE(ShowFileDialog(nullptr, FileDialogRequest{}, path));
}

TEST_F(CommonDialogs, TheFontDialogStartsFromTheGivenFontAndAnswersTheEditedOne) {
    FontChoice start;
    start.faceName = String(u"Serif");
    start.pointSize = 15;
    start.bold = true;
    start.underline = true;
    std::vector<std::string> shown;
    std::string refused;
    SetDialogTestHook([&](DialogDriver& driver) {
        shown.push_back(driver.GetText(kFontDialogIdSize).ToUtf8());
        shown.push_back(driver.IsChecked(kFontDialogIdBold) ? "bold" : "-");
        shown.push_back(driver.IsChecked(kFontDialogIdUnderline) ? "underline" : "-");
        const std::vector<String> faces = driver.GetItems(kFontDialogIdFace);
        ASSERT_GE(faces.size(), 2u);
        ASSERT_TRUE(driver.SelectItem(kFontDialogIdFace, 1));
        driver.SetText(kFontDialogIdSize, String(u"22"));
        driver.Click(kFontDialogIdBold);
        driver.Click(kFontDialogIdStrikeOut);
        driver.Click(kDialogIdOk);
    });
    FontChoice chosen;
    ASSERT_TRUE(ShowFontDialog(nullptr, start, chosen));
    EXPECT_EQ(shown, (std::vector<std::string>{"15", "bold", "underline"}));
    EXPECT_FALSE(chosen.faceName.IsEmpty());
    EXPECT_EQ(chosen.pointSize, 22);
    EXPECT_FALSE(chosen.bold);
    EXPECT_FALSE(chosen.italic);
    EXPECT_TRUE(chosen.underline);
    EXPECT_TRUE(chosen.strikeOut);
}

TEST_F(CommonDialogs, AFontSizeOutOfRangeKeepsTheDialogOpen) {
    bool stillOpen = false;
    SetDialogTestHook([&](DialogDriver& driver) {
        // The edit's validator refuses what is no size at all; an empty one is refused on OK.
        driver.SetText(kFontDialogIdSize, String());
        driver.Click(kDialogIdOk);  // the refusal box is answered by the hook as well
        stillOpen = driver.IsOpen();
    });
    FontChoice chosen;
    EXPECT_FALSE(ShowFontDialog(nullptr, FontChoice{}, chosen));
    EXPECT_TRUE(stillOpen);
}
