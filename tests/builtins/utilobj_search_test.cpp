// The Search object: filter fields split from the items, the search text and the filters, the
// four filter modes with the select-all text and the sorted distinct choices they hand back,
// the enable flag, the properties and the argument counts of its methods.
#include <gtest/gtest.h>

#include "builtins/search_object.h"
#include "utilobj_test_support.h"

namespace {

using namespace utilobj_test;
using platform::String;
using Strings = std::vector<std::u16string>;

// Items of a small plant list: region, site, building and the item's own name.
const Strings kItems = {
    u"Tokyo,Shinjuku,Bldg A,Pump 1",  // three filters
    u"Tokyo,Shibuya,Fan 2",           // two filters
    u"Osaka,Pump 3",                  // one filter
    u"Lonely",                        // none
    u"\"Kyoto, East\",Valve",         // a quoted filter holding the separator
    u"tokyo,Ueno,Bldg A,Gate,Extra",  // parts past the third filter are ignored
};

CNValue ItemList(const Strings& items) {
    CNValue v;
    v.SetArraySize(static_cast<uint32_t>(items.size()));
    for (uint32_t i = 0; i < items.size(); ++i) v.SetStringAt(items[i], i);
    return v;
}

class UtilObjSearch : public ::testing::Test {
protected:
    // A comma as separator and kItems set.
    UtilObjSearch() {
        EXPECT_TRUE(Set(*search, u"Separator", CNValue(u",")));
        SetItems(kItems);
    }
    void SetItems(const Strings& items) {
        Args args{ItemList(items)};
        ASSERT_EQ(Call(*search, u"SetTextList", args).handled, 1);
    }
    Strings Results() {
        Args none{NoneArg()};
        return TextsOf(Call(*search, u"GetSearchResult", none).result);
    }
    // Filter(mode, a, b, c); afterwards a, b and c hold what was handed back.
    int32_t Filter(double mode, CNValue a = CNValue(), CNValue b = CNValue(), CNValue c = CNValue()) {
        Args args{CNValue(mode), a, b, c};
        const int32_t handled = Call(*search, u"Filter", args).handled;
        out[0] = args.At(1);
        out[1] = args.At(2);
        out[2] = args.At(3);
        return handled;
    }
    Strings FilterTexts() {
        return {Text(*search, u"FilterText1"), Text(*search, u"FilterText2"), Text(*search, u"FilterText3")};
    }

    Held<CNPSearch> search;
    CNValue out[3];
};

TEST_F(UtilObjSearch, ItemsSplitIntoFilterFields) {
    const std::vector<Strings> expected = {
        {u"Tokyo", u"Shinjuku", u"Bldg A"}, {u"Tokyo", u"Shibuya", u""},    {u"Osaka", u"", u""}, {u"", u"", u""},
        {u"Kyoto, East", u"", u""},         {u"tokyo", u"Ueno", u"Bldg A"},
    };
    const CVector<CNPSearch::TEXT>& records = search->GetRecords();
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(std::u16string(records[i]->text.view()), kItems[i]);
        for (size_t level = 0; level < 3; ++level)
            EXPECT_EQ(std::u16string(records[i]->filters[level].view()), expected[i][level]) << i << "/" << level;
    }
    Args none{NoneArg()};
    const CallOutcome enabled = Call(*search, u"IsEnableFilter", none);
    EXPECT_EQ(enabled.handled, 1);
    EXPECT_TRUE(enabled.result.IsBoolAt(0) && enabled.result.GetBool(0));

    // Items without the separator enable no filter; nor does any item without a separator set.
    SetItems({u"alpha", u"beta"});
    EXPECT_FALSE(search->IsEnableFilter());
    EXPECT_TRUE(Set(*search, u"Separator", CNValue(u"")));
    SetItems(kItems);
    EXPECT_FALSE(search->IsEnableFilter());
    EXPECT_TRUE(search->GetRecords()[0]->filters[0].IsEmpty());
}

