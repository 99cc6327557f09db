// Starting, waiting for and ending other programs: posix_spawn with an argument vector (never a
// shell), Windows command lines split by the Windows rules, program names resolved without
// looking in the current folder, and children nobody waits for reaped in the background.
// Also the two privilege checks (capabilities, logind). Not a job-control or pipe library.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace platform {

// The arguments of a Windows command line, split as the system's own splitter does: blanks and
// tabs separate; the program name (the first argument) ends at the next '"' when it begins with
// one, else at the first blank, with no backslash rules; in the other arguments 2n backslashes
// before '"' give n backslashes and the '"' opens or closes a quoted stretch, 2n+1 give n and a
// literal '"', other backslashes are literal, and inside quotes '""' gives a literal '"' and ends
// the stretch. An empty or all-blank line gives no argument.
std::vector<String> SplitCommandLine(std::u16string_view commandLine);

// The settings key (below HKEY_CURRENT_USER) whose string values map a Windows program name
// ("printimage.exe", any case) to the Linux program that stands in for it.
inline constexpr std::u16string_view kProgramsRegistryKey = u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Programs";

// The executable file for a program name, as an absolute POSIX path. A name without a separator
// is first looked up in the program mapping above, then in the PATH folders (absolute ones only:
// never the current folder); a name with '\' or '/' goes through the path mapper. Empty when no
// executable file is found.
std::string ResolveProgram(const String& program);

// True for a regular file (a link's target) that this process may execute.
bool IsExecutableFile(const std::string& path);

struct ProcessOptions {
    String workingFolder;     // mapped through the path mapper; empty: this process's current folder
    bool newSession = false;  // detach from this process's session and terminal
    int stdoutFd = -1;        // the child's standard output; -1 shares this process's
    int stderrFd = -1;        // the child's standard error; -1 shares this process's
    // Bytes the child reads on its standard input, followed by end of file; no value shares this
    // process's input. At most kMaxStandardInput bytes (the start fails beyond that).
    std::optional<std::string> standardInput;
};

// The most standard input a child can be handed: what a pipe takes without a reader, so the
// bytes are written before the child starts and nothing can block.
inline constexpr size_t kMaxStandardInput = 4096;

enum class WaitResult {
    Exited,    // the process ended; the exit code is known
    TimedOut,  // still running after the time-out
    Failed,    // no process, or its end could not be observed
};

// One child process. A child that is neither waited for nor killed when the object goes away is
// handed to a background reaper, so it never stays a zombie. Only standard input, output and
// error are inherited; signal dispositions and the signal mask start at their defaults.
class Process {
public:
    Process() = default;
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts arguments[0] (resolved with ResolveProgram) with the arguments. False, with no
    // process, when the list is empty, the program or the working folder is not found, or the
    // start fails; a process this object already had is detached first.
    bool Start(const std::vector<String>& arguments, const ProcessOptions& options = {});

    // The child's process id; 0 when there is none.
    pid_t GetId() const { return m_pid; }

    // Waits up to timeoutMs (negative: without limit). Exited sets exitCode to the exit status,
    // or -1 when the process was ended by a signal; the process is then gone from this object.
    // TimedOut and Failed leave exitCode unchanged.
    WaitResult Wait(int timeoutMs, int& exitCode);

    // Ends the child at once (SIGKILL) and reaps it. False when there is no child or the signal
    // cannot be sent.
    bool Kill();

    // Hands the child to the background reaper; the object has no process afterwards. Nothing
    // happens when there is none.
    void Detach();

private:
    void Reset();

    pid_t m_pid = 0;
    int m_pidFd = -1;  // a pidfd for waiting with a time-out; -1 where the system has none
};

// How an attempt to close a process by its id ended.
enum class CloseResult { Failed = 0, Ended = 1, Terminated = 2 };

// Asks the process to end (SIGTERM) and waits up to timeoutMs (negative: without limit); Ended
// when it did, else it is killed (SIGKILL): Terminated, or Failed when that fails. Failed also
// when the id is not positive or the process does not exist or may not be signalled.
CloseResult CloseProcess(pid_t pid, int timeoutMs);

// Opens a file or an address with the desktop's handler (xdg-open) without waiting; false when
// the target is empty or the handler cannot be started.
bool OpenWithDesktop(const String& target);

enum class Capability { SetSystemTime, Shutdown };

// Whether the process holds the capability in its effective set now; false when it cannot tell.
bool HasCapability(Capability capability);

// Whether the process runs with the superuser's effective user id.
bool IsSuperUser();

// Whether logind reports that this user may power the machine off without further
// authorisation; false when logind or its command-line client is not there.
bool CanPowerOffThroughLogind();

}  // namespace platform
