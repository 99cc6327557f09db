// The time argument rule of the day report objects.
#include "reports/day_report_args.h"

#include "util/global.h"

namespace reports {

uint64_t TimeFromValue(const CNValue* value) {
    if (!value) return 0;
    if (value->IsTimeAt(0)) return value->GetTime(0);
    if (value->IsStringAt(0)) return CQGlobal::ParseDateTimeLiteral(value->GetText(0).view());
    return 0;
}

}  // namespace reports
