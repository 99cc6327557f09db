// DAYREPORTDATA's reset and the field-and-row addressing of its arrays.
#include "reports/day_report_data.h"

void DAYREPORTDATA::Reset() {
    ServerWord1 = 0;
    ServerWord2 = 0;
    ServerQuad1.fill(0);
    ServerQuad2.fill(0);
    Title.Empty();
    Type.Empty();
    Date.Empty();
    DayStartHour = 0;
    DayEndHour = 0;
    Writable = 0;
    for (CNValue* array : {&Widths, &Decimals, &HeaderTexts, &Values, &SummaryValues, &SummaryRecalc, &RowTitles,
                           &SummaryKinds, &NumberTypes}) {
        array->Clear();
    }
    Loaded = 0;
    Modified = 0;
    HasDayNight = 0;
}

namespace reports {

uint32_t RowsPerField(const CNValue& value) {
    switch (value.GetDimensionCount()) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return value.GetDimensionSize(1);
        default: {
            const uint32_t first = value.GetDimensionSize(0);
            return first == 0 ? 0 : value.GetElementCount() / first;
        }
    }
}

bool FieldRowIndex(const CNValue& value, int32_t field, int32_t row, uint32_t& index) {
    const uint32_t rows = RowsPerField(value);
    // A row past the field's own rows would read the next field's.
    if (field < 0 || row < 0 || static_cast<uint32_t>(row) >= rows) return false;
    const uint64_t at = uint64_t{rows} * static_cast<uint64_t>(field) + static_cast<uint64_t>(row);
    if (at >= value.GetElementCount()) return false;
    index = static_cast<uint32_t>(at);
    return true;
}

platform::String FieldRowText(const CNValue& value, int32_t field, int32_t row) {
    uint32_t index = 0;
    return FieldRowIndex(value, field, row, index) ? value.GetText(index) : platform::String();
}

}  // namespace reports
