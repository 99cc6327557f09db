// The date-time format table: loading the built-in and project texts, references with field
// selections, options and literal patterns, records built from locales, the per-locale
// records, the 500-record cache and the by-name writing, reading and daylight answers.
// Locale data comes from a fixed fake in this file; ICU in one case. Zones are real.
#include "util/datetime_table_ops.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/locale_data.h"
#include "platform/string_format.h"
#include "support/scoped_env.h"
#include "util/global.h"
#include "util/resource_text_ops.h"

using platform::FileTime;
using platform::LocaleInfo;
using platform::String;
using DATETIMEFORMAT = CQGlobal::DATETIMEFORMAT;
using DATETIMEFORMATTABLE = CQGlobal::DATETIMEFORMATTABLE;

namespace {

std::string Utf8(std::u16string_view text) { return String(text).ToUtf8(); }

FileTime Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(year);
    st.month = static_cast<uint16_t>(month);
    st.day = static_cast<uint16_t>(day);
    st.hour = static_cast<uint16_t>(hour);
    st.minute = static_cast<uint16_t>(minute);
    st.second = static_cast<uint16_t>(second);
    return *platform::FileTimeFromSystemTime(st);
}

// 2024-05-17 13:45 in Tokyo.
const FileTime kMoment = Utc(2024, 5, 17, 4, 45);
constexpr std::u16string_view kTokyo = u"Tokyo Standard Time";

// Date-time items of a few locales as Windows gives them; no other name is a locale.
class DateLocales final : public platform::LocaleData {
public:
    bool IsLocale(const String& name) const override { return Find(name) != nullptr; }
    std::optional<String> GetInfo(const String& name, LocaleInfo item) const override {
        const Entry* entry = Find(name);
        if (entry == nullptr) return std::nullopt;
        const auto at = [&](LocaleInfo first, const char16_t* const* names, int count) -> std::optional<String> {
            const int index = static_cast<int>(item) - static_cast<int>(first);
            if (index < 0 || index >= count || names == nullptr || names[index] == nullptr) return std::nullopt;
            return String(names[index]);
        };
        switch (item) {
            case LocaleInfo::ShortDate:
                return entry->date ? std::optional<String>(entry->date) : std::nullopt;
            case LocaleInfo::Duration:
                return entry->duration ? std::optional<String>(entry->duration) : std::nullopt;
            case LocaleInfo::AmText:
                return String(entry->am);
            case LocaleInfo::PmText:
                return String(entry->pm);
            default:
                break;
        }
        if (auto day = at(LocaleInfo::DayName1, entry->days, 7)) return day;
        if (auto day = at(LocaleInfo::AbbrevDayName1, entry->shortDays, 7)) return day;
        if (auto month = at(LocaleInfo::MonthName1, entry->months, 12)) return month;
        return at(LocaleInfo::AbbrevMonthName1, entry->shortMonths, 12);
    }
    std::vector<String> ListLocales() const override { return {u"ja-JP", u"en-US", u"de-DE", u"xx-NT"}; }
    uint32_t GetLocaleId(const String&) const override { return 0; }

private:
    struct Entry {
        const char16_t* name;
        const char16_t* date;
        const char16_t* duration;
        const char16_t* am;
        const char16_t* pm;
        const char16_t* const* days;
        const char16_t* const* shortDays;
        const char16_t* const* months;
        const char16_t* const* shortMonths;
    };
    static constexpr const char16_t* kJaDays[7] = {u"月曜日", u"火曜日", u"水曜日", u"木曜日",
                                                   u"金曜日", u"土曜日", u"日曜日"};
    static constexpr const char16_t* kJaMonths[12] = {u"1月", u"2月", u"3月", u"4月",  u"5月",  u"6月",
                                                      u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"};
    // A group that ends early: the entries after the gap keep the built-in names.
    static constexpr const char16_t* kDeMonths[12] = {u"Januar", u"Februar", u"März", u"", u"Mai", u"Juni"};
    static constexpr Entry kEntries[] = {
        {u"ja-JP", u"yyyy/MM/dd", u"h:mm:ss", u"午前", u"午後", kJaDays, kJaDays, kJaMonths, kJaMonths},
        {u"en-US", u"M/d/yyyy", u"h:mm:ss", u"AM", u"PM", nullptr, nullptr, nullptr, nullptr},
        {u"de-DE", u"dd.MM.yyyy", u"h:mm:ss", u"", u"", nullptr, nullptr, kDeMonths, nullptr},
        {u"xx-NT", u"yyyy-MM-dd", nullptr, u"", u"", nullptr, nullptr, nullptr, nullptr},  // no duration
    };
    static const Entry* Find(const String& name) {
        for (const Entry& entry : kEntries) {
            if (name.EqualsNoCase(entry.name)) return &entry;
        }
        return nullptr;
    }
};

// The root's part: answers the date-time locale, which a test may change.
class TestLocale final : public CQGlobal::LOCALE {
public:
    explicit TestLocale(const char16_t* name) : m_name(name) {}
    String GetLocaleName(int kind) override {
        m_lastKind = kind;
        return m_name;
    }
    String m_name;
    int m_lastKind = -1;
};

class DateTimeFormatTable : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedBuiltin = CQGlobal::Instance().m_builtinDateTimeFormats;
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kDateTimeFormatsTextId, CQGlobal::kTextFileType,
                                               CQGlobal::Instance().m_builtinDateTimeFormats));
        m_table.LoadDateTimeFormats(u"");
    }
    void TearDown() override { CQGlobal::Instance().m_builtinDateTimeFormats = m_savedBuiltin; }

    // The moment written with a reference; "<none>" when it does not write.
    std::string Write(std::u16string_view reference, std::u16string_view zone = kTokyo, FileTime utc = kMoment) {
        String out = u"untouched";
        if (!m_table.FormatDateTimeByName(reference, utc, out, zone)) {
            EXPECT_EQ(out, u"untouched");
            return "<none>";
        }
        return out.ToUtf8();
    }

    DateLocales m_locales;
    platform::ScopedLocaleDataOverride m_override{m_locales};
    TestLocale m_locale{u"ja-JP"};
    DATETIMEFORMATTABLE m_table{&m_locale};
    String m_savedBuiltin;
};

