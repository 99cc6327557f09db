// Child processes over posix_spawn, waits with a time-out over a pidfd (a short polling loop
// where the system has none), the background reaper, and the command-line splitter.
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/path_mapper.h"
#include "platform/registry_store.h"

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#else
    (void)pid;
#endif
    return -1;
}

// The milliseconds left until the deadline, for poll(); -1 without a deadline.
int RemainingMs(bool limited, Clock::time_point deadline) {
    if (!limited) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT32_MAX));
}

// Whether the process with the pidfd (or, without one, the pid) has ended, waiting up to
// timeoutMs. A zombie counts as ended.
bool WaitUntilEnded(pid_t pid, int pidFd, int timeoutMs) {
    const bool limited = timeoutMs >= 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);
    if (pidFd >= 0) {
        for (;;) {
            pollfd entry{pidFd, POLLIN, 0};
            const int rc = poll(&entry, 1, RemainingMs(limited, deadline));
            if (rc > 0) return true;
            if (rc == 0) return false;
            if (errno != EINTR) return false;
        }
    }
    // Without pidfds: look at the process's state every few milliseconds.
    for (int pause = 1;; pause = std::min(pause * 2, 50)) {
        if (kill(pid, 0) != 0 && errno == ESRCH) return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (std::getline(stat, line)) {
            const size_t paren = line.rfind(')');
            if (paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z') return true;
        }
        if (limited && Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
}

bool SendSignal(pid_t pid, int pidFd, int signal) {
#ifdef SYS_pidfd_send_signal
    // The pidfd cannot name a process that took over a reused id.
    if (pidFd >= 0) return syscall(SYS_pidfd_send_signal, pidFd, signal, nullptr, 0) == 0;
#else
    (void)pidFd;
#endif
    return kill(pid, signal) == 0;
}

// Reaps the child on a thread of its own, so it never stays a zombie.
void ReapInBackground(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool IsSuperUser() { return geteuid() == 0; }

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

namespace {

std::string SearchPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would mean the current folder: never searched.
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + '/' + name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

std::string AbsoluteFrom(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char* cwd = getcwd(nullptr, 0);
    if (!cwd) return {};
    std::string absolute = std::string(cwd) + '/' + path;
    std::free(cwd);
    return absolute;
}

// The mapped program for a Windows program name; empty when the settings name none.
std::string MappedProgram(const String& name) {
    RegistryValue value;
    if (GetRegistryStore().QueryValue(RegistryRoot::CurrentUser, kProgramsRegistryKey, name.view(), value) !=
        RegistryStatus::Ok)
        return {};
    return Utf16ToUtf8(RegistryValueText(value));
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<String> SplitCommandLine(std::u16string_view line) {
    std::vector<String> arguments;
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) return arguments;

    // The program name: no backslash rules.
    std::u16string program;
    if (line[i] == u'"') {
        ++i;
        while (i < line.size() && line[i] != u'"') program += line[i++];
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && !IsBlank(line[i])) program += line[i++];
    }
    arguments.emplace_back(std::move(program));

    std::u16string current;
    bool inArgument = false;
    int quotes = 0;  // counts quote characters of the current stretch, modulo 3 with "" rules
    size_t backslashes = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    for (; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (IsBlank(c) && quotes == 0) {
            current.append(backslashes, u'\\');
            backslashes = 0;
            if (inArgument) arguments.emplace_back(std::move(current));
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c != u'"') {
            current.append(backslashes, u'\\');
            backslashes = 0;
            current += c;
            continue;
        }
        current.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
            current += u'"';
            backslashes = 0;
            continue;
        }
        backslashes = 0;
        ++quotes;
        // A run of quotes: every third one is a literal quote and closes the stretch.
        while (i + 1 < line.size() && line[i + 1] == u'"') {
            ++i;
            if (++quotes == 3) {
                current += u'"';
                quotes = 0;
            }
        }
        if (quotes == 2) quotes = 0;
    }
    current.append(backslashes, u'\\');
    if (inArgument) arguments.emplace_back(std::move(current));
    return arguments;
}

std::string ResolveProgram(const String& program) {
    if (program.IsEmpty() || program.Find(u'\0') >= 0) return {};
    if (program.FindOneOf(u"\\/") < 0) {
        const std::string mapped = MappedProgram(program);
        if (!mapped.empty()) {
            if (mapped[0] == '/') return IsExecutableFile(mapped) ? mapped : std::string();
            return mapped.find('/') == std::string::npos ? SearchPath(mapped) : std::string();
        }
        return SearchPath(program.ToUtf8());
    }
    const MappedPath mapped = GetPathMapper().ResolveForReading(program);
    if (!mapped.IsOk()) return {};
    const std::string path = AbsoluteFrom(mapped.path);
    return IsExecutableFile(path) ? path : std::string();
}

Process::~Process() { Detach(); }

Process::Process(Process&& other) noexcept : m_pid(other.m_pid), m_pidFd(other.m_pidFd) {
    other.m_pid = 0;
    other.m_pidFd = -1;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Detach();
        m_pid = other.m_pid;
        m_pidFd = other.m_pidFd;
        other.m_pid = 0;
        other.m_pidFd = -1;
    }
    return *this;
}

void Process::Reset() {
    if (m_pidFd >= 0) close(m_pidFd);
    m_pid = 0;
    m_pidFd = -1;
}

bool Process::Start(const std::vector<String>& arguments, const ProcessOptions& options) {
    Detach();
    if (arguments.empty()) return false;
    const std::string program = ResolveProgram(arguments[0]);
    if (program.empty()) return false;
    std::string folder;
    if (!options.workingFolder.IsEmpty()) {
        const MappedPath mapped = GetPathMapper().ResolveForReading(options.workingFolder);
        struct stat info {};
        if (!mapped.IsOk() || stat(mapped.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
        folder = mapped.path;
    }

    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const String& argument : arguments) {
        if (argument.Find(u'\0') >= 0) return false;
        texts.push_back(argument.ToUtf8());
    }
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // The child's input goes into a pipe before the start; the pipe holds it until read.
    int inputFd = -1;
    if (options.standardInput) {
        if (options.standardInput->size() > kMaxStandardInput) return false;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        const std::string& input = *options.standardInput;
        const bool written =
            input.empty() || write(fds[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
        close(fds[1]);
        if (!written) {
            close(fds[0]);
            return false;
        }
        inputFd = fds[0];
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (inputFd >= 0) posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    if (options.stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, options.stdoutFd, STDOUT_FILENO);
    if (options.stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, options.stderrFd, STDERR_FILENO);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // No other descriptor of ours reaches the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    sigset_t mask;
    sigemptyset(&mask);
    posix_spawnattr_setsigmask(&attributes, &mask);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.newSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (inputFd >= 0) close(inputFd);
    if (rc != 0) return false;
    m_pid = pid;
    m_pidFd = OpenPidFd(pid);
    return true;
}

WaitResult Process::Wait(int timeoutMs, int& exitCode) {
    if (m_pid <= 0) return WaitResult::Failed;
    int status = 0;
    pid_t done = 0;
    if (timeoutMs < 0) {
        while ((done = waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
        }
    } else {
        if (!WaitUntilEnded(m_pid, m_pidFd, timeoutMs)) {
            // A last look: the end may have come with the time-out.
            done = waitpid(m_pid, &status, WNOHANG);
            if (done == 0) return WaitResult::TimedOut;
        } else {
            while ((done = waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
            }
        }
    }
    if (done != m_pid) {
        // Someone else reaped it (or SIGCHLD is ignored): its end cannot be read.
        Reset();
        return WaitResult::Failed;
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    Reset();
    return WaitResult::Exited;
}

bool Process::Kill() {
    if (m_pid <= 0) return false;
    if (!SendSignal(m_pid, m_pidFd, SIGKILL)) {
        // Already gone (a zombie cannot be signalled through a pidfd on every kernel).
        if (errno != ESRCH) return false;
    }
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    Reset();
    return true;
}

void Process::Detach() {
    if (m_pid <= 0) return;
    ReapInBackground(m_pid);
    Reset();
}

CloseResult CloseProcess(pid_t pid, int timeoutMs) {
    if (pid <= 0 || kill(pid, 0) != 0) return CloseResult::Failed;
    const int pidFd = OpenPidFd(pid);
    SendSignal(pid, pidFd, SIGTERM);
    CloseResult result = CloseResult::Ended;
    if (!WaitUntilEnded(pid, pidFd, timeoutMs)) {
        if (SendSignal(pid, pidFd, SIGKILL)) {
            result = CloseResult::Terminated;
            // As with a terminate call, the caller may expect it gone: give it a moment.
            WaitUntilEnded(pid, pidFd, 5000);
        } else {
            result = errno == ESRCH ? CloseResult::Ended : CloseResult::Failed;
        }
    }
    if (pidFd >= 0) close(pidFd);
    return result;
}

bool OpenWithDesktop(const String& target) {
    if (target.IsEmpty()) return false;
    Process process;
    if (!process.Start({String(u"xdg-open"), target})) return false;
    process.Detach();
    return true;
}

bool HasCapability(Capability capability) {
    // Bit numbers from linux/capability.h.
    const int bit = capability == Capability::SetSystemTime ? 25 : 22;  // CAP_SYS_TIME, CAP_SYS_BOOT
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("CapEff:")) continue;
        const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
        return (mask >> bit) & 1u;
    }
    return false;
}

bool CanPowerOffThroughLogind() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    ProcessOptions options;
    options.stdoutFd = fds[1];
    options.stderrFd = devNull;
    Process process;
    const bool started = process.Start(
        {String(u"busctl"), String(u"call"), String(u"org.freedesktop.login1"), String(u"/org/freedesktop/login1"),
         String(u"org.freedesktop.login1.Manager"), String(u"CanPowerOff")},
        options);
    close(fds[1]);
    if (devNull >= 0) close(devNull);
    std::string answer;
    if (started) {
        // The answer is one short line; a bus that does not answer must not hang the caller.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        char buffer[256];
        for (;;) {
            pollfd entry{fds[0], POLLIN, 0};
            const int rc = poll(&entry, 1, RemainingMs(true, deadline));
            if (rc < 0 && errno == EINTR) continue;
            if (rc <= 0) break;
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0 || answer.size() > 4096) break;
            answer.append(buffer, static_cast<size_t>(n));
        }
        int exitCode = -1;
        if (process.Wait(1000, exitCode) != WaitResult::Exited) process.Kill();
        if (exitCode != 0) answer.clear();
    }
    close(fds[0]);
    // busctl prints the reply as: s "yes"
    return answer.starts_with("s \"yes\"");
}

}  // namespace platform
