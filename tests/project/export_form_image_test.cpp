// A form's picture drawn off screen into real files, read back by ImageMagick's identify and by
// our image reader: the form's own size and a chosen one (the drawing follows the zoom), BMP
// only for the exact type "bmp", no file left besides the target, missing folders, the view
// rectangle and theme put back, the language given or the form's, and printing through a
// stand-in printing program, with the temporary file removed when that cannot start.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "objects/objects_test_support.h"
#include "platform/device_context.h"
#include "platform/image_file.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "project/form.h"
#include "project/form_image_export.h"
#include "project/root_client.h"
#include "support/image_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

using testsupport::FilesIn;
using testsupport::Identify;

using objects_test::Owned;
using platform::String;

constexpr uint32_t kUndrawn = 0x00000000;
constexpr uint32_t kThemeA = 0x00FF0000;  // "#0000FF" as 0x00BBGGRR
constexpr uint32_t kThemeB = 0x0000FF00;

// Fills its view rectangle with the theme colour "@ExportColor" and notes the theme and the
// language it was drawn in.
class ThemedBox : public objects_test::TestObject {
public:
    using TestObject::TestObject;
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double, double) override {
        dc->FillRect(viewRect, CQGlobal::Instance().GetThemeColor(u"@ExportColor")->GetColor());
        CQGlobal::Instance().GetThemeName(drawnTheme);
        CQGlobal::Instance().GetLanguageName(drawnLanguage);
    }
    String drawnTheme;
    String drawnLanguage;
};

class ExportFormImage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.path().empty());
        std::filesystem::create_directories(m_out);
        std::filesystem::create_directories(m_dir.path() + "/run");
        CQGlobal& global = CQGlobal::Instance();
        global.GetThemeName(m_oldTheme);
        global.GetLanguageName(m_oldLanguage);
        global.LoadThemes(u"[ExportA]\n@ExportColor=#0000FF\n[ExportB]\n@ExportColor=#00FF00", u"ExportA");
        global.LoadLanguages(u"[de]\n@ExportWord=Wort\n[fr]\n@ExportWord=Mot\n[en]\n@ExportWord=Word", u"en");

        m_view.root = m_root.get();
        m_form->AttachToView(nullptr, &m_view, true);
        m_form->SetRect({0, 0, 120, 80});
        m_form->SetProperty(u"VisualTheme", CNValue(u"ExportB"));
        m_box = new ThemedBox(u"Box");
        m_form->AddChild(m_box);
        m_box->SetRect({10, 10, 50, 40});
        m_box->AttachToView(nullptr, &m_view, true);
    }
    void TearDown() override {
        CQGlobal::Instance().LoadThemes(u"", m_oldTheme);
        CQGlobal::Instance().LoadLanguages(u"", m_oldLanguage);
    }

    // Where the per-user temporary files go while the test runs.
    std::string TempFolder() const { return m_dir.path() + "/run/trellane-browser/tmp"; }

    testsupport::TempDir m_dir{"export_form"};
    std::string m_out = m_dir.path() + "/out";
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", (m_dir.path() + "/run").c_str()};
    Owned<CNPRootClient> m_root{new CNPRootClient()};
    objects_test::FakeView m_view;
    Owned<CNPForm> m_form{new CNPForm()};
    ThemedBox* m_box = nullptr;
    String m_oldTheme;
    String m_oldLanguage;
};

