// The trace log: opening its file (mapped path, folder made with mode 0700, no symbolic link
// followed), the line format, and a small descriptor-based UTF-8 writer. The general text-file
// functions of the program are elsewhere; this file needs none of their encodings.
#include "util/trace_log.h"

#include <cerrno>
#include <string>

#include "base/trace_sink.h"
#include "platform/app_dirs.h"
#include "platform/clock.h"
#include "platform/file_descriptor.h"
#include "platform/file_time.h"
#include "platform/path_mapper.h"

namespace util {

namespace {

constexpr uint32_t kEncodingUtf8 = 1;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

bool WriteAll(int file, std::string_view bytes) { return platform::WriteToFile(file, bytes.data(), bytes.size()); }

// No link followed: a symbolic link planted at the log's name is not written through.
int OpenLogFile(const std::string& path, bool truncate) {
    platform::FileOpenOptions options;
    options.access = platform::FileAccess::Write;
    options.create = true;
    options.append = true;
    options.truncate = truncate;
    options.noFollow = true;
    return platform::OpenFileDescriptor(path, options);
}

// The local time of the process clock in whole seconds, "%Y/%m/%d %H:%M:%S".
platform::String LocalTimeText() {
    const platform::Clock& clock = platform::GetClock();
    const platform::FileTime utc = clock.NowUtc();
    // A moment the zone cannot convert is shown in UTC rather than not at all.
    const platform::FileTime local = clock.UtcToLocal(utc).value_or(utc);
    const platform::SystemTime st = platform::SystemTimeFromFileTime(local).value_or(platform::SystemTime{});
    return platform::Format(u"%04u/%02u/%02u %02u:%02u:%02u", st.year, st.month, st.day, st.hour, st.minute, st.second);
}

void WriteBaseTraceLine(const platform::String& text) { TraceLogOps::GetTraceLog().WriteTraceLine(text); }

// The process's log; on leaving, base code stops sending lines before the log ends.
struct ProcessTraceLog {
    TraceLogOps::TRACELOG log;

    ~ProcessTraceLog() { base::SetTraceSink(nullptr); }
};

}  // namespace

TraceLogOps::TRACELOG::~TRACELOG() {
    std::lock_guard lock(m_lock);
    if (m_file >= 0) platform::CloseFileDescriptor(m_file);
    m_file = -1;
}

void TraceLogOps::TRACELOG::SetPath(const platform::String& path, bool truncate) {
    std::lock_guard lock(m_lock);
    m_path = path;
    m_truncate = truncate;
}

bool TraceLogOps::TRACELOG::OpenLocked() {
    if (m_path.IsEmpty()) return false;
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(m_path);
    if (!mapped.IsOk()) return false;

    int file = OpenLogFile(mapped.path, m_truncate);
    if (file < 0 && errno == ENOENT) {
        // The folder is missing: make it (new folders get mode 0700) and try once more.
        const size_t slash = mapped.path.rfind('/');
        if (slash != std::string::npos && slash > 0 && platform::CreateFolder(mapped.path.substr(0, slash))) {
            file = OpenLogFile(mapped.path, m_truncate);
        }
    }
    if (file < 0) return false;

    // A new or emptied file starts with the UTF-8 mark, as every text file the program writes;
    // an existing one is appended to as it is.
    platform::FileStatus info;
    if (!platform::GetOpenFileStatus(file, info) ||
        (info.size == 0 && !WriteAll(file, std::string_view(kUtf8Mark, 3)))) {
        platform::CloseFileDescriptor(file);
        return false;
    }
    m_file = file;
    m_encoding = kEncodingUtf8;
    return true;
}

bool TraceLogOps::TRACELOG::WriteTraceLine(const platform::String& text) {
    std::lock_guard lock(m_lock);
    if (m_file < 0 && !OpenLocked()) return false;
    // Time and counter are read under the lock, so the lines stand in the order of their stamps.
    const platform::String time = LocalTimeText();
    const uint32_t counter = platform::GetClock().TickCount();
    const std::string line = platform::Format(u"%s,%u,%s\n", time, counter, text).ToUtf8();
    // The descriptor is unbuffered: each line reaches the file before the call returns.
    return WriteAll(m_file, line);
}

void TraceLogOps::SetTraceLog(const platform::String& path, bool truncate) {
    GetTraceLog().SetPath(path, truncate);
    base::SetTraceSink(&WriteBaseTraceLine);
}

TraceLogOps::TRACELOG& TraceLogOps::GetTraceLog() {
    static ProcessTraceLog instance;
    return instance.log;
}

}  // namespace util
