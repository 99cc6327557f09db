// The special-day and calendar fields by name.
#include "schedule/calendars.h"

#include "objects/property_name_index.h"
#include "schedule/date_values.h"
#include "schedule/record_fields.h"

namespace schedule {

namespace {

enum SpecialDayName { kDayNo, kComment, kDate };
constexpr auto kSpecialDayNames =
    objects::MakeNameIndex<SpecialDayName>({{kDayNo, u"DayNo"}, {kComment, u"Comment"}, {kDate, u"Date"}});

}  // namespace

bool CSpecialDay::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    switch (kSpecialDayNames.Find(name)) {
        case kDayNo:
            SetIntField(dayNo, value);
            return true;
        case kComment:
            SetTextField(comment, value);
            return true;
        case kDate:
            date = DayOf(LocalDateFromUtc(value.GetTime(0)));
            return true;
        default:
            return false;
    }
}

bool CSpecialDay::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    switch (kSpecialDayNames.Find(name)) {
        case kDayNo:
            GetIntField(dayNo, value);
            return true;
        case kComment:
            GetTextField(comment, value);
            return true;
        case kDate:
            GetDateField(date, value);
            return true;
        default:
            return false;
    }
}

CCalendar& CCalendar::operator=(const CCalendar& other) {
    if (this == &other) return *this;
    name = other.name;
    specialDays.CopyFrom(other.specialDays);
    return *this;
}

bool CCalendar::SetPropertyByName(std::u16string_view property, const CNValue& value) {
    if (property != u"Name") return false;
    SetTextField(name, value);
    return true;
}

bool CCalendar::GetPropertyByName(std::u16string_view property, CNValue& value) const {
    if (property != u"Name") return false;
    GetTextField(name, value);
    return true;
}

}  // namespace schedule
