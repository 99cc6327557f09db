// CNPViewControl drawing: the child view made on the first drawing, the frame layout (title bar,
// buttons, grip, content), the inner form fitted by zoom or stretch and scrolled by the control's
// own bars, then the title bar, its buttons and the border over it. Not here: input and moves.
#include <algorithm>
#include <cmath>

#include "controls/control_drawing.h"
#include "controls/view_control.h"
#include "objects/draw_helpers.h"
#include "platform/device_context.h"
#include "project/form.h"

using platform::Rect;

namespace {

int32_t Trunc(double value) { return controls::Edge(value); }

// Half-way between the colour and what lies under it, in place of a half-transparent pen.
uint32_t HalfAlpha(uint32_t color, uint32_t under) {
    return under == platform::kNoColor ? color : BlendColor(color, under, 0.5);
}

}  // namespace

bool CNPViewControl::RectF::Contains(int32_t px, int32_t py) const {
    const float fx = static_cast<float>(px);
    const float fy = static_cast<float>(py);
    return fx >= x && fx < x + width && fy >= y && fy < y + height;
}

Rect CNPViewControl::RectF::ToRect() const { return {Trunc(x), Trunc(y), Trunc(x + width), Trunc(y + height)}; }

bool CNPViewControl::HitTitleBar(int32_t x, int32_t y) const {
    return m_settings.TitleBar != kTitleNone && m_titleRect.Contains(x, y);
}
bool CNPViewControl::HitCloseButton(int32_t x, int32_t y) const {
    return m_settings.ShowCloseButton && m_closeRect.Contains(x, y);
}
bool CNPViewControl::HitMaxButton(int32_t x, int32_t y) const {
    return m_settings.ShowMaxButton && m_maxRect.Contains(x, y);
}
bool CNPViewControl::HitResizeGrip(int32_t x, int32_t y) const {
    return m_settings.AllowResize && m_gripRect.Contains(x, y);
}

void CNPViewControl::LayoutFrame(const Rect& rect, double zoomX, double zoomY) {
    const TITLEBAR& p = m_settings;
    m_outerRect = {float(rect.left), float(rect.top), float(rect.Width()), float(rect.Height())};
    m_contentRect = m_outerRect;
    const float t = static_cast<float>(Trunc(p.TitleHeight * zoomY));
    m_titleRect = {};
    if (p.TitleBar == kTitleTop) {
        m_titleRect = {m_outerRect.x, m_outerRect.y, m_outerRect.width, t};
        m_contentRect.y += t;
        m_contentRect.height -= t;
    } else if (p.TitleBar == kTitleBottom) {
        m_titleRect = {m_outerRect.x, m_contentRect.y + m_contentRect.height - t, m_outerRect.width, t};
        m_contentRect.height -= t;
    }
    const float right = m_outerRect.x + m_outerRect.width;
    m_closeRect = p.ShowCloseButton ? RectF{right - t, m_outerRect.y, t, t} : RectF{};
    m_maxRect = p.ShowMaxButton ? RectF{right - t - m_closeRect.width, m_outerRect.y, t, t} : RectF{};
    const float s = static_cast<float>(Trunc(15 * std::min(zoomX, zoomY)));
    m_gripRect = p.AllowResize ? RectF{m_contentRect.x + m_contentRect.width - s,
                                       m_contentRect.y + m_contentRect.height - s, s, s}
                               : RectF{};
}

void CNPViewControl::DrawTitleBar(platform::DeviceContext& dc, double zoomX, double zoomY) {
    if (m_titleRect.width <= 0 || m_titleRect.height <= 0) return;
    const TITLEBAR& p = m_settings;
    const Rect bar = m_titleRect.ToRect();
    const uint32_t fill = p.TitleBarColor.GetColor();
    if (fill != platform::kNoColor) dc.FillRect(bar, fill);
    if (p.Title.IsEmpty()) return;
    const double inset = 3 * std::min(zoomX, zoomY);
    const double buttons = m_closeRect.width + m_maxRect.width;
    double left = bar.left, right = bar.right;
    if (p.TitleAlignX == 1) {
        const double side = p.ShowCloseButton ? buttons : inset;
        left += side;
        right -= side;
    } else {
        right -= buttons;
        left += inset;
        right -= inset;
    }
    const Rect text{Trunc(left), bar.top, Trunc(right), bar.bottom};
    using TF = platform::TextFormat;
    const uint32_t flags =
        TF::kSingleLine | TF::kVCenter | TF::kEndEllipsis | TF::kNoPrefix | controls::AlignXFlag(p.TitleAlignX);
    controls::DrawTextLine(dc, text, zoomX, zoomY, true, p.Title.view(), p.TitleColor.GetColor(), p.TitleFont, flags);
}

