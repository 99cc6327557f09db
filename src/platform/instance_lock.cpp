// Instance registrations as locked files "<sequence>-<pid>.lock" in a folder named after a hash
// of the instance name; a guard file's lock makes "register and count" one step for all
// processes, so two instances starting together cannot both see themselves alone.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/app_dirs.h"
#include "platform/file_system.h"

namespace platform {

namespace {

// FNV-1a over the UTF-16 code units: a short, file-safe folder name for any instance name.
std::string NameHash(const String& name) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (char16_t ch : name.view()) {
        for (int shift = 0; shift < 16; shift += 8) {
            hash ^= static_cast<uint8_t>(ch >> shift);
            hash *= 0x100000001b3ULL;
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

class FileLock {
public:
    explicit FileLock(const std::string& path) {
        m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock() {
        if (m_fd >= 0) close(m_fd);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct Registration {
    uint64_t sequence = 0;
    std::string stem;  // "<sequence>-<pid>"
};

// "<digits>-<digits>.lock" gives its sequence; false for any other name.
bool ParseLockName(const std::string& name, Registration& out) {
    static constexpr std::string_view kSuffix = ".lock";
    if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return false;
    const std::string stem = name.substr(0, name.size() - kSuffix.size());
    const size_t dash = stem.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == stem.size()) return false;
    for (size_t i = 0; i < stem.size(); ++i) {
        if (i != dash && (stem[i] < '0' || stem[i] > '9')) return false;
    }
    out.sequence = std::strtoull(stem.substr(0, dash).c_str(), nullptr, 10);
    out.stem = stem;
    return true;
}

// Whether some open file description holds the registration's lock: its process still runs.
bool IsAlive(const std::string& lockPath) {
    const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool MakeSocketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A listening socket at path; -1 when it cannot be made (the path too long, for one).
int Listen(const std::string& path) {
    sockaddr_un address;
    if (!MakeSocketAddress(path, address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct InstanceLock::State {
    std::string base;
    std::string folder;
    std::string stem;
    int lockFd = -1;
    int listenFd = -1;
    std::function<void()> handler;
    std::unique_ptr<QSocketNotifier> notifier;

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }
    std::string GuardPath() const { return PathOf("guard"); }

    // The live registrations of other instances, removing those whose process has ended.
    std::vector<Registration> ListOthers(bool removeStale) const {
        std::vector<Registration> others;
        std::vector<FolderEntry> entries;
        if (!ListFolder(folder, entries)) return others;
        for (const FolderEntry& entry : entries) {
            Registration registration;
            if (entry.type != EntryType::File || !ParseLockName(entry.name, registration)) continue;
            if (registration.stem == stem) continue;
            if (IsAlive(PathOf(entry.name))) {
                others.push_back(registration);
            } else if (removeStale) {
                RemoveFile(PathOf(registration.stem + ".sock"));
                RemoveFile(PathOf(entry.name));
            }
        }
        return others;
    }
};

InstanceLock::InstanceLock(std::string baseFolder) : m_state(std::make_unique<State>()) {
    m_state->base = baseFolder.empty() ? GetInstanceBaseFolder() : std::move(baseFolder);
}

InstanceLock::~InstanceLock() {
    State& state = *m_state;
    state.notifier.reset();
    if (state.listenFd >= 0) close(state.listenFd);
    if (state.lockFd < 0) return;
    const FileLock guard(state.GuardPath());
    RemoveFile(state.PathOf(state.stem + ".sock"));
    RemoveFile(state.PathOf(state.stem + ".lock"));
    close(state.lockFd);
}

int InstanceLock::Register(const String& name) {
    State& state = *m_state;
    if (state.lockFd >= 0 || state.base.empty()) return 0;
    state.folder = state.base + "/" + NameHash(name);
    if (!CreateFolder(state.folder)) return 0;
    const FileLock guard(state.GuardPath());
    if (!guard.IsHeld()) return 0;

    const std::vector<Registration> others = state.ListOthers(true);
    uint64_t sequence = 0;
    for (const Registration& other : others) sequence = std::max(sequence, other.sequence);
    char stem[48];
    std::snprintf(stem, sizeof stem, "%010llu-%u", static_cast<unsigned long long>(sequence + 1),
                  static_cast<unsigned>(getpid()));
    // The same process may register twice (two objects): never reuse a name that is there.
    std::string chosen = stem;
    for (int suffix = 1; access(state.PathOf(chosen + ".lock").c_str(), F_OK) == 0; ++suffix)
        chosen = std::string(stem) + std::to_string(suffix);

    const std::string lockPath = state.PathOf(chosen + ".lock");
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return 0;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        RemoveFile(lockPath);
        return 0;
    }
    state.lockFd = fd;
    state.stem = chosen;
    // Without a socket the count still works; only the request to come to the front is lost.
    state.listenFd = Listen(state.PathOf(chosen + ".sock"));
    if (state.handler) SetFrontRequestHandler(state.handler);
    return static_cast<int>(others.size()) + 1;
}

bool InstanceLock::IsRegistered() const { return m_state->lockFd >= 0; }

bool InstanceLock::AskFirstOtherToFront() {
    State& state = *m_state;
    if (state.lockFd < 0) return false;
    std::vector<Registration> others;
    {
        const FileLock guard(state.GuardPath());
        others = state.ListOthers(false);
    }
    const Registration* first = nullptr;
    for (const Registration& other : others) {
        if (first == nullptr || other.sequence < first->sequence) first = &other;
    }
    if (first == nullptr) return false;
    sockaddr_un address;
    if (!MakeSocketAddress(state.PathOf(first->stem + ".sock"), address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      send(fd, "F", 1, MSG_NOSIGNAL) == 1;
    close(fd);
    return sent;
}

void InstanceLock::SetFrontRequestHandler(std::function<void()> handler) {
    State& state = *m_state;
    state.handler = std::move(handler);
    state.notifier.reset();
    if (!state.handler || state.listenFd < 0 || QCoreApplication::instance() == nullptr) return;
    state.notifier = std::make_unique<QSocketNotifier>(state.listenFd, QSocketNotifier::Read);
    QObject::connect(state.notifier.get(), &QSocketNotifier::activated, [this] { PollFrontRequests(); });
}

int InstanceLock::PollFrontRequests() {
    State& state = *m_state;
    if (state.listenFd < 0) return 0;
    int taken = 0;
    for (;;) {
        const int fd = accept4(state.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) break;
        // The connection itself is the request; what the peer wrote does not matter.
        close(fd);
        ++taken;
        const std::function<void()> handler = state.handler;
        if (handler) handler();
    }
    return taken;
}

std::string GetInstanceBaseFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return std::string(runtime) + "/" + std::string(kAppFolderName) + "/instances";
    const std::string cache = GetAppDir(AppDir::Cache);
    return cache.empty() ? std::string() : cache + "/instances";
}

}  // namespace platform
