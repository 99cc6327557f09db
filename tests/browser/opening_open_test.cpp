// Opening and closing real project files: the source kinds, the root and its first script
// event, the first form, hidden forms, the refusals and failures with their messages, the
// temporary operation file, and what closing leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/root/root_client_browser.h"
#include "opening_test_support.h"
#include "project/form.h"
#include "project/root_client.h"

namespace {

using openingtest::OpeningBrowser;
using openingtest::ShownForm;
using openingtest::Text;

class OpeningOpen : public openingtest::ClassesSuite {};

// Full paths come in the Windows form ("\\tmp\\x"); compared with '/'.
std::string Slashes(const platform::String& path) {
    std::string text = path.ToUtf8();
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

TEST_F(OpeningOpen, LocalFileRunsWithItsRootScriptAndDefaultFormThenClosesToAnEmptyMainView) {
    const std::string path =
        WriteProject("p.xml",
                     "DefaultForm=\"Main\" Event=\"" +
                         openingtest::Script("event OnInitializeRoot() { root.Title = 'init'; }") + "\"",
                     Form("Main") + Form("Other"));
    OpeningBrowser browser;
    ASSERT_TRUE(browser.OpenProject(Text(path), 0)) << (browser.ui.messages.empty() ? "" : browser.ui.messages[0]);
    EXPECT_TRUE(browser.IsProjectRunning());
    EXPECT_TRUE(browser.IsProjectInitialized());
    EXPECT_TRUE(browser.ui.messages.empty());
    CNPRootClientBrowser* root = browser.GetRootBrowser();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetProjectBrowser(), &browser);
    EXPECT_EQ(root->GetName().ToUtf8(), "root");  // the engine names its host
    EXPECT_EQ(root->GetSettings().title.ToUtf8(), "init");
    EXPECT_TRUE(root->IsServerLoginRequired());
    EXPECT_NE(browser.GetScript(), nullptr);
    EXPECT_NE(browser.GetLoginServer(), nullptr);
    EXPECT_NE(browser.GetTagServer(), nullptr);
    EXPECT_TRUE(browser.GetBindConnectionPoint().AreBindsBuilt());
    EXPECT_TRUE(browser.GetStartTime().IsValid());

    EXPECT_EQ(browser.GetOpenKind(), CNPProjectBrowser::kOpenLocal);
    EXPECT_TRUE(browser.IsLocalFile());
    EXPECT_EQ(browser.GetProjectPath().ToUtf8(), path);
    EXPECT_EQ(Slashes(browser.GetBaseFolder()), m_folder.string() + "/");
    EXPECT_EQ(std::filesystem::current_path(), m_folder);
    EXPECT_EQ(Slashes(browser.ResolvePath(u"a.csv")), m_folder.string() + "/a.csv");

    ASSERT_NE(browser.GetMainView(), nullptr);
    EXPECT_EQ(browser.GetMainView()->GetName().ToUtf8(), "MainView");
    EXPECT_EQ(browser.GetActiveView(), browser.GetMainView());
    EXPECT_EQ(ShownForm(browser), "Main");
    EXPECT_EQ(browser.fullScreenRequests, std::vector<bool>{false});

    // A second open while running changes nothing.
    ASSERT_TRUE(browser.OpenProject(Text(WriteProject("q.xml", "DefaultForm=\"Other\"", Form("Other"))), 0));
    EXPECT_EQ(browser.GetRootBrowser(), root);
    EXPECT_EQ(browser.GetProjectPath().ToUtf8(), path);
    EXPECT_TRUE(browser.OpenProject(platform::String(), 0));

    browser.CloseProject();
    EXPECT_FALSE(browser.IsProjectRunning());
    EXPECT_FALSE(browser.IsProjectInitialized());
    EXPECT_EQ(browser.GetRoot(), nullptr);
    EXPECT_EQ(browser.GetScript(), nullptr);
    EXPECT_EQ(browser.GetLoginServer(), nullptr);
    EXPECT_EQ(browser.GetTagServer(), nullptr);
    EXPECT_FALSE(browser.GetBindConnectionPoint().AreBindsBuilt());
    EXPECT_EQ(browser.GetActiveView(), nullptr);
    ASSERT_NE(browser.GetMainView(), nullptr);
    EXPECT_EQ(browser.GetMainView()->GetName().ToUtf8(), "MainView");
    EXPECT_EQ(browser.GetMainView()->GetForm(), nullptr);
    browser.CloseProject();  // nothing runs: nothing happens
    EXPECT_FALSE(browser.IsProjectRunning());

    // The browser opens the next project after a close.
    ASSERT_TRUE(browser.OpenProjectWithForm(Text(path), u"Other"));
    EXPECT_EQ(ShownForm(browser), "Other");
}

TEST_F(OpeningOpen, FailuresShowTheirTextAndLeaveNothingRunning) {
    struct Case {
        const char* name;
        std::string rootAttributes;
        std::string forms;
        bool missingFile;
        bool answer;
        bool opens;
        std::string messagePrefix;  // "" no message
        size_t questions;
    };
    const Case cases[] = {
        {"missing file", "", "", true, true, false, "Can't open file.", 0},
        {"no default form", "DefaultForm=\"Nope\"", Form("Main"), false, true, false, "Can't find default form.", 0},
        {"no hidden form", "DefaultForm=\"Main\" HiddenForm=\"Gone\"", Form("Main"), false, true, false,
         "Can't find hidden form.", 0},
        {"newer file refused", "DefaultForm=\"Main\" FileRev=\"4\" FileRevCheck=\"1\"", Form("Main"), false, false,
         false, "", 1},
        {"newer file accepted", "DefaultForm=\"Main\" FileRev=\"4\" FileRevCheck=\"1\"", Form("Main"), false, true,
         true, "", 1},
        {"newer file unchecked", "DefaultForm=\"Main\" FileRev=\"4\" FileRevCheck=\"0\"", Form("Main"), false, false,
         true, "", 0},
        {"own revision", "DefaultForm=\"Main\" FileRev=\"3\" FileRevCheck=\"1\"", Form("Main"), false, false, true, "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.missingFile ? (m_folder / "absent.xml").string() : WriteProject("p.xml", c.rootAttributes, c.forms);
        OpeningBrowser browser;
        browser.ui.answer = c.answer;
        EXPECT_EQ(browser.OpenProject(Text(path), 0), c.opens);
        EXPECT_EQ(browser.IsProjectRunning(), c.opens);
        EXPECT_EQ(browser.ui.questions.size(), c.questions);
        if (c.messagePrefix.empty()) {
            EXPECT_TRUE(browser.ui.messages.empty());
        } else {
            ASSERT_EQ(browser.ui.messages.size(), 1u);
            EXPECT_EQ(browser.ui.messages[0].rfind(c.messagePrefix, 0), 0u) << browser.ui.messages[0];
        }
        if (!c.opens) {
            EXPECT_EQ(browser.GetRoot(), nullptr);
            EXPECT_EQ(browser.GetScript(), nullptr);
            EXPECT_EQ(browser.GetLoginServer(), nullptr);
            EXPECT_EQ(browser.GetTagServer(), nullptr);
            EXPECT_EQ(ShownForm(browser), "");
            EXPECT_EQ(browser.GetHiddenViewBrowser().GetForm(), nullptr);
        }
    }
}

TEST_F(OpeningOpen, TheTemporaryOperationFileIsDeletedOnlyAfterASuccessfulOpen) {
    for (const bool good : {false, true}) {
        SCOPED_TRACE(good ? "opens" : "fails");
        const std::string path = WriteProject("OperationRunTempXML.xml",
                                              good ? "DefaultForm=\"Main\"" : "DefaultForm=\"Nope\"", Form("Main"));
        std::filesystem::current_path(m_folder);
        OpeningBrowser browser;
        EXPECT_EQ(browser.OpenProject(Text(path), 0), good);
        EXPECT_EQ(std::filesystem::exists(path), !good);
        if (good) {
            EXPECT_EQ(browser.GetProjectPath().ToUtf8(), "");
            EXPECT_FALSE(browser.IsLocalFile());
            EXPECT_EQ(Slashes(browser.GetBaseFolder()), m_folder.string() + "/");
        }
    }
}

TEST_F(OpeningOpen, HiddenFormsOpenIntoHiddenViewsAndGoWithTheProject) {
    const std::string path = WriteProject(
        "p.xml", "DefaultForm=\"Main\" HiddenForm=\"H\"",
        Form("Main") + Form("H", "HiddenForm=\"1\"") + Form("H2", "HiddenForm=\"1\"") + Form("H3", "HiddenForm=\"1\""));
    OpeningBrowser browser;
    ASSERT_TRUE(browser.OpenProject(Text(path), 0));
    // The main hidden form is not opened a second time.
    browser.GetHiddenViewBrowser().ProcessFormRequests();
    ASSERT_NE(browser.GetHiddenViewBrowser().GetForm(), nullptr);
    EXPECT_EQ(browser.GetHiddenViewBrowser().GetForm()->GetName().ToUtf8(), "H");
    ASSERT_EQ(browser.GetHiddenViews().GetCount(), 2u);
    // A fast tick lets the hidden views take their forms.
    browser.OnProjectCommand(0, std::monostate{});
    std::vector<std::string> shown;
    for (size_t i = 0; i < browser.GetHiddenViews().GetCount(); ++i) {
        CNPForm* form = browser.GetHiddenViews().GetAt(i)->GetForm();
        shown.push_back(form ? form->GetName().ToUtf8() : "-");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"H2", "H3"}));

