// The grid's properties by name (setting, reading back, defaults), its class and event tables,
// the events it fires with their arguments, mouse in/out tracking and the blinking heartbeat.
// Not here: drawing pixels (draw_grid_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_test_grid.h"
#include "grids/celltypes/cell_type.h"
#include "platform/device_context.h"
#include "util/global.h"

namespace {

using gridtest::GridPtr;
using gridtest::MakeGrid;

std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

std::string Text(CNPGridObject& grid, std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
    CNValue value;
    if (!grid.GetPropertyByName(mode, name, value)) return "<none>";
    return value.GetTextOrEmpty(0).ToUtf8();
}

bool Set(CNPGridObject& grid, std::u16string_view name, const char16_t* text) {
    return grid.SetPropertyByName(name, CNValue(text));
}

// A grid that records the events it raises with their argument texts.
class EventGrid : public CNPGridControl {
public:
    std::vector<std::string> calls;
    bool CallEvent(std::u16string_view name, std::initializer_list<CNValue*> arguments) override {
        std::string call = Utf8(name);
        for (CNValue* a : arguments) {
            call += a->IsBoolAt(0) ? (a->GetBool(0) ? " true" : " false") : " " + a->GetTextOrEmpty(0).ToUtf8();
        }
        calls.push_back(call);
        return CNPGridControl::CallEvent(name, arguments);
    }
};

struct EventGridDeleter {
    void operator()(EventGrid* grid) const { grid->Release(); }
};

TEST(PropsTables, ClassTableHasTheGridRowsBetweenTheCommonOnes) {
    GridPtr grid = MakeGrid(1, 1, 1, 1);
    ASSERT_EQ(grid->GetPropertyTableSize(), 97);
    ASSERT_EQ(grid->GetEventCount(), 30);
    const CNObject::PROPERTYINFO* table = grid->GetPropertyTable();
    EXPECT_EQ(Utf8(table[0].name), "Name");
    EXPECT_EQ(Utf8(table[11].name), "TextFont");
    EXPECT_EQ(Utf8(table[11 + 56].name), "EnablePasteKey");
    EXPECT_EQ(Utf8(table[11 + 57].name), "Top");

    struct Row {
        const char16_t* name;
        uint32_t type;
        const char16_t* choices;
        uint32_t attribute;
    };
    const Row rows[] = {
        {u"SelectArea", 14, u"NONE,CELL,CELLS,COL,COLS,ROW,ROWS", 0},
        {u"ScrollToLast", 14, u"NONE,ALL,HORIZONTAL,VERTICAL", 0},
        {u"BorderStyle", 15, u"FLAT,3D_FRAME,3D_RAISE1,3D_SUNK1,3D_RAISE2,3D_SUNK2", 0},
        {u"HeaderRowFillColor", 6, nullptr, 64},
        {u"FillColor", 6, nullptr, 64},
        {u"DefaultWidth", 3, nullptr, 0},
        {u"TextFont", 8, nullptr, 0},
    };
    for (const Row& row : rows) {
        const CNObject::PROPERTYINFO* info = grid->FindClassPropertyInfo(row.name);
        ASSERT_NE(info, nullptr) << Utf8(row.name);
        EXPECT_EQ(info->type, row.type) << Utf8(row.name);
        EXPECT_EQ(Utf8(info->choices ? info->choices : u""), Utf8(row.choices ? row.choices : u"")) << Utf8(row.name);
        EXPECT_EQ(info->attributes, row.attribute) << Utf8(row.name);
    }
    // Set by name but neither saved nor shown.
    for (const char16_t* name : {u"BorderLine", u"BorderWidth", u"MarginRow", u"MarginCol"}) {
        EXPECT_EQ(grid->FindClassPropertyInfo(name), nullptr) << Utf8(name);
    }
    EXPECT_EQ(Utf8(grid->GetEventTable()[20].name), "OnSelectChanged");
    EXPECT_EQ(Utf8(grid->GetEventTable()[29].name), "OnGridMouseOut");
}

TEST(PropsSet, ChoiceAndNumberPropertiesStoreWhatTheTextsName) {
    GridPtr grid = MakeGrid(1, 1, 3, 3);
    ASSERT_TRUE(grid->SelectCell(0, 0, 1, 1));
    const CNPGridObject::PROPERTY& p = grid->GetGridProperty();

    EXPECT_TRUE(Set(*grid, u"SelectArea", u"rows"));
    EXPECT_EQ(grid->GetSelectArea(), 6);
    EXPECT_EQ(grid->GetSelectedLastCol(), 1);  // the selection itself is kept
    EXPECT_EQ(Text(*grid, u"SelectArea"), "ROWS");
    EXPECT_TRUE(Set(*grid, u"SelectArea", u"SIDEWAYS"));
    EXPECT_EQ(grid->GetSelectArea(), 0);

    struct Case {
        const char16_t* text;
        int32_t stored;
        const char* readBack;
    };
    for (const Case& c :
         {Case{u"MOUSE", 1, "MOUSE"}, Case{u"selectall", 4, "SELECTALL"}, Case{u"nowhere", 1, "MOUSE"}}) {
        EXPECT_TRUE(Set(*grid, u"EditCursorPosOnEnter", c.text));
        EXPECT_EQ(p.EditCursorPosOnEnter, c.stored) << Utf8(c.text);
        EXPECT_EQ(Text(*grid, u"EditCursorPosOnEnter"), c.readBack) << Utf8(c.text);
    }

    EXPECT_TRUE(Set(*grid, u"FillStyle", u"CROSS"));
    EXPECT_EQ(p.FillKind, 2);
    EXPECT_EQ(p.HatchStyle, 4);
    EXPECT_EQ(Text(*grid, u"FillStyle"), "CROSS");
    EXPECT_TRUE(Set(*grid, u"FillStyle", u"SOLID"));
    EXPECT_EQ(p.FillKind, 0);
    EXPECT_EQ(Text(*grid, u"FillStyle"), "SOLID");

    EXPECT_TRUE(grid->SetPropertyByName(u"Rows", CNValue(2.9)));
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_TRUE(grid->SetPropertyByName(u"MarginCol", CNValue(-3.7)));
    EXPECT_EQ(p.MarginCol, -3);

    EXPECT_TRUE(Set(*grid, u"BorderLine", u"DOT"));
    EXPECT_EQ(p.Border.borderLine, 0);
    EXPECT_EQ(Text(*grid, u"BorderLine"), "");

    EXPECT_TRUE(Set(*grid, u"SelectHeaderType", u"FILLOUTERCOLS"));
    EXPECT_EQ(p.SelectHeaderType, 12);
    EXPECT_TRUE(Set(*grid, u"BorderStyle", u"3D_SUNK2"));
    EXPECT_EQ(grid->GetStyleValue(u"BorderStyle"), 5);
    EXPECT_EQ(Text(*grid, u"BorderStyle"), "3D_SUNK2");
}

TEST(PropsSet, FlagsColoursAndFontsReadBackAsSet) {
    GridPtr grid = MakeGrid(1, 1, 1, 1);
    const struct {
        const char16_t* name;
        CNValue value;
        const char* readBack;
    } cases[] = {
        {u"GridCellY", CNValue(false), "F"},
        {u"EnablePasteKey", CNValue(false), "F"},
        {u"SelectMultiple", CNValue(true), "T"},
        {u"Border", CNValue(false), "F"},
        {u"SelectBorderWidth", CNValue(5.0), "5"},
        {u"BorderWidth", CNValue(2.0), "2"},
        {u"HeaderRowTextColor", CNValue(u"#102030"), "#102030"},
        {u"BorderColor", CNValue(u"@GridButtonColor"), "@GridButtonColor"},
        {u"HeaderColFillColor", CNValue(u""), ""},
        {u"DefaultWidth", CNValue(33.0), "33"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(grid->SetPropertyByName(c.name, c.value)) << Utf8(c.name);
        EXPECT_EQ(Text(*grid, c.name), c.readBack) << Utf8(c.name);
    }

    EXPECT_TRUE(Set(*grid, u"TextFont", u"Arial"));
    const CNFont& font = grid->GetGridProperty().TextFont;
    EXPECT_EQ(font.averageWidth, CNFont::kWidthNotMeasured);
    platform::FontRecord parsed;
    CQGlobal::ParseFontSpec(parsed, platform::String(u"Arial"));
    EXPECT_EQ(font.logFont, parsed);  // the parser's defaults for everything but the face

    // Names are exact: another letter case is nobody's.
    EXPECT_FALSE(Set(*grid, u"selecttype", u"BOTH"));
    EXPECT_FALSE(Set(*grid, u"NoSuchProperty", u"1"));
    EXPECT_EQ(grid->GetGridProperty().SelectType, 1);
}

TEST(PropsGet, DefaultModeAnswersTheStaticDefaults) {
    GridPtr grid = MakeGrid(3, 2, 5, 4);
    ASSERT_TRUE(Set(*grid, u"FillStyle", u"CROSS"));
    const int32_t kDefault = CNPObject::kPropertyDefault;
    const struct {
        const char16_t* name;
        const char* current;
        const char* fallback;
    } cases[] = {
        {u"HeaderRows", "3", "1"},
        {u"HeaderCols", "2", "1"},
        {u"DefaultWidth", "80", "80"},
        {u"DefaultHeight", "20", "20"},
        {u"SelectArea", "CELLS", "CELLS"},
        {u"FillStyle", "CROSS", "SOLID"},
        {u"HeaderColFillColor", "", ""},
        {u"SelectType", "FILL", "FILL"},
        {u"Rows", "5", "<none>"},
        {u"Cols", "4", "<none>"},
        {u"EditCursorPosOnEnter", "RIGHT", "RIGHT"},
        {u"EditCursorPosOnDblClk", "MOUSE", "MOUSE"},
        {u"ResizeArea", "HEADER", "HEADER"},
        {u"FillColor", "@GridBackColor", "@GridBackColor"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(*grid, c.name), c.current) << Utf8(c.name);
        EXPECT_EQ(Text(*grid, c.name, kDefault), c.fallback) << Utf8(c.name);
    }
    CNValue untouched(u"keep");
    EXPECT_FALSE(grid->GetPropertyByName(0, u"NoSuchProperty", untouched));
    EXPECT_EQ(untouched.GetTextOrEmpty(0).ToUtf8(), "keep");
}

TEST(PropsEvents, EventsCarryTheirArgumentsInTableOrder) {
    std::unique_ptr<EventGrid, EventGridDeleter> grid(new EventGrid());
    grid->FireSwitchChanged(u"F", 2, 3);
    grid->FireSwitchChanged(u"T", 2, 3);
    grid->FireSwitchChanged(u"TRUE", 1, 0);
    grid->FireSwitchChanged(u"true", 1, 0);
    grid->FireSwitchChanged(u"t", 1, 0);
    grid->FireSwitchChanged(u"", 1, 0);
    grid->FireGridMouseDown(3, u"abc", 4, -1);
    grid->FireGridMouseIn(1, 2);
    grid->FireAfterFilter(u"field");
    const std::vector<std::string> expected = {
        "OnSwitchChanged 2 3 false",  "OnSwitchChanged 2 3 true",  "OnSwitchChanged 1 0 true",
        "OnSwitchChanged 1 0 false",  "OnSwitchChanged 1 0 false", "OnSwitchChanged 1 0 false",
        "OnGridMouseDown 3 4 -1 abc", "OnGridMouseIn 1 2",         "OnAfterFilter field",
    };
    EXPECT_EQ(grid->calls, expected);
}

TEST(PropsEvents, WithoutHandlersNoMouseOutIsFiredOnLeaving) {
    std::unique_ptr<EventGrid, EventGridDeleter> grid(new EventGrid());
    grid->OnBeforeInitialize();
    EXPECT_FALSE(grid->IsTrackingMouseInOut());
    grid->SetHover(1, 1);
    grid->OnMouseOut(0, 0, 0);
    for (const std::string& call : grid->calls) EXPECT_NE(call.rfind("OnGridMouseOut", 0), 0u) << call;
}

TEST(PropsBlink, PhaseFlipsEverySixthHeartbeatWhileABlinkingCellIsPainted) {
    GridPtr grid = MakeGrid(0, 0, 3, 1);
    grid->SetPropertyByName(u"HorizontalScroll", CNValue(false));
    grid->SetPropertyByName(u"VerticalScroll", CNValue(false));
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCommonRow, u"label", 0, 0));
    CNPGridObject::CCellType* blinking = grid->GetRowInfo(0)->GetCellType();
    ASSERT_NE(blinking, nullptr);
    blinking->m_blinkFill = true;

    platform::Image image(100, 80);
    platform::DeviceContext dc(image);
    const platform::Rect rect{0, 0, 100, 80};
    grid->Draw(&dc, rect, 1.0, 1.0);
    ASSERT_TRUE(grid->IsBlinking());
    const bool phase = grid->GetBlinkPhase();
    for (int i = 0; i < 5; ++i) grid->OnHeartBeat();
    EXPECT_EQ(grid->GetBlinkPhase(), phase);
    grid->OnHeartBeat();
    EXPECT_NE(grid->GetBlinkPhase(), phase);

    // Scrolled out of view: the next paint finds no blinking cell and the phase stays.
    grid->GetPaintState().topRow = 1;
    grid->Draw(&dc, rect, 1.0, 1.0);
    EXPECT_FALSE(grid->IsBlinking());
    const bool stopped = grid->GetBlinkPhase();
    for (int i = 0; i < 12; ++i) grid->OnHeartBeat();
    EXPECT_EQ(grid->GetBlinkPhase(), stopped);
}

}  // namespace
