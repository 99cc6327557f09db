// The side menu's items: string items, separators, popups and page titles, the division record
// that every visible item carries three times (left, middle, right), the item property
// vocabulary with its text forms, the owning item list, and which part of an item a point hits.
// Items are run-time records owned by their parent popup's list, not project objects.
// Not here: the control, its layout, drawing and input (side_menu*.h), check-state records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/vector.h"
#include "menus/side_menu.h"
#include "menus/side_menu_item_host.h"
#include "objects/theme_color.h"
#include "platform/string.h"

class CNValue;

namespace menus {

// Item kinds; tree walks test these, not the class.
inline constexpr int32_t kItemString = 0;
inline constexpr int32_t kItemSeparator = 1;
inline constexpr int32_t kItemPopup = 2;
inline constexpr int32_t kItemPageTitle = 3;

// Three-state click settings: DEFAULT follows the menu.
inline constexpr int32_t kTriDefault = 0;
inline constexpr int32_t kTriTrue = 1;
inline constexpr int32_t kTriFalse = 2;

// Item flags: bits 0-1 the enable state, bit 2 the check state.
inline constexpr uint16_t kFlagEnableMask = 0x0003;
inline constexpr uint16_t kFlagChecked = 0x0004;
inline constexpr int32_t kEnableEnable = 0;
inline constexpr int32_t kEnableGray = 1;
inline constexpr int32_t kEnableDisenable = 2;

// The choice lists; a choice field holds the index of its word.
namespace SideMenuChoices {
inline constexpr const char16_t* kEnableState = u"enable,gray,disenable";
inline constexpr const char16_t* kPopupMark = u"DEFAULT,NONE,LEFT,RIGHT,UP,DOWN";
inline constexpr const char16_t* kPopupType = u"TREE,PAGE,OUTER";
inline constexpr const char16_t* kDivType = u"DEFAULT,NONE,TEXT,BAR,IMAGE,CHECK,COUNTER,HYPERLINK";
inline constexpr const char16_t* kCheckMarkType =
    u"DEFAULT,NONE,CHECK,LARGECHECK,RECTCHECK,RECTCHECK2,CIRCLECHECK,CIRCLECHECK2,RECTLAMP,RECTLAMP2,CIRCLELAMP,"
    u"CIRCLELAMP2,CROSS,LARGECROSS";
inline constexpr const char16_t* kImageCheckPos =
    u"DEFAULT,NONE,CENTER,LEFTTOP,RIGHTTOP,LEFTBOTTOM,RIGHTBOTTOM,LEFTTOP2,RIGHTTOP2,LEFTBOTTOM2,RIGHTBOTTOM2";
inline constexpr const char16_t* kImageTextPos = u"DEFAULT,NONE,BOTTOM,BOTTOM2,BOTTOM_DESC,BOTTOM_DESC2";
inline constexpr const char16_t* kImageSwitchingType = u"CHECKSTATE,POPUPOPEN";
inline constexpr const char16_t* kDivAlignX = u"DEFAULT,LEFT,CENTER,RIGHT,CENTERITEM";
inline constexpr const char16_t* kDivAlignY = u"DEFAULT,TOP,CENTER,BOTTOM";
inline constexpr const char16_t* kTitlePos = u"DEFAULT,NONE,LEFTTOP,RIGHTTOP,LEFTBOTTOM,RIGHTBOTTOM";
}  // namespace SideMenuChoices

// Indexes in kDivType.
inline constexpr int32_t kDivTypeDefault = 0;
inline constexpr int32_t kDivTypeNone = 1;
inline constexpr int32_t kDivTypeText = 2;
inline constexpr int32_t kDivTypeBar = 3;
inline constexpr int32_t kDivTypeImage = 4;
inline constexpr int32_t kDivTypeCheck = 5;
inline constexpr int32_t kDivTypeCounter = 6;
inline constexpr int32_t kDivTypeHyperlink = 7;

// Indexes in kPopupType and kImageSwitchingType.
inline constexpr int32_t kPopupTypeTree = 0;
inline constexpr int32_t kPopupTypePage = 1;
inline constexpr int32_t kPopupTypeOuter = 2;
inline constexpr int32_t kImageSwitchCheckState = 0;
inline constexpr int32_t kImageSwitchPopupOpen = 1;

}  // namespace menus

