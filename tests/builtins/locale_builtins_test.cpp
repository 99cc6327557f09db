// The locale conversions by name ("NL", "LN", "TL", "LT", "DST") over real format tables:
// declining without a context, the quality and state codes, element-wise reading and writing,
// and the daylight test with and without a format name.
#include <gtest/gtest.h>

#include "builtins_test_support.h"
#include "platform/clock.h"
#include "platform/file_time.h"
#include "support/scoped_env.h"
#include "util/global.h"
#include "util/resource_text_ops.h"

namespace builtins {
namespace {

using platform::FileTime;
using platform::String;
using test::Args;
using test::CallCommon;
using test::TextAt;

std::string U8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

class EnglishLocale final : public util::LocaleOps::LOCALE {
public:
    String GetLocaleName(int) override { return u"en-US"; }
};

uint64_t Utc(int y, int mo, int d, int h = 0) {
    platform::SystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(mo);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    return platform::FileTimeFromSystemTime(st).value().ticks;
}
CNValue Time(uint64_t utc) { return CNValue(FileTime{utc}); }

class LocaleConversions : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedNumbers = CQGlobal::Instance().m_builtinNumberFormats;
        m_savedDates = CQGlobal::Instance().m_builtinDateTimeFormats;
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kNumberFormatsTextId, CQGlobal::kTextFileType,
                                               CQGlobal::Instance().m_builtinNumberFormats));
        ASSERT_TRUE(CQGlobal::LoadTextResource(util::kDateTimeFormatsTextId, CQGlobal::kTextFileType,
                                               CQGlobal::Instance().m_builtinDateTimeFormats));
        m_numbers.LoadNumberFormats(
            u"[@Q]\nAll=@NUMBER\nQualityUncertain=UNC\nQualityBad=BAD\nQualityNA=NA\n"
            u"[@V]\nAll=@Q\nQualityBad=$VALUE\n");
        m_dates.LoadDateTimeFormats(u"");
        m_context.NumberFormats = &m_numbers;
        m_context.DateTimeFormats = &m_dates;
        RefreshMachineZone();
    }
    void TearDown() override {
        CQGlobal::Instance().m_builtinNumberFormats = m_savedNumbers;
        CQGlobal::Instance().m_builtinDateTimeFormats = m_savedDates;
    }
    // The machine zone is looked for anew at most once a second by the counter.
    void RefreshMachineZone() {
        CQGlobal::Instance().GetMachineTimeZoneInfo();
        m_clock.SetTickCount(m_clock.TickCount() + 2000);
        CQGlobal::Instance().GetMachineTimeZoneInfo();
    }

    testsupport::ScopedEnv m_tz{"TZ", "America/New_York"};
    platform::FixedClock m_clock{FileTime{Utc(2024, 7, 1)}, 100000};
    platform::ScopedClockOverride m_override{m_clock};
    EnglishLocale m_locale;
    util::NumberFormatOps::NUMBERFORMATTABLE m_numbers{&m_locale};
    util::DateTimeTableOps::DATETIMEFORMATTABLE m_dates{&m_locale};
    BUILTINCONTEXT m_context;
    String m_savedNumbers;
    String m_savedDates;
};

TEST_F(LocaleConversions, DeclineWithoutContextOrTable) {
    BUILTINCONTEXT noNumbers;
    noNumbers.DateTimeFormats = &m_dates;
    BUILTINCONTEXT noDates;
    noDates.NumberFormats = &m_numbers;
    const struct {
        const char16_t* name;
        const BUILTINCONTEXT* context;
    } cases[] = {
        {u"NL", nullptr},
        {u"CNumToLocale", nullptr},
        {u"LN", nullptr},
        {u"TL", nullptr},
        {u"LT", nullptr},
        {u"DST", nullptr},
        {u"NL", &noNumbers},
        {u"CLocaleToNum", &noNumbers},
        {u"CTimeToLocale", &noDates},
        {u"CLocaleToTime", &noDates},
        {u"DST", &noDates},
    };
    for (const auto& c : cases) {
        Args args{CNValue(1.0), CNValue(u"@Q")};
        const auto out = CallCommon(c.name, args, c.context);
        EXPECT_EQ(out.handled, 0) << U8(c.name);
        EXPECT_EQ(args.Size(), 2u);
        EXPECT_TRUE(out.result.IsBoolAt(0));
    }
    Args none;
    EXPECT_EQ(CallCommon(u"NL", none, &m_context).handled, 0);
}

CNValue WithQuality(CNValue v, uint8_t quality) {
    v.SetQuality(quality);
    return v;
}

