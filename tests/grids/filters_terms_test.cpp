// Tests of the grid filters' text language: word splitting, term forms, and the matching of
// cell texts on text, number and date-time fields, for field conditions and for searches.
// Not here: filters over a grid (filters_grid_test.cpp).
#include <gtest/gtest.h>

#include <cfloat>

#include "core/value.h"
#include "grids/filters/filter.h"

using Filter = CNPGridObject::CFilter;
using platform::String;

namespace {

Filter::TERMS Parse(std::u16string_view text, std::u16string_view format = u"",
                    Filter::DATETIMEFORMATTABLE* table = nullptr) {
    Filter::TERMS terms;
    Filter::ParseFilterText(terms, text, format, table);
    return terms;
}

bool Matches(std::u16string_view condition, std::u16string_view cell, int32_t dataType,
             Filter::DATETIMEFORMATTABLE* table = nullptr, std::u16string_view format = u"") {
    return Filter::MatchConditions(Parse(condition, format, table), cell, dataType, format, table);
}

std::vector<std::string> Words(std::u16string_view text) {
    std::vector<std::string> out;
    for (const String& w : Filter::SplitFilterWords(text)) out.push_back(w.ToUtf8());
    return out;
}

}  // namespace

TEST(FilterTerms, SplitsWordsAtBlanksKeepingQuotedStretches) {
    EXPECT_EQ(Words(u"  pump   valve "), (std::vector<std::string>{"pump", "valve"}));
    EXPECT_EQ(Words(u"\"a b\" c"), (std::vector<std::string>{"\"a b\"", "c"}));
    // An unclosed quote drops the word being read and ends the split.
    EXPECT_EQ(Words(u"one two \"three four"), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Words(u"").empty());
    EXPECT_TRUE(Parse(u"   ").empty());
}

TEST(FilterTerms, OrAndNotFlagTheNextTerm) {
    const Filter::TERMS terms = Parse(u"pump OR valve not error Or");
    ASSERT_EQ(terms.size(), 3u);
    EXPECT_EQ(terms[0].m_flags, 0);
    EXPECT_EQ(terms[1].m_flags, Filter::kFlagOr);
    EXPECT_EQ(terms[1].m_first.m_text, u"valve");
    EXPECT_EQ(terms[2].m_flags, Filter::kFlagNot);
}

TEST(FilterTerms, WordFormsGiveKindsAndBounds) {
    struct Case {
        const char16_t* word;
        int32_t kind;
        const char16_t* value;
        int32_t kind2;
        const char16_t* value2;
        bool caseSensitive;
    };
    const Case cases[] = {
        {u"NuLl", Filter::kExact, u"", 0, u"", false},
        {u"\"Abc\"", Filter::kExact, u"Abc", 0, u"", true},
        {u"\"a\"b\"", Filter::kContains, u"\"a\"b\"", 0, u"", false},
        {u"*bc", Filter::kEndsWith, u"bc", 0, u"", false},
        {u"ab*", Filter::kStartsWith, u"ab", 0, u"", false},
        {u"\"ab\"*", Filter::kStartsWith, u"ab", 0, u"", false},
        {u"..5", Filter::kLess, u"5", 0, u"", false},
        {u":.5", Filter::kLessEqual, u"5", 0, u"", false},
        {u"5..", Filter::kGreater, u"5", 0, u"", false},
        {u"5:.", Filter::kGreaterEqual, u"5", 0, u"", false},
        {u"5..9", Filter::kGreater, u"5", Filter::kLess, u"9", false},
        {u"5.:9", Filter::kGreater, u"5", Filter::kLessEqual, u"9", false},
        {u"5::9", Filter::kGreaterEqual, u"5", Filter::kLessEqual, u"9", false},
        {u"\"a\"..\"m\"", Filter::kGreater, u"a", Filter::kLess, u"m", false},
        {u"..", Filter::kContains, u"..", 0, u"", false},
        {u"5.", Filter::kContains, u"5.", 0, u"", false},
        {u"a", Filter::kContains, u"a", 0, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.word).ToUtf8());
        const Filter::TERM term = Filter::MakeTerm(c.word, 0, u"", nullptr);
        EXPECT_EQ(term.m_kind, c.kind);
        EXPECT_EQ(term.m_first.m_text, c.value);
        EXPECT_EQ(term.m_kind2, c.kind2);
        if (c.kind2) {
            EXPECT_EQ(term.m_second.m_text, c.value2);
        }
        EXPECT_EQ(term.m_caseSensitive, c.caseSensitive);
    }
}

