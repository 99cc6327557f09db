// The program installed the way users get it: `cmake --install` of this build into a scratch
// prefix, and the Debian package unpacked into a scratch root (when one was built, by
// scripts/package or at the path in TRELLANE_DEB). Either installed program opens the installed
// demo and shows its first form; the desktop entry, file types, icons and manual page are there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/build_paths.h"
#include "system/system_test_support.h"

namespace systemtest {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kHeaderBlue = 0x4285F4;  // the demo header's fill

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The installed tree below prefix (/usr of a package, the prefix itself of `cmake --install`):
// its files, then its program on its demo up to the demo's first form.
void ExpectInstalledProgramRuns(Session& session, const fs::path& prefix) {
    const fs::path share = prefix / "share";
    const std::string desktop = ReadText(share / "applications/trellane-browser.desktop");
    EXPECT_NE(desktop.find("Exec=trellane-browser %f"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("application/x-trellane-project+xml"), std::string::npos) << desktop;
    const std::string mime = ReadText(share / "mime/packages/trellane-browser.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.brw\"/>"), std::string::npos);
    EXPECT_NE(mime.find("&lt;FORMROOT"), std::string::npos);
    EXPECT_EQ(mime.find("*.xml"), std::string::npos) << "XML files in general are not ours";
    EXPECT_TRUE(fs::exists(share / "icons/hicolor/scalable/apps/trellane-browser.svg"));
    EXPECT_TRUE(fs::exists(share / "icons/hicolor/48x48/apps/trellane-browser.png"));
    const std::string manual = ReadText(share / "man/man1/trellane-browser.1");
    for (const char* option : {"InstanceMax:", "InstanceName:", "startupwaitingtime:", "inifile:", "inifilesection:",
                               "login:", "show:hide", "clientinifile:"})
        EXPECT_NE(manual.find(option), std::string::npos) << option;
    EXPECT_TRUE(fs::exists(prefix / "bin/trellane-printimage"));
    // The web engine module, where the installed program's run path finds it.
    EXPECT_TRUE(fs::exists(prefix / "lib/trellane-browser/trellane-web-engine.so"));

    Program& program = session.StartProgram(prefix / "bin/trellane-browser",
                                            {(share / "trellane-browser/examples/demo/demo.xml").string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    EXPECT_TRUE(WaitForTitle(session, *window, "Trellane demo - Start")) << program.Output();
    EXPECT_TRUE(WaitForColor(session, *window, kHeaderBlue, 60s, 5000)) << program.Output();
}

TEST(InstalledProgram, CmakeInstallPutsTheProgramAndItsFilesInTheUsualPlacesAndItRunsTheDemo) {
    Session session;
    const fs::path prefix = session.Temp("prefix");
    ASSERT_EQ(
        RunCommand({testsupport::kCMakeCommand, "--install", testsupport::kBinaryDir, "--prefix", prefix.string()}), 0);
    ExpectInstalledProgramRuns(session, prefix);
}

// Without its web engine module the installed program still shows the form: the web object's
// place holds the reason (dark text on the window's grey) instead of a page, and nothing crashes.
TEST(InstalledProgram, WithoutTheWebEngineModuleAWebObjectSaysWhyAndTheProgramGoesOn) {
    Session session;
    const fs::path prefix = session.Temp("prefix");
    ASSERT_EQ(
        RunCommand({testsupport::kCMakeCommand, "--install", testsupport::kBinaryDir, "--prefix", prefix.string()}), 0);
    ASSERT_TRUE(fs::remove(prefix / "lib/trellane-browser/trellane-web-engine.so"));
    constexpr uint32_t kFormBlue = 0x0000FF;
    const fs::path project = session.WriteFile(
        "web.xml", ProjectXml("DefaultForm=\"Main\"",
                              "<OBJ clid=\"Form\" Name=\"Main\" Width=\"400\" Height=\"300\" FillColor=\"#0000FF\">"
                              "<OBJ clid=\"WebBrowser\" Name=\"Web\" Left=\"20\" Top=\"20\" Width=\"300\" "
                              "Height=\"120\"/></OBJ>"));
    Program& program = session.StartProgram(prefix / "bin/trellane-browser", {project.string()});
    const auto window = WaitForMainWindow(session, program);
    ASSERT_TRUE(window) << program.Output();
    ASSERT_TRUE(WaitForColor(session, *window, kFormBlue, 60s, 5000)) << program.Output();
    // The reason stands over the object: a block of the form that is not blue, with dark text in it.
    const bool reasonShown = Session::WaitUntil(
        [&] {
            const Image shot = session.Capture(*window);
            const FormArea form = FindColorArea(shot, kFormBlue);
            if (!form.found) return false;
            const Rect object{form.rect.x + form.rect.width / 20, form.rect.y + form.rect.height / 15,
                              form.rect.width / 2, form.rect.height / 5};
            const int blue = shot.Count(object, kFormBlue);
            const int dark = shot.Count(object, 0x000000, 80);
            return blue < object.width * object.height / 10 && dark > 50;
        },
        30s);
    EXPECT_TRUE(reasonShown) << program.Output();
    EXPECT_TRUE(program.Running()) << program.Output();
}

TEST(InstalledProgram, TheDebianPackageUnpackedRunsTheDemo) {
    fs::path package;
    if (const char* given = std::getenv("TRELLANE_DEB"); given != nullptr && *given != '\0') {
        package = given;
    } else if (fs::is_directory(Session::SourceDir() / "build-release")) {
        for (const fs::directory_entry& entry : fs::directory_iterator(Session::SourceDir() / "build-release"))
            if (entry.path().extension() == ".deb") package = entry.path();
    }
    if (package.empty()) GTEST_SKIP() << "no package built (scripts/package makes one)";
    Session session;
    const fs::path root = session.Temp("root");
    ASSERT_EQ(RunCommand({"dpkg-deb", "-x", package.string(), root.string()}), 0) << package;
    ExpectInstalledProgramRuns(session, root / "usr");
}

}  // namespace
}  // namespace systemtest
