// Colour texts and arithmetic, "#Sys." names, font texts at a set resolution, rectangle union,
// and BMP files checked byte by byte and read back by ImageMagick's identify.
// Drawing with these values is not tested here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "util/global.h"

using platform::FontRecord;
using platform::String;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

TEST(ColorText, FormatsAndReadsColours) {
    struct Case {
        const char16_t* text;
        uint32_t color;
    };
    // Red is the low byte of a colour and the first pair of a text.
    const Case readBack[] = {
        {u"#FF0000", 0x000000FF}, {u"#00FF80", 0x0080FF00}, {u"#0000FF", 0x00FF0000},
        {u"#000000", 0x00000000}, {u"#FFFFFF", 0x00FFFFFF}, {u"", kNone},
    };
    for (const Case& c : readBack) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        EXPECT_EQ(CQGlobal::ColorFromText(c.text), c.color);
        EXPECT_EQ(CQGlobal::FormatColor(c.color), String(c.text));
    }

    // Short texts are numbers, not padded; the first character is never looked at; reading
    // stops at the first character that is no hexadecimal digit; bits above 24 are dropped.
    const Case readOnly[] = {
        {u"#", 0},
        {u"#ff", 0x00FF0000},
        {u"#77A2E", 0x002E7A07},
        {u"xFF0000", 0x000000FF},
        {u"#12G456", 0x00120000},
        {u"#zz", 0},
        {u"#1FF0000", 0x000000FF},
    };
    for (const Case& c : readOnly) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        EXPECT_EQ(CQGlobal::ColorFromText(c.text), c.color);
    }
    EXPECT_EQ(CQGlobal::FormatColor(0x0080FF00), String(u"#00FF80"));
}

