// Child processes: Windows command-line splitting, exit codes, waits with a time-out, program
// look-up (never the current folder), working folders, descriptors that stay with us, closing
// by id, the desktop opener, and no zombies left behind.
#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include "platform/registry_store.h"

namespace {

using platform::Process;
using platform::String;
using platform::WaitResult;

std::vector<String> Args(std::initializer_list<const char*> texts) {
    std::vector<String> out;
    for (const char* t : texts) out.emplace_back(t);
    return out;
}

TEST(SplitCommandLineTest, FollowsTheWindowsRules) {
    struct Case {
        const char16_t* line;
        std::vector<std::u16string> expected;
    } cases[] = {
        {u"", {}},
        {u"   \t ", {}},
        {u"prog", {u"prog"}},
        {u"  prog  a   b  ", {u"prog", u"a", u"b"}},
        {u"\"C:\\Program Files\\x.exe\" a", {u"C:\\Program Files\\x.exe", u"a"}},
        {u"c:\\dir\\p.exe x", {u"c:\\dir\\p.exe", u"x"}},  // no backslash rules in the name
        {u"p \"a b\" c", {u"p", u"a b", u"c"}},
        {u"p a\"b c\"d", {u"p", u"ab cd"}},      // quotes inside an argument
        {u"p \"\"", {u"p", u""}},                // an empty argument
        {u"p a\\\\b", {u"p", u"a\\\\b"}},        // backslashes not before a quote
        {u"p a\\\"b", {u"p", u"a\"b"}},          // 2n+1 before a quote: literal
        {u"p a\\\\\"b c\"", {u"p", u"a\\b c"}},  // 2n before a quote: quote opens
        {u"p a\\\\\\\"b", {u"p", u"a\\\"b"}},
        {u"p \"a\"\"b\"", {u"p", u"a\"b"}},          // "" inside quotes
        {u"p \"a\"\"b c\"", {u"p", u"a\"b", u"c"}},  // ... which ends the stretch
        {u"p \"a b", {u"p", u"a b"}},                // unclosed quote runs to the end
        {u"p a\\", {u"p", u"a\\"}},
        {u"p \"a\\\\\"", {u"p", u"a\\"}},
        {u"p \"x /del \\\"y\"", {u"p", u"x /del \"y"}},
    };
    for (const Case& c : cases) {
        std::vector<String> expected;
        for (const auto& e : c.expected) expected.emplace_back(e);
        EXPECT_EQ(platform::SplitCommandLine(c.line), expected) << String(c.line).ToUtf8();
    }
}

// A temp folder with XDG_CONFIG_HOME, PATH and the current folder restored afterwards.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "PATH"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        char* cwd = getcwd(nullptr, 0);
        m_cwd = cwd;
        std::free(cwd);
        std::string pattern = (std::filesystem::temp_directory_path() / "process_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        ASSERT_EQ(chdir(m_cwd.c_str()), 0);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    std::string Script(const std::string& name, const std::string& body) const {
        return testsupport::WriteScript(m_dir, name, body);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::string m_cwd;
    std::string m_dir;
};

TEST_F(ProcessTest, ExitCodesAndSignals) {
    struct Case {
        const char* script;
        int expected;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -KILL $$", -1}};
    for (const Case& c : cases) {
        Process process;
        ASSERT_TRUE(process.Start(Args({"sh", "-c", c.script})));
        int code = 1234;
        EXPECT_EQ(process.Wait(-1, code), WaitResult::Exited);
        EXPECT_EQ(code, c.expected) << c.script;
        EXPECT_EQ(process.GetId(), 0);
    }
}

TEST_F(ProcessTest, WaitTimesOutAndKillEnds) {
    Process process;
    ASSERT_TRUE(process.Start(Args({"sleep", "30"})));
    const pid_t pid = process.GetId();
    int code = 1234;
    EXPECT_EQ(process.Wait(200, code), WaitResult::TimedOut);
    EXPECT_EQ(code, 1234);
    EXPECT_TRUE(process.Kill());
    EXPECT_NE(kill(pid, 0), 0);  // gone, and reaped
    EXPECT_EQ(process.Wait(0, code), WaitResult::Failed);
    EXPECT_FALSE(process.Kill());

    ASSERT_TRUE(process.Start(Args({"sh", "-c", "exit 4"})));
    EXPECT_EQ(process.Wait(30000, code), WaitResult::Exited);
    EXPECT_EQ(code, 4);
}

TEST_F(ProcessTest, ProgramsAreNeverTakenFromTheCurrentFolder) {
    Script("only-here", "exit 0");
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    for (const std::string& withCwd : {path, ".:" + path, ":" + path, path + ":", "sub:" + path}) {
        setenv("PATH", withCwd.c_str(), 1);
        EXPECT_EQ(platform::ResolveProgram(u"only-here"), "") << withCwd;
        Process process;
        EXPECT_FALSE(process.Start(Args({"only-here"})));
    }
    setenv("PATH", path.c_str(), 1);
    // An explicit path is taken, also in Windows form.
    EXPECT_EQ(platform::ResolveProgram(u".\\only-here"), m_dir + "/only-here");
    EXPECT_EQ(platform::ResolveProgram(u"\\bin\\sh"), "/bin/sh");
    EXPECT_EQ(platform::ResolveProgram(u"no-such-program-here"), "");
    EXPECT_EQ(platform::ResolveProgram(u""), "");
    Process process;
    EXPECT_FALSE(process.Start({}));
    EXPECT_FALSE(process.Start(Args({"no-such-program-here"})));
}

TEST_F(ProcessTest, ProgramNamesMapThroughTheSettings) {
    const std::string tool = Script("linux-tool", "exit 9");
    auto& store = platform::GetRegistryStore();
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey),
              platform::RegistryStatus::Ok);
    ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey, u"tool.exe",
                             platform::MakeRegistryString(String(tool.c_str()).view())),
              platform::RegistryStatus::Ok);
    ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, platform::kProgramsRegistryKey, u"shell.exe",
                             platform::MakeRegistryString(u"sh")),
              platform::RegistryStatus::Ok);
    EXPECT_EQ(platform::ResolveProgram(u"TOOL.EXE"), tool);
    EXPECT_NE(platform::ResolveProgram(u"shell.exe"), "");
    Process process;
    ASSERT_TRUE(process.Start(Args({"tool.exe"})));
    int code = 0;
    EXPECT_EQ(process.Wait(-1, code), WaitResult::Exited);
    EXPECT_EQ(code, 9);
}

