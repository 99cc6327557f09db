// Locale data: which names are locales, the values ICU gives in Windows forms for a few
// locales, the fixed en-US/ja-JP table and the override slot, and the user's default
// locale name from the environment.
#include "platform/locale_data.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using platform::FixedLocaleData;
using platform::IcuLocaleData;
using platform::LocaleInfo;
using platform::LocaleInfoAt;
using platform::String;

namespace {

using testsupport::ScopedEnv;

std::string Info(const platform::LocaleData& data, const char16_t* name, LocaleInfo item) {
    const std::optional<String> value = data.GetInfo(name, item);
    return value ? value->ToUtf8() : "(none)";
}

struct NameCase {
    const char16_t* name;
    bool locale;
};

TEST(LocaleDataTest, OnlyNamesWithDataOfTheirOwnAreLocales) {
    const NameCase cases[] = {
        {u"en-US", true},   {u"en-us", true},      {u"ja-JP", true},   {u"ja", true},     {u"de-DE", true},
        {u"zh-CN", true},   {u"sr-Latn-RS", true}, {u"", false},       {u"@XYZ", false},  {u"@ISO", false},
        {u"XYZ", false},    {u"ISO", false},       {u"LOCALE", false}, {u"en-XX", false}, {u"en_US", false},
        {u"en-US ", false}, {u"x-private", false},
    };
    const IcuLocaleData icu;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        EXPECT_EQ(icu.IsLocale(c.name), c.locale);
        EXPECT_EQ(icu.GetInfo(c.name, LocaleInfo::DecimalSymbol).has_value(), c.locale);
        if (!c.locale) {
            EXPECT_EQ(icu.GetLocaleId(c.name), 0u);
        }
    }
}

// Names, ids and the presence check are answered without building a locale's items; asked first,
// on names nothing has asked about before, they must still agree with the items.
TEST(LocaleDataTest, NamesAndIdsAskedFirstAgreeWithTheItems) {
    const NameCase cases[] = {
        {u"fr-CA", true}, {u"pt-BR", true}, {u"nb-NO", true}, {u"fr-XX", false}, {u"QQQ", false}, {u"", false},
    };
    const IcuLocaleData icu;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        EXPECT_EQ(icu.GetInfo(c.name, LocaleInfo::LocalizedLanguageName).has_value(), c.locale);
        EXPECT_EQ(icu.GetLocaleId(c.name) != 0, c.locale);
        EXPECT_EQ(icu.IsLocale(c.name), c.locale);
        EXPECT_EQ(icu.GetInfo(c.name, LocaleInfo::DecimalSymbol).has_value(), c.locale);
        EXPECT_EQ(icu.GetInfo(c.name, LocaleInfo::LocalizedCountryName).has_value(), c.locale);
    }
}

struct ValueCase {
    const char16_t* name;
    LocaleInfo item;
    const char* value;
};

TEST(LocaleDataTest, IcuValuesInWindowsForms) {
    const ValueCase cases[] = {
        {u"en-US", LocaleInfo::DecimalSymbol, "."},
        {u"en-US", LocaleInfo::GroupSymbol, ","},
        {u"en-US", LocaleInfo::Grouping, "3;0"},
        {u"en-US", LocaleInfo::LeadingZero, "1"},
        {u"en-US", LocaleInfo::NegativeNumber, "1"},
        {u"en-US", LocaleInfo::NegativeSign, "-"},
        {u"en-US", LocaleInfo::ShortDate, "M/d/yyyy"},  // ICU's two-digit year widened
        {u"en-US", LocaleInfo::LongDate, "dddd, MMMM d, yyyy"},
        {u"en-US", LocaleInfo::TimeFormat, "h:mm:ss tt"},  // plain space before tt
        {u"en-US", LocaleInfo::Duration, "h:mm:ss"},
        {u"en-US", LocaleInfo::AmText, "AM"},
        {u"en-US", LocaleInfo::PmText, "PM"},
        {u"en-US", LocaleInfo::DayName1, "Monday"},
        {u"en-US", LocaleInfoAt(LocaleInfo::DayName1, 6), "Sunday"},
        {u"en-US", LocaleInfoAt(LocaleInfo::AbbrevDayName1, 2), "Wed"},
        {u"en-US", LocaleInfoAt(LocaleInfo::MonthName1, 11), "December"},
        {u"en-US", LocaleInfo::AbbrevMonthName1, "Jan"},
        {u"en-US", LocaleInfo::FirstDayOfWeek, "6"},
        {u"ja-JP", LocaleInfo::ShortDate, "yyyy/MM/dd"},
        {u"ja-JP", LocaleInfo::TimeFormat, "H:mm:ss"},
        {u"ja-JP", LocaleInfo::AmText, "\u5348\u524D"},
        {u"ja-JP", LocaleInfo::PmText, "\u5348\u5F8C"},
        {u"ja-JP", LocaleInfo::DayName1, "\u6708\u66DC\u65E5"},
        {u"ja-JP", LocaleInfo::MonthName1, "1\u6708"},
        {u"de-DE", LocaleInfo::DecimalSymbol, ","},
        {u"de-DE", LocaleInfo::GroupSymbol, "."},
        {u"de-DE", LocaleInfo::ShortDate, "dd.MM.yyyy"},
        {u"de-DE", LocaleInfo::TimeFormat, "HH:mm:ss"},
        {u"de-DE", LocaleInfo::FirstDayOfWeek, "0"},
        {u"hi-IN", LocaleInfo::Grouping, "3;2;0"},
        {u"ar-SA", LocaleInfo::DecimalSymbol, "."},  // Latin digits' symbols, not Arabic ones
    };
    const IcuLocaleData icu;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8() + " item " + std::to_string(static_cast<uint32_t>(c.item)));
        EXPECT_EQ(Info(icu, c.name, c.item), c.value);
    }
    EXPECT_EQ(icu.GetLocaleId(u"en-US"), 1033u);
    EXPECT_EQ(icu.GetLocaleId(u"ja-JP"), 1041u);
    EXPECT_EQ(Info(icu, u"ar-SA", LocaleInfo::ShortDate).find("\u200F"), std::string::npos);
}

