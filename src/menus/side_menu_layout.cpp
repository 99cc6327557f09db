// CNPSideMenu layout: turns the item tree into rows of a column grid per panel (the root panel,
// open OUTER panels), with inline trees and pages, row and division heights, content heights
// and scroll ranges, and the vertical scroll setting. Positions are relative to the panel's
// content origin, unscrolled. Not here: drawing (side_menu_draw.cpp), which runs this lazily.
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/in_place_edit.h"
#include "menus/side_menu.h"
#include "menus/side_menu_division_values.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_properties.h"
#include "util/global.h"

namespace {

namespace dv = menus::division_values;
using CItem = CNPSideMenu::CItem;
using CItemPopup = CNPSideMenu::CItemPopup;
using CItemBase = CNPSideMenu::CItemBase;

// Truncation toward zero into 32 bits (0 outside, as for every stored integer).
int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }

bool IsEnabled(const CItemBase& item) { return item.GetEnableState() == menus::kEnableEnable; }

}  // namespace

const CNFont& CNPSideMenu::GetFontBySizeName(std::u16string_view sizeName) const {
    if (sizeName == u"LARGE") return m_prop->FontLarge;
    if (sizeName == u"SMALL") return m_prop->FontSmall;
    return m_prop->FontMedium;
}

bool CNPSideMenu::IsShownAsPages(const CItemPopup* popup) const {
    return popup->popupType == menus::kPopupTypePage || m_prop->PageView != 0;
}

int32_t CNPSideMenu::GetDivisionWidth(const DIVISION& division, const DIVISION& defaults) const {
    const dv::Effective e = dv::Resolve(division, defaults);
    switch (e.type) {
        case menus::kDivTypeNone:
            return 0;
        case menus::kDivTypeBar:
            return m_prop->BarSizeX;
        default:
            return e.sizeX;
    }
}

int32_t CNPSideMenu::GetDivisionHeight(const DIVISION& division, const DIVISION& defaults) const {
    const dv::Effective e = dv::Resolve(division, defaults);
    const int32_t t = m_textLineHeight;
    const int32_t d = m_descLineHeight;
    switch (e.type) {
        case menus::kDivTypeText:
        case menus::kDivTypeHyperlink: {
            const int32_t need = t + (division.desc.IsEmpty() ? 0 : d);
            return need > e.sizeY ? need : e.sizeY;
        }
        case menus::kDivTypeImage: {
            int32_t textPart = 0;
            if (e.imageTextPos == dv::kTextPosBottom || e.imageTextPos == dv::kTextPosBottom2) textPart = t;
            if (e.imageTextPos == dv::kTextPosBottomDesc || e.imageTextPos == dv::kTextPosBottomDesc2) textPart = t + d;
            const int32_t need = dv::ImageHeight(division, defaults) + 2 * e.paddingY + textPart;
            return need > e.sizeY ? need : e.sizeY;
        }
        case menus::kDivTypeCheck: {
            const int32_t need = dv::ImageHeight(division, defaults) + 2 * e.paddingY;
            return std::max(need, e.sizeY);
        }
        case menus::kDivTypeCounter:
            return std::max(t, e.sizeY);
        default:
            return 0;  // NONE and BAR take no height of their own
    }
}

int32_t CNPSideMenu::GetRowHeight(const CItemBase& item, int32_t minimumHeight) const {
    // Every row, page titles included, measures against the ordinary default divisions.
    const PROPERTY& p = *m_prop;
    return std::max({minimumHeight, GetDivisionHeight(item.left, p.DefaultLeft),
                     GetDivisionHeight(item.middle, p.DefaultMiddle), GetDivisionHeight(item.right, p.DefaultRight)});
}

void CNPSideMenu::UpdateScrollRange(CItemPopup* popup, int32_t visibleHeight) {
    const int64_t maximum = int64_t{popup->contentHeight} - visibleHeight;
    popup->maxScrollPos = maximum > 0 ? static_cast<int32_t>(std::min<int64_t>(maximum, INT32_MAX)) : 0;
    popup->scrollPos = std::clamp(popup->scrollPos, 0, popup->maxScrollPos);
}

