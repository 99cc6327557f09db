// Print jobs over Qt: PDF files through the GUI module's PDF writer, PNG files through QImage,
// and printers through the print-support module when the build links it (QT_PRINTSUPPORT_LIB);
// without it the system has no printers here. Pages are rendered images, so what goes to paper
// is exactly what the layout drew.
#include "platform/print_job.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#ifdef QT_PRINTSUPPORT_LIB
#include <QPrinter>
#include <QPrinterInfo>
#endif

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "platform/qt_text.h"

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

// Tenths of a millimetre of the Windows paper codes 1 to 18.
constexpr std::array<PaperSize, 18> kPaperSizes = {{
    {2159, 2794},  // 1 Letter
    {2159, 2794},  // 2 Letter small
    {2794, 4318},  // 3 Tabloid
    {4318, 2794},  // 4 Ledger
    {2159, 3556},  // 5 Legal
    {1397, 2159},  // 6 Statement
    {1842, 2667},  // 7 Executive
    {2970, 4200},  // 8 A3
    {2100, 2970},  // 9 A4
    {2100, 2970},  // 10 A4 small
    {1480, 2100},  // 11 A5
    {2500, 3540},  // 12 B4 (JIS)
    {1820, 2570},  // 13 B5 (JIS)
    {2159, 3302},  // 14 Folio
    {2150, 2750},  // 15 Quarto
    {2540, 3556},  // 16 10 x 14 in
    {2794, 4318},  // 17 11 x 17 in
    {2159, 2794},  // 18 Note
}};

// Pages become images of this many pixels per inch: enough for print, small enough to hold.
constexpr int kFileResolution = 150;
constexpr int kPrinterResolution = 300;

std::mutex g_outputLock;
String g_outputFile;

QImage ToQImage(const Image& image) {
    // Our pixels are B, G, R, A bytes, which is Qt's ARGB32 on a little-endian machine.
    return QImage(image.GetBits(), image.GetWidth(), image.GetHeight(), image.GetStride(), QImage::Format_ARGB32);
}

QPageSize ToQPageSize(int32_t paperCode) {
    const PaperSize size = PaperSizeOfCode(paperCode);
    return QPageSize(QSizeF(size.width / 10.0, size.height / 10.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

QPageLayout::Orientation ToOrientation(int32_t orientation) {
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool EndsWithPdf(const String& path) { return path.EndsWithNoCase(u".pdf"); }

}  // namespace

PaperSize PaperSizeOfCode(int32_t paperCode) {
    if (paperCode < 1 || paperCode > static_cast<int32_t>(kPaperSizes.size())) return kPaperSizes[0];
    return kPaperSizes[static_cast<size_t>(paperCode - 1)];
}

int32_t GetFontDescent(const FontRecord& record) {
    if (!qGuiApp) return 0;
    // The same face and pixel size the device context picks for a character height.
    QFont font;
    if (!record.faceName.IsEmpty()) font.setFamily(ToQString(record.faceName.view()));
    const int64_t pixels = record.height < 0 ? -int64_t{record.height} : record.height;
    if (pixels > 0) font.setPixelSize(static_cast<int>(std::min<int64_t>(pixels, 32767)));
    if (record.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 1, 1000)));
    return QFontMetrics(font).descent();
}

std::vector<String> GetPrinterNames() {
    std::vector<String> names;
#ifdef QT_PRINTSUPPORT_LIB
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQString(name));
#endif
    return names;
}

String GetSystemDefaultPrinter() {
#ifdef QT_PRINTSUPPORT_LIB
    return FromQString(QPrinterInfo::defaultPrinterName());
#else
    return String();
#endif
}

bool PrinterExists(const String& name) {
    if (name.IsEmpty()) return false;
    for (const String& known : GetPrinterNames()) {
        if (EqualsNoCase(known.view(), name.view())) return true;
    }
    return false;
}

void SetPrintOutputFile(const String& path) {
    std::lock_guard<std::mutex> lock(g_outputLock);
    g_outputFile = path;
}

String GetPrintOutputFile() {
    std::lock_guard<std::mutex> lock(g_outputLock);
    return g_outputFile;
}

struct PrintJob::Impl {
    enum class Kind { Pdf, Png, Printer };
    Kind kind = Kind::Pdf;
    String path;
    std::unique_ptr<QPdfWriter> pdf;
#ifdef QT_PRINTSUPPORT_LIB
    std::unique_ptr<QPrinter> printer;
#endif
    std::unique_ptr<QPainter> painter;
    QSize pageSize;
    int resolution = 0;
    int pages = 0;
    std::optional<QImage> lastPage;

