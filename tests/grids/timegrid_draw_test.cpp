// Time grid bars painted into a real image: placement on the time axis and in the row, layer
// order, the minimum width, the rotary second piece with its handle, and restyling through the
// draw event. Not here: the scale and cursor line, or hit testing (timegrid_input_test.cpp).
#include <gtest/gtest.h>

#include "timegrid_input_support.h"

namespace {

using timegridtest::Num;
using timegridtest::Rotary;
using timegridtest::Txt;

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// Header column 100 wide, header row and data rows 60 high, one hour per 20-pixel column:
// 00:00 of the range sits at x 100, each hour 20 pixels further.
Rotary MakeGrid() { return Rotary(3, 20, 620, 300); }

void AddBar(Rotary& f, int32_t row, int32_t startHour, int32_t endHour, const char16_t* layout = u"") {
    ASSERT_TRUE(f.Call(u"AddBar", {Num(row), Txt(u"b"), Num(0), Num(startHour), Num(0), Num(0), Num(0), Num(endHour),
                                   Num(0), Num(0), Txt(layout)}));
}

TEST(TimegridDraw, BarIsPlacedByItsTimesAndItsLayoutHeight) {
    Rotary f = MakeGrid();
    AddBar(f, 1, 2, 5);
    f.Paint();
    const CNPTimeGrid::Bar* bar = f.grid->GetBarAt(1, 0);
    // Height 0.3 of a 60-pixel row starting at 120: a = 0.35, so 21 to 39 within the row.
    EXPECT_EQ(bar->BodyRect, (platform::Rect{140, 141, 200, 159}));
    EXPECT_EQ(bar->WrapRect, platform::Rect{});
    EXPECT_EQ(f.At(170, 150), kRed);
    EXPECT_NE(f.At(170, 138), kRed);
    EXPECT_NE(f.At(210, 150), kRed);
}

TEST(TimegridDraw, LowerLayersFirstThenListOrder) {
    Rotary f = MakeGrid();
    ASSERT_TRUE(f.Call(u"AddBarLayout", {Txt(u"top"), Num(1)}));
    ASSERT_TRUE(f.Call(u"SetBarLayoutProperty", {Txt(u"top"), Txt(u"FillColor"), Txt(u"#0000FF")}));
    ASSERT_TRUE(f.Call(u"AddBarLayout", {Txt(u"under"), Num(-1)}));
    AddBar(f, 0, 2, 6, u"top");    // layer 1, first in the list
    AddBar(f, 0, 3, 8);            // layer 0
    AddBar(f, 0, 1, 9, u"under");  // layer -1 is drawn too, below the others
    f.Paint();
    EXPECT_EQ(f.At(150, 90), kBlue);  // both cover 04:30: layer 1 wins although listed first
    EXPECT_EQ(f.At(255, 90), kRed);   // 07:45, only layer 0 and the layer -1 bar
    EXPECT_NE(f.grid->GetBarAt(0, 2)->BodyRect, platform::Rect{});
}

TEST(TimegridDraw, NarrowBarIsWidenedAboutItsMiddle) {
    Rotary f = MakeGrid();
    AddBar(f, 0, 5, 5);
    f.Paint();
    const platform::Rect& r = f.grid->GetBarAt(0, 0)->BodyRect;
    EXPECT_EQ(r.left, 196);
    EXPECT_EQ(r.right, 204);
}

TEST(TimegridDraw, RotaryBarPastTheRangeEndShowsAgainAtTheStart) {
    Rotary f = MakeGrid();
    ASSERT_TRUE(
        f.Call(u"AddBar", {Num(0), Txt(u"b"), Num(0), Num(22), Num(0), Num(0), Num(1), Num(2), Num(0), Num(0)}));
    EXPECT_EQ(f.BarProperty(0, 0, u"Start"), "79200");
    EXPECT_EQ(f.BarProperty(0, 0, u"End"), "93600");
    CNPTimeGrid::Bar* bar = f.grid->GetBarAt(0, 0);
    f.grid->SelectBar(bar, 0, 0);
    f.Paint();
    // 22:00 to the range end (the left edge of the last column), and 00:00 to 02:00.
    EXPECT_EQ(bar->BodyRect.left, 540);
    EXPECT_EQ(bar->BodyRect.right, 580);
    EXPECT_EQ(bar->WrapRect.left, 100);
    EXPECT_EQ(bar->WrapRect.right, 140);
    platform::Rect handle;
    f.grid->GetBarHandleRect(*bar, handle, 2, 1.0);
    EXPECT_EQ(handle, (platform::Rect{136, 86, 144, 94}));
    EXPECT_EQ(f.At(136, 90), 0xFFFFFFu);  // the white frame of the end handle
    EXPECT_EQ(f.At(139, 90), 0x000000u);
}

TEST(TimegridDraw, BarStartingAtTheWindowEndIsNotDrawn) {
    Rotary f = MakeGrid();
    AddBar(f, 0, 24, 25);
    AddBar(f, 0, -2, 0);  // ends at the window start: drawn, clamped to the header edge, widened
    f.Paint();
    EXPECT_EQ(f.grid->GetBarAt(0, 0)->BodyRect, platform::Rect{});
    EXPECT_EQ(f.grid->GetBarAt(0, 1)->BodyRect.left, 96);
    EXPECT_EQ(f.grid->GetBarAt(0, 1)->BodyRect.right, 104);
}

TEST(TimegridDraw, DrawEventRestylesTheFillButNotTheHeight) {
    Rotary f = MakeGrid();
    ASSERT_TRUE(f.grid->SetPropertyByName(u"DrawMode", CNValue(u"EVENT")));
    AddBar(f, 0, 2, 5);
    AddBar(f, 1, 2, 5);
    f.grid->handler = [](std::u16string_view name, const std::vector<CNValue*>& args) {
        if (name != u"OnTimeGridDrawBar" || args[0]->GetNumber(0) != 0) return;
        args[4]->SetArraySize(2);
        args[4]->SetStringAt(u"FillColor", 0);
        args[4]->SetStringAt(u"Height", 1);
        args[5]->SetArraySize(2);
        args[5]->SetStringAt(u"#0000FF", 0);
        args[5]->SetNumberAt(0.8, 1);
    };
    f.Paint();
    EXPECT_EQ(f.grid->Named("OnTimeGridDrawBar").size(), 2u);
    EXPECT_EQ(f.grid->Named("OnTimeGridDrawBar")[0], "OnTimeGridDrawBar 0 r0 0 b <> <>");
    EXPECT_EQ(f.At(170, 90), kBlue);
    EXPECT_EQ(f.At(170, 150), kRed);  // the next bar starts again from its own layout
    EXPECT_EQ(f.grid->GetBarAt(0, 0)->BodyRect.top, 81);
    EXPECT_EQ(f.grid->GetBarAt(0, 0)->BodyRect.bottom, 99);
}

TEST(TimegridDraw, DrawEventHandlerDeletingBarsDoesNotDrawThemAfterwards) {
    Rotary f = MakeGrid();
    ASSERT_TRUE(f.grid->SetPropertyByName(u"DrawMode", CNValue(u"EVENT")));
    AddBar(f, 0, 2, 5);
    AddBar(f, 0, 6, 8);
    f.grid->handler = [&](std::u16string_view name, const std::vector<CNValue*>&) {
        if (name == u"OnTimeGridDrawBar") f.grid->ClearRow();
    };
    f.Paint();
    EXPECT_EQ(f.grid->GetRowCount(), 0);
    EXPECT_EQ(f.grid->Named("OnTimeGridDrawBar").size(), 1u);
}

}  // namespace
