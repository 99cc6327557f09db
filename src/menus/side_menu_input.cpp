// CNPSideMenu pointer input: whether a point belongs to the control, hover tracking, drag and
// wheel scrolling of a panel, the release that turns a press into a click (activation, check
// toggles, popups opening and closing), the scroll bar, and presses elsewhere on the form.
// Not here: the script methods (side_menu_methods.cpp) or drawing (side_menu_draw.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/ref_count.h"
#include "menus/side_menu.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_properties.h"
#include "objects/view_connection_point.h"
#include "util/global.h"
#include "util/object_registry.h"

namespace {

using CItem = CNPSideMenu::CItem;
using CItemBase = CNPSideMenu::CItemBase;
using CItemPopup = CNPSideMenu::CItemPopup;

// The vertical distance at which a press becomes a drag.
constexpr int32_t kDragDistance = 11;
constexpr int32_t kWheelDelta = 120;

// Whether the tree below start holds the item (a page title through its popup); addresses only.
bool TreeHolds(const CItemPopup* start, const CItem* target) {
    if (!start || !target) return false;
    if (start == target || &start->pageTitle == target) return true;
    for (CItem* item : start->items) {
        if (item == target) return true;
        if (item->kind == menus::kItemPopup && TreeHolds(static_cast<CItemPopup*>(item), target)) return true;
    }
    return false;
}

}  // namespace

CNPSideMenu::CItem* CNPSideMenu::ItemAtPoint(int32_t x, int32_t y) const {
    for (CItem* item : m_visibleItems) {
        if (menus::PointInArea(item->itemRect, x, y)) return item;
    }
    return nullptr;
}

CNPSideMenu::CItemPopup* CNPSideMenu::PanelAtPoint(int32_t x, int32_t y) const {
    for (CItemPopup* panel : m_shownPanels) {
        if (menus::PointInArea(panel->panelRect, x, y)) return panel;
    }
    return nullptr;
}

CNPSideMenu::CLICKTARGET CNPSideMenu::ClickTargetAt(const CItemBase& item, int32_t x, int32_t y) const {
    auto target = [](const CLICKSETTINGS& settings, const platform::String& event) {
        return CLICKTARGET{&settings, &event};
    };
    if (!menus::HasNoClickAction(item.left.click, *this) && menus::PointInArea(item.left.area, x, y)) {
        return target(item.left.click, item.left.event);
    }
    if (!menus::HasNoClickAction(item.middle.click, *this) && menus::PointInArea(item.middle.area, x, y)) {
        return target(item.middle.click, item.middle.event);
    }
    if (!menus::HasNoClickAction(item.right.click, *this) && menus::PointInArea(item.right.area, x, y)) {
        return target(item.right.click, item.right.event);
    }
    return target(item.click, item.event);
}

bool CNPSideMenu::ResolveClickToggleCheck(const CLICKSETTINGS& settings) const {
    return menus::ResolveClickSetting(settings.clickToggleCheck, m_prop->ClickToggleCheck);
}

void CNPSideMenu::ClampScrollPos(CItemPopup* popup) {
    popup->scrollPos = std::clamp(popup->scrollPos, 0, std::max(popup->maxScrollPos, 0));
}

void CNPSideMenu::ClearSelection() {
    if (!m_selectedItem) return;
    m_selectedItem = nullptr;
    Invalidate(0);
}

void CNPSideMenu::CallMenuEvent(const platform::String& msg, const platform::String& id) {
    CNValue msgValue(msg.view());
    CNValue idValue(id.view());
    CallEvent(u"OnMenu", {&msgValue, &idValue});
}

bool CNPSideMenu::ActivateItem(CItem* item, const CLICKTARGET* target) {
    if (!item || item->kind == menus::kItemSeparator) return false;
    base::ScopedRef hold(this);
    auto* base = static_cast<CItemBase*>(item);
    const CLICKTARGET own{&base->click, &base->event};
    const CLICKTARGET& t = target ? *target : own;
    // Everything the handler might destroy is read before it runs.
    const bool fire = menus::ResolveClickSetting(t.settings->clickEvent, m_prop->ClickEvent);
    const bool select = menus::ResolveClickSetting(t.settings->clickSelect, m_prop->ClickSelect);
    const platform::String msg = *t.event;
    const platform::String id = item->id;
    const int32_t command = item->kind == menus::kItemString ? static_cast<CItemString*>(item)->commandId : 0;
    if (fire) {
        if (command != 0) {
            if (CNPViewConnectionPoint* view = GetView()) view->PostFrameCommand(command);
        } else {
            CallMenuEvent(msg, id);
        }
    }
    // The handler may have changed or cleared the menu: only a surviving item is selected.
    if (select && item != m_selectedItem && TreeHolds(GetRoot(), item)) {
        m_selectedItem = item;
        Invalidate(0);
    }
    return true;
}

bool CNPSideMenu::HitTest(const platform::Point& point) {
    GetRoot();
    if (m_prop->ClickArea == menus::kClickAreaItem && !IsDesignMode()) return ItemAtPoint(point.x, point.y) != nullptr;
    const platform::Rect r = GetViewRect();
    const bool inRect = point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    return inRect || PanelAtPoint(point.x, point.y) != nullptr;
}

void CNPSideMenu::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    GetRoot();
    if (PanelAtPoint(x, y)) {
        m_pressPoint = {x, y};
        m_pressState = kPressDown;
        if (m_prop->AllowBringToFront && BringToFront()) Invalidate(0);
    }
    CNPScrollableObject::OnLButtonDown(flags, x, y);
}

