// CNPSideMenu: construction and destruction, the class binding, the item tree with its root and
// borrowed root, the style table and image cache, and the tree operations behind the script
// methods (find, delete, open, check, properties by popup, id and class, creation, scrolling).
// Not here: the methods' argument handling (side_menu_methods.cpp), layout, drawing and input.
#include "menus/side_menu.h"

#include <cmath>
#include <limits>

#include "base/ref_count.h"
#include "core/object_class_registrations.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_properties.h"
#include "objects/view_connection_point.h"
#include "util/global.h"
#include "util/object_registry.h"

namespace menus {

bool BindSideMenuClasses() { return core::BindObjectClass(u"SideMenu", core::MakeStandardFactory<CNPSideMenu>); }

}  // namespace menus

// The handle a "GetMenuRoot" value carries: the value holds only its live-object id, so a value
// that outlives the popup finds nothing instead of a dangling popup.
class CNPSideMenu::PopupRef final : public CQRefCnt {
public:
    PopupRef(CNPSideMenu* owner, CItemPopup* popup) : owner(owner), popup(popup) {
        util::ObjectRegistry::Register(this);
    }
    void Destroy() override { delete this; }

    CNPSideMenu* owner;  // the menu whose tree holds the popup; it holds this handle
    CItemPopup* popup;   // null once the owner destroyed the popup

private:
    ~PopupRef() override { util::ObjectRegistry::Unregister(this); }
};

namespace {

using CItem = CNPSideMenu::CItem;
using CItemPopup = CNPSideMenu::CItemPopup;

CItemPopup* AsPopup(CItem* item) {
    return item && item->kind == menus::kItemPopup ? static_cast<CItemPopup*>(item) : nullptr;
}

// Whether the item is the ancestor or the item itself; item must be alive.
bool IsWithin(const CItem* item, const CItem* ancestor) {
    for (const CItem* at = item; at; at = at->parent) {
        if (at == ancestor) return true;
    }
    return false;
}

// Whether the tree below start (start included) holds the pointer; compares addresses only.
bool TreeHolds(const CItemPopup* start, const CItem* target) {
    if (!start) return false;
    if (start == target) return true;
    for (CItem* item : start->items) {
        if (item == target) return true;
        if (CItemPopup* popup = AsPopup(item); popup && TreeHolds(popup, target)) return true;
    }
    return false;
}

}  // namespace

CNPSideMenu::CNPSideMenu() : m_prop(new PROPERTY) {
    m_scrollSetting.Min = 0;
    m_scrollSetting.Max = 10.0f;
    m_scrollSetting.PageSize = 0.0;
    m_scrollSetting.LargeChange = 5;
    m_scrollSetting.SmallChange = 1;
}

CNPSideMenu::~CNPSideMenu() {
    ClearItems();
    m_backgroundImage.reset();
    ClearStyles();
    ClearImageCache();
}

platform::String CNPSideMenu::GetClassName() { return platform::String(u"SideMenu"); }

// ---- The root, its borrowing, and the tables.

CNPSideMenu::CItemPopup* CNPSideMenu::GetRoot() {
    if (m_rootOverride) {
        auto* owner = dynamic_cast<CNPSideMenu*>(util::ObjectRegistry::Find(m_overrideOwnerId));
        const bool alive = owner && (owner->m_treeSerial == m_overrideSerial || owner->IsInOwnTree(m_rootOverride));
        // Whatever the owner deleted, this menu's pointers into that tree may be stale.
        if (!owner || owner->m_treeSerial != m_overrideSerial) {
            m_selectedItem = nullptr;
            m_hoverItem = nullptr;
            m_hoverArea = kAreaNone;
            m_visibleItems.clear();
            m_shownPanels.clear();
            m_layoutValid = 0;
        }
        if (alive) {
            m_overrideSerial = owner->m_treeSerial;
            return m_rootOverride;
        }
        m_rootOverride = nullptr;
        m_overrideOwnerId = 0;
    }
    if (!m_root) {
        m_root = new CItemPopup;
        m_root->popupName = platform::String(u"root");
        m_root->open = 1;
    }
    return m_root;
}

