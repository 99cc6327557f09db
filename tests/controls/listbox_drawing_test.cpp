// The list box drawn on an image and driven by mouse and keys: the row slots, the selected row's
// colour, the text position by alignment, grid lines, the rows that fit, the vertical bar's
// setting with many rows, and selection by click, hover and the arrow keys.
#include <gtest/gtest.h>

#include "controls/in_place_edit.h"
#include "listbox_test_support.h"
#include "platform/key_codes.h"

namespace {

using list_test::ListScene;
using list_test::Set;

class ListBoxDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gui = new platform::GuiSession; }
    static void TearDownTestSuite() {
        delete s_gui;
        s_gui = nullptr;
    }
    static inline platform::GuiSession* s_gui = nullptr;

    // Five slots in the 98 pixels inside the border: edges 11, 30, 50, 69, 89, 109; the bar
    // takes the 17 pixels right of x = 92.
    void FiveSlots() {
        Set(*s.list, u"AdjustVisibleRows", 0.0);
        Set(*s.list, u"VisibleRows", 5);
    }
    // Pixels in the rectangle that are neither the fill nor the selection colour.
    static int Ink(const platform::Image& image, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const uint32_t p = image.GetPixel(x, y);
                n += p != list_test::kFill && p != list_test::kSelect ? 1 : 0;
            }
        }
        return n;
    }

    ListScene s;
};

TEST_F(ListBoxDrawingTest, SelectedRowColourAndTextPosition) {
    FiveSlots();
    Set(*s.list, u"TextList", u"WWW\nWWW\nWWW");
    Set(*s.list, u"SelectedIndex", 1);
    platform::Image image = s.Render();
    EXPECT_EQ(image.GetPixel(11, 31), list_test::kSelect) << "row 1 runs from y 30 to 50";
    EXPECT_EQ(image.GetPixel(91, 49), list_test::kSelect);
    EXPECT_EQ(image.GetPixel(91, 50), list_test::kFill);
    EXPECT_EQ(image.GetPixel(91, 29), list_test::kFill);
    EXPECT_EQ(image.GetPixel(10, 10), 0x00FF0000u) << "the blue border";
    EXPECT_GT(Ink(image, 11, 11, 51, 30), 5) << "left-aligned text in row 0";
    EXPECT_EQ(Ink(image, 60, 11, 92, 30), 0);
    EXPECT_EQ(Ink(image, 11, 70, 92, 108), 0) << "nothing below the last row";

    Set(*s.list, u"TextAlign", u"RIGHT");
    image = s.Render();
    EXPECT_EQ(Ink(image, 11, 11, 40, 30), 0);
    EXPECT_GT(Ink(image, 52, 11, 92, 30), 5) << "right-aligned text ends at the bar";

    // Without SelectHold the highlight shows only with the focus.
    Set(*s.list, u"SelectHold", 0.0);
    EXPECT_EQ(s.Render().GetPixel(11, 31), list_test::kFill);
    s.list->OnFocusIn(1, 0, 0);
    EXPECT_EQ(s.Render().GetPixel(11, 31), list_test::kSelect);
    s.list->OnFocusOut();
    EXPECT_EQ(s.Render().GetPixel(11, 31), list_test::kFill);
}

TEST_F(ListBoxDrawingTest, GridLinesBetweenAllSlotsEvenWhenEmpty) {
    FiveSlots();
    Set(*s.list, u"TextList", u"");
    Set(*s.list, u"GridLine", 1);
    const platform::Image image = s.Render();
    for (int y : {30, 50, 69, 89}) EXPECT_EQ(image.GetPixel(40, y), list_test::kGrid) << y;
    EXPECT_EQ(image.GetPixel(40, 40), list_test::kFill);
}

TEST_F(ListBoxDrawingTest, VisibleRowsFollowTheHeight) {
    platform::Image probe(10, 10);
    platform::DeviceContext dc(probe);
    const int32_t line =
        controls::GetLineHeight(dc, s.list->GetListProperty().TextFont, platform::Rect{0, 0, 98, 98}, 1.0, 1.0);
    ASSERT_GT(line, 0);
    s.Render();
    EXPECT_EQ(s.list->GetVisibleRowCount(), 98 / (line + 2));
    s.Render(2.0);
    const int32_t line2 =
        controls::GetLineHeight(dc, s.list->GetListProperty().TextFont, platform::Rect{0, 0, 98, 98}, 2.0, 2.0);
    EXPECT_EQ(s.list->GetVisibleRowCount(), std::max(1, 98 / (line2 + 4))) << "spacing 2 at zoom 2 is 4 pixels";

    s.list->SetRect(platform::Rect{10, 10, 110, 15});
    s.Render();
    EXPECT_EQ(s.list->GetVisibleRowCount(), 1) << "lower than one row still shows one";
}

