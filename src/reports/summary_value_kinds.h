// The value kinds of summary report fields: what a stored number means (a power factor on one
// of two scales, a duration, a percentage), how it is shown, how typed text goes back to the
// server's unit, and the linear scale on which power factors are added and compared.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace summaryreport {

enum ValueKind : int32_t {
    kKindNone = 0,
    kKindPowerFactor00 = 1,
    kKindPowerFactor05 = 2,
    kKindPowerFactor00Percent = 3,
    kKindPowerFactor05Percent = 4,
    kKindTimeSec = 5,
    kKindTimeMin = 6,
    kKindPercent = 7,
    kKindPercent100 = 8,
    kKindTimeSecMin = 9,
    kKindTimeSecHour = 10,
    kKindTimeMinHour = 11,
};

// Case ignored; 0 for an empty or unknown name.
int32_t GetValueKindByName(std::u16string_view name);
// Empty for 0 and unknown codes.
platform::String GetValueKindName(int32_t kind);
bool IsPowerFactorKind(int32_t kind);
// Power factors to and from the linear scale 0..1 (unity at 0.5); other kinds unchanged.
double ValueToLinear(int32_t kind, double number);
double LinearToValue(int32_t kind, double number);
// Decimals to round a stored value to so that it shows with decimals (percent_100 adds 2).
int32_t AdjustDecimals(int32_t kind, int32_t decimals);
platform::String FormatValue(int32_t kind, double number, int32_t decimals);
// The number text to store for what a user typed into a cell of the kind.
platform::String NormalizeInput(int32_t kind, std::u16string_view text);

}  // namespace summaryreport
