// The trace log of CQGlobal: one process-wide text file to which any code appends a line of
// local time, millisecond counter and message. Windows-form paths are mapped to the per-user
// drive folders. It is not a logger with levels or rotation, and it reports no failures.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>

#include "platform/string.h"
#include "platform/string_format.h"

namespace util {

class TraceLogOps {
public:
    // One trace log file. The file is opened at the first line written and stays open until the
    // object ends, so truncation happens once per object (once per run for the process's own).
    // One lock serialises the open and every line, so lines of several threads never interleave.
    class TRACELOG {
    public:
        TRACELOG() = default;
        ~TRACELOG();
        TRACELOG(const TRACELOG&) = delete;
        TRACELOG& operator=(const TRACELOG&) = delete;

        // Sets the path (Windows or POSIX form) and whether the first open empties the file.
        // A file that is already open stays open and keeps being written.
        void SetPath(const platform::String& path, bool truncate);

        // Writes "date time,counter,text" and a line feed, UTF-8, straight to the file. False when
        // no path is set, the path cannot be mapped, the file cannot be opened (its name is a
        // symbolic link, its folder cannot be made) or the write fails; the next call tries again
        // to open it.
        bool WriteTraceLine(const platform::String& text);

    private:
        bool OpenLocked();

        std::mutex m_lock;
        platform::String m_path;
        int m_file = -1;          // descriptor of the open file, or -1
        uint32_t m_encoding = 0;  // 1 (UTF-8) once open
        bool m_truncate = false;
    };

    // Sets the process's trace log path and truncate flag; also sends the base library's trace
    // lines to it from now on. Never fails; a path that cannot be opened makes writes no-ops.
    static void SetTraceLog(const platform::String& path, bool truncate);

    // Formats a printf-style message (platform::Format rules) and writes it as one line of the
    // process's trace log; nothing happens when the log cannot be written.
    template <typename... Args>
    static void Trace(std::u16string_view format, const Args&... args) {
        GetTraceLog().WriteTraceLine(platform::Format(format, args...));
    }

    // The process's trace log, made on first use and closed at exit.
    static TRACELOG& GetTraceLog();
};

}  // namespace util
