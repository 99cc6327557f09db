// The chart driven by its script methods: axes added, addressed by name and deleted with their
// series; labels with escaped line breaks; guide lines; series and values set and read back,
// numbers and date-times; point properties; the palette; argument counts not handled; and
// pictures written as BMP and JPEG files that ImageMagick reads at the size asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart2/chart2.h"
#include "chart2/chart2_test_support.h"
#include "chart2/value_texts.h"
#include "platform/image_file.h"
#include "support/image_files.h"
#include "support/temp_dir.h"
#include "util/datetime_literal_ops.h"

namespace {

using chart2_test::kRed;
using chart2_test::OwnedChart;

// A value of texts or numbers; nullopt entries are none.
CNValue List(std::initializer_list<const char16_t*> texts) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(texts.size()));
    uint32_t i = 0;
    for (const char16_t* t : texts) {
        if (t) v.SetStringAt(t, i);
        ++i;
    }
    return v;
}
CNValue Numbers(std::initializer_list<double> numbers) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(numbers.size()));
    uint32_t i = 0;
    for (double n : numbers) v.SetNumberAt(n, i++);
    return v;
}
// The elements as texts joined by ",", none as "-".
std::string Joined(const CNValue& v) {
    std::string out;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) {
        if (i) out += ",";
        out += v.IsNoneAt(i) ? "-" : v.GetText(i).ToUtf8();
    }
    return out;
}

struct Scripted {
    platform::GuiSession gui;
    OwnedChart chart;

    // Calls a method with the values in call order; the result's text, "" when untouched, or
    // "<unhandled>".
    std::string Call(std::u16string_view method, std::vector<CNValue*> arguments) {
        CNValue::ArgumentList list;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) list.push_back(*it);
        CNValue out;
        if (!chart->CallMethod(method, list, out)) return "<unhandled>";
        return out.IsEmpty() ? "" : out.GetText(0).ToUtf8();
    }
    std::string Call(std::u16string_view method, std::initializer_list<CNValue> values) {
        std::vector<CNValue> held(values);
        std::vector<CNValue*> pointers;
        for (CNValue& v : held) pointers.push_back(&v);
        return Call(method, pointers);
    }
    std::string AxisProperty(const char16_t* axis, const char16_t* name) {
        CNValue a(axis), n(name), out;
        if (Call(u"GetAxisProperty", {&a, &n, &out}) == "F") return "<no axis>";
        return out.GetText(0).ToUtf8();
    }
};

