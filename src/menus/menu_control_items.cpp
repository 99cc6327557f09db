// CNPMenu's item tree: the three item kinds and their properties, the depth-first searches of the
// tree by menu name and by command id, and the build of the menu entries with their command ids
// and states. Not here: the script methods that call these (menu_control_methods.cpp).
#include "menus/menu_control.h"

#include <functional>
#include <utility>

#include "controls/choice_text.h"
#include "objects/property_name_index.h"
#include "objects/view_connection_point.h"

namespace {

constexpr std::u16string_view kEnableWords = u"enable,gray,disenable";

using Popup = CNPMenu::CItemPopup;

Popup* AsPopup(CNPMenu::CItem* item) {
    return item != nullptr && item->GetKind() == CNPMenu::ItemKind::Popup ? static_cast<Popup*>(item) : nullptr;
}

CNPMenu::CItemString* AsCommand(CNPMenu::CItem* item) {
    return item != nullptr && item->GetKind() == CNPMenu::ItemKind::Command ? static_cast<CNPMenu::CItemString*>(item)
                                                                            : nullptr;
}

// The first sub-menu named name, the popup itself included, depth first in item order.
Popup* FindPopup(Popup& popup, std::u16string_view name) {
    if (popup.GetName().view() == name) return &popup;
    for (CNPMenu::CItem* item : popup.GetItems())
        if (Popup* child = AsPopup(item))
            if (Popup* found = FindPopup(*child, name)) return found;
    return nullptr;
}

// Offers the operation to the sub-menus named name in depth-first order until one answers true;
// a sub-menu that answers false is passed over with its own sub-menus.
bool OfferToPopups(Popup& popup, std::u16string_view name, const std::function<bool(Popup&)>& operation) {
    if (popup.GetName().view() == name) return operation(popup);
    for (CNPMenu::CItem* item : popup.GetItems())
        if (Popup* child = AsPopup(item))
            if (OfferToPopups(*child, name, operation)) return true;
    return false;
}

// The removal at the first matching sub-menu; false when none matches.
bool DeleteIn(Popup& popup, std::u16string_view name, int32_t index) {
    CNPMenu::CItems& items = popup.GetItems();
    if (popup.GetName().view() == name) {
        if (index == -1)
            items.DeleteAll();
        else
            items.DeleteAt(index);  // an index outside removes nothing
        return true;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(items.size()); ++i) {
        Popup* child = AsPopup(items[static_cast<size_t>(i)]);
        if (child == nullptr) continue;
        if (index == -1) {
            if (child->GetName().view() == name) {
                items.DeleteAt(i);
                return true;
            }
        } else if (DeleteIn(*child, name, index)) {
            return true;
        }
    }
    return false;
}

CNPMenu::CItemString* FindCommandIn(Popup& popup, int32_t command) {
    for (CNPMenu::CItem* item : popup.GetItems()) {
        if (CNPMenu::CItemString* string = AsCommand(item)) {
            if (string->GetCommandId() == command) return string;
        } else if (Popup* child = AsPopup(item)) {
            if (CNPMenu::CItemString* found = FindCommandIn(*child, command)) return found;
        }
    }
    return nullptr;
}

void ClearCommandIds(Popup& popup) {
    for (CNPMenu::CItem* item : popup.GetItems()) {
        if (CNPMenu::CItemString* string = AsCommand(item))
            string->SetCommandId(0);
        else if (Popup* child = AsPopup(item))
            ClearCommandIds(*child);
    }
}

}  // namespace

// The running state of one build: the next command id, the last one the browser routes back,
// and whether an append failed (the build then stops where it is).
struct CNPMenu::BuildState {
    int32_t next = 0;
    int32_t last = 0;
    bool stopped = false;
    CNPViewConnectionPoint* view = nullptr;
};

