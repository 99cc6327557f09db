// The print preview over Qt's preview dialog; see print_preview.h. Pages are rendered as images
// at a fixed resolution, as the print jobs do, so the preview shows exactly what is printed.
#include "platform/print_preview.h"

#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

// Enough for a captured screen on paper, small enough to render at once.
constexpr int kPreviewResolution = 150;

}  // namespace

bool RunPrintPreview(const String& title, const String& documentName, const PrintPageDrawer& drawPage) {
    if (!drawPage || !detail::OwnDialogsUsable()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(kPreviewResolution);
    printer.setDocName(detail::ToQString(documentName.view()));
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(detail::ToQString(title.view()));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        const int width = target->width();
        const int height = target->height();
        Image page(width, height);
        if (page.IsNull()) return;
        {
            DeviceContext dc(page);
            drawPage(dc, width, height, target->resolution());
        }
        // Our pixels are B, G, R, A bytes: Qt's ARGB32 on a little-endian machine.
        const QImage image(page.GetBits(), page.GetWidth(), page.GetHeight(), page.GetStride(), QImage::Format_ARGB32);
        QPainter painter(target);
        painter.drawImage(QRect(0, 0, width, height), image);
    });
    detail::RunOwnDialog(dialog);
    return true;
}

}  // namespace platform
