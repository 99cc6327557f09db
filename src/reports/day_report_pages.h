// The pages of a day report grid: named selections of server fields, each field one column
// with its width, decimals, filter text and whether it may be edited. Copies are deep.
// Not here: what the grid does with a selected page.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/vector.h"
#include "core/value.h"
#include "platform/string.h"
#include "reports/day_report_grid.h"

class CNPDayReportGrid::CPageField {
public:
    // "FieldName" and "Filter" the text, "Width" and "DecimalNum" the number truncated,
    // "Writable" the truth value; false for any other name.
    bool SetProperty(std::u16string_view name, const CNValue& value);
    // The same names back; false (value untouched) for any other.
    bool GetProperty(std::u16string_view name, CNValue& value) const;

    platform::String fieldName;
    int32_t secondWord = 1;  // kept and copied; nothing reads it
    int32_t width = -1;      // -1: the server's width
    int32_t writable = 1;
    platform::String filter;
    int32_t decimals = -2;  // -2: the server's decimals; -1: texts as received
};

class CNPDayReportGrid::CPage : public CVector<CNPDayReportGrid::CPageField> {
public:
    CPage() = default;
    int32_t GetCount() const { return static_cast<int32_t>(size()); }
    // A deep copy: the name and every field.
    CPage& operator=(const CPage& other);

    // "Name" only; false for any other name.
    bool SetProperty(std::u16string_view name, const CNValue& value);
    bool GetProperty(std::u16string_view name, CNValue& value) const;

    platform::String name;
};

class CNPDayReportGrid::CPages : public CVector<CNPDayReportGrid::CPage> {
public:
    int32_t GetCount() const { return static_cast<int32_t>(size()); }
};
