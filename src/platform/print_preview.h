// The system's print preview of a one-page document: a modal preview window over the page our
// drawing function lays out, whose own print button prints that same page. Not here: laying
// out a page (the caller's) or printing without a preview (print_job.h).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/device_context.h"
#include "platform/string.h"

namespace platform {

// Draws the page into the device context: the whole page, width x height pixels at
// pixelsPerInch.
using PrintPageDrawer = std::function<void(DeviceContext& dc, int32_t width, int32_t height, int32_t pixelsPerInch)>;

// Shows the preview window, titled title, until the user closes it; the document name names
// a job printed from it. False (nothing shown) without a widget session, off the GUI thread
// or without a drawer.
bool RunPrintPreview(const String& title, const String& documentName, const PrintPageDrawer& drawPage);

}  // namespace platform
