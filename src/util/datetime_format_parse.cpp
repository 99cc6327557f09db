// Date-time reading: the small text readers, reading a text with an output pattern into a
// local time, and reading it into UTC with the record's zone or a written offset.
// Not here: the free-form literals and keywords ("#...#", "now"), which are datetime_literal.
#include "util/datetime_format_ops.h"

#include <optional>

#include "platform/clock.h"

using platform::String;

namespace util {

namespace {

using DATETIMEFORMAT = DateTimeFormatOps::DATETIMEFORMAT;

void SkipSpaces(std::u16string_view& pos) {
    size_t n = 0;
    while (n < pos.size() && pos[n] == u' ') ++n;
    pos.remove_prefix(n);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The month whose long or short name (the record's, else the built-in one) comes next; 0 when none.
int ReadMonthName(const DATETIMEFORMAT& record, std::u16string_view& pos) {
    for (int month = 1; month <= 12; ++month) {
        if (DateTimeFormatOps::MatchWordNoCase(pos, record.GetMonthName(month).view())) return month;
        if (DateTimeFormatOps::MatchWordNoCase(pos, record.GetShortMonthName(month).view())) return month;
    }
    return 0;
}

bool ReadDayName(const DATETIMEFORMAT& record, std::u16string_view& pos) {
    for (int day = 0; day < 7; ++day) {
        if (DateTimeFormatOps::MatchWordNoCase(pos, record.GetDayName(day).view())) return true;
        if (DateTimeFormatOps::MatchWordNoCase(pos, record.GetShortDayName(day).view())) return true;
    }
    return false;
}

// Reads a bounded number into a 16-bit field of the time; false as ReadBoundedNumber.
bool ReadField(std::u16string_view& pos, uint16_t& field, int32_t minimum, int32_t maximum, int maxDigits) {
    int32_t value = 0;
    if (!DateTimeFormatOps::ReadBoundedNumber(pos, value, minimum, maximum, maxDigits)) return false;
    field = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

// ---- Small readers

bool DateTimeFormatOps::ReadBoundedNumber(std::u16string_view& pos, int32_t& value, int32_t minimum, int32_t maximum,
                                          int maxDigits) {
    SkipSpaces(pos);
    if (pos.empty() || !IsDigit(pos.front())) return false;
    int64_t number = 0;
    size_t used = 0;
    // Stop before a digit that could only take the value past the maximum, so "35" as a
    // month reads "3" and leaves "5" for what follows.
    while (used < pos.size() && static_cast<int>(used) < maxDigits && IsDigit(pos[used]) &&
           (used == 0 || number * 10 <= maximum)) {
        number = number * 10 + (pos[used] - u'0');
        ++used;
    }
    pos.remove_prefix(used);
    value = static_cast<int32_t>(number);
    return number >= minimum && number <= maximum;
}

bool DateTimeFormatOps::MatchTextNoCase(std::u16string_view& pos, std::u16string_view text, int length) {
    SkipSpaces(pos);
    if (length <= 0) return true;
    // Past the end of either text counts as a terminator, so a short text matches only where
    // the position ends too.
    size_t compared = 0;
    for (size_t i = 0; i < static_cast<size_t>(length); ++i) {
        const char16_t a = i < pos.size() ? pos[i] : u'\0';
        const char16_t b = i < text.size() ? text[i] : u'\0';
        if (platform::AsciiToLower(a) != platform::AsciiToLower(b)) return false;
        if (a == u'\0') break;
        compared = i + 1;
    }
    pos.remove_prefix(compared);
    return true;
}

bool DateTimeFormatOps::MatchWordNoCase(std::u16string_view& pos, std::u16string_view text) {
    return MatchTextNoCase(pos, text, static_cast<int>(text.size()));
}

bool DateTimeFormatOps::SkipPastChar(std::u16string_view& pos, char16_t ch) {
    if (pos.empty()) return false;
    const size_t found = pos.find(ch);
    if (found == std::u16string_view::npos) {
        pos.remove_prefix(pos.size());
        return false;
    }
    pos.remove_prefix(found + 1);
    return true;
}

// ---- Reading with a pattern

bool DATETIMEFORMAT::ParseSystemTime(platform::SystemTime& local, int32_t& offset, std::u16string_view pattern,
                                     std::u16string_view text) const {
    std::u16string_view pos = text;
    bool twelveHour = false;
    bool ampmRead = false;
    bool morning = false;
    const size_t length = pattern.size();
    for (size_t i = 0; i < length; ++i) {
        const char16_t c = pattern[i];
        if (c == u' ') continue;  // every reader skips the text's spaces itself
        if (c != u'%') {
            if (!MatchTextNoCase(pos, pattern.substr(i, 1), 1)) return false;
            continue;
        }
        if (++i >= length) break;
        if (pattern[i] == u'#' && ++i >= length) break;  // "#" means nothing when reading
        switch (pattern[i]) {
            case u'%':
                if (!MatchTextNoCase(pos, u"%", 1)) return false;
                break;
            case u'Y':
                if (!ReadField(pos, local.year, 0, 9999, 4)) return false;
                break;
            case u'y': {
                // Optional: a missing two-digit year keeps the year the caller put in.
                int32_t year = 0;
                if (ReadBoundedNumber(pos, year, 0, 99, 2))
                    local.year = static_cast<uint16_t>(year <= 68 ? 2000 + year : 1900 + year);
                break;
            }
            case u'm':
                if (!ReadField(pos, local.month, 1, 12, 2)) return false;
                break;
            case u'B':
            case u'b': {
                const int month = ReadMonthName(*this, pos);
                if (month == 0) return false;
                local.month = static_cast<uint16_t>(month);
                break;
            }
            case u'd':
                if (!ReadField(pos, local.day, 1, 31, 2)) return false;
                break;
            case u'A':
            case u'a':
                if (!ReadDayName(*this, pos)) return false;
                break;
            case u'H':
                if (!ReadField(pos, local.hour, 0, 23, 2)) return false;
                twelveHour = false;
                break;
            case u'I':
                if (!ReadField(pos, local.hour, 1, 12, 2)) return false;
                twelveHour = true;
                break;
            case u'M':
                if (!ReadField(pos, local.minute, 0, 59, 2)) return false;
                break;
            case u'S':
                if (!ReadField(pos, local.second, 0, 59, 2)) return false;
                break;
            case u'T':
                if (!ReadField(pos, local.milliseconds, 0, 9999, 4)) return false;
                break;
            case u't':
                // Only right after the seconds, without spaces: the point starts the milliseconds.
                if (!pos.empty() && pos.front() == u'.') {
                    pos.remove_prefix(1);
                    if (!ReadField(pos, local.milliseconds, 0, 9999, 4)) return false;
                }
                break;
            case u'j': {
                int32_t ignored = 0;
                if (!ReadBoundedNumber(pos, ignored, 1, 366, 3)) return false;
                break;
            }
            case u'w': {
                int32_t ignored = 0;
                if (!ReadBoundedNumber(pos, ignored, 0, 6, 1)) return false;
                break;
            }
            case u'P':
                if (MatchTextNoCase(pos, u"AM", 2))
                    morning = true;
                else if (MatchTextNoCase(pos, u"PM", 2))
                    morning = false;
                else
                    return false;
                ampmRead = true;
                break;
            case u'p':
                if (MatchWordNoCase(pos, AMText.view()))
                    morning = true;
                else if (MatchWordNoCase(pos, PMText.view()))
                    morning = false;
                else
                    return false;
                ampmRead = true;
                break;
            case u'e': {
                bool negative = false;
                if (MatchTextNoCase(pos, u"-", 1))
                    negative = true;
                else if (!MatchTextNoCase(pos, u"+", 1))
                    return false;
                int32_t value = 0;
                if (!ReadBoundedNumber(pos, value, 0, 9999, 4)) return false;
                offset = negative ? -value : value;
                break;
            }
            case u'g':
                // The mark is optional and must start right here, exactly.
                if (!DSTText.IsEmpty() && !pos.empty() && pos.front() == DSTText[0])
                    MatchWordNoCase(pos, DSTText.view());
                break;
            default:
                break;  // any other letter reads nothing
        }
    }
    if (twelveHour) {
        if (!ampmRead) return false;
        if (morning && local.hour == 12)
            local.hour = 0;
        else if (!morning && local.hour != 12)
            local.hour = static_cast<uint16_t>(local.hour + 12);
    }
    return true;
}

// ---- Reading into UTC

bool DATETIMEFORMAT::ParseToUtc(std::u16string_view text, uint64_t& utc, std::u16string_view zoneName) {
    if (!SelectTimeZone(zoneName)) return false;

    // Missing date fields come from today on the machine's own clock and zone, not the format's.
    const platform::Clock& clock = platform::GetClock();
    const platform::FileTime nowUtc = clock.NowUtc();
    const std::optional<platform::FileTime> nowLocal = clock.UtcToLocal(nowUtc);
    const std::optional<platform::SystemTime> today = platform::SystemTimeFromFileTime(nowLocal.value_or(nowUtc));
    if (!today) return false;
    platform::SystemTime local;
    local.year = today->year;
    local.month = today->month;
    local.day = today->day;

    int32_t offset = kNoOffset;
    if (!ParseSystemTime(local, offset, Format.view(), text)) return false;

    if (offset != kNoOffset) {
        const std::optional<platform::FileTime> written = platform::FileTimeFromSystemTime(local);
        if (!written) return false;
        // hhmm: "+0900" is 900, "-0530" is -530 (hours and minutes carry the sign alike).
        const int64_t minutes = static_cast<int64_t>(offset / 100) * 60 + offset % 100;
        const int64_t ticks = static_cast<int64_t>(written->ticks) -
                              minutes * 60 * static_cast<int64_t>(platform::kFileTimeTicksPerSecond);
        if (ticks < 0 || static_cast<uint64_t>(ticks) > platform::kMaxFileTimeTicks) return false;
        utc = static_cast<uint64_t>(ticks);
        return true;
    }

    const std::optional<platform::SystemTime> utcTime = platform::ZoneLocalToUtc(ZoneInfo, local);
    if (!utcTime) return false;
    const std::optional<platform::FileTime> result = platform::FileTimeFromSystemTime(*utcTime);
    if (!result) return false;
    utc = result->ticks;
    return true;
}

}  // namespace util