TEST(Chart2Methods, AxesAreAddedNamedAndDeletedWithTheirSeries) {
    Scripted s;
    EXPECT_EQ(s.Call(u"AddAxis", {CNValue(u"Top"), List({u"Title:Upper", u"Divs:4", u"NoColon", u":x"})}), "");
    EXPECT_EQ(s.Call(u"AddAxis", {CNValue(u"top"), List({})}), "F");
    EXPECT_EQ(s.Call(u"AddAxis", {CNValue(u"L"), List({u"Title:Second"})}), "");
    EXPECT_EQ(s.Call(u"AddAxis", {CNValue(u"L")}), "<unhandled>");
    EXPECT_EQ(s.Call(u"GetAxisCount", {CNValue(u"T")}), "1");
    EXPECT_EQ(s.Call(u"GetAxisCount", {CNValue(u"L")}), "2");
    EXPECT_EQ(s.Call(u"GetAxisCount", {CNValue(u"X")}), "F");
    EXPECT_EQ(s.chart->Props().axisXs.top.GetAt(0)->position, chart2::kTop);

    struct Case {
        const char16_t* axis;
        const char* title;
    };
    for (const Case& c : {Case{u"T1", "Upper"},
                          {u"L2", "Second"},
                          {u"B", "<no axis>"},
                          {u"B0", "<no axis>"},
                          {u"B2", "<no axis>"},
                          {u"b1", "<no axis>"}}) {
        SCOPED_TRACE(platform::String(c.axis).ToUtf8());
        EXPECT_EQ(s.AxisProperty(c.axis, u"Title"), c.title);
    }
    EXPECT_EQ(s.AxisProperty(u"T1", u"Divs"), "4");
    // The empty name is the first X axis: Bottom's.
    EXPECT_EQ(s.Call(u"SetAxisProperty", {CNValue(u""), CNValue(u"Title"), CNValue(u"Lower")}), "");
    EXPECT_EQ(s.AxisProperty(u"B1", u"Title"), "Lower");
    EXPECT_EQ(s.Call(u"SetAxisProperty", {CNValue(u"R1"), CNValue(u"Title"), CNValue(u"x")}), "F");
    EXPECT_EQ(s.Call(u"SetAxisProperty", {CNValue(u"B1"), CNValue(u"Title")}), "<unhandled>");

    // Two series on B1/L1, one moved to T1/L2.
    EXPECT_EQ(s.Call(u"AddData", {List({u"Name:one"}), Numbers({1, 2})}), "");
    EXPECT_EQ(s.Call(u"AddData", {List({u"Name:two", u"AxisX:T1", u"AxisY:L2"}), Numbers({3})}), "");
    EXPECT_EQ(s.Call(u"AddData", {List({u"Name:three"}), Numbers({4})}), "");
    EXPECT_EQ(s.Call(u"DelAxis", {CNValue(u"B0")}), "F");
    EXPECT_EQ(s.Call(u"DelAxis", {CNValue(u"Q")}), "F");
    EXPECT_EQ(s.Call(u"DelAxis", {CNValue(u"L7")}), "");  // past the end: nothing
    EXPECT_EQ(s.Call(u"GetDataCount", {}), "3");
    EXPECT_EQ(s.Call(u"DelAxis", {CNValue(u"B1")}), "");
    EXPECT_EQ(s.Call(u"GetDataCount", {}), "1");
    EXPECT_EQ(s.Call(u"GetAxisCount", {CNValue(u"B")}), "0");
    // The first X axis is now Top's.
    EXPECT_EQ(s.AxisProperty(u"", u"Title"), "Upper");
    EXPECT_EQ(s.Call(u"DelAxis", {CNValue(u"L")}), "");
    EXPECT_EQ(s.Call(u"GetDataCount", {}), "0");
    EXPECT_EQ(s.Call(u"GetAxisCount", {CNValue(u"L")}), "0");
    // The first axis of a side takes the side's start gap.
    EXPECT_EQ(s.Call(u"AddAxis", {CNValue(u"R"), List({u"TickSize:7"})}), "");
    EXPECT_EQ(s.chart->FindAxis(u"R1")->startGap, s.chart->Props().axisYs.right.firstGap);
    EXPECT_EQ(s.chart->FindAxis(u"R1")->tickSize, 7);
    EXPECT_EQ(s.Call(u"ClearAxis", {}), "");
    for (const char16_t* side : {u"T", u"B", u"L", u"R"}) EXPECT_EQ(s.Call(u"GetAxisCount", {CNValue(side)}), "0");

    // A chart without axes still paints its background, and scripts can start again.
    platform::Image image(100, 80, chart2_test::kWhite);
    platform::DeviceContext dc(image);
    s.chart->Draw(&dc, platform::Rect{0, 0, 100, 80}, 1.0, 1.0);
    EXPECT_EQ(s.Call(u"AddData", {List({}), Numbers({1})}), "");
    EXPECT_EQ(s.chart->Props().datas.GetAt(0)->axisX, nullptr);
}

TEST(Chart2Methods, LabelsKeepLineBreaksAndTheirValues) {
    Scripted s;
    EXPECT_EQ(s.Call(u"SetAxisLabel", {CNValue(u""), List({u"one\\ntwo", u"b", u"c"}), Numbers({5})}), "");
    const chart2::AxisX& x = *s.chart->GetFirstAxisX();
    EXPECT_EQ(x.labels.useLabels, 1);
    ASSERT_EQ(x.labels.Size(), 3);
    EXPECT_EQ(x.labels.GetAt(0)->text.ToUtf8(), "one\ntwo");
    CNValue texts, values, name(u"B1");
    EXPECT_EQ(s.Call(u"GetAxisLabel", {&name, &texts, &values}), "");
    EXPECT_EQ(Joined(texts), "one\\ntwo,b,c");
    EXPECT_EQ(Joined(values), "5,-,-");
    // The short forms address the first X axis; a missing axis answers false.
    EXPECT_EQ(s.Call(u"SetLabel", {List({u"p", u"q"})}), "");
    EXPECT_EQ(s.Call(u"GetLabel", {&texts}), "");
    EXPECT_EQ(Joined(texts), "p,q");
    EXPECT_EQ(x.labels.labelsHaveValues, 0);
    EXPECT_EQ(s.Call(u"SetAxisLabel", {CNValue(u"T1"), List({u"x"})}), "F");
    EXPECT_EQ(s.Call(u"ClearAxis", {}), "");
    EXPECT_EQ(s.Call(u"SetLabel", {List({u"x"})}), "F");
}

