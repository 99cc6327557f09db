// The script methods of CNPCalendar: day states, the page and the selection. Dates come in as
// time values (UTC) or "#...#" literals and are turned into local days; dates go out as the UTC
// time of the local midnight. Not here: the mouse selection (calendar.cpp).
#include <algorithm>
#include <optional>
#include <vector>

#include "controls/calendar.h"
#include "core/value.h"
#include "objects/script_method_table.h"
#include "platform/clock.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using platform::OleDate;

enum class CalendarMethod : int32_t {
    SetDayState,
    GetDayState,
    ClearDayState,
    IncPage,
    GetPageDate,
    GetPageYear,
    GetPageMonth,
    OpenPage,
    SetSelectedDate,
    GetSelectedStartDate,
    GetSelectedEndDate,
};

constexpr auto kCalendarMethods = objects::MakeMethodTable<CalendarMethod>({
    {CalendarMethod::SetDayState, u"SetDayState", 4, 4},
    {CalendarMethod::GetDayState, u"GetDayState", 3, kAny},
    {CalendarMethod::ClearDayState, u"ClearDayState", 1, 1},
    {CalendarMethod::IncPage, u"IncPage", 2, 2},
    {CalendarMethod::GetPageDate, u"GetPageDate", 0, kAny},
    {CalendarMethod::GetPageYear, u"GetPageYear", 0, kAny},
    {CalendarMethod::GetPageMonth, u"GetPageMonth", 0, kAny},
    {CalendarMethod::OpenPage, u"OpenPage", 1, 2},
    {CalendarMethod::SetSelectedDate, u"SetSelectedDate", 1, kAny},
    {CalendarMethod::GetSelectedStartDate, u"GetSelectedStartDate", 0, kAny},
    {CalendarMethod::GetSelectedEndDate, u"GetSelectedEndDate", 0, kAny},
});
static_assert(kCalendarMethods.size() == static_cast<size_t>(CalendarMethod::GetSelectedEndDate) + 1);

// The argument at call position i; the engine keeps the first argument at the back.
const CNValue& Arg(const CNValue::ArgumentList& arguments, size_t i) { return *arguments[arguments.size() - 1 - i]; }

int32_t Number(const CNValue& value) { return CQGlobal::DoubleToLong(value.GetNumber(0)); }

// The local day (midnight) of a time value or a "#...#" literal; empty for anything else.
std::optional<OleDate> LocalDay(const CNValue& value) {
    uint64_t utc = 0;
    if (value.IsTimeAt(0)) {
        utc = value.GetTime(0);
    } else if (value.IsStringAt(0)) {
        const platform::String text = value.GetText(0);
        if (text.IsEmpty() || text[0] != u'#') return std::nullopt;
        bool ok = true;
        utc = CQGlobal::ParseDateTimeLiteral(text.view(), &ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    if (!local) return std::nullopt;
    const OleDate moment = OleDate::FromFileTime(*local);
    if (!moment.IsValid()) return std::nullopt;
    const OleDate day = OleDate::FromParts(moment.GetYear(), moment.GetMonth(), moment.GetDay());
    if (!day.IsValid()) return std::nullopt;
    return day;
}

uint64_t UtcOf(const OleDate& date) { return CQGlobal::OleDateTimeToUtcFileTime(date, 0); }

// Element i of a value that repeats from its first element; false for a value without any.
bool RepeatedBool(const CNValue& value, uint32_t i) {
    const uint32_t count = value.GetElementCount();
    return count != 0 && value.GetBool(i % count) != 0;
}

}  // namespace

void CNPCalendar::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kCalendarMethods.AddTo(methods);
}

bool CNPCalendar::TakesMethodFirst(std::u16string_view method) const { return kCalendarMethods.Contains(method); }

