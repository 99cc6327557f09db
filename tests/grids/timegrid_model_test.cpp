// Tests of the time grid's model and time axis: the time arithmetic, the bar layout, bar,
// row and text vocabularies, the lookups, and the property block with the row-header layout.
// Not here: bar drawing, mouse editing or the script methods.
#include <gtest/gtest.h>

#include <memory>

#include "core/value.h"
#include "core_test_grid.h"
#include "grids/cell_store.h"
#include "grids/timegrid/time_grid.h"
#include "util/datetime_literal_ops.h"

namespace {

using platform::OleDate;

struct Releaser {
    void operator()(CQRefCnt* object) const { object->Release(); }
};

class TestTimeGrid : public CNPTimeGrid {
public:
    void SetTimeMode(int32_t mode) { m_tprop.TimeMode = mode; }
};
using TimeGridPtr = std::unique_ptr<TestTimeGrid, Releaser>;

TimeGridPtr MakeGrid() { return TimeGridPtr(new TestTimeGrid); }

OleDate At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return OleDate::FromParts(y, mo, d, h, mi, s); }

// Bools read as "1"/"0", everything else as its text.
std::string Text(const CNValue& v) {
    const CNValue::ELEMENT* e = v.GetElement(0);
    if (e && e->GetKind() == CNValue::Kind::Bool) return v.GetBool() ? "1" : "0";
    return v.GetText().ToUtf8();
}

TEST(TimeGridAxis, TimeArithmeticTable) {
    // Month offsets ignore the time of day; calendar month steps keep the day.
    EXPECT_EQ(CNPTimeGrid::TimeToOffset(At(2010, 1, 1), At(2010, 1, 16), 60, CNPTimeGrid::kUnitMonth, 1), 29);
    EXPECT_EQ(CNPTimeGrid::TimeToOffset(At(2010, 1, 1, 10), At(2010, 1, 1, 10, 30), 60, CNPTimeGrid::kUnitHour, 1), 30);
    EXPECT_EQ(CNPTimeGrid::TimeToOffset(At(2010, 1, 1, 10), At(2010, 1, 1, 9), 60, CNPTimeGrid::kUnitHour, 2), -30);
    EXPECT_FALSE(CNPTimeGrid::TimeAtColumnOffset(At(2010, 1, 31), CNPTimeGrid::kUnitMonth, 1).IsValid());
    EXPECT_TRUE(grids::TimesEqual(CNPTimeGrid::TimeAtColumnOffset(At(2010, 1, 15), CNPTimeGrid::kUnitMonth, 13),
                                  At(2011, 2, 15)));
    EXPECT_TRUE(grids::TimesEqual(CNPTimeGrid::TimeAtColumnOffset(At(2010, 1, 15), CNPTimeGrid::kUnitMonth, -1),
                                  At(2009, 12, 15)));
    // Dragging 90 pixels left at 60 pixels an hour moves 90 minutes earlier; a month column is 31 days.
    EXPECT_TRUE(grids::TimesEqual(CNPTimeGrid::OffsetToTime(At(2010, 1, 1, 10), -90, 60, CNPTimeGrid::kUnitHour, 1),
                                  At(2010, 1, 1, 8, 30)));
    EXPECT_TRUE(grids::TimesEqual(CNPTimeGrid::OffsetToTime(At(2010, 1, 1), 60, 60, CNPTimeGrid::kUnitMonth, 1),
                                  At(2010, 2, 1)));
    EXPECT_TRUE(grids::TimesEqual(CNPTimeGrid::TruncateToUnit(At(2010, 3, 5, 10, 37, 12), CNPTimeGrid::kUnitHour),
                                  At(2010, 3, 5, 10)));
    EXPECT_FALSE(CNPTimeGrid::TruncateToUnit(OleDate::Invalid(), CNPTimeGrid::kUnitDay).IsValid());
}

