// The list box's script methods by name: their effects and results, the argument counts they
// refuse, out-of-range indices, and the TextList text rebuilt after a change.
#include <gtest/gtest.h>

#include "listbox_test_support.h"

namespace {

using list_test::Invoke;
using list_test::ListScene;
using list_test::Rows;
using list_test::Set;
using list_test::Strings;
using list_test::Text;
using list_test::V;

TEST(ListBoxMethodsTest, WrongArgumentCountsFailAndChangeNothing) {
    struct Case {
        const char16_t* method;
        std::vector<CNValue> arguments;
    };
    const Case cases[] = {
        {u"AddText", {}},         {u"InsertText", {V(0)}},
        {u"DelText", {}},         {u"DelText", {V(0), V(1)}},
        {u"MoveText", {}},        {u"GetText", {V(0)}},
        {u"SetText", {V(0)}},     {u"FindText", {V(0)}},
        {u"SelectText", {}},      {u"SelectIndex", {V(0), V(1)}},
        {u"Select", {}},          {u"Sort", {}},
        {u"SetTextList", {}},     {u"AddTextList", {}},
        {u"GetData", {V(0)}},     {u"SetData", {V(0), V(1), V(2)}},
        {u"FindData", {V(0)}},    {u"Scroll", {}},
        {u"selectindex", {V(0)}}, {u"NoSuchMethod", {}},
    };
    for (const Case& c : cases) {
        ListScene s;
        EXPECT_FALSE(Invoke(*s.list, c.method, c.arguments).ok) << list_test::Utf8(c.method);
        EXPECT_EQ(Rows(*s.list), "aaa|bbb|ccc|ddd|eee");
        EXPECT_EQ(s.list->GetSelectedIndex(), -1);
    }
}

TEST(ListBoxMethodsTest, ReadingRowsAndOutOfRangeIndices) {
    ListScene s;
    EXPECT_EQ(Invoke(*s.list, u"GetRowCount").Result(), "5");
    list_test::Call get = Invoke(*s.list, u"GetText", {V(2), V(u"")});
    EXPECT_TRUE(get.ok);
    EXPECT_EQ(get.Result(), "T");
    EXPECT_EQ(get.arguments[1]->GetText(0).ToUtf8(), "ccc") << "written into the variable";
    get = Invoke(*s.list, u"GetText", {V(5), V(u"old")});
    EXPECT_TRUE(get.ok) << "an index out of range does not fail the call";
    EXPECT_EQ(get.Result(), "F");
    EXPECT_EQ(get.arguments[1]->GetText(0).ToUtf8(), "old");
    EXPECT_EQ(Invoke(*s.list, u"SetText", {V(-1), V(u"x")}).Result(), "F");
    EXPECT_EQ(Invoke(*s.list, u"SetData", {V(9), V(1)}).Result(), "F");
    EXPECT_EQ(Invoke(*s.list, u"GetData", {V(9), V(1)}).Result(), "F");
    EXPECT_TRUE(Invoke(*s.list, u"DelText", {V(9)}).ok);
    EXPECT_EQ(s.list->GetRowCount(), 5);

    EXPECT_EQ(Invoke(*s.list, u"FindText", {V(0), V(u"cc")}).Result(), "-1") << "exact by default";
    EXPECT_EQ(Invoke(*s.list, u"FindText", {V(0), V(u"cc"), V(0)}).Result(), "2");
    EXPECT_EQ(Invoke(*s.list, u"FindText", {V(3), V(u""), V(0)}).Result(), "3") << "empty text matches the start";
    EXPECT_EQ(Invoke(*s.list, u"FindText", {V(-4), V(u"aaa")}).Result(), "0");
    EXPECT_EQ(Invoke(*s.list, u"FindText", {V(1), V(u"aaa")}).Result(), "-1");

    EXPECT_TRUE(Invoke(*s.list, u"SetData", {V(1), V(42)}).ok);
    EXPECT_EQ(Invoke(*s.list, u"FindData", {V(0), V(u"42")}).Result(), "1");
    list_test::Call data = Invoke(*s.list, u"GetData", {V(1), V(u"")});
    EXPECT_EQ(data.arguments[1]->GetNumber(0), 42.0);
    EXPECT_TRUE(Invoke(*s.list, u"GetSelectedData").result.IsEmpty()) << "nothing selected";
    Set(*s.list, u"SelectedIndex", 1);
    EXPECT_EQ(Invoke(*s.list, u"GetSelectedData").Result(), "42");
    EXPECT_EQ(Invoke(*s.list, u"GetSelectedIndex").Result(), "1");
    EXPECT_EQ(Invoke(*s.list, u"GetSelectedText").Result(), "bbb");

    Invoke(*s.list, u"Clear");
    EXPECT_EQ(Invoke(*s.list, u"GetTextList").Result(), "");
    EXPECT_TRUE(Invoke(*s.list, u"GetTextList", {V(1)}).result.IsEmpty());
    EXPECT_EQ(Invoke(*s.list, u"GetSelectedIndex").Result(), "-1");
}

TEST(ListBoxMethodsTest, AddingAndInsertingText) {
    ListScene s;
    Invoke(*s.list, u"Clear");
    Invoke(*s.list, u"AddText", {V(u"one\ntwo"), V(7)});
    EXPECT_EQ(s.list->GetRowCount(), 1) << "one text with a line feed is one row";
    Invoke(*s.list, u"AddText", {Strings({u"a", u"b", u"c"}), Strings({u"x", u"y"})});
    EXPECT_EQ(s.list->GetRowCount(), 4);
    for (auto [row, expected] : {std::pair{1, "x"}, {2, "y"}, {3, "x"}}) {
        CNValue data;
        s.list->GetRowData(row, data);
        EXPECT_EQ(data.GetText(0).ToUtf8(), expected) << "data elements taken cyclically, row " << row;
    }
    EXPECT_EQ(Text(*s.list, u"TextList"), "one\ntwo\r\na\r\nb\r\nc") << "rebuilt from the rows";

    Invoke(*s.list, u"AddTextList", {V(u"p\nq")});
    EXPECT_EQ(Rows(*s.list), "one\ntwo|a|b|c|p|q") << "lines become rows";
    Set(*s.list, u"SelectedIndex", 1);
    Invoke(*s.list, u"InsertText", {V(1), Strings({u"i1", u"i2"})});
    EXPECT_EQ(Rows(*s.list), "one\ntwo|i1|i2|a|b|c|p|q") << "several rows keep their order";
    EXPECT_EQ(s.list->GetSelectedText().ToUtf8(), "a");
    Invoke(*s.list, u"InsertText", {V(-1), V(u"never")});
    Invoke(*s.list, u"InsertText", {V(99), V(u"end")});
    EXPECT_EQ(s.list->GetRowCount(), 9);

    Invoke(*s.list, u"SetTextList", {Strings({u"r1", u" r2 "})});
    EXPECT_EQ(Rows(*s.list), "r1|r2");
    Invoke(*s.list, u"AddTextList", {CNValue()});
    EXPECT_EQ(s.list->GetRowCount(), 2) << "an empty value adds nothing";
    list_test::Call array = Invoke(*s.list, u"GetTextList", {V(1)});
    EXPECT_EQ(array.result.GetElementCount(), 2u);
    EXPECT_EQ(array.result.GetText(1).ToUtf8(), "r2");
}

TEST(ListBoxMethodsTest, SelectingMovingSortingScrolling) {
    ListScene s;
    EXPECT_EQ(Invoke(*s.list, u"Select", {V(u"prev")}).Result(), "T");
    EXPECT_EQ(s.list->GetSelectedIndex(), 0) << "prev from no selection selects row 0";
    Invoke(*s.list, u"Select", {V(u"END")});
    EXPECT_EQ(Invoke(*s.list, u"Select", {V(u"next")}).Result(), "F") << "next on the last row";
    EXPECT_EQ(Invoke(*s.list, u"Select", {V(u"sideways")}).Result(), "F");

    Invoke(*s.list, u"SelectIndex", {V(1)});
    Invoke(*s.list, u"MoveText", {V(u"down")});
    EXPECT_EQ(Rows(*s.list), "aaa|ccc|bbb|ddd|eee");
    EXPECT_EQ(s.list->GetSelectedIndex(), 2);
    Invoke(*s.list, u"MoveText", {V(u"inc"), V(-2)});
    EXPECT_EQ(Rows(*s.list), "bbb|aaa|ccc|ddd|eee");
    EXPECT_EQ(s.list->GetSelectedIndex(), 0);
    EXPECT_EQ(Invoke(*s.list, u"MoveText", {V(u"up")}).Result(), "T") << "up on row 0 moves nothing";
    Invoke(*s.list, u"MoveText", {V(u"index"), V(4), V(0)});
    EXPECT_EQ(Rows(*s.list), "eee|bbb|aaa|ccc|ddd");
    EXPECT_EQ(s.list->GetSelectedText().ToUtf8(), "bbb") << "the index stays, naming another row";
    EXPECT_EQ(s.list->GetSelectedIndex(), 0);

    Invoke(*s.list, u"Sort", {V(u"DESCENDING")});
    EXPECT_EQ(Rows(*s.list), "eee|ddd|ccc|bbb|aaa");
    EXPECT_EQ(s.list->GetSelectedIndex(), -1);
    Invoke(*s.list, u"Sort", {V(u"whatever")});
    EXPECT_EQ(Rows(*s.list), "aaa|bbb|ccc|ddd|eee");
    EXPECT_TRUE(Invoke(*s.list, u"MoveText", {V(u"end")}).ok) << "no selection moves nothing";
    EXPECT_EQ(Rows(*s.list), "aaa|bbb|ccc|ddd|eee");

    Set(*s.list, u"TextList", u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    Set(*s.list, u"AdjustVisibleRows", 0.0);
    Invoke(*s.list, u"Scroll", {V(u"pagedown")});
    EXPECT_EQ(s.list->GetTopRow(), 4);
    Invoke(*s.list, u"Scroll", {V(u"pagedown")});
    Invoke(*s.list, u"Scroll", {V(u"pagedown")});
    EXPECT_EQ(s.list->GetTopRow(), 9) << "limited to the last row";
    Invoke(*s.list, u"Scroll", {V(u"pageup_half")});
    EXPECT_EQ(s.list->GetTopRow(), 7);
    Invoke(*s.list, u"Scroll", {V(u"select")});
    EXPECT_EQ(s.list->GetTopRow(), 7) << "no selection: unchanged";
    Invoke(*s.list, u"Scroll", {V(u"index"), V(-3)});
    EXPECT_EQ(s.list->GetTopRow(), 0);

    Set(*s.list, u"SelectArea", u"NONE");
    EXPECT_EQ(Invoke(*s.list, u"SelectIndex", {V(3)}).Result(), "T");
    EXPECT_EQ(s.list->GetSelectedIndex(), -1) << "SelectArea NONE changes nothing";
    EXPECT_TRUE(Invoke(*s.list, u"ControlScrollBar", {V(u"Vertical"), V(u"LINEDOWN")}).ok) << "the base's methods";
}

}  // namespace
