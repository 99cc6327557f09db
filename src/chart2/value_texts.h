// The chart's value texts: one value by a value format (units, percent, date-time, header and
// footer), the plain and placeholder number texts, series values and units, the label templates
// with their placeholders, and seconds after the time origin as dates.
// Not here: where the texts are drawn.
#pragma once

#include <cstdint>

#include "chart2/chart2_series.h"
#include "platform/file_time.h"
#include "platform/ole_date.h"
#include "util/datetime_format_ops.h"
#include "util/number_format_ops.h"

class CNPChart2;

namespace chart2 {

using NumberFormatRecord = util::NumberFormatOps::NUMBERFORMAT;
using DateTimeFormatRecord = util::DateTimeFormatOps::DATETIMEFORMAT;

// The formats the chart resolved at its last layout pass; null before the first.
struct ResolvedFormats {
    NumberFormatRecord* number = nullptr;
    DateTimeFormatRecord* dateTime = nullptr;
};

// The local date-time, in whole seconds, at which the program started; date values are seconds
// after it. Taken from the clock on first use unless set before.
platform::OleDate TimeOrigin();
void SetTimeOrigin(const platform::OleDate& origin);
// Seconds after the origin as UTC; 0 for a date outside the date arithmetic.
platform::FileTime SecondsToFileTime(double seconds);
// Seconds after the origin written with a strftime-style pattern; "N/A" outside the date range.
platform::String SecondsToText(double seconds, std::u16string_view pattern);

// Dates as seconds after the origin: whole seconds, half a second rounding away from zero;
// 0 for an invalid date. A system time adds its milliseconds; a UTC time is made local first.
double DateToSeconds(const platform::OleDate& date);
double SystemTimeToSeconds(const platform::SystemTime& st);
double FileTimeToSeconds(platform::FileTime utc);

// One value by the record; "N/A" for no value. Builds the unit list when it is dirty.
platform::String FormatValue(ValueFormat& format, const ResolvedFormats& formats, double value);
// "N/A" for no value, else the shortest plain decimal text.
platform::String PlainValueText(double value);
// The placeholder numbers: fixed decimals (-1 shortest), or the resolved record with grouping.
platform::String NumberText(const ResolvedFormats& formats, double value, int32_t decimals, bool grouping);

// Series values: the axis's record when allowed and the series' own has DefaultFormat.
platform::String FormatX(Data& series, const ResolvedFormats& formats, double value, bool axisAllowed);
platform::String FormatY(Data& series, const ResolvedFormats& formats, double value, bool axisAllowed);
platform::String FormatZ(Data& series, const ResolvedFormats& formats, double value);
// The series' unit, else its axis's (there is no Z axis).
platform::String GetUnitX(const Data& series);
platform::String GetUnitY(const Data& series);
platform::String GetUnitZ(const Data& series);

// Replaces each placeholder of the template ("$NAME", "$LX", "$Y.2S$" ...); unknown ones stay.
platform::String ExpandTemplate(CNPChart2& chart, std::u16string_view templ, const XY& point, Data* series,
                                std::u16string_view label);
// "AUTO" resolved by chart kind, series kind and stacking, then expanded.
platform::String MakeTooltipText(CNPChart2& chart, std::u16string_view templ, const XY& point, Data* series,
                                 std::u16string_view label);
platform::String MakeValueLabelText(CNPChart2& chart, std::u16string_view templ, const XY& point, Data* series,
                                    std::u16string_view label);
// Replaces a value axis's labels by count evenly spaced values (logarithmic for LOG10);
// nothing for an axis that shows category labels.
void MakeValueLabels(DataLabels& labels, const ResolvedFormats& formats, int32_t count, double max, double min);

}  // namespace chart2