TEST(TimeGridAxis, ColumnCounts) {
    struct Case {
        OleDate from, to;
        int32_t unit, interval, columns;
    } cases[] = {
        {At(2010, 1, 1, 10), At(2010, 1, 2, 10), CNPTimeGrid::kUnitHour, 1, 24},
        {At(2010, 1, 1, 10), At(2010, 1, 1, 11), CNPTimeGrid::kUnitHour, 2, 1},
        {At(2010, 1, 1, 10), At(2010, 1, 1, 10), CNPTimeGrid::kUnitHour, 2, 0},
        {At(2010, 1, 1), At(2011, 3, 1), CNPTimeGrid::kUnitMonth, 1, 14},
        {At(2010, 1, 1), At(2010, 1, 2), 7, 1, 0},
        {At(2010, 1, 1), At(2010, 1, 2), CNPTimeGrid::kUnitHour, 0, 0},  // no division by zero
    };
    for (const Case& c : cases) EXPECT_EQ(CNPTimeGrid::ColumnsInRange(c.from, c.to, c.unit, c.interval), c.columns);
}

TEST(TimeGridAxis, EqualityAndOrderAroundDayZero) {
    EXPECT_TRUE(grids::TimesEqual(OleDate(1.0), OleDate(1.0 + 4.0 / 86400 / 10)));
    EXPECT_FALSE(grids::TimesEqual(OleDate(1.0), OleDate(1.0 + 0.5 / 86400)));
    EXPECT_TRUE(grids::TimesEqual(OleDate::Null(), OleDate::Null()));
    // -1.25 is 1899-12-29 06:00, later than -1.0 (midnight of that day).
    EXPECT_TRUE(grids::TimeBefore(OleDate(-1.0), OleDate(-1.25)));
    EXPECT_TRUE(grids::TimesEqual(grids::AddDays(OleDate(-1.0), 0.25), OleDate(-1.25)));
    EXPECT_FALSE(grids::AddDays(OleDate(1.0), 4000000.0).IsValid());
}

TEST(TimeGridModel, FreshLayoutReadsBack) {
    auto grid = MakeGrid();
    CNPTimeGrid::BarLayout layout;
    const std::pair<const char16_t*, const char*> expected[] = {
        {u"Fill", "1"},
        {u"FillColor", "#FF0000"},
        {u"FillStyle", "SOLID"},
        {u"Border", "1"},
        {u"BorderColor", "#FF0000"},
        {u"BorderLine", "SOLID"},
        {u"BorderWidth", "1"},
        {u"BorderStyle", "3D_RAISE1"},
        {u"Layer", "0"},
        {u"TimeType", "BOTH"},
        {u"TimePos", "UPPER_LOWER"},
        {u"TimeFormat", "%#H:%M"},
        {u"TimeColor", "#00FF00"},
        {u"Height", "0.3"},
        {u"OffsetY", "0"},
        {u"Selectable", "1"},
        {u"MinSize", "8"},
    };
    for (const auto& [name, text] : expected) {
        CNValue v;
        ASSERT_EQ(grid->GetBarLayoutProperty(layout, name, v), 1) << platform::String(name).ToUtf8();
        EXPECT_EQ(Text(v), text) << platform::String(name).ToUtf8();
    }
    CNValue untouched(u"keep");
    EXPECT_EQ(grid->GetBarLayoutProperty(layout, u"fill", untouched), 0);
    EXPECT_EQ(Text(untouched), "keep");
}

TEST(TimeGridModel, EnumeratedLayoutWordsIgnoreCaseAndFallBack) {
    auto grid = MakeGrid();
    CNPTimeGrid::BarLayout layout;
    CNValue v;
    grid->SetBarLayoutProperty(layout, u"FillStyle", CNValue(u"cross"));
    grid->GetBarLayoutProperty(layout, u"FillStyle", v);
    EXPECT_EQ(Text(v), "CROSS");
    grid->SetBarLayoutProperty(layout, u"FillStyle", CNValue(u"plaid"));
    grid->GetBarLayoutProperty(layout, u"FillStyle", v);
    EXPECT_EQ(Text(v), "SOLID");
    grid->SetBarLayoutProperty(layout, u"TimeType", CNValue(u"whatever"));
    grid->GetBarLayoutProperty(layout, u"TimeType", v);
    EXPECT_EQ(Text(v), "NONE");
}

