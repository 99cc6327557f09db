// The number format table: loading the built-in and project format texts, resolving and
// caching references (short options, key lists in angle brackets, locale names), the 500-entry limit for
// long references, and the rebuilding of locale-bound formats after a locale change.
// Locale data comes from a fixed fake in this file (Windows-like values), ICU in one case.
#include "util/number_format_ops.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/locale_data.h"
#include "platform/string_format.h"
#include "util/global.h"

using platform::LocaleInfo;
using platform::String;
using NUMBERFORMAT = CQGlobal::NUMBERFORMAT;

namespace {

std::string Utf8(std::u16string_view text) { return String(text).ToUtf8(); }

// Number items of a few locales as Windows gives them; no other name is a locale.
class NumberLocales final : public platform::LocaleData {
public:
    bool IsLocale(const String& name) const override { return Find(name) != nullptr; }
    std::optional<String> GetInfo(const String& name, LocaleInfo item) const override {
        ++lookups;
        const Entry* entry = Find(name);
        if (entry == nullptr) return std::nullopt;
        switch (item) {
            case LocaleInfo::DecimalSymbol:
                return String(entry->decimal);
            case LocaleInfo::GroupSymbol:
                return String(entry->group);
            case LocaleInfo::Grouping:
                return String(entry->grouping);
            case LocaleInfo::LeadingZero:
                return String(entry->leadingZero);
            case LocaleInfo::NegativeSign:
                return String(entry->minus);
            case LocaleInfo::NegativeNumber:
                return String(entry->layout);
            default:
                return std::nullopt;
        }
    }
    std::vector<String> ListLocales() const override { return {u"en-US", u"ja-JP", u"de-DE", u"hi-IN", u"xx-ZZ"}; }
    uint32_t GetLocaleId(const String&) const override { return 0; }

    mutable int lookups = 0;  // GetInfo calls

private:
    struct Entry {
        const char16_t* name;
        const char16_t* decimal;
        const char16_t* group;
        const char16_t* grouping;
        const char16_t* leadingZero;
        const char16_t* minus;
        const char16_t* layout;
    };
    static constexpr Entry kEntries[] = {
        {u"en-US", u".", u",", u"3;0", u"1", u"-", u"1"}, {u"ja-JP", u".", u",", u"3;0", u"1", u"-", u"1"},
        {u"de-DE", u",", u".", u"3;0", u"1", u"-", u"1"}, {u"hi-IN", u".", u",", u"3;2;0", u"1", u"-", u"1"},
        {u"xx-ZZ", u",", u" ", u"3", u"0", u"~", u"0"},  // one group, no leading zero, (x)
    };
    static const Entry* Find(const String& name) {
        for (const Entry& entry : kEntries) {
            if (name.EqualsNoCase(entry.name)) return &entry;
        }
        return nullptr;
    }
};

// The root's part: answers the number format locale, which a test may change.
class TestLocale final : public CQGlobal::LOCALE {
public:
    String GetLocaleName(int kind) override {
        m_lastKind = kind;
        return m_name;
    }
    String m_name = u"en-US";
    int m_lastKind = -1;
};

class NumberFormatTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The process instance's built-in text, as the main frame fills it; put back afterwards.
        m_savedBuiltin = CQGlobal::Instance().m_builtinNumberFormats;
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kNumberFormatsTextId, CQGlobal::kTextFileType,
                                               CQGlobal::Instance().m_builtinNumberFormats));
        m_table.LoadNumberFormats(u"");
    }
    void TearDown() override { CQGlobal::Instance().m_builtinNumberFormats = m_savedBuiltin; }

    std::string Format(std::u16string_view reference, double value, int32_t quality = CQGlobal::kQualityGood) {
        String out = u"old";
        m_table.FormatNumberByName(out, reference, quality, false, value, CQGlobal::kStatusByQuality, -1);
        return out.ToUtf8();
    }

    NumberLocales m_locales;
    platform::ScopedLocaleDataOverride m_override{m_locales};
    TestLocale m_locale;
    CQGlobal::NUMBERFORMATTABLE m_table{&m_locale};
    String m_savedBuiltin;
};