CNPSideMenu::CItemPopup* CNPSideMenu::GetOpenChildPopup(CItemPopup* popup) {
    for (CItem* item : popup->items) {
        if (item->kind == menus::kItemPopup && static_cast<CItemPopup*>(item)->open)
            return static_cast<CItemPopup*>(item);
    }
    return nullptr;
}

CNPSideMenu::CItemPopup* CNPSideMenu::GetCurrentPage(CItemPopup* popup) {
    CItemPopup* page = popup;
    while (CItemPopup* next = GetOpenChildPopup(page)) page = next;
    return page;
}

void CNPSideMenu::PlaceItem(CItemPopup* panel, CItem* item, const RECTF& rect, bool fullRow, int32_t indent, int32_t& y,
                            int32_t& column, int32_t minimumHeight, double zoomX, double zoomY) {
    const PROPERTY& p = *m_prop;
    const int32_t mx = Trunc(p.ItemMarginX * zoomX);
    const int32_t my = Trunc(p.ItemMarginY * zoomY);
    const int32_t h = Trunc(GetRowHeight(*static_cast<CItemBase*>(item), minimumHeight) * zoomY);
    const double width = static_cast<double>(rect.width) - indent;
    RECTF& cell = item->cellRect;
    if (fullRow) {
        cell = {static_cast<float>(rect.x + indent), static_cast<float>(rect.y + y), static_cast<float>(Trunc(width)),
                static_cast<float>(h)};
        y += h + my;
        panel->contentHeight += h + my;
        column = 0;
        return;
    }
    // A menu needs at least one column; fewer count as one.
    const int32_t cols = std::max(p.Cols, 1);
    const int32_t cw = Trunc(width / cols);
    cell.x = static_cast<float>(rect.x + indent + static_cast<double>(column) * cw);
    cell.width = static_cast<float>(cw - mx);
    cell.height = static_cast<float>(h);
    if (column == 0) {
        cell.y = static_cast<float>(rect.y + y);
        y += h + my;
        panel->contentHeight += h + my;
    } else {
        cell.y = static_cast<float>(rect.y + y - (h + my));
    }
    if (++column >= cols) column = 0;
}

void CNPSideMenu::LayoutChildren(CItemPopup* popup, CItemPopup* panel, bool pageMode, int32_t indent, int32_t& y,
                                 int32_t& column, const RECTF& rect, double zoomX, double zoomY) {
    const PROPERTY& p = *m_prop;
    const int32_t popupRowMin = std::max(p.MinHeightPopup != 0 ? p.MinHeightPopup : p.MinHeightItem, m_textLineHeight);
    const int32_t innerIndent = Trunc(zoomX * p.PopupMargin + indent);
    CItemPopup* root = GetRoot();
    for (CItem* item : popup->items) {
        item->panel = panel;
        switch (item->kind) {
            case menus::kItemString:
                PlaceItem(panel, item, rect, false, indent, y, column, p.MinHeightItem, zoomX, zoomY);
                break;
            case menus::kItemSeparator: {
                const int32_t h = Trunc(std::max(p.MinHeightSeparator, m_separatorMinHeight) * zoomY);
                item->cellRect = {static_cast<float>(rect.x + indent), static_cast<float>(rect.y + y),
                                  static_cast<float>(Trunc(static_cast<double>(rect.width) - indent)),
                                  static_cast<float>(h)};
                y += h;
                panel->contentHeight += h;
                column = 0;
                break;
            }
            case menus::kItemPopup: {
                auto* sub = static_cast<CItemPopup*>(item);
                const bool expand = sub->open && IsEnabled(*sub);
                if (pageMode) {
                    PlaceItem(panel, sub, rect, sub->newLine != 0, indent, y, column, popupRowMin, zoomX, zoomY);
                } else if (sub->popupType == menus::kPopupTypePage) {
                    // Always expanded inline; which page shows follows the open child popups.
                    CItemPopup* page = GetCurrentPage(sub);
                    sub->currentPage = page;
                    page->panel = panel;
                    page->pageTitle.panel = panel;
                    PlaceItem(panel, &page->pageTitle, rect, true, indent, y, column, popupRowMin, zoomX, zoomY);
                    page->cellRect = page->pageTitle.cellRect;
                    LayoutChildren(page, panel, true, innerIndent, y, column, rect, zoomX, zoomY);
                } else if (sub->popupType == menus::kPopupTypeOuter) {
                    if (sub != root) {
                        PlaceItem(panel, sub, rect, sub->newLine != 0, indent, y, column, popupRowMin, zoomX, zoomY);
                    }
                    if (expand) {
                        ++m_openOuterCount;
                        sub->contentHeight = 0;
                        RECTF outer = rect;
                        if (sub->popupOuterWidth > 0) outer.width = static_cast<float>(sub->popupOuterWidth);
                        int32_t outerY = 0;
                        int32_t outerColumn = 0;
                        LayoutChildren(sub, sub, false, 0, outerY, outerColumn, outer, zoomX, zoomY);
                        UpdateScrollRange(sub, Trunc(outer.height));
                    }
                } else {
                    if (sub != root) {
                        PlaceItem(panel, sub, rect, sub->newLine != 0, indent, y, column, popupRowMin, zoomX, zoomY);
                    }
                    if (expand) LayoutChildren(sub, panel, false, innerIndent, y, column, rect, zoomX, zoomY);
                }
                break;
            }
            default:
                break;  // page titles never stand in a list
        }
    }
}

