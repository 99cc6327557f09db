// The time grid's script methods and those of its two registered forms: rows, layouts and bars
// by script, copy and paste, the range setters and the range scroll, the collision test.
// Not here: mouse editing (timegrid_input_test.cpp) or the model's property names.
#include <gtest/gtest.h>

#include "timegrid_input_support.h"
#include "util/datetime_literal_ops.h"

namespace {

using timegridtest::Num;
using timegridtest::Rotary;
using timegridtest::Series;
using timegridtest::Txt;

std::string Local(const platform::OleDate& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(),
                  t.GetHour(), t.GetMinute(), t.GetSecond());
    return text;
}

CNValue At(const platform::OleDate& local) { return CNValue(platform::FileTime{grids::LocalToUtcFileTime(local)}); }

TEST(TimegridMethods, RowsAndLayoutsByScript) {
    Series f(0, 60, 10, 10);
    const struct {
        const char16_t* method;
        std::vector<CNValue> args;
        const char* result;
    } cases[] = {
        {u"AddRow", {Txt(u"r1"), Txt(u"First")}, "true"},
        {u"GetRowCount", {}, "1"},
        {u"SearchRowId", {Txt(u"r1")}, "0"},
        {u"SearchRowId", {Txt(u"First")}, "-1"},
        {u"InsertRow", {Num(-1)}, "false"},
        {u"InsertRow", {Num(5)}, "false"},
        {u"InsertRow", {Num(0), Txt(u"r0")}, "true"},
        {u"SearchRowId", {Txt(u"r1")}, "1"},
        {u"AddBarLayout", {Txt(u"L"), Num(2)}, "true"},
        {u"AddBarLayout", {Txt(u"L")}, "false"},
        {u"GetBarLayoutProperty", {Txt(u"L"), Txt(u"Layer"), CNValue()}, "true"},
        {u"SetBarLayoutProperty", {Txt(u"nobody"), Txt(u"Layer"), Num(7)}, "true"},
        {u"SetBarLayoutProperty", {Txt(u"L"), Txt(u"Nonsense"), Num(7)}, "false"},
        {u"AddBar", {Num(5), Txt(u"b"), CNValue(), CNValue()}, "false"},
        {u"AddBar", {Num(1), Txt(u"b"), CNValue(), CNValue()}, "true"},
        {u"GetBarCount", {Num(1)}, "1"},
        {u"DelRow", {Num(-1)}, "false"},
        {u"DelRow", {Num(0)}, "true"},
        {u"GetBarCount", {Num(0)}, "1"},
        {u"AddBar", {Num(0), Txt(u"b")}, "<unhandled>"},
        {u"NoSuchMethod", {}, "<unhandled>"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Result(c.method, c.args), c.result) << platform::String(c.method).ToUtf8();
    EXPECT_EQ(f.grid->GetStandardLayout().Layer, 7);
    EXPECT_EQ(f.grid->GetRowCount(), 1);
}

TEST(TimegridMethods, CopyPasteAndDeleteWithTheSelection) {
    Series f(2, 60, 10, 10);
    EXPECT_EQ(f.Result(u"Copy", {}), "false");
    const platform::OleDate t = platform::OleDate::FromParts(2030, 5, 1, 10);
    ASSERT_TRUE(f.grid->AddBar(0, u"b", t, grids::AddDays(t, 0.5), u""));
    f.grid->SelectBar(f.grid->GetBarAt(0, 0), 0, 0);
    EXPECT_EQ(f.Result(u"Copy", {}), "true");
    f.grid->SelectCell(0, 1, 0, 1, 0, 1);
    EXPECT_EQ(f.Result(u"Paste", {}), "true");
    EXPECT_EQ(f.Result(u"Paste", {}), "false");  // the same times are in that row already
    EXPECT_EQ(f.grid->GetBarCount(1), 1);
    ASSERT_EQ(f.grid->Named("OnEditorBarAdd").size(), 1u);
    EXPECT_EQ(f.grid->Named("OnEditorBarAdd")[0].rfind("OnEditorBarAdd paste 1 r1 0 b", 0), 0u);

    CNValue row, bar;
    EXPECT_TRUE(f.Call(u"DelRow", {Num(0)}));
    std::vector<CNValue> refs{CNValue(), CNValue()};
    CNValue::ArgumentList list{&refs[1], &refs[0]};
    CNValue result(true);
    ASSERT_TRUE(f.grid->CallMethod(u"GetSelectedBarIndex", list, result));
    EXPECT_EQ(refs[0].GetNumber(0), -1);
    EXPECT_EQ(refs[1].GetNumber(0), -1);
    EXPECT_EQ(f.grid->GetSelectedBar(), nullptr);
}

TEST(TimegridMethods, SeriesRangeSetters) {
    const platform::OleDate ten = platform::OleDate::FromParts(2030, 5, 1, 10);
    const struct {
        const char16_t* method;
        std::vector<CNValue> args;
        const char* result;
        const char* start;
        const char* end;
    } cases[] = {
        {u"SetTimeSpan",
         {Num(0), Num(6), Num(0), Num(0), Txt(u"center")},
         "true",
         "2030-05-01 12:00:00",
         "2030-05-01 18:00:00"},
        {u"SetTimeSpan",
         {Num(0), Num(6), Num(0), Num(0), Txt(u"RIGHT")},
         "true",
         "2030-05-01 14:00:00",
         "2030-05-01 20:00:00"},
        {u"SetTimeSpan", {Num(0), Num(6), Num(0), Num(0)}, "true", "2030-05-01 10:00:00", "2030-05-01 16:00:00"},
        {u"SetTimeRange",
         {At(ten), Num(0), Num(2), Num(0), Num(0), Txt(u"center")},
         "true",
         "2030-05-01 09:00:00",
         "2030-05-01 11:00:00"},
        {u"SetTimeRange", {At(ten), Num(0), Num(2)}, "false", "2030-05-01 10:00:00", "2030-05-01 20:00:00"},
        {u"ScrollTime", {Txt(u"FORWARD")}, "true", "2030-05-01 20:00:00", "2030-05-02 06:00:00"},
        {u"ScrollTime", {Txt(u"zoom"), Num(2)}, "true", "2030-05-01 05:00:00", "2030-05-02 01:00:00"},
        {u"ScrollTime", {Txt(u"zoom")}, "false", "2030-05-01 10:00:00", "2030-05-01 20:00:00"},
        {u"ScrollTime", {Txt(u"span"), Num(-30000)}, "false", "2030-05-01 10:00:00", "2030-05-01 20:00:00"},
        {u"ScrollTime", {Txt(u"sideways")}, "true", "2030-05-01 10:00:00", "2030-05-01 20:00:00"},
    };
    for (const auto& c : cases) {
        Series f(1, 60, 10, 10);
        f.grid->SetRangeStart(ten);
        f.grid->SetRangeEnd(grids::AddDays(ten, 10.0 / 24));
        EXPECT_EQ(f.Result(c.method, c.args), c.result) << platform::String(c.method).ToUtf8();
        EXPECT_EQ(Local(f.grid->GetRangeStart()), c.start) << platform::String(c.method).ToUtf8();
        EXPECT_EQ(Local(f.grid->GetRangeEnd()), c.end) << platform::String(c.method).ToUtf8();
    }
}

TEST(TimegridMethods, SeriesTimeRangeReadsLiteralsAndWritesOnlyWhatIsGiven) {
    Series f(1, 60, 10, 10);
    EXPECT_EQ(f.Result(u"SetTimeRange", {Txt(u"#NOW+1H#"), Txt(u"#NOW+2H#")}), "true");
    EXPECT_NEAR(grids::DiffDays(f.grid->GetRangeStart(), f.grid->GetRangeEnd()) * 24, 1.0, 1e-3);
    std::vector<CNValue> refs{CNValue(0.0), CNValue(0.0)};
    CNValue::ArgumentList list{&refs[0]};
    CNValue result(true);
    ASSERT_TRUE(f.grid->CallMethod(u"GetTimeRange", list, result));
    EXPECT_TRUE(refs[0].IsTimeAt(0));
    EXPECT_EQ(refs[0].GetTime(0), grids::LocalToUtcFileTime(f.grid->GetRangeStart()));
    EXPECT_FALSE(refs[1].IsTimeAt(0));
}

TEST(TimegridMethods, RotaryMethodsCountFromTheRangeStart) {
    Rotary f(3, 60, 10, 10);
    EXPECT_EQ(f.grid->GetColCount(), 25);
    EXPECT_EQ(f.Result(u"AddBar", {Num(0), Txt(u"b"), Num(0), Num(22), Num(0), Num(0), Num(1), Num(2), Num(0)}),
              "<unhandled>");
    EXPECT_EQ(f.Result(u"AddBar", {Num(5), Txt(u"b"), Num(0), Num(1), Num(0), Num(0), Num(0), Num(2), Num(0), Num(0)}),
              "false");
    EXPECT_EQ(f.Result(u"GetTimeRange", {CNValue()}), "<unhandled>");
    EXPECT_EQ(f.Result(u"SetTimeSpan", {Num(0), Num(12), Num(0), Num(0)}), "true");
    EXPECT_EQ(f.grid->GetColCount(), 25);
    EXPECT_EQ(f.Result(u"RefreshScreen", {}), "true");
    EXPECT_EQ(f.grid->GetColCount(), 13);
    EXPECT_EQ(f.Result(u"SetCursorTime", {Num(0), Num(6), Num(30), Num(0)}), "true");
    EXPECT_EQ(Local(f.grid->GetCursorTime()), "2000-01-01 06:30:00");
}

TEST(TimegridMethods, CheckOverlapBarTimeComparesEndPointsOnly) {
    Rotary f(1, 60, 10, 10);
    ASSERT_TRUE(f.Call(u"AddBar", {Num(0), Txt(u"b"), Num(0), Num(1), Num(0), Num(0), Num(0), Num(2), Num(0), Num(0)}));
    const struct {
        double time;
        bool skipBar0;
        const char* result;
    } cases[] = {
        {7200, false, "false"},    // the End of bar 0
        {7200.9, false, "false"},  // rotary seconds are truncated: 7200
        {3660, false, "true"},     // one minute inside: untouched
        {7200, true, "true"},      // bar 0 left out
    };
    for (const auto& c : cases) {
        std::vector<CNValue> args{Num(0), Num(c.time)};
        if (c.skipBar0) args.push_back(Num(0));
        EXPECT_EQ(f.Result(u"CheckOverlapBarTime", args), c.result) << c.time;
    }
    EXPECT_EQ(f.Result(u"CheckOverlapBarTime", {Num(0)}), "<unhandled>");
}

}  // namespace
