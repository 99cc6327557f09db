// Copy, cut and paste through the real desktop clipboard under offscreen Qt, the grid's picture
// as a .bmp file, and printing through a stand-in image printing program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "grids/cell_store.h"
#include "grids/grid_ranges.h"
#include "methods_test_support.h"
#include "platform/clipboard.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "platform/window.h"
#include "support/scoped_env.h"

using gridtest::MakeGrid;
using methodtest::Bool;
using methodtest::Call;
using methodtest::Num;
using methodtest::TempDir;
using methodtest::Text;
using platform::String;

namespace {

// Offscreen Qt with the desktop clipboard, and the user's folders inside a folder of the test.
class MethodsDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_platform = new testsupport::ScopedEnv("QT_QPA_PLATFORM", "offscreen");
        s_session = new platform::WidgetSession();
    }
    static void TearDownTestSuite() {
        delete s_session;
        s_session = nullptr;
        delete s_platform;
        s_platform = nullptr;
    }
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, m_dir.Path().c_str(), 1);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    static String ClipboardText() {
        String text;
        if (platform::Clipboard* clipboard = platform::GetClipboard()) clipboard->GetText(13, text);
        return text;
    }
    static void SetClipboardText(const String& text) {
        if (platform::Clipboard* clipboard = platform::GetClipboard()) clipboard->SetText(13, text);
    }

    static platform::WidgetSession* s_session;
    static testsupport::ScopedEnv* s_platform;
    TempDir m_dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

platform::WidgetSession* MethodsDesktop::s_session = nullptr;
testsupport::ScopedEnv* MethodsDesktop::s_platform = nullptr;

}  // namespace

TEST_F(MethodsDesktop, CopyWritesTabsAndLineFeeds) {
    ASSERT_NE(platform::GetClipboard(), nullptr);
    auto grid = MakeGrid(0, 0, 3, 3);
    grid->SetCellData(0, 0, u"1");
    grid->SetCellData(1, 0, u"2");
    grid->SetCellData(0, 1, u"3");
    grid->SetCellData(1, 1, u"4\tx\r\n");
    EXPECT_TRUE(Call(*grid, u"Copy", {Text(u"range"), Num(0), Num(0), Num(1), Num(1)}).Ok());
    EXPECT_EQ(ClipboardText(), u"1\t2\n3\t4x");

    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCell, u"edit", 0, 0));
    EXPECT_TRUE(Call(*grid, u"Cut", {Text(u"row"), Num(0)}).Ok());
    EXPECT_EQ(ClipboardText(), u"1\t2\t");
    EXPECT_EQ(grid->GetCellData(0, 0), u"");   // typed into: cleared
    EXPECT_EQ(grid->GetCellData(1, 0), u"2");  // a label keeps its text
    EXPECT_FALSE(Call(*grid, u"Copy", {Text(u"rows")}).Ok());
}

TEST_F(MethodsDesktop, PasteFillsEditableCellsWithinTheGrid) {
    auto grid = MakeGrid(0, 0, 2, 4);
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetAll, u"edit", 0, 0));
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCell, u"label", 2, 1));
    grid->SetCellData(2, 1, u"keep");
    SetClipboardText(u"x\ty\r\n");
    EXPECT_TRUE(Call(*grid, u"Paste", {Text(u"cell"), Num(1), Num(1)}).Ok());
    EXPECT_EQ(grid->GetCellData(1, 1), u"x");
    EXPECT_EQ(grid->GetCellData(2, 1), u"keep");
    EXPECT_EQ(grid->GetCellData(3, 1), u"");  // y went to the label's place and was passed over

    SetClipboardText(u"a\tb\tc\td\te\nf\ng\nh");
    ASSERT_TRUE(grid->SelectCell(2, 0, 2, 0, -1, -1));
    EXPECT_TRUE(Call(*grid, u"Paste", {Text(u"cursor")}).Ok());
    EXPECT_EQ(grid->GetCellData(2, 0), u"a");
    EXPECT_EQ(grid->GetCellData(3, 0), u"b");
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->GetColCount(), 4);
    EXPECT_FALSE(Call(*grid, u"Paste", {Text(u"here")}).Ok());
}

TEST_F(MethodsDesktop, PictureIsABitmapOfTheRequestedSize) {
    auto grid = MakeGrid(1, 1, 3, 3);
    const std::string path = m_dir.File("grid.bmp");
    ASSERT_TRUE(grid->RenderToBitmapFile(String(path.c_str()).view(), 40, 30));
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    ASSERT_TRUE(in);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    int32_t width = 0;
    int32_t height = 0;
    std::memcpy(&width, header + 18, 4);
    std::memcpy(&height, header + 22, 4);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(std::abs(height), 30);
    EXPECT_FALSE(grid->RenderToBitmapFile(String(m_dir.File("no/such/folder/x.bmp").c_str()).view(), 0, 30));
}

TEST_F(MethodsDesktop, PrintHandsEachPageToThePrintingProgramAndRestoresTheView) {
    const std::string log = m_dir.File("printed");
    const std::string script = m_dir.File("fake-printer");
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in /title:*) echo \"$a\" >> '" << log << "';; esac; done\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    auto& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey),
              platform::RegistryStatus::Ok);
    ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey, u"printimage.exe",
                             platform::MakeRegistryString(String(script.c_str()).view())),
              platform::RegistryStatus::Ok);

    auto grid = MakeGrid(1, 1, 50, 3);
    Call(*grid, u"ScrollCell", {Text(u"row"), Num(7)});
    Call page(*grid, u"Print",
              {Text(u"Sheet [PAGE]"), Text(u""), Text(u"A4"), Text(u"landscape"), Text(u""), Text(u""), Num(200),
               Num(100), Bool(true)});
    EXPECT_TRUE(page.Ok());
    EXPECT_EQ(grid->GetPaintState().topRow, 7);
    EXPECT_EQ(grid->GetPaintState().printMode, 0);
    // The program runs on its own: wait for its line.
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(log);
        std::getline(in, text);
    }
    EXPECT_EQ(text, "/title:Sheet 1");

    // A page that cannot be drawn fails and still puts the view back.
    Call bad(*grid, u"Print",
             {Text(u""), Text(u""), Text(u"A4"), Text(u"landscape"), Text(u""), Text(u""), Num(0), Num(0)});
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(grid->GetPaintState().topRow, 7);
    EXPECT_EQ(grid->GetPaintState().printMode, 0);
}