TEST_F(NumberFormatTable, ReferencesFormatAsTheyRead) {
    struct Case {
        const char16_t* reference;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {u"@NUMBER", 1234.5, "1234.5"},
        {u"", 1234.5, "1234.5"},
        {u"@NUMBER.2", 1234.5, "1234.50"},
        {u"@NUMBER.2S", 1234.5, "1,234.50"},
        {u"@NUMBER.2S", -1234.5, "-1,234.50"},
        {u"@NUMBER.S3:2", 1234567, "12,34,567"},
        {u"@NUMBER.L8", 1234.5, "001234.5"},
        {u"@NUMBER.M-2", 1234, "12.34"},
        {u"@NUMBER.M", 5, "5"},  // no digits: nothing set
        {u"@NUMBER.P", 5, "+5"},
        {u"@NUMBER.2 <Footer=x> ", 1234.5, "1234.50x"},
        {u"@NUMBER<A.B=1>", 1.5, "1.5"},  // a point inside the long part belongs to it
        {u"@ANSI", 1234.5, "1234.5"},
        {u"@LOCALE.1S", 1234.56, "1,234.6"},
        {u"@HEX", 255, "FF"},
        {u"@HEX.S", 65536.0, "1 0000"},
        {u"@HEX.S<Footer=h>", 65535, "FFFFh"},
        {u"@HEX<Base=16s>", 43981, "abcd"},
        {u"@BIN", 5, "101"},
        {u"@BIN.S", 255, "1111 1111"},
        {u"@OCT.S", 32767, "7 7777"},
        {u"@ISO.2S", 1234.5, "1 234,50"},
        {u"@NUMBER<Header=$;Footer=$SPkg>", 12, "$12 kg"},
        {u"@NUMBER<Header=$><Footer=$SPkg>", 12, "$12 kg"},
        {u"@NUMBER.1<DecimalPlaces=3>", 2.5678, "2.6"},  // the short part wins
        {u"@de-DE.2S", 1234.5, "1.234,50"},
        {u"@hi-IN.S", 12345678, "1,23,45,678"},
        {u"@xx-ZZ.S", -1234567.5, "(1234 567,5)"},
        {u"@xx-ZZ.2", 0.5, ",50"},
        {u"@EN-us.2S", 1234.5, "1,234.50"},  // locale names in any case
        {u"@NUMBER<Footer=h", 1, ""},        // no closing '>'
        {u"@number", 1, ""},
        {u"@XYZ", 1, ""},
        {u"NUMBER", 1, ""},
        {u"@", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.reference, c.value), c.expected) << Utf8(c.reference);
    EXPECT_EQ(m_locale.m_lastKind, CQGlobal::LOCALE::kNumberFormats);
}

TEST_F(NumberFormatTable, BuiltinSectionsAndTheirRecords) {
    std::set<std::string> names;
    for (const auto& [name, record] : m_table.GetNamedFormats()) {
        names.insert(name.ToUtf8());
        EXPECT_EQ(m_table.GetNumberFormat(name.view()), record);
    }
    // "@LOCALE" is no section, but "@NUMBER"'s All stored it before the snapshot.
    EXPECT_EQ(names, (std::set<std::string>{"@ANSI", "@BIN", "@HEX", "@ISO", "@LOCALE", "@NUMBER", "@OCT"}));

    const NUMBERFORMAT* hex = m_table.GetNumberFormat(u"@HEX");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->Base, 16);
    EXPECT_EQ(hex->SeparatorGrouping, (std::vector<int32_t>{4}));
    EXPECT_EQ(hex->SeparatorSymbol, u' ');
    EXPECT_FALSE(hex->Separator);

    const NUMBERFORMAT* number = m_table.GetNumberFormat(u"@NUMBER");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->QualityBad, u"***");
    EXPECT_TRUE(number->LocaleBound);
    EXPECT_EQ(number->LocaleName, u"en-US");
    EXPECT_EQ(number->SeparatorGrouping, (std::vector<int32_t>{3}));
    EXPECT_EQ(Format(u"@NUMBER.2", 1, CQGlobal::kQualityBad), "***");
    EXPECT_EQ(Format(u"@HEX", 1, CQGlobal::kQualityBad), "");

    EXPECT_EQ(m_table.GetNumberFormat(u"@de-DE")->LocaleBound, false);
    EXPECT_EQ(m_table.GetNumberFormat(u"@LOCALE")->LocaleBound, true);
}