TEST_F(ListBoxDrawingTest, ScrollBarFollowsRowsAndTopRow) {
    FiveSlots();
    Set(*s.list, u"TextList", u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19");
    s.Render();
    CNPVScrollControl* bar = s.list->GetVScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsEnabledInTree());
    EXPECT_FLOAT_EQ(bar->GetScrollProperty().Max, 15.0f);
    EXPECT_DOUBLE_EQ(bar->GetScrollProperty().PageSize, 0.25);
    EXPECT_EQ(bar->GetScrollProperty().LargeChange, 5);
    EXPECT_EQ(s.list->GetInnerRect().right, 92);

    Set(*s.list, u"SelectedIndex", 19);
    EXPECT_EQ(s.list->GetTopRow(), 15);
    s.Render();
    EXPECT_EQ(bar->GetValue(), 15);
    s.list->OnVScroll(platform::sb::kThumbTrack, 7.9f);
    EXPECT_EQ(s.list->GetTopRow(), 7) << "the bar's value becomes the first shown row";

    // Fewer rows than slots: disabled, until scrolled past what is needed.
    Set(*s.list, u"TextList", u"a\nb\nc");
    Set(*s.list, u"VisibleRows", 4);
    s.Render();
    EXPECT_FALSE(bar->IsEnabledInTree());
    ASSERT_TRUE(list_test::Invoke(*s.list, u"Scroll", {list_test::V(u"end")}).ok);
    EXPECT_EQ(s.list->GetTopRow(), 2);
    s.Render();
    EXPECT_TRUE(bar->IsEnabledInTree());
    EXPECT_FLOAT_EQ(bar->GetScrollProperty().Max, 2.0f);
    EXPECT_DOUBLE_EQ(bar->GetScrollProperty().PageSize, 1.0 / 3.0);

    Set(*s.list, u"VerticalScroll", 0.0);
    s.Render();
    EXPECT_EQ(s.list->GetVScrollBar(), nullptr);
    EXPECT_EQ(s.list->GetInnerRect().right, 109) << "without the bar the rows use the whole width";
}

TEST_F(ListBoxDrawingTest, ClicksHoverAndArrowKeys) {
    FiveSlots();
    Set(*s.list, u"TextList", u"a\nb\nc");
    s.Render();
    EXPECT_EQ(s.list->RowFromPoint(20, 55), 2);
    EXPECT_EQ(s.list->RowFromPoint(20, 75), -1) << "below the last row";
    EXPECT_EQ(s.list->RowFromPoint(95, 15), -1) << "on the bar";
    s.list->OnLButtonDown(0, 20, 35);
    s.list->OnLButtonUp(0, 20, 35);
    EXPECT_EQ(s.list->GetSelectedIndex(), 1);
    s.list->OnLButtonDown(0, 20, 75);
    s.list->OnLButtonUp(0, 20, 75);
    EXPECT_EQ(s.list->GetSelectedIndex(), 1) << "a click below the rows keeps the selection";

    s.list->OnMouseMove(0, 20, 15);
    EXPECT_EQ(s.list->GetSelectedIndex(), 1) << "no hover selection by default";
    s.list->GetListProperty().HoverSelect = 1;
    s.list->OnMouseMove(0, 20, 15);
    EXPECT_EQ(s.list->GetSelectedIndex(), 0);

    s.list->SetSelectedIndex(-1);
    s.list->OnKeyDown(platform::vk::kDown, 1, 0);
    EXPECT_EQ(s.list->GetSelectedIndex(), 0) << "Down from no selection selects row 0";
    s.list->OnKeyDown(platform::vk::kUp, 1, 0);
    EXPECT_EQ(s.list->GetSelectedIndex(), 0);
    s.list->OnKeyDown(platform::vk::kDown, 1, 0);
    s.list->OnKeyDown(platform::vk::kDown, 1, 0);
    s.list->OnKeyDown(platform::vk::kDown, 1, 0);
    EXPECT_EQ(s.list->GetSelectedIndex(), 2) << "not past the last row";

    Set(*s.list, u"SelectArea", u"NONE");
    s.engine.TakeCalls();
    s.list->OnLButtonDown(0, 20, 15);
    EXPECT_EQ(s.list->GetSelectedIndex(), 2);
    const std::vector<std::string> calls = s.engine.TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "L.OnMouseDown(1)"), calls.end())
        << "the object base still fires OnMouseDown";
}

}  // namespace