TEST_F(UtilObjSearch, SearchTextIsACaseSensitiveSubstringAndResultsKeepWholeTexts) {
    // Nothing searched yet: an empty value.
    Args none{NoneArg()};
    const CallOutcome before = Call(*search, u"GetSearchResult", none);
    EXPECT_EQ(before.handled, 1);
    EXPECT_TRUE(before.result.IsEmpty());

    const struct {
        std::u16string_view text;
        Strings expected;
    } cases[] = {
        {u"", kItems},           {u"Pump", {kItems[0], kItems[2]}}, {u"pump", {}},
        {u"Valve", {kItems[4]}}, {u"o,S", {kItems[0], kItems[1]}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Set(*search, u"SearchText", CNValue(c.text)));
        EXPECT_EQ(Call(*search, u"Search").handled, 1);
        EXPECT_EQ(Results(), c.expected) << platform::Utf16ToUtf8(c.text);
    }
    // One result is a one-element value; reading the results does not search again.
    Set(*search, u"SearchText", CNValue(u"Valve"));
    Call(*search, u"Search");
    Set(*search, u"SearchText", CNValue(u""));
    const CallOutcome one = Call(*search, u"GetSearchResult", none);
    EXPECT_EQ(one.result.GetElementCount(), 1u);
    EXPECT_EQ(TextAt(one.result), kItems[4]);
}

