// The common names by id and the common methods by key against by name for every demand object class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "demand/demand_master_object.h"
#include "demand/demand_object.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<demand::CNPDemandMaster>("DemandMaster"),
        Of<demand::CNPDemand>("Demand"),
    };
    return classes;
}

COMMON_KEYS_TESTS(DemandCommonKeys, Classes)

}  // namespace
