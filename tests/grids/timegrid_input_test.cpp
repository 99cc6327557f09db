// Time grid bars edited with the mouse and keys: selecting, moving and stretching by whole
// minutes, adding by a press, the events each step raises, the cancelable Delete key.
// Not here: how bars are drawn (timegrid_draw_test.cpp) or the script methods.
#include <gtest/gtest.h>

#include "timegrid_input_support.h"

namespace {

using timegridtest::Num;
using timegridtest::Rotary;
using timegridtest::Txt;

// One hour per 60-pixel column after the 100-pixel header column; rows 60 high below the
// 60-pixel header row. A bar 01:00-02:00 on row 0 lies at x 160..220, y 81..99.
struct InputGrid : Rotary {
    InputGrid() : Rotary(2, 60, 1600, 220) {
        EXPECT_TRUE(
            Call(u"AddBar", {Num(0), Txt(u"b"), Num(0), Num(1), Num(0), Num(0), Num(0), Num(2), Num(0), Num(0)}));
        Paint();
    }
};

TEST(TimegridInput, DragMovesBothEndsByWholeMinutes) {
    InputGrid f;
    f.grid->OnLButtonDown(0, 190, 90);
    EXPECT_EQ(f.grid->GetSelectedBar(), f.grid->GetBarAt(0, 0));
    EXPECT_EQ(f.grid->Named("OnSelectBarChanged"), (std::vector<std::string>{"OnSelectBarChanged 0 r0 0 b 3600 7200"}));
    EXPECT_EQ(f.grid->Named("OnEditorBarMouseDown").size(), 1u);
    f.grid->OnMouseMove(0, 220, 90);  // 30 pixels: 30 minutes
    EXPECT_EQ(f.BarProperty(0, 0, u"Start"), "5400");
    f.grid->OnMouseMove(0, 100, 90);  // 90 pixels left: 23:30 before the range, folded into it
    EXPECT_EQ(f.BarProperty(0, 0, u"Start"), "84600");
    f.grid->OnMouseMove(0, 130, 90);  // back to 60 pixels left: 00:00 to 01:00
    f.grid->OnLButtonUp(0, 130, 90);
    EXPECT_EQ(f.BarProperty(0, 0, u"End"), "3600");
    EXPECT_EQ(f.grid->Named("OnEditorBarMove"),
              (std::vector<std::string>{"OnEditorBarMove 0 r0 0 b 3600 7200 0 3600"}));
    EXPECT_EQ(f.grid->Named("OnEditorBarMouseUp"), (std::vector<std::string>{"OnEditorBarMouseUp 0 r0 0 b 0 3600"}));
    EXPECT_EQ(f.grid->GetEditState().Mode, 0);
}

TEST(TimegridInput, PressWithoutMovementOrWithMoveOffRaisesNoMove) {
    struct Case {
        bool allowMove;
        size_t mouseUps;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        InputGrid f;
        f.grid->GetTimeGridProperty().AllowMove = c.allowMove ? 1 : 0;
        f.grid->OnLButtonDown(0, 190, 90);
        f.grid->OnMouseMove(0, 250, 90);
        if (c.allowMove) f.grid->OnMouseMove(0, 190, 90);
        f.grid->OnLButtonUp(0, 190, 90);
        EXPECT_EQ(f.BarProperty(0, 0, u"Start"), "3600");
        EXPECT_EQ(f.grid->Named("OnEditorBarMove").size(), 0u);
        EXPECT_EQ(f.grid->Named("OnEditorBarMouseUp").size(), c.mouseUps);
        EXPECT_EQ(f.grid->Named("OnSelectBarChanged").size(), 1u);
    }
}

TEST(TimegridInput, EndHandleOfTheSelectedBarStretchesIt) {
    InputGrid f;
    f.grid->OnLButtonDown(0, 190, 90);
    f.grid->OnLButtonUp(0, 190, 90);
    f.Paint();  // the handles are drawn and hit on the selected bar
    f.grid->OnLButtonDown(0, 220, 90);
    EXPECT_EQ(f.grid->GetEditState().Mode, 3);
    f.grid->OnMouseMove(0, 280, 90);
    f.grid->OnLButtonUp(0, 280, 90);
    EXPECT_EQ(f.BarProperty(0, 0, u"Start"), "3600");
    EXPECT_EQ(f.BarProperty(0, 0, u"End"), "10800");
}

TEST(TimegridInput, PressOnEmptySpaceClearsTheSelectionAndAddsABar) {
    struct Case {
        int32_t addType;
        const char* start;
        const char* end;
    };
    for (const Case c : {Case{0, "5400", "9000"}, Case{1, "9000", "9000"}}) {
        InputGrid f;
        f.grid->GetTimeGridProperty().AllowAddBarType = c.addType;
        f.grid->OnLButtonDown(0, 190, 90);
        f.grid->OnLButtonUp(0, 190, 90);
        f.grid->events.clear();
        f.grid->OnLButtonDown(0, 250, 150);  // row 1 at 02:30
        ASSERT_EQ(f.grid->GetBarCount(1), 1);
        EXPECT_EQ(f.grid->Named("OnSelectBarChanged")[0], "OnSelectBarChanged -1  -1  false false");
        f.grid->OnMouseMove(0, 190, 150);  // back to 01:30: a stretched bar is reversed
        f.grid->OnLButtonUp(0, 190, 150);
        EXPECT_EQ(f.BarProperty(1, 0, u"Start"), c.start);
        EXPECT_EQ(f.BarProperty(1, 0, u"End"), c.end);
        EXPECT_EQ(f.grid->Named("OnEditorBarAdd").size(), 1u);
        EXPECT_EQ(f.grid->Named("OnEditorBarAdd")[0].rfind("OnEditorBarAdd mouse 1 r1 0 ", 0), 0u);
        EXPECT_EQ(f.grid->Named("OnEditorBarMouseUp").size(), 0u);
        EXPECT_EQ(f.grid->GetSelectedBar(), f.grid->GetBarAt(1, 0));
    }
}

TEST(TimegridInput, DeleteKeyAsksTheScript) {
    struct Case {
        int cancel;  // -1 leaves the value empty
        int32_t barsLeft;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
        InputGrid f;
        f.grid->OnLButtonDown(0, 190, 90);
        f.grid->OnLButtonUp(0, 190, 90);
        f.grid->handler = [&](std::u16string_view name, const std::vector<CNValue*>& args) {
            if (name == u"OnEditorBarDel" && c.cancel >= 0) args[0]->AssignBool(c.cancel);
        };
        f.grid->OnKeyDown(platform::vk::kDelete, 1, 0);
        EXPECT_EQ(f.grid->GetBarCount(0), c.barsLeft);
        EXPECT_EQ(f.grid->GetSelectedBar() != nullptr, c.barsLeft == 1);
    }
}

TEST(TimegridInput, CtrlKeysCopyAndPasteIntoTheCursorRow) {
    InputGrid f;
    f.grid->GetTimeGridProperty().AllowAdd = 0;
    f.grid->OnLButtonDown(0, 190, 90);
    f.grid->OnLButtonUp(0, 190, 90);
    f.view.ctrl = true;
    f.grid->OnKeyDown('C', 1, 0);
    f.grid->SelectCell(0, 1, 0, 1, 0, 1);
    f.grid->OnKeyDown('V', 1, 0);
    EXPECT_EQ(f.grid->GetBarCount(1), 1);
    EXPECT_EQ(f.grid->Named("OnEditorBarAdd")[0], "OnEditorBarAdd paste 1 r1 0 b 3600 7200");
}

TEST(TimegridInput, HandlerDeletingTheBarOnPressStartsNoDrag) {
    InputGrid f;
    f.grid->handler = [&](std::u16string_view name, const std::vector<CNValue*>&) {
        if (name == u"OnEditorBarMouseDown") f.grid->DelBar(0, 0);
    };
    f.grid->OnLButtonDown(0, 190, 90);
    EXPECT_EQ(f.grid->GetEditState().Mode, 0);
    EXPECT_EQ(f.grid->GetSelectedBar(), nullptr);
    f.grid->OnMouseMove(0, 250, 90);
    f.grid->OnLButtonUp(0, 250, 90);
    EXPECT_EQ(f.grid->GetBarCount(0), 0);
}

}  // namespace
