// Named styles, property lists and the by-target operations: which cells and records a target
// reaches, which names each level takes, and how failures are reported.
#include <gtest/gtest.h>

#include "core_test_grid.h"

using gridtest::List;
using gridtest::MakeGrid;
using Side = CNPGridObject::CCell::Side;

TEST(CoreStyles, AddStyleNeedsANameAndReplaces) {
    auto grid = MakeGrid(1, 1, 2, 2);
    grid->AddStyle(List({u"only"}));
    EXPECT_EQ(grid->FindStyle(u"only"), nullptr);
    CNValue numbered;
    numbered.SetArraySize(2);
    numbered.SetNumberAt(1.0, 0);
    numbered.SetStringAt(u"BottomLine:0", 1);
    grid->AddStyle(numbered);
    EXPECT_EQ(grid->FindStyle(u"1"), nullptr);

    grid->AddStyle(List({u"s", u"BottomLine:0"}));
    grid->AddStyle(List({u"s", u"BottomLine:2"}));
    ASSERT_NE(grid->FindStyle(u"s"), nullptr);
    EXPECT_EQ(grid->FindStyle(u"S"), nullptr);
    ASSERT_TRUE(grid->SetCellPropertyByTarget(CNPGridObject::kTargetCell, u"style", CNValue(u"s"), 0, 0));
    EXPECT_EQ(grid->GetCell(0, 0)->GetLine(Side::Bottom), 2);
    grid->ClearStyles();
    EXPECT_EQ(grid->FindStyle(u"s"), nullptr);
}

TEST(CoreStyles, PropertyListsApplyItemsAndStylesInOrder) {
    auto grid = MakeGrid(1, 1, 2, 2);
    grid->AddStyle(List({u"a", u"RightLine:2", u"BottomLine:1"}));
    grid->AddStyle(List({u"b", u"BottomLine:0"}));
    CNPGridObject::CCell* cell = grid->GetOrCreateCell(0, 0);
    struct Case {
        const char* what;
        CNValue list;
        bool ok;
        int32_t right, bottom;
    } cases[] = {
        {"item then two styles", List({u"RightLine:0", u"style: a , b ,nosuch"}), true, 2, 0},
        {"styles then item", List({u"style:b,a", u"BottomLine:2"}), true, 2, 2},
        {"= is no item", List({u"RightLine=0"}), true, 2, 2},
        {"empty name", List({u":1"}), true, 2, 2},
        {"unknown name fails, others apply", List({u"Nosuch:1", u"RightLine:1"}), false, 1, 2},
        {"wrong case fails", List({u"rightline:0"}), false, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->SetCellPropertiesOfCell(0, 0, cell, &c.list), c.ok) << c.what;
        EXPECT_EQ(cell->GetLine(Side::Right), c.right) << c.what;
        EXPECT_EQ(cell->GetLine(Side::Bottom), c.bottom) << c.what;
    }
    EXPECT_TRUE(grid->SetCellPropertiesOfCell(0, 0, cell, nullptr));
    EXPECT_FALSE(grid->SetCellPropertyOfCell(0, 0, nullptr, u"RightLine", CNValue(1.0)));
}

TEST(CoreStyles, StylesThatNameThemselvesStop) {
    auto grid = MakeGrid(1, 1, 1, 1);
    grid->AddStyle(List({u"loop", u"BottomLine:2", u"style:loop"}));
    grid->AddStyle(List({u"x", u"style:y"}));
    grid->AddStyle(List({u"y", u"style:x"}));
    CNPGridObject::CCell* cell = grid->GetOrCreateCell(0, 0);
    EXPECT_FALSE(grid->SetCellPropertyOfCell(0, 0, cell, u"style", CNValue(u"loop")));
    EXPECT_EQ(cell->GetLine(Side::Bottom), 2);
    EXPECT_FALSE(grid->SetCellPropertyOfCell(0, 0, cell, u"style", CNValue(u"x")));
}

TEST(CoreStyles, CellTypesByKindName) {
    auto grid = MakeGrid(1, 1, 1, 1);
    CNPGridObject::CCell* cell = grid->GetOrCreateCell(0, 0);
    struct {
        const char16_t* name;
        int32_t kind;  // -1: refused
    } cases[] = {
        {u"LABEL", 0},  {u"Edit", 1},  {u"multilineedit", 2}, {u"meter", 3}, {u"lamp", 4},
        {u"switch", 5}, {u"combo", 7}, {u"nosuch", -1},       {u"", -1},
    };
    for (const auto& c : cases) {
        const bool ok = grid->SetCellTypeOfCell(0, 0, cell, c.name, nullptr);
        EXPECT_EQ(ok, c.kind >= 0) << platform::String(c.name).ToUtf8();
        if (ok) {
            EXPECT_EQ(cell->GetCellType()->GetKind(), c.kind);
        }
    }
    EXPECT_EQ(cell->GetCellType()->GetKind(), 7);  // a refused name leaves the type
    EXPECT_FALSE(grid->SetCellTypeOfCell(0, 0, nullptr, u"label", nullptr));

    ASSERT_TRUE(grid->SetCellPropertyOfCell(0, 0, cell, u"CellType", CNValue(u"lamp")));
    EXPECT_EQ(cell->GetCellType()->GetKind(), 4);
    CNValue props = List({u"CellType:edit", u"RightLine:0"});
    ASSERT_TRUE(grid->SetCellPropertiesOfCell(0, 0, cell, &props));
    EXPECT_EQ(cell->GetCellType()->GetKind(), 1);

    grid->SetHeaderCellTypesAllowed(false);
    EXPECT_FALSE(grid->SetCellTypeOfCell(0, -1, grid->GetOrCreateCell(0, -1), u"headerbutton", nullptr));
    EXPECT_FALSE(grid->SetCellTypeOfCell(0, -1, grid->GetOrCreateCell(0, -1), u"headerfilter", nullptr));
    EXPECT_EQ(grid->GetCell(0, -1)->GetCellType(), nullptr);
}