TEST(ColorText, SysNamesGiveTheDefaultSystemColours) {
    EXPECT_TRUE(CQGlobal::IsSysColorName(u"#Sys.Window"));
    EXPECT_TRUE(CQGlobal::IsSysColorName(u"#Sys."));
    EXPECT_FALSE(CQGlobal::IsSysColorName(u"#sys.Window"));
    EXPECT_FALSE(CQGlobal::IsSysColorName(u"#FFFFFF"));

    struct Case {
        const char16_t* text;
        uint32_t color;
    };
    const Case cases[] = {
        {u"#Sys.Window", 0x00FFFFFF},     {u"#Sys.WindowText", 0x00000000},
        {u"#Sys.ButtonFace", 0x00F0F0F0}, {u"#Sys.InfoText", 0x00000000},
        {u"#Sys.Info", 0x00E1FFFF},       {u"#Sys.ScrollBar", 0x00C8C8C8},
        {u"#Sys.window", kNone},          {u"#Sys.", kNone},
        {u"#Sys.Window ", kNone},         {u"Window", kNone},
        {u"#Sys.Unknown", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        EXPECT_EQ(CQGlobal::GetSysColorByName(c.text), c.color);
    }

    // Names that share an index give the same colour.
    const std::pair<const char16_t*, const char16_t*> aliases[] = {
        {u"#Sys.Control", u"#Sys.ButtonFace"},
        {u"#Sys.ControlDark", u"#Sys.ButtonShadow"},
        {u"#Sys.ControlLightLight", u"#Sys.ButtonHighlight"},
    };
    for (const auto& [first, second] : aliases) {
        EXPECT_EQ(CQGlobal::GetSysColorByName(first), CQGlobal::GetSysColorByName(second));
    }
}

TEST(ColorArithmetic, LuminanceAndBrightness) {
    EXPECT_DOUBLE_EQ(CQGlobal::GetLuminance(0x00FFFFFF), 255.0);
    EXPECT_DOUBLE_EQ(CQGlobal::GetLuminance(0), 0.0);
    EXPECT_DOUBLE_EQ(CQGlobal::GetLuminance(0x000000FF), 76.245);  // red weighs 0.299
    EXPECT_EQ(CQGlobal::GetLuminanceDifference(0, 0x00FFFFFF), 255);
    EXPECT_EQ(CQGlobal::GetLuminanceDifference(0x000000FF, 0), 76);  // truncated
    EXPECT_EQ(CQGlobal::GetLuminanceDifference(0, 0x000000FF), 76);
    EXPECT_DOUBLE_EQ(CQGlobal::ColorBrightnessSum(0x00010203), 6.0);
    EXPECT_EQ(CQGlobal::ColorDistance(0x00102030, 0x00302010), 0x40);
}

TEST(ColorArithmetic, ShadesAndScaling) {
    struct Case {
        uint32_t color;
        double factor;
        uint32_t result;
    };
    const Case scaled[] = {
        {0x00646464, -0.5, 0x00B1B1B1},  // 100 + 155 / 2, truncated
        {0x00102030, 0.5, 0x00081018},  {0x00102030, 0.0, 0x00000000},
        {0x00102030, -1.0, 0x00FFFFFF}, {0x00808080, 2.0, 0x00FFFFFF},  // out of range: each channel stays whole
        {0x00808080, -2.0, 0x00FFFFFF},
    };
    for (const Case& c : scaled) {
        EXPECT_EQ(CQGlobal::ScaleColor(c.color, c.factor), c.result) << c.color << " by " << c.factor;
    }

    // Light colours get darker by a fifth, dark ones move 80 % toward white.
    EXPECT_EQ(CQGlobal::GetShadeColor(0x00FFFFFF), 0x00CCCCCCu);
    EXPECT_EQ(CQGlobal::GetShadeColor(0x00000000), 0x00CCCCCCu);
    EXPECT_EQ(CQGlobal::GetShadeColor(0x00000064), 0x00CCCCE0u);  // sum 100: 100 + 155 * 0.8
    EXPECT_EQ(CQGlobal::GetShadeColor(0x000000C8), 0x000000A0u);  // sum 200: 200 * 0.8

    EXPECT_EQ(CQGlobal::DarkenColor(0x00203080), 0x00000040u);
    EXPECT_EQ(CQGlobal::LightenColor(0x00F0A010), 0x00FFE050u);
    EXPECT_EQ(CQGlobal::AddToColor(0x00102030, -0x18), 0x00000818u);
    EXPECT_EQ(CQGlobal::AddToColor(0x00102030, 1000), 0x00FFFFFFu);
}

class FontText : public ::testing::Test {
protected:
    void TearDown() override { CQGlobal::SetPixelsPerInch(0); }
};

FontRecord DefaultFont() {
    FontRecord font;
    font.weight = 400;
    font.charSet = 1;
    font.pitchAndFamily = 2;
    return font;
}

TEST_F(FontText, ParsesFieldsUpToTheFirstMissingOne) {
    ASSERT_EQ(CQGlobal::GetPixelsPerInch(), 96);
    struct Case {
        const char16_t* text;
        FontRecord font;
    };
    std::vector<Case> cases;
    FontRecord arial = DefaultFont();
    arial.faceName = u"Arial";
    arial.height = -16;
    cases.push_back({u"Arial,12", arial});

    FontRecord bold = DefaultFont();
    bold.height = -20;
    bold.weight = 700;
    bold.italic = 1;
    cases.push_back({u",-20,0,700,1", bold});

    cases.push_back({u"", DefaultFont()});

    FontRecord all = DefaultFont();
    all.faceName = u"Courier New";
    all.height = 0;
    all.width = 7;
    all.weight = 600;
    all.italic = 1;  // 257 keeps its low byte
    all.underline = 1;
    all.strikeOut = 1;
    all.escapement = 900;
    all.orientation = -450;
    cases.push_back({u"Courier New,0,7,600,257,1,1,900,-450,99", all});

    FontRecord blank = arial;  // numbers may have leading blanks; fields after a missing one stay
    cases.push_back({u"Arial, 12,", blank});

    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).ToUtf8());
        FontRecord font;
        font.quality = 5;  // cleared by the parse
        CQGlobal::ParseFontSpec(font, c.text);
        EXPECT_EQ(font, c.font) << CQGlobal::FormatFontSpec(font).ToUtf8();
    }

    FontRecord font;
    CQGlobal::ParseFontSpec(font, static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(font, DefaultFont());
}