TEST(Chart2Methods, GuideLinesAddedDeletedAndClearedBesideHiddenAxes) {
    Scripted s;
    EXPECT_EQ(s.Call(u"AddAxis", {CNValue(u"L"), List({u"Show:0"})}), "");
    for (const char16_t* axis : {u"", u"L1", u"L1", u"L2"})
        EXPECT_EQ(s.Call(u"AddAxisGuideLine", {CNValue(axis), List({u"StartValue:10", u"LineWidth:3"})}), "");
    EXPECT_EQ(s.Call(u"AddAxisGuideLine", {CNValue(u"R1"), List({})}), "F");
    const chart2::Axis& l1 = *s.chart->FindAxis(u"L1");
    ASSERT_EQ(l1.guideLines.Size(), 2);
    EXPECT_EQ(l1.guideLines.GetAt(0)->startValue, 10.0);
    EXPECT_EQ(l1.guideLines.GetAt(0)->lineWidth, 3);

    EXPECT_EQ(s.Call(u"DelAxisGuideLine", {CNValue(u"L1"), CNValue(2.0)}), "F");
    EXPECT_EQ(s.Call(u"DelAxisGuideLine", {CNValue(u"L1"), CNValue(0.0)}), "");
    EXPECT_EQ(l1.guideLines.Size(), 1);
    EXPECT_EQ(s.Call(u"DelAxisGuideLine", {CNValue(u"L1"), CNValue(-1.0)}), "");
    EXPECT_EQ(l1.guideLines.Size(), 0);
    // The empty name clears all but the hidden Y axis' lines.
    EXPECT_EQ(s.Call(u"DelAxisGuideLine", {CNValue(u""), CNValue(7.0)}), "");
    EXPECT_EQ(s.chart->FindAxis(u"B1")->guideLines.Size(), 0);
    EXPECT_EQ(s.chart->FindAxis(u"L2")->guideLines.Size(), 1);
    EXPECT_EQ(s.Call(u"ClearAxisGuideLine", {}), "");
    EXPECT_EQ(s.chart->FindAxis(u"L2")->guideLines.Size(), 1);
}

TEST(Chart2Methods, SeriesAndValuesAreSetAndReadBack) {
    Scripted s;
    EXPECT_EQ(s.Call(u"AddData",
                     {List({u"Name:cat", u"RenderType:LINE"}), Numbers({1, 2, 3, 4, 5}), List({u"first", nullptr})}),
              "");
    EXPECT_EQ(s.Call(u"AddData", {List({})}), "<unhandled>");
    CNValue no(0.0), all(-1.0), ys, cs, xs, zs;
    EXPECT_EQ(s.Call(u"SetValue", {CNValue(0.0), CNValue(3.0), Numbers({10, 20, 30, 40}), List({u"c3"})}), "");
    EXPECT_EQ(s.Call(u"GetValue", {&no, &all, &ys, &cs}), "");
    EXPECT_EQ(Joined(ys), "1,2,3,10,20");
    EXPECT_EQ(Joined(cs), "first,-,-,c3,-");
    EXPECT_EQ(s.Call(u"SetValue", {CNValue(0.0), CNValue(5.0), Numbers({1})}), "F");
    EXPECT_EQ(s.Call(u"SetValue", {CNValue(0.0), CNValue(-1.0), Numbers({1})}), "F");
    EXPECT_EQ(s.Call(u"GetXYValue", {&no, &all, &xs, &ys}), "F");
    EXPECT_EQ(s.Call(u"SetXYValue", {CNValue(0.0), CNValue(0.0), Numbers({1}), Numbers({1})}), "F");
    CNValue name(u"Name"), got;
    EXPECT_EQ(s.Call(u"GetDataProperty", {&no, &name, &got}), "");
    EXPECT_EQ(got.GetText(0).ToUtf8(), "cat");

    // XY and XYZ series refuse lists of different lengths before changing anything.
    EXPECT_EQ(s.Call(u"AddXYData", {List({}), Numbers({1, 2}), Numbers({3})}), "F");
    EXPECT_EQ(s.Call(u"AddXYZData", {List({}), Numbers({1}), Numbers({3}), Numbers({4, 5})}), "F");
    EXPECT_EQ(s.Call(u"GetDataCount", {}), "1");
    EXPECT_EQ(s.Call(u"AddXYZData", {List({u"Name:xyz"}), Numbers({1, 2}), Numbers({3, 4}), Numbers({5, 6})}), "");
    EXPECT_EQ(s.Call(u"SetXYZValue", {CNValue(1.0), CNValue(1.0), Numbers({7}), Numbers({8}), Numbers({9})}), "");
    CNValue one(1.0), second(1.0);
    EXPECT_EQ(s.Call(u"GetXYZValue", {&one, &all, &xs, &ys, &zs}), "");
    EXPECT_EQ(Joined(xs) + "|" + Joined(ys) + "|" + Joined(zs), "1,7|3,8|5,9");
    EXPECT_EQ(s.Call(u"GetXYValue", {&one, &second, &xs, &ys}), "");
    EXPECT_EQ(Joined(xs) + "|" + Joined(ys), "7|8");

    // An empty series is still added, and reading all of its points clears the variables.
    EXPECT_EQ(s.Call(u"AddData", {List({}), CNValue()}), "");
    CNValue two(2.0);
    EXPECT_EQ(s.Call(u"GetValue", {&two, &all, &ys}), "");
    EXPECT_TRUE(ys.IsEmpty());

    // Deleting series 0 renumbers the others.
    EXPECT_EQ(s.Call(u"DelData", {CNValue(3.0)}), "F");
    EXPECT_EQ(s.Call(u"DelData", {CNValue(0.0)}), "");
    EXPECT_EQ(s.Call(u"GetDataProperty", {&no, &name, &got}), "");
    EXPECT_EQ(got.GetText(0).ToUtf8(), "xyz");
    EXPECT_EQ(s.Call(u"ClearData", {}), "");
    EXPECT_EQ(s.Call(u"GetDataCount", {}), "0");
}

