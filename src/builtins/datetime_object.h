// Class id "DateTime": the date-time calculator that scripts make with `new`. It holds one UTC
// file time and answers it as a time value, as local literal text and as UTC calendar parts, and
// moves it by seconds through local time. No property or event table of its own: its names live
// in the by-name operations. Not here: date-time text formats (src/util/).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"
#include "objects/panel_object.h"
#include "platform/string.h"

class CNPDateTime : public CNPObject {
public:
    // The time 0: 1601-01-01 00:00:00 UTC.
    CNPDateTime() = default;

    void Destroy() override { delete this; }
    // "DateTime".
    platform::String GetClassName() override;

    // Mode 0: the common names first, then "DateTime", "DateTimeStr" and the UTC parts "Year",
    // "Month", "Day", "Hour", "Minute", "Second", "Milliseconds" (0 each for a time without a
    // calendar form); any other mode: the base defaults alone. False (value untouched) otherwise.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common names first, then the own names. Every name but "DateTime" and "DateTimeStr" ends
    // by rebuilding the time from its UTC parts, which leaves it unchanged when the parts form no
    // valid date. False for a name neither the base nor this class knows.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // "SetCurrentTime" and "IncSeconds", each with exactly one argument; other names go to the
    // base. False (nothing changed, arguments untouched) for another argument count.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Moves the time by seconds in local time, whole seconds only (milliseconds become 0). False,
    // the time unchanged, when the start or the result has no local form within the years
    // 1601..9999.
    bool IncSeconds(int32_t seconds);

    // The count of 100 ns units since 1601-01-01 UTC.
    uint64_t GetFileTime() const { return m_time; }
    void SetFileTime(uint64_t time) { m_time = time; }

protected:
    ~CNPDateTime() override = default;

private:
    uint64_t m_time = 0;
};
