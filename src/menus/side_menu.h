// CNPSideMenu, class id "SideMenu": a scrollable menu of items built by scripts at run time, shown
// as rows in a column grid, with inline trees, pages and outer panels beside the control.
// This header holds the class with its state; the nested item classes are defined in
// side_menu_item*.h and side_menu_records*.h, the property record in side_menu_properties.h.
// Not here: the item model and its property vocabulary (side_menu_item*.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "controls/scroll_scrollable_object.h"
#include "core/value.h"
#include "menus/side_menu_item_host.h"
#include "objects/style_font.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"
#include "platform/string.h"

namespace menus {

// Binds "SideMenu" to its class; false when the binding is refused (core::BindObjectClass's answer).
bool BindSideMenuClasses();

}  // namespace menus

class CNPSideMenu : public CNPScrollableObject, public menus::SideMenuItemHost {
public:
    // A rectangle of 32-bit floats, as the layout and the hit tests keep them.
    struct RECTF {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;

        friend bool operator==(const RECTF&, const RECTF&) = default;
    };

    // ---- The item model (defined in side_menu_item*.h and side_menu_records*.h).
    struct DIVSTATE;
    struct DIVISION;
    struct CLICKSETTINGS;
    class CItem;
    class CItemBase;
    class CItemString;
    class CItemSeparator;
    class CItemPageTitle;
    class CItemPopup;
    class CItems;
    struct CheckState;
    class CheckStates;

    // ---- The control-level settings (side_menu_properties.h).
    struct PROPERTY;

    // Hover areas (ClickAreaAt answers) and press states.
    static constexpr int32_t kAreaNone = 0;
    static constexpr int32_t kAreaItem = 1;
    static constexpr int32_t kAreaLeft = 2;
    static constexpr int32_t kAreaMiddle = 3;
    static constexpr int32_t kAreaRight = 4;
    static constexpr int32_t kPressNone = 0;
    static constexpr int32_t kPressDown = 1;
    static constexpr int32_t kPressDrag = 2;

    static constexpr int32_t kPropertyTableSize = 88;
    static constexpr int32_t kEventCount = 21;

    // The process-wide default record that answers default-value queries.
    static const PROPERTY& DefaultProperty();

    // Default record, no tree, layout invalid, nothing selected or hovered.
    CNPSideMenu();

    void Destroy() override { delete this; }
    // "SideMenu".
    platform::String GetClassName() override;

