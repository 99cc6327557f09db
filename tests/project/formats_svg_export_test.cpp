// The SVG export over a small project tree: which classes contribute, the exact file text, file
// names kept inside the export folder, a form whose file cannot be made, theme colours, and a real
// renderer drawing the exported line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "formats_test_support.h"
#include "platform/process.h"
#include "project/form_folder.h"
#include "project/svg_export.h"
#include "util/global.h"

namespace {

using formats_test::Add;
using formats_test::Make;
using formats_test::Property;
using platform::String;

CNObject* MakeForm(std::u16string_view name) {
    return Make(u"Form", {{u"Width", CNValue(100.0)}, {u"Height", CNValue(80.0)}}, name);
}

CNObject* MakeLine(double y, const char16_t* colour) {
    return Make(u"Line", {{u"X1", CNValue(10.0)},
                          {u"Y1", CNValue(y)},
                          {u"X2", CNValue(90.0)},
                          {u"Y2", CNValue(y)},
                          {u"LineColor", CNValue(colour)},
                          {u"LineWidth", CNValue(6.0)},
                          {u"Alpha", CNValue(1.0)}});
}

CNObject* MakeRectangle(const char16_t* fill, const char16_t* border) {
    return Make(u"Rectangle", {{u"Left", CNValue(5.0)},
                               {u"Top", CNValue(6.0)},
                               {u"Width", CNValue(20.0)},
                               {u"Height", CNValue(10.0)},
                               {u"FillColor", CNValue(fill)},
                               {u"Alpha", CNValue(0.5)},
                               {u"BorderColor", CNValue(border)},
                               {u"BorderWidth", CNValue(2.0)}});
}

// The root, a folder, and a form "Main" with a line, an ellipse holding a line, and a polyline
// holding a rectangle.
CNObject* MakeProject() {
    CNObject* root = Make(u"Client");
    CNObject* folder = Add(root, new CNPFormFolder());
    CNObject* form = Add(folder, MakeForm(u"Main"));
    Add(form, MakeLine(40.0, u"#FF0000"));
    CNObject* ellipse = Add(form, Make(u"Ellipse"));
    Add(ellipse, MakeLine(70.0, u"#00FF00"));
    CNObject* polyline = Add(form, Make(u"Polyline"));
    Add(polyline, MakeRectangle(u"", u"#0000FF"));
    return root;
}

long CountEntries(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

std::string SvgBytes(std::u16string_view body) {
    return std::string("\xFF\xFE", 2) +
           formats_test::Utf16LeBytes(
               String(u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
                      u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\">\r\n") +
               String(body) + u"</svg>\r\n");
}

TEST(SvgExport, WritesEachFormWithItsLinesAndRectanglesOnly) {
    formats_test::Root project{MakeProject()};
    formats_test::TempFolder folder;
    ExportSvg(String(folder.Path().c_str()), project.object);

    // The ellipse and the line inside it are missing; the rectangle inside the polyline is there,
    // its missing fill written as "none".
    EXPECT_EQ(formats_test::ReadBytes(folder.Path() / "Main.svg"),
              SvgBytes(u"<line x1=\"10\" y1=\"40\" x2=\"90\" y2=\"40\" stroke=\"#FF0000\" stroke-width=\"6\" "
                       u"stroke-opacity=\"1\"/>\r\n"
                       u"<rect x=\"5\" y=\"6\" width=\"20\" height=\"10\" fill=\"none\" fill-opacity=\"0.5\" "
                       u"stroke=\"#0000FF\" stroke-width=\"2\" stroke-opacity=\"0.5\"/>\r\n"));
    EXPECT_EQ(CountEntries(folder.Path()), 1);
}

TEST(SvgExport, FileNamesStayInsideTheFolder) {
    struct Case {
        const char16_t* formName;
        const char* fileName;
    };
    const Case cases[] = {
        {u"Main", "Main.svg"},
        {u"../x", "__x.svg"},
        {u"..", "_.svg"},
        {u"a/b\\c", "a_b_c.svg"},
        {u"c:evil", "c_evil.svg"},
        {u"line\nbreak\t\x7F", "line_break__.svg"},
        {u"a...b", "a_.b.svg"},
        {u"\u5236\u5FA1", "\xE5\x88\xB6\xE5\xBE\xA1.svg"},
        {u"", ".svg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SvgFileNameForForm(c.formName).ToUtf8(), c.fileName);

        formats_test::TempFolder folder;
        const auto inside = folder.Path() / "out";
        formats_test::Root form{MakeForm(c.formName)};
        ExportSvg(String(inside.c_str()), form.object);  // the folder is made when missing
        EXPECT_TRUE(std::filesystem::is_regular_file(inside / c.fileName)) << c.fileName;
        EXPECT_EQ(CountEntries(inside), 1) << c.fileName;
        EXPECT_EQ(CountEntries(folder.Path()), 1) << c.fileName;
    }
}

TEST(SvgExport, AFormThatCannotBeWrittenIsSkippedAndTheOthersAreNot) {
    formats_test::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "Blocked.svg");
    formats_test::Root root{Make(u"Client")};
    CNObject* blocked = Add(root.object, MakeForm(u"Blocked"));
    Add(blocked, MakeForm(u"Inner"));  // not visited with its form
    Add(root.object, MakeForm(u"Open"));
    ExportSvg(String(folder.Path().c_str()), root.object);

    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Blocked.svg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Inner.svg"));
    EXPECT_EQ(formats_test::ReadBytes(folder.Path() / "Open.svg"), SvgBytes(u""));
}

TEST(SvgExport, ShapesOutsideAFormAndUnknownClassesWriteNothing) {
    formats_test::TempFolder folder;
    formats_test::Root line{MakeLine(10.0, u"#FF0000")};
    Add(line.object, MakeForm(u"InsideLine"));  // a form below a shape still gets its file
    formats_test::Root label{Make(u"Label")};
    Add(label.object, MakeForm(u"InsideLabel"));  // unknown classes hide their children
    ExportSvg(String(folder.Path().c_str()), line.object);
    ExportSvg(String(folder.Path().c_str()), label.object);
    ExportSvg(String(folder.Path().c_str()), nullptr);
    EXPECT_EQ(formats_test::ReadBytes(folder.Path() / "InsideLine.svg"), SvgBytes(u""));
    EXPECT_EQ(CountEntries(folder.Path()), 1);
}

TEST(SvgExport, ThemeColoursAreWrittenAsTheirCurrentColour) {
    CQGlobal::Instance().LoadThemes(u"[SVGEXPORTTEST]\nAll=GRAY_3D\n@SvgExportStroke=#12AB34", u"SVGEXPORTTEST");
    formats_test::TempFolder folder;
    formats_test::Root form{MakeForm(u"Themed")};
    Add(form.object, MakeLine(40.0, u"@SvgExportStroke"));
    Add(form.object, MakeLine(50.0, u"@SvgExportNoSuchColour"));
    ExportSvg(String(folder.Path().c_str()), form.object);
    EXPECT_EQ(formats_test::ReadBytes(folder.Path() / "Themed.svg"),
              SvgBytes(u"<line x1=\"10\" y1=\"40\" x2=\"90\" y2=\"40\" stroke=\"#12AB34\" stroke-width=\"6\" "
                       u"stroke-opacity=\"1\"/>\r\n"
                       u"<line x1=\"10\" y1=\"50\" x2=\"90\" y2=\"50\" stroke=\"none\" stroke-width=\"6\" "
                       u"stroke-opacity=\"1\"/>\r\n"));
}

// Runs a program with its arguments; its standard output goes to outputPath when given. The exit
// code, or -1 when it did not start or end.
int RunProgram(const std::vector<String>& arguments, const std::filesystem::path& outputPath = {}) {
    platform::ProcessOptions options;
    int fd = -1;
    if (!outputPath.empty()) {
        fd = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        options.stdoutFd = fd;
    }
    platform::Process process;
    int exitCode = -1;
    const bool started = process.Start(arguments, options);
    if (fd >= 0) close(fd);
    if (!started) return -1;
    // A generous bound against a hung child, not a speed check.
    if (process.Wait(120000, exitCode) != platform::WaitResult::Exited) {
        process.Kill();
        return -1;
    }
    return exitCode;
}

TEST(SvgExport, ARendererDrawsTheExportedLine) {
    formats_test::Root project{MakeProject()};
    formats_test::TempFolder folder;
    ExportSvg(String(folder.Path().c_str()), project.object);
    const auto svg = folder.Path() / "Main.svg";
    const auto png = folder.Path() / "Main.png";
    ASSERT_EQ(RunProgram({u"rsvg-convert", u"-o", String(png.c_str()), String(svg.c_str())}), 0);

    // Size, the red line's middle (opaque red), the missing ellipse's line (nothing drawn), the
    // half-transparent blue border of the rectangle, and an empty corner.
    const auto pixels = folder.Path() / "pixels.txt";
    const auto rgba = [](const char* x, const char* y) {
        const std::string p = std::string("p{") + x + "," + y + "}";
        return "%[fx:int(255*" + p + ".r+0.5)],%[fx:int(255*" + p + ".g+0.5)],%[fx:int(255*" + p +
               ".b+0.5)],%[fx:int(255*" + p + ".a+0.5)]";
    };
    const std::string format =
        "%w %h " + rgba("50", "40") + " " + rgba("50", "70") + " " + rgba("15", "6") + " " + rgba("95", "75");
    ASSERT_EQ(RunProgram({u"identify", u"-format", String(format.c_str()), String(png.c_str())}, pixels), 0);
    const std::string text = formats_test::ReadBytes(pixels);
    EXPECT_TRUE(text.starts_with("100 80 255,0,0,255 0,0,0,0 0,0,255,")) << text;
    EXPECT_TRUE(text.ends_with(" 0,0,0,0")) << text;
}

}  // namespace
