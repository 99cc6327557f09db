// CNPSideMenu drawing: background, scroll bars, the lazily run layout, the root panel (or its
// fixed page title), inline trees and pages, OUTER panels beside the control, each row with its
// three divisions (text, bar, image, check mark, counter, link) and popup marks, and the border.
// Each pass records the clickable items and the shown panels for the pointer handling.
// Not here: the layout itself (side_menu_layout.cpp) or the pointer handling (side_menu_input.cpp).
#include <algorithm>
#include <cmath>

#include "base/ref_count.h"
#include "controls/in_place_edit.h"
#include "menus/side_menu.h"
#include "menus/side_menu_division_values.h"
#include "menus/side_menu_item.h"
#include "menus/side_menu_properties.h"
#include "objects/draw_helpers.h"
#include "objects/view_connection_point.h"
#include "platform/image_file.h"
#include "shapes/shape_raster.h"
#include "util/global.h"

namespace {

namespace dv = menus::division_values;
using platform::TextFormat;
using RECTF = CNPSideMenu::RECTF;
using CItem = CNPSideMenu::CItem;
using CItemBase = CNPSideMenu::CItemBase;
using CItemPopup = CNPSideMenu::CItemPopup;
using DIVISION = CNPSideMenu::DIVISION;

constexpr float kEpsilon = 1.1920929e-7f;
constexpr uint32_t kNoColor = CNThemeColor::kNoColor;

int32_t Trunc(double value) { return CQGlobal::DoubleToLong(value); }
uint32_t AlphaOf(double alpha) { return static_cast<uint32_t>(std::clamp(Trunc(alpha * 255.0), 0, 255)); }

platform::Rect ToRect(const RECTF& r) {
    return {Trunc(r.x), Trunc(r.y), Trunc(static_cast<double>(r.x) + r.width),
            Trunc(static_cast<double>(r.y) + r.height)};
}

RECTF Intersect(const RECTF& a, const RECTF& b) {
    const float l = std::max(a.x, b.x);
    const float t = std::max(a.y, b.y);
    const float r = std::min(a.x + a.width, b.x + b.width);
    const float btm = std::min(a.y + a.height, b.y + b.height);
    return {l, t, r - l, btm - t};
}

bool IsEnabled(const CItemBase& item) { return item.GetEnableState() == menus::kEnableEnable; }

// Alignment flags of the device context for a division's alignments.
uint32_t HorizontalFlags(int32_t alignX) {
    if (alignX == dv::kAlignXRight) return TextFormat::kRight;
    if (alignX == dv::kAlignXCenter || alignX == dv::kAlignXCenterItem) return TextFormat::kCenter;
    return TextFormat::kLeft;
}

}  // namespace

// One pass: the context, the zoom and the values every step needs.
struct CNPSideMenu::DrawPass {
    CNPSideMenu& menu;
    platform::DeviceContext& dc;
    double zx;
    double zy;
    const PROPERTY& p;
    uint32_t a;   // alpha of texts, lines and marks
    uint32_t fa;  // alpha of fills

    DrawPass(CNPSideMenu& m, platform::DeviceContext& context, double zoomX, double zoomY)
        : menu(m), dc(context), zx(zoomX), zy(zoomY), p(*m.m_prop) {
        a = p.Alpha == 1.0 ? 255 : AlphaOf(p.Alpha);
        fa = AlphaOf(std::min(p.Alpha, p.FillAlpha));
    }

    // ---- Primitives.
    void FillRect(const RECTF& r, uint32_t color, uint32_t alpha) {
        if (color == kNoColor || r.width <= 0 || r.height <= 0) return;
        shapes::ShapePath path;
        path.AddRectangle(r.x, r.y, r.width, r.height);
        shapes::FillBrush brush;
        brush.argb1 = shapes::ColorRefToArgb(alpha, color);
        shapes::FillPath(dc, path, brush);
    }
    void FillEllipse(const RECTF& r, uint32_t color, uint32_t alpha) {
        if (color == kNoColor) return;
        shapes::ShapePath path;
        path.AddEllipse(r.x, r.y, r.width, r.height);
        shapes::FillBrush brush;
        brush.argb1 = shapes::ColorRefToArgb(alpha, color);
        shapes::FillPath(dc, path, brush);
    }
    void Stroke(const shapes::ShapePath& path, uint32_t color, uint32_t alpha, double width,
                shapes::DashStyle dash = shapes::DashStyle::Solid) {
        if (color == kNoColor) return;
        shapes::StrokePen pen;
        pen.argb = shapes::ColorRefToArgb(alpha, color);
        pen.width = width;
        pen.dash = dash;
        shapes::StrokePath(dc, path, pen);
    }
    void OutlineRect(const RECTF& r, uint32_t color, uint32_t alpha, double width) {
        shapes::ShapePath path;
        path.AddRectangle(r.x + 0.5, r.y + 0.5, r.width, r.height);
        Stroke(path, color, alpha, width);
    }
    void Lines(std::initializer_list<platform::PointD> points, uint32_t color, uint32_t alpha, double width) {
        shapes::ShapePath path;
        path.AddPolygon(std::span<const platform::PointD>(points.begin(), points.size()), false);
        Stroke(path, color, alpha, width);
    }

    platform::FontRecord Font(const platform::String& sizeName, const platform::String& fallback, bool underline) {
        const CNFont& font = menu.GetFontBySizeName(sizeName.IsEmpty() ? fallback.view() : sizeName.view());
        platform::FontRecord record = controls::GetScaledLogFont(font, zx, zy);
        if (underline) record.underline = 1;
        return record;
    }

