// CNPMenu, class id "Menu": the non-visual object with which scripts build a tree of command items,
// separators and sub-menus at run time and show it as a pop-up menu or as the main window's menu
// bar; a chosen item fires "OnMenu" with its name or runs the browser command its name selects.
// The tree lives in memory only. Not here: the menu windows (platform/popup_menu.h,
// platform/main_window.h) or the routing of command ids to the owner (the project browser).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/vector.h"
#include "objects/control.h"
#include "platform/main_window.h"
#include "platform/string.h"
#include "platform/ui_call_target.h"

class CNPViewConnectionPoint;

namespace platform {
class Window;
}

namespace menus {

// Binds the class id "Menu" to CNPMenu; false as core::BindObjectClass answers.
bool BindMenuClasses();

// The browser's main frame window for a view: the window whose menu bar a script menu replaces
// and to which built-in commands go. The default answers the process-wide main frame (null when
// there is none); tests put in their own window.
using MainFrameLookup = platform::MainWindow* (*)(CNPViewConnectionPoint* view);
// Null puts the default back.
void SetMainFrameLookup(MainFrameLookup lookup);
// The main frame window for the view; null when there is none.
platform::MainWindow* GetMainFrameWindow(CNPViewConnectionPoint* view);

// The command id ranges the browser routes back to the pop-up menu owner and the menu bar owner.
inline constexpr int32_t kFirstPopupCommand = 44000;
inline constexpr int32_t kLastPopupCommand = 44499;
inline constexpr int32_t kFirstMainMenuCommand = 44500;
inline constexpr int32_t kLastMainMenuCommand = 44999;

// Passes of the closing of open pop-up menus.
inline constexpr int32_t kClosePopupPasses = 12;

}  // namespace menus

class CNPMenu : public CNPControl {
public:
    // An item's kind, in the numbering the object keeps.
    enum class ItemKind : int32_t { Command = 0, Separator = 1, Popup = 2 };
    // The enable state of a command item (state bits 0-1).
    enum class EnableState : uint16_t { Enable = 0, Gray = 1, Disenable = 2 };
    // What the platform menu of the root was last built as.
    enum class BuiltMode : int32_t { None = 0, Popup = 1, MainMenu = 2 };

    class CItem;
    class CItemString;
    class CItemSeparator;
    class CItemPopup;
    class CItems;

    static constexpr size_t kPropertyCount = 41;
    static constexpr int32_t kEventCount = 21;
    // The 40 common rows with "Text" after Basic.
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // "Text" "Menu", no window, no tree yet (the root comes on first use), built mode None.
    CNPMenu();

    void Destroy() override { delete this; }
    // "Menu".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    // The name box with "Text", darkened at half opacity; nothing without a device context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common events and "OnMenu" (category "Control", parameter "msg").
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    // The base's names first; then "Text" (the object's, or "Menu" in any mode but current).
    // False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The base's names first; then "Text" takes the value's text. False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;

    // "AddMenu", "InsertMenu", "DelMenu", "SetMenuProperty", "GetMenuProperty", "ClearMenu",
    // "ShowPopupMenu", "ShowMainMenu" and "HideMenu": true when handled, the result set to false
    // when the method fails and left as passed in otherwise; false (not handled) when a method
    // gets fewer arguments than it needs. Other names go to the base.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The menu's method names; none of the control's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    // The control's chain: "Text" is none of the common names.
    const std::type_info& CommonChainClass() const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Keeps the window the object is attached in.
    void OnAttach(platform::Window* window) override;
    // Gives up being the pop-up and the menu bar owner.
    void OnTerminateHook() override;
    // The command item with the command id fires "OnMenu" with its name, or posts its built-in
    // command to the main frame window; nothing when no item has the id.
    void OnMenuCommand(int32_t command) override;
    // The state to show for the command id: for an item without a built-in command enabled
    // exactly in the state "enable" and checked by its bit; for one with a built-in command the
    // browser's state when the view knows it (else enabled and checked stay). False, nothing
    // changed, when no item has the id.
    bool UpdateMenuCommand(int32_t command, bool& enabled, bool& checked);
    // The menu's update hook: UpdateMenuCommand, asked as a pop-up or the menu bar opens.
    void OnUpdateMenuCommand(int32_t command, bool& enabled, bool& checked) override;

