// A cell's picture from a mark text or an image file, and the marks' pen width.
// Not here: the kinds' placement of pictures (cell_type_button*.cpp).
#include "grids/celltypes/cell_marks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "grids/grid_object.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/image_file.h"

namespace grids {

int32_t MarkPenWidth(double scaleX, double scaleY) {
    const double w = 2.0 * std::min(scaleX, scaleY);
    return std::isfinite(w) && w > 1.0 ? static_cast<int32_t>(std::min(w, 64.0)) : 1;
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
