// Test support for the schedule folder: a temporary folder standing in for drive C (put back at
// the end of the scope), file bytes in and out, local dates and their UTC values for the record
// setters, and a property read as text. For tests only.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/value.h"
#include "platform/ole_date.h"
#include "platform/path_mapper.h"
#include "platform/string.h"
#include "schedule/date_values.h"
#include "support/temp_dir.h"

namespace scheduletest {

// Drive C is this test's own folder for the scope.
class ScopedDriveC {
public:
    ScopedDriveC() : m_dir("schedule_drive"), m_previous(platform::GetPathMapper().GetDriveRoot(u'c')) {
        platform::GetPathMapper().SetDriveRoot(u'c', m_dir.path());
    }
    ~ScopedDriveC() {
        if (m_previous.empty())
            platform::GetPathMapper().ClearDriveRoot(u'c');
        else
            platform::GetPathMapper().SetDriveRoot(u'c', m_previous);
    }
    ScopedDriveC(const ScopedDriveC&) = delete;
    ScopedDriveC& operator=(const ScopedDriveC&) = delete;

    // The POSIX path of a path below c:\ given with '/'.
    std::filesystem::path Native(const std::string& relative) const {
        return std::filesystem::path(m_dir.path()) / relative;
    }

private:
    testsupport::TempDir m_dir;
    std::string m_previous;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A text as UTF-16LE bytes with its byte-order mark.
inline std::string Utf16LeWithMark(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

inline platform::OleDate Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return platform::OleDate::FromParts(year, month, day, hour, minute, second);
}

// The local date as the time value a script hands over.
inline CNValue TimeValue(const platform::OleDate& local) {
    return CNValue(platform::FileTime{schedule::UtcFromLocalDate(local)});
}

// A property read back as text ("" when the record does not know it).
template <typename Record, typename... Extra>
std::string Text(const Record& record, std::u16string_view name, const Extra&... extra) {
    CNValue value;
    if (!record.GetPropertyByName(name, value, extra...)) return "<unknown>";
    return value.GetText(0).ToUtf8();
}

// The local date a time property holds, as "Y/M/D h:m:s".
template <typename Record>
std::string DateText(const Record& record, std::u16string_view name) {
    CNValue value;
    if (!record.GetPropertyByName(name, value)) return "<unknown>";
    return schedule::FormatDateTime(schedule::LocalDateFromUtc(value.GetTime(0))).ToUtf8();
}

}  // namespace scheduletest
