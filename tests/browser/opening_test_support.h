// Test support for the opening tests: the lower layers' classes registered for one suite, a
// project browser that records its messages, questions, dialog forms and main-frame posts, and
// small project files written into a temporary folder. For tests only.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/startup_sequence.h"
#include "browser/files/login_file.h"
#include "browser/project/project_browser.h"
#include "core/object_class_registrations.h"
#include "lower_layer_classes.h"
#include "objects/startup_steps.h"
#include "project/startup_steps.h"
#include "util/startup_steps.h"

namespace openingtest {

// Messages and questions: records both; questions get the answer set.
class RecordingUi : public browser::LoginUi {
public:
    void ShowMessage(const platform::String& text) override { messages.push_back(text.ToUtf8()); }
    bool AskYesNo(const platform::String& text) override {
        questions.push_back(text.ToUtf8());
        return answer;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answer = true;
};

class OpeningBrowser : public CNPProjectBrowser {
public:
    OpeningBrowser() { SetLoginUi(&ui); }
    ~OpeningBrowser() override { CloseProject(); }

    using CNPProjectBrowser::SetLoginServer;
    using CNPProjectBrowser::SetProjectInitialized;
    using CNPProjectBrowser::SetRoot;
    using CNPProjectBrowser::SetRunning;
    using CNPProjectBrowser::SetTagServerSuite;

    // A dialog form as name and the first argument's text.
    struct Dialog {
        std::string form;
        std::string text;
    };

    RecordingUi ui;
    std::vector<Dialog> dialogs;
    std::vector<std::pair<uint16_t, uint32_t>> mainFramePosts;
    std::vector<bool> fullScreenRequests;
    // Dialog forms really open instead of being recorded.
    bool openDialogs = false;

protected:
    bool OpenDialogForm(std::u16string_view formName, CNValue::ArgumentList& arguments, std::u16string_view method,
                        int32_t option) override {
        if (openDialogs) return CNPProjectBrowser::OpenDialogForm(formName, arguments, method, option);
        dialogs.push_back({platform::String(formName).ToUtf8(), arguments.empty() || !arguments.back()
                                                                    ? std::string()
                                                                    : arguments.back()->GetText().ToUtf8()});
        return true;
    }
    void PostMainFrameCommand(uint16_t code, uint32_t objectId) override {
        mainFramePosts.emplace_back(code, objectId);
    }
    void ApplyStartupFullScreen(bool on) override { fullScreenRequests.push_back(on); }
};

// The classes of the lower layers ("Form", "Folder", ...) for the suite; undone afterwards.
class ClassesSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_ran = browsertest::LowerLayerClasses::Bind(); }
    static void TearDownTestSuite() { browsertest::LowerLayerClasses::Unbind(); }
    void SetUp() override {
        ASSERT_TRUE(s_ran);
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        m_savedFolder = buffer;
        m_folder =
            std::filesystem::temp_directory_path() / ("opening_" + std::to_string(getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // Opening a local file enters its folder.
        std::filesystem::current_path(m_savedFolder);
        std::filesystem::remove_all(m_folder);
    }

    // Writes a project file: FORMROOT with the attributes, holding the forms' OBJ elements.
    std::string WriteProject(const std::string& name, const std::string& rootAttributes, const std::string& forms) {
        const std::filesystem::path path = m_folder / name;
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><FORMROOT clid=\"Client\" Name=\"proj\" "
            << rootAttributes << ">" << forms << "</FORMROOT></ROOT>\n";
        return path.string();
    }
    static std::string Form(const std::string& name, const std::string& extra = std::string()) {
        return "<OBJ clid=\"Form\" Name=\"" + name + "\" " + extra + "/>";
    }

    static inline bool s_ran = false;
    std::filesystem::path m_folder;
    std::string m_savedFolder;
};

// A script for an XML attribute: its ' become quotes.
inline std::string Script(std::string text) {
    std::string out;
    for (char c : text) out += c == '\'' ? std::string("&quot;") : std::string(1, c);
    return out;
}

inline platform::String Text(const std::string& utf8) { return platform::String::FromUtf8(utf8); }

// The main view's current form name after the queued requests ran; "" without one.
inline std::string ShownForm(CNPProjectBrowser& browser) {
    CNPView* view = browser.GetMainView();
    if (!view) return "<no view>";
    view->ProcessFormRequests();
    CNPForm* form = view->GetForm();
    return form ? form->GetName().ToUtf8() : std::string();
}

}  // namespace openingtest