    // The flags of a division text: no-wrap or word breaks, alignment, ellipsis.
    static uint32_t Flags(int32_t alignX, int32_t alignY, bool noWrap) {
        uint32_t flags = HorizontalFlags(alignX) | TextFormat::kNoPrefix | TextFormat::kEndEllipsis;
        if (noWrap) {
            flags |= TextFormat::kSingleLine;
            if (alignY == dv::kAlignYCenter) flags |= TextFormat::kVCenter;
            if (alignY == dv::kAlignYBottom) flags |= TextFormat::kBottom;
        } else {
            flags |= TextFormat::kWordBreak;
        }
        return flags;
    }

    // The text's box laid out in r: its measured size placed by the alignments.
    RECTF Measure(std::u16string_view text, const RECTF& r, const platform::FontRecord& font, int32_t alignX,
                  int32_t alignY, bool noWrap) {
        if (text.empty()) return {r.x, r.y, 0, 0};
        dc.SelectFont(font);
        platform::Rect box = ToRect(r);
        dc.DrawText(text, box, (Flags(alignX, alignY, noWrap) & ~TextFormat::kEndEllipsis) | TextFormat::kCalcRect);
        const float w = std::min(static_cast<float>(box.Width()), r.width);
        const float h = static_cast<float>(box.Height());
        float x = r.x;
        if (alignX == dv::kAlignXRight) x = r.x + r.width - w;
        if (alignX == dv::kAlignXCenter || alignX == dv::kAlignXCenterItem) x = r.x + (r.width - w) / 2;
        float y = r.y;
        if (alignY == dv::kAlignYCenter) y = r.y + (r.height - h) / 2;
        if (alignY == dv::kAlignYBottom) y = r.y + r.height - h;
        return {x, y, w, h};
    }

    void Text(std::u16string_view text, const RECTF& r, const platform::FontRecord& font, int32_t alignX,
              int32_t alignY, bool noWrap, uint32_t color) {
        if (text.empty() || color == kNoColor || r.width <= 0 || r.height <= 0) return;
        dc.SelectFont(font);
        dc.SetTextColor(color);
        dc.SetBkMode(platform::BackgroundMode::Transparent);
        platform::Rect box = ToRect(r);
        if (!noWrap && alignY != dv::kAlignYTop) {
            // Wrapped text is placed vertically by its measured height.
            const RECTF placed = Measure(text, r, font, alignX, alignY, false);
            box.top = Trunc(std::max(placed.y, r.y));
        }
        dc.DrawText(text, box, Flags(alignX, alignY, noWrap));
    }

    // ---- Steps.
    void Background(const RECTF& control);
    void RootPanel(CItemPopup* root, const RECTF& control);
    void AddPanelClip(const RECTF& clip, const RECTF& panel, CItemPopup* popup);
    bool PanelItems(CItemPopup* popup, bool pageMode, const RECTF& outer, const RECTF& content);
    bool OuterPanel(CItemPopup* popup, const RECTF& outer);
    void Row(CItemBase& item, const RECTF& ir, bool isPopup, bool isOpen);
    void PageTitle(CItemBase& title, const RECTF& ir);
    void Division(DIVISION& d, const DIVISION& def, const RECTF& ir, RECTF dr, bool selected, int32_t enableState,
                  bool checked, bool isOpen, bool hovered);
    void Mark(const DIVISION& d, const RECTF& m, int32_t type, bool checked, bool hovered);
    bool CachedImage(int32_t x, int32_t y, int32_t w, int32_t h, const platform::String& file, uint32_t color,
                     double alpha, bool circle);
    void PopupMark(const CItemBase& item, const RECTF& area, float s, bool isOpen);
    void Titles(const DIVISION& d, const dv::Effective& e, const RECTF& dr, const platform::String& text,
                uint32_t color);
    // A left or right division's rectangle: its zoomed size (a height of 0 takes the row's),
    // centred vertically in the row; x is the caller's.
    RECTF Sized(const DIVISION& own, const DIVISION& def, const RECTF& ir) {
        RECTF d;
        d.width = static_cast<float>(Trunc(menu.GetDivisionWidth(own, def) * zx));
        d.height = static_cast<float>(Trunc(menu.GetDivisionHeight(own, def) * zy));
        if (d.height == 0) d.height = static_cast<float>(Trunc(ir.height));
        d.y = ir.y + (ir.height - d.height) / 2;
        return d;
    }
};

uint32_t CNPSideMenu::GetDisabledTextColor(uint32_t color) {
    const uint32_t r = color & 0xFF;
    const uint32_t g = (color >> 8) & 0xFF;
    const uint32_t b = (color >> 16) & 0xFF;
    return r < 80 && g < 80 && b < 80 ? 0x787878 : 0xCBCBCB;
}

bool CNPSideMenu::IsSelectedOrInside(const CItem* item, bool deep) const {
    if (!m_selectedItem || !item) return false;
    if (item == m_selectedItem) return true;
    if (!deep) return false;
    for (const CItemPopup* at = m_selectedItem->parent; at; at = at->parent) {
        if (at->popupType != menus::kPopupTypeOuter) return false;
        if (at == item) return true;
    }
    return false;
}

CNPSideMenu::RECTF CNPSideMenu::GetContentRect(const RECTF& rect, double zoomX, double zoomY) const {
    const PROPERTY& p = *m_prop;
    RECTF c = rect;
    c.x = static_cast<float>(rect.x + p.PaddingLeft * zoomX);
    c.y = static_cast<float>(rect.y + p.PaddingTop * zoomY);
    c.width = static_cast<float>(rect.width - (p.PaddingLeft + p.PaddingRight) * zoomX);
    c.height = static_cast<float>(rect.height - (p.PaddingTop + p.PaddingBottom) * zoomY);
    return c;
}

