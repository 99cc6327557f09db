// Picture printing and the print dialog: paper names, the page layout checked on the pixels of
// a rendered page (wide, tall, footer only, no picture), one-page jobs written to PDF and PNG
// files, and the print dialog's range buttons, page edits and fit styles through the hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "browser/dialogs/print_dialog.h"
#include "browser/dialogs/print_picture.h"
#include "dialogs_test_support.h"
#include "platform/image_file.h"
#include "platform/print_form.h"
#include "platform/print_job.h"

using namespace dialogstest;
using platform::String;

namespace {

class PrintPictureTest : public DialogsTest {
protected:
    void TearDown() override { platform::SetPrintOutputFile(String()); }

    // A solid blue picture file of the size.
    String Picture(const char* name, int32_t width, int32_t height) {
        platform::Image image(width, height, 0x00FF0000);
        const String path = String::FromUtf8((std::filesystem::path(m_dir.path()) / name).string());
        EXPECT_TRUE(platform::SaveJpegFile(path, image, 100));
        return path;
    }
    String Out(const char* name) { return String::FromUtf8((std::filesystem::path(m_dir.path()) / name).string()); }

    testsupport::TempDir m_dir{"print_picture"};
};

bool IsBlue(uint32_t c) { return (c & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) > 200; }
bool IsDark(uint32_t c) { return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }

// The bounds of the blue pixels (right and bottom exclusive); empty when there are none.
platform::Rect BlueBounds(const platform::Image& page) {
    platform::Rect r{page.GetWidth(), page.GetHeight(), 0, 0};
    for (int32_t y = 0; y < page.GetHeight(); ++y) {
        for (int32_t x = 0; x < page.GetWidth(); ++x) {
            if (!IsBlue(page.GetPixel(x, y))) continue;
            r.left = std::min(r.left, x);
            r.top = std::min(r.top, y);
            r.right = std::max(r.right, x + 1);
            r.bottom = std::max(r.bottom, y + 1);
        }
    }
    return r.right > r.left ? r : platform::Rect{};
}

bool AnyDark(const platform::Image& page, int32_t top, int32_t bottom) {
    for (int32_t y = std::max(top, 0); y < std::min(bottom, page.GetHeight()); ++y) {
        for (int32_t x = 0; x < page.GetWidth(); ++x) {
            if (IsDark(page.GetPixel(x, y))) return true;
        }
    }
    return false;
}

std::string ReadAll(const String& path) {
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PaperNames, NamesSelectTheirCodesWithoutRegardToCase) {
    struct Case {
        std::u16string_view name;
        int32_t code;
    };
    for (const Case& c : {Case{u"Letter", 1}, Case{u"a4", 9}, Case{u"A4Small", 10}, Case{u"b5", 13}, Case{u"10x14", 16},
                          Case{u"11X17", 17}, Case{u"Note", 18}, Case{u"A6", 1}, Case{u"", 1}}) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        EXPECT_EQ(CPrintPicture::PaperSizeFromName(c.name), c.code);
    }
    platform::Size size{2540, 5080};
    HimetricToDevice(96, size);
    EXPECT_EQ(size.cx, 96);
    EXPECT_EQ(size.cy, 192);
}

TEST_F(PrintPictureTest, TheLayoutFitsThePictureBetweenMarginsTitleAndFooter) {
    constexpr int32_t kW = 1000, kH = 1414, kDx = 50, kDy = 70;
    struct Case {
        const char* name;
        int32_t pw, ph;
        std::u16string_view title, footer;
    };
    for (const Case& c : {Case{"wide.jpg", 200, 100, u"Boiler house", u""}, Case{"tall.jpg", 100, 200, u"Boiler", u""},
                          Case{"footer.jpg", 100, 200, u"", u"Page 1"}}) {
        SCOPED_TRACE(c.name);
        CNImageHolderPrint* holder = new CNImageHolderPrint();
        holder->SetFileName(Picture(c.name, c.pw, c.ph));
        platform::Image page(kW, kH);
        {
            platform::DeviceContext dc(page);
            CPrintPicture().DrawPage(dc, 96, platform::Rect{0, 0, kW, kH}, *holder, String(c.title), String(c.footer));
        }
        holder->Release();
        const platform::Rect blue = BlueBounds(page);
        ASSERT_GT(blue.bottom, blue.top);
        const int32_t line = blue.top - 2 * kDy;  // the text line's height above the picture
        EXPECT_GT(line, 10);
        EXPECT_LT(line, 80);
        if (c.pw > c.ph) {  // the full width between the margins, directly under the title
            EXPECT_NEAR(blue.left, kDx, 1);
            EXPECT_NEAR(blue.right, kW - kDx, 1);
            EXPECT_NEAR(blue.bottom - blue.top, (kW - 2 * kDx) / 2, 2);
        } else {  // the full height, centred, the same distance from both edges
            EXPECT_NEAR(blue.bottom, kH - kDy - line - kDy, 1);
            EXPECT_NEAR(blue.right - blue.left, (blue.bottom - blue.top) / 2, 2);
            EXPECT_NEAR(blue.left + blue.right, kW, 2);
        }
        EXPECT_EQ(AnyDark(page, kDy, kDy + line), !c.title.empty());
        EXPECT_EQ(AnyDark(page, kH - kDy - line, kH - kDy + 2), !c.footer.empty());
        EXPECT_FALSE(AnyDark(page, 0, kDy - 1));
    }
}