namespace {

platform::MenuEntry CommandEntry(const CNPMenu::CItemString& item, CNPViewConnectionPoint* view, int32_t id) {
    bool enabled = true;
    bool checked = false;
    if (item.GetBuiltinCommand() == 0) {
        enabled = item.GetEnableState() == CNPMenu::EnableState::Enable;
        checked = item.IsChecked();
    } else if (view != nullptr) {
        int32_t on = 1, marked = 0;
        if (view->GetMenuCommandState(item.GetBuiltinCommand(), on, marked)) {
            enabled = on != 0;
            checked = marked != 0;
        }
    }
    return platform::MenuEntry::Command(static_cast<uint32_t>(id), item.GetText(), enabled, checked);
}

// The names a menu item answers; each kind takes those it has.
enum class ItemName { kText, kEnableState, kCheckState, kType, kCount };
constexpr auto kItemNames = objects::MakeNameIndex<ItemName>({
    {ItemName::kText, u"Text"},
    {ItemName::kEnableState, u"EnableState"},
    {ItemName::kCheckState, u"CheckState"},
    {ItemName::kType, u"Type"},
});

}  // namespace

// ---- The items.

CNPMenu::CItemString::CItemString(platform::String text, platform::String name, bool checked, EnableState enable,
                                  int32_t builtinCommand)
    : CItem(ItemKind::Command), m_text(std::move(text)), m_name(std::move(name)), m_builtinCommand(builtinCommand) {
    SetEnableState(enable);
    SetChecked(checked);
}

std::u16string_view CNPMenu::CItemString::EnableWord(EnableState state) {
    switch (state) {
        case EnableState::Gray:
            return u"gray";
        case EnableState::Disenable:
            return u"disenable";
        case EnableState::Enable:
            break;
    }
    return u"enable";
}

CNPMenu::EnableState CNPMenu::CItemString::ParseEnableWord(const platform::String& word) {
    return static_cast<EnableState>(controls::ChoiceIndex(kEnableWords, word));
}

bool CNPMenu::CItemString::SetProperty(std::u16string_view name, const CNValue& value) {
    switch (kItemNames.Lookup(name).value_or(ItemName::kCount)) {
        case ItemName::kText:
            m_text = value.GetText(0);
            break;
        case ItemName::kEnableState:
            SetEnableState(ParseEnableWord(value.GetText(0)));
            break;
        case ItemName::kCheckState:
            SetChecked(value.GetBool(0) != 0);
            break;
        case ItemName::kType:
        case ItemName::kCount:
            return false;
    }
    return true;
}

bool CNPMenu::CItemString::GetProperty(std::u16string_view name, CNValue& value) {
    switch (kItemNames.Lookup(name).value_or(ItemName::kCount)) {
        case ItemName::kText:
            value.SetString(m_text.view());
            break;
        case ItemName::kEnableState:
            value.SetString(EnableWord(GetEnableState()));
            break;
        case ItemName::kCheckState:
            value.SetBool(IsChecked() ? 1 : 0);
            break;
        case ItemName::kType:
            value.SetString(u"string");
            break;
        case ItemName::kCount:
            return false;
    }
    return true;
}

bool CNPMenu::CItemSeparator::SetProperty(std::u16string_view, const CNValue&) { return true; }

bool CNPMenu::CItemSeparator::GetProperty(std::u16string_view name, CNValue& value) {
    if (kItemNames.Lookup(name) != ItemName::kType) return false;
    value.SetString(u"separator");
    return true;
}

CNPMenu::CItemPopup::CItemPopup(platform::String text, platform::String name)
    : CItem(ItemKind::Popup), m_text(std::move(text)), m_name(std::move(name)) {}

bool CNPMenu::CItemPopup::SetProperty(std::u16string_view name, const CNValue& value) {
    if (kItemNames.Lookup(name) != ItemName::kText) return false;
    m_text = value.GetText(0);
    return true;
}

bool CNPMenu::CItemPopup::GetProperty(std::u16string_view name, CNValue& value) {
    switch (kItemNames.Lookup(name).value_or(ItemName::kCount)) {
        case ItemName::kText:
            value.SetString(m_text.view());
            break;
        case ItemName::kType:
            value.SetString(u"popup");
            break;
        case ItemName::kEnableState:
        case ItemName::kCheckState:
        case ItemName::kCount:
            return false;
    }
    return true;
}

// ---- The tree.

CNPMenu::CItemPopup& CNPMenu::GetRoot() {
    if (!m_root) m_root = std::make_unique<CItemPopup>(platform::String(), platform::String(u"root"));
    return *m_root;
}