void CNPViewControl::DrawCloseButton(platform::DeviceContext& dc) {
    if (m_closeRect.width <= 0 || m_closeRect.height <= 0) return;
    uint32_t color = m_settings.TitleColor.GetColor();
    if (m_hoverZone == kZoneClose) color = HalfAlpha(color, m_settings.TitleBarColor.GetColor());
    const float w = m_closeRect.width, h = m_closeRect.height;
    const int32_t l = Trunc(m_closeRect.x + w * 0.3f), t = Trunc(m_closeRect.y + h * 0.3f);
    const int32_t r = Trunc(m_closeRect.x + w * 0.7f), b = Trunc(m_closeRect.y + h * 0.7f);
    dc.Save();
    dc.SelectPen({platform::PenStyle::Solid, 1, color});
    dc.MoveTo(l, t);
    dc.LineTo(r, b);
    dc.MoveTo(r, t);
    dc.LineTo(l, b);
    dc.Restore();
}

void CNPViewControl::DrawMaxButton(platform::DeviceContext& dc) {
    if (m_maxRect.width <= 0 || m_maxRect.height <= 0) return;
    uint32_t color = m_settings.TitleColor.GetColor();
    if (m_hoverZone == kZoneMax) color = HalfAlpha(color, m_settings.TitleBarColor.GetColor());
    const float w = m_maxRect.width, h = m_maxRect.height;
    const int32_t l = Trunc(m_maxRect.x + w * 0.3f), t = Trunc(m_maxRect.y + h * 0.3f);
    const int32_t r = Trunc(m_maxRect.x + w * 0.7f), b = Trunc(m_maxRect.y + h * 0.7f);
    dc.Save();
    dc.SelectPen({platform::PenStyle::Solid, 1, color});
    dc.SelectBrush({platform::kNoColor});
    if (!m_maximized) {
        dc.Rectangle({l, t, r, b});
        dc.MoveTo(l, t + 1);
        dc.LineTo(r, t + 1);
    } else {
        // The window moved one pixel left and down, and the corner of a second one up and right.
        dc.Rectangle({l - 1, t + 1, r - 1, b + 1});
        dc.MoveTo(l + 1, t);
        dc.LineTo(l + 1, t - 1);
        dc.LineTo(r, t - 1);
        dc.LineTo(r, b - 1);
    }
    dc.Restore();
}

void CNPViewControl::DrawBorder(platform::DeviceContext& dc, double zoomX, double zoomY) {
    const TITLEBAR& p = m_settings;
    // The device context has no translucent pen: a fully transparent border is left out.
    if (!p.Border || p.FillAlpha * 255 < 1) return;
    const int32_t width = std::max(Trunc(p.BorderWidth * std::min(zoomX, zoomY)), 1);
    const int32_t style = std::clamp(p.BorderLine, 0, 4);
    dc.Save();
    dc.SelectPen({static_cast<platform::PenStyle>(style), width, p.BorderColor.GetColor()});
    dc.SelectBrush({platform::kNoColor});
    dc.Rectangle(m_outerRect.ToRect());
    dc.Restore();
}

void CNPViewControl::DrawFrameParts(platform::DeviceContext& dc, double zoomX, double zoomY) {
    DrawTitleBar(dc, zoomX, zoomY);
    DrawCloseButton(dc);
    DrawMaxButton(dc);
    DrawBorder(dc, zoomX, zoomY);
}

void CNPViewControl::LayoutFormScrollBars(int32_t placedW, int32_t placedH, double zoomX, double zoomY) {
    const Rect content = m_contentRect.ToRect();
    const int32_t bar = GetScrollBarWidth(content, zoomX, zoomY);
    bool needH = placedW > content.Width();
    bool needV = placedH > content.Height();
    if (needH != needV) {
        if (needH)
            needV = placedH > content.Height() - bar;
        else
            needH = placedW > content.Width() - bar;
    }
    ShowHScrollBar(needH);
    ShowVScrollBar(needV);
    LayoutScrollBars(content, zoomX, zoomY);
    const Rect visible = GetInnerRect();
    auto configure = [](CNPScrollControl* control, int32_t placed, int32_t seen) {
        if (control == nullptr) return;
        CNPScrollControl::RANGE range;
        range.Min = 0;
        range.Max = static_cast<float>(placed - seen);
        range.PageSize = seen < 1 ? 0.0 : double(seen) / double(placed);
        range.LargeChange = seen;
        range.SmallChange = 10;
        control->SetRangeAndPage(range);
    };
    configure(GetHScrollBar(), placedW, static_cast<int32_t>(visible.Width()));
    configure(GetVScrollBar(), placedH, static_cast<int32_t>(visible.Height()));
}

