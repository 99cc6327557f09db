// The check-state records in which the side menu reports its string items' check states, their
// owning list, and how a popup's items are collected into one. A transient result: the states
// themselves live only in the items. Not here: finding the popup by name or turning the list
// into a script value (the control's methods).
#pragma once

#include <cstdint>

#include "base/vector.h"
#include "menus/side_menu_item.h"
#include "platform/string.h"

// One reported check state.
struct CNPSideMenu::CheckState {
    platform::String popupName;  // the popup whose list holds the item
    int32_t index = 0;           // its position in that list, every item counted
    int32_t checked = 0;         // the item's check bit, 0 or 1
    platform::String event;      // the item's Event text
};

// Owns its records; the vector's deep copy copies all four fields.
class CNPSideMenu::CheckStates : public CVector<CNPSideMenu::CheckState> {};

namespace menus {

// Whether a collection stays in the popup's own list or also reports every sub-popup's list
// where that sub-popup stands.
enum class CheckStateScope { OwnList, WholeTree };

// Appends one record for every string item of the popup's list, in list order; with WholeTree
// the items of each sub-popup follow at its place, depth first. Nothing for an empty list.
void CollectCheckStates(const CNPSideMenu::CItemPopup& popup, CheckStateScope scope, CNPSideMenu::CheckStates& out);

}  // namespace menus