TEST_F(PrintPictureTest, AMissingPictureStillGetsItsTitle) {
    CNImageHolderPrint* holder = new CNImageHolderPrint();
    holder->SetFileName(Out("missing.jpg"));
    EXPECT_FALSE(holder->Load());
    platform::Image page(400, 400);
    {
        platform::DeviceContext dc(page);
        CPrintPicture().DrawPage(dc, 96, platform::Rect{0, 0, 400, 400}, *holder, String(u"Title"), String());
        EXPECT_FALSE(holder->Render(dc, 96, 0, 0, 400, 400));
    }
    holder->Release();
    EXPECT_EQ(BlueBounds(page).right, 0);
    EXPECT_TRUE(AnyDark(page, 20, 80));
}

TEST_F(PrintPictureTest, AJobPrintsOnePageOnTheChosenPaperAndOrientation) {
    const String picture = Picture("p.jpg", 300, 200);
    struct Case {
        const char* out;
        std::u16string_view paper;
        int32_t orientation;
        int32_t width, height;  // PNG pages at 150 pixels per inch
    };
    for (const Case& c : {Case{"a4.png", u"a4", 1, 1240, 1753}, Case{"a4l.png", u"A4", 2, 1753, 1240},
                          Case{"seven.png", u"A4", 7, 1240, 1753}, Case{"letter.png", u"Unknown", -1, 1275, 1650}}) {
        SCOPED_TRACE(c.out);
        platform::SetPrintOutputFile(Out(c.out));
        EXPECT_TRUE(CPrintPicture().PrintPicture(picture, String(), String(c.paper), c.orientation, String(u"T"),
                                                 String(u"F"), String()));
        const platform::Image page = platform::LoadImageFile(Out(c.out));
        EXPECT_EQ(page.GetWidth(), c.width);
        EXPECT_EQ(page.GetHeight(), c.height);
        EXPECT_GT(BlueBounds(page).right, 0);
    }
    platform::SetPrintOutputFile(Out("job.pdf"));
    EXPECT_TRUE(CPrintPicture().PrintPicture(picture, String(u"No such printer"), String(u"A4"), 2, String(), String(),
                                             String()));
    const std::string pdf = ReadAll(Out("job.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [0 0 842.000000 595.000000]"), std::string::npos);  // A4 landscape in points
    const char kImageTitle[] = "/Title (\xFE\xFF\0i\0m\0a\0g\0e)";                    // the document name, UTF-16
    EXPECT_NE(pdf.find(std::string(kImageTitle, sizeof kImageTitle - 1)), std::string::npos);
}

TEST_F(PrintPictureTest, NothingIsPrintedWithoutAFileOrAPicture) {
    platform::SetPrintOutputFile(Out("none.png"));
    EXPECT_FALSE(CPrintPicture().PrintPicture(String(), String(), String(), -1, String(), String(), String()));
    EXPECT_FALSE(
        CPrintPicture().PrintPicture(Out("missing.jpg"), String(), String(), -1, String(), String(), String()));
    EXPECT_FALSE(std::filesystem::exists(Out("none.png").ToUtf8()));
    platform::SetPrintOutputFile(String());
    if (platform::GetPrinterNames().empty()) {
        EXPECT_FALSE(CPrintPicture().PrintPicture(Picture("q.jpg", 10, 10), String(), String(), -1, String(), String(),
                                                  String()));
        String previous(u"kept");
        String name;
        EXPECT_FALSE(GetDefaultPrinterName(name));
        DialogScript script({[](platform::DialogDriver& d) {
            EXPECT_EQ(d.GetText(platform::kDialogIdStatic).view(), u"Failed to select custom printer");
            d.Click(platform::kDialogIdOk);
        }});
        EXPECT_FALSE(CPrintPicture().SelectCustomPrinter(String(u"Nowhere"), previous));
        EXPECT_EQ(previous.view(), u"kept");
        EXPECT_EQ(script.Opened(), 1);
    }
}

