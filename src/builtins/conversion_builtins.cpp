// Conversions between kinds, times from texts and parts, relative times, calendar fields in the
// local or a named zone, the current time and the calendar pattern test, element by element
// over the first argument. Results are new values (quality uncertain, timestamp 0).
// Not here: locale conversions through the project's format tables.
#include "builtins/conversion_builtins.h"

#include "builtins/builtin_args.h"
#include "builtins/builtin_dispatch_helpers.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "platform/time_zone_data.h"
#include "util/double_text.h"
#include "util/global.h"

namespace builtins {
namespace {

using platform::FileTime;
using platform::OleDate;
using platform::String;
using platform::SystemTime;

// out = a value shaped like source (every element none) with set(out, element, i) run for each
// element; built aside, so the result may be the source.
template <typename Set>
void ForEachElement(CNValue& result, const CNValue& source, Set set) {
    if (IsSingleElement(source) && &result != &source) {
        // One element: set straight into the result made what that value would be, a new value
        // of one none element (no quality, time or flags).
        result.SetDimensions(1, nullptr);
        result.SetKeywordFlag(false);
        set(result, *source.GetElement(0), 0);
        return;
    }
    CNValue out;
    ShapeLike(out, source);
    for (auto e = source.BeginElements(); e != source.EndElements(); ++e) set(out, *e, e.GetIndex());
    result = out;
}

int32_t CBool(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    ForEachElement(result, source,
                   [](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) { out.SetBoolAt(e.ToBool(), i); });
    return 1;
}

int32_t CNum(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    if (IsSingleElement(source)) {
        // What the value built aside would leave, without it; the number read before the result
        // changes, as it may be the source.
        result.SetPlainNumber(source.GetElement(0)->ToNumber());
        return 1;
    }
    ForEachElement(result, source,
                   [](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) { out.SetNumberAt(e.ToNumber(), i); });
    return 1;
}

int32_t CStr(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    if (IsSingleElement(source)) {
        // As CNum: one text, no quality, time or flags. A number's or a string's text goes
        // straight into the result, without a string of its own on the way (the result may be
        // the source: its setter copies aside a text that lives in it).
        const CNValue::ELEMENT& e = *source.GetElement(0);
        if (e.GetKind() == CNValue::Kind::Number) {
            util::DoubleText number;
            result.SetString(util::FormatDoubleText(e.ToNumber(), number));
        } else if (const std::optional<std::u16string_view> text = e.GetStringView()) {
            result.SetString(*text);
        } else {
            result.SetString(e.ToText().view());
        }
        result.SetKeywordFlag(false);
        return 1;
    }
    ForEachElement(result, source,
                   [](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) { out.SetStringAt(e.ToText().view(), i); });
    return 1;
}

// "CTime": one value read element by element, or six or seven date parts.
int32_t CTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const size_t count = args.size();
    if (count != 1 && count != 6 && count != 7) return 0;
    if (count == 1) {
        const CNValue& source = ValueOrEmpty(PopArgValue(args));
        // An unreadable text is the time 0, not none.
        ForEachElement(result, source, [](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) {
            out.SetTimeAt(CQGlobal::ParseDateTimeLiteral(e.ToText().view()), i);
        });
        return 1;
    }
    const int32_t year = PopArgAsInt(args);
    const int32_t month = PopArgAsInt(args);
    const int32_t day = PopArgAsInt(args);
    const int32_t hour = PopArgAsInt(args);
    const int32_t minute = PopArgAsInt(args);
    const int32_t second = PopArgAsInt(args);
    const int32_t milliseconds = count == 7 ? PopArgAsInt(args) : 0;
    const OleDate date = OleDate::FromParts(year, month, day, hour, minute, second);
    uint64_t utc = 0;
    // Negative milliseconds are as invalid as those above 999.
    if (date.IsValid() && milliseconds >= 0)
        utc = CQGlobal::OleDateTimeToUtcFileTime(date, static_cast<uint32_t>(milliseconds));
    result.SetTime(utc);
    return 1;
}

int32_t GetRelativeTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const platform::String expression = PopArgText(args);
    ForEachElement(result, source, [&](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) {
        const std::optional<LocalOleDate> base = ToLocalOleDate(e.ToTime());
        if (!base) return;
        OleDate moved;
        if (!CQGlobal::ParseRelativeDate(base->date, expression.view(), moved)) return;
        bool ok = true;
        const uint64_t utc = CQGlobal::OleDateTimeToUtcFileTime(moved, 0, &ok);
        if (ok) out.SetTimeAt(utc, i);
    });
    return 1;
}

// The calendar fields of "GetYear" ... "GetMinute", read in a zone.
enum class ZoneField { Year, Month, Day, Hour, Minute };

template <ZoneField Field>
int32_t GetZoneField(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    const platform::String zoneName = PopArgTextOrEmpty(args);
    // Resolved once per call; an unknown name leaves every element none.
    const util::LocaleOps::ZoneInfoPtr zone = zoneName.IsEmpty() ? CQGlobal::Instance().GetMachineTimeZoneInfo()
                                                                 : CQGlobal::Instance().GetTimeZoneInfo(zoneName);
    ForEachElement(result, source, [&](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) {
        if (!zone || e.GetKind() != CNValue::Kind::Time) return;
        const std::optional<SystemTime> converted = platform::ZoneUtcToLocal(*zone, FileTime{e.ToTime()});
        if (!converted) return;
        const SystemTime& local = *converted;
        int field = 0;
        switch (Field) {
            case ZoneField::Year:
                field = local.year;
                break;
            case ZoneField::Month:
                field = local.month;
                break;
            case ZoneField::Day:
                field = local.day;
                break;
            case ZoneField::Hour:
                field = local.hour;
                break;
            case ZoneField::Minute:
                field = local.minute;
                break;
        }
        out.SetNumberAt(field, i);
    });
    return 1;
}

