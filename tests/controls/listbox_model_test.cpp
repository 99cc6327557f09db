// The list box's rows, selection and properties: defaults, the rows from text, the selection
// with its event and scrolling, row removal and insertion around the selection, sorting.
#include <gtest/gtest.h>

#include "listbox_test_support.h"

namespace {

using list_test::ListScene;
using list_test::Rows;
using list_test::Set;
using list_test::Text;

TEST(ListBoxModelTest, DefaultsAndTables) {
    ListScene s;
    EXPECT_EQ(s.list->GetClassName().ToUtf8(), "ListBox");
    EXPECT_EQ(s.list->GetPropertyTableSize(), 72);
    EXPECT_EQ(s.list->GetEventCount(), 21);
    EXPECT_EQ(std::u16string_view(s.list->GetEventName(20)), u"OnSelectChanged");
    EXPECT_EQ(std::u16string_view(s.list->GetPropertyTableEntry(11)->name), u"TextList");
    EXPECT_EQ(std::u16string_view(s.list->GetPropertyTableEntry(42)->name), u"FillStyle");
    EXPECT_EQ(s.list->FindClassPropertyInfo(u"SelectedIndex")->saved, 0u);

    struct Case {
        const char16_t* name;
        const char* expected;
    };
    const Case defaults[] = {
        {u"TextList", "aaa\nbbb\nccc\nddd\neee"},
        {u"VisibleRows", "4"},
        {u"AdjustVisibleRows", "T"},
        {u"GridLine", "F"},
        {u"GridLineColor", "@BorderColor"},
        {u"SelectColor", "@SelectColor"},
        {u"SelectHold", "T"},
        {u"SelectArea", "ROW"},
        {u"VerticalScroll", "T"},
        {u"ScrollType", "SCROLL"},
        {u"ScrollHeadLines", "0"},
        {u"ScrollFootLines", "0"},
        {u"TextColor", "@TextColor"},
        {u"TextAlign", "LEFT"},
        {u"PaddingLeft", "0"},
        {u"PaddingRight", "0"},
        {u"Border", "T"},
        {u"BorderColor", "@BorderColor"},
        {u"BorderLine", "SOLID"},
        {u"BorderWidth", "1"},
        {u"BorderStyle", "@BorderStyle5"},
        {u"FillColor", "@FillColor"},
        {u"FillStyle", "SOLID"},
        {u"ScrollBorderStyle", "FLAT"},
        {u"SelectedIndex", "<none>"},
        {u"SelectedText", "<none>"},
        {u"NoSuchName", "<none>"},
        {u"TextMarginLeft", "<none>"},
    };
    for (const Case& c : defaults) {
        EXPECT_EQ(Text(*s.list, c.name, CNPObject::kPropertyDefault), c.expected) << list_test::Utf8(c.name);
    }
    EXPECT_EQ(Rows(*s.list), "aaa|bbb|ccc|ddd|eee") << "attaching builds the sample rows";
    EXPECT_EQ(Text(*s.list, u"SelectedIndex"), "-1");
    EXPECT_EQ(Text(*s.list, u"SelectedText"), "");
    EXPECT_FALSE(s.list->SetPropertyByName(u"NoSuchName", CNValue(1.0)));

    // Setters by their choice texts, the aliases and the hatch numbering.
    Set(*s.list, u"TextMarginLeft", 7);
    Set(*s.list, u"TextMarginRight", 3);
    Set(*s.list, u"FillStyle", u"cross");
    Set(*s.list, u"TextAlign", u"right");
    Set(*s.list, u"SelectArea", u"bogus");
    EXPECT_EQ(Text(*s.list, u"PaddingLeft"), "7");
    EXPECT_EQ(Text(*s.list, u"PaddingRight"), "3");
    EXPECT_EQ(s.list->GetListProperty().Fill.fillStyle.pattern, 4);
    EXPECT_EQ(Text(*s.list, u"FillStyle"), "CROSS");
    EXPECT_EQ(Text(*s.list, u"TextAlign"), "RIGHT");
    EXPECT_EQ(Text(*s.list, u"SelectArea"), "NONE") << "a text that is no choice selects the first";
}

TEST(ListBoxModelTest, RowsFromText) {
    ListScene s;
    Set(*s.list, u"TextList", u"a\r\n  b \r\n\r\nc\n");
    EXPECT_EQ(Rows(*s.list), "a|b||c|");
    EXPECT_EQ(s.list->GetRowCount(), 5);
    Set(*s.list, u"TextList", u"");
    EXPECT_EQ(s.list->GetRowCount(), 0) << "an empty text gives no rows";
    EXPECT_EQ(s.list->GetTextList().ToUtf8(), "");

    // Several elements are joined by CR LF and split again.
    s.list->SetProperty(u"TextList", list_test::Strings({u"x", u"y\nz"}));
    EXPECT_EQ(Rows(*s.list), "x|y|z");
    EXPECT_EQ(Text(*s.list, u"TextList"), "x\r\ny\nz") << "the stored text as it was set";
}

TEST(ListBoxModelTest, SelectionLimitsFiresOnceAndMatchesExactly) {
    ListScene s;
    Set(*s.list, u"SelectedIndex", 99);
    EXPECT_EQ(s.list->GetSelectedIndex(), 4);
    EXPECT_EQ(Text(*s.list, u"SelectedText"), "eee");
    EXPECT_EQ(s.Selections(), std::vector<std::string>{"L.OnSelectChanged(4,eee)"});
    Set(*s.list, u"SelectedIndex", 4.9);
    EXPECT_TRUE(s.Selections().empty()) << "the same index fires nothing";
    Set(*s.list, u"SelectedIndex", -5);
    EXPECT_EQ(s.list->GetSelectedIndex(), -1);
    EXPECT_EQ(Text(*s.list, u"SelectedText"), "");
    EXPECT_EQ(s.Selections(), std::vector<std::string>{"L.OnSelectChanged(-1,)"});

    Set(*s.list, u"TextList", u"one\nTwo\ntwo\nTwo");
    Set(*s.list, u"SelectedText", u"TWO");
    EXPECT_EQ(s.list->GetSelectedIndex(), -1) << "case counts";
    Set(*s.list, u"SelectedText", u"Two");
    EXPECT_EQ(s.list->GetSelectedIndex(), 1) << "the first of equal rows";
    Set(*s.list, u"SelectedText", u"");
    EXPECT_EQ(s.list->GetSelectedIndex(), -1);
}

TEST(ListBoxModelTest, RemovingAndInsertingAroundTheSelection) {
    ListScene s;
    s.list->SetSelectedIndex(4);
    s.Selections();
    s.list->RemoveRow(4);
    EXPECT_EQ(s.list->GetSelectedIndex(), 3);
    EXPECT_EQ(s.Selections(), std::vector<std::string>{"L.OnSelectChanged(3,ddd)"}) << "the new last row";

    s.list->SetSelectedIndex(1);
    s.Selections();
    s.list->RemoveRow(1);
    EXPECT_EQ(s.list->GetSelectedIndex(), 1);
    EXPECT_EQ(s.list->GetSelectedText().ToUtf8(), "ccc");
    EXPECT_TRUE(s.Selections().empty()) << "a middle row keeps the index without an event";

    s.list->InsertRow(0, u"new");
    EXPECT_EQ(Rows(*s.list), "new|aaa|ccc|ddd");
    EXPECT_EQ(s.list->GetSelectedIndex(), 2);
    EXPECT_EQ(s.Selections(), std::vector<std::string>{"L.OnSelectChanged(2,ccc)"});
    s.list->InsertRow(3, u"after");
    EXPECT_EQ(s.list->GetSelectedIndex(), 2);
    s.list->InsertRow(-1, u"never");
    s.list->InsertRow(99, u"last");
    EXPECT_EQ(Rows(*s.list), "new|aaa|ccc|after|ddd|last");

    // Out-of-range indices change nothing and answer false.
    platform::String text(u"keep");
    CNValue data;
    s.list->RemoveRow(6);
    s.list->RemoveRow(-1);
    EXPECT_EQ(s.list->GetRowCount(), 6);
    EXPECT_FALSE(s.list->GetRowText(6, text));
    EXPECT_EQ(text.ToUtf8(), "keep");
    EXPECT_FALSE(s.list->SetRowText(-1, u"x"));
    EXPECT_FALSE(s.list->GetRowData(6, data));
    EXPECT_FALSE(s.list->SetRowData(6, &data));
    EXPECT_FALSE(s.list->MoveRow(6, 0));

    s.list->RemoveAllRows();
    EXPECT_EQ(s.list->GetSelectedIndex(), -1);
    EXPECT_EQ(s.list->GetTopRow(), 0);
    EXPECT_EQ(s.list->FindRow(u"", 0, false, true), -1) << "an empty list finds nothing";
    EXPECT_FALSE(s.list->SetSelectedIndex(3)) << "no rows: no selection";
}

TEST(ListBoxModelTest, SelectionScrollsByScrollType) {
    struct Case {
        const char* name;
        const char16_t* type;
        int32_t head, foot, top, select, expectedTop;
    };
    // Ten rows, four visible.
    const Case cases[] = {
        {"scroll down by one", u"SCROLL", 0, 0, 0, 4, 1},
        {"scroll up to the row", u"SCROLL", 0, 0, 5, 2, 2},
        {"scroll keeps head lines", u"SCROLL", 1, 0, 5, 5, 4},
        {"scroll keeps foot lines", u"SCROLL", 0, 1, 0, 3, 1},
        {"page puts it near the top", u"PAGE", 0, 0, 0, 4, 4},
        {"page puts it near the bottom", u"PAGE", 0, 0, 6, 5, 2},
        {"none stays", u"NONE", 0, 0, 0, 9, 0},
        {"visible row stays", u"SCROLL", 0, 0, 2, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s;
        Set(*s.list, u"TextList", u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
        Set(*s.list, u"AdjustVisibleRows", 0.0);
        Set(*s.list, u"ScrollType", c.type);
        Set(*s.list, u"ScrollHeadLines", c.head);
        Set(*s.list, u"ScrollFootLines", c.foot);
        s.list->SetTopRow(c.top);
        s.list->SetSelectedIndex(c.select);
        EXPECT_EQ(s.list->GetTopRow(), c.expectedTop);
    }
}

TEST(ListBoxModelTest, MoveAndSortRows) {
    ListScene s;
    Set(*s.list, u"TextList", u"b\n10\nB\n9\na");
    s.list->SetSelectedIndex(2);
    EXPECT_TRUE(s.list->MoveRow(0, 99));
    EXPECT_EQ(Rows(*s.list), "10|B|9|a|b");
    EXPECT_EQ(s.list->GetSelectedIndex(), 2) << "moving leaves the selection alone";
    EXPECT_TRUE(s.list->MoveRow(4, 1));
    EXPECT_EQ(Rows(*s.list), "10|b|B|9|a");
    s.list->SortRows(false);
    EXPECT_EQ(Rows(*s.list), "10|9|a|b|B") << "characters, not numbers; equal rows keep their order";
    EXPECT_EQ(s.list->GetSelectedIndex(), -1);
    s.list->SortRows(true);
    EXPECT_EQ(Rows(*s.list), "B|b|a|9|10");
}

}  // namespace
