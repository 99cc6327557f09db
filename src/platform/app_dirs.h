// The program's own folders (settings, logs, caches, data) after the XDG base
// directory rules, and making a folder with mode 0700 on demand.
// Paths here are POSIX paths as UTF-8 bytes; Windows-form paths of projects and
// scripts go through path_mapper.h, not here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder name the program uses under each base folder.
inline constexpr std::string_view kAppFolderName = "trellane-browser";

enum class AppDir {
    Config,  // settings store: $XDG_CONFIG_HOME, else ~/.config
    State,   // logs: $XDG_STATE_HOME, else ~/.local/state
    Cache,   // caches: $XDG_CACHE_HOME, else ~/.cache
    Data,    // data, drive-letter folders: $XDG_DATA_HOME, else ~/.local/share
};

// The user's home: $HOME when it is an absolute path, else the password database's entry
// for the real user id; empty when neither gives one.
std::string GetHomeDir();

// The program's folder of that kind, without a trailing '/'. An XDG variable that is unset,
// empty or relative is ignored, as the XDG rules say. Empty when no home can be found either.
// The folder is not created.
std::string GetAppDir(AppDir kind);

// Creates the folder and its missing parents; every folder made here gets mode 0700 whatever
// the umask. Existing folders keep their mode. False when the path is empty or some component
// exists and is not a folder or cannot be made.
bool CreateFolder(const std::string& path);

// GetAppDir(kind), created with CreateFolder; empty when it has no location or cannot be made.
std::string EnsureAppDir(AppDir kind);

}  // namespace platform
