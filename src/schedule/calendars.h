// The calendars of a master schedule: CSpecialDay (a numbered day, kept at midnight), CSpecialDays
// (found by date within half a second), CCalendar and CCalendars (found by name, exactly).
// Not here: what a special day means to a pattern (patterns.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "platform/ole_date.h"
#include "platform/string.h"

namespace platform {
class XmlNodeList;
}

namespace schedule {

class XmlFileWriter;

class CSpecialDay {
public:
    // "DayNo", "Comment", "Date"; false for any other name. A date set is cut to its local day.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value);
    bool GetPropertyByName(std::u16string_view name, CNValue& value) const;

    int32_t dayNo = 0;
    platform::OleDate date;  // midnight of its day
    platform::String comment;
};

class CSpecialDays : public CVector<CSpecialDay> {
public:
    platform::OleDate GetTime(int index) const override { return (*this)[static_cast<size_t>(index)]->date; }
    // The first special day within half a second of the date; -1 (null) when none is.
    int IndexOfDate(const platform::OleDate& date) const {
        return IndexOfTime(date.GetDays(), static_cast<int>(date.GetStatus()));
    }
    CSpecialDay* FindByDate(const platform::OleDate& date) const { return GetAt(IndexOfDate(date)); }
};

class CCalendar {
public:
    CCalendar() = default;
    CCalendar(const CCalendar&) = delete;
    CCalendar& operator=(const CCalendar& other);

    // "Name" only; false for any other name.
    bool SetPropertyByName(std::u16string_view property, const CNValue& value);
    bool GetPropertyByName(std::u16string_view property, CNValue& value) const;

    platform::String name;
    CSpecialDays specialDays;
};

class CCalendars : public CVector<CCalendar> {
public:
    const char16_t* GetName(int index) const override { return (*this)[static_cast<size_t>(index)]->name.c_str(); }

    // The "CALENDARS" section of the master file; both true.
    bool WriteXml(XmlFileWriter& file) const;
    // Empties the list, then reads the section from the root's child nodes (missing: none).
    bool ReadXml(const platform::XmlNodeList& rootNodes);
};

}  // namespace schedule