void CNPSideMenu::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (!dc) return;
    base::ScopedRef hold(this);
    if (IsDesignMode()) {
        DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, u"SideMenu", true, 0.5);
        return;
    }
    if (viewRect.bottom == viewRect.top) return;
    if (viewRect != m_lastRect || zoomX != m_lastZoomX || zoomY != m_lastZoomY) {
        m_lastRect = viewRect;
        m_lastZoomX = zoomX;
        m_lastZoomY = zoomY;
        m_layoutValid = 0;
    }
    CItemPopup* root = GetRoot();
    const RECTF control{static_cast<float>(viewRect.left), static_cast<float>(viewRect.top),
                        static_cast<float>(viewRect.Width()), static_cast<float>(viewRect.Height())};
    DrawPass pass(*this, *dc, zoomX, zoomY);
    dc->Save();
    pass.Background(control);
    ShowHScrollBar(false);
    ShowVScrollBar(m_prop->VerticalScroll != 0);
    LayoutScrollBars(viewRect, zoomX, zoomY);
    if (!m_layoutValid) LayoutMenu(*dc, viewRect, zoomX, zoomY);
    if (CNPVScrollControl* bar = GetVScrollBar()) bar->SetValue(root->scrollPos);
    CNPScrollableObject::Draw(dc, viewRect, zoomX, zoomY);
    pass.RootPanel(root, control);
    dc->ClearClip();
    const PROPERTY& p = *m_prop;
    if (p.Border) {
        shapes::ShapePath path;
        path.AddRectangle(control.x + 0.5, control.y + 0.5, control.width - 1, control.height - 1);
        const auto dash = static_cast<shapes::DashStyle>(std::clamp(p.BorderLine, 0, 4));
        pass.Stroke(path, p.BorderColor.GetColor(), pass.fa,
                    CQGlobal::ScaleAtLeastOne(p.BorderWidth, std::min(zoomX, zoomY)), dash);
    }
    dc->Restore();
}

void CNPSideMenu::DrawPass::Background(const RECTF& control) {
    if (!p.Fill) return;
    const double alpha = std::min(p.Alpha, p.FillAlpha);
    if (p.FillImage.IsEmpty()) {
        const uint16_t state = menu.GetState();
        const int32_t mouse = (state & kStateMouseL) ? 2 : (state & kStateMouseIn) ? 1 : 0;
        objects::StateColors states{p.FillColorPush, p.FillColorHover};
        const uint32_t color = SelectStateColor(p.FillColor.GetColor(), mouse, states);
        if (color == kNoColor) return;
        shapes::ShapePath path;
        path.AddRectangle(control.x, control.y, control.width, control.height);
        shapes::FillPathStyled(dc, path, ToRect(control), AlphaOf(alpha), color, p.FillColorBack.GetColor(),
                               p.FillStyle.patterned, p.FillStyle.pattern);
        return;
    }
    if (!menu.m_backgroundImage) {
        CNPViewConnectionPoint* view = menu.GetView();
        const platform::String path = view ? view->ResolveFilePath(p.FillImage.view(), 0) : p.FillImage;
        platform::Image image = platform::LoadImageFile(path);
        // A failed load is tried again on the next pass.
        if (image.IsNull()) return;
        menu.m_backgroundImage = std::make_unique<platform::Image>(std::move(image));
    }
    CachedImage(Trunc(control.x), Trunc(control.y), Trunc(control.width), Trunc(control.height), platform::String(),
                kNoColor, alpha, false);
}

void CNPSideMenu::DrawPass::AddPanelClip(const RECTF& clip, const RECTF& panel, CItemPopup* popup) {
    dc.SetClipRect(ToRect(clip));
    popup->panelRect = panel;
    menu.m_shownPanels.push_back(popup);
}

void CNPSideMenu::DrawPass::RootPanel(CItemPopup* root, const RECTF& control) {
    menu.m_visibleItems.clear();
    menu.m_shownPanels.clear();
    const RECTF c = menu.GetContentRect(control, zx, zy);
    menu.m_contentLeft = c.x;
    menu.m_contentTop = c.y;
    if (!menu.IsShownAsPages(root)) {
        AddPanelClip(c, c, root);
        PanelItems(root, false, control, c);
        return;
    }
    CItemPopup* page = root->currentPage ? root->currentPage : GetCurrentPage(root);
    CItemBase& title = page->pageTitle;
    title.itemRect = {c.x + title.cellRect.x, c.y + title.cellRect.y, title.cellRect.width, title.cellRect.height};
    // The title stays in place while the items below it scroll.
    PageTitle(title, title.itemRect);
    if (IsEnabled(*page)) menu.m_visibleItems.push_back(&title);
    const float th = title.cellRect.height;
    AddPanelClip(c, {c.x, c.y + th, c.width, c.height - th}, root);
    PanelItems(page, true, control, c);
}