TEST_F(DateTimeFormatTable, ReferencesWriteAsTheyRead) {
    struct Case {
        const char16_t* reference;
        const char* expected;
    };
    const Case cases[] = {
        {u"@ISO", "2024-05-17 13:45:00"},
        {u"@DATETIME", "2024/05/17 13:45:00"},
        {u"", "2024/05/17 13:45:00"},
        {u"@LOCALE", "2024/05/17 13:45:00"},
        {u"@DATETIME.D", "2024/05/17"},
        {u"@DATETIME.T", "13:45:00"},
        {u"@DATETIME.%HM", "13:45"},
        {u"@ISO.D.[ (%a)]", "2024-05-17 (Fri)"},
        {u"@ISO.T.MS", "13:45:00.0"},
        {u"@ISO<DTSep=T>", "2024-05-17T13:45:00"},
        {u"@ISO.<DTSep=T>", "2024-05-17T13:45:00"},
        {u"@ISO<DTSep=T>  ", "2024-05-17T13:45:00"},
        {u"@ISO<DTSep=$RET$>", "2024-05-17\n13:45:00"},
        {u"@ISO<DTSep=T><Nope=1>", "2024-05-17T13:45:00"},  // unknown keys are ignored
        {u"@ISO<Format=%H>", "13"},                         // no recompile without DTSep
        {u"@ISO.D<DTSep=T>", "2024-05-17"},
        {u"@en-US", "05/17/2024 13:45:00"},  // the pattern gives order and separators only
        {u"@EN-us", "05/17/2024 13:45:00"},
        {u"@en-US.D", "05/17/2024"},
        {u"@de-DE.D", "17.05.2024"},
        {u"@ISO<All=@en-US>", "05/17/2024 13:45:00"},
        {u"@[%H:%M]", "13:45"},
        {u"@[%Y-%m-%d]", "2024-05-17"},
        {u"@[Line1$RET$%H:%M]", "Line1\n13:45"},
        {u"@[%H:%M]]  ", "13:45"},
        {u"@[%H.%M]", "13.45"},               // '.' means nothing in a pattern
        {u"@[%H:%M]<DTSep=T>", "13:45"},      // nor does a separator: the pattern stays
        {u"@[%B %A %p]", "5月 金曜日 午後"},  // the locale's names and texts
        {u"@en-US<Format=%B %A %p>", "May Friday PM"},
        {u"DATETIME", "<none>"},
        {u"@ISO<DTSep=T", "<none>"},
        {u"@ISO<DTSep=T>x", "<none>"},
        {u"@XYZ", "<none>"},
        {u"@XYZ.D", "<none>"},
        {u"@XYZ<DTSep=T>", "<none>"},
        {u"@xx-XX", "<none>"},
        {u"@xx-NT", "<none>"},  // no duration pattern
        {u"@", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Write(c.reference), c.expected) << Utf8(c.reference);
    EXPECT_EQ(m_locale.m_lastKind, CQGlobal::LOCALE::kDateTimeFormats);
}

TEST_F(DateTimeFormatTable, ZoneOptionsAndZoneArguments) {
    struct Case {
        const char16_t* reference;
        const char16_t* zone;
        const char* expected;
    };
    const Case cases[] = {
        {u"@ISO<TZ=UTC>", u"", "2024-05-17 04:45:00"},
        {u"@[%H:%M]<TZ=UTC>", u"", "04:45"},
        {u"@ISO<TZ=UTC><DTSep=T>", u"", "2024-05-17T04:45:00"},
        {u"@ISO<TZ=UTC;DTSep=T>", u"", "2024-05-17T04:45:00"},
        {u"@ISO<TZ=UTC>", u"Tokyo Standard Time", "2024-05-17 13:45:00"},  // the argument wins
        {u"@ISO.%YmdHMSe<TZ=India Standard Time>", u"", "2024-05-17 10:15:00 +0530"},
        {u"@ISO<TZ=Nowhere Standard Time>", u"", "<none>"},
        {u"@ISO", u"Nowhere Standard Time", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Write(c.reference, c.zone), c.expected) << Utf8(c.reference);

    // The zone difference text reads back as the same zone.
    DATETIMEFORMAT* iso = m_table.GetDateTimeFormat(u"@ISO");
    ASSERT_NE(iso, nullptr);
    DATETIMEFORMAT other = *iso;
    other.TimeZone = u"Eastern Standard Time";
    String options;
    other.ZoneToString(options, *iso);
    const DATETIMEFORMAT* read = m_table.GetDateTimeFormat((u"@ISO" + options).view());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TimeZone, u"Eastern Standard Time");
    EXPECT_EQ(read->Format, iso->Format);
}

TEST_F(DateTimeFormatTable, MachineZoneWritesTheLocalTime) {
    // The machine's zone is looked for anew at most once a second by the clock's counter.
    platform::FixedClock clock(kMoment, 100000);
    const platform::ScopedClockOverride useClock(clock);
    const auto seeZoneChange = [&clock] {
        for (int i = 0; i < 2; ++i) {
            clock.SetTickCount(clock.TickCount() + 2000);
            CQGlobal::Instance().GetMachineTimeZoneInfo();
        }
    };
    {
        const testsupport::ScopedEnv tz("TZ", "America/New_York");
        seeZoneChange();
        EXPECT_EQ(Write(u"@ISO", u"", Utc(2024, 1, 10, 12, 0, 30)), "2024-01-10 07:00:30");
        EXPECT_EQ(Write(u"@ISO", u"", Utc(2024, 7, 10, 12, 0, 30)), "2024-07-10 08:00:30");
        EXPECT_EQ(Write(u"@[%H:%M]<TZ=Tokyo Standard Time>", u"", Utc(2024, 7, 10, 12, 0, 30)), "21:00");
        EXPECT_EQ(m_table.IsDaylightTimeByName(u"@ISO", Utc(2024, 7, 10, 12, 0)), true);
        EXPECT_EQ(m_table.IsDaylightTimeByName(u"", Utc(2024, 1, 10, 12, 0)), false);
        EXPECT_EQ(m_table.GetDateTimeFormat(u"@ISO")->LoadedZoneName, u"@LOCALE");
    }
    seeZoneChange();  // the tests that follow see the machine's own zone again
}

TEST_F(DateTimeFormatTable, WithoutALoadOnlyLocaleNamesResolve) {
    DATETIMEFORMATTABLE table(&m_locale);
    EXPECT_EQ(table.GetDateTimeFormat(u"@ISO"), nullptr);
    EXPECT_EQ(table.GetDateTimeFormat(u"@DATETIME"), nullptr);
    EXPECT_EQ(table.GetDateTimeFormat(u""), nullptr);
    EXPECT_EQ(table.GetDateTimeFormat(u"@[%H:%M]"), nullptr);  // its base is "@DATETIME"
    EXPECT_EQ(table.GetDateTimeFormat(u"@ISO.D"), nullptr);
    EXPECT_EQ(table.GetCount(), 0u);
    String out;
    ASSERT_TRUE(table.FormatDateTimeByName(u"@LOCALE", kMoment, out, kTokyo));
    EXPECT_EQ(out, u"2024/05/17 13:45:00");
    ASSERT_TRUE(table.FormatDateTimeByName(u"@en-US.T", kMoment, out, kTokyo));
    EXPECT_EQ(out, u"13:45:00");
    EXPECT_EQ(table.IsDaylightTimeByName(u"@ISO", kMoment, kTokyo), std::nullopt);

    // Without any built-in text a load has no entries: still only locale names.
    CQGlobal::Instance().m_builtinDateTimeFormats.Empty();
    m_table.LoadDateTimeFormats(u"");
    EXPECT_TRUE(m_table.GetText().IsEmpty());
    EXPECT_EQ(m_table.GetCount(), 0u);
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@ISO"), nullptr);
    EXPECT_EQ(Write(u"@ja-JP.D"), "2024/05/17");
    // The project's text alone.
    m_table.LoadDateTimeFormats(u"[@ONLY]\nBase=H:M");
    EXPECT_EQ(Write(u"@ONLY"), " 13:45");
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@ISO"), nullptr);
}

TEST_F(DateTimeFormatTable, ProjectTextChangesAndAddsFormats) {
    m_table.LoadDateTimeFormats(
        u"[@ISO]\r\nBase=d.m.y H:M\r\n\r\n"
        u"[@SHORT]\nAll=@ISO\nBase=H:M\n\n"
        u"[@STAMP]\nAll=@DATETIME\nFormat=%Y%m%d\nNope=1\n\n"
        u"[@KEEP]\nAM=am\nAll=@MISSING\n\n"
        u"[@JA]\nAll=@ja-JP\nDTSep=T\n\n"
        u"[PLAIN]\nBase=y\n\n"
        u"[@EMPTYKEY]\n=y\n");
    EXPECT_EQ(Write(u"@ISO"), "17.05.2024 13:45");
    EXPECT_EQ(Write(u"@ISO.D"), "17.05.2024");
    EXPECT_EQ(Write(u"@SHORT"), " 13:45");  // the empty date part and DTSep stand before the time
    EXPECT_EQ(Write(u"@STAMP"), "20240517");
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@KEEP")->AMText, u"am");
    EXPECT_EQ(Write(u"@JA"), "2024/05/17 13:45:00");  // DTSep shows only after a recompile
    EXPECT_EQ(Write(u"@JA.DT"), "2024/05/17T13:45:00");
    EXPECT_EQ(Write(u"@DATETIME"), "2024/05/17 13:45:00");
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@PLAIN"), nullptr);
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@EMPTYKEY"), nullptr);

    // Keys are the reference and the locale name; the loaded records are those of the load.
    DATETIMEFORMAT* iso = m_table.FindDateTimeFormat(u"@ISOja-JP");
    ASSERT_NE(iso, nullptr);
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@ISO"), iso);
    EXPECT_EQ(m_table.FindDateTimeFormat(u"@ISO"), nullptr);
    EXPECT_EQ(m_table.GetLoadedFormats().at(u"@SHORTja-JP"), m_table.GetDateTimeFormat(u"@SHORT"));
    EXPECT_FALSE(m_table.GetLoadedFormats().contains(u"@ISO.Dja-JP"));
    EXPECT_TRUE(m_table.GetText().EndsWith(u"[@EMPTYKEY]\n=y\n"));

    // A load replaces everything.
    m_table.LoadDateTimeFormats(u"");
    EXPECT_EQ(Write(u"@ISO"), "2024-05-17 13:45:00");
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@SHORT"), nullptr);
    EXPECT_EQ(m_table.GetText(), CQGlobal::Instance().m_builtinDateTimeFormats);
}

TEST_F(DateTimeFormatTable, TheLastLoadCountsWithTheTextAndLocaleOfItsMoment) {
    m_table.LoadDateTimeFormats(u"[@FIRST]\nFormat=%Y\n");
    m_table.LoadDateTimeFormats(u"[@SECOND]\nFormat=%m\n");
    // After the load: that load keeps the built-in text and the locale it was given.
    const String builtin = CQGlobal::Instance().m_builtinDateTimeFormats;
    CQGlobal::Instance().m_builtinDateTimeFormats = u"[@LATER]\nFormat=%d\n";
    m_locale.m_name = u"en-US";
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@FIRST"), nullptr);
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@LATER"), nullptr);
    EXPECT_TRUE(m_table.IsLocaleParsed(u"ja-JP"));
    EXPECT_TRUE(m_table.GetLoadedFormats().contains(u"@SECONDja-JP"));
    EXPECT_TRUE(m_table.GetLoadedFormats().contains(u"@ISOja-JP"));
    EXPECT_EQ(Write(u"@SECOND"), "05");
    EXPECT_EQ(Write(u"@ISO"), "2024-05-17 13:45:00");
    EXPECT_TRUE(m_table.GetText().StartsWith(builtin.view()));

    // A load without entries leaves no text, however the table is asked next.
    CQGlobal::Instance().m_builtinDateTimeFormats.Empty();
    m_table.LoadDateTimeFormats(u"no key line");
    EXPECT_EQ(m_table.GetCount(), 0u);
    EXPECT_TRUE(m_table.GetText().IsEmpty());
    EXPECT_EQ(Write(u"@SECOND"), "<none>");
    m_table.LoadDateTimeFormats(u"[@THIRD]\nFormat=%Y\n");
    m_table.ClearDateTimeFormats();  // the text of the load stays
    EXPECT_EQ(m_table.GetText(), u"\n[@THIRD]\nFormat=%Y\n");
    EXPECT_EQ(Write(u"@THIRD"), "2024");
    CQGlobal::Instance().m_builtinDateTimeFormats = builtin;
}

TEST_F(DateTimeFormatTable, ReferencesAreBuiltOnceAndNamed) {
    const size_t before = m_table.GetCount();
    DATETIMEFORMAT* date = m_table.GetDateTimeFormat(u"@DATETIME.D");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Name, u"@DATETIME.D");
    EXPECT_EQ(date->Format, u"%Y/%m/%d");
    EXPECT_EQ(m_table.GetCount(), before + 1);
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@DATETIME.D"), date);
    EXPECT_EQ(m_table.FindDateTimeFormat(u"@DATETIME.Dja-JP"), date);
    EXPECT_EQ(m_table.GetCount(), before + 1);
    // A derived record is a copy: its base is untouched.
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@DATETIME")->Format, u"%Y/%m/%d %H:%M:%S");
    EXPECT_EQ(m_table.GetDateTimeFormat(u""), m_table.GetDateTimeFormat(u"@DATETIME"));

    // Failures store nothing; a locale base used by a derived reference is not stored.
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@XYZ.D"), nullptr);
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@ISO<TZ=UTC"), nullptr);
    EXPECT_EQ(m_table.GetCount(), before + 1);
    ASSERT_NE(m_table.GetDateTimeFormat(u"@en-US.D"), nullptr);
    EXPECT_EQ(m_table.GetCount(), before + 2);
    EXPECT_EQ(m_table.FindDateTimeFormat(u"@en-USja-JP"), nullptr);

    // Records from locales.
    const DATETIMEFORMAT* locale = m_table.GetDateTimeFormat(u"@LOCALE");
    ASSERT_NE(locale, nullptr);
    EXPECT_EQ(locale->LocaleBound, 1);
    EXPECT_EQ(locale->LocaleName, u"ja-JP");
    EXPECT_EQ(locale->Name, u"@LOCALE");
    std::unique_ptr<DATETIMEFORMAT> de = m_table.CreateDateTimeFormatFromLocale(u"@de-DE");
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->LocaleBound, 0);
    EXPECT_EQ(de->LocaleName, u"de-DE");
    EXPECT_EQ(de->LocaleDatePattern, u"dd.MM.yyyy");
    EXPECT_EQ(de->LocaleTimePattern, u"h:mm:ss");
    EXPECT_EQ(de->Format, u"%d.%m.%Y %H:%M:%S");
    EXPECT_EQ(de->AMText, u"AM");  // empty answers keep the defaults
    EXPECT_EQ(de->MonthNames[2], u"März");
    EXPECT_EQ(de->MonthNames[3], u"");  // the group stops at its first empty answer
    EXPECT_EQ(de->MonthNames[4], u"");
    EXPECT_EQ(de->GetMonthName(5), u"May");
    EXPECT_EQ(de->DayNames[0], u"");
    EXPECT_EQ(m_table.CreateDateTimeFormatFromLocale(u"@ISO"), nullptr);
    EXPECT_EQ(m_table.CreateDateTimeFormatFromLocale(u"ja-JP"), nullptr);
    EXPECT_EQ(m_table.CreateDateTimeFormatFromLocale(u""), nullptr);
}

