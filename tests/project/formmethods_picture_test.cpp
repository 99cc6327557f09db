// The form's picture methods with real windows under the off-screen windowing system and real
// files read back by ImageMagick's identify: screenshots of the view's window, thumbnails of the
// view's current form, and both printed through a stand-in image printing program, with no
// temporary file left when it cannot start.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formmethods_test_support.h"
#include "frames_test_support.h"
#include "platform/device_context.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "platform/window.h"
#include "support/image_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using testsupport::FilesIn;
using testsupport::Identify;

using namespace formmethods_test;
using platform::String;

// A top-level window painted in one colour.
class PaintedWindow : public platform::Window {
protected:
    void OnPaint(platform::DeviceContext& dc) override { dc.FillRect(GetClientRect(), 0x000000FF); }
};

class FormMethodsPicture : public frames_test::WidgetSuite {
protected:
    void SetUp() override {
        WidgetSuite::SetUp();
        ASSERT_FALSE(m_dir.path().empty());
        std::filesystem::create_directories(m_out);
        std::filesystem::create_directories(m_dir.path() + "/run");
        std::filesystem::create_directories(m_dir.path() + "/config");
        ASSERT_TRUE(m_window.Create(nullptr, platform::Rect{0, 0, 160, 120}, platform::ws::kVisible));
        const platform::Image whole = m_window.Grab(true);
        ASSERT_FALSE(whole.IsNull());
        m_wholeSize = std::to_string(whole.GetWidth()) + " " + std::to_string(whole.GetHeight());
        m_view.captureWindow = &m_window;
        m_view.currentForm = m_form.get();
    }
    void TearDown() override { m_window.Destroy(); }

    bool Run(std::u16string_view method, const std::vector<CNValue*>& args = {}) {
        m_result.SetBool(1);
        return Call(m_form.get(), method, args, m_result);
    }
    // Whether the last call reported success (the preset true left as it was).
    bool Succeeded() const { return IsPresetTrue(m_result); }

    String Out(const std::string& name) const { return String((m_out + "/" + name).c_str()); }
    std::string TempFolder() const { return m_dir.path() + "/run/trellane-browser/tmp"; }

    void MapPrinter(const std::string& program) {
        auto& store = platform::GetRegistryStore();
        ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey),
                  platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey, u"printimage.exe",
                                 platform::MakeRegistryString(String(program.c_str()).view())),
                  platform::RegistryStatus::Ok);
    }
    // A printing program that notes its arguments one a line and copies the file it was given.
    std::string FakePrinter(const std::string& log) {
        return testsupport::WriteScript(
            m_dir.path(), "fake-printer",
            "for a in \"$@\"; do echo \"[$a]\"; case \"$a\" in /file:*) /bin/cp \"${a#/file:}\" '" + m_out +
                "/copy';; esac; done > '" + log + "'; /bin/touch '" + log + ".done'");
    }

    testsupport::TempDir m_dir{"formmethods"};
    std::string m_out = m_dir.path() + "/out";
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", (m_dir.path() + "/run").c_str()};
    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir.path() + "/config").c_str()};
    testsupport::ScopedEnv m_path{"PATH", m_dir.path().c_str()};
    PaintedWindow m_window;
    std::string m_wholeSize;
    MethodView m_view;
    Owned<CNPForm> m_form{forms_test::NewForm(&m_view, 200, 100)};
    CNValue m_result;
};

