// The common names by id and the common methods by key against by name for every report object and report grid class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "reports/day_report_client.h"
#include "reports/day_report_grid.h"
#include "reports/report_object.h"
#include "reports/summary_report_client.h"
#include "reports/summary_report_grid.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPReport>("Report"),
        Of<CNPDayReportClient>("DayReportClient"),
        Of<summaryreport::CNPSummaryReportClient>("SummaryReportClient"),
        Of<CNPDayReportGrid>("DayReportGrid"),
        Of<summaryreport::CNPSummaryReportGrid>("SummaryReportGrid"),
    };
    return classes;
}

COMMON_KEYS_TESTS(ReportCommonKeys, Classes)

}  // namespace