    // The tree operations behind the script methods; each false when it fails.
    // Appends a new item (taking it over) to the first sub-menu named menuName (exact, depth
    // first); false, item destroyed, when none matches or for a null item.
    bool AddItem(std::u16string_view menuName, CItem* item);
    // As AddItem, inserting at the index; an index outside 0..count leaves the sub-menu
    // unchanged (item destroyed) and still succeeds.
    bool InsertItem(std::u16string_view menuName, int32_t index, CItem* item);
    // Removes the item at the index of the sub-menu named menuName, or (index -1) all its items,
    // or a child sub-menu of that name; false when no sub-menu matches.
    bool DeleteItem(std::u16string_view menuName, int32_t index);
    // Sets or reads a property of the item at the index (-1: the sub-menu itself) of the first
    // sub-menu of that name that accepts it; false when none does or the index is outside.
    bool SetItemProperty(std::u16string_view menuName, int32_t index, std::u16string_view name, const CNValue& value);
    bool GetItemProperty(std::u16string_view menuName, int32_t index, std::u16string_view name, CNValue& value);
    // Closes open pop-ups when the last build was a pop-up, destroys the tree and gives up both
    // owners.
    void ClearMenu();
    // Shows the tree as a pop-up at the point (at the pointer without one) and hands the chosen
    // command to the view; false without an owner window.
    bool ShowPopupMenu(const platform::Point* screenPoint);
    // Installs the tree as the main frame window's menu bar; false without a main frame window.
    bool ShowMainMenu();
    // Closes open pop-ups when the last build was a pop-up and gives up both owners.
    void HideMenu();

    // The menu entries for the mode, rebuilt unless a menu bar is asked for and is current
    // (command ids numbered afresh from the mode's first id); empty for BuiltMode::None.
    const std::vector<platform::MenuEntry>& BuildMenu(BuiltMode mode);

    // The root sub-menu "root", made on first use; never null.
    CItemPopup& GetRoot();
    BuiltMode GetBuiltMode() const { return m_builtMode; }
    // The command item with the command id (depth first); null when none has it or id is 0.
    CItemString* FindCommandItem(int32_t command);

protected:
    ~CNPMenu() override;

private:
    struct BuildState;

    // Puts the item into the sub-menu: appended, or at the index.
    bool PlaceItem(std::u16string_view menuName, bool append, int32_t index, CItem* item);
    // Builds the sub-menu's entries from its items; a sub-menu is built before it is appended.
    static void BuildPopup(CItemPopup& popup, BuildState& state);
    // Gives up both menu owners at the view; nothing without a view.
    void ReleaseOwners();
    // Closes open pop-ups when the last build was a pop-up.
    void ClosePopups();
    // A new item from the kind word and its arguments; null for an unknown kind or too few
    // arguments (missing is set then).
    CItem* MakeItem(const platform::String& kind, CNValue::ArgumentList& arguments, bool& missing);

    platform::String m_text{u"Menu"};
    platform::Window* m_window = nullptr;  // not owned
    std::unique_ptr<CItemPopup> m_root;
    BuiltMode m_builtMode = BuiltMode::None;
    // Hands a chosen pop-up command to the view after the showing method has returned; its
    // queued calls go with the object.
    platform::UiCallTarget m_commandPoster;
};

// The item: its properties by name and its kind. The kinds below override the properties; the
// base is concrete (answering no name) only because the owning vector needs a complete type.
class CNPMenu::CItem {
public:
    CItem() = default;
    virtual ~CItem() = default;

