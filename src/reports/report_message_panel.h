// The panel a report grid shows instead of its cells while it has no report: black, with one
// line of green text centred in the default font at the zoom.
#pragma once

#include <string_view>

#include "platform/device_context.h"

namespace reports {

void DrawReportMessage(platform::DeviceContext& dc, const platform::Rect& rect, double zoomX, double zoomY,
                       std::u16string_view text);

}  // namespace reports
