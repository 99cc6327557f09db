// The picture page layout and the one-page print job. The job prints on the printer it is given
// and never changes which printer is the user's default, so other programs are not affected;
// the page is drawn into an image at the printer's resolution and handed to the job whole.
#include "browser/dialogs/print_picture.h"

#include <array>
#include <memory>
#include <mutex>

#include "platform/dialog_driver.h"
#include "platform/font_record.h"
#include "platform/image_file.h"
#include "platform/print_job.h"
#include "util/global.h"

namespace {

struct PaperName {
    std::u16string_view name;
    int32_t code;
};
constexpr std::array<PaperName, 18> kPaperNames = {{
    {u"Letter", 1},
    {u"LetterSmall", 2},
    {u"Tabloid", 3},
    {u"Ledger", 4},
    {u"Legal", 5},
    {u"Statement", 6},
    {u"Executive", 7},
    {u"A3", 8},
    {u"A4", 9},
    {u"A4Small", 10},
    {u"A5", 11},
    {u"B4", 12},
    {u"B5", 13},
    {u"Folio", 14},
    {u"Quarto", 15},
    {u"10X14", 16},
    {u"11X17", 17},
    {u"Note", 18},
}};

struct ReleaseRef {
    void operator()(CQRefCnt* object) const { object->Release(); }
};

// What a print dialog reports when there is no printer to print on.
constexpr int32_t kNoDefaultPrinterError = 0x1008;

std::mutex g_printerLock;
platform::String g_programPrinter;  // empty: the system's default

platform::String ProgramPrinter() {
    std::lock_guard<std::mutex> lock(g_printerLock);
    return g_programPrinter;
}

void SetProgramPrinter(const platform::String& name) {
    std::lock_guard<std::mutex> lock(g_printerLock);
    g_programPrinter = name;
}

int32_t MulDivRounded(int32_t value, int32_t numerator, int32_t denominator) {
    const int64_t product = int64_t{value} * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

platform::FontRecord PageFont() {
    platform::FontRecord font;
    font.height = -31;
    font.weight = platform::FontRecord::kWeightNormal;
    font.charSet = platform::FontRecord::kDefaultCharSet;
    font.pitchAndFamily = platform::FontRecord::kVariablePitch;
    font.faceName = platform::String(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    return font;
}

// The height of one line of the text, measured as the layout measures it.
int32_t MeasureHeight(platform::DeviceContext& dc, const platform::String& text) {
    platform::Rect calc;
    return dc.DrawText(text.view(), calc, platform::TextFormat::kCalcRect | platform::TextFormat::kSingleLine);
}

// Draws one line centred on x with its top at top.
void DrawCentred(platform::DeviceContext& dc, const platform::String& text, int32_t x, int32_t top, int32_t height) {
    const int32_t width = dc.GetTextExtent(text.view()).cx;
    platform::Rect line{x - width, top, x + width, top + height};
    dc.DrawText(text.view(), line,
                platform::TextFormat::kCenter | platform::TextFormat::kSingleLine | platform::TextFormat::kNoPrefix |
                    platform::TextFormat::kNoClip);
}

}  // namespace

void HimetricToDevice(int32_t pixelsPerInch, platform::Size& size) {
    size.cx = MulDivRounded(size.cx, pixelsPerInch, 2540);
    size.cy = MulDivRounded(size.cy, pixelsPerInch, 2540);
}

// ---- CNImageHolderPrint

void CNImageHolderPrint::SetFileName(const platform::String& fileName) {
    m_fileName = fileName;
    ReleasePicture();
}

bool CNImageHolderPrint::Load() {
    if (!m_picture.IsNull()) return true;
    if (m_fileName.IsEmpty()) return false;
    m_picture = platform::LoadImageFile(m_fileName);
    if (m_picture.IsNull()) return false;
    m_himetricWidth = MulDivRounded(m_picture.GetWidth(), 2540, kPictureDefaultResolution);
    m_himetricHeight = MulDivRounded(m_picture.GetHeight(), 2540, kPictureDefaultResolution);
    return true;
}

void CNImageHolderPrint::ReleasePicture() {
    m_picture = platform::Image(0, 0);
    m_sizeKnown = false;
    m_himetricWidth = m_himetricHeight = 0;
}

void CNImageHolderPrint::UpdateSize(int32_t pixelsPerInch) {
    if (m_picture.IsNull() || m_sizeKnown) return;
    platform::Size size{m_himetricWidth, m_himetricHeight};
    HimetricToDevice(pixelsPerInch, size);
    m_deviceWidth = size.cx;
    m_deviceHeight = size.cy;
    m_sizeKnown = true;
}

bool CNImageHolderPrint::Render(platform::DeviceContext& dc, int32_t pixelsPerInch, int32_t left, int32_t top,
                                int32_t right, int32_t bottom) {
    if (!Load()) return false;
    UpdateSize(pixelsPerInch);
    dc.DrawImage(m_picture, platform::Rect{left, top, right, bottom});
    return true;
}

// ---- CPrintPicture

void CPrintPicture::DrawPage(platform::DeviceContext& dc, int32_t pixelsPerInch, const platform::Rect& rect,
                             CNImageHolderPrint& holder, const platform::String& title,
                             const platform::String& footer) {
    const platform::FontRecord font = PageFont();
    const platform::FontRecord previous = dc.SelectFont(font);
    int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const auto dx = static_cast<int32_t>(0.05 * (right - left));
    const auto dy = static_cast<int32_t>(0.05 * (bottom - top));
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;

    int32_t lineHeight = 0;
    const int32_t centre = (left + right) / 2;
    if (!title.IsEmpty()) {
        lineHeight = MeasureHeight(dc, title);
        DrawCentred(dc, title, centre, top, lineHeight);
    }
    if (!footer.IsEmpty()) {
        lineHeight = MeasureHeight(dc, footer);
        // The footer's baseline lies on the bottom edge.
        const int32_t descent = platform::GetFontDescent(font);
        DrawCentred(dc, footer, centre, bottom - lineHeight + descent, lineHeight);
    }
    if (lineHeight != 0) {
        top += lineHeight + dy;
        bottom -= lineHeight + dy;
    }

    // Loaded before sizing: an unloaded holder has no size, and the fit below divides by it.
    if (holder.Load()) {
        holder.UpdateSize(pixelsPerInch);
        const int64_t pw = holder.GetWidth(), ph = holder.GetHeight();
        const int64_t w = right - left, h = bottom - top;
        if (pw > 0 && ph > 0 && w > 0 && h > 0) {
            if (ph * w < h * pw) {  // wider than the area: full width, at the top
                bottom = top + static_cast<int32_t>(w * ph / pw);
            } else {  // full height, centred
                const auto shrink = static_cast<int32_t>((w - h * pw / ph) / 2);
                left += shrink;
                right -= shrink;
            }
            holder.Render(dc, pixelsPerInch, left, top, right, bottom);
        }
    }
    dc.SelectFont(previous);
}

bool CPrintPicture::PrintPicture(const platform::String& fileName, const platform::String& printerName,
                                 const platform::String& paperName, int32_t orientation, const platform::String& title,
                                 const platform::String& footer, const platform::String& documentName) {
    if (fileName.IsEmpty()) return false;
    std::unique_ptr<CNImageHolderPrint, ReleaseRef> holder(new CNImageHolderPrint());
    holder->SetFileName(fileName);
    if (!holder->Load()) {
        CQGlobal::Trace(u"Can't load image. file:%s", fileName);
        return false;
    }

    platform::PrintJobSettings settings;
    if (!printerName.IsEmpty()) {
        if (platform::PrinterExists(printerName)) {
            settings.printerName = printerName;
        } else {
            // The job goes on with the default printer.
            CQGlobal::Trace(u"Setting Default Printer failed. Printer:%s", printerName);
        }
    }
    if (settings.printerName.IsEmpty()) settings.printerName = ProgramPrinter();
    settings.orientation = orientation == -1 ? -1 : (orientation == 2 ? 2 : 1);
    settings.paperCode = paperName.IsEmpty() ? 0 : PaperSizeFromName(paperName.view());
    settings.documentName = !documentName.IsEmpty() ? documentName
                            : !title.IsEmpty()      ? title
                                                    : platform::String(u"image");

    platform::PrintJob job;
    if (!job.Begin(settings)) {
        CQGlobal::Trace(u"The PrintDlg function failed with CommDlgExtendedError=%d", kNoDefaultPrinterError);
        return false;
    }
    const int32_t width = job.GetPageWidth();
    const int32_t height = job.GetPageHeight();
    platform::Image page(width, height);
    {
        platform::DeviceContext dc(page);
        DrawPage(dc, job.GetResolution(), platform::Rect{0, 0, width, height}, *holder, title, footer);
    }
    // Success is reported only once the page has really gone out.
    if (!job.PrintPage(page) || !job.End()) {
        CQGlobal::Trace(u"Printing failed. Title:%s", title);
        return false;
    }
    CQGlobal::Trace(u"Success. Title:%s SizeX:%d, SizeY:%d", title, width, height);
    return true;
}

bool CPrintPicture::SelectCustomPrinter(const platform::String& printerName, platform::String& previousName) {
    platform::String current;
    GetDefaultPrinterName(current);
    if (!current.IsEmpty() && current.EqualsNoCase(printerName.view())) return true;
    if (!platform::PrinterExists(printerName)) {
        platform::ShowDialogMessage(platform::String(), platform::String(u"Failed to select custom printer"));
        return false;
    }
    previousName = current;
    SetProgramPrinter(printerName);
    return true;
}

int32_t CPrintPicture::PaperSizeFromName(std::u16string_view name) {
    for (const PaperName& paper : kPaperNames) {
        if (platform::EqualsNoCase(paper.name, name)) return paper.code;
    }
    return 1;
}

bool GetDefaultPrinterName(platform::String& name) {
    platform::String printer = ProgramPrinter();
    if (printer.IsEmpty()) printer = platform::GetSystemDefaultPrinter();
    if (printer.IsEmpty()) return false;
    name = printer;
    return true;
}

bool SetDefaultPrinterName(const platform::String& printerName) {
    if (!printerName.IsEmpty() && !platform::PrinterExists(printerName)) return false;
    SetProgramPrinter(printerName);
    return true;
}