bool CNPSideMenu::IsInOwnTree(const CItemPopup* popup) { return popup && TreeHolds(m_root, popup); }

const CNValue* CNPSideMenu::FindStyle(std::u16string_view name) const {
    const auto found = m_styles.find(platform::String(name));
    return found == m_styles.end() ? nullptr : found->second.get();
}

void CNPSideMenu::ReleasePopupRefs() {
    for (PopupRef* ref : m_popupRefs) {
        ref->popup = nullptr;
        ref->Release();
    }
    m_popupRefs.clear();
}

void CNPSideMenu::ClearItems() {
    if (m_root) {
        ForgetSubtree(m_root);
        ReleasePopupRefs();
        m_root->DeleteSelf();
        m_root = nullptr;
    }
    // The selection may also point into a borrowed tree that is no longer shown.
    m_rootOverride = nullptr;
    m_overrideOwnerId = 0;
    m_selectedItem = nullptr;
    m_hoverItem = nullptr;
    m_hoverArea = kAreaNone;
    m_layoutValid = 0;
    m_visibleItems.clear();
    m_shownPanels.clear();
}

void CNPSideMenu::ForgetSubtree(const CItem* item) {
    ++m_treeSerial;
    if (m_selectedItem && IsWithin(m_selectedItem, item)) m_selectedItem = nullptr;
    if (m_hoverItem && IsWithin(m_hoverItem, item)) {
        m_hoverItem = nullptr;
        m_hoverArea = kAreaNone;
    }
    m_visibleItems.clear();
    m_shownPanels.clear();
    m_layoutValid = 0;
    for (size_t i = 0; i < m_popupRefs.size();) {
        PopupRef* ref = m_popupRefs[i];
        if (ref->popup && IsWithin(ref->popup, item)) {
            ref->popup = nullptr;
            ref->Release();
            m_popupRefs.erase(m_popupRefs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool CNPSideMenu::DeleteListItem(CItemPopup* popup, int32_t index) {
    CItem* item = popup->items.GetAt(index);
    if (!item) return false;
    ForgetSubtree(item);
    // A borrowed tree belongs to another menu, whose pointers must go too.
    if (m_rootOverride && popup != m_root && !IsInOwnTree(popup)) {
        if (auto* owner = dynamic_cast<CNPSideMenu*>(util::ObjectRegistry::Find(m_overrideOwnerId))) {
            owner->ForgetSubtree(item);
            m_overrideSerial = owner->m_treeSerial;
        }
    }
    return popup->items.DeleteAt(index) != 0;
}

bool CNPSideMenu::AddStyle(const CNValue& style) {
    if (style.GetElementCount() < 2 || !style.IsStringAt(0)) return false;
    m_styles[style.GetText(0)] = std::make_unique<CNValue>(style);
    return true;
}

void CNPSideMenu::ClearStyles() { m_styles.clear(); }

void CNPSideMenu::ClearImageCache() { m_imageCache.clear(); }

void CNPSideMenu::MakePopupReference(CItemPopup* popup, CNValue& result) {
    if (!popup) {
        result.SetObject(nullptr);
        return;
    }
    // The handle lives with the menu whose tree holds the popup.
    CNPSideMenu* owner = this;
    if (!IsInOwnTree(popup)) {
        if (auto* other = dynamic_cast<CNPSideMenu*>(util::ObjectRegistry::Find(m_overrideOwnerId))) owner = other;
    }
    for (PopupRef* ref : owner->m_popupRefs) {
        if (ref->popup == popup) {
            result.SetObject(ref);
            return;
        }
    }
    auto* ref = new PopupRef(owner, popup);
    owner->m_popupRefs.push_back(ref);
    result.SetObject(ref);
}

bool CNPSideMenu::BorrowRoot(const CNValue& reference) {
    if (!reference.IsObjectAt(0)) return false;
    auto* ref = dynamic_cast<PopupRef*>(reference.GetObject(0));
    if (!ref || !ref->popup) return false;
    base::ScopedRef hold(ref);
    ClearItems();
    // A popup of this menu's own tree went with it.
    if (!ref->popup) return false;
    m_rootOverride = ref->popup;
    m_overrideOwnerId = util::ObjectRegistry::GetId(ref->owner);
    m_overrideSerial = ref->owner->m_treeSerial;
    return true;
}

// ---- Tree walks.

CNPSideMenu::CItemPopup* CNPSideMenu::FindPopupInTree(CItemPopup* start, std::u16string_view name) {
    if (!start) return nullptr;
    if (start->popupName.view() == name) return start;
    for (CItem* item : start->items) {
        if (CItemPopup* popup = AsPopup(item)) {
            if (CItemPopup* found = FindPopupInTree(popup, name)) return found;
        }
    }
    return nullptr;
}

bool CNPSideMenu::DeleteInTree(CItemPopup* start, std::u16string_view name, int32_t index) {
    if (start->popupName.view() == name) {
        if (index != -1) {
            DeleteListItem(start, index);
        } else {
            while (static_cast<int32_t>(start->items.size()) > 0)
                DeleteListItem(start, static_cast<int32_t>(start->items.size()) - 1);
        }
        return true;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(start->items.size()); ++i) {
        CItemPopup* popup = AsPopup(start->items.GetAt(i));
        if (!popup) continue;
        if (index == -1 && popup->popupName.view() == name) {
            DeleteListItem(start, i);
            return true;
        }
        if (DeleteInTree(popup, name, index)) return true;
    }
    return false;
}

bool CNPSideMenu::SetPopupOpen(CItemPopup* start, std::u16string_view name, bool open) {
    if (name.empty()) {
        start->open = open ? 1 : 0;
        for (CItem* item : start->items) {
            if (CItemPopup* popup = AsPopup(item)) SetPopupOpen(popup, name, open);
        }
        return false;
    }
    if (start->popupName.view() == name) {
        start->open = open ? 1 : 0;
        return true;
    }
    for (CItem* item : start->items) {
        if (CItemPopup* popup = AsPopup(item); popup && SetPopupOpen(popup, name, open)) return true;
    }
    return false;
}

bool CNPSideMenu::OpenPopupChain(std::u16string_view name) {
    for (CItemPopup* popup = FindPopup(name); popup; popup = popup->parent) popup->open = 1;
    return true;
}

bool CNPSideMenu::CloseOuterPopups(CItemPopup* start, const CItem* except, bool deep) {
    bool closed = false;
    for (CItem* item : start->items) {
        CItemPopup* popup = AsPopup(item);
        if (!popup) continue;
        if (popup->popupType == menus::kPopupTypeOuter && popup != except) {
            if (popup->open) {
                popup->open = 0;
                closed = true;
            }
            closed = CloseOuterPopups(popup, except, deep) || closed;
        } else if (deep) {
            closed = CloseOuterPopups(popup, except, deep) || closed;
        }
    }
    return closed;
}

bool CNPSideMenu::SetCheckStates(CItemPopup* start, std::u16string_view name, bool checked) {
    const bool byName = !name.empty() && start->popupName.view() == name;
    const bool target = name.empty() || byName;
    for (CItem* item : start->items) {
        if (target && item->kind == menus::kItemString) static_cast<CItemBase*>(item)->SetChecked(checked);
        if (CItemPopup* popup = AsPopup(item); popup && !byName) {
            if (SetCheckStates(popup, name, checked) && !name.empty()) return true;
        }
    }
    return byName;
}

// ---- Item properties by popup, over the whole tree, by id and by class.

namespace {

// The item a popup and an index address: the popup itself for -1; null outside its list.
CItem* Addressed(CItemPopup* popup, int32_t index) { return index == -1 ? popup : popup->items.GetAt(index); }

// The first popup of the name, in tree order, whose call answers true; a popup of the name ends
// the walk of its own subtree with its answer.
template <typename Call>
bool WalkByPopupName(CItemPopup* start, std::u16string_view name, const Call& call) {
    if (start->popupName.view() == name) return call(start);
    for (CItem* item : start->items) {
        if (CItemPopup* popup = AsPopup(item); popup && WalkByPopupName(popup, name, call)) return true;
    }
    return false;
}

// Every item in the order the whole-tree setters use: the start, then each item of its list,
// each popup walked in turn (so it is visited twice).
template <typename Call>
void WalkAll(CItemPopup* start, const Call& call) {
    call(start);
    for (int32_t i = 0; i < static_cast<int32_t>(start->items.size()); ++i) {
        CItem* item = start->items.GetAt(i);
        call(item);
        if (CItemPopup* popup = AsPopup(item)) WalkAll(popup, call);
    }
}

// The first item in tree order whose id equals the text; null when none. A popup is compared
// before the walk descends into its list.
CItem* FindById(CItemPopup* start, std::u16string_view id) {
    if (start->id.view() == id) return start;
    for (CItem* item : start->items) {
        if (CItemPopup* popup = AsPopup(item)) {
            if (CItem* found = FindById(popup, id)) return found;
        } else if (item->id.view() == id) {
            return item;
        }
    }
    return nullptr;
}

bool HasClass(const CItem* item, std::u16string_view className) {
    for (const platform::String& c : item->classes) {
        if (c.view() == className) return true;
    }
    return false;
}

// Every item of the class: the start when it has it, then each item of its list, each popup
// walked in turn.
template <typename Call>
void WalkByClass(CItemPopup* start, std::u16string_view className, const Call& call) {
    if (HasClass(start, className)) call(start);
    for (int32_t i = 0; i < static_cast<int32_t>(start->items.size()); ++i) {
        CItem* item = start->items.GetAt(i);
        if (HasClass(item, className)) call(item);
        if (CItemPopup* popup = AsPopup(item)) WalkByClass(popup, className, call);
    }
}

}  // namespace

bool CNPSideMenu::SetItemPropertyByPopup(CItemPopup* start, std::u16string_view popupName, int32_t index,
                                         std::u16string_view name, const CNValue& value) {
    return WalkByPopupName(start, popupName, [&](CItemPopup* popup) {
        CItem* item = Addressed(popup, index);
        return item && item->SetProperty(*this, name, value);
    });
}

bool CNPSideMenu::GetItemPropertyByPopup(CItemPopup* start, std::u16string_view popupName, int32_t index,
                                         std::u16string_view name, CNValue& value) {
    return WalkByPopupName(start, popupName, [&](CItemPopup* popup) {
        CItem* item = Addressed(popup, index);
        return item && item->GetProperty(*this, name, value);
    });
}

bool CNPSideMenu::ApplyItemSettingsByPopup(CItemPopup* start, std::u16string_view popupName, int32_t index,
                                           const CNValue* list) {
    CItemPopup* popup = FindPopupInTree(start, popupName);
    CItem* item = popup ? Addressed(popup, index) : nullptr;
    if (!item) return false;
    menus::ApplyItemSettings(item, *this, list);
    return true;
}

bool CNPSideMenu::SetItemPropertyAll(CItemPopup* start, std::u16string_view name, const CNValue& value) {
    WalkAll(start, [&](CItem* item) { item->SetProperty(*this, name, value); });
    return true;
}

bool CNPSideMenu::ApplyItemSettingsAll(CItemPopup* start, const CNValue* list) {
    WalkAll(start, [&](CItem* item) { menus::ApplyItemSettings(item, *this, list); });
    return true;
}

bool CNPSideMenu::SetItemPropertyById(CItemPopup* start, std::u16string_view id, std::u16string_view name,
                                      const CNValue& value) {
    CItem* item = FindById(start, id);
    if (!item) return false;
    item->SetProperty(*this, name, value);
    return true;
}

bool CNPSideMenu::GetItemPropertyById(CItemPopup* start, std::u16string_view id, std::u16string_view name,
                                      CNValue& value) {
    CItem* item = FindById(start, id);
    if (!item) return false;
    item->GetProperty(*this, name, value);
    return true;
}

bool CNPSideMenu::ApplyItemSettingsById(CItemPopup* start, std::u16string_view id, const CNValue* list) {
    CItem* item = FindById(start, id);
    if (!item) return false;
    menus::ApplyItemSettings(item, *this, list);
    return true;
}

bool CNPSideMenu::SetItemPropertyByClass(CItemPopup* start, std::u16string_view className, std::u16string_view name,
                                         const CNValue& value) {
    WalkByClass(start, className, [&](CItem* item) { item->SetProperty(*this, name, value); });
    return true;
}

bool CNPSideMenu::ApplyItemSettingsByClass(CItemPopup* start, std::u16string_view className, const CNValue* list) {
    WalkByClass(start, className, [&](CItem* item) { menus::ApplyItemSettings(item, *this, list); });
    return true;
}

// ---- Item creation.

void CNPSideMenu::InsertNewItem(CItemPopup* parent, int32_t index, CItem* item) {
    if (index == -1) {
        parent->items.Add(item);
    } else if (!parent->items.InsertAt(index, item)) {
        item->DeleteSelf();
    }
}

bool CNPSideMenu::AddStringItem(std::u16string_view parentName, int32_t index, std::u16string_view text,
                                std::u16string_view event, bool check, int32_t enableState, const CNValue* list) {
    CItemPopup* parent = FindPopup(parentName);
    if (!parent) return false;
    auto* item = new CItemString;
    item->parent = parent;
    item->middle.normal.text = platform::String(text);
    item->event = platform::String(event);
    // A built-in command is named by the Event text inside its first and last character.
    if (CNPViewConnectionPoint* view = GetView(); view && event.size() >= 2) {
        item->commandId = view->GetMenuCommandId(event.substr(1, event.size() - 2));
    }
    item->flags = static_cast<uint16_t>((check ? menus::kFlagChecked : 0) | (enableState & menus::kFlagEnableMask));
    menus::ApplyItemSettings(item, *this, list);
    InsertNewItem(parent, index, item);
    return true;
}

bool CNPSideMenu::AddSeparatorItem(std::u16string_view parentName, int32_t index, const CNValue* list) {
    CItemPopup* parent = FindPopup(parentName);
    if (!parent) return false;
    auto* item = new CItemSeparator;
    item->parent = parent;
    menus::ApplyItemSettings(item, *this, list);
    InsertNewItem(parent, index, item);
    return true;
}

bool CNPSideMenu::AddPopupItem(std::u16string_view parentName, int32_t index, std::u16string_view text,
                               std::u16string_view popupName, const CNValue* list) {
    CItemPopup* parent = FindPopup(parentName);
    if (!parent) return false;
    auto* item = new CItemPopup;
    item->parent = parent;
    item->middle.normal.text = platform::String(text);
    item->popupName = platform::String(popupName);
    menus::ApplyItemSettings(item, *this, list);
    InsertNewItem(parent, index, item);
    return true;
}

// ---- Scrolling and selection by program.

bool CNPSideMenu::ScrollToItem(std::u16string_view popupName, int32_t index, bool open) {
    CItemPopup* popup = FindPopup(popupName);
    CItem* item = popup ? popup->items.GetAt(index) : nullptr;
    if (!item) return false;
    CItemPopup* parent = item->parent ? item->parent : popup;
    parent->scrollPos = CQGlobal::DoubleToLong(std::trunc(static_cast<double>(item->cellRect.y)));
    if (open) OpenPopupChain(parent->popupName.view());
    return true;
}

bool CNPSideMenu::GetPopupScrollPos(std::u16string_view popupName, int32_t& position) {
    CItemPopup* popup = FindPopup(popupName);
    if (!popup) return false;
    position = popup->scrollPos;
    return true;
}

bool CNPSideMenu::SetPopupScrollPos(std::u16string_view popupName, int32_t position) {
    CItemPopup* popup = FindPopup(popupName);
    if (!popup) return false;
    popup->scrollPos = position;
    return true;
}

bool CNPSideMenu::SelectItemByIndex(std::u16string_view popupName, int32_t index, bool select, bool open) {
    if (!select) {
        ClearSelection();
        return true;
    }
    CItemPopup* popup = FindPopup(popupName);
    CItem* item = popup ? popup->items.GetAt(index) : nullptr;
    if (!item) return false;
    // The handler of "OnMenu" may delete the item; the chain is opened by name afterwards.
    const platform::String parentName = item->parent ? item->parent->popupName : popup->popupName;
    if (!ActivateItem(item, nullptr)) return false;
    if (open) OpenPopupChain(parentName.view());
    return true;
}