TEST_F(DateTimeFormatTable, RecordsPastTheCacheLimitAreBuiltEachTimeAndFreed) {
    EXPECT_EQ(Write(u"@ISO<TZ=UTC>", u""), "2024-05-17 04:45:00");
    const DATETIMEFORMAT* stored = m_table.GetDateTimeFormat(u"@ISO<TZ=UTC>");
    for (int i = 0; m_table.GetCount() < DATETIMEFORMATTABLE::kCacheLimit; ++i) {
        ASSERT_NE(m_table.GetDateTimeFormat(platform::Format(u"@[%%H:%%M (%d)]", i).view()), nullptr);
    }
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@ISO<TZ=UTC>"), stored);  // stored ones are still found
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Write(u"@ISO.D<TZ=UTC>", u""), "2024-05-17");
        EXPECT_EQ(Write(u"@[%H:%M new]"), "13:45 new");
        DATETIMEFORMAT* record = m_table.GetDateTimeFormat(u"@DATETIME.T");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Name, u"@DATETIME.T");
        EXPECT_EQ(record->Format, u"%H:%M:%S");
        EXPECT_EQ(m_table.FindDateTimeFormat(u"@DATETIME.Tja-JP"), nullptr);
        EXPECT_EQ(m_table.GetCount(), DATETIMEFORMATTABLE::kCacheLimit);
    }
    // The records handed out past the limit belong to the table: a load frees them (and
    // LeakSanitizer checks the rest at exit).
    m_table.LoadDateTimeFormats(u"");
    EXPECT_LT(m_table.GetCount(), 10u);
    EXPECT_NE(m_table.GetDateTimeFormat(u"@DATETIME.T"), nullptr);
    EXPECT_NE(m_table.FindDateTimeFormat(u"@DATETIME.Tja-JP"), nullptr);
}