TEST_F(FontText, FormatsAndReadsBack) {
    FontRecord font;
    CQGlobal::ParseFontSpec(font, u"Arial,12");
    const String text = CQGlobal::FormatFontSpec(font);
    EXPECT_EQ(text, String(u"Arial,-16,0,400,0,0,0,0,0"));
    FontRecord again;
    CQGlobal::ParseFontSpec(again, text);
    EXPECT_EQ(again, font);

    // A face longer than the record holds is cut to 31 characters.
    CQGlobal::ParseFontSpec(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij,10");
    EXPECT_EQ(font.faceName, String(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"));
}

TEST_F(FontText, PointsAndPixelsFollowTheResolution) {
    EXPECT_EQ(CQGlobal::PointsToPixels(12), 16);
    EXPECT_EQ(CQGlobal::PointsToPixels(2), 3);  // 2.67 rounds up
    EXPECT_EQ(CQGlobal::PointsToPixels(1), 1);  // 1.33 rounds down
    EXPECT_EQ(CQGlobal::PixelsToPoints(-16), -12);

    CQGlobal::SetPixelsPerInch(108);  // 1.5 pixels per point: halves round away from zero
    EXPECT_EQ(CQGlobal::PointsToPixels(1), 2);
    EXPECT_EQ(CQGlobal::PointsToPixels(-1), -2);
    FontRecord font;
    CQGlobal::ParseFontSpec(font, u"Arial,12");
    EXPECT_EQ(font.height, -18);

    CQGlobal::SetPixelsPerInch(0);
    EXPECT_EQ(CQGlobal::GetPixelsPerInch(), 96);
}

TEST(Rectangles, UnionGrowsToHoldBoth) {
    struct Rect {
        int left, top, right, bottom;
        bool operator==(const Rect&) const = default;
    };
    struct Case {
        Rect a, b, result;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {{0, 0, 10, 10}, {5, 5, 20, 8}, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {7, 7, 7, 7}, {0, 0, 10, 10}},
        {{5, 5, 5, 5}, {7, 7, 7, 7}, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        Rect a = c.a;
        CQGlobal::UnionRectEx(a, c.b);
        EXPECT_EQ(a, c.result);
    }
}

// ---- BMP files.

class BitmapFile : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = ::testing::TempDir() + "bmp_test_" + std::to_string(getpid());
        mkdir(m_folder.c_str(), 0700);
    }
    void TearDown() override { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    std::string PathOf(const char* name) const { return m_folder + "/" + name; }

    static std::vector<uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
    }
    static uint32_t Le16(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

    // What identify makes of the file with a -format text; empty when it cannot read it.
    static std::string Identify(const std::string& path, const std::string& format) {
        const std::string command = "identify -format '" + format + "' '" + path + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {};
        std::string out;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        pclose(pipe);
        return out;
    }
    static bool HaveIdentify() { return std::system("command -v identify >/dev/null 2>&1") == 0; }

    std::string m_folder;
};

TEST_F(BitmapFile, HeaderBlockFollowsTheRoundedDepth) {
    struct Case {
        uint16_t planes;
        uint16_t bits;
        uint32_t colors;     // every depth below 24 bits gets a full table
        uint32_t imageSize;  // for 3 x 2 pixels
    };
    const Case cases[] = {
        {1, 1, 2, 8},   {1, 2, 16, 8},  {1, 4, 16, 8},  {1, 8, 256, 8}, {1, 16, 65536, 16},
        {1, 24, 0, 24}, {1, 32, 0, 24}, {2, 4, 256, 8}, {1, 0, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.planes) + " x " + std::to_string(c.bits));
        util::BitmapDescription bitmap;
        bitmap.width = 3;
        bitmap.height = 2;
        bitmap.planes = c.planes;
        bitmap.bitsPerPixel = c.bits;
        util::BitmapInfo info;
        ASSERT_TRUE(CQGlobal::CreateBitmapInfo(bitmap, info));
        EXPECT_EQ(info.header.size, 40u);
        EXPECT_EQ(info.header.bitCount, c.bits);  // the bitmap's own depth
        EXPECT_EQ(info.header.planes, c.planes);
        EXPECT_EQ(info.header.clrUsed, c.colors);
        EXPECT_EQ(info.colors.size(), c.colors);
        EXPECT_EQ(info.header.sizeImage, c.imageSize);
        EXPECT_EQ(info.header.compression, 0u);
    }

    util::BitmapDescription empty;
    empty.width = 0;
    empty.height = 2;
    empty.bitsPerPixel = 24;
    util::BitmapInfo info;
    EXPECT_FALSE(CQGlobal::CreateBitmapInfo(empty, info));
}

TEST_F(BitmapFile, WritesA24BitImage) {
    // Two rows of three pixels, top row first, blue-green-red order, rows 9 bytes apart.
    const std::vector<uint8_t> pixels = {
        0,   0,   255, 0, 255, 0, 255, 0,   0,    // red, green, blue
        255, 255, 255, 0, 0,   0, 128, 128, 128,  // white, black, grey
    };
    util::BitmapDescription bitmap{3, 2, 1, 24, 9, pixels, {}};
    util::BitmapInfo info;
    ASSERT_TRUE(CQGlobal::CreateBitmapInfo(bitmap, info));
    EXPECT_EQ(info.header.sizeImage, 24u);
    const std::string path = PathOf("rgb.bmp");
    ASSERT_TRUE(CQGlobal::SaveBitmapFile(String::FromUtf8(path), info, bitmap));

    const std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Le32(bytes, 2), 78u);
    EXPECT_EQ(Le32(bytes, 6), 0u);
    EXPECT_EQ(Le32(bytes, 10), 54u);
    EXPECT_EQ(Le32(bytes, 14), 40u);
    EXPECT_EQ(Le32(bytes, 18), 3u);
    EXPECT_EQ(Le32(bytes, 22), 2u);
    EXPECT_EQ(Le16(bytes, 26), 1u);
    EXPECT_EQ(Le16(bytes, 28), 24u);
    EXPECT_EQ(Le32(bytes, 34), 24u);
    // Bottom row first, padded to 12 bytes.
    const std::vector<uint8_t> rows(bytes.begin() + 54, bytes.end());
    const std::vector<uint8_t> expected = {
        255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(rows, expected);

    if (!HaveIdentify()) GTEST_SKIP() << "identify (imagemagick) is not installed";
    EXPECT_EQ(Identify(path, "%m %w %h"), "BMP3 3 2");
    const std::string topLeft = "%[fx:int(255*p{0,0}.r)],%[fx:int(255*p{0,0}.g)],%[fx:int(255*p{0,0}.b)]";
    const std::string bottomRight = "%[fx:int(255*p{2,1}.r)],%[fx:int(255*p{2,1}.g)],%[fx:int(255*p{2,1}.b)]";
    EXPECT_EQ(Identify(path, topLeft), "255,0,0");
    EXPECT_EQ(Identify(path, bottomRight), "128,128,128");
}

TEST_F(BitmapFile, WritesAn8BitImageWithItsPalette) {
    const std::vector<uint8_t> pixels = {1, 2, 3, 0, 0, 1};  // stride 3: no padding in memory
    std::vector<uint32_t> palette(4);
    palette[1] = 0x00FF0000;  // 0x00RRGGBB: red
    palette[2] = 0x0000FF00;
    palette[3] = 0x000000FF;
    util::BitmapDescription bitmap{3, 2, 1, 8, 3, pixels, palette};
    util::BitmapInfo info;
    ASSERT_TRUE(CQGlobal::CreateBitmapInfo(bitmap, info));
    const std::string path = PathOf("indexed.bmp");
    ASSERT_TRUE(CQGlobal::SaveBitmapFile(String::FromUtf8(path), info, bitmap));
    EXPECT_EQ(info.colors[1], 0x00FF0000u);  // the table is taken into the block

    const std::vector<uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 14u + 40u + 1024u + 8u);
    EXPECT_EQ(Le32(bytes, 10), 1078u);
    EXPECT_EQ(Le32(bytes, 46), 256u);
    // Entry 1 as blue, green, red, 0; entries past the palette are black.
    EXPECT_EQ(Le32(bytes, 54 + 4), 0x00FF0000u);
    EXPECT_EQ(Le32(bytes, 54 + 4 * 255), 0u);
    const std::vector<uint8_t> rows(bytes.begin() + 1078, bytes.end());
    EXPECT_EQ(rows, (std::vector<uint8_t>{0, 0, 1, 0, 1, 2, 3, 0}));

    if (!HaveIdentify()) GTEST_SKIP() << "identify (imagemagick) is not installed";
    EXPECT_EQ(Identify(path, "%m %w %h"), "BMP3 3 2");
    EXPECT_EQ(Identify(path, "%[fx:int(255*p{0,0}.r)],%[fx:int(255*p{0,0}.b)]"), "255,0");
    EXPECT_EQ(Identify(path, "%[fx:int(255*p{2,0}.r)],%[fx:int(255*p{2,0}.b)]"), "0,255");
}

TEST_F(BitmapFile, WritesA16BitImageAfterItsFullTable) {
    // 5-5-5 pixels: pure red (0x7C00) and pure blue (0x001F), one row of two.
    const std::vector<uint8_t> pixels = {0x00, 0x7C, 0x1F, 0x00};
    util::BitmapDescription bitmap{2, 1, 1, 16, 4, pixels, {}};
    util::BitmapInfo info;
    ASSERT_TRUE(CQGlobal::CreateBitmapInfo(bitmap, info));
    const std::string path = PathOf("high.bmp");
    ASSERT_TRUE(CQGlobal::SaveBitmapFile(String::FromUtf8(path), info, bitmap));
    const std::vector<uint8_t> bytes = ReadBytes(path);
    const uint32_t offset = 14 + 40 + 65536 * 4;
    ASSERT_EQ(bytes.size(), offset + 4u);
    EXPECT_EQ(Le32(bytes, 10), offset);

    if (!HaveIdentify()) GTEST_SKIP() << "identify (imagemagick) is not installed";
    EXPECT_EQ(Identify(path, "%w %h %[fx:int(255*p{0,0}.r)] %[fx:int(255*p{1,0}.b)]"), "2 1 255 255");
}

TEST_F(BitmapFile, RefusesWhatItCannotWrite) {
    const std::vector<uint8_t> pixels(18);
    util::BitmapDescription bitmap{3, 2, 1, 24, 9, pixels, {}};
    util::BitmapInfo info;
    ASSERT_TRUE(CQGlobal::CreateBitmapInfo(bitmap, info));

    util::BitmapDescription shortRows = bitmap;
    shortRows.pixels = std::span<const uint8_t>(pixels).first(17);
    EXPECT_FALSE(CQGlobal::SaveBitmapFile(String::FromUtf8(PathOf("short.bmp")), info, shortRows));

    util::BitmapDescription taller = bitmap;
    taller.height = 3;
    EXPECT_FALSE(CQGlobal::SaveBitmapFile(String::FromUtf8(PathOf("tall.bmp")), info, taller));

    EXPECT_FALSE(CQGlobal::SaveBitmapFile(String::FromUtf8(PathOf("missing/folder.bmp")), info, bitmap));
    EXPECT_FALSE(CQGlobal::SaveBitmapFile(String(), info, bitmap));

    // A depth that no BMP row has.
    util::BitmapDescription twoBits{3, 2, 1, 2, 1, pixels, {}};
    ASSERT_TRUE(CQGlobal::CreateBitmapInfo(twoBits, info));
    EXPECT_FALSE(CQGlobal::SaveBitmapFile(String::FromUtf8(PathOf("two.bmp")), info, twoBits));

    struct stat st {};
    EXPECT_NE(stat(PathOf("short.bmp").c_str(), &st), 0);  // refused before any file was made
}

}  // namespace
