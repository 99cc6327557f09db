// The screen-shot commands under the off-screen windowing system: the dialog's request, the kept
// last names and current folder, the picture files of the main frameset, and the second tick's
// post to the project window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/methods/screen_shot.h"
#include "pb_test_support.h"
#include "platform/window.h"

namespace {

using browser::SaveFileRequest;
using browser::ScreenShotCommands;
using browser::ScreenShotKind;
namespace fs = std::filesystem;

// The first bytes of a file; empty when it cannot be read.
std::string Head(const fs::path& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(count))) return {};
    return bytes;
}

class ScreenShot : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("commands_shot_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "elsewhere");
        m_savedFolder = fs::current_path();
        ASSERT_TRUE(m_main.Create(nullptr, platform::Rect{0, 0, 320, 240}, platform::ws::kVisible));
    }
    void TearDown() override {
        m_main.Destroy();
        fs::current_path(m_savedFolder);
        fs::remove_all(m_folder);
    }

    // A chooser that records each request, moves the current folder as a dialog may, and answers
    // the next path of the list (an empty one cancels).
    browser::SaveFileChooser Chooser(std::vector<std::string> answers) {
        m_answers = std::move(answers);
        return [this](const SaveFileRequest& request, platform::String& path) {
            m_requests.push_back(request);
            fs::current_path(m_folder / "elsewhere");
            const std::string answer = m_answers.empty() ? std::string() : m_answers.front();
            if (!m_answers.empty()) m_answers.erase(m_answers.begin());
            if (answer.empty()) return false;
            path = platform::String::FromUtf8(answer);
            return true;
        };
    }
    std::string File(const char* name) const { return (m_folder / name).string(); }

    platform::WidgetSession m_session;
    platform::Window m_main;
    fs::path m_folder;
    fs::path m_savedFolder;
    std::vector<std::string> m_answers;
    std::vector<SaveFileRequest> m_requests;
};

TEST_F(ScreenShot, ChosenFilesGetThePictureOfTheMainFramesetAndTheNameIsKeptPerKind) {
    pbtest::TestProjectBrowser pb;
    ASSERT_TRUE(pb.CreateFrameset(&m_main, &m_main));
    pb.GetMainFrameset()->MoveWindow(platform::Rect{0, 0, 320, 240});
    ScreenShotCommands commands(Chooser({File("a.bmp"), File("b.jpg"), File("c.bmp")}));

    EXPECT_TRUE(commands.SaveScreenShotBmp(pb));
    EXPECT_EQ(Head(File("a.bmp"), 2), "BM");
    EXPECT_EQ(commands.GetLastName(ScreenShotKind::Bitmap).ToUtf8(), File("a.bmp"));
    EXPECT_EQ(fs::current_path(), m_savedFolder);

    EXPECT_TRUE(commands.SaveScreenShotJpeg(pb));
    EXPECT_EQ(Head(File("b.jpg"), 2), "\xFF\xD8");
    EXPECT_EQ(commands.GetLastName(ScreenShotKind::Jpeg).ToUtf8(), File("b.jpg"));
    EXPECT_EQ(commands.GetLastName(ScreenShotKind::Bitmap).ToUtf8(), File("a.bmp"));

    EXPECT_TRUE(commands.SaveScreenShotBmp(pb));
    EXPECT_EQ(Head(File("c.bmp"), 2), "BM");

    ASSERT_EQ(m_requests.size(), 3u);
    EXPECT_EQ(m_requests[0].owner, &m_main);
    EXPECT_EQ(m_requests[0].filter.ToUtf8(), "Bitmap File (*.bmp)|*.bmp|All Files (*.*)|*.*||");
    EXPECT_EQ(m_requests[0].defaultExtension.ToUtf8(), "bmp");
    EXPECT_TRUE(m_requests[0].initialName.IsEmpty());
    EXPECT_EQ(m_requests[1].filter.ToUtf8(),
              "Jpeg File (*.jpg; *.jpeg; *.jpe)|*.jpg; *.jpeg; *.jpe|All Files (*.*)|*.*||");
    EXPECT_EQ(m_requests[1].defaultExtension.ToUtf8(), "jpg");
    EXPECT_TRUE(m_requests[1].initialName.IsEmpty());
    EXPECT_EQ(m_requests[2].initialName.ToUtf8(), File("a.bmp"));
}

TEST_F(ScreenShot, CancellingKeepsTheLastNameAndTheCurrentFolder) {
    pbtest::TestProjectBrowser pb;
    ASSERT_TRUE(pb.CreateFrameset(&m_main, &m_main));
    pb.GetMainFrameset()->MoveWindow(platform::Rect{0, 0, 320, 240});
    ScreenShotCommands commands(Chooser({File("a.bmp"), ""}));
    ASSERT_TRUE(commands.SaveScreenShotBmp(pb));
    EXPECT_FALSE(commands.SaveScreenShotBmp(pb));
    EXPECT_EQ(commands.GetLastName(ScreenShotKind::Bitmap).ToUtf8(), File("a.bmp"));
    EXPECT_EQ(fs::current_path(), m_savedFolder);
    EXPECT_EQ(m_requests.size(), 2u);
}

TEST_F(ScreenShot, WithoutAFramesetNothingIsWritten) {
    pbtest::TestProjectBrowser pb;  // no main frameset
    EXPECT_FALSE(browser::SaveScreenImage(pb, platform::String::FromUtf8(File("x.bmp")), platform::String(u"bmp")));
    ScreenShotCommands commands(Chooser({File("y.jpg")}));
    EXPECT_FALSE(commands.SaveScreenShotJpeg(pb));
    EXPECT_EQ(commands.GetLastName(ScreenShotKind::Jpeg).ToUtf8(), File("y.jpg"));  // the choice is kept
    EXPECT_FALSE(fs::exists(File("x.bmp")));
    EXPECT_FALSE(fs::exists(File("y.jpg")));
}

TEST_F(ScreenShot, TheSecondTickIsPostedToTheProjectWindow) {
    pbtest::TestProjectBrowser pb;
    if (!pb.GetProjectWnd().IsWindow()) {
        ASSERT_TRUE(pb.GetProjectWnd().Create());
    }
    EXPECT_TRUE(browser::PostSecondTick(pb));
    pb.GetProjectWnd().Destroy();
    EXPECT_FALSE(browser::PostSecondTick(pb));
}

}  // namespace
