// Printing a form as a picture: a holder of one picture file that knows its size in 0.01 mm and
// in device pixels, the page layout (margins, a title above, a footer below, the picture fitted
// keeping its aspect ratio) and a one-page print job of an image file. Not here: capturing forms.
#pragma once

#include <cstdint>

#include "base/ref_count.h"
#include "platform/device_context.h"
#include "platform/draw_types.h"
#include "platform/string.h"

// Pictures without a resolution of their own count as shown at this many pixels per inch.
inline constexpr int32_t kPictureDefaultResolution = 96;

// Size in 0.01 mm to device pixels at pixelsPerInch (rounded); the size is changed in place.
void HimetricToDevice(int32_t pixelsPerInch, platform::Size& size);

class CNImageHolderPrint : public CQRefCnt {
public:
    CNImageHolderPrint() = default;
    void Destroy() override { delete this; }

    // Stores the name and drops a picture loaded before.
    void SetFileName(const platform::String& fileName);
    const platform::String& GetFileName() const { return m_fileName; }
    // True when a picture is held or could be read from the file; false for an empty name or a
    // file no image reader understands.
    bool Load();
    // Drops the picture; the sizes are worked out again for the next one.
    void ReleasePicture();
    // Once per picture: its device size for a device of pixelsPerInch. Nothing without a picture.
    void UpdateSize(int32_t pixelsPerInch);
    // The device size (0 before UpdateSize).
    int32_t GetWidth() const { return m_deviceWidth; }
    int32_t GetHeight() const { return m_deviceHeight; }
    // The size in 0.01 mm (0 without a picture).
    int32_t GetHimetricWidth() const { return m_himetricWidth; }
    int32_t GetHimetricHeight() const { return m_himetricHeight; }
    // Loads and sizes the picture and draws it stretched into the rectangle; false (nothing
    // drawn) when it cannot be loaded.
    bool Render(platform::DeviceContext& dc, int32_t pixelsPerInch, int32_t left, int32_t top, int32_t right,
                int32_t bottom);

private:
    ~CNImageHolderPrint() override = default;

    bool m_sizeKnown = false;
    platform::Image m_picture{0, 0};
    int32_t m_deviceWidth = 0;
    int32_t m_deviceHeight = 0;
    int32_t m_himetricWidth = 0;
    int32_t m_himetricHeight = 0;
    platform::String m_fileName;
};

class CPrintPicture {
public:
    CPrintPicture() = default;
    virtual ~CPrintPicture() = default;

    // Lays out one page in rect on a device of pixelsPerInch: 5% margins, the title centred at
    // the top, the footer's baseline on the bottom margin, the picture fitted between them
    // keeping its aspect ratio. Title and footer are drawn also when the picture cannot be loaded.
    void DrawPage(platform::DeviceContext& dc, int32_t pixelsPerInch, const platform::Rect& rect,
                  CNImageHolderPrint& holder, const platform::String& title, const platform::String& footer);
    // Prints the file as one page on the named printer (empty: the default one) with the paper
    // (empty: the printer's), orientation (-1 the printer's, 2 landscape, anything else portrait),
    // title, footer and document name (empty: the title, else "image"). An empty file name does
    // nothing; every failure is written to the trace log. True when the page was printed.
    bool PrintPicture(const platform::String& fileName, const platform::String& printerName,
                      const platform::String& paperName, int32_t orientation, const platform::String& title,
                      const platform::String& footer, const platform::String& documentName);
    // Makes the printer the one the program's printing uses. True when it already is or was
    // chosen (previousName then holds the one before); false after the message box "Failed to
    // select custom printer" when no such printer is known.
    bool SelectCustomPrinter(const platform::String& printerName, platform::String& previousName);
    // The paper code of a paper name ("Letter" 1 ... "Note" 18, ASCII case ignored); 1 for any
    // other name.
    static int32_t PaperSizeFromName(std::u16string_view name);
};

// The printer the program prints on: the one set for the program, else the system's default.
// False (name untouched) when there is none.
bool GetDefaultPrinterName(platform::String& name);
// Sets the printer the program prints on (for this program only; empty: the system's default).
// False when no printer of that name is known.
bool SetDefaultPrinterName(const platform::String& printerName);