bool CNPMenu::AddItem(std::u16string_view menuName, CItem* item) { return PlaceItem(menuName, true, 0, item); }

bool CNPMenu::InsertItem(std::u16string_view menuName, int32_t index, CItem* item) {
    return PlaceItem(menuName, false, index, item);
}

bool CNPMenu::PlaceItem(std::u16string_view menuName, bool append, int32_t index, CItem* item) {
    if (item == nullptr) return false;
    CItemPopup* popup = FindPopup(GetRoot(), menuName);
    if (popup == nullptr) {
        item->Release();
        return false;
    }
    CItems& items = popup->GetItems();
    const size_t before = items.size();
    if (append)
        items.Add(item);
    else
        items.InsertAt(index, item);
    if (items.size() == before) {
        // Not taken (an index outside 0..count): the sub-menu stays as it was; still done.
        item->Release();
        return true;
    }
    m_builtMode = BuiltMode::None;
    return true;
}

bool CNPMenu::DeleteItem(std::u16string_view menuName, int32_t index) {
    if (!DeleteIn(GetRoot(), menuName, index)) return false;
    m_builtMode = BuiltMode::None;
    return true;
}

bool CNPMenu::SetItemProperty(std::u16string_view menuName, int32_t index, std::u16string_view name,
                              const CNValue& value) {
    const bool done = OfferToPopups(GetRoot(), menuName, [&](CItemPopup& popup) {
        if (index == -1) return popup.SetProperty(name, value);
        CItem* item = popup.GetItems().GetAt(index);
        return item != nullptr && item->SetProperty(name, value);
    });
    if (done) m_builtMode = BuiltMode::None;
    return done;
}

bool CNPMenu::GetItemProperty(std::u16string_view menuName, int32_t index, std::u16string_view name, CNValue& value) {
    return OfferToPopups(GetRoot(), menuName, [&](CItemPopup& popup) {
        if (index == -1) return popup.GetProperty(name, value);
        CItem* item = popup.GetItems().GetAt(index);
        return item != nullptr && item->GetProperty(name, value);
    });
}

CNPMenu::CItemString* CNPMenu::FindCommandItem(int32_t command) {
    if (command == 0 || !m_root) return nullptr;
    return FindCommandIn(*m_root, command);
}

// ---- The build.

const std::vector<platform::MenuEntry>& CNPMenu::BuildMenu(BuiltMode mode) {
    static const std::vector<platform::MenuEntry> kNone;
    if (mode == BuiltMode::None) return kNone;
    CItemPopup& root = GetRoot();
    if (mode == BuiltMode::MainMenu && m_builtMode == BuiltMode::MainMenu) return root.m_menu;
    // Ids of an earlier build must not match once the numbering starts again.
    ClearCommandIds(root);
    BuildState state;
    state.view = GetView();
    if (mode == BuiltMode::Popup) {
        state.next = menus::kFirstPopupCommand;
        state.last = menus::kLastPopupCommand;
    } else {
        state.next = menus::kFirstMainMenuCommand;
        state.last = menus::kLastMainMenuCommand;
    }
    BuildPopup(root, state);
    m_builtMode = mode;
    return root.m_menu;
}

void CNPMenu::BuildPopup(CItemPopup& popup, BuildState& state) {
    std::vector<platform::MenuEntry>& out = popup.m_menu;
    out.clear();
    for (CItem* item : popup.GetItems()) {
        if (state.stopped) return;
        if (CItemString* string = AsCommand(item)) {
            // A command past the range the browser routes back could never be chosen: the
            // build stops there as at a failed append.
            if (state.next > state.last) {
                state.stopped = true;
                return;
            }
            out.push_back(CommandEntry(*string, state.view, state.next));
            string->SetCommandId(state.next++);
        } else if (CItemPopup* child = AsPopup(item)) {
            BuildPopup(*child, state);
            out.push_back(platform::MenuEntry::Popup(child->GetText(), child->m_menu));
        } else if (item != nullptr) {
            out.push_back(platform::MenuEntry::Separator());
        }
    }
}
