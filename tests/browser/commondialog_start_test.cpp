// The script's file, folder and font dialogs over a running project: the call returns at once,
// the dialog opens on the UI thread's next turn, and the answer reaches the target's
// "OnCommonEvent"; refused targets and kinds start nothing, and a target removed or a browser
// gone meanwhile gets nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/dialogs/common_dialog.h"
#include "dialogsrt_test_support.h"
#include "platform/common_dialog.h"
#include "platform/dialog_driver.h"
#include "platform/folder_browse.h"
#include "platform/ui_call_target.h"
#include "project/root_client.h"
#include "support/temp_dir.h"

namespace {

using dialogsrttest::Args;
using openingtest::Text;

// The root and the form "Main" write what their "OnCommonEvent" got into the root's title.
const std::string kRootEvent = "Event=\"" +
                               openingtest::Script(
                                   "event OnCommonEvent(name, value) { var ok = '0'; if (value[0]) ok = '1'; "
                                   "root.Title = 'root:' + name + '|' + ok + '|' + value[1]; }") +
                               "\"";
const std::string kFormEvent = "Event=\"" +
                               openingtest::Script(
                                   "event OnCommonEvent(name, value) { var ok = '0'; if (value[0]) ok = '1'; "
                                   "root.Title = 'form:' + name + '|' + ok + '|' + value[1]; }") +
                               "\"";

class CommonDialogStart : public dialogsrttest::DialogSuite {
protected:
    void TearDown() override {
        platform::SetDialogTestHook(nullptr);
        if (m_browser) browser::ForgetWindowsCommonDialogs(*m_browser);
        DialogSuite::TearDown();
    }
    void OpenProject() { Open(openingtest::ClassesSuite::Form("Other"), kRootEvent); }
    std::string Title() { return m_browser->GetRoot()->GetSettings().title.ToUtf8(); }
    static CNValue ObjectValue(CQRefCnt* object) {
        CNValue value;
        value.SetObject(object);
        return value;
    }
    CNValue RootValue() { return ObjectValue(m_browser->GetRoot()); }
    // Lets the queued dialogs run; true when none is left.
    bool RunQueued() {
        return platform::ProcessUiCalls([this] { return browser::GetPendingWindowsCommonDialogs(*m_browser) == 0; },
                                        5000);
    }
    // The hook: records each dialog's caption, then answers with answer.
    void Answer(std::function<void(platform::DialogDriver&)> answer) {
        platform::SetDialogTestHook([this, answer](platform::DialogDriver& driver) {
            m_captions.push_back(driver.GetCaption().ToUtf8());
            if (answer) answer(driver);
        });
    }
    std::vector<std::string> m_captions;
};

TEST_F(CommonDialogStart, AFileChosenReachesTheTargetLaterAsItsEvent) {
    OpenProject();
    testsupport::TempDir dir("commondialog_file");
    std::ofstream(std::filesystem::path(dir.path()) / "plant.csv") << "x";
    std::vector<std::string> filters;
    Answer([&](platform::DialogDriver& driver) {
        for (const platform::String& item : driver.GetItems(platform::kFileDialogIdFilter))
            filters.push_back(item.ToUtf8());
        driver.SetText(platform::kFileDialogIdName, Text("plant.csv"));
        driver.Click(platform::kDialogIdOk);
    });
    m_browser->GetRoot()->GetSettings().title = Text("before");
    EXPECT_EQ(Run(u"OpenWindowsCommonDialog",
                  Args{RootValue(), CNValue(u"FILE"), CNValue(true), CNValue(u"csv"), CNValue(u""),
                       CNValue(u"Data (*.csv)|*.csv|All Files (*.*)|*.*||"), CNValue(Text(dir.path()).view())}),
              "true");
    // Nothing showed yet: the script goes on first.
    EXPECT_TRUE(m_captions.empty());
    EXPECT_EQ(browser::GetPendingWindowsCommonDialogs(*m_browser), 1);
    EXPECT_EQ(Title(), "before");

    ASSERT_TRUE(RunQueued());
    EXPECT_EQ(m_captions, std::vector<std::string>{"Open"});
    EXPECT_EQ(filters, (std::vector<std::string>{"Data (*.csv)", "All Files (*.*)"}));
    const std::string path = (std::filesystem::path(dir.path()) / "plant.csv").string();
    EXPECT_EQ(Title(), "root:WINFile|1|" + path);
}

TEST_F(CommonDialogStart, OnlyTargetAndKindGiveAnOpenDialogWithTheDefaultFilter) {
    OpenProject();
    std::vector<std::string> filters;
    Answer([&](platform::DialogDriver& driver) {
        for (const platform::String& item : driver.GetItems(platform::kFileDialogIdFilter))
            filters.push_back(item.ToUtf8());
        driver.Click(platform::kDialogIdCancel);
    });
    EXPECT_EQ(Run(u"OpenWindowsDialog", Args{RootValue(), CNValue(u"file")}), "true");
    ASSERT_TRUE(RunQueued());
    EXPECT_EQ(m_captions, std::vector<std::string>{"Open"});
    EXPECT_EQ(filters, std::vector<std::string>{"All Files (*.*)"});
    EXPECT_EQ(Title(), "root:WINFile|0|");
}

TEST_F(CommonDialogStart, FolderAndFontDialogsAnswerByKind) {
    OpenProject();
    testsupport::TempDir dir("commondialog_folder");
    struct Case {
        const char* name;
        std::vector<CNValue> arguments;  // after the target
        std::function<void(platform::DialogDriver&)> answer;
        std::string caption;
        std::string title;  // the root's title afterwards; a trailing "*" matches any rest
    };
    const std::vector<Case> cases = {
        {"folder cancelled",
         {CNValue(u"Folder")},
         [](auto& d) { d.Click(platform::kDialogIdCancel); },
         "Select the folder:",
         "root:WINFolder|0|"},
        {"folder chosen",
         {CNValue(u"folder"), CNValue(u"Where to?"), CNValue(Text(dir.path()).view())},
         [](auto& d) { d.Click(platform::kDialogIdOk); },
         "Where to?",
         "root:WINFolder|1|" + dir.path()},
        {"font from the dialog's default",
         {CNValue(u"font")},
         [](auto& d) {
             d.SetText(platform::kFontDialogIdSize, Text("12"));
             d.Click(platform::kDialogIdOk);
         },
         "Font",
         "root:WINFont|1|*,-16,0,400,0,0,0,0,0"},
        {"font from a font text",
         {CNValue(u"font"), CNValue(u"Serif,-20,0,700,1,0,0,0,0")},
         [](auto& d) {
             d.Click(platform::kFontDialogIdItalic);
             d.Click(platform::kFontDialogIdUnderline);
             d.Click(platform::kDialogIdOk);
         },
         "Font",
         "root:WINFont|1|*,-20,0,700,0,1,0,0,0"},
        {"font cancelled",
         {CNValue(u"font"), CNValue(u"Serif,12")},
         [](auto& d) { d.Click(platform::kDialogIdCancel); },
         "Font",
         "root:WINFont|0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_captions.clear();
        Answer(c.answer);
        Args args;
        args.Add(RootValue());
        for (const CNValue& value : c.arguments) args.Add(value);
        CNValue out;
        ASSERT_EQ(Call(u"OpenWindowsCommonDialog", args, out), 1);
        ASSERT_TRUE(RunQueued());
        EXPECT_EQ(m_captions, std::vector<std::string>{c.caption});
        const std::string title = Title();
        if (c.title.front() != '*' && c.title.find('*') != std::string::npos) {
            const size_t star = c.title.find('*');
            EXPECT_EQ(title.substr(0, star), c.title.substr(0, star));
            EXPECT_TRUE(title.size() > c.title.size() &&
                        title.substr(title.size() - (c.title.size() - star - 1)) == c.title.substr(star + 1))
                << title;
        } else {
            EXPECT_EQ(title, c.title);
        }
    }
}

TEST_F(CommonDialogStart, RefusedTargetsAndKindsStartNothingAndTheCallStillAnswers) {
    OpenProject();
    CNPRootClient* stranger = new CNPRootClient();  // an object of no running project
    struct Case {
        const char* name;
        CNValue target;
        const char16_t* kind;
    };
    const std::vector<Case> cases = {
        {"text target", CNValue(u"root"), u"file"},
        {"object outside the tree", ObjectValue(stranger), u"file"},
        {"unknown kind", RootValue(), u"color"},
        {"empty kind", RootValue(), u""},
    };
    Answer(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(u"OpenWindowsCommonDialog", Args{c.target, CNValue(c.kind)}), "true");
        EXPECT_EQ(browser::GetPendingWindowsCommonDialogs(*m_browser), 0);
    }
    // Fewer than two arguments: not handled.
    EXPECT_EQ(Run(u"OpenWindowsCommonDialog", Args{RootValue()}), "0");
    platform::ProcessUiCalls(nullptr, 50);
    EXPECT_TRUE(m_captions.empty());
    stranger->Release();
}

TEST_F(CommonDialogStart, ATargetRemovedOrReplacedMeanwhileGetsNothing) {
    Open(DialogForm("A", kFormEvent) + DialogForm("B", kFormEvent), kRootEvent);
    ASSERT_EQ(Run(u"OpenDialog", Args{CNValue(u"A")}), "true");
    ASSERT_EQ(Run(u"OpenDialog", Args{CNValue(u"B")}), "true");
    CNPRootClient* root = m_browser->GetRoot();
    CNObject* a = root->FindChild(u"A");
    CNObject* b = root->FindChild(u"B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const platform::String pathOfA = a->GetChildIndexListFrom(false);
    Answer([](platform::DialogDriver& d) { d.Click(platform::kDialogIdCancel); });
    root->GetSettings().title = Text("untouched");

    // A asks, then closes: B now sits at A's place but is not the object that asked.
    EXPECT_EQ(Run(u"OpenWindowsCommonDialog", Args{ObjectValue(a), CNValue(u"folder")}), "true");
    ASSERT_TRUE(m_dialogs->CloseDialog(Text("A"), true));
    ASSERT_EQ(root->ResolveChildIndexList(pathOfA.view()), b);
    ASSERT_TRUE(RunQueued());
    EXPECT_EQ(m_captions.size(), 1u);
    EXPECT_EQ(Title(), "untouched");

    // B itself still gets its answer.
    EXPECT_EQ(Run(u"OpenWindowsCommonDialog", Args{ObjectValue(b), CNValue(u"folder")}), "true");
    ASSERT_TRUE(RunQueued());
    EXPECT_EQ(Title(), "form:WINFolder|0|");
}

TEST_F(CommonDialogStart, AForgottenBrowserNeverShowsItsQueuedDialogs) {
    OpenProject();
    Answer([](platform::DialogDriver& d) { d.Click(platform::kDialogIdOk); });
    EXPECT_EQ(Run(u"OpenWindowsCommonDialog", Args{RootValue(), CNValue(u"font")}), "true");
    EXPECT_EQ(Run(u"OpenWindowsCommonDialog", Args{RootValue(), CNValue(u"folder")}), "true");
    EXPECT_EQ(browser::GetPendingWindowsCommonDialogs(*m_browser), 2);
    browser::ForgetWindowsCommonDialogs(*m_browser);
    EXPECT_EQ(browser::GetPendingWindowsCommonDialogs(*m_browser), 0);
    m_browser.reset();
    platform::ProcessUiCalls(nullptr, 100);
    EXPECT_TRUE(m_captions.empty());
}

}  // namespace
