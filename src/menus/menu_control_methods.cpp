// CNPMenu's script methods: the argument reading of each, the making of items from the kind
// words, and the showing, hiding and clearing of the menu with the owner calls to the view.
// Not here: the tree operations and the build (menu_control_items.cpp).
#include "menus/menu_control.h"

#include "base/ref_count.h"
#include "browser/methods/method_args.h"
#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "platform/popup_menu.h"
#include "platform/window.h"

namespace {

using namespace objects::method_shape;

using browser::PopArg;
using browser::PopArgAsBool;
using browser::PopArgAsInt;
using browser::PopArgAsText;

enum class MenuMethod {
    kAddMenu,
    kInsertMenu,
    kDelMenu,
    kSetMenuProperty,
    kGetMenuProperty,
    kClearMenu,
    kShowPopupMenu,
    kShowMainMenu,
    kHideMenu,
    kCount
};
constexpr auto kMenuMethods = objects::MakeMethodTable<MenuMethod>({
    {MenuMethod::kAddMenu, u"AddMenu", 2, kAny},
    {MenuMethod::kInsertMenu, u"InsertMenu", 3, kAny},
    {MenuMethod::kDelMenu, u"DelMenu", 1, kAny},
    {MenuMethod::kSetMenuProperty, u"SetMenuProperty", 4, kAny},
    {MenuMethod::kGetMenuProperty, u"GetMenuProperty", 4, kAny},
    {MenuMethod::kClearMenu, u"ClearMenu", 0, kAny},
    {MenuMethod::kShowPopupMenu, u"ShowPopupMenu", 3, kAny, kBlocking},
    {MenuMethod::kShowMainMenu, u"ShowMainMenu", 0, kAny},
    {MenuMethod::kHideMenu, u"HideMenu", 0, kAny},
});

}  // namespace

CNPMenu::CItem* CNPMenu::MakeItem(const platform::String& kind, CNValue::ArgumentList& arguments, bool& missing) {
    missing = false;
    if (kind.EqualsNoCase(u"separator")) return new CItemSeparator();
    const bool string = kind.EqualsNoCase(u"string");
    if (!string && !kind.EqualsNoCase(u"popup")) return nullptr;
    if (arguments.size() < 2) {
        missing = true;
        return nullptr;
    }
    platform::String text = PopArgAsText(arguments);
    platform::String name = PopArgAsText(arguments);
    if (!string) return new CItemPopup(std::move(text), std::move(name));
    const bool checked = !arguments.empty() && PopArgAsBool(arguments, false);
    EnableState enable = EnableState::Enable;
    if (!arguments.empty()) {
        const platform::String word = PopArgAsText(arguments);
        if (word.EqualsNoCase(u"gray"))
            enable = EnableState::Gray;
        else if (word.EqualsNoCase(u"disenable"))
            enable = EnableState::Disenable;
    }
    // The name's first and last characters frame the word of a built-in command.
    int32_t builtin = 0;
    if (CNPViewConnectionPoint* view = GetView(); view != nullptr && name.GetLength() >= 2)
        builtin = view->GetMenuCommandId(name.view().substr(1, name.view().size() - 2));
    return new CItemString(std::move(text), std::move(name), checked, enable, builtin);
}

void CNPMenu::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMenuMethods.AddTo(methods);
}

bool CNPMenu::TakesMethodFirst(std::u16string_view method) const {
    return kMenuMethods.Contains(method) || CNPControl::TakesMethodFirst(method);
}

