// "CopyFileWithMutex" while another process owns its named mutex, in the running program: each
// time-out reports "OnCopyResult" with false and the time-out code 258 and the copy waits; once
// the other process releases the mutex the copy is written and reported with true and 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/build_paths.h"
#include "system/script_button.h"
#include "system/system_test_support.h"

extern char** environ;

namespace systemtest {
namespace {

// The mutex holder of the platform tests, in the program's state folder (the session's), with
// its standard input and output on pipes.
class MutexHolder {
public:
    MutexHolder(const std::string& name, const std::filesystem::path& home) {
        int in[2], out[2];
        // Close-on-exec: the program started later must not keep the holder's input open.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = testsupport::kMutexHolderPath;
        const std::string homeVar = "HOME=" + home.string();
        const std::string stateVar = "XDG_STATE_HOME=" + (home / ".local/state").string();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(name.c_str()), nullptr};
        char* env[] = {const_cast<char*>(homeVar.c_str()), const_cast<char*>(stateVar.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, env) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = fdopen(in[1], "w");
        m_out = fdopen(out[0], "r");
    }
    ~MutexHolder() {
        if (m_in) {
            std::fputs("quit\n", m_in);
            fclose(m_in);
        }
        if (m_out) fclose(m_out);
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }
    MutexHolder(const MutexHolder&) = delete;
    MutexHolder& operator=(const MutexHolder&) = delete;

    // The holder's next line, without its line feed.
    std::string Line() {
        char line[64] = {};
        if (!m_out || !fgets(line, sizeof line, m_out)) return std::string();
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    void Release() {
        std::fputs("release\n", m_in);
        std::fflush(m_in);
    }

private:
    pid_t m_pid = -1;
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

TEST(CopyMutexContention, ACopyWaitsForTheOtherOwnerAndIsWrittenOnceItReleases) {
    Session session;
    const std::string source = session.WriteFile("recipe.txt", "flow=12").string();
    const std::filesystem::path target = session.Temp("recipe-copy.txt");
    MutexHolder holder("plant recipes", session.Home());
    ASSERT_EQ(holder.Line(), "held 0");

    const std::string copier =
        R"(<OBJ clid="CopyFileWithMutex" Name="Copy" Left="240" Top="20" Width="120" Height="40" )"
        R"(MutexName="plant recipes" TimeOut="300" Event=")" +
        XmlAttribute(
            "event OnCopyResult(result, code) { root.Title = ::CStr(result) + \" \" + ::CStr(code); "
            "root.UpdateTitle(); }") +
        R"("/>)";
    const auto project = session.WriteFile(
        "copy.xml",
        ScriptButtonProject(copier, "root.Main.Copy.CopyFile(\"" + source + "\", \"" + target.string() + "\");"));
    Program& program = session.Start({project.string()});
    const auto run = WaitForRunButton(session, program);
    ASSERT_TRUE(run) << program.Output();
    ClickRun(session, *run);
    EXPECT_TRUE(WaitForTitle(session, run->window, "F 258")) << TitleOf(session, run->window) << program.Output();
    EXPECT_FALSE(std::filesystem::exists(target));

    holder.Release();
    EXPECT_EQ(holder.Line(), "released");
    EXPECT_TRUE(WaitForTitle(session, run->window, "T 0")) << TitleOf(session, run->window) << program.Output();
    EXPECT_EQ(ReadFileText(target), "flow=12");
}

}  // namespace
}  // namespace systemtest