void CNPSideMenu::LayoutPanel(CItemPopup* popup, const RECTF& rect, double zoomX, double zoomY) {
    popup->contentHeight = 0;
    popup->panel = popup;
    int32_t y = 0;
    int32_t column = 0;
    if (!IsShownAsPages(popup)) {
        LayoutChildren(popup, popup, false, 0, y, column, rect, zoomX, zoomY);
    } else {
        const PROPERTY& p = *m_prop;
        const int32_t popupRowMin =
            std::max(p.MinHeightPopup != 0 ? p.MinHeightPopup : p.MinHeightItem, m_textLineHeight);
        CItemPopup* page = GetCurrentPage(popup);
        popup->currentPage = page;
        page->panel = popup;
        page->contentHeight = 0;
        page->pageTitle.panel = popup;
        PlaceItem(popup, &page->pageTitle, rect, true, 0, y, column, popupRowMin, zoomX, zoomY);
        LayoutChildren(page, popup, true, Trunc(zoomX * p.PopupMargin), y, column, rect, zoomX, zoomY);
    }
    UpdateScrollRange(popup, Trunc(rect.height));
}

void CNPSideMenu::LayoutMenu(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY) {
    const PROPERTY& p = *m_prop;
    m_textLineHeight = controls::GetLineHeight(dc, GetFontBySizeName(p.DefaultTextFont.view()), rect, zoomX, zoomY);
    m_descLineHeight = controls::GetLineHeight(dc, GetFontBySizeName(p.DefaultDescFont.view()), rect, zoomX, zoomY);
    m_separatorMinHeight = Trunc(4.0 * zoomY);
    m_openOuterCount = 0;

    RECTF layout;
    layout.width = static_cast<float>(static_cast<double>(rect.Width()) - (p.PaddingLeft + p.PaddingRight) * zoomX);
    layout.height = static_cast<float>(static_cast<double>(rect.Height()) - (p.PaddingTop + p.PaddingBottom) * zoomY);
    CItemPopup* root = GetRoot();
    LayoutPanel(root, layout, zoomX, zoomY);

    m_scrollSetting.Min = 0;
    m_scrollSetting.Max = static_cast<float>(root->maxScrollPos);
    // An empty menu has nothing to scroll: the page is the whole range.
    m_scrollSetting.PageSize = root->contentHeight > 0 ? layout.height / root->contentHeight : 1.0;
    m_scrollSetting.LargeChange = Trunc(0.5 * layout.height);
    m_scrollSetting.SmallChange = m_textLineHeight;
    if (CNPVScrollControl* bar = GetVScrollBar()) {
        bar->SetRangeAndPage(m_scrollSetting);
        bar->SetEnabled(root->maxScrollPos > 0);
    }
    m_layoutValid = 1;
}