bool CNPCalendar::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const int32_t index = kCalendarMethods.Find(method);
    if (index < 0) return CNPControl::CallMethod(method, arguments, result);
    const size_t count = arguments.size();
    // The set a state name picks, case ignored; null for any other name.
    auto pickSet = [this](const CNValue& value) -> DAYSTATE_SET* {
        const platform::String name = value.GetText(0);
        if (name.EqualsNoCase(u"bold")) return &m_dayStates[kBold];
        if (name.EqualsNoCase(u"check")) return &m_dayStates[kCheck];
        if (name.EqualsNoCase(u"circle")) return &m_dayStates[kCircle];
        return nullptr;
    };
    switch (static_cast<CalendarMethod>(index)) {
        case CalendarMethod::SetDayState: {
            if (count != 4) return false;
            DAYSTATE_SET* set = pickSet(Arg(arguments, 0));
            if (set == nullptr) {
                result.SetBool(0);
                return true;
            }
            const std::optional<OleDate> from = LocalDay(Arg(arguments, 1));
            const int32_t days = Number(Arg(arguments, 2));
            const CNValue& flags = Arg(arguments, 3);
            if (from) {
                for (int32_t i = 0; i < days; ++i) {
                    const double number = from->GetDays() + i;
                    // Past the last OLE date every further day is skipped as well.
                    if (number > OleDate::kMaxDays) break;
                    const OleDate date(number);
                    if (!date.IsValid()) continue;
                    set->SetDay(date.GetYear(), date.GetMonth(), date.GetDay(),
                                RepeatedBool(flags, static_cast<uint32_t>(i)));
                }
            }
            Invalidate(0);
            return true;
        }
        case CalendarMethod::GetDayState: {
            if (count < 3) return false;
            DAYSTATE_SET* set = pickSet(Arg(arguments, 0));
            const std::optional<OleDate> from = LocalDay(Arg(arguments, 1));
            const int32_t days = Number(Arg(arguments, 2));
            const CNValue allOn(true);
            const CNValue& match = count >= 4 ? Arg(arguments, 3) : allOn;
            const bool boolForm = count < 5 || Arg(arguments, 4).GetText(0).EqualsNoCase(u"bool");
            result.Clear();
            if (set == nullptr || !from || days < 1) return true;
            auto matches = [&](int32_t i) {
                const OleDate date(from->GetDays() + i);
                const bool on = date.IsValid() && set->IsDaySet(date.GetYear(), date.GetMonth(), date.GetDay());
                return on == RepeatedBool(match, static_cast<uint32_t>(i));
            };
            if (boolForm) {
                // A count beyond the element cap leaves the result empty.
                if (!result.SetArraySize(static_cast<uint32_t>(days))) return true;
                for (int32_t i = 0; i < days; ++i) result.SetBoolAt(matches(i) ? 1 : 0, static_cast<uint32_t>(i));
            } else {
                std::vector<uint64_t> found;
                for (int32_t i = 0; i < days && from->GetDays() + i <= OleDate::kMaxDays; ++i) {
                    if (matches(i)) found.push_back(UtcOf(OleDate(from->GetDays() + i)));
                }
                if (found.empty() || !result.SetArraySize(static_cast<uint32_t>(found.size()))) {
                    result.Clear();
                    return true;
                }
                for (size_t i = 0; i < found.size(); ++i) result.SetTimeAt(found[i], static_cast<uint32_t>(i));
            }
            return true;
        }
        case CalendarMethod::ClearDayState: {
            if (count != 1) return false;
            if (DAYSTATE_SET* set = pickSet(Arg(arguments, 0))) {
                set->Clear();
            } else {
                for (DAYSTATE_SET& each : m_dayStates) each.Clear();
            }
            Invalidate(0);
            return true;
        }
        case CalendarMethod::IncPage: {
            if (count != 2) return false;
            const int32_t years = Number(Arg(arguments, 0));
            const int32_t months = Number(Arg(arguments, 1));
            if (years == 0 && months == 0) return true;
            AddMonths(m_pageYear, m_pageMonth, int64_t{years} * 12 + months, m_pageYear, m_pageMonth);
            FirePageChanged();
            Invalidate(0);
            return true;
        }
        case CalendarMethod::GetPageDate: {
            const OleDate first = OleDate::FromParts(m_pageYear, m_pageMonth, 1);
            result.SetTime(first.IsValid() ? UtcOf(first) : 0);
            return true;
        }
        case CalendarMethod::GetPageYear:
            result.SetNumber(m_pageYear);
            return true;
        case CalendarMethod::GetPageMonth:
            result.SetNumber(m_pageMonth);
            return true;
        case CalendarMethod::OpenPage: {
            if (count != 1 && count != 2) return false;
            bool changed = false;
            if (count == 1) {
                if (const std::optional<OleDate> date = LocalDay(Arg(arguments, 0))) {
                    if (date->GetYear() != m_pageYear || date->GetMonth() != m_pageMonth) {
                        m_pageYear = date->GetYear();
                        m_pageMonth = date->GetMonth();
                        changed = true;
                    }
                }
            } else {
                const int32_t year = Number(Arg(arguments, 0));
                const int32_t month = Number(Arg(arguments, 1));
                if (year >= 1701 && year <= 4999 && year != m_pageYear) {
                    m_pageYear = year;
                    changed = true;
                }
                if (month >= 1 && month <= 12 && month != m_pageMonth) {
                    m_pageMonth = month;
                    changed = true;
                }
            }
            if (changed || !m_pageOpened) {
                m_pageOpened = 1;
                FirePageChanged();
                Invalidate(0);
            }
            return true;
        }
        case CalendarMethod::SetSelectedDate: {
            if (count < 1) return false;
            if (m_prop.selectArea == kSelectNone) return true;
            m_prevStart = m_selStart;
            m_prevEnd = m_selEnd;
            bool startChanged = false;
            const std::optional<OleDate> start = LocalDay(Arg(arguments, 0));
            if (start && !IsSameDate(*start, m_selStart)) {
                m_selStart = *start;
                startChanged = true;
                if (m_prop.selectArea == kSelectDay) m_selEnd = *start;
            }
            if (m_prop.selectArea == kSelectDays) {
                if (count < 2) {
                    if (startChanged) m_selEnd = *start;
                } else if (const std::optional<OleDate> end = LocalDay(Arg(arguments, 1))) {
                    if (!IsSameDate(*end, m_selEnd)) m_selEnd = *end;
                }
            }
            if (m_selStart.GetDays() > m_selEnd.GetDays()) std::swap(m_selStart, m_selEnd);
            if (!IsSameDate(m_selStart, m_prevStart) || !IsSameDate(m_selEnd, m_prevEnd)) {
                FireSelectChanged();
                Invalidate(0);
            }
            return true;
        }
        case CalendarMethod::GetSelectedStartDate:
        case CalendarMethod::GetSelectedEndDate: {
            const bool startFirst = m_selStart.GetDays() <= m_selEnd.GetDays();
            const bool wantStart = static_cast<CalendarMethod>(index) == CalendarMethod::GetSelectedStartDate;
            const OleDate& date = (startFirst == wantStart) ? m_selStart : m_selEnd;
            result.SetTime(UtcOf(date));
            return true;
        }
    }
    return CNPControl::CallMethod(method, arguments, result);
}
