// The program's data folders as the objects and the shell name them, each a Windows-form text
// ending in a backslash: the data folder and its system and resource folders under the user's
// data folder, the cache and the system log folder under the user's cache and state folders;
// and new temporary files. The folders are only named; whoever writes there makes them.
#pragma once

#include "platform/string.h"

// The user's data folder for the program; empty when the user has no data folder.
platform::String GetAppDataFolder();
// GetAppDataFolder() + "system\"; empty when that is empty.
platform::String GetSystemFolder();
// GetSystemFolder() + "res\"; empty when that is empty.
platform::String GetResFolder();
// The program's folder for cached files; empty when the user has no cache folder.
platform::String GetCacheFolder();
// The folder of the system log files under the program's state folder; empty when the user has
// no state folder.
platform::String GetSystemLogFolder();
// Creates a new empty file "panel..." (exclusively, mode 0600) in the user's own temporary folder
// (mode 0700) and returns its name; empty when none can be made.
platform::String MakeTempFileName();