// ClickSelect, ClickEvent and ClickToggleCheck of an item or a division (kTriDefault, kTriTrue,
// kTriFalse each).
struct CNPSideMenu::CLICKSETTINGS {
    int32_t clickSelect = menus::kTriDefault;
    int32_t clickEvent = menus::kTriDefault;
    int32_t clickToggleCheck = menus::kTriDefault;

    // Sets the three from a ClickAction text: empty gives all false; three characters beginning
    // with a digit give each from its character ('1' true, any other false); any other text is
    // read once as a three-state text and stored in all three.
    void SetClickAction(std::u16string_view text);

    friend bool operator==(const CLICKSETTINGS&, const CLICKSETTINGS&) = default;
};

// The texts and colours of one state (normal or "On") of a division.
struct CNPSideMenu::DIVSTATE {
    platform::String text;    // "Text"
    platform::String image;   // "Image", an image file path
    CNThemeColor imageColor;  // "ImageColor"
    CNThemeColor barColor;    // "BarColor"
    CNThemeColor markColor;   // "MarkColor"
    CNThemeColor textColor;   // "TextColor"
};

// One third of an item (also the menu's default divisions). Choice fields hold indexes in the
// lists of menus::SideMenuChoices; sizes of -1 and DEFAULT choices take the menu's value.
struct CNPSideMenu::DIVISION {
    RECTF area;                                                  // written by the layout
    int32_t divType = menus::kDivTypeDefault;                    // "DivType"
    int32_t checkMarkType = 0;                                   // "CheckMarkType"
    CNThemeColor markBackColor;                                  // "MarkBackColor"
    int32_t imageCircle = 0;                                     // "ImageCircle"
    int32_t imageCheckPos = 0;                                   // "ImageCheckPos"
    int32_t imageTextPos = 0;                                    // "ImageTextPos"
    int32_t imageSwitchingType = menus::kImageSwitchCheckState;  // "ImageSwitchingType"
    int32_t divAlignX = 0;                                       // "DivAlignX"
    int32_t divAlignY = 0;                                       // "DivAlignY"
    int32_t textNoWrap = 0;                                      // "TextNoWrap"
    platform::String desc;                                       // "Desc"
    platform::String textFont;                                   // "TextFont": "LARGE", "MEDIUM", "SMALL"
    platform::String descFont;                                   // "DescFont"
    int32_t divSizeX = -1;                                       // "DivSizeX"
    int32_t divSizeY = -1;                                       // "DivSizeY"
    int32_t divPaddingX = -1;                                    // "DivPaddingX"
    int32_t divPaddingY = -1;                                    // "DivPaddingY"
    int32_t imageSizeX = -1;                                     // "ImageSizeX"
    int32_t imageSizeY = -1;                                     // "ImageSizeY"
    CNThemeColor selectImageColor;                               // "SelectImageColor"
    DIVSTATE normal;                                             // "Text" ... "BarColor"
    DIVSTATE on;                                                 // "TextOn" ... "BarColorOn"
    CLICKSETTINGS click{menus::kTriFalse, menus::kTriFalse, menus::kTriFalse};
    platform::String event;    // "Event"
    int32_t titleTextPos = 0;  // "TitleTextPos", set only
    int32_t titleDescPos = 0;  // "TitleDescPos", set only

    // One division property (the name after its "L", "M" or "R"); false, nothing changed, for a
    // name the division does not have.
    bool SetProperty(std::u16string_view name, const CNValue& value);
    // False, value untouched, for a name the division does not have or that is set only.
    bool GetProperty(std::u16string_view name, CNValue& value) const;
};

