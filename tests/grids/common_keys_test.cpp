// The common names by id and the common methods by key against by name for every grid and time grid class; grid
// subclasses that take Visible or GetProperty before their chain keep their own answers (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "grids/grid_control.h"
#include "grids/timegrid/time_grid_rotary.h"
#include "grids/timegrid/time_grid_series.h"

namespace {

using common_keys_check::Class;
using common_keys_check::HookedOf;
using common_keys_check::Of;

// A grid that takes Visible itself before its chain.
class OwnVisibleGrid : public CNPGridControl {
public:
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (name == u"Visible") return true;
        return CNPGridControl::SetPropertyByName(name, value);
    }
};

// A grid that answers GetProperty itself before its chain.
class OwnMethodGrid : public CNPGridControl {
public:
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override {
        if (method == u"GetProperty") {
            result.SetString(u"own");
            return true;
        }
        return CNPGridControl::CallMethod(method, arguments, result);
    }
};

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPGridControl>("GridControl"),
        Of<CNPTimeGridRotary>("TimeGridRotary"),
        Of<CNPTimeGridSeries>("TimeGridSeries"),
        {"own-visible grid", [] { return new OwnVisibleGrid; }, false},
        {"own-method grid", [] { return new OwnMethodGrid; }, false},
        HookedOf<CNPGridControl>("hooked grid"),
        HookedOf<CNPTimeGridSeries>("hooked time grid"),
    };
    return classes;
}

COMMON_KEYS_TESTS(GridCommonKeys, Classes)

}  // namespace