bool CNPSideMenu::DrawPass::PanelItems(CItemPopup* popup, bool pageMode, const RECTF& outer, const RECTF& content) {
    CItemPopup* root = menu.GetRoot();
    for (CItem* item : popup->items) {
        const int32_t scroll = item->panel ? item->panel->scrollPos : 0;
        auto screenOf = [&](const RECTF& cell, int32_t scrollPos) {
            return RECTF{content.x + cell.x, content.y - scrollPos + cell.y, cell.width, cell.height};
        };
        RECTF s = screenOf(item->cellRect, scroll);
        auto* sub = item->kind == menus::kItemPopup ? static_cast<CItemPopup*>(item) : nullptr;
        CItemPopup* page = nullptr;
        if (sub && !pageMode && sub->popupType == menus::kPopupTypePage) {
            // A page popup shows its page's title; that title's cell decides its visibility.
            page = sub->currentPage ? sub->currentPage : GetCurrentPage(sub);
            const int32_t pageScroll = page->panel ? page->panel->scrollPos : scroll;
            s = screenOf(page->pageTitle.cellRect, pageScroll);
        }
        const RECTF cut = Intersect(s, content);
        const bool visible = cut.width > kEpsilon && cut.height > kEpsilon;
        if (!sub) {
            if (!visible) continue;
            item->itemRect = s;
            if (item->kind == menus::kItemString) {
                auto& row = *static_cast<CItemBase*>(item);
                Row(row, s, false, false);
                if (IsEnabled(row)) menu.m_visibleItems.push_back(item);
            } else if (item->kind == menus::kItemSeparator) {
                const double y = s.y + s.height / 2.0;
                Lines({{s.x, y}, {s.x + s.width, y}}, p.SeparatorColor.GetColor(), a, 1.0);
            }
            continue;
        }
        const bool expand = sub->open && IsEnabled(*sub);
        if (pageMode) {
            if (visible) {
                item->itemRect = s;
                Row(*sub, s, true, sub->open != 0);
                if (IsEnabled(*sub)) menu.m_visibleItems.push_back(item);
            }
            continue;
        }
        if (page) {
            page->pageTitle.itemRect = s;
            if (visible) {
                PageTitle(page->pageTitle, s);
                if (IsEnabled(*page)) menu.m_visibleItems.push_back(&page->pageTitle);
            }
            if (!PanelItems(page, true, outer, content)) return false;
            continue;
        }
        if (visible && sub != root) {
            item->itemRect = s;
            Row(*sub, s, true, sub->open != 0);
            if (IsEnabled(*sub)) menu.m_visibleItems.push_back(item);
        }
        if (!expand) continue;
        if (sub->popupType == menus::kPopupTypeOuter) {
            if (!OuterPanel(sub, outer)) return false;
        } else if (!PanelItems(sub, false, outer, content)) {
            return false;
        }
    }
    return true;
}

bool CNPSideMenu::DrawPass::OuterPanel(CItemPopup* popup, const RECTF& outer) {
    RECTF r = outer;
    if (p.OuterType == menus::kOuterLeft) {
        r.x = static_cast<float>(outer.x - (p.OuterMarginX * zx + outer.width));
    } else {
        r.x = static_cast<float>(outer.x + outer.width + p.OuterMarginX * zx);
    }
    if (popup->popupOuterWidth > 0) r.width = static_cast<float>(popup->popupOuterWidth);
    RECTF inner = menu.GetContentRect(r, zx, zy);
    int32_t top = Trunc(popup->itemRect.y);
    const int32_t bottom = Trunc(static_cast<double>(r.y) + r.height);
    // Level with the popup's row, moved up to fit, never above the menu's top.
    if (int64_t{top} + popup->contentHeight > bottom) top = bottom - popup->contentHeight;
    if (top < r.y) top = Trunc(r.y);
    inner.y = static_cast<float>(top);
    inner.height = static_cast<float>(std::min<int64_t>(popup->contentHeight, int64_t{bottom} - top));
    dc.Save();
    const RECTF panel{r.x, static_cast<float>(top), r.width + 1, inner.height + 1};
    AddPanelClip(panel, panel, popup);
    const uint32_t alpha = AlphaOf(std::min(p.Alpha, p.OuterFillAlpha));
    const RECTF face{r.x, static_cast<float>(top), r.width, inner.height};
    const double pen = CQGlobal::ScaleAtLeastOne(1, std::min(zx, zy));
    FillRect(face, p.OuterFillColor.GetColor(), alpha);
    OutlineRect(face, p.OuterBorderColor.GetColor(), alpha, pen);
    const bool drawn = PanelItems(popup, false, r, inner);
    OutlineRect(face, p.OuterBorderColor.GetColor(), alpha, pen);
    dc.Restore();
    return drawn;
}

void CNPSideMenu::DrawPass::PopupMark(const CItemBase& item, const RECTF& area, float s, bool isOpen) {
    int32_t mark = isOpen ? item.popupMarkOpen : item.popupMarkClose;
    if (mark == menus::kMarkDefault) mark = isOpen ? p.PopupMarkOpen : p.PopupMarkClose;
    if (mark < menus::kMarkLeft || mark > menus::kMarkDown) return;
    const uint32_t color =
        item.popupMarkColor.GetColor() != kNoColor ? item.popupMarkColor.GetColor() : p.PopupMarkColor.GetColor();
    const double hs = s / 2.0;
    const double xr = area.x + area.width - 5 * zx;
    if (mark == menus::kMarkUp || mark == menus::kMarkDown) {
        const double top = area.y + (area.height - hs) / 2;
        if (mark == menus::kMarkUp) {
            Lines({{xr, top + hs}, {xr - hs, top}, {xr - s, top + hs}}, color, a, 2.0);
        } else {
            Lines({{xr, top}, {xr - hs, top + hs}, {xr - s, top}}, color, a, 2.0);
        }
        return;
    }
    const double top = area.y + (area.height - s) / 2;
    const double xt = xr - (s - hs) / 2;
    if (mark == menus::kMarkRight) {
        Lines({{xt - hs, top}, {xt, top + hs}, {xt - hs, top + s}}, color, a, 2.0);
    } else {
        Lines({{xt, top}, {xt - hs, top + hs}, {xt, top + s}}, color, a, 2.0);
    }
}

