// The grid's keyboard handling through its real key calls: creating the cursor, the cursor
// keys over merged blocks and at the ends, Shift extending with scrolling, Delete and Ctrl+X
// clearing only editable cells, and keys reaching the cursor cell's type only when visible.
#include <gtest/gtest.h>

#include "grids/celltypes/cell_combo_list.h"
#include "grids/celltypes/cell_type_text.h"
#include "input_test_support.h"
#include "platform/key_codes.h"

namespace {

using input_test::GridInputTest;
namespace vk = platform::vk;

TEST_F(GridInputTest, RightOrDownWithoutACursorMakesTheFirstCell) {
    grid->OnKeyDown(vk::kLeft, 1, 0);
    EXPECT_EQ(Cursor(), "-1,-1");
    grid->OnKeyDown(vk::kDown, 1, 0);
    EXPECT_EQ(Cursor(), "0,0");
    EXPECT_EQ(Range(), "0,0-0,0");
}

TEST_F(GridInputTest, CursorKeysStepOverMergedBlocksAndStopAtTheEnds) {
    ASSERT_TRUE(grid->MergeCells(2, 17, 2, 19));
    ASSERT_TRUE(grid->MergeCells(2, 4, 3, 6));
    ASSERT_TRUE(grid->MergeCells(0, 0, 0, 1));
    struct Case {
        const char* name;
        int32_t col, row;
        uint32_t key;
        const char* cursor;
    };
    const Case cases[] = {
        {"down", 1, 1, vk::kDown, "1,2"},
        {"down on the last row", 1, 19, vk::kDown, "1,19"},
        {"down in a block reaching the last row", 2, 17, vk::kDown, "2,19"},
        {"up at the top", 1, 0, vk::kUp, "1,0"},
        {"up from a block starting at row 0", 0, 1, vk::kUp, "0,0"},
        {"left from inside a block", 3, 5, vk::kLeft, "1,5"},
        {"right out of a block", 2, 5, vk::kRight, "4,5"},
        {"down out of a block", 3, 4, vk::kDown, "3,7"},
        {"right on the last column", 5, 3, vk::kRight, "5,3"},
    };
    for (const Case& c : cases) {
        grid->SelectCell(c.col, c.row, c.col, c.row);
        grid->OnKeyDown(c.key, 1, 0);
        EXPECT_EQ(Cursor(), c.cursor) << c.name;
        EXPECT_EQ(Range(), std::string(c.cursor) + "-" + c.cursor) << c.name;
    }
}

TEST_F(GridInputTest, MovingTheCursorBringsItIntoView) {
    grid->SelectCell(0, 8, 0, 8);
    grid->OnKeyDown(vk::kDown, 1, 0);
    EXPECT_EQ(grid->GetTopRow(), 1);
    grid->SelectCell(3, 0, 3, 0);
    grid->OnKeyDown(vk::kRight, 1, 0);
    EXPECT_EQ(grid->GetLeftCol(), 1);
    grid->OnKeyDown(vk::kUp, 1, 0);
    EXPECT_EQ(grid->GetTopRow(), 0);
}

TEST_F(GridInputTest, ShiftDownExtendsAndScrollsTheEndRowIntoView) {
    grid->SelectCell(0, 0, 0, 0);
    view.shift = true;
    for (int i = 0; i < 9; ++i) grid->OnKeyDown(vk::kDown, 1, 0);
    EXPECT_EQ(Range(), "0,0-0,9");
    EXPECT_EQ(Cursor(), "0,0");
    // Row 9 becomes the last fully visible one of nine.
    EXPECT_EQ(grid->GetTopRow(), 1);
    grid->OnKeyDown(vk::kRight, 1, 0);
    EXPECT_EQ(Range(), "0,0-1,9");
}

TEST_F(GridInputTest, DeleteAndCutClearOnlyEditableCells) {
    input_test::ProbeType& editable = Probe(1, 1);
    editable.typeInto = true;
    grid->SetCellData(0, 1, u"label");
    grid->SetCellData(1, 1, u"typed");
    view.engine.Take();

    grid->OnKeyDown(vk::kDelete, 1, 0);  // nothing selected
    EXPECT_EQ(grid->GetCellData(1, 1).ToUtf8(), "typed");

    grid->SelectCell(0, 1, 1, 1);
    view.ctrl = true;
    grid->GetGridProperty().EnableCutKey = 0;
    grid->OnKeyDown('X', 1, 0);
    EXPECT_EQ(grid->GetCellData(1, 1).ToUtf8(), "typed");
    grid->GetGridProperty().EnableCutKey = 1;
    view.engine.Take();
    grid->OnKeyDown('X', 1, 0);
    EXPECT_EQ(grid->GetCellData(0, 1).ToUtf8(), "label");
    EXPECT_EQ(grid->GetCellData(1, 1).ToUtf8(), "");
    const std::vector<std::string> calls = view.engine.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnEditChanged(1,1,)"), 1);

    view.ctrl = false;
    grid->SetCellData(1, 1, u"again");
    grid->OnKeyDown(vk::kDelete, 1, 0);
    EXPECT_EQ(grid->GetCellData(1, 1).ToUtf8(), "");
}

TEST_F(GridInputTest, KeysReachTheCursorCellTypeOnlyWhenFullyVisible) {
    input_test::ProbeType& shown = Probe(1, 1);
    input_test::ProbeType& hidden = Probe(4, 1);  // column 4 lies past the four visible ones
    grid->SelectCell(1, 1, 1, 1);
    grid->OnKeyDown(vk::kReturn, 1, 0);
    grid->OnKeyDown(vk::kF1 + 1, 1, 0);
    grid->OnChar('a', 1, 0);
    grid->OnKeyUp(vk::kReturn, 1, 0);
    grid->OnKeyUp(vk::kDown, 1, 0);  // cursor keys are the grid's
    view.ctrl = true;
    grid->OnKeyDown(vk::kReturn, 1, 0);
    view.ctrl = false;
    EXPECT_EQ(*shown.log,
              (std::vector<std::string>{"key 13 1,1", "key 113 1,1", "char 97 1,1", "keyup 13 1,1", "key 13 1,1"}));
    grid->SelectCell(4, 1, 4, 1);
    view.engine.Take();
    grid->OnKeyDown(vk::kReturn, 1, 0);
    EXPECT_TRUE(hidden.log->empty());
    // The script still sees the key.
    EXPECT_EQ(view.engine.Take(), (std::vector<std::string>{"OnKeyDown(13,0)"}));
}

TEST_F(GridInputTest, TheOpenDropDownListTakesTheKeys) {
    CNPGridObject::CCellTypeCombo combo;
    combo.m_textList = u"a\nb\nc";
    grid->SelectCell(1, 1, 1, 1);
    grid->ShowComboList(1, 1, &combo, platform::Rect{160, 40, 240, 60}, true, false);
    ASSERT_TRUE(grid->IsComboListOpen());
    CNPGridObject::CNPListBoxForCombo& list = *grid->GetComboList();
    view.engine.Take();
    const int32_t before = list.GetSelectedIndex();
    grid->OnKeyDown(vk::kDown, 1, 0);
    grid->OnKeyDown(vk::kDown, 1, 0);
    grid->OnKeyDown(vk::kRight, 1, 0);  // ignored while the list is open
    EXPECT_NE(list.GetSelectedIndex(), before);
    EXPECT_EQ(Cursor(), "1,1");
    EXPECT_TRUE(view.engine.Take().empty());
    const platform::String chosen = list.GetSelectedText();
    grid->OnKeyDown(vk::kReturn, 1, 0);
    EXPECT_FALSE(grid->IsComboListOpen());
    EXPECT_EQ(grid->GetCellData(1, 1).ToUtf8(), chosen.ToUtf8());

    grid->ShowComboList(1, 1, &combo, platform::Rect{160, 40, 240, 60}, true, false);
    grid->OnKeyDown(vk::kEscape, 1, 0);
    EXPECT_FALSE(grid->IsComboListOpen());
    EXPECT_EQ(grid->GetCellData(1, 1).ToUtf8(), chosen.ToUtf8());
}

}  // namespace