TEST_F(DateTimeFormatTable, EachLocaleNameGetsItsOwnRecords) {
    DATETIMEFORMAT* japanese = m_table.GetDateTimeFormat(u"@DATETIME");
    ASSERT_NE(japanese, nullptr);
    EXPECT_TRUE(m_table.IsLocaleParsed(u"ja-JP"));
    EXPECT_FALSE(m_table.IsLocaleParsed(u"en-US"));

    m_locale.m_name = u"en-US";
    EXPECT_EQ(Write(u"@DATETIME"), "05/17/2024 13:45:00");
    EXPECT_EQ(Write(u"@DATETIME.D"), "05/17/2024");
    EXPECT_EQ(Write(u"@ISO"), "2024-05-17 13:45:00");
    EXPECT_EQ(Write(u"@[%p]"), "PM");
    EXPECT_TRUE(m_table.IsLocaleParsed(u"en-US"));
    EXPECT_NE(m_table.FindDateTimeFormat(u"@ISOen-US"), nullptr);
    EXPECT_EQ(m_table.FindDateTimeFormat(u"@DATETIMEja-JP"), japanese);  // the first locale's stay
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@LOCALE")->LocaleName, u"en-US");

    // A second provider is used in place of the first.
    TestLocale second(u"de-DE");
    m_table.SetSecondLocaleProvider(&second);
    EXPECT_EQ(m_table.GetLocaleProvider(), &second);
    EXPECT_EQ(Write(u"@DATETIME"), "17.05.2024 13:45:00");
    m_table.SetSecondLocaleProvider(nullptr);
    m_locale.m_name = u"ja-JP";
    EXPECT_EQ(m_table.GetDateTimeFormat(u"@DATETIME"), japanese);

    // A locale that is none: the text's own formats still resolve; "@DATETIME" is a record
    // with nothing to copy (All=@LOCALE names none), so it writes an empty text.
    m_locale.m_name = u"nowhere";
    EXPECT_EQ(Write(u"@ISO"), "2024-05-17 13:45:00");
    EXPECT_EQ(Write(u"@LOCALE"), "<none>");
    EXPECT_EQ(Write(u"@DATETIME"), "");
    EXPECT_EQ(Write(u"@DATETIME.D"), "");

    // A load clears the records of every locale.
    m_table.LoadDateTimeFormats(u"");
    EXPECT_FALSE(m_table.IsLocaleParsed(u"ja-JP"));
    EXPECT_EQ(m_table.FindDateTimeFormat(u"@ISOen-US"), nullptr);
    m_table.ClearDateTimeFormats();
    EXPECT_EQ(m_table.GetCount(), 0u);
    EXPECT_FALSE(m_table.GetText().IsEmpty());  // the text stays and is parsed again when needed
    EXPECT_EQ(Write(u"@ISO"), "2024-05-17 13:45:00");
}