TEST(TimeGridModel, BarTimesFollowTheTimeMode) {
    auto grid = MakeGrid();
    grid->AddRow(u"r", u"R");
    ASSERT_EQ(grid->AddBar(0, u"b", OleDate(), OleDate(), u""), 1);
    // Rotary: seconds from the range start.
    grid->SetTimeMode(CNPTimeGrid::kTimeModeRotary);
    grid->SetRangeStart(At(2000, 1, 1));
    ASSERT_EQ(grid->SetBarPropertyAt(0, 0, u"Start", CNValue(3600.0)), 1);
    CNValue v;
    grid->GetBarPropertyAt(0, 0, u"Start", v);
    EXPECT_EQ(v.GetNumber(), 3600.0);
    // Series: a UTC time goes in and comes out to the whole second.
    grid->SetTimeMode(CNPTimeGrid::kTimeModeSeries);
    const uint64_t utc = util::DateTimeLiteralOps::ParseDateTimeLiteral(u"#2015/06/01 12:34:56#");
    CNValue in;
    in.AssignTime(utc);
    grid->SetBarPropertyAt(0, 0, u"End", in);
    grid->GetBarPropertyAt(0, 0, u"End", v);
    EXPECT_EQ(v.GetTime(), utc);
}

TEST(TimeGridModel, LookupsAndAddressedForms) {
    auto grid = MakeGrid();
    EXPECT_EQ(grid->SearchRowId(u"x"), -1);
    EXPECT_EQ(grid->SearchBarId(-1, u"x"), 0);
    grid->AddRow(u"r1", u"First");
    grid->AddRow(u"r2", u"Second");
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_EQ(grid->SearchRowId(u"r2"), 1);
    EXPECT_EQ(grid->SearchRowId(u"Second"), -1);
    EXPECT_EQ(grid->AddBar(5, u"b", OleDate(), OleDate(), u""), 0);
    grid->AddBar(1, u"b0", OleDate(), OleDate(), u"");
    grid->AddBar(1, u"b1", OleDate(), OleDate(), u"");
    EXPECT_EQ(grid->SearchBarId(1, u"b1"), 1);
    EXPECT_EQ(grid->GetBarCount(-1), 0);
    int32_t index = -1;
    EXPECT_EQ(grid->FindBarRowAndIndex(grid->GetBarAt(1, 1), index), 1);
    EXPECT_EQ(index, 1);
    CNValue v;
    EXPECT_EQ(grid->GetBarPropertyAt(1, 7, u"Name", v), 0);  // past the bars: refused, no crash
    EXPECT_EQ(
        grid->AddBarText(1, 0, u"t", u"#0000FF", grid->ParseTextPosX(u"inner_left"), grid->ParseTextPosY(u"nonsense")),
        1);
    EXPECT_EQ(grid->GetBarAt(1, 0)->Texts[0]->PosX, CNPTimeGrid::kPosInnerLeft);
    EXPECT_EQ(grid->GetBarAt(1, 0)->Texts[0]->PosY, CNPTimeGrid::kPosCenter);
    EXPECT_EQ(grid->DelBarText(1, 0, 9), 1);
    EXPECT_EQ(grid->GetBarTextCount(1, 0), 1);
    EXPECT_EQ(grid->DelBarText(1, 9, 0), 0);
}

TEST(TimeGridModel, SetBarPropertiesStopsAtFirstUnknownName) {
    auto grid = MakeGrid();
    grid->AddRow(u"r", u"");
    grid->AddBar(0, u"", OleDate(), OleDate(), u"");
    const CNValue names = gridtest::List({u"Name", u"Foo", u"UserParam1"});
    const CNValue values = gridtest::List({u"x", u"y", u"z"});
    EXPECT_EQ(grid->SetBarProperties(-1, -1, names, values), 0);
    EXPECT_EQ(grid->GetBarAt(0, 0)->Name.ToUtf8(), "x");
    EXPECT_EQ(grid->GetBarAt(0, 0)->UserParam1.ToUtf8(), "");
}

TEST(TimeGridModel, ResolvedLayoutFollowsBarLayoutName) {
    auto grid = MakeGrid();
    grid->AddRow(u"r", u"");
    grid->AddBar(0, u"", OleDate(), OleDate(), u"L");
    CNPTimeGrid::Bar& bar = *grid->GetBarAt(0, 0);
    EXPECT_EQ(&grid->GetBarLayoutOf(bar), &grid->GetStandardLayout());
    CNPTimeGrid::BarLayout* added = grid->AddBarLayout(u"L");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(grid->AddBarLayout(u"L"), nullptr);
    grid->SetBarProperty(bar, u"BarLayout", CNValue(u"M"));
    grid->SetBarProperty(bar, u"BarLayout", CNValue(u"L"));
    EXPECT_EQ(&grid->GetBarLayoutOf(bar), added);
}