void CNPViewControl::Draw(platform::DeviceContext* dc, const Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const bool design = IsDesignMode();
    if (!design && m_childView == nullptr) {
        if (CreateChildView()) {
            m_childView->SetName(m_settings.ViewName.view());
            m_childView->SetFormHistoryMax(m_settings.MaxFormHistory);
            OpenHomeForm();
        }
        if (m_childView == nullptr) return;
    }
    LayoutFrame(viewRect, zoomX, zoomY);
    if (design) {
        DrawTitleBar(*dc, zoomX, zoomY);
        DrawCloseButton(*dc);
        DrawMaxButton(*dc);
        DrawObjectNameBox(*dc, m_contentRect.ToRect(), zoomX, zoomY, GetClassName().view(), true, 0.5);
        DrawBorder(*dc, zoomX, zoomY);
        return;
    }
    CNPForm* form = GetInnerForm();
    if (form == nullptr || !form->IsAlive()) {
        DrawFrameParts(*dc, zoomX, zoomY);
        return;
    }
    if (form != m_lastForm) {
        m_formRect = form->GetRect();
        m_lastForm = form;
    }
    CNPViewBrowserControl& child = *m_childView;
    if (m_zoomPending) {
        child.SetZoomRatio(m_zoomRatio);
        if (m_zoomAboutCentre) {
            child.SetZoomCenter(static_cast<int32_t>((m_formRect.left + m_formRect.right) / 2),
                                static_cast<int32_t>((m_formRect.top + m_formRect.bottom) / 2));
        } else {
            child.SetZoomCenter(m_zoomX, m_zoomY);
        }
        m_zoomPending = 0;
    }
    m_zoomRatio = child.GetZoomRatio();
    if (m_stretchPending) {
        child.SetStretchMode(m_stretchOverride);
        m_stretchPending = 0;
    }

    const Rect content = m_contentRect.ToRect();
    const double fw = double(m_formRect.Width()), fh = double(m_formRect.Height());
    const double cw = double(content.Width()), ch = double(content.Height());
    double placedW = fw, placedH = fh;
    if (m_zoomRatio > 0) {
        placedW = std::trunc(fw * m_zoomRatio);
        placedH = std::trunc(fh * m_zoomRatio);
    } else {
        const int32_t mode = child.GetStretchMode();
        if (mode == CNPView::kStretchFull || mode == CNPView::kResizeFull) {
            placedW = cw;
            placedH = ch;
        } else if ((mode == CNPView::kStretchKeepRate || mode == CNPView::kResizeKeepRate) && fw > 0 && fh > 0 &&
                   cw > 0) {
            if (ch / cw <= fh / fw) {
                placedH = ch;
                placedW = std::trunc(fw * ch / fh);
            } else {
                placedW = cw;
                placedH = std::trunc(fh * cw / fw);
            }
        }
    }
    const int32_t pw = Trunc(placedW), ph = Trunc(placedH);
    LayoutFormScrollBars(pw, ph, zoomX, zoomY);
    const Rect visible = GetInnerRect();
    const int32_t vw = static_cast<int32_t>(visible.Width()), vh = static_cast<int32_t>(visible.Height());

    if (m_zoomRatio > 0 && child.IsZoomCenterPending()) {
        const platform::Point centre = child.GetZoomCenter();
        if (fw > 0) m_scrollX = Trunc(centre.x * (pw / fw) - vw / 2.0);
        if (fh > 0) m_scrollY = Trunc(centre.y * (ph / fh) - vh / 2.0);
        form->ScrollRequestX().pending = true;
        form->ScrollRequestY().pending = true;
        child.ClearZoomCenter();
    }
    auto clamp = [](CNPForm::SCROLLREQUEST& request, int32_t& position, int32_t placed, int32_t seen) {
        if (!request.pending) return;
        if (int64_t{placed} - position < seen) position = placed - seen;
        if (position < 0) position = 0;
        request.pending = false;
    };
    clamp(form->ScrollRequestX(), m_scrollX, pw, vw);
    clamp(form->ScrollRequestY(), m_scrollY, ph, vh);
    if (CNPScrollControl* bar = GetHScrollBar()) bar->SetValue(m_scrollX);
    if (CNPScrollControl* bar = GetVScrollBar()) bar->SetValue(m_scrollY);

    CNPScrollableObject::Draw(dc, content, zoomX, zoomY);

    m_contentRect = {float(visible.left), float(visible.top), float(vw), float(vh)};
    form->GetSettings().fillOpacity = m_settings.FillAlpha;
    form->ScrollRequestX().position = m_scrollX;
    form->ScrollRequestY().position = m_scrollY;
    child.DrawForm(*dc, visible, m_formRect, m_settings.ClipView != 0);

    DrawFrameParts(*dc, zoomX, zoomY);
}
