// The number and date conversions of the record fields.
#include "schedule/record_fields.h"

#include "schedule/date_values.h"
#include "util/global.h"

namespace schedule {

void SetIntField(int32_t& field, const CNValue& value) { field = CQGlobal::DoubleToLong(value.GetNumber(0)); }

void SetUIntField(uint32_t& field, const CNValue& value) { field = CQGlobal::DoubleToULong(value.GetNumber(0)); }

void GetDateField(const platform::OleDate& field, CNValue& value) { value.SetTime(UtcFromLocalDate(field)); }

}  // namespace schedule