TEST(TimeGridProperties, DefaultsAndSelectArea) {
    auto grid = MakeGrid();
    CNValue v;
    ASSERT_TRUE(grid->GetPropertyByName(1, u"Unit", v));
    EXPECT_EQ(Text(v), "HOUR");
    ASSERT_TRUE(grid->GetDefaultProperty(u"FillColor", v));
    EXPECT_EQ(Text(v), "#282828");
    ASSERT_TRUE(grid->SetPropertyByName(u"SelectArea", CNValue(u"ROWS")));
    grid->GetPropertyByName(0, u"SelectArea", v);
    EXPECT_EQ(Text(v), "ROWS");
    grid->SetPropertyByName(u"SelectArea", CNValue(u"row"));
    grid->GetPropertyByName(0, u"SelectArea", v);
    EXPECT_EQ(Text(v), "NONE");
    EXPECT_EQ(grid->GetEventCount(), 31);
    EXPECT_EQ(grid->GetPropertyTableSize(), 103);
}

TEST(TimeGridProperties, StandardLayoutAndAliases) {
    auto grid = MakeGrid();
    CNValue v;
    ASSERT_TRUE(grid->SetPropertyByName(u"StdBarHeight", CNValue(0.5)));
    grid->GetPropertyByName(0, u"StdBarHeight", v);
    EXPECT_EQ(v.GetNumber(), 0.5);
    grid->GetPropertyByName(1, u"StdBarHeight", v);
    EXPECT_EQ(v.GetNumber(), 0.3);
    EXPECT_FALSE(grid->SetPropertyByName(u"StdBar", CNValue(1.0)));
    grid->SetPropertyByName(u"DefaultBarLayout", CNValue(u"L1"));
    grid->GetPropertyByName(0, u"DefaultAddBarLayout", v);
    EXPECT_EQ(Text(v), "L1");
    grid->SetPropertyByName(u"Unit", CNValue(u"fortnight"));
    grid->GetPropertyByName(0, u"Unit", v);
    EXPECT_EQ(Text(v), "MONTH");
}

TEST(TimeGridProperties, HeaderLayoutGrammar) {
    const auto records = CNPTimeGrid::ParseHeaderYLayout(
        u"Name,label,80\n\n  too,few \nPlace , edit, 120x, HeaderFillColor = #FF0000, =skipped, Flag");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title.ToUtf8(), "Place");  // next to the data
    EXPECT_EQ(records[0].cellType.ToUtf8(), "edit");
    EXPECT_EQ(records[0].width, 120);
    ASSERT_EQ(records[0].properties.size(), 2u);
    EXPECT_EQ(records[0].properties[0].first.ToUtf8(), "HeaderFillColor");
    EXPECT_EQ(records[0].properties[0].second.ToUtf8(), "#FF0000");
    EXPECT_EQ(records[0].properties[1].first.ToUtf8(), "Flag");
    EXPECT_EQ(records[1].title.ToUtf8(), "Name");
    EXPECT_TRUE(CNPTimeGrid::ParseHeaderYLayout(u"").empty());
}

TEST(TimeGridProperties, HeaderLayoutAppliedToColumns) {
    auto grid = MakeGrid();
    grid->SetHeaderRowCount(1);
    grid->AddRow(u"a", u"Alpha");
    grid->AddRow(u"b", u"Beta");
    grid->SetColCount(3);
    ASSERT_TRUE(
        grid->SetPropertyByName(u"HeaderYLayout", CNValue(u"Name,label,80\nPlace,edit,120,HeaderFillColor=#FF0000")));
    EXPECT_EQ(grid->GetHeaderColCount(), 2);
    EXPECT_EQ(grid->GetColWidth(-2), 80);
    EXPECT_EQ(grid->GetColWidth(-1), 120);
    EXPECT_EQ(grid->GetCellData(-2, 1).ToUtf8(), "Beta");
    EXPECT_EQ(grid->GetCellData(-1, -1).ToUtf8(), "Place");
    EXPECT_EQ(CNPGridObject::GetCellTypeName(grid->GetCell(-1, 0)).ToUtf8(), "edit");
    CNValue fill;
    ASSERT_TRUE(grid->GetCellPropertyOfCell(-1, -1, grid->GetCell(-1, -1), u"FillColor", fill));
    EXPECT_EQ(Text(fill), "#FF0000");
}

}  // namespace