TEST_F(NumberFormatTable, ReferencesAreResolvedOnceAndCached) {
    const size_t before = m_table.GetCount();
    NUMBERFORMAT* first = m_table.GetNumberFormat(u"@NUMBER.2");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->DecimalPlaces, 2);
    EXPECT_EQ(m_table.GetCount(), before + 1);
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER.2"), first);
    EXPECT_EQ(m_table.GetCount(), before + 1);
    // A derived record is a copy: changing it leaves its base alone.
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER")->DecimalPlaces, -1);

    EXPECT_EQ(m_table.GetNumberFormat(u""), m_table.GetNumberFormat(u"@NUMBER"));
    EXPECT_EQ(m_table.GetNumberFormat(u"NUMBER"), nullptr);
    EXPECT_EQ(m_table.GetNumberFormat(u"@XYZ"), nullptr);
    EXPECT_EQ(m_table.GetCount(), before + 1);  // failures store nothing
    // A locale base is not stored by a derived reference.
    ASSERT_NE(m_table.GetNumberFormat(u"@ja-JP.2"), nullptr);
    EXPECT_EQ(m_table.GetCount(), before + 2);
}

TEST_F(NumberFormatTable, AFailedReferenceIsLookedUpOncePerLocaleAndLoad) {
    const auto lookupsOf = [this](std::u16string_view reference) {
        const int before = m_locales.lookups;
        EXPECT_EQ(m_table.GetNumberFormat(reference), nullptr) << Utf8(reference);
        return m_locales.lookups - before;
    };
    for (const char16_t* reference : {u"@XYZ", u"@XYZ.2", u"@nowhere<Header=h>"}) {
        EXPECT_GT(lookupsOf(reference), 0) << Utf8(reference);
        EXPECT_EQ(lookupsOf(reference), 0) << Utf8(reference);
    }
    m_locale.m_name = u"de-DE";
    EXPECT_GT(lookupsOf(u"@XYZ.2"), 0);
    EXPECT_EQ(lookupsOf(u"@XYZ.2"), 0);
    m_table.LoadNumberFormats(u"");
    EXPECT_GT(lookupsOf(u"@XYZ.2"), 0);

    // What failed under one locale resolves under the next.
    m_locale.m_name = u"nowhere";
    EXPECT_EQ(m_table.GetNumberFormat(u"@LOCALE.2"), nullptr);
    EXPECT_EQ(m_table.GetNumberFormat(u"@LOCALE.2"), nullptr);
    m_locale.m_name = u"de-DE";
    EXPECT_EQ(Format(u"@LOCALE.2", 1.5), "1,50");
    EXPECT_EQ(Format(u"@XYZ", 1.5), "");
}