TEST(CoreStyles, OwnTypeDecidesWhatACellTakes) {
    auto grid = MakeGrid(1, 1, 1, 1);
    ASSERT_TRUE(grid->SetCellTypeByTarget(CNPGridObject::kTargetCommon, u"label", -1, -1));
    CNPGridObject::CCell* cell = grid->GetOrCreateCell(0, 0);
    // The type in force (the total record's label) knows TextAlignX; the cell has no own type.
    EXPECT_FALSE(grid->SetCellPropertyOfCell(0, 0, cell, u"TextAlignX", CNValue(u"LEFT")));
    ASSERT_TRUE(grid->SetCellTypeOfCell(0, 0, cell, u"label", nullptr));
    EXPECT_TRUE(grid->SetCellPropertyOfCell(0, 0, cell, u"TextAlignX", CNValue(u"LEFT")));
    EXPECT_TRUE(grid->SetCellPropertyOfCell(0, 0, cell, u"Width", CNValue(u"33")));
    EXPECT_EQ(grid->GetColWidth(0), 33);
}

TEST(CoreStyles, TargetsReachTheirCellsAndRecords) {
    struct Case {
        const char* what;
        int32_t target, col1, row1, col2, row2;
        bool ok;
        std::vector<std::pair<int32_t, int32_t>> touched;  // cells that get BottomLine 2
    } cases[] = {
        {"all: data only", CNPGridObject::kTargetAll, 0, 0, 0, 0, true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"row", CNPGridObject::kTargetRow, 5, 1, 0, 0, true, {{0, 1}, {1, 1}}},
        {"col", CNPGridObject::kTargetCol, 1, 9, 0, 0, true, {{1, 0}, {1, 1}}},
        {"col past the last", CNPGridObject::kTargetCol, 2, 0, 0, 0, false, {}},
        {"cell", CNPGridObject::kTargetCell, -1, 0, 0, 0, true, {{-1, 0}}},
        {"cell outside", CNPGridObject::kTargetCell, 0, 2, 0, 0, false, {}},
        {"range with headers", CNPGridObject::kTargetRange, -1, -1, 0, 0, true, {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}},
        {"other codes act as range", 42, 1, 1, 1, 1, true, {{1, 1}}},
        {"empty range", CNPGridObject::kTargetRange, 0, 1, 1, 0, true, {}},
    };
    for (const Case& c : cases) {
        auto grid = MakeGrid(1, 1, 2, 2);
        EXPECT_EQ(grid->SetCellPropertyByTarget(c.target, u"BottomLine", CNValue(2.0), c.col1, c.row1, c.col2, c.row2),
                  c.ok)
            << c.what;
        int32_t count = 0;
        for (int32_t row = -1; row < 2; ++row) {
            for (int32_t col = -1; col < 2; ++col) {
                const CNPGridObject::CCell* cell = grid->GetCell(col, row);
                if (!cell) continue;
                ++count;
                EXPECT_EQ(cell->GetLine(Side::Bottom), 2) << c.what << " " << col << "," << row;
            }
        }
        EXPECT_EQ(count, static_cast<int32_t>(c.touched.size())) << c.what;
        for (const auto& [col, row] : c.touched) EXPECT_NE(grid->GetCell(col, row), nullptr) << c.what;
        if (!c.touched.empty()) {
            EXPECT_EQ(grid->GetCell(c.touched.front().first, c.touched.front().second)->GetKind(),
                      c.touched.front().first < 0 || c.touched.front().second < 0 ? CNPGridObject::CCell::Kind::Header
                                                                                  : CNPGridObject::CCell::Kind::Normal)
                << c.what;
        }
    }

    auto grid = MakeGrid(1, 1, 2, 2);
    ASSERT_TRUE(grid->SetCellPropertyByTarget(CNPGridObject::kTargetCommonCol, u"DataType", CNValue(u"number"), 1, -1));
    EXPECT_EQ(grid->GetColInfo(1)->m_dataType, 1);
    ASSERT_TRUE(grid->SetCellPropertyByTarget(CNPGridObject::kTargetCommonRow, u"Height", CNValue(31.0), 0, 0));
    EXPECT_EQ(grid->GetRowHeight(0), 31);  // the record sizes itself, not header row -1
    EXPECT_EQ(grid->GetRowHeight(-1), 20);
    EXPECT_FALSE(grid->SetCellPropertyByTarget(CNPGridObject::kTargetCommonRow, u"DataType", CNValue(u"x"), 0, 7));
    CNValue list = List({u"DefaultStyle:s", u"EnabledSearchFilter:0"});
    ASSERT_TRUE(grid->SetCellPropertiesByTarget(CNPGridObject::kTargetCommon, list, 0, 0));
    EXPECT_EQ(grid->GetTotalInfo()->m_defaultStyle, u"s");
    EXPECT_EQ(grid->GetTotalInfo()->m_enabledSearchFilter, 0);
}
