// The reports folder's start-up step: after it the registry makes the report objects
// themselves, not stand-ins, under their class ids.
#include <gtest/gtest.h>

#include <functional>

#include "base/startup_sequence.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "reports/day_report_client.h"
#include "reports/day_report_grid.h"
#include "reports/report_object.h"
#include "reports/startup_steps.h"
#include "reports/summary_report_grid.h"

namespace {

template <typename T>
bool Is(CNObject* object) {
    return dynamic_cast<T*>(object) != nullptr;
}

TEST(ReportStartup, ClassIdsMakeTheirReportObjects) {
    base::StartupSequence sequence;
    reports::AddStartupSteps(sequence);
    ASSERT_TRUE(core::RegisterObjectClasses());
    const std::pair<const char16_t*, std::function<bool(CNObject*)>> cases[] = {
        {u"DayReportClient", Is<CNPDayReportClient>},
        {u"DayReportGrid", Is<CNPDayReportGrid>},
        {u"SummaryReportGrid", Is<summaryreport::CNPSummaryReportGrid>},
        {u"Report", Is<CNPReport>},
    };
    for (const auto& [id, isOwn] : cases) {
        SCOPED_TRACE(platform::String(id).ToUtf8());
        CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(id));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(isOwn(object));
        EXPECT_EQ(object->GetClassName(), platform::String(id));
        object->Release();
    }
    core::UnregisterObjectClasses();
}

}  // namespace
