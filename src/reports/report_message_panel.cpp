// The report grids' message panel.
#include "reports/report_message_panel.h"

#include "controls/control_drawing.h"

namespace reports {

void DrawReportMessage(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY,
                       std::u16string_view text) {
    dc.FillRect(rect, 0x000000);
    const platform::FontRecord oldFont = dc.SelectFont(controls::GetScaledLogFont(CNFont(), zoomX, zoomY));
    const uint32_t oldColor = dc.SetTextColor(0x00FF00);
    const platform::BackgroundMode oldMode = dc.SetBkMode(platform::BackgroundMode::Transparent);
    platform::Rect area = rect;
    using platform::TextFormat;
    dc.DrawText(text, area,
                TextFormat::kCenter | TextFormat::kVCenter | TextFormat::kSingleLine | TextFormat::kNoPrefix);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
}

}  // namespace reports