TEST_F(NumberFormatTable, ProjectTextExtendsAndDerivesBuiltins) {
    m_table.LoadNumberFormats(
        u"[@NUMBER]\nDecimalPlaces=2\n\n"
        u"[@MYFMT]\nAll=@HEX\nSeparator=T\n\n"
        u"[@NUMBER.1]\nFooter=x\n\n"
        u"[@de-DE]\nFooter=$SP\u20AC\n\n"
        u"[@KEEP]\nFooter=f\nAll=@NOPE\n\n"
        u"[@RESET]\nFooter=f\nAll=@ANSI\nD=1\n\n"
        u"[@SELF]\nD=3\nAll=@SELF\n\n"
        u"[PLAIN]\nD=4\n\n"
        u"[@EMPTYKEY]\n=5\n");
    EXPECT_EQ(Format(u"@NUMBER", 1234.5), "1234.50");
    EXPECT_EQ(Format(u"@NUMBER", 1234.5, CQGlobal::kQualityBad), "***");  // the built-in key stays
    EXPECT_EQ(Format(u"@NUMBER.S", 1234.5), "1,234.50");
    EXPECT_EQ(Format(u"@MYFMT", 65536.0), "1 0000");
    EXPECT_EQ(Format(u"@NUMBER.1", 2.25), "2.2x");
    EXPECT_EQ(Format(u"@de-DE.S", 1234.5), "1.234,5 \u20AC");
    EXPECT_EQ(Format(u"@KEEP", 1), "1f");
    EXPECT_EQ(Format(u"@RESET", 1), "1.0");
    EXPECT_EQ(Format(u"@SELF", 1), "1.000");
    EXPECT_EQ(Format(u"@HEX", 255), "FF");  // the base of @MYFMT is untouched
    EXPECT_EQ(m_table.GetNumberFormat(u"@PLAIN"), nullptr);
    EXPECT_EQ(m_table.GetNumberFormat(u"@EMPTYKEY"), nullptr);

    const auto& named = m_table.GetNamedFormats();
    EXPECT_TRUE(named.contains(u"@MYFMT"));
    EXPECT_TRUE(named.contains(u"@NUMBER.1"));
    EXPECT_FALSE(named.contains(u"PLAIN"));

    // A load replaces everything: the project's formats are gone again.
    m_table.LoadNumberFormats(u"");
    EXPECT_EQ(m_table.GetNumberFormat(u"@MYFMT"), nullptr);
    EXPECT_EQ(Format(u"@NUMBER", 1234.5), "1234.5");
}

// Each load stands for the built-in text of its own moment and the project text it was given;
// only the last load before a use counts, however many come in a row.
TEST_F(NumberFormatTable, TheLastLoadCountsWithTheBuiltinTextOfItsMoment) {
    m_table.LoadNumberFormats(u"[@FIRST]\nFooter=a\n");
    m_table.LoadNumberFormats(u"[@SECOND]\nFooter=b\n");
    const String builtin = CQGlobal::Instance().m_builtinNumberFormats;
    CQGlobal::Instance().m_builtinNumberFormats.Empty();  // after the load: that load keeps the old text
    EXPECT_EQ(m_table.GetNumberFormat(u"@FIRST"), nullptr);
    EXPECT_EQ(Format(u"@SECOND", 1), "1b");
    EXPECT_EQ(Format(u"@HEX", 255), "FF");
    EXPECT_TRUE(m_table.GetNamedFormats().contains(u"@SECOND"));

    // The next load takes the built-in text as it is then (none).
    m_table.LoadNumberFormats(u"[@THIRD]\nFooter=c\n");
    EXPECT_EQ(m_table.GetCount(), 1u);
    EXPECT_EQ(m_table.GetNumberFormat(u"@HEX"), nullptr);
    EXPECT_EQ(Format(u"@THIRD", 1), "1c");
    CQGlobal::Instance().m_builtinNumberFormats = builtin;
}

TEST_F(NumberFormatTable, WithoutTextsOnlyLocaleNamesResolve) {
    CQGlobal::Instance().m_builtinNumberFormats.Empty();
    m_table.LoadNumberFormats(u"");
    EXPECT_EQ(m_table.GetCount(), 0u);
    EXPECT_TRUE(m_table.GetNamedFormats().empty());
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER"), nullptr);
    EXPECT_EQ(m_table.GetNumberFormat(u"@HEX"), nullptr);
    EXPECT_EQ(Format(u"@LOCALE.2S", 1234.5), "1,234.50");
    EXPECT_EQ(Format(u"@de-DE", 1.5), "1,5");

    // The project's text alone, after a leading line feed.
    m_table.LoadNumberFormats(u"[@ONLY]\nBase=16");
    EXPECT_EQ(Format(u"@ONLY", 255), "FF");
}