TEST(FilterTerms, NumberReadings) {
    struct Case {
        const char16_t* text;
        int32_t state;
        double number;
    };
    const Case cases[] = {
        {u"", Filter::kStateEmpty, DBL_MAX}, {u"12.5", Filter::kStateValid, 12.5}, {u"1,5", Filter::kStateValid, 1.0},
        {u"-3", Filter::kStateValid, -3.0},  {u"1e3", Filter::kStateInvalid, 0.0}, {u"abc", Filter::kStateInvalid, 0.0},
    };
    for (const Case& c : cases) {
        double number = -1.0;
        int32_t state = -1;
        Filter::ParseNumber(c.text, number, state);
        EXPECT_EQ(state, c.state) << String(c.text).ToUtf8();
        EXPECT_EQ(number, c.number) << String(c.text).ToUtf8();
    }
}

TEST(FilterTerms, MatchesCellsByDataType) {
    struct Case {
        const char16_t* condition;
        const char16_t* cell;
        int32_t dataType;
        bool match;
    };
    const Case cases[] = {
        // Number fields: exclusive dots, inclusive colons; the leading operator's first character.
        {u"10..20", u"11", Filter::kTypeNumber, true},
        {u"10..20", u"19.5", Filter::kTypeNumber, true},
        {u"10..20", u"10", Filter::kTypeNumber, false},
        {u"10..20", u"20", Filter::kTypeNumber, false},
        {u"10::20", u"10", Filter::kTypeNumber, true},
        {u"10::20", u"20", Filter::kTypeNumber, true},
        {u"10.:20", u"20", Filter::kTypeNumber, true},
        {u"10.:20", u"10", Filter::kTypeNumber, false},
        {u"..5", u"4.9", Filter::kTypeNumber, true},
        {u"..5", u"5", Filter::kTypeNumber, false},
        {u":.5", u"5", Filter::kTypeNumber, true},
        {u"abc", u"12", Filter::kTypeNumber, false},
        {u"null", u"", Filter::kTypeNumber, true},
        {u"null", u"0", Filter::kTypeNumber, false},
        {u"5", u"", Filter::kTypeNumber, false},
        {u"5", u"5.0", Filter::kTypeNumber, true},
        {u"5..9", u"x", Filter::kTypeNumber, false},
        // Text fields.
        {u"NULL", u"", Filter::kTypeString, true},
        {u"NULL", u"x", Filter::kTypeString, false},
        {u"\"Abc\"", u"Abc", Filter::kTypeString, true},
        {u"\"Abc\"", u"abc", Filter::kTypeString, false},
        {u"abc", u"xABCx", Filter::kTypeString, true},
        {u"pump*", u"pump1", Filter::kTypeString, true},
        {u"pump*", u"Pump1", Filter::kTypeString, false},
        {u"*1", u"pump1", Filter::kTypeString, true},
        {u"b..d", u"c", Filter::kTypeString, true},
        {u"b..d", u"C", Filter::kTypeString, true},
        {u"b..d", u"d", Filter::kTypeString, false},
        {u"a..m", u"Kilo", 6, true},  // the unset data type reads as text
        {u"1..9", u"5", Filter::kTypeString, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Matches(c.condition, c.cell, c.dataType), c.match)
            << String(c.condition).ToUtf8() << " / " << String(c.cell).ToUtf8();
    }
}

TEST(FilterTerms, ConditionsAndSearchCombineTermsDifferently) {
    // A condition of OR terms only lets everything through; the same search does not.
    EXPECT_TRUE(Matches(u"or pump", u"valve", Filter::kTypeString));
    const Filter::TERMS orOnly = Parse(u"or pump");
    const std::vector<Filter::FIELDTEXT> valve{{u"valve", 2, u""}};
    const std::vector<Filter::FIELDTEXT> pump{{u"big pump", 2, u""}};
    EXPECT_FALSE(Filter::MatchSearch(orOnly, valve, nullptr));
    EXPECT_TRUE(Filter::MatchSearch(orOnly, pump, nullptr));

    // Each plain term may find a different field; a NOT term may match none of them.
    const Filter::TERMS search = Parse(u"pump not spare");
    EXPECT_TRUE(Filter::MatchSearch(search, {{u"pump 1", 2, u""}, {u"main", 2, u""}}, nullptr));
    EXPECT_FALSE(Filter::MatchSearch(search, {{u"pump 1", 2, u""}, {u"spare", 2, u""}}, nullptr));
    EXPECT_FALSE(Filter::MatchSearch(search, {{u"valve", 2, u""}}, nullptr));
    EXPECT_TRUE(Filter::MatchSearch(Parse(u"pump main"), {{u"pump", 2, u""}, {u"main", 2, u""}}, nullptr));

    // Only NOT terms: the items where none of them occurs.
    const Filter::TERMS onlyNot = Parse(u"not spare");
    EXPECT_TRUE(Filter::HasOnlyNotTerms(onlyNot));
    EXPECT_TRUE(Filter::MatchSearch(onlyNot, valve, nullptr));
    EXPECT_FALSE(Filter::MatchSearch(onlyNot, {{u"Spare part", 2, u""}}, nullptr));

    // Field conditions: a NOT term holds when its test fails; plain terms must all hold.
    EXPECT_TRUE(Matches(u"not error", u"ok", Filter::kTypeString));
    EXPECT_FALSE(Matches(u"not error", u"Error 5", Filter::kTypeString));
    EXPECT_FALSE(Matches(u"pump valve", u"pump", Filter::kTypeString));
    EXPECT_TRUE(Matches(u"pump or valve", u"valve", Filter::kTypeString));
}

