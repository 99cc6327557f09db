// The watchdog worker: the counter steps, the exact command line, and the real worker writing
// the alive counter into the settings store and starting the (stand-in) watchdog program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "browser/project/watchdog.h"
#include "pb_test_support.h"
#include "platform/process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "util/global.h"

namespace {

TEST(PbWatchdog, CounterSteps) {
    const std::pair<uint16_t, uint16_t> cases[] = {{0, 1}, {1, 2}, {999, 1000}, {1000, 1}, {1001, 1}, {65535, 1}};
    for (const auto& [counter, next] : cases) EXPECT_EQ(browser::NextWatchdogCounter(counter), next) << counter;
}

TEST(PbWatchdog, CommandLineAndValuePath) {
    const platform::String path = browser::WatchdogValuePath(4321);
    EXPECT_EQ(path.view(), u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Custom\\KeepAlive\\KeepAliveCnt\\4321");
    const platform::String line = browser::FormatWatchdogCommandLine(
        4321, 0x1A2B, path, platform::String(u"c:\\p\\a.xml"), platform::String(u"c:\\log\\"));
    EXPECT_EQ(line.view(),
              u"Vigilor3.exe /app:4321 /processid:4321 /mainwnd:00001A2B /counterinterval:60 "
              u"/key:\"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Custom\\KeepAlive\\KeepAliveCnt\\4321\" /delreg "
              u"/lounchoption:\"c:\\p\\a.xml\" /outputfolder:\"c:\\log\\\"");
}

// A settings store, a state folder and a stand-in watchdog program of the test's own.
class PbWatchdogWorker : public ::testing::Test {
protected:
    PbWatchdogWorker()
        : m_dir("pb_watchdog"),
          m_config("XDG_CONFIG_HOME", (m_dir.path() + "/config").c_str()),
          m_state("XDG_STATE_HOME", (m_dir.path() + "/state").c_str()) {
        m_record = m_dir.path() + "/args.txt";
        const std::string script =
            testsupport::WriteScript(m_dir.path(), "watchdog.sh",
                                     "printf '%s\\n' \"$@\" > " + m_record + ".tmp; mv " + m_record + ".tmp " +
                                         m_record + "; touch " + m_record + ".done");
        platform::String error;
        util::RegistryOps::RegWriteString(
            platform::RegistryRoot::CurrentUser, platform::String(platform::kProgramsRegistryKey),
            platform::String(CNPProjectBrowser::kWatchdogProgram), platform::String::FromUtf8(script), error);
    }

    // The alive counter; nullopt when it was never written.
    std::optional<uint32_t> Counter() {
        uint32_t value = 0;
        platform::String error;
        const platform::String path = browser::WatchdogValuePath(static_cast<uint32_t>(getpid()));
        const size_t cut = path.view().rfind(u'\\');
        if (!util::RegistryOps::RegReadDword(platform::RegistryRoot::CurrentUser,
                                             platform::String(path.view().substr(0, cut)),
                                             platform::String(path.view().substr(cut + 1)), value, error))
            return std::nullopt;
        return value;
    }

    // The main browser running a guarded project of a local file.
    static void StartGuardedProject(pbtest::TestProjectBrowser& browser) {
        browser.m_mainBrowser = true;
        CNPRootClient* root = browser.StartProject();
        root->GetSettings().keepProcess = true;
        browser.SetProjectSource(platform::String(u"c:\\p\\a.xml"), true);
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_config;
    testsupport::ScopedEnv m_state;
    std::string m_record;
};

TEST_F(PbWatchdogWorker, UnguardedProjectsWriteZeroAndStartNothing) {
    struct Case {
        const char* name;
        bool keepProcess;
        bool localFile;
    } cases[] = {{"KeepProcess false", false, true}, {"opened from a URL", true, false}};
    for (const Case& c : cases) {
        pbtest::TestProjectBrowser browser;
        browser.m_mainBrowser = true;
        CNPRootClient* root = browser.StartProject();
        root->GetSettings().keepProcess = c.keepProcess;
        browser.SetProjectSource(platform::String(u"c:\\p\\a.xml"), c.localFile);
        EXPECT_EQ(browser.RunWatchdog(), 0u) << c.name;  // ends at once on this thread
        EXPECT_EQ(Counter(), std::optional<uint32_t>(0)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(m_record)) << c.name;
        browser.CloseProject();
    }
}

TEST_F(PbWatchdogWorker, NotTheMainBrowserWritesNothing) {
    pbtest::TestProjectBrowser browser;
    CNPRootClient* root = browser.StartProject();
    root->GetSettings().keepProcess = true;
    browser.SetProjectSource(platform::String(u"c:\\p\\a.xml"), true);
    EXPECT_EQ(browser.RunWatchdog(), 0u);
    EXPECT_EQ(Counter(), std::nullopt);
    browser.CloseProject();
}

TEST_F(PbWatchdogWorker, GuardedProjectStartsTheWatchdogAndCountsUntilStopped) {
    pbtest::TestProjectBrowser browser;
    StartGuardedProject(browser);
    ASSERT_EQ(browser.Start(true), 1);
    const std::string args = testsupport::ReadWhenDone(m_record);
    const std::string pid = std::to_string(getpid());
    EXPECT_NE(args.find("/app:" + pid + "\n/processid:" + pid + "\n"), std::string::npos) << args;
    EXPECT_NE(args.find("\n/lounchoption:c:\\p\\a.xml\n"), std::string::npos) << args;
    EXPECT_NE(args.find("/delreg"), std::string::npos) << args;
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.path() + "/state"));  // the log folder was made
    const std::optional<uint32_t> running = Counter();
    ASSERT_TRUE(running.has_value());
    EXPECT_GE(*running, 1u);  // 1, or later steps on a slow machine
    browser.CloseProject();   // stops the worker within its wait
    EXPECT_EQ(Counter(), std::optional<uint32_t>(0));
}

// A worker that starts before its project runs (only a test starts one so) waits idle, then
// guards the project once it runs.
TEST_F(PbWatchdogWorker, AWorkerStartedBeforeItsProjectRunsWaitsIdleThenGuardsIt) {
    pbtest::TestProjectBrowser browser;
    StartGuardedProject(browser);
    browser.SetRunning(false);
    const std::clock_t before = std::clock();
    ASSERT_EQ(browser.Start(true), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The process's processor time over the wait: a worker that spun would take all of it.
    EXPECT_LT(double(std::clock() - before) / CLOCKS_PER_SEC, 0.1);
    EXPECT_FALSE(std::filesystem::exists(m_record));
    browser.SetRunning(true);
    EXPECT_NE(testsupport::ReadWhenDone(m_record).find("/lounchoption:c:\\p\\a.xml\n"), std::string::npos);
    browser.CloseProject();
    EXPECT_EQ(Counter(), std::optional<uint32_t>(0));
}

}  // namespace