TEST_F(NumberFormatTable, LongReferencesPastTheLimitAreNotStored) {
    EXPECT_EQ(Format(u"@NUMBER<Footer=y>", 1), "1y");
    const size_t stored = m_table.GetCount();
    EXPECT_NE(m_table.GetNumberFormat(u"@NUMBER<Footer=y>"), nullptr);
    EXPECT_EQ(m_table.GetCount(), stored);  // stored below the limit, found again

    for (int i = 0; m_table.GetCount() < CQGlobal::NUMBERFORMATTABLE::kLongReferenceLimit; ++i) {
        ASSERT_NE(m_table.GetNumberFormat(platform::Format(u"@NUMBER.%dL3", i).view()), nullptr);
    }
    for (int i = 0; i < 3; ++i) {
        NUMBERFORMAT* record = m_table.GetNumberFormat(u"@NUMBER<Footer=x>");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Footer, u"x");
        EXPECT_EQ(Format(u"@NUMBER<Footer=x>", 2), "2x");
        EXPECT_EQ(m_table.GetCount(), CQGlobal::NUMBERFORMATTABLE::kLongReferenceLimit);
    }
    ASSERT_NE(m_table.GetNumberFormat(u"@NUMBER.9999"), nullptr);  // short references still are
    EXPECT_EQ(m_table.GetCount(), CQGlobal::NUMBERFORMATTABLE::kLongReferenceLimit + 1);
    // The unstored records belong to the table: the next load (or its end) frees them, which
    // LeakSanitizer checks at exit.
    m_table.LoadNumberFormats(u"");
    EXPECT_LT(m_table.GetCount(), 10u);
}

TEST_F(NumberFormatTable, LocaleChangeRebuildsBoundFormatsKeepingTheirKeys) {
    m_table.LoadNumberFormats(u"[@A]\nAll=@NUMBER\nAll=@A\nHeader=a\n");
    NUMBERFORMAT* number = m_table.GetNumberFormat(u"@NUMBER");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(Format(u"@NUMBER.2S", 1234.5), "1,234.50");
    EXPECT_EQ(Format(u"@A", 1.5), "a1.5");
    const NUMBERFORMAT* ansi = m_table.GetNumberFormat(u"@ANSI");

    m_locale.m_name = u"de-DE";
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER"), number);  // rebuilt in place
    EXPECT_EQ(m_table.GetNamedFormats().at(u"@NUMBER"), number);
    EXPECT_EQ(number->LocaleName, u"de-DE");
    EXPECT_EQ(number->QualityBad, u"***");
    EXPECT_EQ(Format(u"@NUMBER.2S", 1234.5), "1.234,50");
    EXPECT_EQ(Format(u"@NUMBER.2S", 1, CQGlobal::kQualityBad), "***");
    EXPECT_EQ(Format(u"@NUMBER.3", 1.5), "1,500");  // first resolved after the change
    EXPECT_EQ(Format(u"@A", 1.5), "a1,5");          // its self-reference does not recurse
    EXPECT_EQ(m_table.GetNumberFormat(u"@ANSI"), ansi);
    EXPECT_EQ(Format(u"@ISO.S", 1234.5), "1 234,5");

    // A holder that names no locale: bound formats give none, and come back with a locale.
    m_locale.m_name = u"nowhere";
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER"), nullptr);
    EXPECT_EQ(Format(u"@NUMBER.2", 1), "");
    EXPECT_EQ(Format(u"@HEX", 255), "FF");
    m_locale.m_name = u"hi-IN";
    EXPECT_EQ(m_table.GetNumberFormat(u"@NUMBER"), number);
    EXPECT_EQ(Format(u"@NUMBER.S", 12345678), "1,23,45,678");
    EXPECT_EQ(Format(u"@NUMBER", 1, CQGlobal::kQualityBad), "***");
}

TEST_F(NumberFormatTable, ProjectLocaleSectionSurvivesALocaleChange) {
    m_table.LoadNumberFormats(u"[@LOCALE]\nFooter=!\n");
    EXPECT_EQ(Format(u"@LOCALE", 1.5), "1.5!");
    m_locale.m_name = u"de-DE";
    EXPECT_EQ(Format(u"@LOCALE", 1.5), "1,5!");
    EXPECT_EQ(Format(u"@LOCALE.2", 1.5), "1,50!");
}

