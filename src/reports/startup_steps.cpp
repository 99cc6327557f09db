// Binds the report classes' ids. Binding only replaces the stand-in factory of a row; the
// registry itself is filled by the core's step.
#include "reports/startup_steps.h"

#include "reports/day_report_grid.h"
#include "reports/report_object.h"
#include "reports/summary_report_grid.h"

namespace reports {

void AddStartupSteps(base::StartupSequence& sequence) {
    (void)sequence;
    BindReportClasses();
    summaryreport::BindSummaryReportClasses();
    BindPrintedReportClass();
}

}  // namespace reports