TEST(FilterTerms, ScriptListHelpers) {
    CNValue list;
    list.SetArraySize(3);
    list.SetStringAt(u"a", 0);
    list.SetNumberAt(2, 2);
    EXPECT_EQ(Filter::GetListText(&list, 4, u"d"), u"");  // element 1 is none
    EXPECT_EQ(Filter::GetListText(&list, 5, u"d"), u"2");
    EXPECT_EQ(Filter::GetListText(nullptr, 0, u"d"), u"d");
    EXPECT_TRUE(Filter::IsListElementSet(&list, 3));
    EXPECT_FALSE(Filter::IsListElementSet(&list, 1));
    EXPECT_FALSE(Filter::IsListElementSet(nullptr, 0));
    EXPECT_TRUE(Filter::HasText(&list));
    CNValue none;
    none.SetArraySize(1);
    EXPECT_FALSE(Filter::HasText(&none));
    EXPECT_FALSE(Filter::HasText(nullptr));
}

// Date-time fields read through a real format table.
class FilterDateTerms : public ::testing::Test {
protected:
    void SetUp() override { m_table.LoadDateTimeFormats(u"[@YMD]\nBase=y-m-d H:M:S\n"); }
    bool Match(std::u16string_view condition, std::u16string_view cell) {
        return Matches(condition, cell, Filter::kTypeDateTime, &m_table, u"@YMD");
    }
    Filter::DATETIMEFORMATTABLE m_table;
};

TEST_F(FilterDateTerms, ReadsByShapeAndCutsToTheBoundsPrecision) {
    platform::FileTime time;
    int32_t state = -1;
    int32_t precision = -1;
    Filter::ParseDateTime(u"2024-05-17", time, state, precision, u"@YMD", &m_table);
    EXPECT_EQ(state, Filter::kStateValid);
    EXPECT_EQ(precision, Filter::kPrecisionDate);
    Filter::ParseDateTime(u"13:45", time, state, precision, u"@YMD", &m_table);
    EXPECT_EQ(state, Filter::kStateValid);
    EXPECT_EQ(precision, Filter::kPrecisionTimeMinutes);
    Filter::ParseDateTime(u"2024-05-17 13:45:10", time, state, precision, u"@YMD", &m_table);
    EXPECT_EQ(state, Filter::kStateValid);
    EXPECT_EQ(precision, Filter::kPrecisionDateTime);
    Filter::ParseDateTime(u"garbage", time, state, precision, u"@YMD", &m_table);
    EXPECT_EQ(state, Filter::kStateInvalid);
    EXPECT_EQ(time.ticks, 0u);

    // A date-only lower bound keeps every time of that day and later.
    EXPECT_TRUE(Match(u"2024-05-17:.", u"2024-05-17 00:00:01"));
    EXPECT_TRUE(Match(u"2024-05-17:.", u"2024-06-01 10:00:00"));
    EXPECT_FALSE(Match(u"2024-05-17:.", u"2024-05-16 23:59:59"));
    // A time-only upper bound keeps the times of day up to it, whatever the date.
    EXPECT_TRUE(Match(u":.12:00", u"2020-01-01 11:59:59"));
    EXPECT_TRUE(Match(u":.12:00", u"2030-12-31 12:00:30"));
    EXPECT_FALSE(Match(u":.12:00", u"2024-05-17 12:01:00"));
    // Empty sides and text kinds.
    EXPECT_TRUE(Match(u"null", u""));
    EXPECT_FALSE(Match(u"2024-05-17:.", u""));
    EXPECT_TRUE(Match(u"2024-05", u"2024-05-17 10:00:00"));
}
