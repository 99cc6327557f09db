// CNPSideMenu script methods: the 24 menu methods by exact name with their arguments, defaults,
// failures (result false), layout marks and repaints. The tree work is in side_menu.cpp.
// Not here: the tree operations themselves, the pointer handling (side_menu_input.cpp).
#include <cmath>

#include "base/ref_count.h"
#include "menus/side_menu.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_records.h"
#include "objects/script_method_table.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

enum class Method {
    kAddMenu,
    kInsertMenu,
    kDelMenu,
    kOpenPopup,
    kSetMenuProperty,
    kGetMenuProperty,
    kSetIdProperty,
    kGetIdProperty,
    kSetClassProperty,
    kClearMenu,
    kScrollMenu,
    kGetScrollPos,
    kSetScrollPos,
    kSelectMenu,
    kClearSelectedMenu,
    kGetSelectedMenu,
    kAddStyle,
    kClearStyle,
    kGetCheckState,
    kSetCheckState,
    kGetMenuRoot,
    kSetMenuRoot,
    kCloseSideMenu,
    kReloadImage,
    kCount
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {Method::kAddMenu, u"AddMenu", 2, kAny},
    {Method::kInsertMenu, u"InsertMenu", 3, kAny},
    {Method::kDelMenu, u"DelMenu", 1, 2},
    {Method::kOpenPopup, u"OpenPopup", 0, 2},
    {Method::kSetMenuProperty, u"SetMenuProperty", 3, kAny},
    {Method::kGetMenuProperty, u"GetMenuProperty", 4, 4},
    {Method::kSetIdProperty, u"SetIdProperty", 2, kAny},
    {Method::kGetIdProperty, u"GetIdProperty", 3, 3},
    {Method::kSetClassProperty, u"SetClassProperty", 2, kAny},
    {Method::kClearMenu, u"ClearMenu", 0, 0},
    {Method::kScrollMenu, u"ScrollMenu", 2, 3},
    {Method::kGetScrollPos, u"GetScrollPos", 1, 1},
    {Method::kSetScrollPos, u"SetScrollPos", 2, 2},
    {Method::kSelectMenu, u"SelectMenu", 2, 4},
    {Method::kClearSelectedMenu, u"ClearSelectedMenu", 0, 0},
    {Method::kGetSelectedMenu, u"GetSelectedMenu", 0, 0},
    {Method::kAddStyle, u"AddStyle", 0, kAny},
    {Method::kClearStyle, u"ClearStyle", 0, 0},
    {Method::kGetCheckState, u"GetCheckState", 0, 1},
    {Method::kSetCheckState, u"SetCheckState", 2, 2},
    {Method::kGetMenuRoot, u"GetMenuRoot", 0, 1},
    {Method::kSetMenuRoot, u"SetMenuRoot", 1, 1},
    {Method::kCloseSideMenu, u"CloseSideMenu", 0, 0},
    {Method::kReloadImage, u"ReloadImage", 0, 0},
});

// The arguments in script order (the engine keeps the first at the back).
class Args {
public:
    explicit Args(CNValue::ArgumentList& list) : m_list(list) {}
    size_t Count() const { return m_list.size(); }
    size_t Left() const { return m_list.size() - std::min(m_next, m_list.size()); }
    bool Has(size_t i) const { return i < m_list.size(); }
    CNValue& At(size_t i) const { return *m_list[m_list.size() - 1 - i]; }
    platform::String Text(size_t i) const { return Has(i) ? At(i).GetTextOrEmpty(0) : platform::String(); }
    int32_t Int(size_t i, int32_t missing) const {
        return Has(i) ? CQGlobal::DoubleToLong(At(i).GetNumber(0)) : missing;
    }
    bool Bool(size_t i, bool missing) const { return Has(i) ? At(i).GetBool(0) != 0 : missing; }
    // A list argument; null when it is missing.
    const CNValue* List(size_t i) const { return Has(i) ? &At(i) : nullptr; }

private:
    CNValue::ArgumentList& m_list;
    size_t m_next = 0;
};

