// Local OLE dates over the process clock's zone, and the two date texts of the schedule files.
#include "schedule/date_values.h"

#include <cmath>

#include "base/date_file_names.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "util/global.h"

namespace schedule {

using platform::OleDate;

OleDate LocalDateFromUtc(uint64_t utc) {
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    if (!local) return OleDate::Invalid();
    std::optional<platform::SystemTime> fields = platform::SystemTimeFromFileTime(*local);
    if (!fields) return OleDate::Invalid();
    fields->milliseconds = 0;
    return OleDate::FromSystemTime(*fields);
}

uint64_t UtcFromLocalDate(const OleDate& local) {
    if (!local.IsValid()) return 0;
    bool ok = true;
    const uint64_t utc = CQGlobal::OleDateTimeToUtcFileTime(local, 0, &ok);
    return ok ? utc : 0;
}

OleDate DayOf(const OleDate& date) {
    if (!date.IsValid()) return OleDate::Invalid();
    return MakeDay(date.GetYear(), date.GetMonth(), date.GetDay());
}

OleDate MakeDay(int year, int month, int day) { return OleDate::FromParts(year, month, day); }

OleDate AddDays(const OleDate& date, double days) {
    if (!date.IsValid()) return OleDate::Invalid();
    // Before 1899-12-30 the day number falls while the time of day still counts upwards: move on
    // a straight line of days and go back to the OLE form.
    const double whole = std::trunc(date.GetDays());
    const double line = whole + (date.GetDays() < 0 ? -(date.GetDays() - whole) : date.GetDays() - whole) + days;
    const double day = std::floor(line);
    return OleDate(line >= 0 ? line : day - (line - day));
}

bool IsEarlier(const OleDate& a, const OleDate& b) { return a.IsValid() && b.IsValid() && a.GetDays() < b.GetDays(); }

bool IsLater(const OleDate& a, const OleDate& b) { return a.IsValid() && b.IsValid() && a.GetDays() > b.GetDays(); }

namespace {

platform::String FormatWith(const OleDate& date, std::u16string_view format) {
    if (date.GetStatus() == OleDate::Status::Null) return platform::String();
    if (!date.IsValid() || !date.ToSystemTime()) return platform::String(u"Invalid DateTime");
    return ::FormatDateTime(date, format);
}

// Reads an unsigned decimal number at pos; false without digits.
bool ReadNumber(std::u16string_view text, size_t& pos, int& out) {
    const size_t start = pos;
    long value = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && pos - start < 6)
        value = value * 10 + (text[pos++] - u'0');
    out = static_cast<int>(value);
    return pos > start;
}

bool Expect(std::u16string_view text, size_t& pos, char16_t a, char16_t b) {
    if (pos >= text.size() || (text[pos] != a && text[pos] != b)) return false;
    ++pos;
    return true;
}

}  // namespace

platform::String FormatDay(const OleDate& date) { return FormatWith(date, u"%Y/%m/%d"); }

platform::String FormatDateTime(const OleDate& date) { return FormatWith(date, u"%Y/%m/%d %H:%M:%S"); }

OleDate ParseDateText(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, year) || !Expect(text, pos, u'/', u'-') || !ReadNumber(text, pos, month) ||
        !Expect(text, pos, u'/', u'-') || !ReadNumber(text, pos, day))
        return OleDate::Invalid();
    if (pos < text.size()) {
        if (!Expect(text, pos, u' ', u' ')) return OleDate::Invalid();
        while (pos < text.size() && text[pos] == u' ') ++pos;
        if (!ReadNumber(text, pos, hour) || !Expect(text, pos, u':', u':') || !ReadNumber(text, pos, minute))
            return OleDate::Invalid();
        if (pos < text.size() && (!Expect(text, pos, u':', u':') || !ReadNumber(text, pos, second)))
            return OleDate::Invalid();
        if (pos != text.size()) return OleDate::Invalid();
    }
    return OleDate::FromParts(year, month, day, hour, minute, second);
}

}  // namespace schedule
