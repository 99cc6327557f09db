// trellane-printimage: prints one image file on a printer, with an optional title above and
// footer below, for the browser's print script methods. Options, one argument each:
//   /file:<path> [/printer:<name>] [/paper:<A4|Letter|...>] [/orient:<portrait|landscape>]
//   [/title:<text>] [/footer:<text>] [/doc:<document name>] [/del]
// Says why on stderr and exits non-zero when it cannot print. Not a viewer or a converter.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

enum ExitCode { kPrinted = 0, kBadOptions = 2, kBadImage = 3, kNoPrinter = 4, kPrintFailed = 5 };

struct Options {
    QString file;
    QString printer;
    QString paper;
    QString orientation;
    QString title;
    QString footer;
    QString documentName;
    bool deleteFile = false;
};

void Complain(const QString& text) { std::fprintf(stderr, "trellane-printimage: %s\n", qUtf8Printable(text)); }

// Options are matched without regard to case, as the browser's own command lines were.
std::optional<Options> ParseOptions(const QStringList& arguments) {
    Options options;
    const std::pair<const char*, QString Options::*> valued[] = {
        {"/file:", &Options::file},          {"/printer:", &Options::printer}, {"/paper:", &Options::paper},
        {"/orient:", &Options::orientation}, {"/title:", &Options::title},     {"/footer:", &Options::footer},
        {"/doc:", &Options::documentName}};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.compare(QLatin1String("/del"), Qt::CaseInsensitive) == 0) {
            options.deleteFile = true;
            continue;
        }
        bool known = false;
        for (const auto& [prefix, member] : valued) {
            if (argument.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
                options.*member = argument.mid(qsizetype(std::strlen(prefix)));
                known = true;
                break;
            }
        }
        if (!known) {
            Complain(QStringLiteral("unknown option \"%1\"").arg(argument));
            return std::nullopt;
        }
    }
    if (options.file.isEmpty()) {
        Complain(QStringLiteral("no image given (/file:<path>)"));
        return std::nullopt;
    }
    return options;
}

std::optional<QPageSize> PageSizeNamed(const QString& name) {
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (size.key().compare(name, Qt::CaseInsensitive) == 0 || size.name().compare(name, Qt::CaseInsensitive) == 0)
            return size;
    }
    return std::nullopt;
}

// Title on top, footer at the bottom, the image scaled to fit between them, centred.
bool PrintImage(QPrinter& printer, const QImage& image, const Options& options) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    area.moveTo(0, 0);
    const qreal gap = area.height() / 50;
    if (!options.title.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        const QRectF used =
            painter.boundingRect(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, options.title);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, options.title);
        area.setTop(used.bottom() + gap);
        font.setBold(false);
        painter.setFont(font);
    }
    if (!options.footer.isEmpty()) {
        const QRectF used =
            painter.boundingRect(area, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, options.footer);
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, options.footer);
        area.setBottom(used.top() - gap);
    }
    if (area.isValid()) {
        QSizeF size = image.size();
        size.scale(area.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(area.center());
        painter.drawImage(target, image);
    }
    return painter.end();
}

int Run(const Options& options) {
    const QImage image(options.file);
    if (image.isNull()) {
        Complain(QStringLiteral("cannot read the image \"%1\"").arg(options.file));
        return kBadImage;
    }
    const QPrinterInfo info =
        options.printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(options.printer);
    if (info.isNull()) {
        Complain(options.printer.isEmpty() ? QStringLiteral("no printer is available on this machine")
                                           : QStringLiteral("no printer named \"%1\"").arg(options.printer));
        return kNoPrinter;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) {
        Complain(QStringLiteral("the printer \"%1\" cannot be used").arg(info.printerName()));
        return kNoPrinter;
    }
    if (!options.paper.isEmpty()) {
        if (const auto size = PageSizeNamed(options.paper))
            printer.setPageSize(*size);
        else
            Complain(QStringLiteral("unknown paper \"%1\"; the printer's default is used").arg(options.paper));
    }
    if (options.orientation.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (options.orientation.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
        printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(options.documentName.isEmpty() ? QFileInfo(options.file).fileName() : options.documentName);
    if (!PrintImage(printer, image, options)) {
        Complain(QStringLiteral("printing on \"%1\" failed").arg(info.printerName()));
        return kPrintFailed;
    }
    return kPrinted;
}

}  // namespace

int main(int argc, char** argv) {
    // Printing needs no screen: without a display, draw off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = ParseOptions(QGuiApplication::arguments());
    if (!options) return kBadOptions;
    const int result = Run(*options);
    // The browser hands the file over for good: it is removed whether or not printing worked.
    if (options->deleteFile && !QFile::remove(options->file))
        Complain(QStringLiteral("cannot delete \"%1\"").arg(options->file));
    return result;
}
