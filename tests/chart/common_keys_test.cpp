// The common names by id and the common methods by key against by name for every chart
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "chart/chart_object.h"

namespace {

using common_keys_check::Class;
using common_keys_check::HookedOf;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPChart>("Chart"),
        HookedOf<CNPChart>("hooked chart"),
    };
    return classes;
}

COMMON_KEYS_TESTS(ChartCommonKeys, Classes)

}  // namespace
