// DAYREPORTDATA: one day, month or year report as the daily report server sends it and the day
// report grid shows it, and the rule that addresses its per-field arrays by field and row.
// Not here: reading or writing it on the wire (day_report_stub.h) or laying it out in a grid.
#pragma once

#include <array>
#include <cstdint>

#include "core/value.h"
#include "platform/string.h"

struct DAYREPORTDATA {
    // Empty texts and arrays, everything else 0.
    DAYREPORTDATA() { Reset(); }

    // Back to the state of a new record: words, hours and flags 0, texts and arrays emptied.
    void Reset();

    uint32_t ServerWord1 = 0;
    uint32_t ServerWord2 = 0;
    std::array<uint8_t, 8> ServerQuad1{};
    std::array<uint8_t, 8> ServerQuad2{};
    platform::String Title;
    platform::String Type;
    platform::String Date;
    int32_t DayStartHour = 0;  // first hour of the day period, inclusive
    int32_t DayEndHour = 0;    // last hour of the day period, inclusive
    uint32_t Writable = 0;
    CNValue Widths;         // per field: default column width, -1 keeps the grid's
    CNValue Decimals;       // per field: decimal places, -1 shows the text as received
    CNValue HeaderTexts;    // fields x header rows; "*" repeats the field to the left
    CNValue Values;         // fields x data rows
    CNValue SummaryValues;  // fields x summary rows
    CNValue SummaryRecalc;  // fields x summary rows: recomputed after an edit
    CNValue RowTitles;      // per data row
    CNValue SummaryKinds;   // per summary row: 0 total, 1 day, 2 night, 3 average, 4 max, 5 min
    CNValue NumberTypes;    // per field: cell number type name
    uint32_t Loaded = 0;
    uint32_t Modified = 0;
    uint32_t HasDayNight = 0;
};

namespace reports {

// Rows per field of a per-field array: 0 without dimensions, 1 for one dimension, the second
// size for two, the element count over the first size otherwise (0 when that size is 0).
uint32_t RowsPerField(const CNValue& value);
// Element (field, row) = rows x field + row; false for a negative position, a row past the
// field's rows or an element past the end.
bool FieldRowIndex(const CNValue& value, int32_t field, int32_t row, uint32_t& index);
// The element's text; empty past the end.
platform::String FieldRowText(const CNValue& value, int32_t field, int32_t row);

}  // namespace reports