TEST_F(DateTimeFormatTable, DaylightAndReadingByName) {
    constexpr std::u16string_view kNewYork = u"Eastern Standard Time";
    EXPECT_EQ(m_table.IsDaylightTimeByName(u"@ISO", Utc(2024, 7, 1, 12, 0), kNewYork), true);
    EXPECT_EQ(m_table.IsDaylightTimeByName(u"@ISO", Utc(2024, 1, 15, 12, 0), kNewYork), false);
    EXPECT_EQ(m_table.IsDaylightTimeByName(u"@ISO<TZ=Eastern Standard Time>", Utc(2024, 7, 1, 12, 0)), true);
    EXPECT_EQ(m_table.IsDaylightTimeByName(u"@ISO", Utc(2024, 7, 1, 12, 0), kTokyo), false);
    EXPECT_EQ(m_table.IsDaylightTimeByName(u"@XYZ", Utc(2024, 7, 1, 12, 0), kNewYork), std::nullopt);
    EXPECT_EQ(m_table.IsDaylightTimeByName(u"@ISO", Utc(2024, 7, 1, 12, 0), u"Nowhere Standard Time"), std::nullopt);

    // What a reference writes it reads back, in a fixed zone in both seasons and in the
    // machine's zone.
    const char16_t* const references[] = {u"@ISO",   u"@DATETIME",     u"@ISO<DTSep=T>", u"@[%Y-%m-%d %H:%M:%S]",
                                          u"@en-US", u"@ISO.%YmdHMSe", u"@ISO.%YmdIMSp"};
    for (const char16_t* reference : references) {
        for (const FileTime moment : {Utc(2024, 1, 15, 23, 5, 7), Utc(2024, 7, 1, 3, 59, 59)}) {
            for (const std::u16string_view zone : {kNewYork, kTokyo, std::u16string_view()}) {
                String text;
                ASSERT_TRUE(m_table.FormatDateTimeByName(reference, moment, text, zone)) << Utf8(reference);
                uint64_t read = 0;
                ASSERT_TRUE(m_table.ParseDateTimeByName(reference, text.view(), read, zone))
                    << Utf8(reference) << " " << text.ToUtf8();
                EXPECT_EQ(read, moment.ticks) << Utf8(reference) << " " << text.ToUtf8() << " " << Utf8(zone);
            }
        }
    }
    uint64_t untouched = 42;
    EXPECT_FALSE(m_table.ParseDateTimeByName(u"@XYZ", u"2024-05-17 13:45:00", untouched));
    EXPECT_FALSE(m_table.ParseDateTimeByName(u"@ISO", u"17 May", untouched, kTokyo));
    EXPECT_EQ(untouched, 42u);
    ASSERT_TRUE(m_table.ParseDateTimeByName(u"@ISO<TZ=UTC>", u"2024-05-17 04:45:00", untouched));
    EXPECT_EQ(untouched, kMoment.ticks);
}