TEST_F(NumberFormatTable, ByNameFormattingAndParsing) {
    int32_t status = -1;
    EXPECT_EQ(m_table.ParseNumberByName(u"@NUMBER.2S", u"1,234.50", status), 1234.5);
    EXPECT_EQ(status, CQGlobal::kParseOk);
    EXPECT_EQ(m_table.ParseNumberByName(u"@HEX.S", u"1 0000", status), 65536.0);
    EXPECT_EQ(m_table.ParseNumberByName(u"@ISO", u"1 234,5", status), 1234.5);
    EXPECT_EQ(m_table.ParseNumberByName(u"@NUMBER<Header=$;Footer=$SPkg>", u"$12 kg", status), 12);
    EXPECT_EQ(m_table.ParseNumberByName(u"@NUMBER", u"", status), 0);
    EXPECT_EQ(status, CQGlobal::kParseNothing);
    status = -1;
    EXPECT_EQ(m_table.ParseNumberByName(u"@XYZ", u"12", status), 0);
    EXPECT_EQ(status, CQGlobal::kParseNothing);

    String out = u"old";
    m_table.FormatNumberByName(out, u"@NUMBER", CQGlobal::kQualityGood, true, 1, CQGlobal::kStatusByQuality, -1);
    EXPECT_TRUE(out.IsEmpty());  // no QualityNA text
    m_table.FormatNumberByName(out, u"@NUMBER.3", CQGlobal::kQualityGood, false, 1, CQGlobal::kStatusByQuality, 1);
    EXPECT_EQ(out, u"1.0");  // the caller's decimals win
}

TEST_F(NumberFormatTable, DifferenceTextReadsBackAsTheRecord) {
    m_table.LoadNumberFormats(u"[@GROUPED]\nSeparator=T\nSeparatorGrouping=3:2\n");
    struct Case {
        const char16_t* base;
        const char16_t* keys;
    };
    const Case cases[] = {
        {u"@HEX", u"S=T;F=h"},
        {u"@NUMBER", u"D=2;P=+;M=-2;L=8"},
        {u"@NUMBER", u"S=T;SG=3:0;DS=,;SS=$SP"},
        {u"@NUMBER", u"S=T;SG="},
        {u"@ANSI", u"Base=16s;NF=3;N=neg;DZ=F;PS=*;H=a b;F=$SPc;QU=?;QB=$VALUE;QN=n/a"},
        {u"@GROUPED", u"S=F"},
        {u"@GROUPED", u"SG=4"},
    };
    for (const Case& c : cases) {
        const NUMBERFORMAT* base = m_table.GetNumberFormat(c.base);
        ASSERT_NE(base, nullptr) << Utf8(c.base);
        NUMBERFORMAT record = *base;
        for (const String& item : String(c.keys).Split(u';')) {
            const int eq = item.Find(u'=');
            ASSERT_TRUE(record.SetValue(item.Left(eq).view(), item.Mid(eq + 1)));
        }
        String text;
        record.ToString(text, *base);
        const String reference = String(c.base) + text;
        const NUMBERFORMAT* read = m_table.GetNumberFormat(reference.view());
        ASSERT_NE(read, nullptr) << reference.ToUtf8();
        EXPECT_EQ(*read, record) << reference.ToUtf8();
    }
}

