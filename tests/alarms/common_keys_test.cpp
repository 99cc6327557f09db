// The common names by id and the common methods by key against by name for every alarm object and alarm grid class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "alarms/grid/external_alarm_grid.h"
#include "alarms/objects/external_alarm_client_object.h"
#include "alarms/objects/internal_alarm_client.h"
#include "alarms/objects/internal_alarm_server_object.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPExternalAlarmClient>("RemoteAlarmClient"),
        Of<CNPInternalAlarmClient>("DirectAlarmClient"),
        Of<CNPInternalAlarmServer>("DirectAlarmServer"),
        Of<CNPExternalAlarmGrid>("RemoteAlarmGrid"),
    };
    return classes;
}

COMMON_KEYS_TESTS(AlarmCommonKeys, Classes)

}  // namespace