    // ---- Tables and properties (side_menu_properties.cpp).
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The scrollable base's names, then the class's; the layout is marked out of date whatever
    // the outcome. False for a name nobody knows.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The scrollable base's names, then the class's from the record (mode current) or the
    // default record; false (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The scrollable base's part by the id, after the layout mark the setter above drops for
    // every name.
    bool SetCommonChain(int32_t id, std::u16string_view name, const CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    void OnAttach(platform::Window* window) override;
    void OnTerminateHook() override;

    // The control's settings; never null.
    const PROPERTY& GetMenuProperty() const { return *m_prop; }
    PROPERTY& GetMenuProperty() { return *m_prop; }
    // The menu's ClickSelect, ClickEvent and ClickToggleCheck (1 true, 2 false).
    int32_t GetClickSelect() const override;
    int32_t GetClickEvent() const override;
    int32_t GetClickToggleCheck() const override;

    // ---- The tree (side_menu.cpp).
    // The menu root override when it is still valid, else the own root popup, made on first use
    // ("root", Open set). Never null.
    CItemPopup* GetRoot();
    // The own root popup; null before first use or after ClearItems.
    CItemPopup* GetOwnRoot() const { return m_root; }
    // The style's stored list; null when no style has that exact name.
    const CNValue* FindStyle(std::u16string_view name) const override;
    // Destroys the own tree, forgets a borrowed root, marks the layout and empties the visible
    // items.
    void ClearItems();
    // Stores a copy of the value under its element 0 text (replacing one of the same name);
    // false (nothing stored) with fewer than two elements or no text in element 0.
    bool AddStyle(const CNValue& style);
    // Destroys every stored style.
    void ClearStyles();
    // Destroys every cached division image; the next draw loads them again.
    void ClearImageCache();

    // Tree walks, each from the start popup (the current root unless told otherwise). Popup names
    // are compared exactly.
    // The first popup in tree order, start first, of that name; null when none.
    static CItemPopup* FindPopupInTree(CItemPopup* start, std::u16string_view name);
    CItemPopup* FindPopup(std::u16string_view name) { return FindPopupInTree(GetRoot(), name); }
    // Deletes an item (index) or the list or a popup (index -1) of the first popup of that name;
    // false when no popup has the name.
    bool DeleteInTree(CItemPopup* start, std::u16string_view name, int32_t index);
    bool DeleteItem(std::u16string_view name, int32_t index) { return DeleteInTree(GetRoot(), name, index); }
    // Open of the first popup of that name (an empty name: every popup); false when none matched.
    static bool SetPopupOpen(CItemPopup* start, std::u16string_view name, bool open);
    // Opens the named popup and every ancestor; always true.
    bool OpenPopupChain(std::u16string_view name);
    // Closes the OUTER popups below start but except (deep: also inside other popups); whether
    // one was closed.
    static bool CloseOuterPopups(CItemPopup* start, const CItem* except, bool deep);
    // Check bits of the string items of the named popup (empty: every list); whether it matched.
    static bool SetCheckStates(CItemPopup* start, std::u16string_view name, bool checked);

    // Item properties by popup and index (-1: the popup itself), by id and by class. False when
    // no target takes the call (see the methods for the exact rules).
    bool SetItemPropertyByPopup(CItemPopup* start, std::u16string_view popupName, int32_t index,
                                std::u16string_view name, const CNValue& value);
    bool GetItemPropertyByPopup(CItemPopup* start, std::u16string_view popupName, int32_t index,
                                std::u16string_view name, CNValue& value);
    bool ApplyItemSettingsByPopup(CItemPopup* start, std::u16string_view popupName, int32_t index, const CNValue* list);
    bool SetItemPropertyAll(CItemPopup* start, std::u16string_view name, const CNValue& value);
    bool ApplyItemSettingsAll(CItemPopup* start, const CNValue* list);
    bool SetItemPropertyById(CItemPopup* start, std::u16string_view id, std::u16string_view name, const CNValue& value);
    bool GetItemPropertyById(CItemPopup* start, std::u16string_view id, std::u16string_view name, CNValue& value);
    bool ApplyItemSettingsById(CItemPopup* start, std::u16string_view id, const CNValue* list);
    bool SetItemPropertyByClass(CItemPopup* start, std::u16string_view className, std::u16string_view name,
                                const CNValue& value);
    bool ApplyItemSettingsByClass(CItemPopup* start, std::u16string_view className, const CNValue* list);

    // Item creation under the first popup of the parent name; index -1 appends, an index outside
    // 0..count inserts nothing (still true). False, nothing made, when no popup has the name.
    bool AddStringItem(std::u16string_view parentName, int32_t index, std::u16string_view text,
                       std::u16string_view event, bool check, int32_t enableState, const CNValue* list);
    bool AddSeparatorItem(std::u16string_view parentName, int32_t index, const CNValue* list);
    bool AddPopupItem(std::u16string_view parentName, int32_t index, std::u16string_view text,
                      std::u16string_view popupName, const CNValue* list);

    // Scrolling and selection by program; false when the popup or the item does not exist.
    bool ScrollToItem(std::u16string_view popupName, int32_t index, bool open);
    bool GetPopupScrollPos(std::u16string_view popupName, int32_t& position);
    bool SetPopupScrollPos(std::u16string_view popupName, int32_t position);
    // False also for a separator.
    bool SelectItemByIndex(std::u16string_view popupName, int32_t index, bool select, bool open);

    // ---- Script methods (side_menu_methods.cpp).
    // The 24 menu methods by exact name; any other name goes to the scrollable base. False for
    // too few arguments or a name nobody takes.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    // The menu's method names, then the scrollable base's.
    bool TakesMethodFirst(std::u16string_view method) const override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // ---- Layout (side_menu_layout.cpp).
    // The whole pass for the control rectangle at the zoom: line heights, panels, scroll
    // setting; marks the layout valid.
    void LayoutMenu(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY);
    // Lays out the panel of popup in rect (x and y 0 for the root).
    void LayoutPanel(CItemPopup* popup, const RECTF& rect, double zoomX, double zoomY);
    void LayoutChildren(CItemPopup* popup, CItemPopup* panel, bool pageMode, int32_t indent, int32_t& y,
                        int32_t& column, const RECTF& rect, double zoomX, double zoomY);
    void PlaceItem(CItemPopup* panel, CItem* item, const RECTF& rect, bool fullRow, int32_t indent, int32_t& y,
                   int32_t& column, int32_t minimumHeight, double zoomX, double zoomY);
    // The unzoomed row height of a string item, popup row or page title; at least the minimum.
    int32_t GetRowHeight(const CItemBase& item, int32_t minimumHeight) const;
    // The unzoomed size of one division with unset fields from the default division.
    int32_t GetDivisionWidth(const DIVISION& division, const DIVISION& defaults) const;
    int32_t GetDivisionHeight(const DIVISION& division, const DIVISION& defaults) const;
    // Maximum = content height - visible height (at least 0); the position clamped into it.
    static void UpdateScrollRange(CItemPopup* popup, int32_t visibleHeight);
    // The first open popup of the list; null when none.
    static CItemPopup* GetOpenChildPopup(CItemPopup* popup);
    // The end of the chain of open child popups; the popup itself when none is open.
    static CItemPopup* GetCurrentPage(CItemPopup* popup);
    // "LARGE", "SMALL" or "MEDIUM" (exact); FontMedium for any other text.
    const CNFont& GetFontBySizeName(std::u16string_view sizeName) const;
    // Whether the popup is shown as pages: PopupType PAGE or PageView.
    bool IsShownAsPages(const CItemPopup* popup) const;

    // ---- Drawing (side_menu_draw.cpp).
    // Background, scroll bars, layout when invalid, the panels and their rows, the border.
    // Nothing for a null context or an empty rectangle.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // 0x787878 when red, green and blue are each below 80, else 0xCBCBCB.
    static uint32_t GetDisabledTextColor(uint32_t color);
    // The alignments of a title at its corner (TitleTextPos, TitleDescPos): LEFTTOP near/near,
    // RIGHTTOP far/near, LEFTBOTTOM near/far, RIGHTBOTTOM far/far; near/near for any other value.
    static void SetTitleFormat(int32_t position, int32_t& alignX, int32_t& alignY);
    // Whether the item is the selected one or (deep) an OUTER ancestor whose panel holds it.
    bool IsSelectedOrInside(const CItem* item, bool deep) const;
    // The rectangle inset by the paddings at the zoom.
    RECTF GetContentRect(const RECTF& rect, double zoomX, double zoomY) const;

    // ---- Pointer input and activation (side_menu_input.cpp).
    // What a click uses: a division's settings and Event, or the item's own.
    struct CLICKTARGET {
        const CLICKSETTINGS* settings = nullptr;
        const platform::String* event = nullptr;
    };
    // The first visible item whose rectangle holds the point; null when none.
    CItem* ItemAtPoint(int32_t x, int32_t y) const;
    // The first shown panel whose rectangle holds the point; null when none.
    CItemPopup* PanelAtPoint(int32_t x, int32_t y) const;
    // The click target at the point for a string item, popup or page title.
    CLICKTARGET ClickTargetAt(const CItemBase& item, int32_t x, int32_t y) const;
    // Fires "OnMenu" or posts the item's command, then selects; false for a separator or null.
    // A null target means the item's own settings.
    bool ActivateItem(CItem* item, const CLICKTARGET* target);
    bool ResolveClickToggleCheck(const CLICKSETTINGS& settings) const;
    static void ClampScrollPos(CItemPopup* popup);
    // Forgets the selected item and repaints; nothing when none is selected.
    void ClearSelection();

    bool HitTest(const platform::Point& point) override;
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseWheel(uint32_t flags, int16_t distance, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    using CNPScrollableObject::OnVScroll;
    void OnVScroll(int32_t code, float value) override;
    // A press on another object of the form (a: its live-object id) closes the OUTER popups.
    void OnFormMouseDown(int32_t pressedId, int32_t flags, int32_t x, int32_t y) override;

    // ---- Layout and drawing state read by the items.
    // The content rectangle's left and top of the last draw, and its zoom factors (0 before).
    double GetContentLeft() const override { return m_contentLeft; }
    double GetContentTop() const override { return m_contentTop; }
    double GetLastZoomX() const override { return m_lastZoomX; }
    double GetLastZoomY() const override { return m_lastZoomY; }
    bool IsLayoutValid() const { return m_layoutValid != 0; }
    void InvalidateLayout() { m_layoutValid = 0; }

    // ---- State, for tests.
    CItem* GetSelectedItem() const { return m_selectedItem; }
    CItem* GetHoverItem() const { return m_hoverItem; }
    int32_t GetHoverArea() const { return m_hoverArea; }
    int32_t GetPressState() const { return m_pressState; }
    int32_t GetOpenOuterCount() const { return m_openOuterCount; }
    int32_t GetTextLineHeight() const { return m_textLineHeight; }
    int32_t GetDescLineHeight() const { return m_descLineHeight; }
    const std::vector<CItem*>& GetVisibleItems() const { return m_visibleItems; }
    const std::vector<CItemPopup*>& GetShownPanels() const { return m_shownPanels; }
    const CNPScrollControl::RANGE& GetScrollSetting() const { return m_scrollSetting; }
    bool HasBackgroundImage() const { return m_backgroundImage != nullptr; }
    size_t GetImageCacheSize() const { return m_imageCache.size(); }
    size_t GetStyleCount() const { return m_styles.size(); }

protected:
    ~CNPSideMenu() override;

private:
    struct PropertyDeleter {
        void operator()(PROPERTY* p) const;
    };
    // One drawing pass with its device context and zoom (side_menu_draw.cpp).
    struct DrawPass;
    friend struct DrawPass;
    // The script value's handle on a popup for "GetMenuRoot" and "SetMenuRoot" (side_menu.cpp).
    class PopupRef;

    // Drops every pointer into the subtree of item (item included) held outside the tree: the
    // selection, the hover item, the last pass's lists; counts the tree change.
    void ForgetSubtree(const CItem* item);
    // Deletes the item at index of the popup's list with ForgetSubtree first; false outside it.
    bool DeleteListItem(CItemPopup* popup, int32_t index);
    // Inserts a new item (index -1 appends); an index outside 0..count destroys it.
    void InsertNewItem(CItemPopup* parent, int32_t index, CItem* item);
    // A popup reference value for the popup (kept alive by this menu); null gives no object.
    void MakePopupReference(CItemPopup* popup, CNValue& result);
    // Takes the popup of a reference value as the borrowed root; false for anything else.
    bool BorrowRoot(const CNValue& reference);
    // Whether the popup is part of the own tree (root included).
    bool IsInOwnTree(const CItemPopup* popup);
    // Releases the references handed out for popups of the own tree.
    void ReleasePopupRefs();
    void CallMenuEvent(const platform::String& msg, const platform::String& id);

    std::unique_ptr<PROPERTY, PropertyDeleter> m_prop;

    // Layout state.
    CNPScrollControl::RANGE m_scrollSetting;
    int16_t m_wheelRemainder = 0;
    int32_t m_layoutValid = 0;
    platform::Rect m_lastRect;
    double m_lastZoomX = 0.0;
    double m_lastZoomY = 0.0;
    int32_t m_textLineHeight = 0;
    int32_t m_descLineHeight = 0;
    int32_t m_separatorMinHeight = 0;
    int32_t m_openOuterCount = 0;
    double m_contentLeft = 0.0;
    double m_contentTop = 0.0;

    // The tree and its tables. The root is owned; the override is not: it is a popup of another
    // menu (by its live-object id) that is used only while that menu's tree is unchanged.
    CItemPopup* m_root = nullptr;
    CItemPopup* m_rootOverride = nullptr;
    uint32_t m_overrideOwnerId = 0;
    uint32_t m_overrideSerial = 0;
    // Counts destructive changes of the own tree, so borrowers can tell their popup is gone.
    uint32_t m_treeSerial = 0;
    std::vector<PopupRef*> m_popupRefs;  // one reference each
    std::map<platform::String, std::unique_ptr<CNValue>> m_styles;
    std::map<platform::String, std::unique_ptr<platform::Image>> m_imageCache;
    std::unique_ptr<platform::Image> m_backgroundImage;

    // The last drawing pass: panels and clickable items, front to back in drawing order.
    std::vector<CItemPopup*> m_shownPanels;
    std::vector<CItem*> m_visibleItems;

    // Input state.
    CItem* m_selectedItem = nullptr;
    CItem* m_hoverItem = nullptr;
    int32_t m_hoverArea = kAreaNone;
    int32_t m_pressState = kPressNone;
    platform::Point m_pressPoint;
};
