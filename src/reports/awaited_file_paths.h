// The local paths a client named for files a server will push later. A pushed file carries its
// own target path; only a path the client asked for is written, so a server cannot place a file
// anywhere else (an absolute path, "..", another folder). Shared by the requesting thread and
// the thread that receives the pushes.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

#include "platform/string.h"

namespace reports {

class AwaitedFilePaths {
public:
    // The newest paths are kept; the oldest is forgotten once kLimit are held.
    static constexpr size_t kLimit = 64;

    void Expect(const platform::String& path);
    // True when path is exactly (case included) one of the paths expected.
    bool IsExpected(const platform::String& path) const;

private:
    mutable std::mutex m_mutex;
    std::deque<platform::String> m_paths;
};

}  // namespace reports
