// The two writers of dated log files: CQLogFile (numbered or daily files of time-stamped lines,
// filtered by level; one global object) and CQRotatingTextFile (plain lines into a file named by
// the date, the hour or the time it was opened). Both write through the text-file functions.
// Not the program's trace log (trace_log.h), and nothing of the program configures them.
#pragma once

#include <cstdint>
#include <memory>

#include "base/critical.h"
#include "platform/file_time.h"
#include "platform/ole_date.h"
#include "platform/string.h"
#include "platform/string_format.h"
#include "util/text_file_ops.h"

class CQLogFile : public CQCriticalHandle {
public:
    CQLogFile();
    ~CQLogFile();

    // Empties the names, removes the limits and filters, daily off, truncate on, last write time
    // now, and closes the file; the file counter and the encoding stay.
    void Reset();
    // Closes the open file; lines back to 0. Nothing happens when none is open.
    void Close();
    // Reset, then the six values (-1 for no level bound or no line limit).
    void Setup(const platform::String& baseName, bool truncate, bool daily, int32_t minimumLevel, int32_t maximumLevel,
               int32_t maximumLines);
    // 1 when a base name is set, else 0.
    int IsConfigured() const { return m_baseName.IsEmpty() ? 0 : 1; }
    int32_t GetLineCount() const { return m_lines; }
    // Empties the file opened last (reopening it in UTF-8); 1 also when no file was opened yet,
    // 0 when it cannot be opened.
    int ClearFile();
    // One line "time,counter,line number,text" into "<base>_NN.txt" or "<base><date>_NN.txt";
    // a level outside the bounds, or a file that cannot be opened, writes nothing.
    void Write(int32_t level, const platform::String& text);
    // One plain line into the base name (with the date inserted when daily); nothing when no
    // name is set or the file cannot be opened. Not locked: one thread only.
    void WriteText(const platform::String& text);

    // The process's one log file, made on first use and closed at exit.
    static CQLogFile& Global();

private:
    bool OpenStream(const platform::String& name, uint32_t defaultEncoding);
    void CloseAfterDayChange(const platform::SystemTime& now);

    platform::String m_baseName;
    std::unique_ptr<util::TextStream> m_stream;
    int32_t m_lines = 0;
    int32_t m_fileCounter = 0;
    int32_t m_maximumLines = -1;
    bool m_daily = false;
    int32_t m_maximumLevel = -1;
    int32_t m_minimumLevel = -1;
    bool m_truncate = true;
    platform::SystemTime m_lastWriteTime{};  // local time
    platform::String m_fileName;
    int32_t m_encoding = 0;
};

// Setup of the global log file with no line limit.
void LogSetup(const platform::String& baseName, bool truncate, bool daily, int32_t minimumLevel, int32_t maximumLevel);

// Formats printf-style (platform::Format rules) and writes the text to the global log file at
// the level; nothing is written when the level is filtered out or no file can be opened.
template <typename... Args>
void LogPrintf(int32_t level, std::u16string_view format, const Args&... args) {
    CQLogFile::Global().Write(level, platform::Format(format, args...));
}

class CQRotatingTextFile {
public:
    enum Mode : int32_t { kSingleFile = 0, kDaily = 1, kHourly = 2, kBySize = 3 };

    CQRotatingTextFile() = default;
    ~CQRotatingTextFile() { Close(); }
    CQRotatingTextFile(const CQRotatingTextFile&) = delete;
    CQRotatingTextFile& operator=(const CQRotatingTextFile&) = delete;

    // Closes the file and stores the values; the file time becomes now (local, whole seconds).
    void Setup(const platform::String& path, bool truncate, int32_t mode, int32_t sizeLimitMiB);
    // Closes the open file; nothing when none is open.
    void Close();
    // 1 when the path is not empty, else 0.
    int IsConfigured() const { return m_path.IsEmpty() ? 0 : 1; }
    // Writes the text and a line feed, first starting a new file when the day (mode 1) or the
    // hour (mode 2) of time differs from the file's, or the file has reached the size limit
    // (mode 3). Nothing is written for an empty path or a file that cannot be opened.
    void Write(const platform::OleDate& time, const platform::String& text);

private:
    platform::String m_path;
    bool m_truncate = false;
    int32_t m_sizeLimit = 0;
    int32_t m_mode = kSingleFile;
    int32_t m_encoding = 0;
    std::unique_ptr<util::TextStream> m_stream;
    platform::OleDate m_fileTime;
};
