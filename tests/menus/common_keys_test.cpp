// The common names by id and the common methods by key against by name for every menu class
// (common_keys_check.h).
#include <gtest/gtest.h>

#include <vector>

#include "../objects/common_keys_check.h"
#include "menus/menu_control.h"
#include "menus/side_menu.h"

namespace {

using common_keys_check::Class;
using common_keys_check::Of;

const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = {
        Of<CNPMenu>("Menu"),
        Of<CNPSideMenu>("SideMenu"),
    };
    return classes;
}

COMMON_KEYS_TESTS(MenuCommonKeys, Classes)

}  // namespace