void CNPSideMenu::OnMouseMove(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    GetRoot();
    if (IsVScrollBarPressed()) {
        m_hoverItem = nullptr;
        CNPScrollableObject::OnMouseMove(flags, x, y);
        return;
    }
    if (m_pressState == kPressDown) {
        if (std::abs(int64_t{y} - m_pressPoint.y) < kDragDistance) return;
        m_pressState = kPressDrag;
    }
    if (m_pressState == kPressDrag) {
        CItemPopup* panel = PanelAtPoint(x, y);
        if (!panel) return;
        panel->scrollPos = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{panel->scrollPos} + m_pressPoint.y - y, INT32_MIN, INT32_MAX));
        ClampScrollPos(panel);
        m_pressPoint = {x, y};
        m_hoverItem = nullptr;
        Invalidate(0);
        return;
    }
    if (CItem* item = ItemAtPoint(x, y)) {
        const int32_t area = item->ClickAreaAt(*this, x, y);
        if (item != m_hoverItem || area != m_hoverArea) {
            m_hoverItem = item;
            m_hoverArea = area;
            Invalidate(0);
        }
    }
    CNPScrollableObject::OnMouseMove(flags, x, y);
}

void CNPSideMenu::OnMouseWheel(uint32_t, int16_t distance, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    GetRoot();
    // 16-bit arithmetic, as the remainder is kept.
    m_wheelRemainder = static_cast<int16_t>(static_cast<uint16_t>(m_wheelRemainder) + static_cast<uint16_t>(distance));
    int32_t step = 0;
    if (m_wheelRemainder >= kWheelDelta) {
        step = -m_scrollSetting.SmallChange;
    } else if (m_wheelRemainder <= -kWheelDelta) {
        step = m_scrollSetting.SmallChange;
    } else {
        return;
    }
    m_wheelRemainder = 0;
    if (step == 0) return;
    CItemPopup* panel = PanelAtPoint(x, y);
    if (!panel) return;
    const double position = std::round(static_cast<double>(panel->scrollPos) + 2.0 * step);
    panel->scrollPos =
        static_cast<int32_t>(std::clamp(position, 0.0, static_cast<double>(std::max(panel->maxScrollPos, 0))));
    Invalidate(0);
}

void CNPSideMenu::OnMouseIn(uint32_t flags, int32_t x, int32_t y) {
    if (m_hoverItem) {
        m_hoverItem = nullptr;
        Invalidate(0);
    }
    m_pressState = kPressNone;
    CNPScrollableObject::OnMouseIn(flags, x, y);
}

void CNPSideMenu::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    if (m_hoverItem) {
        m_hoverItem = nullptr;
        Invalidate(0);
    }
    m_pressState = kPressNone;
    CNPScrollableObject::OnMouseOut(flags, x, y);
}

void CNPSideMenu::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef hold(this);
    CItemPopup* root = GetRoot();
    if (!IsVScrollBarPressed()) {
        if (m_pressState == kPressDrag) {
            Invalidate(0);
            m_pressState = kPressNone;
        } else if (m_pressState == kPressDown) {
            m_pressState = kPressNone;
            CItem* item = ItemAtPoint(x, y);
            if (item && item->kind != menus::kItemSeparator) {
                auto* base = static_cast<CItemBase*>(item);
                const CLICKTARGET target = ClickTargetAt(*base, x, y);
                const bool toggleCheck = ResolveClickToggleCheck(*target.settings);
                // The point's place in the title's back link is judged before the handler runs.
                const bool onBackLink =
                    item->kind == menus::kItemPageTitle && menus::PointInArea(base->left.area, x, y);
                CItemPopup* panel = item->panel;
                ActivateItem(item, &target);
                root = GetRoot();
                const bool alive = TreeHolds(root, item);
                bool closed = false;
                if (item->kind == menus::kItemString) {
                    if (alive && toggleCheck) {
                        base->SetChecked(!base->IsChecked());
                        Invalidate(0);
                    }
                    if (m_openOuterCount > 0) {
                        closed = CloseOuterPopups(root, item, true);
                        Invalidate(0);
                    }
                } else if (item->kind == menus::kItemPopup && alive) {
                    auto* popup = static_cast<CItemPopup*>(item);
                    if (popup->toggleOpen) {
                        popup->open = popup->open ? 0 : 1;
                        m_layoutValid = 0;
                    }
                    if (m_openOuterCount > 0 && panel && TreeHolds(root, panel)) {
                        closed = CloseOuterPopups(panel, popup, false);
                    }
                    Invalidate(0);
                } else if (item->kind == menus::kItemPageTitle && alive) {
                    CItemPopup* page = item->parent;
                    if (onBackLink && page && page->toggleOpen) {
                        page->open = page->open ? 0 : 1;
                        m_layoutValid = 0;
                    }
                    Invalidate(0);
                }
                // Closed panels leave the layout.
                if (closed) m_layoutValid = 0;
            }
        }
    }
    CNPScrollableObject::OnLButtonUp(flags, x, y);
}

void CNPSideMenu::OnVScroll(int32_t, float value) {
    GetRoot()->scrollPos = CQGlobal::DoubleToLong(static_cast<double>(value));
    m_hoverItem = nullptr;
}

void CNPSideMenu::OnFormMouseDown(int32_t pressedId, int32_t, int32_t, int32_t) {
    const CQRefCnt* pressed = util::ObjectRegistry::Find(static_cast<uint32_t>(pressedId));
    if (pressed == static_cast<const CQRefCnt*>(this)) return;
    if (CloseOuterPopups(GetRoot(), nullptr, true)) {
        m_layoutValid = 0;
        Invalidate(0);
    }
}
