// The program's folders after the XDG base directory rules, and folder creation
// with mode 0700. No caching: the environment is read on every call, so tests
// that change it see the change.
#include "platform/app_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// An environment value that may serve as a base folder: set, not empty, absolute.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
        return found->pw_dir;
    }
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string GetHomeDir() {
    std::string home = AbsoluteEnv("HOME");
    if (home.empty()) home = HomeFromPasswordDatabase();
    return home.empty() ? home : WithoutTrailingSlashes(std::move(home));
}

std::string GetAppDir(AppDir kind) {
    const char* variable = "XDG_CONFIG_HOME";
    const char* fallback = ".config";
    switch (kind) {
        case AppDir::Config:
            break;
        case AppDir::State:
            variable = "XDG_STATE_HOME";
            fallback = ".local/state";
            break;
        case AppDir::Cache:
            variable = "XDG_CACHE_HOME";
            fallback = ".cache";
            break;
        case AppDir::Data:
            variable = "XDG_DATA_HOME";
            fallback = ".local/share";
            break;
    }
    std::string base = AbsoluteEnv(variable);
    if (base.empty()) {
        const std::string home = GetHomeDir();
        if (home.empty()) return {};
        base = (home == "/" ? std::string() : home) + "/" + fallback;
    }
    base = WithoutTrailingSlashes(std::move(base));
    if (base != "/") base += '/';
    return base + std::string(kAppFolderName);
}

bool CreateFolder(const std::string& path) {
    if (path.empty()) return false;
    // Walk the prefixes so each missing parent is made (and given 0700) in turn.
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        if (end > pos) {
            const std::string prefix = path.substr(0, end);
            if (mkdir(prefix.c_str(), 0700) == 0) {
                // mkdir's mode is cut by the umask; the folder must be exactly 0700.
                if (chmod(prefix.c_str(), 0700) != 0) return false;
            } else if (errno != EEXIST || !IsFolder(prefix)) {
                return false;
            }
        }
        pos = end + 1;
    }
    return IsFolder(path);
}

std::string EnsureAppDir(AppDir kind) {
    std::string dir = GetAppDir(kind);
    if (dir.empty() || !CreateFolder(dir)) return {};
    return dir;
}

}  // namespace platform