TEST(NumberFormatReference, BaseNameAndShortOptions) {
    EXPECT_EQ(CQGlobal::GetFormatBaseName(u"@HEX.S<Footer=h>"), u"@HEX");
    EXPECT_EQ(CQGlobal::GetFormatBaseName(u"@A<B.C>"), u"@A");
    EXPECT_EQ(CQGlobal::GetFormatBaseName(u"@NUMBER"), u"@NUMBER");
    EXPECT_EQ(CQGlobal::GetFormatBaseName(u""), u"");
    EXPECT_EQ(CQGlobal::MeasureGroupingText(u"3:2L8"), 3);
    EXPECT_EQ(CQGlobal::MeasureGroupingText(u"x3"), 0);

    struct Case {
        const char16_t* text;
        const char* expected;  // the record's key texts after ApplyTo: D M S SG L P
    };
    const Case cases[] = {
        {u"", "-1 0 F 3 0 "},         {u"2S3:2L8PM-3", "2 -3 T 3:2 8 +"},
        {u" 12345", "1234 0 F 3 0 "}, {u"L", "-1 0 F 3 0 "},
        {u"L 12", "-1 0 F 3 12 "},    {u"L1234", "-1 0 F 3 123 "},
        {u"M - 5", "-1 -5 F 3 0 "},   {u"M-", "-1 0 F 3 0 "},
        {u"S 3:2", "-1 0 T 3:2 0 "},  {u"S", "-1 0 T 3 0 "},
        {u"s2p", "-1 0 F 3 0 "},  // lower case means nothing
        {u"xP", "-1 0 F 3 0 +"},      {u"0", "0 0 F 3 0 "},
    };
    for (const Case& c : cases) {
        NUMBERFORMAT record;
        CQGlobal::NUMBERFORMATSPEC(c.text).ApplyTo(record);
        std::string got;
        for (const char16_t* key : {u"D", u"M", u"S", u"SG", u"L", u"P"}) {
            String value;
            ASSERT_TRUE(record.GetValue(key, value));
            got += value.ToUtf8() + (key[0] == u'P' ? "" : " ");
        }
        EXPECT_EQ(got, c.expected) << Utf8(c.text);
    }
    CQGlobal::NUMBERFORMATSPEC options(u"2SP");
    options.Reset();
    NUMBERFORMAT record;
    options.ApplyTo(record);
    EXPECT_EQ(record, NUMBERFORMAT());
}

TEST(NumberFormatIcu, LocaleNamesFromIcu) {
    platform::IcuLocaleData icu;
    platform::ScopedLocaleDataOverride useIcu(icu);
    TestLocale locale;
    CQGlobal::NUMBERFORMATTABLE table(&locale);  // no load: only locale names resolve
    String out;
    table.FormatNumberByName(out, u"@de-DE.2S", 0, false, 1234.5, 2, -1);
    EXPECT_EQ(out, u"1.234,50");
    table.FormatNumberByName(out, u"@LOCALE.2S", 0, false, -1234.5, 2, -1);
    EXPECT_EQ(out, u"-1,234.50");
    EXPECT_EQ(table.GetNumberFormat(u"@XYZ"), nullptr);
    EXPECT_EQ(table.GetNumberFormat(u"@ISO"), nullptr);
}

}  // namespace

