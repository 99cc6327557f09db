// Named mutexes over lock files: one descriptor per name and process, shared by every handle of
// the process, so that flock (which belongs to the open file) stands for the process and a
// condition variable hands the ownership between its threads. The file holds the owning
// process's id while owned and is emptied on release, so an owner that died leaves its id
// behind and the next owner reads the mutex as abandoned.
#include "platform/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "platform/app_dirs.h"

namespace platform {

namespace {

// How long a waiter sleeps before it tries another process's lock again.
constexpr std::chrono::milliseconds kPollSlice{10};
// NAME_MAX of the usual file systems.
constexpr size_t kMaxFileName = 255;

bool IsPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

struct NamedMutex::Shared {
    explicit Shared(int descriptor) : fd(descriptor) {}
    ~Shared() { close(fd); }  // releases the process's lock when it still holds it
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    const int fd;
    std::mutex lock;  // owner and count
    std::condition_variable released;
    std::thread::id owner;
    uint32_t count = 0;
};

namespace {

std::mutex g_registryLock;
std::map<std::string, std::weak_ptr<NamedMutex::Shared>>& Registry() {
    static std::map<std::string, std::weak_ptr<NamedMutex::Shared>> registry;
    return registry;
}

}  // namespace

std::string NamedMutex::LockFileName(const String& name) {
    if (name.IsEmpty()) return {};
    std::string out = "mutex-";
    for (unsigned char c : name.ToUtf8()) {
        if (IsPlain(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    out += ".lock";
    return out.size() <= kMaxFileName ? out : std::string();
}

std::string NamedMutex::LockFolder() {
    const std::string state = GetAppDir(AppDir::State);
    return state.empty() ? std::string() : state + "/mutexes";
}

std::unique_ptr<NamedMutex> NamedMutex::Open(const String& name) {
    const std::string file = LockFileName(name);
    const std::string folder = LockFolder();
    if (file.empty() || folder.empty() || !CreateFolder(folder)) return nullptr;
    const std::string path = folder + "/" + file;

    std::lock_guard<std::mutex> guard(g_registryLock);
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end();) it = it->second.expired() ? registry.erase(it) : ++it;
    if (std::shared_ptr<Shared> shared = registry[path].lock())
        return std::unique_ptr<NamedMutex>(new NamedMutex(shared));
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    auto shared = std::make_shared<Shared>(fd);
    registry[path] = shared;
    return std::unique_ptr<NamedMutex>(new NamedMutex(std::move(shared)));
}

NamedMutex::~NamedMutex() = default;

MutexWait NamedMutex::Wait(int64_t timeoutMs, const std::function<bool()>& stopRequested) {
    Shared& s = *m_shared;
    const std::thread::id self = std::this_thread::get_id();
    const bool forever = timeoutMs < 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
    std::unique_lock<std::mutex> lock(s.lock);
    if (s.count > 0 && s.owner == self) {
        if (s.count == UINT32_MAX) return MutexWait::Failed;
        ++s.count;
        return MutexWait::Owned;
    }
    for (;;) {
        if (s.count == 0) {
            if (flock(s.fd, LOCK_EX | LOCK_NB) == 0) {
                // A process id left in the file: its owner ended without releasing.
                char left[1];
                const bool abandoned = pread(s.fd, left, sizeof left, 0) > 0;
                const std::string pid = std::to_string(getpid());
                const bool marked = ftruncate(s.fd, 0) == 0 && pwrite(s.fd, pid.data(), pid.size(), 0) > 0;
                (void)marked;  // without the mark only a later abandonment goes unnoticed
                s.owner = self;
                s.count = 1;
                return abandoned ? MutexWait::Abandoned : MutexWait::Owned;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) return MutexWait::Failed;
        }
        if (stopRequested && stopRequested()) return MutexWait::TimedOut;
        const auto now = std::chrono::steady_clock::now();
        if (!forever && now >= deadline) return MutexWait::TimedOut;
        // Woken at once by a release in this process; another process's is seen at the next try.
        auto until = now + kPollSlice;
        if (!forever && deadline < until) until = deadline;
        s.released.wait_until(lock, until);
    }
}

bool NamedMutex::Release() {
    Shared& s = *m_shared;
    std::lock_guard<std::mutex> lock(s.lock);
    if (s.count == 0 || s.owner != std::this_thread::get_id()) return false;
    if (--s.count > 0) return true;
    // Emptied before the unlock: a process that dies in between leaves no abandoned mark.
    const bool emptied = ftruncate(s.fd, 0) == 0;
    (void)emptied;
    flock(s.fd, LOCK_UN);
    s.owner = std::thread::id();
    s.released.notify_all();
    return true;
}

}  // namespace platform
