// Glyph drawing over the device context's pens and brushes, and a cell's picture from a mark
// text or an image file.
// Not here: the kinds' placement of pictures (cell_type_button*.cpp).
#include "grids/celltypes/cell_marks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "grids/grid_object.h"
#include "objects/draw_helpers.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/image_file.h"

namespace grids {

namespace {

constexpr std::u16string_view kMarkPrefix = u"mark:";

int32_t Px(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

}  // namespace

int32_t MarkPenWidth(double scaleX, double scaleY) {
    const double w = 2.0 * std::min(scaleX, scaleY);
    return std::isfinite(w) && w > 1.0 ? static_cast<int32_t>(std::min(w, 64.0)) : 1;
}

void DrawHeaderMark(platform::DeviceContext& dc, const platform::Rect& rect, int32_t mark, uint32_t color,
                    int32_t penWidth) {
    if (mark < MARK_UP || mark > MARK_FILTER || rect.IsEmpty() || color == platform::kNoColor) return;
    const double w = static_cast<double>(rect.Width());
    const double h = static_cast<double>(rect.Height());
    const double s = std::min(w, h);
    const double x0 = rect.left + (w - s) * 0.5;
    const double y0 = rect.top + (h - s) * 0.5;
    const double cy = rect.top + (h - 0.6 * s) * 0.5;  // top of a chevron's box

    dc.Save();
    dc.SelectPen({platform::PenStyle::Solid, std::max(1, penWidth), color});
    dc.SelectBrush({platform::kNoColor});
    auto line = [&](double ax, double ay, double bx, double by) {
        // LineTo leaves its end point out: draw it as a one-point line too.
        dc.MoveTo(Px(ax), Px(ay));
        dc.LineTo(Px(bx), Px(by));
        dc.LineTo(Px(bx) + 1, Px(by));
    };
    auto chevron = [&](double ax, double ay, double bx, double by, double ex, double ey) {
        line(ax, ay, bx, by);
        line(bx, by, ex, ey);
    };
    switch (mark) {
    case MARK_UP:
        chevron(x0, cy + 0.6 * s, x0 + 0.5 * s, cy, x0 + s, cy + 0.6 * s);
        break;
    case MARK_DOWN:
        chevron(x0, cy, x0 + 0.5 * s, cy + 0.6 * s, x0 + s, cy);
        break;
    case MARK_LEFT:
        chevron(x0 + s, cy, x0, cy + 0.3 * s, x0 + s, cy + 0.6 * s);
        break;
    case MARK_RIGHT:
        chevron(x0, cy, x0 + s, cy + 0.3 * s, x0, cy + 0.6 * s);
        break;
    case MARK_CIRCLE:
        dc.SelectBrush({color});
        dc.Ellipse({Px(x0), Px(y0), Px(x0 + s), Px(y0 + s)});
        break;
    case MARK_CROSS:
        line(x0, y0, x0 + s, y0 + s);
        line(x0 + s, y0, x0, y0 + s);
        break;
    case MARK_SEARCH: {
        const double d = 0.75 * s;
        dc.Ellipse({Px(x0), Px(y0), Px(x0 + d), Px(y0 + d)});
        line(x0 + 0.82 * d, y0 + 0.82 * d, rect.right, rect.bottom);
        break;
    }
    case MARK_FILTER:
        line(x0, y0 + 0.2 * s, x0 + s, y0 + 0.2 * s);
        line(x0 + 0.2 * s, y0 + 0.5 * s, x0 + 0.8 * s, y0 + 0.5 * s);
        line(x0 + 0.4 * s, y0 + 0.8 * s, x0 + 0.6 * s, y0 + 0.8 * s);
        break;
    default:
        break;
    }
    dc.Restore();
}

bool DrawMarkText(std::u16string_view text, platform::DeviceContext& dc, const platform::Rect& rect, uint32_t color,
                  int32_t penWidth) {
    if (!text.starts_with(kMarkPrefix)) return false;
    DrawHeaderMark(dc, rect, ::ParseGlyphName(text.substr(kMarkPrefix.size())), color, penWidth);
    return true;
}

int32_t DrawImageFile(platform::DeviceContext& dc, const platform::String& path, const platform::Rect& rect,
                      uint32_t color) {
    if (path.IsEmpty() || rect.IsEmpty()) return 0;
    const platform::Image image = platform::LoadImageFile(path);
    if (image.IsNull()) return 0;
    dc.DrawImage(image, rect, color);
    return 1;
}

int32_t DrawCellImage(platform::DeviceContext& dc, const CNPGridObject* grid, bool& pathDirty,
                      platform::String& resolvedPath, const platform::String& name, const platform::Rect& rect,
                      uint32_t color, int32_t markPenWidth) {
    if (name.IsEmpty()) return 0;
    if (DrawMarkText(name.view(), dc, rect, color, markPenWidth)) return 1;
    if (pathDirty) {
        CNPViewConnectionPoint* view = grid ? grid->GetView() : nullptr;
        resolvedPath = view ? view->ResolveFilePath(name.view(), 0) : name;
        pathDirty = false;
    }
    return DrawImageFile(dc, resolvedPath, rect, color);
}

}  // namespace grids
