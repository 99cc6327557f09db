// Test support: the named mutex holder program (tests/platform/mutex_holder) as a child process
// of the test, talked to over its stdin and stdout, and killed when a test wants the mutex left
// abandoned. The holder's path comes from the build (kMutexHolderPath). For tests only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/build_paths.h"

extern char** environ;

namespace testsupport {

class MutexHolderProcess {
public:
    // Starts the holder on the mutex name; it inherits the environment (so the state folder).
    explicit MutexHolderProcess(const std::string& name) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]), close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const std::string program = kMutexHolderPath;
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(name.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_toChild = in[1];
        m_fromChild = out[0];
    }
    ~MutexHolderProcess() {
        if (m_toChild >= 0) close(m_toChild);  // the holder ends at the end of its input
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
        if (m_fromChild >= 0) close(m_fromChild);
    }
    MutexHolderProcess(const MutexHolderProcess&) = delete;
    MutexHolderProcess& operator=(const MutexHolderProcess&) = delete;

    // The code of the holder's wait once it owns the mutex; -1 when it says nothing in time.
    long WaitHeld(int timeoutMs = 30000) {
        const std::string line = ReadLine(timeoutMs);
        return line.rfind("held ", 0) == 0 ? std::stol(line.substr(5)) : -1;
    }
    // True when the holder said it released the mutex.
    bool Release() { return Send("release\n") && ReadLine(30000) == "released"; }
    // Ends the holder at once, owning or not.
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    bool Send(const std::string& text) {
        return m_toChild >= 0 && write(m_toChild, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    std::string ReadLine(int timeoutMs) {
        std::string line;
        for (;;) {
            pollfd p{m_fromChild, POLLIN, 0};
            if (m_fromChild < 0 || poll(&p, 1, timeoutMs) <= 0) return {};
            char c = 0;
            if (read(m_fromChild, &c, 1) != 1) return {};
            if (c == '\n') return line;
            line.push_back(c);
        }
    }

    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
};

}  // namespace testsupport