void CNPSideMenu::DrawPass::Row(CItemBase& item, const RECTF& ir, bool isPopup, bool isOpen) {
    const bool selected = menu.IsSelectedOrInside(&item, true);
    const bool hovered = menu.m_hoverItem == &item && menu.m_pressState != kPressDrag;
    const uint32_t fill = item.fillColor.GetColor();
    if (selected && p.SelectFillType == menus::kSelectFill) {
        FillRect(ir, p.SelectColor.GetColor(), fa);
    } else if (selected) {
        FillRect(ir, fill, fa);
        OutlineRect({ir.x, ir.y, ir.width - 1, ir.height - 1}, p.SelectColor.GetColor(), fa, 1.0);
    } else if (hovered && menu.m_hoverArea == kAreaItem && p.HoverColor.GetColor() != kNoColor &&
               item.middle.divType != menus::kDivTypeHyperlink) {
        FillRect(ir, p.HoverColor.GetColor(), fa);
    } else {
        FillRect(ir, fill, fa);
    }
    const float s = static_cast<float>(std::min(0.9 * menu.m_textLineHeight, 0.8 * ir.height));
    const float aw = static_cast<float>(s + 3 * zx);
    const int32_t pos = p.PopupMarkPos;
    const bool onLeft = pos == menus::kMarkPosLeftAll || (pos == menus::kMarkPosLeft && isPopup);
    const bool onRight = pos == menus::kMarkPosRightAll || (pos == menus::kMarkPosRight && isPopup);
    RECTF area;
    if (onLeft) area = {static_cast<float>(ir.x + 3 * zx), ir.y, aw, ir.height};
    if (onRight) area = {ir.x + ir.width - aw, ir.y, aw, ir.height};
    const float used = onLeft || onRight ? aw : 0;
    RECTF l = Sized(item.left, p.DefaultLeft, ir);
    RECTF r = Sized(item.right, p.DefaultRight, ir);
    l.x = ir.x + (onLeft ? aw : 0);
    r.x = ir.x + ir.width - (onRight ? aw : 0) - r.width;
    const RECTF m{l.x + l.width, ir.y, ir.width - l.width - used - r.width, ir.height};
    const int32_t enable = item.GetEnableState();
    const bool checked = item.IsChecked();
    const int32_t ha = hovered ? menu.m_hoverArea : kAreaNone;
    Division(item.left, p.DefaultLeft, ir, l, selected, enable, checked, isOpen, ha == kAreaLeft);
    Division(item.middle, p.DefaultMiddle, ir, m, selected, enable, checked, isOpen, ha == kAreaMiddle);
    Division(item.right, p.DefaultRight, ir, r, selected, enable, checked, isOpen, ha == kAreaRight);
    if (isPopup) PopupMark(item, area, s, isOpen);
}

// An IMAGE division's title text and description, each at a corner of the division.
void CNPSideMenu::DrawPass::Titles(const DIVISION& d, const dv::Effective& e, const RECTF& dr,
                                   const platform::String& text, uint32_t color) {
    const int32_t textPos = e.titleTextPos;
    const int32_t descPos = e.titleDescPos;
    const bool textShown = dv::IsCorner(textPos) && !text.IsEmpty();
    const bool descShown = dv::IsCorner(descPos) && !d.desc.IsEmpty();
    if (!textShown && !descShown) return;
    const platform::FontRecord textFont = Font(d.textFont, p.DefaultTextFont, false);
    const platform::FontRecord descFont = Font(d.descFont, p.DefaultDescFont, false);
    const float t = static_cast<float>(menu.m_textLineHeight);
    const float dd = static_cast<float>(menu.m_descLineHeight);
    int32_t alignX = 0, alignY = 0;
    RECTF textRect = dr;
    RECTF descRect = dr;
    if (textPos == descPos) {
        // One corner for both: the description keeps clear of the text's line.
        SetTitleFormat(textPos, alignX, alignY);
        if (alignY == dv::kAlignYTop && textShown) {
            descRect.y += t;
            descRect.height -= t;
        } else if (alignY == dv::kAlignYBottom && descShown) {
            textRect.height -= dd;
        }
    }
    if (textShown) {
        SetTitleFormat(textPos, alignX, alignY);
        Text(text.view(), textRect, textFont, alignX, alignY, false, color);
    }
    if (descShown) {
        SetTitleFormat(descPos, alignX, alignY);
        Text(d.desc.view(), descRect, descFont, alignX, alignY, false, color);
    }
}

void CNPSideMenu::SetTitleFormat(int32_t position, int32_t& alignX, int32_t& alignY) {
    const bool right = position == dv::kTitleRightTop || position == dv::kTitleRightBottom;
    const bool bottom = position == dv::kTitleLeftBottom || position == dv::kTitleRightBottom;
    alignX = right ? dv::kAlignXRight : dv::kAlignXLeft;
    alignY = bottom ? dv::kAlignYBottom : dv::kAlignYTop;
}

void CNPSideMenu::DrawPass::PageTitle(CItemBase& title, const RECTF& ir) {
    CItemPopup* page = title.parent;
    const bool selected = menu.IsSelectedOrInside(&title, true);
    const bool hovered = menu.m_hoverItem == &title && menu.m_pressState != kPressDrag;
    const uint32_t fill = title.fillColor.GetColor();
    if (selected) {
        FillRect(ir, p.SelectColor.GetColor(), fa);
    } else if (hovered && menu.m_hoverArea == kAreaItem) {
        FillRect(ir, p.HoverColor.GetColor(), fa);
    } else if (fill != kNoColor) {
        FillRect(ir, fill, fa);
        OutlineRect(ir, fill, a, 1.0);
    }
    const CItemBase& defaults = p.DefaultPageTitle;
    if (page && page->parent && page != menu.GetRoot() && !page->parent->middle.normal.text.IsEmpty()) {
        title.left.divType = menus::kDivTypeHyperlink;
        title.left.normal.text = platform::String(u"< ") + page->parent->middle.normal.text;
    }
    if (page) title.middle.normal.text = page->middle.normal.text;
    RECTF l = Sized(title.left, defaults.left, ir);
    RECTF r = Sized(title.right, defaults.right, ir);
    l.x = ir.x;
    r.x = ir.x + ir.width - r.width;
    const RECTF m{l.x + l.width, ir.y, ir.width - l.width - r.width, ir.height};
    const bool isOpen = page && page->open;
    const bool checked = title.IsChecked();
    const int32_t ha = hovered ? menu.m_hoverArea : kAreaNone;
    Division(title.left, defaults.left, ir, l, false, menus::kEnableEnable, checked, isOpen, ha == kAreaLeft);
    Division(title.middle, defaults.middle, ir, m, false, menus::kEnableEnable, checked, isOpen, ha == kAreaMiddle);
    Division(title.right, defaults.right, ir, r, false, menus::kEnableEnable, checked, isOpen, ha == kAreaRight);
}

