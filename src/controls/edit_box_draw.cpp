// CNPEditBox drawing: background and border, the text at rest (place-holder, password stars, the
// multi-line block), and keeping the open input window over the box while it is drawn.
// Not here: properties and the input itself (edit_box.cpp).
#include "controls/edit_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/control_drawing.h"
#include "controls/in_place_edit.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using platform::DeviceContext;
using platform::Rect;
using platform::TextFormat;

}  // namespace

void CNPEditBox::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    const bool enabled = IsImageEnabledInTree();
    Rect inner = controls::DrawBackgroundAndBorder(
        *dc, viewRect, zoomX, zoomY, enabled, m_prop.border,
        controls::MakeFill(m_prop.fill.fill, m_prop.fill.fillColor, m_prop.fill.fillStyle));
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
        controls::DrawTextScaled(dc, inner, scaleX, scaleY, m_prop.placeHolder.view(), true, m_prop.textFont,
                                 m_prop.placeHolderColor.GetColor(), flags);
        return;
    }
    static constexpr uint32_t kAlignX[] = {TextFormat::kLeft, TextFormat::kCenter, TextFormat::kRight};
    static constexpr uint32_t kAlignY[] = {TextFormat::kTop, TextFormat::kVCenter, TextFormat::kBottom};
    uint32_t flags = TextFormat::kNoPrefix | TextFormat::kSingleLine | kAlignX[std::clamp(m_prop.textAlignX, 0, 2)];
    if (!multi) flags |= kAlignY[std::clamp(m_prop.textAlignY, 0, 2)];
    const uint32_t color = m_prop.textColor.GetColor();
    switch (m_prop.textType) {
        case kTypePassword: {
            const platform::String stars =
                IsDesignMode() ? platform::String(u"***")
                               : platform::String(std::u16string(static_cast<size_t>(m_prop.text.GetLength()), u'*'));
            controls::DrawTextLine(dc, inner, scaleX, scaleY, enabled, stars.view(), color, m_prop.textFont, flags);
            break;
        }
        case kTypeMultiLine:
            // The block of lines is centred vertically whatever TextAlignY says.
            controls::DrawCaptionText(dc, inner, scaleX, scaleY, enabled, m_prop.text.view(), m_prop.textFont, color, 0,
                                      flags | TextFormat::kVCenter);
            break;
        default:
            controls::DrawTextLine(dc, inner, scaleX, scaleY, enabled, m_prop.text.view(), color, m_prop.textFont,
                                   flags);
            break;
    }
}
