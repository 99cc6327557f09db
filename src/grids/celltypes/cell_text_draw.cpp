// Cell text drawing over the device context's text layout: one line centred by the context,
// several lines placed by their measured height.
// Not here: the kinds' choice of colour, alignment or rectangle.
#include "grids/celltypes/cell_text_draw.h"

#include "controls/in_place_edit.h"
#include "objects/style_font.h"
#include "platform/device_context.h"

namespace grids {

namespace {

using platform::TextFormat;

// Selects the zoomed font for the life of the object.
class ScopedCellFont {
public:
    ScopedCellFont(platform::DeviceContext& dc, const CNFont* font, double scaleX, double scaleY) : m_dc(dc) {
        if (font) {
            m_old = dc.SelectFont(controls::GetScaledLogFont(*font, scaleX, scaleY));
            m_selected = true;
        }
    }
    ~ScopedCellFont() {
        if (m_selected) m_dc.SelectFont(m_old);
    }
    ScopedCellFont(const ScopedCellFont&) = delete;
    ScopedCellFont& operator=(const ScopedCellFont&) = delete;

private:
    platform::DeviceContext& m_dc;
    platform::FontRecord m_old;
    bool m_selected = false;
};

}  // namespace

void DrawCellText(platform::DeviceContext& dc, const platform::Rect& rect, double scaleX, double scaleY,
                  std::u16string_view text, uint32_t color, const CellTextLayout& layout, const CNFont* font) {
    if (text.empty() || color == platform::kNoColor || rect.IsEmpty()) return;
    platform::Rect r = rect;
    uint32_t format = TextFormat::kNoPrefix;
    if (layout.alignX == 0) {
        const int32_t pad = static_cast<int32_t>(layout.paddingLeft * scaleX);
        r.left += pad;
        r.right -= pad;
    } else if (layout.alignX == 2) {
        const int32_t pad = static_cast<int32_t>(layout.paddingRight * scaleX);
        r.left += pad;
        r.right -= pad;
        format |= TextFormat::kRight;
    } else {
        format |= TextFormat::kCenter;
    }
    if (layout.ellipsis) format |= TextFormat::kEndEllipsis;

    ScopedCellFont scopedFont(dc, font, scaleX, scaleY);
    const uint32_t oldColor = dc.SetTextColor(color);
    const platform::BackgroundMode oldMode = dc.SetBkMode(platform::BackgroundMode::Transparent);
    if (text.find(u'\n') == std::u16string_view::npos) {
        format |= TextFormat::kSingleLine;
        if (layout.alignY == 1) format |= TextFormat::kVCenter;
        if (layout.alignY == 2) format |= TextFormat::kBottom;
        dc.DrawText(text, r, format);
    } else {
        // The context centres single lines only: place the block by its measured height.
        platform::Rect measure = r;
        const int32_t height = dc.DrawText(text, measure, format | TextFormat::kCalcRect);
        const int64_t room = r.Height() - height;
        if (layout.alignY == 1) r.top += static_cast<int32_t>(room / 2);
        if (layout.alignY == 2) r.top += static_cast<int32_t>(room);
        dc.DrawText(text, r, format);
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}

platform::PointD MeasureCellText(platform::DeviceContext& dc, std::u16string_view text, double scaleX, double scaleY,
                                 const CNFont* font) {
    if (text.empty()) return {};
    ScopedCellFont scopedFont(dc, font, scaleX, scaleY);
    platform::Rect r{0, 0, 0, 0};
    const int32_t height = dc.DrawText(text, r, TextFormat::kNoPrefix | TextFormat::kCalcRect);
    return {static_cast<double>(r.Width()), static_cast<double>(height)};
}

}  // namespace grids