    EXPECT_FALSE(browser.OpenHiddenForm(Text("Nope")));
    EXPECT_EQ(browser.GetHiddenViews().GetCount(), 2u);
    EXPECT_TRUE(browser.OpenHiddenForm(Text("Main")));
    EXPECT_EQ(browser.GetHiddenViews().GetCount(), 3u);

    browser.CloseProject();
    EXPECT_EQ(browser.GetHiddenViews().GetCount(), 0u);
    EXPECT_EQ(browser.GetHiddenViewBrowser().GetForm(), nullptr);
}

TEST_F(OpeningOpen, IniFileAndCommandLineOverridesSetRootProperties) {
    {
        std::ofstream ini(m_folder / "site.ini");
        ini << "[A]\nTitle=from A\n[B]\nTitle=from B\n";
    }
    const std::string path =
        WriteProject("p.xml", "DefaultForm=\"Main\" Inifile=\"site.ini\" InifileSection=\"[A]\"", Form("Main"));
    struct Case {
        const char* name;
        const char* section;  // the command line's; null: none
        const char* title;
    } cases[] = {{"project's section", nullptr, "from A"}, {"command line's section", "[B]", "from B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpeningBrowser browser;
        if (c.section) browser.m_iniFileSection = Text(c.section);
        ASSERT_TRUE(browser.OpenProject(Text(path), 0));
        EXPECT_EQ(browser.GetRoot()->GetSettings().title.ToUtf8(), c.title);
    }
}

TEST_F(OpeningOpen, HttpAndHttpsSourcesTakeTheirFolderAddress) {
    struct Case {
        const char* source;
        const char* base;
    } cases[] = {{"http://127.0.0.1:1", "http://127.0.0.1:1/"},
                 {"http://127.0.0.1:1/dir/p.xml", "http://127.0.0.1:1/dir/"},
                 {"https://127.0.0.1:1", "https://127.0.0.1:1/"},
                 {"https://127.0.0.1:1/dir/p.xml", "https://127.0.0.1:1/dir/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        OpeningBrowser browser;
        // Nothing listens there: the open fails, but the source was classified first.
        EXPECT_FALSE(browser.OpenProject(Text(c.source), 0));
        EXPECT_EQ(browser.GetOpenKind(), CNPProjectBrowser::kOpenHttp);
        EXPECT_EQ(browser.GetBaseFolder().ToUtf8(), c.base);
        EXPECT_FALSE(browser.IsLocalFile());
    }
}

}  // namespace
