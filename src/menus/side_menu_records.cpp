// Collecting the side menu's check states into records: every string item of a popup's list,
// optionally with the lists below it. Not here: the popup lookup or the script array.
#include "menus/side_menu_records.h"

#include <new>

namespace menus {

void CollectCheckStates(const CNPSideMenu::CItemPopup& popup, CheckStateScope scope, CNPSideMenu::CheckStates& out) {
    const int count = static_cast<int>(popup.items.size());
    for (int i = 0; i < count; ++i) {
        const CNPSideMenu::CItem* item = popup.items.GetAt(i);
        if (!item) continue;
        if (item->kind == kItemString) {
            const auto& entry = static_cast<const CNPSideMenu::CItemString&>(*item);
            auto* record = new (std::nothrow) CNPSideMenu::CheckState;
            if (!record) return;
            record->popupName = popup.popupName;
            record->index = i;
            record->checked = entry.IsChecked() ? 1 : 0;
            record->event = entry.event;
            const size_t before = out.size();
            out.Add(record);
            if (out.size() == before) {
                delete record;
                return;
            }
        } else if (item->kind == kItemPopup && scope == CheckStateScope::WholeTree) {
            CollectCheckStates(static_cast<const CNPSideMenu::CItemPopup&>(*item), scope, out);
        }
    }
}

}  // namespace menus
