// Kept text layouts: a text drawn through a kept layout gives DrawText's pixels and answer, at
// the first draw, when drawn again elsewhere, and after each change of text, font, flags or size;
// plain single lines are kept, texts whose layout is not repeated exactly are laid out each time.
#include <gtest/gtest.h>

#include <string>

#include "platform/device_context.h"
#include "platform/images_test_support.h"

namespace {

using platform::DeviceContext;
using platform::FontRecord;
using platform::Image;
using platform::Rect;
using platform::TextFormat;

constexpr uint32_t kWhite = 0x00FFFFFF;

struct Case {
    const char* what;
    bool kept;  // drawn from the kept layout, not laid out at every draw
    std::u16string text;
    Rect rect;
    uint32_t format;
    int32_t fontHeight = -12;
    const char16_t* face = u"";
    bool opaque = false;
    uint8_t underline = 0;
};

constexpr uint32_t kLine = TextFormat::kSingleLine | TextFormat::kNoPrefix;

TEST(DeviceContextKeptText, KeptLayoutsDrawWhatDrawTextDraws) {
    platform::GuiSession gui;
    const Case cases[] = {
        {"centred", true, u"1234", {10, 10, 60, 30}, kLine | TextFormat::kCenter | TextFormat::kVCenter},
        {"left top", true, u"Label", {10, 10, 90, 40}, kLine},
        {"right bottom", true, u"Label", {10, 10, 90, 40}, kLine | TextFormat::kRight | TextFormat::kBottom},
        {"wider than the box", true, u"A rather long caption", {20, 5, 50, 25}, kLine | TextFormat::kCenter},
        {"taller than the box", true, u"Tall", {20, 5, 80, 11}, kLine | TextFormat::kVCenter, -20},
        {"not clipped",
         true,
         u"A rather long caption",
         {20, 5, 50, 25},
         kLine | TextFormat::kCenter | TextFormat::kNoClip},
        {"opaque background", true, u"On grey", {5, 5, 95, 35}, kLine | TextFormat::kCenter, -12, u"", true},
        {"inner spaces", true, u"a  b   c", {5, 5, 95, 35}, kLine | TextFormat::kRight},
        {"spaces at the ends", false, u"  pad  ", {5, 5, 95, 35}, kLine | TextFormat::kCenter},
        {"serif face", true, u"Serif 42", {5, 5, 95, 35}, kLine | TextFormat::kVCenter, -15, u"DejaVu Serif"},
        {"Japanese", true, u"温度 25.4", {5, 5, 95, 35}, kLine | TextFormat::kCenter, -14},
        {"right to left", false, u"\u05e9\u05dc\u05d5\u05dd 12", {5, 5, 95, 35}, kLine | TextFormat::kCenter},
        {"prefix mark", false, u"&File", {5, 5, 95, 35}, TextFormat::kSingleLine},
        {"tab", false, u"a\tb", {5, 5, 95, 35}, kLine},
        {"underlined", false, u"Under", {5, 5, 95, 35}, kLine, -12, u"", false, 1},
        {"ellipsis", false, u"A rather long caption", {5, 5, 45, 35}, kLine | TextFormat::kEndEllipsis},
        {"several lines", false, u"one two three four", {5, 5, 45, 60}, TextFormat::kWordBreak | TextFormat::kNoPrefix},
    };
    platform::TextLayout kept;  // one for all cases: each is a change from the one before
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontRecord font;
        font.height = c.fontHeight;
        font.faceName = platform::String(c.face);
        font.underline = c.underline;
        auto draw = [&](Image& image, platform::TextLayout* layout, int32_t shift) {
            DeviceContext dc(image);
            dc.FillRect({0, 0, 120, 25}, 0x00C0C0C0);
            dc.SelectFont(font);
            dc.SetTextColor(0x00102030);
            dc.SetBkColor(0x0000FFFF);
            dc.SetBkMode(c.opaque ? platform::BackgroundMode::Opaque : platform::BackgroundMode::Transparent);
            Rect r{c.rect.left + shift, c.rect.top + shift, c.rect.right + shift, c.rect.bottom + shift};
            const int32_t answer =
                layout ? dc.DrawText(*layout, c.text, r, c.format) : dc.DrawText(c.text, r, c.format);
            EXPECT_EQ(r, (Rect{c.rect.left + shift, c.rect.top + shift, c.rect.right + shift, c.rect.bottom + shift}));
            return answer;
        };
        for (int32_t shift : {0, 7}) {
            Image expected(120, 80, kWhite);
            Image first(120, 80, kWhite);
            Image again(120, 80, kWhite);
            const int32_t answer = draw(expected, nullptr, shift);
            EXPECT_EQ(draw(first, &kept, shift), answer);
            EXPECT_EQ(draw(again, &kept, shift), answer);
            EXPECT_EQ(images_test::DifferingPixels(first, expected), 0);
            EXPECT_EQ(images_test::DifferingPixels(again, expected), 0);
            EXPECT_EQ(kept.IsKept(), c.kept);
        }
    }
}

}  // namespace