// The local calendar fields of "GetSecond" ... "GetDayOfYear"; -1 when the local date is invalid.
enum class LocalField { Second, Milliseconds, DayOfWeek, DayOfYear };

template <LocalField Field>
int32_t GetLocalField(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const CNValue& source = ValueOrEmpty(PopArgValue(args));
    ForEachElement(result, source, [](CNValue& out, const CNValue::ELEMENT& e, uint32_t i) {
        if (e.GetKind() != CNValue::Kind::Time) return;
        const std::optional<LocalOleDate> local = ToLocalOleDate(e.ToTime());
        int field = -1;
        if (local) {
            switch (Field) {
                case LocalField::Second:
                    field = local->date.GetSecond();
                    break;
                case LocalField::Milliseconds:
                    field = static_cast<int>(local->milliseconds);
                    break;
                case LocalField::DayOfWeek:
                    field = local->date.GetDayOfWeek();
                    break;
                case LocalField::DayOfYear:
                    field = local->date.GetDayOfYear();
                    break;
            }
        }
        out.SetNumberAt(field, i);
    });
    return 1;
}

// "GetClientTime", "GetCurrentTime": the arguments are ignored (and left in the list).
int32_t GetCurrentTime(ArgumentList&, CNValue& result, const BUILTINCONTEXT*) {
    result.SetTime(platform::GetClock().NowUtc().ticks);
    return 1;
}

// Whether a date matches a pattern field: -1 is any value.
bool FieldMatches(int32_t pattern, int field) { return pattern == -1 || pattern == field; }

bool DayMatches(int32_t pattern, const OleDate& date) {
    if (pattern == -1) return true;
    if (pattern >= 128) {
        // 128 plus bit 0 for Sunday ... bit 6 for Saturday.
        const int dayOfWeek = date.GetDayOfWeek();
        return dayOfWeek >= 1 && (((pattern - 128) >> (dayOfWeek - 1)) & 1) != 0;
    }
    if (pattern == 32) {
        // The last day of a month: the next day is in another month.
        const OleDate next(date.GetDays() + 1.0);
        return next.GetMonth() != date.GetMonth();
    }
    return pattern == date.GetDay();
}

int32_t IsCurrentTime(ArgumentList& args, CNValue& result, const BUILTINCONTEXT*) {
    const int32_t year = PopArgAsInt(args);
    const int32_t month = PopArgAsInt(args);
    const int32_t day = PopArgAsInt(args);
    const int32_t hour = PopArgAsInt(args);
    const int32_t minute = PopArgAsInt(args);
    const int32_t second = PopArgAsInt(args);
    std::optional<LocalOleDate> local;
    if (!args.empty()) {
        const CNValue& tested = ValueOrEmpty(PopArgValue(args));
        if (tested.IsTimeAt(0)) local = ToLocalOleDate(tested.GetTime(0));
    } else {
        local = ToLocalOleDate(platform::GetClock().NowUtc().ticks);
    }
    bool match = false;
    if (local) {
        const OleDate& date = local->date;
        match = FieldMatches(year, date.GetYear()) && FieldMatches(month, date.GetMonth()) && DayMatches(day, date) &&
                FieldMatches(hour, date.GetHour()) && FieldMatches(minute, date.GetMinute()) &&
                FieldMatches(second, date.GetSecond());
    }
    result.SetBool(match ? 1 : 0);
    return 1;
}

constexpr CommonFunctionEntry kEntries[] = {
    ReadsOnly(CommonFunctionEntry{CommonMethod::CBool, Exactly(1), CBool}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CNum, Exactly(1), CNum}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::CStr, Exactly(1), CStr}),
    {CommonMethod::CTime, ArgCount{1, 7}, CTime},  // 1, 6 or 7: the function declines the rest
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetRelativeTime, Exactly(2), GetRelativeTime}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetYear, AtLeast(1), GetZoneField<ZoneField::Year>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetMonth, AtLeast(1), GetZoneField<ZoneField::Month>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetDay, AtLeast(1), GetZoneField<ZoneField::Day>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetHour, AtLeast(1), GetZoneField<ZoneField::Hour>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetMinute, AtLeast(1), GetZoneField<ZoneField::Minute>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetSecond, Exactly(1), GetLocalField<LocalField::Second>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetMilliseconds, Exactly(1), GetLocalField<LocalField::Milliseconds>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetDayOfWeek, Exactly(1), GetLocalField<LocalField::DayOfWeek>}),
    ReadsOnly(CommonFunctionEntry{CommonMethod::GetDayOfYear, Exactly(1), GetLocalField<LocalField::DayOfYear>}),
    {CommonMethod::GetClientTime, AtLeast(0), GetCurrentTime},  // and "GetCurrentTime"
    ReadsOnly(CommonFunctionEntry{CommonMethod::IsCurrentTime, AtLeast(6), IsCurrentTime}),
};

}  // namespace

std::span<const CommonFunctionEntry> GetConversionFunctions() { return kEntries; }

std::optional<LocalOleDate> ToLocalOleDate(uint64_t utc) {
    const std::optional<FileTime> local = platform::GetClock().UtcToLocal(FileTime{utc});
    if (!local) return std::nullopt;
    std::optional<SystemTime> fields = platform::SystemTimeFromFileTime(*local);
    if (!fields) return std::nullopt;
    LocalOleDate out;
    out.milliseconds = fields->milliseconds;
    // The OLE date of a file time keeps whole seconds only.
    fields->milliseconds = 0;
    out.date = OleDate::FromSystemTime(*fields);
    if (!out.date.IsValid()) return std::nullopt;
    return out;
}

}  // namespace builtins