// One table used for a run of loads, locale changes and formats, each format against a table
// made fresh for it from the same load and locale: a reference used again, right after another,
// after its section was redefined or after the locale moved gives what a fresh table gives.
TEST_F(NumberFormatTable, AReferenceUsedAgainFormatsAsAFreshTableDoes) {
    struct Step {
        const char16_t* load;    // a project text to load, or null
        const char16_t* locale;  // a locale to change to, or null
        const char16_t* reference;
        double value;
    };
    const Step steps[] = {
        {u"[@P]\nHeader=a\n", nullptr, u"@P", 1.5},
        {nullptr, nullptr, u"@P", 2.5},
        {nullptr, nullptr, u"@NUMBER.1", 1234.25},
        {nullptr, nullptr, u"@NUMBER.1", 99.5},
        {nullptr, nullptr, u"@P", 3.5},
        {u"[@P]\nHeader=b\nFooter=!\n", nullptr, u"@P", 4.5},  // the same name, a new record
        {nullptr, nullptr, u"@P", 5.5},
        {nullptr, u"de-DE", u"@NUMBER.1", 1234.25},  // a locale-bound record rebuilt
        {nullptr, nullptr, u"@NUMBER.1", 1234.25},
        {nullptr, nullptr, u"@NOSUCH", 1},
        {nullptr, nullptr, u"@NUMBER.1", 7.25},
        {nullptr, u"hi-IN", u"@NUMBER.1", 12345678.25},
        {nullptr, u"xx-ZZ", u"@NUMBER.1", -7.25},
        {nullptr, nullptr, u"@P", 5.75},
        {u"", nullptr, u"@P", 6.5},  // gone with the load
        {nullptr, nullptr, u"@NUMBER<Header=$>", 8},
        {nullptr, nullptr, u"@NUMBER<Header=$>", 9},
        {nullptr, nullptr, u"", 10},
        {nullptr, nullptr, u"", 11},
    };
    std::u16string loaded;
    m_table.LoadNumberFormats(loaded);
    for (const Step& step : steps) {
        if (step.load) {
            loaded = step.load;
            m_table.LoadNumberFormats(loaded);
        }
        if (step.locale) m_locale.m_name = step.locale;
        CQGlobal::NUMBERFORMATTABLE fresh{&m_locale};
        fresh.LoadNumberFormats(loaded);
        String expected = u"old";
        fresh.FormatNumberByName(expected, step.reference, CQGlobal::kQualityGood, false, step.value,
                                 CQGlobal::kStatusByQuality, -1);
        EXPECT_EQ(Format(step.reference, step.value), expected.ToUtf8())
            << Utf8(step.reference) << " " << Utf8(loaded) << " " << m_locale.m_name.ToUtf8();
    }
    // Without built-in texts a load may resolve nothing itself: what the one before stored is gone.
    CQGlobal::Instance().m_builtinNumberFormats = u"";
    m_table.LoadNumberFormats(u"[@Q]\nHeader=q\n");
    EXPECT_EQ(Format(u"@Q", 1), "q1");
    m_table.LoadNumberFormats(u"");
    EXPECT_EQ(Format(u"@Q", 1), "");
}

// More references than a table keeps at hand, used in turn and in changing orders, across loads
// and locale changes: each gives what a table made fresh for it gives, whichever came before.
TEST_F(NumberFormatTable, ManyReferencesInTurnFormatAsAFreshTableDoes) {
    const char16_t* const references[] = {
        u"@P",   u"@NUMBER.1", u"@NUMBER.2S", u"@Q.1", u"@NOSUCH",   u"@NUMBER<Header=$>",
        u"@P.2", u"",          u"@LOCALE.1",  u"@Q",   u"@NUMBER.1",
    };
    struct Step {
        const char16_t* load;    // a project text to load, or null
        const char16_t* locale;  // a locale to change to, or null
        size_t stride;           // the order: every stride-th reference, round the list
    };
    const Step steps[] = {
        {u"[@P]\nHeader=a\n[@Q]\nAll=@LOCALE\nFooter=q\n", nullptr, 1},
        {nullptr, nullptr, 1},
        {nullptr, u"de-DE", 3},
        {nullptr, nullptr, 5},
        {u"[@P]\nFooter=!\n[@Q]\nAll=@NUMBER\n", nullptr, 2},
        {nullptr, u"hi-IN", 7},
        {nullptr, u"xx-ZZ", 1},
        {nullptr, u"en-US", 3},
        {u"", nullptr, 1},
    };
    constexpr size_t kCount = std::size(references);
    std::u16string loaded;
    m_table.LoadNumberFormats(loaded);
    for (const Step& step : steps) {
        if (step.load) {
            loaded = step.load;
            m_table.LoadNumberFormats(loaded);
        }
        if (step.locale) m_locale.m_name = step.locale;
        for (size_t round = 0; round < 2; ++round) {
            for (size_t i = 0, at = 0; i < kCount; ++i, at = (at + step.stride) % kCount) {
                const double value = 1234.25 + static_cast<double>(i);
                CQGlobal::NUMBERFORMATTABLE fresh{&m_locale};
                fresh.LoadNumberFormats(loaded);
                String expected = u"old";
                fresh.FormatNumberByName(expected, references[at], CQGlobal::kQualityGood, false, value,
                                         CQGlobal::kStatusByQuality, -1);
                EXPECT_EQ(Format(references[at], value), expected.ToUtf8())
                    << Utf8(references[at]) << " " << Utf8(loaded) << " " << m_locale.m_name.ToUtf8();
            }
        }
    }
}
