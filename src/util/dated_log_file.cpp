// The dated log files: names with counters and dates, the level filter, the line format, and the
// change of file by line count, day, hour or size. Time comes from the process clock, so tests
// can hold it still. Opening and encodings are the text-file functions'.
#include "util/dated_log_file.h"

#include "base/date_file_names.h"
#include "platform/clock.h"

using platform::String;
using util::TextFileOps;

namespace {

// The local time of the process clock, whole seconds; a moment the zone cannot convert is taken
// as UTC rather than lost.
platform::SystemTime LocalNow() {
    const platform::Clock& clock = platform::GetClock();
    const platform::FileTime utc = clock.NowUtc();
    platform::SystemTime st =
        platform::SystemTimeFromFileTime(clock.UtcToLocal(utc).value_or(utc)).value_or(platform::SystemTime{});
    st.milliseconds = 0;
    return st;
}

bool SameDate(const platform::SystemTime& a, const platform::SystemTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool SameDate(const platform::OleDate& a, const platform::OleDate& b) {
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

}  // namespace

// ---- CQLogFile

CQLogFile::CQLogFile() { Reset(); }

CQLogFile::~CQLogFile() { Close(); }

void CQLogFile::Reset() {
    m_baseName.Empty();
    m_fileName.Empty();
    m_maximumLines = -1;
    m_maximumLevel = -1;
    m_minimumLevel = -1;
    m_daily = false;
    m_truncate = true;
    m_lastWriteTime = LocalNow();
    Close();
}

void CQLogFile::Close() {
    if (m_stream) m_stream->Close();
    m_stream.reset();
    m_lines = 0;
}

void CQLogFile::Setup(const String& baseName, bool truncate, bool daily, int32_t minimumLevel, int32_t maximumLevel,
                      int32_t maximumLines) {
    Reset();
    m_baseName = baseName;
    m_truncate = truncate;
    m_daily = daily;
    m_minimumLevel = minimumLevel;
    m_maximumLevel = maximumLevel;
    m_maximumLines = maximumLines;
}

bool CQLogFile::OpenStream(const String& name, uint32_t defaultEncoding) {
    uint32_t encoding = defaultEncoding;
    m_stream = TextFileOps::OpenTextFile(name, m_truncate ? "wt" : "a+t", defaultEncoding, &encoding, nullptr, nullptr);
    m_encoding = static_cast<int32_t>(encoding);
    m_fileName = name;
    return m_stream != nullptr;
}

void CQLogFile::CloseAfterDayChange(const platform::SystemTime& now) {
    // The whole date: a month later on the same day of the month is a new day too.
    if (m_daily && !SameDate(m_lastWriteTime, now)) Close();
}

void CQLogFile::Write(int32_t level, const String& text) {
    if ((m_minimumLevel != -1 && level < m_minimumLevel) || (m_maximumLevel != -1 && level > m_maximumLevel)) return;
    CQCriticalLock lock(*this);
    const platform::SystemTime now = LocalNow();
    const platform::OleDate nowDate = platform::OleDate::FromSystemTime(now);
    const uint32_t counter = platform::GetClock().TickCount();

    if (!m_stream) {
        const String name =
            m_daily ? platform::Format(u"%s%s_%02d.txt", m_baseName, FormatDateTime(nowDate, u"%Y%m%d"), m_fileCounter)
                    : platform::Format(u"%s_%02d.txt", m_baseName, m_fileCounter);
        // The counter moves on also when the open fails, so the next try takes the next name.
        ++m_fileCounter;
        if (!OpenStream(name, TextFileOps::kEncodingAnsi)) return;
    }

    const String line =
        platform::Format(u"%s,%u,%d,%s\n", FormatDateTime(nowDate, u"%Y/%m/%d %H:%M:%S"), counter, m_lines, text);
    TextFileOps::FilePrintfString(m_stream.get(), static_cast<uint32_t>(m_encoding), u"%s", line.view());
    m_stream->Flush();

    if (m_maximumLines != -1 && m_lines >= m_maximumLines) Close();
    ++m_lines;
    CloseAfterDayChange(now);
    m_lastWriteTime = now;
}

void CQLogFile::WriteText(const String& text) {
    const platform::SystemTime now = LocalNow();
    if (!m_stream) {
        const String name =
            m_daily ? InsertDateIntoFileName(m_baseName.view(), platform::OleDate::FromSystemTime(now), u"%Y%m%d")
                    : m_baseName;
        if (name.IsEmpty() || !OpenStream(name, TextFileOps::GetDefaultFileEncoding())) return;
    }
    TextFileOps::FilePrintfString(m_stream.get(), static_cast<uint32_t>(m_encoding), u"%s\n", text.view());
    m_stream->Flush();
    CloseAfterDayChange(now);
    m_lastWriteTime = now;
}

int CQLogFile::ClearFile() {
    if (m_fileName.IsEmpty()) return 1;
    const bool wasOpen = m_stream != nullptr;
    Close();
    uint32_t encoding = TextFileOps::GetDefaultFileEncoding();
    m_stream = TextFileOps::OpenTextFile(m_fileName, "wt", encoding, &encoding, nullptr, nullptr);
    if (!m_stream) return 0;
    m_encoding = static_cast<int32_t>(encoding);
    if (!wasOpen) Close();
    return 1;
}

CQLogFile& CQLogFile::Global() {
    static CQLogFile instance;
    return instance;
}

void LogSetup(const String& baseName, bool truncate, bool daily, int32_t minimumLevel, int32_t maximumLevel) {
    CQLogFile::Global().Setup(baseName, truncate, daily, minimumLevel, maximumLevel, -1);
}

// ---- CQRotatingTextFile

void CQRotatingTextFile::Setup(const String& path, bool truncate, int32_t mode, int32_t sizeLimitMiB) {
    Close();
    m_path = path;
    m_truncate = truncate;
    m_mode = mode;
    m_sizeLimit = sizeLimitMiB;
    m_fileTime = platform::OleDate::FromSystemTime(LocalNow());
}

void CQRotatingTextFile::Close() {
    if (m_stream) m_stream->Close();
    m_stream.reset();
}

void CQRotatingTextFile::Write(const platform::OleDate& time, const String& text) {
    switch (m_mode) {
        case kDaily:
            // Whole dates and hours are compared, so the same day or hour of another month or
            // day starts a new file as well.
            if (!SameDate(m_fileTime, time)) {
                Close();
                m_fileTime = time;
            }
            break;
        case kHourly:
            if (!SameDate(m_fileTime, time) || m_fileTime.GetHour() != time.GetHour()) {
                Close();
                m_fileTime = time;
            }
            break;
        case kBySize:
            if (m_stream && m_stream->Tell() >= int64_t{m_sizeLimit} * 1048576) Close();
            break;
        default:
            break;
    }

    if (!m_stream) {
        String name;
        switch (m_mode) {
            case kDaily:
                name = InsertDateIntoFileName(m_path.view(), time, u"%Y%m%d");
                break;
            case kHourly:
                name = InsertDateIntoFileName(m_path.view(), time, u"%Y%m%d%H");
                break;
            case kBySize:
                name = InsertDateIntoFileName(m_path.view(), time, u"%Y%m%d%H%M%S");
                break;
            default:
                name = m_path;
                break;
        }
        if (name.IsEmpty()) return;
        uint32_t encoding = TextFileOps::GetDefaultFileEncoding();
        m_stream = TextFileOps::OpenTextFile(name, m_truncate ? "w" : "a+", encoding, &encoding, nullptr, nullptr);
        if (!m_stream) return;
        m_encoding = static_cast<int32_t>(encoding);
    }
    TextFileOps::FilePrintfString(m_stream.get(), static_cast<uint32_t>(m_encoding), u"%s\n", text.view());
    m_stream->Flush();
}
