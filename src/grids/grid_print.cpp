// CNPGridObject's pictures and printing: the grid drawn on white into a .bmp file, and printing
// page by page through the image printing program, each page repeating the header lines.
// Not here: the drawing itself (grid_draw*.cpp) or the printing program (tools/printimage).
#include <chrono>
#include <thread>

#include "controls/scroll_control.h"
#include "grids/grid_object.h"
#include "objects/view_connection_point.h"
#include "platform/device_context.h"
#include "platform/string_format.h"
#include "project/form_image_export.h"
#include "project/image_encoder.h"

using platform::String;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

// The text with every "[PAGE]" replaced by the page number.
String WithPageNumber(const String& text, int32_t page) {
    String copy = text;
    copy.Replace(u"[PAGE]", platform::Format(u"%d", page).view());
    return copy;
}

}  // namespace

bool CNPGridObject::SaveImageFile(CNPObject* object, platform::Window* /*window*/, platform::DeviceContext* /*dc*/,
                                  std::u16string_view fileName, std::u16string_view /*format*/, int32_t width,
                                  int32_t height) {
    if (!object) return false;
    const platform::Rect own = object->GetRect();
    if (width == -1) width = own.right - own.left;
    if (height == -1) height = own.bottom - own.top;
    platform::Image picture(width, height, kWhite);
    if (picture.IsNull()) return false;
    {
        platform::DeviceContext dc(picture);
        object->Draw(&dc, platform::Rect{0, 0, width, height}, 1.0, 1.0);
    }
    return project::SaveImageFile(picture, String(fileName), project::ImageEncoder::Bmp);
}

bool CNPGridObject::RenderToBitmapFile(std::u16string_view fileName, int32_t width, int32_t height) {
    CNPViewConnectionPoint* view = GetView();
    // The picture is drawn off screen; the window only stands for the screen it matches.
    platform::Window* window = view ? view->GetFrameWnd() : nullptr;
    return SaveImageFile(this, window, nullptr, fileName, u"bmp", width, height);
}

bool CNPGridObject::PrintPages(const PRINTJOB& job) {
    const int32_t keptTop = m_paint.topRow;
    const int32_t keptLeft = m_paint.leftCol;
    const int32_t displayRows = GetDisplayRowCount(false);
    const int32_t displayCols = GetDisplayColCount(false);
    const int32_t headerRows = m_headerRows;
    const int32_t headerCols = m_headerCols;
    const int32_t keptVBar = m_vScrollBar ? m_vScrollBar->GetValue() : 0;
    const int32_t keptHBar = m_hScrollBar ? m_hScrollBar->GetValue() : 0;
    // The scroll bars follow, so a drawing that reads them sees the page's position.
    auto moveTo = [&](int32_t top, int32_t left) {
        m_paint.topRow = top;
        m_paint.leftCol = left;
        if (m_vScrollBar) m_vScrollBar->SetValue(top);
        if (m_hScrollBar) m_hScrollBar->SetValue(left);
    };
    m_paint.printMode = 1;
    if (!job.currentViewOnly) moveTo(0, 0);
    auto restore = [&] {
        moveTo(keptTop, keptLeft);
        if (m_vScrollBar) m_vScrollBar->SetValue(keptVBar);
        if (m_hScrollBar) m_hScrollBar->SetValue(keptHBar);
        m_paint.printMode = 0;
    };

    for (int32_t page = 1;; ++page) {
        project::PrintImageOptions options;
        options.title = WithPageNumber(job.title, page);
        options.footer = WithPageNumber(job.footer, page);
        options.documentName = WithPageNumber(job.document, page);
        options.printer = job.printer;
        options.paper = job.paper;
        options.orientation = job.orientation;
        // The temporary file is removed again when the page cannot be drawn or handed over.
        const bool printed = PrintPictureThroughTempFile(
            [&](const String& file) { return RenderToBitmapFile(file.view(), job.width, job.height); }, options);
        if (!printed) {
            restore();
            return false;
        }
        if (job.currentViewOnly) break;
        const int32_t rowsOnPage = m_paint.shownRows - headerRows;
        const int32_t colsOnPage = m_paint.shownCols - headerCols;
        if (rowsOnPage <= 0 || colsOnPage <= 0) break;
        int32_t top = m_paint.topRow + rowsOnPage;
        int32_t left = m_paint.leftCol;
        if (top >= displayRows) {
            left += colsOnPage;
            top = 0;
            if (left >= displayCols) break;
        }
        moveTo(top, left);
        if (job.pauseMs != 0) std::this_thread::sleep_for(std::chrono::milliseconds(job.pauseMs));
    }
    restore();
    Invalidate(0);
    return true;
}
