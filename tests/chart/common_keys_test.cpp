// The common names by id and the common methods by key against by name for every chart
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "chart/chart_object.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPChart>("Chart"),
    };
    return classes;
}

TEST(ChartCommonKeys, EveryClassTakesTheCommonNamesByIdAsByName) {
    common_keys_check::ExpectCommonKeysAsNames(Classes());
}

TEST(ChartCommonKeys, EveryClassCallsTheCommonMethodsByKeyAsByName) {
    common_keys_check::ExpectCommonMethodKeysAsNames(Classes());
}

TEST(ChartCommonKeys, OnlyTheCheckedClassesThemselvesGoById) { common_keys_check::ExpectWhichGoById(Classes()); }

}  // namespace