// A locale's number items and its date items are read apart, each with its first use: whichever
// comes first, on locales nothing has asked about before, every item is there and the separators
// are the locale's own.
TEST(LocaleDataTest, EveryItemIsThereWhicheverGroupIsAskedFirst) {
    std::vector<LocaleInfo> items{LocaleInfo::DecimalSymbol, LocaleInfo::GroupSymbol,  LocaleInfo::Grouping,
                                  LocaleInfo::LeadingZero,   LocaleInfo::NegativeSign, LocaleInfo::NegativeNumber,
                                  LocaleInfo::ShortDate,     LocaleInfo::LongDate,     LocaleInfo::TimeFormat,
                                  LocaleInfo::Duration,      LocaleInfo::AmText,       LocaleInfo::PmText,
                                  LocaleInfo::FirstDayOfWeek};
    for (int i = 0; i < 7; ++i) {
        items.push_back(LocaleInfoAt(LocaleInfo::DayName1, i));
        items.push_back(LocaleInfoAt(LocaleInfo::AbbrevDayName1, i));
    }
    for (int i = 0; i < 12; ++i) {
        items.push_back(LocaleInfoAt(LocaleInfo::MonthName1, i));
        items.push_back(LocaleInfoAt(LocaleInfo::AbbrevMonthName1, i));
    }
    const struct {
        const char16_t* name;
        LocaleInfo first;
        const char* decimal;
        const char* group;
    } cases[] = {
        {u"es-ES", LocaleInfo::LongDate, ",", "."},
        {u"it-IT", LocaleInfo::NegativeNumber, ",", "."},
        {u"en-GB", LocaleInfo::AbbrevMonthName1, ".", ","},
    };
    const IcuLocaleData icu;
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8());
        EXPECT_TRUE(icu.GetInfo(c.name, c.first).has_value());
        for (const LocaleInfo item : items) {
            SCOPED_TRACE(static_cast<uint32_t>(item));
            const std::optional<String> value = icu.GetInfo(c.name, item);
            ASSERT_TRUE(value.has_value());
            EXPECT_FALSE(value->IsEmpty());
        }
        EXPECT_EQ(Info(icu, c.name, LocaleInfo::DecimalSymbol), c.decimal);
        EXPECT_EQ(Info(icu, c.name, LocaleInfo::GroupSymbol), c.group);
        EXPECT_EQ(Info(icu, c.name, LocaleInfo::NegativeSign), "-");
    }
}

TEST(LocaleDataTest, DisplayNamesFollowTheUserLanguage) {
    const IcuLocaleData icu;
    {
        const ScopedEnv all("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(Info(icu, u"ja-JP", LocaleInfo::LocalizedLanguageName), "Japanese");
        EXPECT_EQ(Info(icu, u"ja-JP", LocaleInfo::LocalizedCountryName), "Japan");
    }
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Info(icu, u"ja-JP", LocaleInfo::LocalizedLanguageName), "Japanisch");
}

TEST(LocaleDataTest, ValuesDoNotDependOnIcuDefaultLocale) {
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    const IcuLocaleData icu;
    // A locale not asked for before in this process, so nothing comes from the cache.
    EXPECT_EQ(Info(icu, u"en-AU", LocaleInfo::DecimalSymbol), ".");
    EXPECT_EQ(Info(icu, u"en-AU", LocaleInfo::DayName1), "Monday");
    icu::Locale::setDefault(previous, status);
}

