// The comment overlay; see comment_overlay.h.
#include "browser/views/comment_overlay.h"

#include <cmath>

#include "browser/views/project_base.h"
#include "objects/style_font.h"
#include "objects/theme_color.h"
#include "platform/device_context.h"
#include "project/form.h"

namespace browser {

namespace {

// The default font record at the form's zoom: its height and width scaled, at least one pixel.
platform::FontRecord ScaledDefaultFont(double zoomX, double zoomY) {
    platform::FontRecord font = CNFont().logFont;
    auto scale = [](int32_t value, double factor) {
        if (value == 0 || !std::isfinite(factor) || factor <= 0) return value;
        const double scaled = std::round(value * factor);
        const double limited = std::fmax(std::fmin(std::fabs(scaled), 32767.0), 1.0);
        return static_cast<int32_t>(value < 0 ? -limited : limited);
    };
    font.height = scale(font.height, zoomY);
    font.width = scale(font.width, zoomX);
    return font;
}

}  // namespace

void DrawCommentOverlay(platform::DeviceContext& dc, CNPForm* form, const ProjectBase* project) {
    if (project == nullptr || project->GetCommentDisplay() == 0) return;
    DrawCommentOverlay(dc, form, project->GetCommentChildLevel(), project->GetCommentProperty().view());
}

void DrawCommentOverlay(platform::DeviceContext& dc, CNPForm* form, int32_t level, std::u16string_view property) {
    if (form == nullptr) return;
    dc.Save();
    dc.SelectFont(ScaledDefaultFont(form->GetZoomX(), form->GetZoomY()));
    dc.SetTextColor(CNThemeColor(platform::String(u"@TextColor")).GetColor());
    dc.SelectBrush(platform::Brush{CNThemeColor(platform::String(u"@FormColor")).GetColor()});
    dc.SelectPen(
        platform::Pen{platform::PenStyle::Solid, 1, CNThemeColor(platform::String(u"@ChartLineColor")).GetColor()});
    dc.SetBkMode(platform::BackgroundMode::Transparent);
    dc.SetTextAlign(0);
    form->DrawPropertyValues(level, property, &dc);
    dc.Restore();
}

}  // namespace browser