int32_t EnableFromText(const platform::String& text) {
    if (text.EqualsNoCase(u"gray")) return menus::kEnableGray;
    if (text.EqualsNoCase(u"disenable")) return menus::kEnableDisenable;
    return menus::kEnableEnable;
}

}  // namespace

void CNPSideMenu::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPScrollableObject::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPSideMenu::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPScrollableObject::TakesMethodFirst(method);
}

bool CNPSideMenu::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const Method id = kMethods.Lookup(method).value_or(Method::kCount);
    if (id == Method::kCount) return CNPScrollableObject::CallMethod(method, arguments, result);
    base::ScopedRef hold(this);
    const Args args(arguments);
    const size_t n = args.Count();
    auto fail = [&] {
        result.SetBool(0);
        return true;
    };
    auto changed = [&](bool layout) {
        if (layout) m_layoutValid = 0;
        Invalidate(0);
        return true;
    };
    CItemPopup* root = GetRoot();

    switch (id) {
        case Method::kAddMenu:
        case Method::kInsertMenu: {
            const bool insert = id == Method::kInsertMenu;
            const size_t typeAt = insert ? 2 : 1;
            if (n < typeAt + 1) return false;
            const platform::String parent = args.Text(0);
            const int32_t index = insert ? args.Int(1, -1) : -1;
            const platform::String type = args.Text(typeAt);
            const size_t at = typeAt + 1;
            bool ok;
            if (type.EqualsNoCase(u"string")) {
                if (!args.Has(at)) return false;
                ok = AddStringItem(parent.view(), index, args.Text(at).view(), args.Text(at + 1).view(),
                                   args.Bool(at + 2, false), EnableFromText(args.Text(at + 3)), args.List(at + 4));
            } else if (type.EqualsNoCase(u"separator")) {
                ok = AddSeparatorItem(parent.view(), index, args.List(at));
            } else if (type.EqualsNoCase(u"popup")) {
                if (!args.Has(at + 1)) return false;
                ok = AddPopupItem(parent.view(), index, args.Text(at).view(), args.Text(at + 1).view(),
                                  args.List(at + 2));
            } else {
                return fail();
            }
            return ok ? changed(true) : fail();
        }
        case Method::kDelMenu:
            if (n < 1) return false;
            return DeleteItem(args.Text(0).view(), args.Int(1, -1)) ? changed(true) : fail();
        case Method::kOpenPopup: {
            const platform::String name = args.Text(0);
            const bool matched = SetPopupOpen(root, name.view(), args.Bool(1, true));
            // Without a name every popup was set: that counts as done, so the next draw shows it.
            return matched || name.IsEmpty() ? changed(true) : fail();
        }
        case Method::kSetMenuProperty: {
            if (n < 3) return false;
            const platform::String popup = args.Text(0);
            const int32_t index = args.Int(1, -1);
            const size_t rest = n - 2;
            if (rest == 2) {
                const platform::String name = args.Text(2);
                if (popup.IsEmpty()) {
                    SetItemPropertyAll(root, name.view(), args.At(3));
                } else if (!SetItemPropertyByPopup(root, popup.view(), index, name.view(), args.At(3))) {
                    return fail();
                }
            } else if (rest == 1) {
                if (popup.IsEmpty()) {
                    ApplyItemSettingsAll(root, args.List(2));
                } else if (!ApplyItemSettingsByPopup(root, popup.view(), index, args.List(2))) {
                    return fail();
                }
            }
            return changed(true);
        }
        case Method::kGetMenuProperty:
            if (n < 4) return false;
            return GetItemPropertyByPopup(root, args.Text(0).view(), args.Int(1, -1), args.Text(2).view(), args.At(3))
                       ? true
                       : fail();
        case Method::kSetIdProperty:
        case Method::kSetClassProperty: {
            if (n < 2) return false;
            const platform::String key = args.Text(0);
            const bool byId = id == Method::kSetIdProperty;
            bool found = true;
            if (n - 1 == 2) {
                const platform::String name = args.Text(1);
                found = byId ? SetItemPropertyById(root, key.view(), name.view(), args.At(2))
                             : SetItemPropertyByClass(root, key.view(), name.view(), args.At(2));
            } else if (n - 1 == 1) {
                found = byId ? ApplyItemSettingsById(root, key.view(), args.List(1))
                             : ApplyItemSettingsByClass(root, key.view(), args.List(1));
            } else if (byId) {
                // Nothing to set, but the id must still name an item.
                CNValue ignored;
                found = GetItemPropertyById(root, key.view(), u"", ignored);
            }
            return found ? changed(true) : fail();
        }
        case Method::kGetIdProperty:
            if (n < 3) return false;
            return GetItemPropertyById(root, args.Text(0).view(), args.Text(1).view(), args.At(2)) ? true : fail();
        case Method::kClearMenu:
            ClearItems();
            ClearSelection();
            Invalidate(0);
            return true;
        case Method::kScrollMenu:
            if (n < 2) return false;
            if (!ScrollToItem(args.Text(0).view(), args.Int(1, -1), args.Bool(2, true))) return fail();
            m_layoutValid = 0;
            return true;
        case Method::kGetScrollPos: {
            if (n < 1) return false;
            int32_t position = -1;
            if (!GetPopupScrollPos(args.Text(0).view(), position)) position = -1;
            result.SetNumber(position);
            return true;
        }
        case Method::kSetScrollPos:
            if (n < 2) return false;
            return SetPopupScrollPos(args.Text(0).view(), args.Int(1, 0)) ? true : fail();
        case Method::kSelectMenu:
            if (n < 2) return false;
            if (!SelectItemByIndex(args.Text(0).view(), args.Int(1, -1), args.Bool(2, true), args.Bool(3, true))) {
                return fail();
            }
            m_layoutValid = 0;
            return true;
        case Method::kClearSelectedMenu:
            ClearSelection();
            return true;
        case Method::kGetSelectedMenu: {
            CItem* selected = m_selectedItem;
            CItemPopup* parent = selected ? selected->parent : nullptr;
            const int32_t index = parent ? parent->items.IndexOf(selected) : -1;
            if (!parent || index < 0) {
                result.Clear();
                return true;
            }
            result.SetArraySize(2);
            result.SetStringAt(parent->popupName.view(), 0);
            result.SetNumberAt(index, 1);
            return true;
        }
        case Method::kAddStyle:
            for (size_t i = 0; i < n; ++i) AddStyle(args.At(i));
            return true;
        case Method::kClearStyle:
            ClearStyles();
            return true;
        case Method::kGetCheckState: {
            const platform::String name = args.Text(0);
            CheckStates records;
            if (name.IsEmpty()) {
                menus::CollectCheckStates(*root, menus::CheckStateScope::WholeTree, records);
            } else if (CItemPopup* popup = FindPopup(name.view())) {
                menus::CollectCheckStates(*popup, menus::CheckStateScope::OwnList, records);
            }
            if (records.size() == 0) {
                result.Clear();
                return true;
            }
            const uint32_t count = static_cast<uint32_t>(records.size());
            const uint32_t sizes[2] = {4, count};
            result.SetDimensions(2, sizes);
            for (uint32_t i = 0; i < count; ++i) {
                const CheckState* record = records.GetAt(static_cast<int>(i));
                // Column i holds record i: rows are the first index.
                result.SetStringAt(record->popupName.view(), 0 * count + i);
                result.SetNumberAt(record->index, 1 * count + i);
                result.SetBoolAt(record->checked, 2 * count + i);
                result.SetStringAt(record->event.view(), 3 * count + i);
            }
            return true;
        }
        case Method::kSetCheckState:
            if (n < 2) return false;
            SetCheckStates(root, args.Text(0).view(), args.Bool(1, false));
            Invalidate(0);
            return true;
        case Method::kGetMenuRoot:
            MakePopupReference(FindPopup(args.Text(0).view()), result);
            return true;
        case Method::kSetMenuRoot:
            if (n < 1 || !BorrowRoot(args.At(0))) return fail();
            Invalidate(0);
            return true;
        case Method::kCloseSideMenu:
            if (CloseOuterPopups(root, nullptr, true)) m_layoutValid = 0;
            Invalidate(0);
            return true;
        case Method::kReloadImage:
            ClearImageCache();
            Invalidate(0);
            return true;
        case Method::kCount:
            break;
    }
    return false;
}