// The base of every item: kind, id, classes, rectangles, parent and panel. Concrete only so that
// the owning list's deep copy can make plain copies of it.
class CNPSideMenu::CItem {
public:
    explicit CItem(int32_t kind = menus::kItemString) : kind(kind) {}
    CItem(const CItem&) = default;
    CItem& operator=(const CItem&) = default;
    virtual ~CItem() = default;

    // 0 none, 1 the whole item, 2/3/4 the left/middle/right division (view coordinates); the
    // base answers 0.
    virtual int32_t ClickAreaAt(const menus::SideMenuItemHost& menu, int32_t x, int32_t y) const;
    // One item property by name (case-sensitive); false, nothing changed, for a name the item
    // does not have. The value's element 0 is read.
    virtual bool SetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, const CNValue& value);
    // Writes one item property; false, value untouched, for a name the item does not answer.
    virtual bool GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, CNValue& value) const;
    // Destroys the item (a popup its whole subtree); an embedded page title stays.
    virtual void DeleteSelf();

    int32_t kind;
    platform::String id;                    // "id"; not unique, searches take the first
    std::vector<platform::String> classes;  // "class"
    RECTF itemRect;                         // view coordinates, written by drawing
    RECTF cellRect;                         // the cell in its panel's grid, written by the layout
    CItemPopup* parent = nullptr;           // the popup whose list holds the item
    CItemPopup* panel = nullptr;            // the popup whose panel shows the item

protected:
    // "id" and "class"; false for any other name.
    bool SetItemProperty(std::u16string_view name, const CNValue& value);
    bool GetItemProperty(std::u16string_view name, CNValue& value) const;
};

// A separator line: no divisions, no click settings.
class CNPSideMenu::CItemSeparator : public CNPSideMenu::CItem {
public:
    CItemSeparator() : CItem(menus::kItemSeparator) {}

    // "id", "class", and "Type" ("separator") for a get.
    bool GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, CNValue& value) const override;
    void DeleteSelf() override;
};

// What string items, page titles and popups share: three divisions, click settings, Event, colours,
// popup marks and the flags.
class CNPSideMenu::CItemBase : public CNPSideMenu::CItem {
public:
    explicit CItemBase(int32_t kind) : CItem(kind) {}
    CItemBase(const CItemBase&) = delete;
    CItemBase& operator=(const CItemBase&) = delete;

    // Divisions that are clickable (HYPERLINK, or a click setting resolving to true) and hold the
    // point first (left, middle, right), then the whole item when its own settings click.
    int32_t ClickAreaAt(const menus::SideMenuItemHost& menu, int32_t x, int32_t y) const override;
    // The item names, the item-base names, then "L", "M" or "R" and a division name.
    bool SetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, const CNValue& value) override;
    bool GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, CNValue& value) const override;

    int32_t GetEnableState() const { return flags & menus::kFlagEnableMask; }
    bool IsChecked() const { return (flags & menus::kFlagChecked) != 0; }
    void SetChecked(bool checked) {
        flags = static_cast<uint16_t>(checked ? (flags | menus::kFlagChecked) : (flags & ~menus::kFlagChecked));
    }
    // Index in kEnableState; bits outside 0-1 are masked.
    void SetEnableState(int32_t state) {
        flags = static_cast<uint16_t>((flags & ~menus::kFlagEnableMask) | (state & menus::kFlagEnableMask));
    }

    DIVISION left;
    DIVISION middle;
    DIVISION right;
    CLICKSETTINGS click;          // DEFAULT each at creation
    platform::String event;       // "Event"
    CNThemeColor fillColor;       // "FillColor"
    CNThemeColor popupMarkColor;  // "PopupMarkColor"
    int32_t popupMarkClose = 0;   // "PopupMarkClose", index in kPopupMark
    int32_t popupMarkOpen = 0;    // "PopupMarkOpen"
    uint16_t flags = 0;           // enable state and check bit

protected:
    // Everything of the item base, without the subclass names; false when not handled.
    bool SetBaseProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, const CNValue& value);
    bool GetBaseProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, CNValue& value) const;
};