void CNPSideMenu::DrawPass::Division(DIVISION& d, const DIVISION& def, const RECTF& ir, RECTF dr, bool selected,
                                     int32_t enableState, bool checked, bool isOpen, bool hovered) {
    if (ir.width <= kEpsilon || ir.height <= kEpsilon) return;
    const dv::Effective e = dv::Resolve(d, def);
    if (e.type == menus::kDivTypeNone) return;
    dr.x = static_cast<float>(dr.x + e.paddingX * zx);
    dr.y = static_cast<float>(dr.y + e.paddingY * zy);
    dr.width = static_cast<float>(dr.width - 2 * e.paddingX * zx);
    dr.height = static_cast<float>(dr.height - 2 * e.paddingY * zy);

    const bool gray = enableState == menus::kEnableGray;
    uint32_t textColor = p.TextColor.GetColor();
    if (selected && p.SelectTextColor.GetColor() != kNoColor) {
        textColor = p.SelectTextColor.GetColor();
    } else if (gray) {
        textColor = GetDisabledTextColor(p.FillColor.GetColor());
    } else if (checked && d.on.textColor.GetColor() != kNoColor) {
        textColor = d.on.textColor.GetColor();
    } else if (d.normal.textColor.GetColor() != kNoColor) {
        textColor = d.normal.textColor.GetColor();
    }
    const platform::String& text = checked && !d.on.text.IsEmpty() ? d.on.text : d.normal.text;
    const int32_t t = menu.m_textLineHeight;
    const int32_t dd = menu.m_descLineHeight;
    auto narrow = [&] {
        if (e.alignX != dv::kAlignXCenterItem) return;
        const double c = ir.x + ir.width / 2.0;
        const int32_t left = Trunc(c - dr.x);
        const int32_t right = Trunc(dr.x + dr.width - c);
        if (left < right) {
            dr.width = static_cast<float>(2 * left);
        } else {
            dr.x = dr.x + dr.width - 2.0f * right;
            dr.width = static_cast<float>(2 * right);
        }
    };
    const int32_t alignY = e.alignY != 0 ? e.alignY : dv::kAlignYTop;

    switch (e.type) {
        case menus::kDivTypeText:
        case menus::kDivTypeHyperlink: {
            if (text.IsEmpty() && d.desc.IsEmpty()) return;
            narrow();
            const bool link = e.type == menus::kDivTypeHyperlink;
            const platform::FontRecord font = Font(d.textFont, p.DefaultTextFont, link && hovered);
            const bool noWrap = d.textNoWrap != 0;
            if (d.desc.IsEmpty()) {
                Text(text.view(), dr, font, e.alignX, alignY, noWrap || link, textColor);
                d.area = link ? Measure(text.view(), dr, font, e.alignX, alignY, true) : dr;
                return;
            }
            const platform::FontRecord descFont = Font(d.descFont, p.DefaultDescFont, false);
            const float th = Measure(text.view(), dr, font, e.alignX, dv::kAlignYTop, noWrap || link).height;
            const float dh = Measure(d.desc.view(), dr, descFont, e.alignX, dv::kAlignYTop, noWrap).height;
            RECTF tr{dr.x, dr.y, dr.width, static_cast<float>(Trunc(std::min<double>(th, dr.height - dd)))};
            RECTF ds{dr.x, tr.y + tr.height, dr.width,
                     static_cast<float>(Trunc(dr.y + dr.height - (tr.y + tr.height)))};
            if (alignY == dv::kAlignYCenter) {
                const double gap = (dr.height - Trunc(th + dh)) / 5.0;
                if (gap > 0) {
                    tr = {dr.x, static_cast<float>(dr.y + 2 * gap), dr.width, th};
                    ds = {dr.x, static_cast<float>(dr.y + 3 * gap + th), dr.width, dh};
                }
            } else if (alignY == dv::kAlignYBottom) {
                const float descHeight = static_cast<float>(Trunc(std::min<double>(dh, dr.height - t)));
                ds = {dr.x, dr.y + dr.height - descHeight, dr.width, descHeight};
                tr = {dr.x, dr.y, dr.width, static_cast<float>(Trunc(dr.height - descHeight))};
            }
            Text(d.desc.view(), ds, descFont, e.alignX, dv::kAlignYTop, noWrap, textColor);
            Text(text.view(), tr, font, e.alignX, dv::kAlignYTop, noWrap || link, textColor);
            d.area = link ? tr : dr;
            return;
        }
        case menus::kDivTypeBar: {
            if (p.BarSizeX == 0) return;
            uint32_t color;
            if (gray) {
                color = GetDisabledTextColor(p.FillColor.GetColor());
            } else if (checked) {
                color =
                    d.on.barColor.GetColor() != kNoColor ? d.on.barColor.GetColor() : p.DefaultBarColorOn.GetColor();
            } else {
                color = d.normal.barColor.GetColor() != kNoColor ? d.normal.barColor.GetColor()
                                                                 : p.DefaultBarColor.GetColor();
            }
            FillRect(dr, color, a);
            d.area = dr;
            return;
        }
        case menus::kDivTypeImage:
        case menus::kDivTypeCheck: {
            const int32_t pw = Trunc(dv::ImageWidth(d, def) * zx);
            const int32_t ph = Trunc(dv::ImageHeight(d, def) * zy);
            int32_t textPart = 0;
            if (e.type == menus::kDivTypeImage) {
                if (e.imageTextPos == dv::kTextPosBottom || e.imageTextPos == dv::kTextPosBottom2) textPart = t;
                if (e.imageTextPos == dv::kTextPosBottomDesc || e.imageTextPos == dv::kTextPosBottomDesc2) {
                    textPart = t + dd;
                }
            }
            narrow();
            double x = dr.x;
            if (e.alignX == dv::kAlignXCenter || e.alignX == dv::kAlignXCenterItem) x = dr.x + (dr.width - pw) / 2.0;
            if (e.alignX == dv::kAlignXRight) x = dr.x + dr.width - pw;
            double y = dr.y;
            if (alignY == dv::kAlignYCenter) y = dr.y + (dr.height - (ph + textPart)) / 2.0;
            if (alignY == dv::kAlignYBottom) y = dr.y + dr.height - (ph + textPart);
            const int32_t markType = d.checkMarkType != 0 ? d.checkMarkType : p.DefaultCheckMarkType;
            if (e.type == menus::kDivTypeCheck) {
                const RECTF m{static_cast<float>(x), static_cast<float>(y), static_cast<float>(pw),
                              static_cast<float>(ph)};
                Mark(d, m, markType, checked, hovered);
                d.area = m;
                return;
            }
            const bool on = d.imageSwitchingType == menus::kImageSwitchPopupOpen ? isOpen : checked;
            platform::String file = on && !d.on.image.IsEmpty() ? d.on.image : d.normal.image;
            if (file.IsEmpty()) file = on && !def.on.image.IsEmpty() ? def.on.image : def.normal.image;
            if (!file.IsEmpty() && file.view() != u"[hide]") {
                uint32_t tint = d.normal.imageColor.GetColor();
                if (on && d.on.imageColor.GetColor() != kNoColor) tint = d.on.imageColor.GetColor();
                if (selected && d.selectImageColor.GetColor() != kNoColor) tint = d.selectImageColor.GetColor();
                CachedImage(Trunc(x), Trunc(y), pw, ph, file, tint, p.Alpha, d.imageCircle != 0);
                d.area = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(pw), static_cast<float>(ph)};
            }
            if (e.imageTextPos != dv::kTextPosNone && e.imageTextPos != 0) {
                const bool underImage =
                    e.imageTextPos == dv::kTextPosBottom2 || e.imageTextPos == dv::kTextPosBottomDesc2;
                RECTF tr{underImage ? static_cast<float>(x) : dr.x, static_cast<float>(y + ph),
                         underImage ? static_cast<float>(pw) : dr.width, static_cast<float>(t)};
                Text(text.view(), tr, Font(d.textFont, p.DefaultTextFont, false), e.alignX, alignY, true, textColor);
                const bool withDesc =
                    e.imageTextPos == dv::kTextPosBottomDesc || e.imageTextPos == dv::kTextPosBottomDesc2;
                if (withDesc && !d.desc.IsEmpty()) {
                    tr.y += t;
                    tr.height = static_cast<float>(dd);
                    Text(d.desc.view(), tr, Font(d.descFont, p.DefaultDescFont, false), e.alignX, alignY, true,
                         textColor);
                }
            }
            Titles(d, e, dr, text, textColor);
            if (e.imageCheckPos > 1) {
                const double mz = std::min(zx, zy);
                const bool large = markType == 3 || markType == 13;  // LARGECHECK, LARGECROSS
                double s;
                double k = 0.0;
                if (large) {
                    s = ph <= 20 * mz ? ph : ph <= 50 * mz ? 20 * mz : ph / 2.5;
                } else {
                    s = std::min(pw, ph) <= 18 * mz ? std::min(pw, ph) : 18 * mz;
                    k = 0.07;
                }
                // Positions: 2 CENTER, 3-6 the corners, 7-10 the corners with the mark's centre on them.
                const int32_t pos = e.imageCheckPos;
                const bool onCorner = pos >= 7;
                const int32_t corner = onCorner ? pos - 4 : pos;
                const bool right = corner == 4 || corner == 6;
                const bool bottom = corner == 5 || corner == 6;
                bool centreX = pos == 2 || (!onCorner && s > pw / 2.0);
                bool centreY = pos == 2 || (!onCorner && s > ph / 2.0);
                double mx = x + (pw - s) / 2;
                double my = y + (ph - s) / 2;
                if (!centreX) {
                    mx = right ? (onCorner ? Trunc(x + pw) - s / 2 : Trunc(x + pw) - s - pw * k)
                               : (onCorner ? x - s / 2 : x + pw * k);
                }
                if (!centreY) {
                    my = bottom ? (onCorner ? Trunc(y + ph) - s / 2 : Trunc(y + ph) - s - ph * k)
                                : (onCorner ? y - s / 2 : y + ph * k);
                }
                const RECTF m{static_cast<float>(mx), static_cast<float>(my), static_cast<float>(s),
                              static_cast<float>(s)};
                Mark(d, m, markType, checked, hovered);
                d.area = m;
            }
            return;
        }
        case menus::kDivTypeCounter: {
            if (text.IsEmpty()) return;
            narrow();
            const platform::FontRecord font = Font(d.textFont, p.DefaultTextFont, false);
            RECTF b = Measure(text.view(), dr, font, e.alignX, alignY, true);
            const float q = b.height / 4;
            if (e.alignX == dv::kAlignXLeft) {
                dr.x += q;
                dr.width -= q;
            } else if (e.alignX == dv::kAlignXRight) {
                dr.x -= q;
                dr.width -= q;
            }
            b = Measure(text.view(), dr, font, e.alignX, alignY, true);
            if (b.height <= b.width) {
                b.x -= static_cast<float>(2 * zx);
                b.width += static_cast<float>(4 * zx);
                FillEllipse({b.x, b.y, b.height, b.height}, textColor, a);
                FillEllipse({b.x + b.width - b.height, b.y, b.height, b.height}, textColor, a);
                const float half = static_cast<float>(Trunc(b.height / 2));
                FillRect({b.x + half, b.y, b.width - 2 * half, b.height}, textColor, a);
            } else {
                b = {b.x - (b.height - b.width) / 2, b.y, b.height, b.height};
                FillEllipse(b, textColor, a);
            }
            Text(text.view(), dr, font, e.alignX, alignY, true, 0xFFFFFF);
            d.area = b;
            return;
        }
        default:
            return;
    }
}