TEST_F(FormMethodsPicture, ScreenshotsOfTheViewsWindow) {
    CNValue jpg(u"jpg"), upper(u"JPEG"), w(320.0), h(240.0), minus(-1.0);
    struct Case {
        const char* file;
        std::vector<CNValue*> rest;  // the arguments after the path
        std::string identified;
    };
    const std::vector<Case> cases = {
        {"shot.jpg", {&jpg, &w, &h}, "JPEG 320 240"},
        {"shot2.jpg", {&upper}, "JPEG " + m_wholeSize},
        {"shot.bmp", {}, "BMP3 " + m_wholeSize},
        {"shot2.bmp", {&minus, &w, &h}, "BMP3 320 240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CNValue path(Out(c.file).view());
        std::vector<CNValue*> args{&path};
        args.insert(args.end(), c.rest.begin(), c.rest.end());
        ASSERT_TRUE(Run(u"TakeScreenshot", args));
        EXPECT_TRUE(Succeeded());
        EXPECT_EQ(Identify(m_out + "/" + c.file), c.identified);
    }
}

TEST_F(FormMethodsPicture, NoScreenshotWithoutAWindowOrAFolder) {
    CNValue missing(String((m_dir.path() + "/missing/shot.bmp").c_str()).view());
    ASSERT_TRUE(Run(u"TakeScreenshot", {&missing}));
    EXPECT_FALSE(Succeeded());
    // A view without a window to take gives nothing, and never the desktop instead.
    CNValue path(Out("none.bmp").view());
    m_view.captureWindow = nullptr;
    ASSERT_TRUE(Run(u"TakeScreenshot", {&path}));
    EXPECT_FALSE(Succeeded());
    // A hidden window is not taken.
    m_view.captureWindow = &m_window;
    m_window.Show(false);
    ASSERT_TRUE(Run(u"TakeScreenshot", {&path}));
    EXPECT_FALSE(Succeeded());
    EXPECT_TRUE(FilesIn(m_out).empty());
}

TEST_F(FormMethodsPicture, ThumbnailsOfTheViewsCurrentForm) {
    CNValue bmp(u"bmp"), jpg(u"jpg"), w(60.0), h(40.0), minus(-1.0), na;
    na.SetElement(CNValue::ELEMENT());
    struct Case {
        const char* file;
        std::vector<CNValue*> rest;
        const char* identified;
    };
    const Case cases[] = {
        {"own.bmp", {&bmp, &minus, &minus}, "BMP3 200 100"},
        {"default.bmp", {}, "BMP3 200 100"},
        {"left-out.bmp", {&na, &na, &na, &na}, "BMP3 200 100"},
        {"small.jpg", {&jpg, &w, &h}, "JPEG 60 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CNValue path(Out(c.file).view());
        std::vector<CNValue*> args{&path};
        args.insert(args.end(), c.rest.begin(), c.rest.end());
        ASSERT_TRUE(Run(u"TakeThumbnail", args));
        EXPECT_TRUE(Succeeded());
        EXPECT_EQ(Identify(m_out + "/" + c.file), c.identified);
    }
    EXPECT_TRUE(FilesIn(TempFolder()).empty());

    CNValue missing(String((m_dir.path() + "/missing/t.bmp").c_str()).view());
    ASSERT_TRUE(Run(u"TakeThumbnail", {&missing}));
    EXPECT_FALSE(Succeeded());
    // A view that shows no form has nothing to draw.
    CNValue path(Out("none.bmp").view());
    m_view.currentForm = nullptr;
    ASSERT_TRUE(Run(u"TakeThumbnail", {&path}));
    EXPECT_FALSE(Succeeded());
    EXPECT_FALSE(std::filesystem::exists(m_out + "/none.bmp"));
}

TEST_F(FormMethodsPicture, PrintingHandsTheProgramATemporaryBitmap) {
    CNValue title(u"T"), printer(u"P"), paper(u"A3"), portrait(u"portrait"), doc(u"D"), footer(u"F"), w(60.0), h(30.0),
        language(u"");
    struct Case {
        const char16_t* method;
        std::vector<CNValue*> args;
        std::string options;  // the arguments after the file
        std::string identified;
    };
    const std::vector<Case> cases = {
        {u"PrintScreenshot", {}, "[/paper:A4]\n[/orient:landscape]\n[/del]\n", "BMP3 " + m_wholeSize},
        {u"PrintScreenshot",
         {&title, &printer, &paper, &portrait, &doc, &footer, &w, &h},
         "[/printer:P]\n[/paper:A3]\n[/orient:portrait]\n[/title:T]\n[/footer:F]\n[/doc:D]\n[/del]\n",
         "BMP3 60 30"},
        {u"PrintThumbnail", {}, "[/paper:A4]\n[/orient:landscape]\n[/del]\n", "BMP3 200 100"},
        {u"PrintThumbnail",
         {&title, &printer, &paper, &portrait, &doc, &footer, &w, &h, &language},
         "[/printer:P]\n[/paper:A3]\n[/orient:portrait]\n[/title:T]\n[/footer:F]\n[/doc:D]\n[/del]\n",
         "BMP3 60 30"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        const std::string log = m_out + "/args" + std::to_string(i);
        MapPrinter(FakePrinter(log));
        ASSERT_TRUE(Run(c.method, c.args));
        EXPECT_TRUE(Succeeded());
        const std::string args = testsupport::ReadWhenDone(log);
        const std::string filePrefix = "[/file:" + TempFolder() + "/panel";
        EXPECT_EQ(args.rfind(filePrefix, 0), 0u) << args;
        EXPECT_EQ(args.substr(args.find('\n') + 1), c.options);
        EXPECT_EQ(Identify(m_out + "/copy"), c.identified);
        std::filesystem::remove(m_out + "/copy");
    }
}

TEST_F(FormMethodsPicture, NoTemporaryFileRemainsWhenThePrinterCannotStart) {
    MapPrinter("/no/such/printer");
    for (const char16_t* method : {u"PrintScreenshot", u"PrintThumbnail"}) {
        SCOPED_TRACE(String(method).ToUtf8());
        ASSERT_TRUE(Run(method));
        EXPECT_FALSE(Succeeded());
        EXPECT_TRUE(FilesIn(TempFolder()).empty());
    }
    // Nothing to take: no file made at all.
    m_view.captureWindow = nullptr;
    m_view.currentForm = nullptr;
    for (const char16_t* method : {u"PrintScreenshot", u"PrintThumbnail"}) {
        ASSERT_TRUE(Run(method));
        EXPECT_FALSE(Succeeded());
    }
    EXPECT_TRUE(FilesIn(TempFolder()).empty());
}

}  // namespace