namespace {
class PrintDialogTest : public DialogsTest {};
}  // namespace

TEST_F(PrintDialogTest, TheRangeButtonsPageEditsAndFitStylesBehaveAsDesigned) {
    CNPPrintDialog dialog;
    dialog.m_fit = 1;  // the dialog still opens at the first style
    DialogScript script({[](platform::DialogDriver& d) {
        EXPECT_EQ(d.GetCaption().view(), u"Print");
        EXPECT_EQ(d.GetText(platform::kPrintIdRangeGroup).view(), u"My Print range");
        struct Button {
            int32_t id;
            bool enabled;
        };
        for (const Button& b :
             {Button{platform::kPrintIdRangeAll, false}, Button{platform::kPrintIdRangeFolder, false},
              Button{platform::kPrintIdRangeForm, true}, Button{platform::kPrintIdRangePages, false}}) {
            EXPECT_EQ(d.IsEnabled(b.id), b.enabled) << b.id;
            EXPECT_FALSE(d.IsChecked(b.id)) << b.id;
        }
        EXPECT_FALSE(d.IsEnabled(platform::kPrintIdFrom));
        EXPECT_FALSE(d.IsEnabled(platform::kPrintIdTo));
        EXPECT_EQ(d.GetText(platform::kPrintIdFrom).view(), u"0");
        EXPECT_EQ(d.GetText(platform::kPrintIdTo).view(), u"255");
        EXPECT_EQ(d.GetItems(platform::kPrintIdFitStyle),
                  (std::vector<String>{String(u"Auto Fit1"), String(u"Auto Fit2")}));
        EXPECT_EQ(d.GetSelection(platform::kPrintIdFitStyle), 0);
        EXPECT_FALSE(d.Click(platform::kPrintIdRangePages));
        EXPECT_TRUE(d.Click(platform::kPrintIdRangeForm));
        EXPECT_TRUE(d.SelectItem(platform::kPrintIdFitStyle, 1));
        d.Click(platform::kPrintIdCollate);
        d.Click(platform::kDialogIdOk);
    }});
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.m_range, 2);
    EXPECT_EQ(dialog.m_fit, 1);
    EXPECT_EQ(dialog.m_from, 0);
    EXPECT_EQ(dialog.m_to, 255);
    EXPECT_TRUE(dialog.m_collate);
}

TEST_F(PrintDialogTest, PagesEnablesTheEditsWhoseNumbersAreChecked) {
    CNPPrintDialog dialog;
    dialog.m_range = 3;
    std::vector<bool> enabled;
    String refusal;
    DialogScript script({
        [&](platform::DialogDriver& d) {
            EXPECT_TRUE(d.IsChecked(platform::kPrintIdRangePages));
            enabled.push_back(d.IsEnabled(platform::kPrintIdFrom) && d.IsEnabled(platform::kPrintIdTo));
            d.SetText(platform::kPrintIdFrom, String(u"2"));
            d.SetText(platform::kPrintIdTo, String(u"x"));
            d.Click(platform::kDialogIdOk);  // refused; the next step closes the message
            d.SetText(platform::kPrintIdTo, String(u"9"));
            d.Click(platform::kDialogIdOk);
        },
        [&](platform::DialogDriver& d) {
            refusal = d.GetText(platform::kDialogIdStatic);
            d.Click(platform::kDialogIdOk);
        },
    });
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_EQ(enabled, std::vector<bool>{true});
    EXPECT_FALSE(refusal.IsEmpty());
    EXPECT_EQ(dialog.m_range, 3);
    EXPECT_EQ(dialog.m_from, 2);
    EXPECT_EQ(dialog.m_to, 9);

    DialogScript again({[&](platform::DialogDriver& d) {
        d.Click(platform::kPrintIdRangeForm);
        enabled.push_back(d.IsEnabled(platform::kPrintIdFrom) || d.IsEnabled(platform::kPrintIdTo));
        d.Click(platform::kDialogIdCancel);
    }});
    EXPECT_FALSE(dialog.DoModal());
    EXPECT_EQ(enabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(dialog.m_range, 3);
}
