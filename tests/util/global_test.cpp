// The CQGlobal instance's own members: program file, administrator flag, the languages and the
// default face taken from the locale environment, and the monitor list's source.
// Each case builds a fresh CQGlobal; the process's instance is left alone.
#include "util/global.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

using platform::String;

namespace {

TEST(CQGlobal, ReportsTheProgramFileAndTheAdministratorFlag) {
    const CQGlobal global;
    const std::string folder = global.m_programFolder.ToUtf8();
    const std::string path = global.m_programPath.ToUtf8();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(path, folder + "/util_tests");

    // The path names this very executable.
    struct stat named {};
    struct stat running {};
    ASSERT_EQ(stat(path.c_str(), &named), 0);
    ASSERT_EQ(stat("/proc/self/exe", &running), 0);
    EXPECT_EQ(named.st_dev, running.st_dev);
    EXPECT_EQ(named.st_ino, running.st_ino);

    EXPECT_EQ(global.m_isAdministrator, geteuid() == 0);
}

TEST(CQGlobal, ProcessInstanceIsOneObjectWithEmptyMainFrameMembers) {
    CQGlobal& instance = CQGlobal::Instance();
    EXPECT_EQ(&instance, &CQGlobal::Instance());
    EXPECT_TRUE(instance.m_cacheFolder.IsEmpty());
    EXPECT_TRUE(instance.m_resourceFolder.IsEmpty());
    EXPECT_TRUE(instance.m_resourceFiles.empty());
    EXPECT_TRUE(instance.m_builtinNumberFormats.IsEmpty());
    EXPECT_TRUE(instance.m_builtinDateTimeFormats.IsEmpty());
    EXPECT_TRUE(instance.m_builtinBlinkFormats.IsEmpty());
    EXPECT_TRUE(instance.m_builtinThemes.IsEmpty());
    EXPECT_EQ(instance.m_monitors.GetCount(), 0);  // no display and no platform source here
}

// Sets the three locale variables for a scope (null unsets) and restores them afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            if (old != nullptr) m_saved[i] = old;
        }
        Set(0, all);
        Set(1, messages);
        Set(2, lang);
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(i, m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void Set(int i, const char* value) {
        if (value != nullptr) {
            setenv(kNames[i], value, 1);
        } else {
            unsetenv(kNames[i]);
        }
    }
    std::optional<std::string> m_saved[3];
};

TEST(CQGlobal, LanguagesAndDefaultFaceFollowTheLocaleEnvironment) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char16_t* interfaceLanguage;
        const char16_t* userLanguage;
        const char16_t* face;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", u"ja", u"ja", u"Meiryo UI"},
        {nullptr, nullptr, "ja", u"ja", u"ja", u"Meiryo UI"},
        {nullptr, nullptr, "de_DE.UTF-8", u"en", u"de", u"Arial"},
        {nullptr, nullptr, "sr_RS@latin", u"en", u"sr", u"Arial"},
        {nullptr, nullptr, "C", u"en", u"en", u"Arial"},
        {nullptr, nullptr, "C.UTF-8", u"en", u"en", u"Arial"},
        {nullptr, nullptr, "POSIX", u"en", u"en", u"Arial"},
        {nullptr, nullptr, nullptr, u"en", u"en", u"Arial"},
        // LC_ALL before LC_MESSAGES before LANG; an empty variable counts as unset.
        {"ja_JP.eucJP", "de_DE", "fr_FR", u"ja", u"ja", u"Meiryo UI"},
        {"", "fr_FR.UTF-8", "ja_JP.UTF-8", u"en", u"fr", u"Arial"},
        {"", "", "ja_JP.UTF-8", u"ja", u"ja", u"Meiryo UI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " / " + (c.messages ? c.messages : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        const LocaleEnvironment environment(c.all, c.messages, c.lang);
        const CQGlobal global;
        EXPECT_EQ(global.m_interfaceLanguage, c.interfaceLanguage);
        EXPECT_EQ(global.m_userLanguage, c.userLanguage);
        EXPECT_EQ(global.m_defaultFontFace, c.face);
        EXPECT_EQ(global.m_builtinLanguage, String(u"[default]\n@Font=") + c.face);
    }
}

TEST(CQGlobal, BuiltinLanguageTextFollowsTheDefaultFace) {
    CQGlobal global;
    global.SetDefaultFontFace(u"Noto Sans CJK JP");
    EXPECT_EQ(global.m_builtinLanguage, u"[default]\n@Font=Noto Sans CJK JP");
    global.SetDefaultFontFace(u"");
    EXPECT_TRUE(global.m_defaultFontFace.IsEmpty());
    EXPECT_TRUE(global.m_builtinLanguage.IsEmpty());
}

void TwoMonitors(CQGlobal::MONITORS& list) {
    EXPECT_TRUE(list.AddMonitor({{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}));
    EXPECT_TRUE(list.AddMonitor({{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}));
}

TEST(CQGlobal, MonitorsComeFromThePlatformSourceInItsOrder) {
    CQGlobal::MONITORS::SetSource(&TwoMonitors);
    CQGlobal::MONITORS monitors(true);
    CQGlobal::MONITORS unfilled(false);
    CQGlobal::MONITORS::SetSource(nullptr);

    EXPECT_EQ(unfilled.GetCount(), 0);
    ASSERT_EQ(monitors.GetCount(), 2);
    EXPECT_TRUE(monitors.GetAt(0)->primary);
    EXPECT_EQ(monitors.GetAt(1)->monitor.left, 1920);
    EXPECT_EQ(monitors.GetAt(1)->monitor.bottom, 1024);
    EXPECT_EQ(monitors.GetAt(2), nullptr);
    EXPECT_EQ(monitors.GetAt(-1), nullptr);

    monitors.Refresh();  // the source is gone: the list is emptied, not kept
    EXPECT_EQ(monitors.GetCount(), 0);
}

}  // namespace