TEST_F(ExportFormImage, OwnSizeGivesTheFormsSizeInTheTypesFormat) {
    struct Case {
        const char16_t* type;
        const char* format;
    };
    const Case cases[] = {{u"bmp", "BMP"}, {u"BMP", "JPEG"}, {u"jpg", "JPEG"}, {u"", "JPEG"}, {u"png", "JPEG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.type).ToUtf8());
        std::filesystem::remove_all(m_out);
        std::filesystem::create_directories(m_out);
        const std::string file = m_out + "/thumb";
        m_form->SetViewRect({3, 4, 63, 44});
        ASSERT_TRUE(RenderFormToImageFile(m_form.get(), String(file.c_str()), c.type, project::kFormOwnSize,
                                          project::kFormOwnSize, u""));
        const std::string identified = Identify(file);
        EXPECT_EQ(identified.substr(0, identified.find(' ')).rfind(c.format, 0), 0u) << identified;
        EXPECT_EQ(identified.substr(identified.find(' ')), " 120 80");
        // Nothing but the target, here or in the temporary folder.
        EXPECT_EQ(FilesIn(m_out), std::vector<std::string>{"thumb"});
        EXPECT_TRUE(FilesIn(TempFolder()).empty());
        EXPECT_EQ(m_form->GetViewRect(), (platform::Rect{3, 4, 63, 44}));
    }
}

TEST_F(ExportFormImage, AChosenSizeZoomsTheDrawing) {
    const std::string file = m_out + "/wide.bmp";
    ASSERT_TRUE(RenderFormToImageFile(m_form.get(), String(file.c_str()), u"bmp", 240, 40, u""));
    EXPECT_EQ(Identify(file), "BMP3 240 40");
    const platform::Image picture = platform::LoadImageFile(String(file.c_str()));
    ASSERT_FALSE(picture.IsNull());
    // The box (10, 10)-(50, 40) at zoom 2 x 0.5 covers (20, 5)-(100, 20), in the form's theme.
    struct Probe {
        int32_t x;
        int32_t y;
        uint32_t color;
    };
    for (const Probe& p : {Probe{20, 5, kThemeB}, Probe{99, 19, kThemeB}, Probe{19, 10, kUndrawn},
                           Probe{100, 10, kUndrawn}, Probe{50, 20, kUndrawn}, Probe{239, 39, kUndrawn}})
        EXPECT_EQ(picture.GetPixel(p.x, p.y) & 0x00FFFFFF, p.color) << p.x << "," << p.y;
}

TEST_F(ExportFormImage, FailsWithoutWritingForMissingFoldersAndEmptySizes) {
    const std::string missing = m_dir.path() + "/missing";
    for (const char16_t* type : {u"bmp", u"jpg"}) {
        EXPECT_FALSE(RenderFormToImageFile(m_form.get(), String((missing + "/x").c_str()), type, -1, -1, u""));
        EXPECT_FALSE(RenderFormToImageFile(m_form.get(), String((m_out + "/x").c_str()), type, 0, 10, u""));
        EXPECT_FALSE(RenderFormToImageFile(nullptr, String((m_out + "/x").c_str()), type, 10, 10, u""));
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_TRUE(FilesIn(m_out).empty());
    EXPECT_TRUE(FilesIn(TempFolder()).empty());
    // A form of no size has no picture of its own size.
    m_form->SetRect({0, 0, 0, 80});
    EXPECT_FALSE(RenderFormToImageFile(m_form.get(), String((m_out + "/x").c_str()), u"bmp", -1, -1, u""));
}

TEST_F(ExportFormImage, DrawsInTheFormsThemeAndTheLanguageGiven) {
    struct Case {
        const char16_t* given;
        const char16_t* formLanguage;
        const char* drawnIn;
    };
    const Case cases[] = {{u"de", u"fr", "de"}, {u"", u"fr", "fr"}, {u"de", u"", "de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.drawnIn).ToUtf8());
        CQGlobal::Instance().SelectTheme(u"ExportA");
        CQGlobal::Instance().SelectLanguage(u"en");
        m_form->SetProperty(u"LocaleLanguage", CNValue(c.formLanguage));
        ASSERT_TRUE(RenderFormToImageFile(m_form.get(), String((m_out + "/t.bmp").c_str()), u"bmp", -1, -1, c.given));
        EXPECT_EQ(m_box->drawnTheme, u"ExportB");
        EXPECT_EQ(m_box->drawnLanguage.ToUtf8(), c.drawnIn);
        // The theme comes back; the language stays.
        String theme;
        CQGlobal::Instance().GetThemeName(theme);
        EXPECT_EQ(theme, u"ExportA");
        EXPECT_EQ(CQGlobal::Instance().GetThemeColor(u"@ExportColor")->GetColor(), kThemeA);
        String language;
        CQGlobal::Instance().GetLanguageName(language);
        EXPECT_EQ(language.ToUtf8(), c.drawnIn);
    }
}

// Printing goes through the image printing program the settings name; the settings store and
// the program search path are the test's own.
class PrintFormImageTest : public ExportFormImage {
protected:
    void SetUp() override {
        ExportFormImage::SetUp();
        std::filesystem::create_directories(m_dir.path() + "/config");
    }
    void MapPrinter(const std::string& program) {
        auto& store = platform::GetRegistryStore();
        ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey),
                  platform::RegistryStatus::Ok);
        ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey, u"printimage.exe",
                                 platform::MakeRegistryString(String(program.c_str()).view())),
                  platform::RegistryStatus::Ok);
    }

    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir.path() + "/config").c_str()};
    testsupport::ScopedEnv m_path{"PATH", m_dir.path().c_str()};
};

TEST_F(PrintFormImageTest, HandsTheProgramABitmapOfTheFormInTheUsersFolder) {
    const std::string log = m_out + "/args";
    // Notes its arguments and keeps a copy of the file before the browser could remove it.
    const std::string printer = testsupport::WriteScript(
        m_dir.path(), "fake-printer",
        "for a in \"$@\"; do echo \"[$a]\"; case \"$a\" in /file:*) /bin/cp \"${a#/file:}\" '" + m_out +
            "/copy';; esac; done > '" + log + "'; /bin/touch '" + log + ".done'");
    MapPrinter(printer);
    project::PrintImageOptions options;
    options.title = u"Title";
    options.paper = u"A4";
    ASSERT_TRUE(PrintFormImage(m_form.get(), options, -1, -1, u""));

    const std::string args = testsupport::ReadWhenDone(log);
    const std::string filePrefix = "[/file:" + TempFolder() + "/panel";
    EXPECT_EQ(args.rfind(filePrefix, 0), 0u) << args;
    EXPECT_NE(args.find("]\n[/paper:A4]\n[/title:Title]\n[/del]\n"), std::string::npos) << args;
    EXPECT_EQ(Identify(m_out + "/copy"), "BMP3 120 80");
}

TEST_F(PrintFormImageTest, RemovesTheTemporaryFileWhenTheProgramCannotStart) {
    MapPrinter("/no/such/printer");
    EXPECT_FALSE(PrintFormImage(m_form.get(), {}, -1, -1, u""));
    EXPECT_TRUE(FilesIn(TempFolder()).empty());
    // A picture that cannot be made leaves nothing either.
    EXPECT_FALSE(PrintFormImage(m_form.get(), {}, 0, 0, u""));
    EXPECT_TRUE(FilesIn(TempFolder()).empty());
}

}  // namespace