// A command item (kind 0).
class CNPSideMenu::CItemString : public CNPSideMenu::CItemBase {
public:
    CItemString() : CItemBase(menus::kItemString) {}

    // The item-base names, and "Type" ("string") for a get.
    bool GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, CNValue& value) const override;
    void DeleteSelf() override;

    // The framework command that the Event text names; 0 for none.
    int32_t commandId = 0;
};

// The title row of a popup shown as a page (kind 3); embedded in its popup, never in a list.
class CNPSideMenu::CItemPageTitle : public CNPSideMenu::CItemBase {
public:
    // Click settings all false, middle division TextNoWrap set.
    CItemPageTitle();

    // Does nothing: a page title is always a member of its popup or of the menu's settings.
    void DeleteSelf() override;
};

// The owning list of a popup's items, in display order. Removing with deletion destroys each item
// through its DeleteSelf; the vector's lookups by name, id and time never match here.
class CNPSideMenu::CItems : public CVector<CNPSideMenu::CItem> {
public:
    CItems() = default;
    ~CItems() override { DeleteAll(); }

    // Nothing for null.
    void DeleteElement(CItem* item) override;
};

// A popup (kind 2): an item that opens its own list, inline (TREE), as a page (PAGE) or in a
// panel beside the menu (OUTER).
class CNPSideMenu::CItemPopup : public CNPSideMenu::CItemBase {
public:
    // Click settings all false, middle DivType TEXT, left and right NONE; an empty list.
    CItemPopup();
    // Destroys the list, every item below it included.
    ~CItemPopup() override = default;

    // The popup's "ClickAreaAt" answer: 0 when the item-base answer is not 0, else 1 with
    // ToggleOpen set and 0 without.
    int32_t ClickAreaAt(const menus::SideMenuItemHost& menu, int32_t x, int32_t y) const override;
    // The item-base names, "Page" and a page-title name, then "Open", "PopupType", "NewLine",
    // "ToggleOpen", "PopupOuterWidth", and "Type" ("popup") for a get.
    bool SetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, const CNValue& value) override;
    bool GetProperty(const menus::SideMenuItemHost& menu, std::u16string_view name, CNValue& value) const override;
    void DeleteSelf() override;

    int32_t popupType = menus::kPopupTypeTree;  // "PopupType"
    platform::String popupName;                 // the name script methods address; "root" for the root
    int32_t newLine = 1;                        // "NewLine"
    int32_t open = 0;                           // "Open"
    int32_t toggleOpen = 1;                     // "ToggleOpen"
    int32_t popupOuterWidth = 0;                // "PopupOuterWidth"
    CItems items;                               // owned
    CItemPageTitle pageTitle;                   // its parent is this popup
    // Written by the layout and by scrolling while the popup is shown as a panel.
    CItemPopup* currentPage = nullptr;
    int32_t contentHeight = 0;
    int32_t maxScrollPos = 0;
    int32_t scrollPos = 0;
    RECTF panelRect;
};

namespace menus {

// Whether a click setting is true: 1 true, 2 false, 0 the menu's value (1 true).
inline bool ResolveClickSetting(int32_t own, int32_t menuValue) {
    return own == kTriDefault ? menuValue == kTriTrue : own == kTriTrue;
}

// True when none of the three settings resolves to true against the menu's.
bool HasNoClickAction(const CNPSideMenu::CLICKSETTINGS& settings, const SideMenuItemHost& menu);

// Whether the integer point lies in the area: left and top edges in, right and bottom out, the
// far edges summed in 32-bit floats. False for an empty area.
bool PointInArea(const CNPSideMenu::RECTF& area, int32_t x, int32_t y);

// Applies a list of "name:value" texts to the item in order: "style:a, b" applies the menu's
// stored styles a then b in place (a style already being applied is skipped, which ends cycles);
// any other name goes to the item's SetProperty, unhandled names ignored. Entries without ":" or
// with nothing before it are skipped. Nothing for a null list or a null item.
void ApplyItemSettings(CNPSideMenu::CItem* item, const SideMenuItemHost& menu, const CNValue* list);

}  // namespace menus