TEST_F(LocaleConversions, NumberTextsFollowQualityAndState) {
    CNValue withNone = test::Numbers({1.5, 2.0});
    withNone.ClearAt(1);
    struct Case {
        const char* what;
        Args args;
        std::vector<std::u16string> texts;
    };
    Case cases[] = {
        {"good", {WithQuality(CNValue(1.5), CNValue::kQualityGood), CNValue(u"2"), CNValue(u"@Q")}, {u"1.50"}},
        {"uncertain with elements", {CNValue(1.5), CNValue(u"2"), CNValue(u"@Q")}, {u"1.50"}},
        {"bad",
         {WithQuality(test::Numbers({1.5, 2.0}), CNValue::kQualityBad), CNValue(u"2"), CNValue(u"@Q")},
         {u"BAD", u"BAD"}},
        {"bad shown as value",
         {WithQuality(CNValue(1.5), CNValue::kQualityBad), CNValue(u"2"), CNValue(u"@V")},
         {u"1.50"}},
        {"no elements", {CNValue(), CNValue(u"2"), CNValue(u"@Q")}, {u"UNC"}},
        {"a none element", {withNone, CNValue(u"2"), CNValue(u"@Q")}, {u"1.50", u"NA"}},
        {"state true", {CNValue(1.5), CNValue(u"2"), CNValue(u"@Q"), CNValue(true)}, {u"BAD"}},
        {"state true, bad shown as value", {CNValue(1.5), CNValue(u"2"), CNValue(u"@V"), CNValue(true)}, {u"1.50"}},
        {"state false", {CNValue(1.5), CNValue(u"2"), CNValue(u"@Q"), CNValue(false)}, {u"1.50"}},
        {"state without elements", {CNValue(1.5), CNValue(u"2"), CNValue(u"@Q"), CNValue()}, {u"UNC"}},
        {"decimals read as an integer", {CNValue(2.0), CNValue(1.5), CNValue(u"@Q")}, {u"2.0"}},
        {"decimals without digits", {CNValue(2.25), CNValue(u"x"), CNValue(u"@Q")}, {u"2"}},
        {"unknown format", {CNValue(1.5), CNValue(u"2"), CNValue(u"@NOSUCH")}, {u""}},
    };
    for (Case& c : cases) {
        const auto out = CallCommon(u"NL", c.args, &m_context);
        ASSERT_EQ(out.handled, 1) << c.what;
        ASSERT_EQ(out.result.GetElementCount(), c.texts.size()) << c.what;
        for (uint32_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(TextAt(out.result, i), c.texts[i]) << c.what;
    }
    // The keyword flag (not copied with a value, so set in place) on the value or on the state.
    Args keywordValue{CNValue(1.5), CNValue(u"2"), CNValue(u"@Q"), CNValue(true)};
    keywordValue.At(0).SetKeywordFlag(true);
    EXPECT_EQ(TextAt(CallCommon(u"NL", keywordValue, &m_context).result), u"UNC");
    Args keywordState{CNValue(1.5), CNValue(u"2"), CNValue(u"@Q"), CNValue(true)};
    keywordState.At(3).SetKeywordFlag(true);
    EXPECT_EQ(TextAt(CallCommon(u"NL", keywordState, &m_context).result), u"1.50");

    // One argument: "@NUMBER" with its own decimals.
    String expected;
    m_numbers.FormatNumberByName(expected, u"@NUMBER", 0, false, 2.5, 2, -1);
    Args one{CNValue(2.5)};
    const auto out = CallCommon(u"CNumToLocale", one, &m_context);
    EXPECT_EQ(TextAt(out.result), std::u16string(expected.view()));
    EXPECT_FALSE(expected.IsEmpty());
}

TEST_F(LocaleConversions, NumbersReadFromTexts) {
    // The format reads a text without digits as 0; only an empty text fails.
    Args mixed{test::Texts({u"1.5", u""}), CNValue(u"@Q")};
    const CNValue out = CallCommon(u"LN", mixed, &m_context).result;
    ASSERT_EQ(out.GetElementCount(), 2u);
    EXPECT_EQ(out.GetNumber(0), 1.5);
    EXPECT_TRUE(out.IsNoneAt(1));
    EXPECT_EQ(out.GetQuality(), CNValue::kQualityGood);

    Args unreadable{test::Texts({u"1"}), CNValue(u"@NOSUCH")};
    const CNValue bad = CallCommon(u"CLocaleToNum", unreadable, &m_context).result;
    EXPECT_TRUE(bad.IsNoneAt(0));
    EXPECT_EQ(bad.GetQuality(), CNValue::kQualityUncertain);

    CNValue firstNone = test::Texts({u"1", u"2"});
    firstNone.ClearAt(0);
    Args none{firstNone};
    const auto cleared = CallCommon(u"LN", none, &m_context);
    EXPECT_EQ(cleared.handled, 1);
    EXPECT_TRUE(cleared.result.IsEmpty());
}

TEST_F(LocaleConversions, TimesWrittenAndRead) {
    const uint64_t t = Utc(2024, 7, 15, 12);
    String expected;
    ASSERT_TRUE(m_dates.FormatDateTimeByName(u"@DATETIME", FileTime{t}, expected, u"Tokyo Standard Time"));
    // A time, its literal text and its count write the same; an unknown format leaves none.
    CNValue values;
    values.SetArraySize(3);
    values.SetTimeAt(t, 0);
    values.SetStringAt(CQGlobal::FormatFileTimeLiteral(t).view(), 1);
    values.SetNumberAt(static_cast<double>(t), 2);
    Args write{values, CNValue(u"@DATETIME"), CNValue(u"Tokyo Standard Time")};
    const CNValue texts = CallCommon(u"TL", write, &m_context).result;
    ASSERT_EQ(texts.GetElementCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(TextAt(texts, i), std::u16string(expected.view())) << i;
    Args unknown{Time(t), CNValue(u"@NOSUCH")};
    EXPECT_TRUE(CallCommon(u"CTimeToLocale", unknown, &m_context).result.IsNoneAt(0));

    // Read back; a time element is copied whatever the format.
    CNValue back;
    back.SetArraySize(3);
    back.SetStringAt(expected.view(), 0);
    back.SetTimeAt(t + 1234, 1);
    back.SetStringAt(u"not a date", 2);
    Args read{back, CNValue(u"@DATETIME"), CNValue(u"Tokyo Standard Time")};
    const CNValue times = CallCommon(u"LT", read, &m_context).result;
    EXPECT_EQ(times.GetTime(0), t);
    EXPECT_EQ(times.GetTime(1), t + 1234);
    EXPECT_TRUE(times.IsNoneAt(2));
    Args anyFormat{Time(t), CNValue(u"@NOSUCH")};
    EXPECT_EQ(CallCommon(u"CLocaleToTime", anyFormat, &m_context).result.GetTime(0), t);
}

TEST_F(LocaleConversions, DaylightWithAndWithoutFormat) {
    const uint64_t winter = Utc(2024, 1, 15, 12);
    const uint64_t summer = Utc(2024, 7, 15, 12);
    CNValue times;
    times.SetArraySize(3);
    times.SetTimeAt(winter, 0);
    times.SetTimeAt(summer, 1);
    times.SetNumberAt(static_cast<double>(summer), 2);  // a count: a time only with a format
    struct Case {
        const char* what;
        const char16_t* format;
        const char16_t* zone;
        int expected[3];  // -1 none
    } cases[] = {
        {"format, named zone", u"@DATETIME", u"Eastern Standard Time", {0, 1, 1}},
        {"format, zone without daylight", u"@DATETIME", u"Tokyo Standard Time", {0, 0, 0}},
        {"unknown format", u"@NOSUCH", u"Eastern Standard Time", {-1, -1, -1}},
        {"no format, named zone", u"", u"Eastern Standard Time", {0, 1, -1}},
        {"no format, southern zone", u"", u"AUS Eastern Standard Time", {1, 0, -1}},
        {"no format, zone without daylight", u"", u"Tokyo Standard Time", {0, 0, -1}},
        {"no format, unknown zone", u"", u"Nowhere Standard Time", {-1, -1, -1}},
        {"no format, machine zone", u"", u"", {0, 1, -1}},  // New York here
    };
    for (const Case& c : cases) {
        Args args{times, CNValue(c.format), CNValue(c.zone)};
        const CNValue out = CallCommon(u"DST", args, &m_context).result;
        ASSERT_EQ(out.GetElementCount(), 3u) << c.what;
        for (uint32_t i = 0; i < 3; ++i) {
            if (c.expected[i] < 0) {
                EXPECT_TRUE(out.IsNoneAt(i)) << c.what << " " << i;
            } else {
                EXPECT_TRUE(out.IsBoolAt(i)) << c.what << " " << i;
                EXPECT_EQ(out.GetBool(i), c.expected[i]) << c.what << " " << i;
            }
        }
    }
    // Without format and zone arguments: the machine's zone.
    Args alone{Time(summer)};
    EXPECT_EQ(CallCommon(u"DST", alone, &m_context).result.GetBool(0), 1);
}

}  // namespace
}  // namespace builtins
