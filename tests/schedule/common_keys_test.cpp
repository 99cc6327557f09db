// The common names by id and the common methods by key against by name for every schedule object class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "schedule/schedule_master_object.h"
#include "schedule/scheduler_object.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<schedule::CNPScheduler>("Scheduler"),
        Of<schedule::CNPMasterSchedule>("ScheduleMaster"),
    };
    return classes;
}

COMMON_KEYS_TESTS(ScheduleCommonKeys, Classes)

}  // namespace