TEST(Chart2Methods, TheFirstValueOfADimensionDecidesDateTimeReading) {
    Scripted s;
    EXPECT_EQ(s.Call(u"AddData", {List({}), List({u"2024/01/02 03:04:05", u"12", nullptr})}), "");
    const chart2::Data& series = *s.chart->Props().datas.GetAt(0);
    bool ok = true;
    const uint64_t utc = util::DateTimeLiteralOps::ParseDateTimeLiteral(u"2024/01/02 03:04:05", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(series.GetAt(0)->y, chart2::FileTimeToSeconds(platform::FileTime{utc}));
    EXPECT_TRUE(chart2::IsNoValue(series.GetAt(1)->y));  // a number read as a date-time
    EXPECT_TRUE(chart2::IsNoValue(series.GetAt(2)->y));
    EXPECT_EQ(series.GetAt(2)->x, 3.0);
    // Number texts make a number dimension.
    EXPECT_EQ(s.Call(u"AddData", {List({}), List({u"12", u"3.5"})}), "");
    EXPECT_EQ(s.chart->Props().datas.GetAt(1)->GetAt(1)->y, 3.5);
}

TEST(Chart2Methods, PointPropertiesByName) {
    Scripted s;
    EXPECT_EQ(s.Call(u"AddData", {List({}), Numbers({1, 2, 3})}), "");
    struct Case {
        const char16_t* name;
        CNValue value;
        const char* read;  // of every point afterwards
    };
    const Case cases[] = {
        {u"Color", List({u"#FF0000", u""}), ",#FF0000,"},
        {u"Y", Numbers({7, 8, 9, 10}), "1,7,8"},
        {u"DisplayValue", List({u"x", nullptr}), "-,x,-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_EQ(s.Call(u"SetValueProperty", {CNValue(0.0), CNValue(1.0), CNValue(c.name), c.value}), "");
        CNValue read, series(0.0), all(-1.0), name(c.name);
        ASSERT_EQ(s.Call(u"GetValueProperty", {&series, &all, &name, &read}), "");
        EXPECT_EQ(Joined(read), c.read);
    }
    EXPECT_EQ(s.chart->Props().datas.GetAt(0)->GetAt(1)->color, kRed);
    for (double point : {-1.0, 3.0})
        EXPECT_EQ(s.Call(u"SetValueProperty", {CNValue(0.0), CNValue(point), CNValue(u"Y"), Numbers({1})}), "F");
    EXPECT_EQ(s.Call(u"SetValueProperty", {CNValue(0.0), CNValue(0.0), CNValue(u"Size"), Numbers({1})}), "F");
    EXPECT_EQ(s.Call(u"GetValueProperty", {CNValue(1.0), CNValue(0.0), CNValue(u"Y"), CNValue()}), "F");
}

TEST(Chart2Methods, PaletteColoursByIndexAndAll) {
    Scripted s;
    CNValue all;
    CNValue::ArgumentList none;
    ASSERT_TRUE(s.chart->CallMethod(u"GetPaletteColor", none, all));
    ASSERT_EQ(all.GetElementCount(), 12u);
    EXPECT_EQ(s.Call(u"GetPaletteColor", {CNValue(12.0)}), all.GetText(0).ToUtf8());
    EXPECT_EQ(s.Call(u"GetPaletteColor", {CNValue(1.0)}), all.GetText(1).ToUtf8());
    EXPECT_EQ(all.GetText(0).ToUtf8().size(), 7u);
}

// The file's format and size: ImageMagick's word for it, or the header's when identify is missing.
std::string FormatAndSize(const std::string& path) {
    if (std::filesystem::exists("/usr/bin/identify")) return testsupport::Identify(path);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> h(26);
    in.read(reinterpret_cast<char*>(h.data()), 26);
    auto le32 = [&](int at) { return h[at] | h[at + 1] << 8 | h[at + 2] << 16 | h[at + 3] << 24; };
    if (h[0] == 'B' && h[1] == 'M') return "BMP3 " + std::to_string(le32(18)) + " " + std::to_string(le32(22));
    if (h[0] == 0xFF && h[1] == 0xD8) {
        const platform::Image image = platform::LoadImageFile(platform::String::FromUtf8(path));
        return "JPEG " + std::to_string(image.GetWidth()) + " " + std::to_string(image.GetHeight());
    }
    return "";
}

TEST(Chart2Methods, TakeImageFileWritesBmpAndJpegAtTheSizeAsked) {
    Scripted s;
    testsupport::TempDir dir("chart2_image");
    ASSERT_FALSE(dir.path().empty());
    s.chart->SetRect(platform::Rect{10, 20, 310, 220});
    auto& props = s.chart->Props();
    props.legend.legendPos = chart2::Legend::kNone;
    props.titles.titlePos = chart2::Titles::kNone;
    EXPECT_EQ(s.Call(u"AddData", {List({u"DataColor:#FF0000"}), Numbers({50, 60, 70})}), "");

    struct Case {
        const char* file;
        const char16_t* type;  // null: the argument left out
        double width, height;
        const char* identified;
    };
    const Case cases[] = {
        {"own.bmp", nullptr, -1, -1, "BMP3 300 200"},
        {"wide.bmp", u"bmp", 600, 100, "BMP3 600 100"},
        {"upper.bmp", u"BMP", -1, -1, "JPEG 300 200"},
        {"small.jpg", u"jpg", 150, 400, "JPEG 150 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.path() + "/" + c.file;
        CNValue file(platform::String::FromUtf8(path).view());
        std::vector<CNValue> args{file};
        if (c.type) args.insert(args.end(), {CNValue(c.type), CNValue(c.width), CNValue(c.height), CNValue(1.0)});
        std::vector<CNValue*> pointers;
        for (CNValue& v : args) pointers.push_back(&v);
        EXPECT_EQ(s.Call(u"TakeImageFile", pointers), "");
        EXPECT_EQ(FormatAndSize(path), c.identified);
    }
    // The picture shows the chart: red columns on white.
    const platform::Image own = platform::LoadImageFile(platform::String::FromUtf8(dir.path() + "/own.bmp"));
    ASSERT_FALSE(own.IsNull());
    EXPECT_EQ(own.GetPixel(1, 1), chart2_test::kWhite);
    EXPECT_TRUE(chart2_test::HasPixelOf(own, platform::Rect{0, 0, 300, 200}, 0));
    // A folder that does not exist leaves no file behind.
    const std::string missing = dir.path() + "/no/such.jpg";
    EXPECT_EQ(s.Call(u"TakeImageFile", {CNValue(platform::String::FromUtf8(missing).view()), CNValue(u"jpg")}), "");
    EXPECT_EQ(testsupport::FilesIn(dir.path()).size(), 4u);
}

}  // namespace
