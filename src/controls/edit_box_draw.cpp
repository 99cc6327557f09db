// CNPEditBox drawing: background and border, the text at rest (place-holder, password stars, the
// multi-line block), and keeping the open input window over the box while it is drawn.
// Not here: properties and the input itself (edit_box.cpp).
#include "controls/edit_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/in_place_edit.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::Rect;
using platform::TextFormat;

// The system grey of disabled text.
uint32_t GrayText() {
    const uint32_t color = CQGlobal::GetSysColorByName(u"#Sys.GrayText");
    return color == platform::kNoColor ? 0x6D6D6D : color;
}

// trunc(max(width x min(scaleX, scaleY), 1)).
int32_t ScaledPenWidth(int32_t width, double scaleX, double scaleY) {
    const double scaled = std::max(double(width) * std::min(scaleX, scaleY), 1.0);
    return static_cast<int32_t>(std::min(scaled, 10000.0));
}

// Two edges of one pixel: top and left in the first colour, bottom and right in the second.
void DrawEdges(DeviceContext& dc, Rect& rect, uint32_t topLeft, uint32_t bottomRight) {
    if (rect.IsEmpty()) return;
    dc.FillRect(Rect{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    dc.FillRect(Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    dc.FillRect(Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    dc.FillRect(Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    rect = Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
}

// The background when filled, then the border by its style; the rectangle left inside it.
Rect DrawBackgroundAndBorder(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, bool enabled,
                             const CNBorder& border, const CNPEditBox::FILL& fill) {
    if (rect.IsEmpty()) return rect;
    if (fill.fill) {
        // Hatched styles have no brush in our device context; the box is filled plain.
        const uint32_t color = enabled ? fill.fillColor.GetColor() : objects::ThemeLink(u"@FormColor").GetColor();
        dc.FillRect(rect, color);
    }
    if (!border.border) return rect;
    Rect inner = rect;
    const uint32_t light = border.border3DLight.GetColor();
    const uint32_t shadow = border.border3DShadow.GetColor();
    switch (border.borderStyle.GetValue()) {
        case 1:  // 3D_FRAME: an etched line
            DrawEdges(dc, inner, shadow, light);
            DrawEdges(dc, inner, light, shadow);
            return inner;
        case 2: DrawEdges(dc, inner, light, shadow); return inner;
        case 3: DrawEdges(dc, inner, shadow, light); return inner;
        case 4:
            DrawEdges(dc, inner, light, shadow);
            DrawEdges(dc, inner, light, shadow);
            return inner;
        case 5:
            DrawEdges(dc, inner, shadow, light);
            DrawEdges(dc, inner, shadow, light);
            return inner;
        default: break;
    }
    const int32_t width = ScaledPenWidth(border.borderWidth, scaleX, scaleY);
    const uint32_t color = enabled ? border.borderColor.GetColor() : GrayText();
    if (color != platform::kNoColor) {
        dc.Save();
        dc.SelectBrush(platform::Brush{platform::kNoColor});
        dc.SelectPen(platform::Pen{static_cast<platform::PenStyle>(std::clamp(border.borderLine, 0, 4)), width, color});
        // The pen is centred on the edge pixels: inset by half the width so it lies inside.
        const int32_t half = width / 2;
        dc.Rectangle(Rect{rect.left + half, rect.top + half, rect.right - width + half + 1,
                          rect.bottom - width + half + 1});
        dc.Restore();
    }
    inner = Rect{rect.left + width, rect.top + width, rect.right - width, rect.bottom - width};
    return inner;
}

// One text in the scaled font and colour, transparent background; nothing for an empty text.
void DrawTextScaled(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, std::u16string_view text,
                    const CNFont& font, uint32_t color, uint32_t flags) {
    if (text.empty()) return;
    dc.Save();
    dc.SelectFont(controls::GetScaledLogFont(font, scaleX, scaleY));
    dc.SetTextColor(color);
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    Rect r = rect;
    dc.DrawText(text, r, flags);
    dc.Restore();
}

// The lines of the text as a block centred vertically, each line by the flags.
void DrawCaptionText(DeviceContext& dc, const Rect& rect, double scaleX, double scaleY, std::u16string_view text,
                     const CNFont& font, uint32_t color, uint32_t flags) {
    if (text.empty()) return;
    std::vector<std::u16string_view> lines;
    size_t at = 0;
    while (true) {
        const size_t lf = text.find(u'\n', at);
        lines.push_back(text.substr(at, lf == std::u16string_view::npos ? std::u16string_view::npos : lf - at));
        if (lf == std::u16string_view::npos) break;
        at = lf + 1;
    }
    dc.Save();
    dc.SelectFont(controls::GetScaledLogFont(font, scaleX, scaleY));
    dc.SetTextColor(color);
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    const int32_t lineHeight = std::max(1, dc.GetTextExtent(u"Ag").cy);
    const int64_t total = int64_t{lineHeight} * static_cast<int64_t>(lines.size());
    int64_t top = rect.top + (rect.Height() - total) / 2;
    for (std::u16string_view line : lines) {
        Rect r{rect.left, static_cast<int32_t>(top), rect.right, static_cast<int32_t>(top + lineHeight)};
        dc.DrawText(line, r, (flags & ~(TextFormat::kVCenter | TextFormat::kBottom)) | TextFormat::kSingleLine);
        top += lineHeight;
    }
    dc.Restore();
}

}  // namespace

void CNPEditBox::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const bool enabled = IsImageEnabledInTree();
    Rect inner = DrawBackgroundAndBorder(*dc, viewRect, zoomX, zoomY, enabled, m_prop.border, m_prop.fill);
    inner.left += 1;
    inner.right -= 1;
    if (m_prop.paddingLeft != 0) inner.left = static_cast<int32_t>(inner.left + m_prop.paddingLeft * zoomX);
    if (m_prop.paddingRight != 0) inner.right = static_cast<int32_t>(inner.right - m_prop.paddingRight * zoomX);
    if (m_editing) {
        CNPInPlaceEdit* edit = GetView() ? GetView()->GetInPlaceEdit() : nullptr;
        if (edit != nullptr && edit->GetContainer() == static_cast<CEditContainer*>(this) && edit->GetRect() != inner) {
            const int32_t lineHeight = controls::GetLineHeight(*dc, m_prop.textFont, inner, zoomX, zoomY);
            edit->MoveOver(inner.left, inner.top, inner.right, inner.bottom, lineHeight,
                           controls::GetScaledLogFont(m_prop.textFont, zoomX, zoomY));
        }
        return;
    }
    if (m_editRequest != 0) {
        const bool asClicked = m_editRequest == 1;
        m_editRequest = 0;
        const int32_t lineHeight = controls::GetLineHeight(*dc, m_prop.textFont, inner, zoomX, zoomY);
        BeginEdit(*dc, inner, zoomX, zoomY, asClicked, lineHeight);
        return;
    }
    DrawText(*dc, inner, zoomX, zoomY);
}

void CNPEditBox::DrawText(platform::DeviceContext& dc, const platform::Rect& inner, double scaleX, double scaleY) {
    const bool enabled = IsImageEnabledInTree();
    const bool multi = IsMultiLine();
    if (m_prop.text.IsEmpty() && !m_prop.placeHolder.IsEmpty() &&
        m_prop.placeHolderColor.GetColor() != platform::kNoColor) {
        if (!enabled) return;
        const uint32_t flags =
            TextFormat::kNoPrefix | TextFormat::kSingleLine | TextFormat::kLeft | (multi ? 0 : TextFormat::kVCenter);
        DrawTextScaled(dc, inner, scaleX, scaleY, m_prop.placeHolder.view(), m_prop.textFont,
                       m_prop.placeHolderColor.GetColor(), flags);
        return;
    }
    static constexpr uint32_t kAlignX[] = {TextFormat::kLeft, TextFormat::kCenter, TextFormat::kRight};
    static constexpr uint32_t kAlignY[] = {TextFormat::kTop, TextFormat::kVCenter, TextFormat::kBottom};
    uint32_t flags = TextFormat::kNoPrefix | TextFormat::kSingleLine | kAlignX[std::clamp(m_prop.textAlignX, 0, 2)];
    if (!multi) flags |= kAlignY[std::clamp(m_prop.textAlignY, 0, 2)];
    const uint32_t color = enabled ? m_prop.textColor.GetColor() : GrayText();
    switch (m_prop.textType) {
        case kTypePassword: {
            const platform::String stars =
                IsDesignMode() ? platform::String(u"***")
                               : platform::String(std::u16string(static_cast<size_t>(m_prop.text.GetLength()), u'*'));
            DrawTextScaled(dc, inner, scaleX, scaleY, stars.view(), m_prop.textFont, color, flags);
            break;
        }
        case kTypeMultiLine:
            DrawCaptionText(dc, inner, scaleX, scaleY, m_prop.text.view(), m_prop.textFont, color, flags);
            break;
        default: DrawTextScaled(dc, inner, scaleX, scaleY, m_prop.text.view(), m_prop.textFont, color, flags); break;
    }
}
