// The DateTime object's properties and methods. Calendar parts are read and written in UTC;
// only the literal text and "IncSeconds" see local time. The calendar arithmetic is the
// platform's (file_time.h, ole_date.h, clock.h).
#include "builtins/datetime_object.h"

#include <optional>

#include "builtins/builtin_args.h"
#include "objects/script_method_table.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "platform/ole_date.h"
#include "util/global.h"

namespace {

using platform::FileTime;
using platform::String;
using platform::SystemTime;

// The whole time, then its calendar parts (Year on).
enum class Name { DateTime, DateTimeStr, Year, Month, Day, Hour, Minute, Second, Milliseconds, kCount };
using Part = Name;
constexpr auto kNames = objects::MakeNameIndex<Name>({
    {Name::DateTime, u"DateTime"},
    {Name::DateTimeStr, u"DateTimeStr"},
    {Name::Year, u"Year"},
    {Name::Month, u"Month"},
    {Name::Day, u"Day"},
    {Name::Hour, u"Hour"},
    {Name::Minute, u"Minute"},
    {Name::Second, u"Second"},
    {Name::Milliseconds, u"Milliseconds"},
});

enum class Method { SetCurrentTime, IncSeconds, kCount };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {Method::SetCurrentTime, u"SetCurrentTime", 1, 1},
    {Method::IncSeconds, u"IncSeconds", 1, 1},
});

uint16_t& Field(SystemTime& st, Part part) {
    switch (part) {
        case Part::Year:
            return st.year;
        case Part::Month:
            return st.month;
        case Part::Day:
            return st.day;
        case Part::Hour:
            return st.hour;
        case Part::Minute:
            return st.minute;
        case Part::Second:
            return st.second;
        case Part::Milliseconds:
        case Name::DateTime:
        case Name::DateTimeStr:
        case Name::kCount:
            break;
    }
    return st.milliseconds;
}

}  // namespace

String CNPDateTime::GetClassName() { return String(u"DateTime"); }

bool CNPDateTime::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    // The own names have no defaults.
    if (mode != kPropertyCurrent) return GetDefaultPropertyValue(name, value);
    if (GetPropertyValue(name, value)) return true;
    const Name id = kNames.Lookup(name).value_or(Name::kCount);
    switch (id) {
        case Name::DateTime:
            value.SetTime(m_time);
            return true;
        case Name::DateTimeStr:
            value.SetString(CQGlobal::FormatFileTimeLiteral(m_time, CQGlobal::LiteralMarks::With).view());
            return true;
        case Name::kCount:
            return false;
        case Name::Year:
        case Name::Month:
        case Name::Day:
        case Name::Hour:
        case Name::Minute:
        case Name::Second:
        case Name::Milliseconds:
            break;
    }
    std::optional<SystemTime> st = platform::SystemTimeFromFileTime(FileTime{m_time});
    // A count past the calendar's end (possible through "DateTime") has no parts to show.
    value.SetNumber(st ? Field(*st, id) : 0);
    return true;
}

bool CNPDateTime::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    std::optional<SystemTime> st = platform::SystemTimeFromFileTime(FileTime{m_time});
    const Name id = kNames.Lookup(name).value_or(Name::kCount);
    const bool whole = id == Name::DateTime || id == Name::DateTimeStr;
    if (!CNPObject::SetPropertyByName(name, value)) {
        if (id == Name::DateTime) {
            // A time element gives its count, a number is truncated, a text is read as a date.
            m_time = value.GetTime(0);
            return true;
        }
        if (id == Name::DateTimeStr) {
            m_time = CQGlobal::ParseDateTimeLiteral(value.GetText(0).view());
            return true;
        }
        if (id == Name::kCount) return false;
        if (st) Field(*st, id) = static_cast<uint16_t>(CQGlobal::DoubleToLong(value.GetNumber(0)));
    } else if (whole) {
        return true;
    }
    // Invalid fields (31 April, month 13) are refused by the conversion and the time stays.
    if (st) {
        if (const std::optional<FileTime> rebuilt = platform::FileTimeFromSystemTime(*st)) m_time = rebuilt->ticks;
    }
    return true;
}

void CNPDateTime::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPObject::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPDateTime::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kMethods.Lookup(method).value_or(Method::kCount)) {
        case Method::SetCurrentTime:
            // Empty parentheses hand over one none argument, so exactly one is the plain call.
            if (arguments.size() != 1) return false;
            builtins::PopArgValue(arguments);
            m_time = platform::GetClock().NowUtc().ticks;
            return true;
        case Method::IncSeconds:
            if (arguments.size() != 1) return false;
            IncSeconds(builtins::PopArgAsInt(arguments));
            return true;
        case Method::kCount:
            break;
    }
    return CNPObject::CallMethod(method, arguments, result);
}

bool CNPDateTime::IncSeconds(int32_t seconds) {
    const platform::Clock& clock = platform::GetClock();
    const std::optional<FileTime> local = clock.UtcToLocal(FileTime{m_time});
    if (!local) return false;
    // The move is counted in whole local seconds; the milliseconds are not carried.
    const uint64_t start = local->ticks - local->ticks % platform::kFileTimeTicksPerSecond;
    if (!platform::OleDate::FromFileTime(FileTime{start}).IsValid()) return false;
    const int64_t delta = int64_t{seconds} * static_cast<int64_t>(platform::kFileTimeTicksPerSecond);
    if (delta < 0 && static_cast<uint64_t>(-delta) > start) return false;
    const FileTime moved{start + static_cast<uint64_t>(delta)};
    // The years the OLE date can hold bound the result, as they bound the start.
    if (!platform::OleDate::FromFileTime(moved).IsValid()) return false;
    const std::optional<FileTime> utc = clock.LocalToUtc(moved);
    if (!utc) return false;
    m_time = utc->ticks;
    return true;
}
