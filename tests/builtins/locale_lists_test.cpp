// The locale list and the locale and time-zone built-ins by name: the three locale arrays,
// exact-case look-up in the list, the user's locale name, the zone list and the zone table
// in core's two-dimensional order (dimension 0 the zone's column, dimension 1 its row).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builtins/locale_lists.h"
#include "builtins_test_support.h"
#include "support/scoped_env.h"
#include "util/global.h"

namespace builtins {
namespace {

using test::Args;
using test::CallCommon;
using test::TextAt;

std::string U8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

std::vector<std::u16string> TextsOf(const CNValue& v) {
    std::vector<std::u16string> texts;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) texts.push_back(TextAt(v, i));
    return texts;
}

std::vector<std::u16string> List(const char16_t* name, bool all) {
    Args args{CNValue(all)};
    const auto out = CallCommon(name, args);
    EXPECT_EQ(out.handled, 1);
    return TextsOf(out.result);
}

bool Has(const std::vector<std::u16string>& list, std::u16string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(LocaleLists, NamesDisplayNamesAndCountriesLineUp) {
    const auto neutral = List(u"GetSupportedLocaleNames", false);
    const auto all = List(u"GetSupportedLocaleNames", true);
    ASSERT_FALSE(neutral.empty());
    EXPECT_GT(all.size(), neutral.size());
    for (const auto& name : neutral) EXPECT_EQ(name.find(u'-'), std::u16string::npos);
    for (const char16_t* name : {u"en", u"ja"}) {
        EXPECT_TRUE(Has(neutral, name));
        EXPECT_TRUE(Has(all, name));
    }
    // Windows names and casing, the Chinese ones by region alone.
    for (const char16_t* name : {u"ja-JP", u"en-US", u"de-DE", u"zh-CN", u"zh-TW"}) {
        EXPECT_TRUE(Has(all, name)) << U8(name);
        EXPECT_FALSE(Has(neutral, name));
    }
    EXPECT_FALSE(Has(all, u"zh-Hans-CN"));
    for (const auto& name : all) EXPECT_EQ(name.find(u"-u-"), std::u16string::npos);
    for (bool which : {false, true}) {
        const auto names = List(u"GetSupportedLocaleNames", which);
        EXPECT_EQ(List(u"GetSupportedLocaleDisplayNames", which).size(), names.size());
        EXPECT_EQ(List(u"GetSupportedLocaleCountries", which).size(), names.size());
    }
    // Element i belongs to one locale in all three lists.
    const auto displays = List(u"GetSupportedLocaleDisplayNames", true);
    const auto countries = List(u"GetSupportedLocaleCountries", true);
    const size_t ja = static_cast<size_t>(std::find(all.begin(), all.end(), u"ja-JP") - all.begin());
    const CNLocale::LOCALEINFO* record = CNLocale::GetLocaleList().FindByName(u"ja-JP");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(displays[ja], std::u16string(record->m_displayName.view()));
    EXPECT_EQ(countries[ja], std::u16string(record->m_country.view()));
    EXPECT_FALSE(record->m_displayName.IsEmpty());
    EXPECT_FALSE(record->m_country.IsEmpty());
}

TEST(LocaleLists, LookUpByExactNameWithIds) {
    const CNLocale::LOCALEINFOS& list = CNLocale::GetLocaleList();
    EXPECT_EQ(list.size(), CNLocale::GetAllLocales().size());
    const struct {
        const char16_t* name;
        uint32_t id;
    } cases[] = {{u"ja-JP", 1041}, {u"en-US", 1033}, {u"ja", 0x11}, {u"zh-CN", 0x804}, {u"zh-TW", 0x404}};
    for (const auto& c : cases) {
        const CNLocale::LOCALEINFO* record = list.FindByName(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_localeId, c.id);
    }
    EXPECT_EQ(list.FindByName(u"ja-jp"), nullptr);
    EXPECT_EQ(list.FindByName(u"JA-JP"), nullptr);
    // A locale without a fixed Windows id gets the id Windows gives such names.
    for (const CNLocale::LOCALEINFO* record : CNLocale::GetAllLocales()) EXPECT_NE(record->m_localeId, 0u);
    // The deep copy keeps every field.
    CNLocale::LOCALEINFOS copy;
    copy.CopyFrom(list);
    ASSERT_EQ(copy.size(), list.size());
    const CNLocale::LOCALEINFO* copied = copy.FindByName(u"ja-JP");
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, list.FindByName(u"ja-JP"));
    EXPECT_EQ(copied->m_localeId, 1041u);
    EXPECT_EQ(copied->m_country, list.FindByName(u"ja-JP")->m_country);
}

TEST(LocaleLists, WindowsNamesOfSourceNames) {
    const struct {
        const char16_t* source;
        const char16_t* windows;
    } cases[] = {
        {u"ja-JP", u"ja-JP"},
        {u"zh-Hans-CN", u"zh-CN"},
        {u"zh-Hant-HK", u"zh-HK"},
        {u"zh-Hans", u"zh-Hans"},
        {u"sr-Latn-RS", u"sr-Latn-RS"},
        {u"en-US-u-va-posix", u""},
        {u"und", u""},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextAt(CNValue(ToWindowsLocaleName(c.source).view())), c.windows);
}

TEST(LocaleLists, UserDefaultLocaleName) {
    testsupport::ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    Args none;
    EXPECT_EQ(CallCommon(u"GetUserDefaultLocaleName", none).handled, 0);
    Args one{CNValue(u"ignored")};
    const auto out = CallCommon(u"GetUserDefaultLocaleName", one);
    EXPECT_EQ(out.handled, 1);
    EXPECT_EQ(TextAt(out.result), u"ja-JP");
}

TEST(LocaleLists, SupportedTimeZones) {
    Args none;
    const auto out = CallCommon(u"GetSupportedTimeZone", none);
    ASSERT_EQ(out.handled, 1);
    std::vector<platform::String> expected;
    CQGlobal::ListTimeZones(expected);
    ASSERT_EQ(out.result.GetElementCount(), expected.size());
    const auto names = TextsOf(out.result);
    EXPECT_TRUE(Has(names, u"Tokyo Standard Time"));
    EXPECT_TRUE(Has(names, u"Eastern Standard Time"));
}

std::vector<uint32_t> ShapeOf(const CNValue& v) {
    std::vector<uint32_t> sizes;
    for (uint16_t d = 0; d < v.GetDimensionCount(); ++d) sizes.push_back(v.GetDimensionSize(d));
    return sizes;
}

TEST(LocaleLists, TimeZoneTableHasSevenRowsPerZone) {
    Args args{test::Texts({u"Eastern Standard Time", u"Tokyo Standard Time", u"Nowhere Standard Time"})};
    const auto out = CallCommon(u"GetTimeZoneInfo", args);
    ASSERT_EQ(out.handled, 1);
    const CNValue& table = out.result;
    ASSERT_EQ(ShapeOf(table), (std::vector<uint32_t>{3, 7}));
    // Cell (column c, row r) is element c * 7 + r, as core indexes by (dimension 0, dimension 1).
    const auto cell = [&](uint32_t column, uint32_t row) {
        const CNValue c(static_cast<double>(column));
        const CNValue r(static_cast<double>(row));
        const CNValue* indexes[] = {&c, &r};
        CNValue v;
        table.GetByIndexes(v, 2, indexes);
        EXPECT_EQ(v.GetText(0), table.GetText(column * 7 + row));
        return TextAt(v);
    };
    // Eastern: rule-form starts, year 0 and the week of the month as the day.
    const char16_t* eastern[] = {u"300", u"Eastern Standard Time", u"0000/11/01 02:00:00",
                                 u"0",   u"Eastern Daylight Time", u"0000/03/02 02:00:00",
                                 u"-60"};
    for (uint32_t r = 0; r < 7; ++r) EXPECT_EQ(cell(0, r), eastern[r]) << r;
    // Tokyo has no daylight saving: empty starts.
    EXPECT_EQ(cell(1, 0), u"-540");
    EXPECT_EQ(cell(1, 1), u"Tokyo Standard Time");
    EXPECT_TRUE(table.IsStringAt(1 * 7 + 2));
    EXPECT_EQ(cell(1, 2), u"");
    EXPECT_EQ(cell(1, 5), u"");
    EXPECT_TRUE(table.IsNumberAt(1 * 7 + 6));
    // An unknown zone keeps a column of none.
    for (uint32_t r = 0; r < 7; ++r) EXPECT_TRUE(table.IsNoneAt(2 * 7 + r)) << r;

    Args one{CNValue(u"Tokyo Standard Time")};
    EXPECT_EQ(ShapeOf(CallCommon(u"GetTimeZoneInfo", one).result), (std::vector<uint32_t>{1, 7}));
    Args empty{CNValue()};
    const auto nothing = CallCommon(u"GetTimeZoneInfo", empty);
    EXPECT_EQ(nothing.handled, 1);
    EXPECT_TRUE(nothing.result.IsEmpty());
    Args none;
    EXPECT_EQ(CallCommon(u"GetTimeZoneInfo", none).handled, 0);
}

}  // namespace
}  // namespace builtins