bool CNPMenu::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const MenuMethod id = kMenuMethods.Lookup(method).value_or(MenuMethod::kCount);
    if (id == MenuMethod::kCount) return CNPControl::CallMethod(method, arguments, result);
    base::ScopedRef keep(this);
    const size_t count = arguments.size();
    auto answer = [&](bool ok) {
        if (!ok) result.SetBool(0);
        return true;
    };
    switch (id) {
        case MenuMethod::kAddMenu:
        case MenuMethod::kInsertMenu: {
            const bool insert = id == MenuMethod::kInsertMenu;
            if (count < (insert ? 3u : 2u)) return false;
            const platform::String menuName = PopArgAsText(arguments);
            const int32_t index = insert ? PopArgAsInt(arguments) : 0;
            const platform::String kind = PopArgAsText(arguments);
            bool missing = false;
            CItem* item = MakeItem(kind, arguments, missing);
            if (missing) return false;
            if (item == nullptr) return answer(false);
            return answer(insert ? InsertItem(menuName.view(), index, item) : AddItem(menuName.view(), item));
        }
        case MenuMethod::kDelMenu: {
            if (count < 1) return false;
            const platform::String menuName = PopArgAsText(arguments);
            const int32_t index = count >= 2 ? PopArgAsInt(arguments) : -1;
            return answer(DeleteItem(menuName.view(), index));
        }
        case MenuMethod::kSetMenuProperty:
        case MenuMethod::kGetMenuProperty: {
            if (count < 4) return false;
            const platform::String menuName = PopArgAsText(arguments);
            const int32_t index = PopArgAsInt(arguments);
            const platform::String name = PopArgAsText(arguments);
            CNValue* value = PopArg(arguments);
            CNValue none;
            if (id == MenuMethod::kSetMenuProperty)
                return answer(SetItemProperty(menuName.view(), index, name.view(), value ? *value : none));
            return answer(GetItemProperty(menuName.view(), index, name.view(), value ? *value : none));
        }
        case MenuMethod::kClearMenu:
            ClearMenu();
            return true;
        case MenuMethod::kShowPopupMenu: {
            if (count < 1) return false;
            const platform::String mode = PopArgAsText(arguments);
            if (!mode.EqualsNoCase(u"position")) return answer(ShowPopupMenu(nullptr));
            if (count < 3) return false;
            platform::Point point;
            point.x = PopArgAsInt(arguments);
            point.y = PopArgAsInt(arguments);
            return answer(ShowPopupMenu(&point));
        }
        case MenuMethod::kShowMainMenu:
            return answer(ShowMainMenu());
        case MenuMethod::kHideMenu:
            HideMenu();
            return true;
        case MenuMethod::kCount:
            break;
    }
    return false;
}

void CNPMenu::ClosePopups() {
    if (m_builtMode == BuiltMode::Popup) platform::CloseOpenPopupMenus(menus::kClosePopupPasses);
}

void CNPMenu::ClearMenu() {
    ClosePopups();
    m_root.reset();
    m_builtMode = BuiltMode::None;
    ReleaseOwners();
}

void CNPMenu::HideMenu() {
    ClosePopups();
    ReleaseOwners();
}

bool CNPMenu::ShowPopupMenu(const platform::Point* screenPoint) {
    const platform::Point point = screenPoint ? *screenPoint : platform::GetCursorScreenPos();
    CNPViewConnectionPoint* view = GetView();
    platform::Window* owner = m_window;
    if (view != nullptr && owner != nullptr && owner == view->GetMainWnd()) owner = view->GetMainViewFrameWnd();
    if (owner == nullptr || !owner->IsWindow()) return false;
    // Handlers run while the menu is open: the object and the window's view stay with us.
    base::ScopedRef keep(this);
    if (view != nullptr) {
        view->SetMainMenuTarget(false, this);
        view->SetPopupMenuTarget(true, this);
    }
    // A copy: a handler may clear the tree while the menu is open.
    const std::vector<platform::MenuEntry> entries = BuildMenu(BuiltMode::Popup);
    // As the menu and each nested pop-up open, the pop-up owner decides the commands' state.
    auto update = [this](uint32_t id, bool& enabled, bool& checked) {
        if (CNPViewConnectionPoint* target = GetView()) target->OnUpdatePopupMenuCommand(id, enabled, checked);
    };
    const uint32_t chosen = platform::TrackPopupMenu(*owner, entries, point, update);
    if (chosen == 0) return true;
    // The choice reaches the pop-up owner after this method has returned, as a posted command.
    auto deliver = [this, chosen] {
        if (CNPViewConnectionPoint* target = GetView()) target->OnPopupMenuCommand(chosen);
    };
    if (!m_commandPoster.IsOpen()) m_commandPoster.Open();
    if (!m_commandPoster.Post(deliver)) deliver();
    return true;
}

bool CNPMenu::ShowMainMenu() {
    CNPViewConnectionPoint* view = GetView();
    platform::MainWindow* frame = menus::GetMainFrameWindow(view);
    if (frame == nullptr || !frame->IsWindow()) return false;
    frame->SetMenu(BuildMenu(BuiltMode::MainMenu));
    if (view != nullptr) {
        view->SetPopupMenuTarget(false, this);
        view->SetMainMenuTarget(true, this);
    }
    return true;
}