void CNPSideMenu::DrawPass::Mark(const DIVISION& d, const RECTF& m, int32_t type, bool checked, bool hovered) {
    uint32_t color = d.normal.markColor.GetColor() != kNoColor ? d.normal.markColor.GetColor() : p.MarkColor.GetColor();
    if (checked && d.on.markColor.GetColor() != kNoColor) color = d.on.markColor.GetColor();
    const double f = hovered ? 0.5 : 1.0;
    const uint32_t full = AlphaOf(f);
    const uint32_t back = static_cast<uint32_t>(Trunc(f * 178.5));
    const uint32_t backColor =
        d.markBackColor.GetColor() != kNoColor ? d.markBackColor.GetColor() : p.DefaultMarkBackColor.GetColor();
    auto tick = [&](uint32_t c, double width) {
        Lines({{m.x + 0.2 * m.width, m.y + 0.55 * m.height},
               {m.x + 0.45 * m.width, m.y + 0.8 * m.height},
               {m.x + 0.8 * m.width, m.y + 0.25 * m.height}},
              c, full, width);
    };
    auto cross = [&](double width) {
        const double l = Trunc(m.x + 0.2 * m.width), t = Trunc(m.y + 0.2 * m.height);
        const double r = Trunc(m.x + 0.8 * m.width), b = Trunc(m.y + 0.8 * m.height);
        Lines({{l, t}, {r, b}}, color, full, width);
        Lines({{r, t}, {l, b}}, color, full, width);
    };
    auto shape = [&](bool ellipse, uint32_t c, uint32_t alpha) {
        ellipse ? FillEllipse(m, c, alpha) : FillRect(m, c, alpha);
    };
    auto outline = [&](bool ellipse) {
        shapes::ShapePath path;
        ellipse ? path.AddEllipse(m.x, m.y, m.width, m.height) : path.AddRectangle(m.x, m.y, m.width, m.height);
        Stroke(path, color, full, 2.0);
    };
    switch (type) {
        case 2:
            if (checked) tick(color, 2);
            break;  // CHECK
        case 3:
            if (checked) tick(color, 3);
            break;  // LARGECHECK
        case 4:     // RECTCHECK
        case 6: {   // CIRCLECHECK
            const bool ellipse = type == 6;
            shape(ellipse, backColor, back);
            outline(ellipse);
            if (checked) tick(color, 2);
            break;
        }
        case 5:    // RECTCHECK2
        case 7: {  // CIRCLECHECK2
            const bool ellipse = type == 7;
            if (checked) {
                shape(ellipse, color, full);
            } else {
                shape(ellipse, backColor, back);
            }
            outline(ellipse);
            if (checked) tick(0xFFFFFF, 2);
            break;
        }
        case 8:     // RECTLAMP
        case 10: {  // CIRCLELAMP
            const bool ellipse = type == 10;
            if (checked) {
                shape(ellipse, color, full);
            } else {
                shape(ellipse, backColor, back);
            }
            outline(ellipse);
            break;
        }
        case 9:   // RECTLAMP2
        case 11:  // CIRCLELAMP2
            if (checked) {
                shape(type == 11, color, full);
                outline(type == 11);
            }
            break;
        case 12:
            if (checked) cross(1);
            break;  // CROSS
        case 13:
            if (checked) cross(2);
            break;  // LARGECROSS
        default:
            break;  // DEFAULT, NONE
    }
}