TEST(LocaleDataTest, ListHoldsNeutralAndSpecificLocaleNames) {
    const IcuLocaleData icu;
    const std::vector<String> names = icu.ListLocales();
    const auto has = [&](const char16_t* name) {
        return std::find(names.begin(), names.end(), String(name)) != names.end();
    };
    EXPECT_TRUE(has(u"en"));
    EXPECT_TRUE(has(u"en-US"));
    EXPECT_TRUE(has(u"ja"));
    EXPECT_TRUE(has(u"ja-JP"));
    EXPECT_FALSE(has(u"root"));
    EXPECT_FALSE(has(u"und"));
    for (const String& name : names) {
        ASSERT_EQ(name.FindOneOf(u"_@ "), -1) << name.ToUtf8();
    }
}

TEST(LocaleDataTest, FixedTableHasWindowsValuesForTwoLocales) {
    const ValueCase cases[] = {
        {u"en-US", LocaleInfo::DecimalSymbol, "."},
        {u"en-US", LocaleInfo::Grouping, "3;0"},
        {u"en-US", LocaleInfo::ShortDate, "M/d/yyyy"},
        {u"en-US", LocaleInfo::Duration, "h:mm:ss"},
        {u"en-US", LocaleInfoAt(LocaleInfo::DayName1, 6), "Sunday"},
        {u"en-US", LocaleInfoAt(LocaleInfo::AbbrevMonthName1, 11), "Dec"},
        {u"en-US", LocaleInfo::LocalizedLanguageName, "English"},
        {u"ja-JP", LocaleInfo::ShortDate, "yyyy/MM/dd"},
        {u"ja-JP", LocaleInfo::LongDate, "yyyy'\u5E74'M'\u6708'd'\u65E5'"},
        {u"ja-JP", LocaleInfo::AmText, "\u5348\u524D"},
        {u"ja-JP", LocaleInfoAt(LocaleInfo::AbbrevDayName1, 6), "\u65E5"},
        {u"ja-JP", LocaleInfoAt(LocaleInfo::AbbrevMonthName1, 9), "10"},
        {u"ja-jp", LocaleInfo::NegativeNumber, "1"},
        {u"de-DE", LocaleInfo::DecimalSymbol, "(none)"},
        {u"@XYZ", LocaleInfo::DecimalSymbol, "(none)"},
    };
    const FixedLocaleData fixed;
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(String(c.name).ToUtf8() + " item " + std::to_string(static_cast<uint32_t>(c.item)));
        EXPECT_EQ(Info(fixed, c.name, c.item), c.value);
    }
    EXPECT_EQ(fixed.ListLocales(), (std::vector<String>{u"en-US", u"ja-JP"}));
    EXPECT_EQ(fixed.GetLocaleId(u"ja-JP"), 1041u);
    EXPECT_FALSE(fixed.IsLocale(u"en"));
}

TEST(LocaleDataTest, OverrideSlotPutsTheSourceBack) {
    FixedLocaleData fixed;
    EXPECT_TRUE(platform::GetLocaleData().IsLocale(u"de-DE"));
    {
        const platform::ScopedLocaleDataOverride scope(fixed);
        EXPECT_EQ(&platform::GetLocaleData(), &fixed);
        EXPECT_FALSE(platform::GetLocaleData().IsLocale(u"de-DE"));
    }
    EXPECT_TRUE(platform::GetLocaleData().IsLocale(u"de-DE"));
}

TEST(LocaleDataTest, PosixNamesInWindowsForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "en-US"},
        {"C", "en-US"},
        {"POSIX", "en-US"},
        {"C.UTF-8", "en-US"},
        {"en_US.UTF-8", "en-US"},
        {"ja_JP.eucJP", "ja-JP"},
        {"de_DE@euro", "de-DE"},
        {"sr_RS@latin", "sr-Latn-RS"},
        {"fr", "fr"},
        {"en US", "en-US"},
    };
    for (const auto& [posix, windows] : cases)
        EXPECT_EQ(platform::WindowsLocaleNameFromPosix(posix).ToUtf8(), windows) << posix;
}

TEST(LocaleDataTest, UserDefaultLocaleFromTheEnvironment) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en-US"},        {"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ja-JP"},
        {"", "de_DE.UTF-8", "fr_FR.UTF-8", "de-DE"},  // an empty variable counts as unset
        {nullptr, nullptr, "fr_FR.UTF-8", "fr-FR"},  {nullptr, nullptr, "C", "en-US"},
        {nullptr, nullptr, "de_XX.UTF-8", "de"},  // no such region: the language alone
        {nullptr, nullptr, "xx_YY.UTF-8", "en-US"},
    };
    for (const Case& c : cases) {
        const ScopedEnv all("LC_ALL", c.all);
        const ScopedEnv messages("LC_MESSAGES", c.messages);
        const ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(platform::UserDefaultLocaleName().ToUtf8(), c.expected) << (c.lang ? c.lang : "-");
    }
}

}  // namespace
