// Test support: the program's settings, data, state, cache and runtime folders inside a test's
// own temporary folder, and the current folder kept, for the life of the holder. For tests only.
#pragma once

#include <string>

#include "support/scoped_current_folder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace apptest {

struct ScopedAppFolders {
    explicit ScopedAppFolders(const std::string& name) : dir(name) {}

    testsupport::TempDir dir;
    // Opening a named local file enters its folder, which goes with dir.
    testsupport::ScopedCurrentFolder currentFolder;
    testsupport::ScopedEnv config{"XDG_CONFIG_HOME", (dir.path() + "/config").c_str()};
    testsupport::ScopedEnv data{"XDG_DATA_HOME", (dir.path() + "/data").c_str()};
    testsupport::ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
    testsupport::ScopedEnv cache{"XDG_CACHE_HOME", (dir.path() + "/cache").c_str()};
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path().c_str()};
};

}  // namespace apptest