TEST_F(DateTimeFormatTable, IcuLocaleRecord) {
    platform::IcuLocaleData icu;
    platform::ScopedLocaleDataOverride useIcu(icu);
    const std::unique_ptr<DATETIMEFORMAT> ja = m_table.CreateDateTimeFormatFromLocale(u"@ja-JP");
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(ja->Format, u"%Y/%m/%d %H:%M:%S");
    EXPECT_EQ(ja->MonthNames[4], u"5月");
    EXPECT_EQ(ja->DayNames[4], u"金曜日");
    m_table.LoadDateTimeFormats(u"");
    EXPECT_EQ(Write(u"@ja-JP<Format=%B %A %p>"), "5月 金曜日 午後");
    EXPECT_EQ(Write(u"@DATETIME"), "2024/05/17 13:45:00");
}

TEST(DateTimeFormatReference, SplitTakesTheBaseAndTheFieldSelection) {
    struct Case {
        const char16_t* reference;
        const char* base;
        const char* parts;
    };
    const Case cases[] = {
        {u"@DATETIME", "@DATETIME", ""},
        {u"@DATETIME.D", "@DATETIME", "D"},
        {u"@DATETIME.D.[x]<TZ=UTC>", "@DATETIME", "D.[x]"},
        {u"@ISO<DTSep=T>", "@ISO", ""},
        {u"@ISO.<DTSep=T>", "@ISO", ""},
        {u"@ISO<A.B=1>", "@ISO", ""},  // a point after the '<' belongs to the options
        {u"@[%H.%M]<TZ=UTC>", "@[%H.%M]<TZ=UTC>", ""},
        {u"", "", ""},
    };
    for (const Case& c : cases) {
        String parts = u"old";
        EXPECT_EQ(CQGlobal::SplitFormatReference(c.reference, parts).ToUtf8(), c.base) << Utf8(c.reference);
        EXPECT_EQ(parts.ToUtf8(), c.parts) << Utf8(c.reference);
    }
}

}  // namespace