    // False for a name the kind does not take.
    virtual bool SetProperty(std::u16string_view name, const CNValue& value) {
        (void)name, (void)value;
        return false;
    }
    // False (value untouched) for a name the kind does not give.
    virtual bool GetProperty(std::u16string_view name, CNValue& value) {
        (void)name, (void)value;
        return false;
    }
    // Frees the item with its contents.
    virtual void Destroy() { delete this; }
    void Release() { Destroy(); }

    ItemKind GetKind() const { return m_kind; }

protected:
    explicit CItem(ItemKind kind) : m_kind(kind) {}

private:
    ItemKind m_kind = ItemKind::Separator;
};

// A command item: its text, the name "OnMenu" reports, its command id of the last build and the
// browser command its name selects.
class CNPMenu::CItemString final : public CItem {
public:
    CItemString(platform::String text, platform::String name, bool checked, EnableState enable, int32_t builtinCommand);

    // "Text", "EnableState" (a word of "enable,gray,disenable"; another word gives "enable") and
    // "CheckState"; false for any other name.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // "Text", "EnableState", "CheckState" and "Type" ("string"); false for any other name.
    bool GetProperty(std::u16string_view name, CNValue& value) override;

    const platform::String& GetText() const { return m_text; }
    const platform::String& GetName() const { return m_name; }
    int32_t GetCommandId() const { return m_commandId; }
    void SetCommandId(int32_t id) { m_commandId = id; }
    int32_t GetBuiltinCommand() const { return m_builtinCommand; }
    EnableState GetEnableState() const { return static_cast<EnableState>(m_state & kEnableMask); }
    bool IsChecked() const { return (m_state & kCheckedBit) != 0; }

    // The word of an enable state; "enable" for an unknown one.
    static std::u16string_view EnableWord(EnableState state);
    // The enable state of a word of "enable,gray,disenable" (ASCII case ignored); Enable for
    // any other word.
    static EnableState ParseEnableWord(const platform::String& word);

private:
    static constexpr uint16_t kEnableMask = 0x3;
    static constexpr uint16_t kCheckedBit = 0x4;

    void SetEnableState(EnableState state) {
        m_state = static_cast<uint16_t>((m_state & ~kEnableMask) | static_cast<uint16_t>(state));
    }
    void SetChecked(bool checked) {
        m_state = static_cast<uint16_t>(checked ? (m_state | kCheckedBit) : (m_state & ~kCheckedBit));
    }

    platform::String m_text;
    platform::String m_name;
    int32_t m_commandId = 0;
    int32_t m_builtinCommand = 0;
    uint16_t m_state = 0;
};

// A separator: takes any property name without change.
class CNPMenu::CItemSeparator final : public CItem {
public:
    CItemSeparator() : CItem(ItemKind::Separator) {}
    // True for every name; nothing changes.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // "Type" ("separator"); false for any other name.
    bool GetProperty(std::u16string_view name, CNValue& value) override;
};

// The owning list of items; removing an item destroys it with its contents.
class CNPMenu::CItems : public CVector<CNPMenu::CItem> {};

// A sub-menu: its text, its menu name, its items and its menu entries of the last build.
class CNPMenu::CItemPopup final : public CItem {
public:
    CItemPopup(platform::String text, platform::String name);

    // "Text"; false for any other name.
    bool SetProperty(std::u16string_view name, const CNValue& value) override;
    // "Text" and "Type" ("popup"); false for any other name.
    bool GetProperty(std::u16string_view name, CNValue& value) override;

    const platform::String& GetText() const { return m_text; }
    const platform::String& GetName() const { return m_name; }
    CItems& GetItems() { return m_items; }
    const CItems& GetItems() const { return m_items; }
    // The entries of the last build that reached this sub-menu; empty before one.
    const std::vector<platform::MenuEntry>& GetMenu() const { return m_menu; }

private:
    friend class CNPMenu;

    platform::String m_text;
    platform::String m_name;
    CItems m_items;
    std::vector<platform::MenuEntry> m_menu;
};