TEST_F(UtilObjSearch, FilterModesSetLevelsAndHandBackSortedDistinctChoices) {
    const struct {
        const char* label;
        double mode;
        std::u16string_view a, b, c;
        Strings filters;
        Strings results;
        // What a, b and c hold afterwards (the inputs stay as they were).
        Strings outA, outB, outC;
    } cases[] = {
        {"mode 0 gathers every level",
         0,
         u"",
         u"",
         u"",
         {u"", u"", u""},
         kItems,
         {u"Kyoto, East", u"Osaka", u"Tokyo", u"tokyo"},
         {u"Shibuya", u"Shinjuku", u"Ueno"},
         {u"Bldg A"}},
        {"mode 1 under one region",
         1,
         u"Tokyo",
         u"",
         u"",
         {u"Tokyo", u"", u""},
         {kItems[0], kItems[1]},
         {u"Tokyo"},
         {u"Shibuya", u"Shinjuku"},
         {u"Bldg A"}},
        {"mode 1 with the select-all text",
         1,
         u"(All)",
         u"",
         u"",
         {u"", u"", u""},
         kItems,
         {u"(All)"},
         {u"Shibuya", u"Shinjuku", u"Ueno"},
         {u"Bldg A"}},
        {"mode 2 under a site",
         2,
         u"Tokyo",
         u"Shinjuku",
         u"",
         {u"Tokyo", u"Shinjuku", u""},
         {kItems[0]},
         {u"Tokyo"},
         {u"Shinjuku"},
         {u"Bldg A"}},
        {"mode 2 without choices",
         2,
         u"Osaka",
         u"(All)",
         u"",
         {u"Osaka", u"", u""},
         {kItems[2]},
         {u"Osaka"},
         {u"(All)"},
         {}},
        {"mode 3 sets every level",
         3,
         u"Tokyo",
         u"Shibuya",
         u"(All)",
         {u"Tokyo", u"Shibuya", u""},
         {kItems[1]},
         {u"Tokyo"},
         {u"Shibuya"},
         {u"(All)"}},
        {"filters compare with case",
         3,
         u"tokyo",
         u"(All)",
         u"Bldg A",
         {u"tokyo", u"", u"Bldg A"},
         {kItems[5]},
         {u"tokyo"},
         {u"(All)"},
         {u"Bldg A"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Filter(c.mode, CNValue(c.a), CNValue(c.b), CNValue(c.c)), 1) << c.label;
        EXPECT_EQ(FilterTexts(), c.filters) << c.label;
        EXPECT_EQ(Results(), c.results) << c.label;
        EXPECT_EQ(TextsOf(out[0]), c.outA) << c.label;
        EXPECT_EQ(TextsOf(out[1]), c.outB) << c.label;
        EXPECT_EQ(TextsOf(out[2]), c.outC) << c.label;
        // An empty set is handed back as an empty value, not as one empty text.
        if (c.outC.empty()) {
            EXPECT_TRUE(out[2].IsEmpty()) << c.label;
        }
    }
}

TEST_F(UtilObjSearch, FilterRefusesOtherCountsAndIgnoresOtherModes) {
    ASSERT_EQ(Filter(2, CNValue(u"Tokyo"), CNValue(u"Shibuya")), 1);
    const Strings filters = FilterTexts();
    const Strings results = Results();

    Args three{CNValue(0.0), CNValue(), CNValue()};
    const CallOutcome refused = Call(*search, u"Filter", three);
    EXPECT_EQ(refused.handled, 0);
    EXPECT_EQ(three.List().size(), 3u);
    EXPECT_TRUE(refused.result.GetBool(0));

    for (const double mode : {7.0, -1.0}) {
        EXPECT_EQ(Filter(mode, CNValue(u"Osaka"), CNValue(u"x"), CNValue(u"y")), 1);
        EXPECT_EQ(FilterTexts(), filters);
        EXPECT_EQ(Results(), results);
        EXPECT_EQ(TextAt(out[0]), u"Osaka");
    }

    // A text other than the select-all text is a filter like any other.
    EXPECT_TRUE(Set(*search, u"TextSelectAll", CNValue(u"*")));
    Filter(1, CNValue(u"(All)"));
    EXPECT_EQ(FilterTexts(), (Strings{u"(All)", u"", u""}));
    EXPECT_TRUE(Results().empty());
    Filter(1, CNValue(u"*"));
    EXPECT_EQ(FilterTexts(), (Strings{u"", u"", u""}));
}

TEST_F(UtilObjSearch, PropertiesAndTheItemListArgument) {
    EXPECT_EQ(search->GetClassName(), String(u"Search"));
    Held<CNPSearch> fresh;
    const struct {
        std::u16string_view name;
        std::u16string expected;
    } defaults[] = {{u"Separator", u""},   {u"SearchText", u""},  {u"TextSelectAll", u"(All)"},
                    {u"FilterText1", u""}, {u"FilterText2", u""}, {u"FilterText3", u""}};
    for (const auto& d : defaults) {
        const Read read = Get(*fresh, d.name);
        EXPECT_TRUE(read.handled) << platform::Utf16ToUtf8(d.name);
        EXPECT_TRUE(read.value.IsStringAt(0)) << platform::Utf16ToUtf8(d.name);
        EXPECT_EQ(TextAt(read.value), d.expected) << platform::Utf16ToUtf8(d.name);
        // The own names have no defaults.
        EXPECT_FALSE(Get(*fresh, d.name, CNPObject::kPropertyDefault).handled);
    }

    EXPECT_TRUE(Set(*fresh, u"Separator", CNValue(u";|")));
    EXPECT_EQ(Text(*fresh, u"Separator"), u";");
    EXPECT_FALSE(Set(*fresh, u"FilterText1", CNValue(u"Tokyo")));
    EXPECT_EQ(Text(*fresh, u"FilterText1"), u"");
    EXPECT_FALSE(Set(*fresh, u"separator", CNValue(u",")));
    EXPECT_FALSE(Get(*fresh, u"Records").handled);

    // Every element of any shape, by its display text.
    CNValue table;
    const uint32_t sizes[2] = {2, 2};
    ASSERT_TRUE(table.SetDimensions(2, sizes));
    table.SetStringAt(u"a;b", 0);
    table.SetNumberAt(2.5, 1);
    table.SetBoolAt(1, 2);
    Args list{table};
    EXPECT_EQ(Call(*fresh, u"SetTextList", list).handled, 1);
    Call(*fresh, u"Search");
    Args none{NoneArg()};
    EXPECT_EQ(TextsOf(Call(*fresh, u"GetSearchResult", none).result), (Strings{u"a;b", u"2.5", u"T", u"N/A"}));
    EXPECT_EQ(std::u16string(fresh->GetRecords()[0]->filters[0].view()), u"a");

    // The list is replaced, not appended to; the results stay until the next search.
    Args other{Texts({u"x"})};
    Call(*fresh, u"SetTextList", other);
    EXPECT_EQ(fresh->GetRecords().size(), 1u);
    EXPECT_EQ(fresh->GetResults().size(), 4u);

    Args two{Texts({u"x"}), Texts({u"y"})};
    EXPECT_EQ(Call(*fresh, u"SetTextList", two).handled, 0);
    Args nothing;
    EXPECT_EQ(Call(*fresh, u"SetTextList", nothing).handled, 0);
    EXPECT_EQ(fresh->GetRecords().size(), 1u);
    // Other names are the common object methods.
    EXPECT_EQ(Call(*fresh, u"GetThisObj").handled, 1);
    EXPECT_EQ(Call(*fresh, u"NoSuchMethod").handled, 0);
}

}  // namespace