bool CNPSideMenu::DrawPass::CachedImage(int32_t x, int32_t y, int32_t w, int32_t h, const platform::String& file,
                                        uint32_t color, double alpha, bool circle) {
    const platform::Image* source = nullptr;
    if (file.IsEmpty()) {
        // The background picture, kept apart from the division images.
        source = menu.m_backgroundImage.get();
    } else {
        auto found = menu.m_imageCache.find(file);
        if (found == menu.m_imageCache.end()) {
            CNPViewConnectionPoint* view = menu.GetView();
            const platform::String path = view ? view->ResolveFilePath(file.view(), 0) : file;
            platform::Image image = platform::LoadImageFile(path);
            // Not stored: the next pass tries again.
            if (image.IsNull()) return false;
            found = menu.m_imageCache.emplace(file, std::make_unique<platform::Image>(std::move(image))).first;
        }
        source = found->second.get();
    }
    if (!source || w < 1 || h < 1) return false;
    const platform::Rect target{x, y, x + w, y + h};
    if (alpha == 1.0 && !circle) {
        dc.DrawImage(*source, target, color);
        return true;
    }
    // Alpha and the round cut are applied to a copy at the drawn size.
    platform::Image copy = source->Scaled(w, h);
    uint8_t* bits = copy.GetBits();
    if (!bits) return false;
    const double factor = std::clamp(alpha, 0.0, 1.0);
    for (int32_t row = 0; row < h; ++row) {
        uint8_t* pixel = bits + static_cast<ptrdiff_t>(row) * copy.GetStride();
        for (int32_t col = 0; col < w; ++col, pixel += 4) {
            double keep = factor;
            if (circle) {
                const double dx = (col + 0.5 - w / 2.0) / (w / 2.0);
                const double dy = (row + 0.5 - h / 2.0) / (h / 2.0);
                if (dx * dx + dy * dy > 1.0) keep = 0.0;
            }
            pixel[3] = static_cast<uint8_t>(pixel[3] * keep);
        }
    }
    dc.DrawImage(copy, target, color);
    return true;
}
