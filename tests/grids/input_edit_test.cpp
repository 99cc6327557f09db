// The grid's side of in-place editing with the view's real edit window: focus loss and
// StopEdit commit the typed text once, a click elsewhere closes the editor, and the grid never
// closes an editor that serves another object.
#include <gtest/gtest.h>

#include "controls/in_place_edit.h"
#include "input_test_support.h"
#include "platform/font_record.h"

namespace {

using input_test::GridInputTest;

class GridEditTest : public GridInputTest {
protected:
    // Opens the view's editor over the cell as a cell type's BeginEdit does.
    void Open(int32_t col, int32_t row, CEditContainer* container = nullptr) {
        const platform::Point p = At(col, row);
        platform::FontRecord font;
        ASSERT_EQ(
            view.edit.Create(grid, p.x - 40, p.y - 10, p.x + 40, p.y + 10, font, 16, grid->GetCellData(col, row).view(),
                             0, 0x00FFFFFF, 0, 1, 0, CNPInPlaceEdit::kModeText, u"", container ? container : grid,
                             CNPInPlaceEdit::kCaretNone, false, nullptr),
            1);
        grid->SetEditing(true);
        grid->SetEditCell(col, row);
    }
};

TEST_F(GridEditTest, FocusLossStoresAChangedTextOnce) {
    Probe(1, 2);
    grid->SetCellData(1, 2, u"old");
    Open(1, 2);
    view.edit.GetWindow().SetText(u"new");
    view.engine.Take();
    grid->OnFocusOut();
    grid->OnFocusOut();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_FALSE(view.edit.IsEditing());
    EXPECT_EQ(grid->GetCellData(1, 2).ToUtf8(), "new");
    EXPECT_EQ(view.engine.Take(), (std::vector<std::string>{"OnEditChanged(1,2,new)"}));
}

TEST_F(GridEditTest, StopEditWithAnUnchangedTextFiresNothing) {
    Probe(1, 2);
    grid->SetCellData(1, 2, u"same");
    Open(1, 2);
    view.engine.Take();
    grid->StopEdit();
    EXPECT_FALSE(view.edit.IsEditing());
    EXPECT_TRUE(view.engine.Take().empty());
}

TEST_F(GridEditTest, APressOutsideTheCellsOrOnAnotherCellClosesTheEditor) {
    Probe(1, 2);
    Open(1, 2);
    grid->OnLButtonDown(platform::mk::kLButton, 10, 250);
    EXPECT_FALSE(view.edit.IsEditing());
    EXPECT_FALSE(grid->IsEditing());

    grid->SelectCell(1, 2, 1, 2);
    Open(1, 2);
    grid->OnLButtonDown(platform::mk::kLButton, At(1, 2).x, At(1, 2).y);  // the cursor cell: stays
    grid->OnLButtonUp(0, At(1, 2).x, At(1, 2).y);
    EXPECT_TRUE(view.edit.IsEditing());
    grid->OnLButtonDown(platform::mk::kLButton, At(3, 3).x, At(3, 3).y);
    EXPECT_FALSE(view.edit.IsEditing());
}

TEST_F(GridEditTest, StopEditLeavesAnotherObjectsEditorOpen) {
    CEditContainer other;
    Open(1, 2, &other);
    grid->StopEdit();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(view.edit.IsEditing());
    view.edit.EndEdit();
}

TEST_F(GridEditTest, CommitForACellThatIsGoneStoresNothing) {
    Probe(1, 19);
    Open(1, 19);
    view.edit.GetWindow().SetText(u"lost");
    grid->SetRowCount(5);
    view.engine.Take();
    grid->StopEdit();
    EXPECT_TRUE(view.engine.Take().empty());
    EXPECT_EQ(grid->GetRowCount(), 5);
}

}  // namespace
