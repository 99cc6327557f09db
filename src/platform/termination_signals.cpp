// The self-pipe of the termination signals: the handler does nothing but write(2), which is
// safe in a signal handler; a socket notifier on the read end brings the event into Qt's loop.
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <iterator>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
std::atomic<int> s_writeFd{-1};

void OnTerminationSignal(int number) {
    const int saved = errno;
    const int fd = s_writeFd.load();
    const unsigned char byte = static_cast<unsigned char>(number);
    if (fd >= 0) (void)!write(fd, &byte, 1);
    // The next signal of either kind takes its default course.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int each : kSignals) sigaction(each, &fallback, nullptr);
    errno = saved;
}

}  // namespace

struct TerminationSignalWatch::State {
    int fds[2] = {-1, -1};
    std::function<void()> onSignal;
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[std::size(kSignals)] = {};
    bool installed = false;
    bool fired = false;
};

TerminationSignalWatch::TerminationSignalWatch(std::function<void()> onSignal) : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    state.onSignal = std::move(onSignal);
    if (!state.onSignal || QCoreApplication::instance() == nullptr || s_writeFd.load() >= 0) return;
    if (pipe2(state.fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    state.notifier = std::make_unique<QSocketNotifier>(state.fds[0], QSocketNotifier::Read);
    QObject::connect(state.notifier.get(), &QSocketNotifier::activated, [&state] {
        unsigned char bytes[16];
        while (read(state.fds[0], bytes, sizeof bytes) > 0) {
        }
        if (state.fired) return;
        state.fired = true;
        state.onSignal();
    });
    s_writeFd.store(state.fds[1]);
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &state.previous[i]);
    state.installed = true;
}

TerminationSignalWatch::~TerminationSignalWatch() {
    State& state = *m_state;
    if (state.installed) {
        for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &state.previous[i], nullptr);
        s_writeFd.store(-1);
    }
    state.notifier.reset();
    for (int fd : state.fds)
        if (fd >= 0) close(fd);
}

bool TerminationSignalWatch::IsWatching() const { return m_state->installed; }

}  // namespace platform