TEST_F(ProcessTest, WorkingFolderAndDescriptors) {
    platform::ProcessOptions options;
    options.workingFolder = String(m_dir.c_str());
    Process process;
    ASSERT_TRUE(process.Start(Args({"sh", "-c", ("test \"$(pwd -P)\" = \"$(cd '" + m_dir + "' && pwd -P)\"").c_str()}),
                              options));
    int code = -2;
    EXPECT_EQ(process.Wait(-1, code), WaitResult::Exited);
    EXPECT_EQ(code, 0);

    options.workingFolder = String((m_dir + "/missing").c_str());
    EXPECT_FALSE(process.Start(Args({"true"}), options));

    // A descriptor of ours without close-on-exec does not reach the child.
    const int fd = open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 3);
    ASSERT_TRUE(process.Start(Args({"sh", "-c", ("test -e /proc/self/fd/" + std::to_string(fd)).c_str()})));
    EXPECT_EQ(process.Wait(-1, code), WaitResult::Exited);
    EXPECT_EQ(code, 1);
    close(fd);
}

TEST_F(ProcessTest, StandardInputReachesTheChildThenEndOfFile) {
    platform::ProcessOptions options;
    options.standardInput = std::string("secret\nsecond line\n");
    Process process;
    // Exits 0 only when both lines arrive and the input then ends.
    ASSERT_TRUE(process.Start(
        Args({"sh", "-c", "read a && read b && test \"$a|$b\" = 'secret|second line' && ! read c"}), options));
    int code = -2;
    EXPECT_EQ(process.Wait(-1, code), WaitResult::Exited);
    EXPECT_EQ(code, 0);

    options.standardInput = std::string();
    ASSERT_TRUE(process.Start(Args({"sh", "-c", "! read c"}), options));
    EXPECT_EQ(process.Wait(-1, code), WaitResult::Exited);
    EXPECT_EQ(code, 0);

    options.standardInput = std::string(platform::kMaxStandardInput + 1, 'x');
    EXPECT_FALSE(process.Start(Args({"true"}), options));
}

TEST_F(ProcessTest, CloseProcessRefusesIdsItCannotReach) {
    EXPECT_EQ(platform::CloseProcess(0, 100), platform::CloseResult::Failed);
    EXPECT_EQ(platform::CloseProcess(-1, 100), platform::CloseResult::Failed);
    EXPECT_EQ(platform::CloseProcess(INT_MAX, 100), platform::CloseResult::Failed);
}

TEST_F(ProcessTest, OpenWithDesktopHandsTheTargetAsOneArgument) {
    const std::string out = m_dir + "/opened";
    Script("xdg-open", "for a in \"$@\"; do echo \"[$a]\"; done > '" + out + "'; touch '" + out + ".done'");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (m_dir + ":" + path).c_str(), 1);
    EXPECT_TRUE(platform::OpenWithDesktop(u"/tmp/a b; rm -rf x.txt"));
    EXPECT_EQ(testsupport::ReadWhenDone(out), "[/tmp/a b; rm -rf x.txt]\n");
    EXPECT_FALSE(platform::OpenWithDesktop(u""));
}

// Children of this process that are zombies now.
int ZombieChildren() {
    int zombies = 0;
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    while (dirent* entry = readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const size_t paren = line.rfind(')');
        if (paren == std::string::npos) continue;
        std::istringstream rest(line.substr(paren + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == getpid() && state == 'Z') ++zombies;
    }
    closedir(proc);
    return zombies;
}

TEST_F(ProcessTest, NoZombiesAreLeftBehind) {
    for (int i = 0; i < 5; ++i) {
        Process dropped;
        ASSERT_TRUE(dropped.Start(Args({"true"})));
    }
    Process detached;
    ASSERT_TRUE(detached.Start(Args({"sh", "-c", "exit 2"})));
    detached.Detach();
    Process timedOut;
    ASSERT_TRUE(timedOut.Start(Args({"sleep", "0.3"})));
    int code = 0;
    EXPECT_EQ(timedOut.Wait(10, code), WaitResult::TimedOut);
    timedOut = Process();  // handed to the reaper while still running
    int zombies = -1;
    for (int i = 0; i < 200 && (zombies = ZombieChildren()) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ZombieChildren(), 0);
}

}  // namespace
