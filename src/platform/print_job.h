// Print jobs of page images: the printers the system knows, the paper sizes of the Windows
// paper codes, and a job that puts whole-page images on a printer or, while an output file is
// set, into that file (a PDF, or a PNG image of the page). Not here: laying out a page.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device_context.h"
#include "platform/font_record.h"
#include "platform/string.h"

namespace platform {

// A paper size in tenths of a millimetre (portrait: width below height).
struct PaperSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The size of a Windows paper code (1 Letter ... 18 Note); Letter for any other code.
PaperSize PaperSizeOfCode(int32_t paperCode);

// Pixels below the baseline of the font as the device context draws it (used to put a text's
// baseline on a line); 0 without a GUI application.
int32_t GetFontDescent(const FontRecord& font);

// The printers the system reports, in its order; empty when printing has no printer support.
std::vector<String> GetPrinterNames();
// The system's default printer; empty when there is none.
String GetSystemDefaultPrinter();
// True when a printer of that name (ASCII case ignored) is known.
bool PrinterExists(const String& name);

// While set (not empty), jobs write to this native file path instead of a printer: a PDF when
// it ends in ".pdf" (ASCII case ignored), otherwise a PNG image of the job's last page.
void SetPrintOutputFile(const String& path);
// The output file set; empty when jobs go to printers.
String GetPrintOutputFile();

struct PrintJobSettings {
    String printerName;        // empty: the system's default printer
    int32_t paperCode = 0;     // 0: the printer's own paper
    int32_t orientation = -1;  // -1: the printer's own; 1 portrait; 2 landscape
    String documentName;
};

// One document of whole-page images. GUI thread only (a GuiSession or the program's application).
class PrintJob {
public:
    PrintJob();
    ~PrintJob();  // ends an open job as End does
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Opens the job: false (nothing opened) when there is neither an output file nor a printer
    // of that name (or a default one), or the output cannot be started.
    bool Begin(const PrintJobSettings& settings);
    // The page in device pixels and the pixels per inch; 0 before Begin.
    int32_t GetPageWidth() const;
    int32_t GetPageHeight() const;
    int32_t GetResolution() const;
    // Puts the image stretched over a new page; false when the job is not open or the image null.
    bool PrintPage(const Image& page);
    // Ends the document; false when it was not open or its output could not be written.
    bool End();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
