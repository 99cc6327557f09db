// Date-time texts, local parts to file times, path splitting and dated file names.
#include "base/date_file_names.h"

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/string_format.h"

using platform::FileTime;
using platform::OleDate;
using platform::String;

namespace {

// The text of a date by period code, as the dated file names carry it; empty for
// another code and for a date without parts.
String PeriodText(const OleDate& date, int period) {
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    if (!st) return String();
    switch (period) {
        case kDatePeriodDay:
            return platform::Format(u"%04d%02d%02d", st->year, st->month, st->day);
        case kDatePeriodMonth:
            return platform::Format(u"%04d%02d", st->year, st->month);
        case kDatePeriodYear:
            return platform::Format(u"%04d", st->year);
        default:
            return String();
    }
}

}  // namespace

String FormatDateTime(const OleDate& date, std::u16string_view format) {
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const int day = date.GetDay();
    if (format == u"%Y/%m/%d %H:%M:%S") {
        return platform::Format(u"%d/%02d/%02d %02d:%02d:%02d", year, month, day, date.GetHour(), date.GetMinute(),
                                date.GetSecond());
    }
    if (format == u"%Y/%m/%d") return platform::Format(u"%d/%02d/%02d", year, month, day);
    // The two-digit years drop the first two characters of the whole text.
    if (format == u"%y/%m/%d") return platform::Format(u"%d/%02d/%02d", year, month, day).Mid(2);
    if (format == u"%y%m%d") return platform::Format(u"%d%02d%02d", year, month, day).Mid(2);
    if (format == u"%Y%m%d") return platform::Format(u"%d%02d%02d", year, month, day);
    if (format == u"%Y%m%d%H") return platform::Format(u"%d%02d%02d%02d", year, month, day, date.GetHour());
    if (format == u"%Y%m%d%H%M%S") {
        return platform::Format(u"%d%02d%02d%02d%02d%02d", year, month, day, date.GetHour(), date.GetMinute(),
                                date.GetSecond());
    }
    return String();
}

std::optional<FileTime> LocalPartsToFileTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                             uint16_t minute, uint16_t second, uint16_t milliseconds) {
    const platform::SystemTime st{year, month, 0, day, hour, minute, second, milliseconds};
    const std::optional<FileTime> local = platform::FileTimeFromSystemTime(st);
    if (!local) return std::nullopt;
    return platform::GetClock().LocalToUtc(*local);
}

std::optional<FileTime> LocalOleDateToFileTime(const OleDate& date, uint16_t milliseconds) {
    const std::optional<platform::SystemTime> st = date.ToSystemTime();
    if (!st) return std::nullopt;
    return LocalPartsToFileTime(st->year, st->month, st->day, st->hour, st->minute, st->second, milliseconds);
}

void SplitPath(std::u16string_view path, String& folder, String& stem, String& extension) {
    String fileName;
    SplitAtLastChar(path, folder, fileName, u'\\');
    SplitExtension(fileName, stem, extension);
}

void SplitAtLastChar(std::u16string_view text, String& left, String& right, char16_t ch) {
    const size_t at = text.rfind(ch);
    if (at == std::u16string_view::npos) {
        left = String();
        right = String(text);
        return;
    }
    left = String(text.substr(0, at + 1));
    right = String(text.substr(at + 1));
}

void SplitExtension(std::u16string_view fileName, String& stem, String& extension) {
    const size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string_view::npos) {
        stem = String(fileName);
        extension = String();
        return;
    }
    stem = String(fileName.substr(0, dot));
    extension = String(fileName.substr(dot));
}

String TextAfterLastChar(std::u16string_view text, char16_t ch) {
    const size_t at = text.rfind(ch);
    return String(at == std::u16string_view::npos ? text : text.substr(at + 1));
}

String InsertIntoFileName(std::u16string_view path, std::u16string_view text) {
    String folder, stem, extension;
    SplitPath(path, folder, stem, extension);
    return folder + stem + String(text) + extension;
}

String InsertDateIntoFileName(std::u16string_view path, const OleDate& date, std::u16string_view format) {
    return InsertIntoFileName(path, FormatDateTime(date, format));
}

String InsertPeriodIntoFileName(std::u16string_view path, const OleDate& date, int period) {
    return InsertIntoFileName(path, PeriodText(date, period));
}

String InsertFileDateIntoFileName(std::u16string_view path, FileTime fileTime) {
    const std::optional<FileTime> local = platform::GetClock().UtcToLocal(fileTime);
    const OleDate date = local ? OleDate::FromFileTime(*local) : OleDate::Invalid();
    return InsertPeriodIntoFileName(path, date, kDatePeriodDay);
}

bool ParseDateFromFileName(std::u16string_view pattern, std::u16string_view actual, OleDate& date, int period) {
    String patternFolder, patternStem, patternExtension;
    String actualFolder, actualStem, actualExtension;
    SplitPath(pattern, patternFolder, patternStem, patternExtension);
    SplitPath(actual, actualFolder, actualStem, actualExtension);
    if (patternFolder != actualFolder || patternExtension != actualExtension || !actualStem.StartsWith(patternStem)) {
        return false;
    }
    const String digits = actualStem.Mid(patternStem.GetLength());
    int length = 0;
    switch (period) {
        case kDatePeriodDay:
            length = 8;
            break;
        case kDatePeriodMonth:
            length = 6;
            break;
        case kDatePeriodYear:
            length = 4;
            break;
        default:
            return date.IsValid();
    }
    if (digits.GetLength() != length) return false;
    // Each field is read as _wtol reads it (blanks and a sign included), up to its own width.
    const int year = platform::Atol(digits.view().substr(0, 4));
    const int month = period == kDatePeriodYear ? 1 : platform::Atol(digits.view().substr(4, 2));
    const int day = period == kDatePeriodDay ? platform::Atol(digits.view().substr(6, 2)) : 1;
    date = OleDate::FromParts(year, month, day);
    return date.IsValid();
}

std::optional<FileTime> FileTimeFromDatedFileName(std::u16string_view pattern, std::u16string_view actual) {
    OleDate date;
    if (!ParseDateFromFileName(pattern, actual, date, kDatePeriodDay)) return std::nullopt;
    return LocalOleDateToFileTime(date, 0);
}