    QPagedPaintDevice* Device() {
#ifdef QT_PRINTSUPPORT_LIB
        if (printer) return printer.get();
#endif
        return pdf.get();
    }
};

PrintJob::PrintJob() : m_impl(std::make_unique<Impl>()) {}

PrintJob::~PrintJob() { End(); }

bool PrintJob::Begin(const PrintJobSettings& settings) {
    if (m_impl->resolution != 0 || !qGuiApp || QThread::currentThread() != qGuiApp->thread()) return false;
    auto impl = std::make_unique<Impl>();
    const String output = GetPrintOutputFile();
    const QPageLayout::Orientation orientation = ToOrientation(settings.orientation);
    if (!output.IsEmpty()) {
        impl->path = output;
        const PaperSize paper = PaperSizeOfCode(settings.paperCode == 0 ? 9 : settings.paperCode);
        if (EndsWithPdf(output)) {
            impl->kind = Impl::Kind::Pdf;
            impl->pdf = std::make_unique<QPdfWriter>(ToQString(output.view()));
            impl->pdf->setResolution(kFileResolution);
            impl->pdf->setTitle(ToQString(settings.documentName.view()));
            impl->pdf->setPageLayout(QPageLayout(ToQPageSize(settings.paperCode == 0 ? 9 : settings.paperCode),
                                                 orientation, QMarginsF(0, 0, 0, 0)));
            impl->painter = std::make_unique<QPainter>();
            if (!impl->painter->begin(impl->pdf.get())) return false;
            impl->pageSize = QSize(impl->pdf->width(), impl->pdf->height());
        } else {
            impl->kind = Impl::Kind::Png;
            // The file's page as the printer would have it: the paper at the file resolution.
            int w = static_cast<int>(int64_t{paper.width} * kFileResolution / 254);
            int h = static_cast<int>(int64_t{paper.height} * kFileResolution / 254);
            if ((orientation == QPageLayout::Landscape) != (w > h)) std::swap(w, h);
            impl->pageSize = QSize(w, h);
        }
        impl->resolution = kFileResolution;
    } else {
#ifdef QT_PRINTSUPPORT_LIB
        QString name = ToQString(settings.printerName.view());
        if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty() || !PrinterExists(FromQString(name))) return false;
        impl->kind = Impl::Kind::Printer;
        impl->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impl->printer->setPrinterName(name);
        impl->printer->setResolution(kPrinterResolution);
        impl->printer->setDocName(ToQString(settings.documentName.view()));
        if (settings.paperCode != 0) impl->printer->setPageSize(ToQPageSize(settings.paperCode));
        if (settings.orientation != -1) impl->printer->setPageOrientation(orientation);
        impl->painter = std::make_unique<QPainter>();
        if (!impl->painter->begin(impl->printer.get())) return false;
        impl->pageSize = QSize(impl->printer->width(), impl->printer->height());
        impl->resolution = impl->printer->resolution();
#else
        (void)kPrinterResolution;
        return false;
#endif
    }
    if (impl->pageSize.isEmpty()) return false;
    m_impl = std::move(impl);
    return true;
}

int32_t PrintJob::GetPageWidth() const { return m_impl->pageSize.width(); }
int32_t PrintJob::GetPageHeight() const { return m_impl->pageSize.height(); }
int32_t PrintJob::GetResolution() const { return m_impl->resolution; }

bool PrintJob::PrintPage(const Image& page) {
    if (m_impl->resolution == 0 || page.IsNull()) return false;
    const QImage image = ToQImage(page);
    if (m_impl->kind == Impl::Kind::Png) {
        m_impl->lastPage = image.scaled(m_impl->pageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    } else {
        if (m_impl->pages > 0 && !m_impl->Device()->newPage()) return false;
        m_impl->painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        m_impl->painter->drawImage(QRect(QPoint(0, 0), m_impl->pageSize), image);
    }
    ++m_impl->pages;
    return true;
}

bool PrintJob::End() {
    if (m_impl->resolution == 0) return false;
    bool ok = true;
    if (m_impl->painter && m_impl->painter->isActive()) ok = m_impl->painter->end();
    if (m_impl->kind == Impl::Kind::Png) {
        ok = m_impl->lastPage && m_impl->lastPage->save(ToQString(m_impl->path.view()), "PNG");
    }
    m_impl = std::make_unique<Impl>();
    return ok;
}

}  // namespace platform
