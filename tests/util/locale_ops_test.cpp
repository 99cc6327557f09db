// Time zones and locales of CQGlobal: the zone cache by exact name, the zone list, the
// daylight-offset test, transition dates and the rule-based daylight test, conversions
// with real and with hand-made records, the machine zone's once-a-second change check
// (on a test clock) and the base locale holder.
#include "util/locale_ops.h"

#include <gtest/gtest.h>

#include "support/scoped_env.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "util/global.h"

using platform::FileTime;
using platform::SystemTime;
using ZoneInfo = util::LocaleOps::ZoneInfo;

namespace {

SystemTime Time(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0) {
    return SystemTime{y, mo, 0, d, h, mi, 0, 0};
}

SystemTime Rule(uint16_t month, uint16_t week, uint16_t weekday, uint16_t hour) {
    return SystemTime{0, month, weekday, week, hour, 0, 0, 0};
}

std::string Text(const SystemTime& st) {
    char text[40];
    snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", st.year, st.month, st.day, st.hour, st.minute);
    return text;
}

using testsupport::ScopedEnv;

ZoneInfo HandMadeZone(int32_t bias, int32_t daylightBias, SystemTime standardDate, SystemTime daylightDate) {
    ZoneInfo zone;
    zone.bias = bias;
    zone.daylightBias = daylightBias;
    zone.standardDate = standardDate;
    zone.daylightDate = daylightDate;
    return zone;
}

TEST(LocaleOpsTest, ZoneCacheReadsEachExactNameOnce) {
    CQGlobal global;
    const util::LocaleOps::ZoneInfoPtr tokyo = global.GetTimeZoneInfo(u"Tokyo Standard Time");
    ASSERT_TRUE(tokyo != nullptr);
    EXPECT_EQ(tokyo->bias, -540);
    EXPECT_EQ(tokyo->standardDate.month, 0);
    EXPECT_EQ(global.GetTimeZoneInfo(u"Tokyo Standard Time"), tokyo);

    // Another spelling is its own entry, read separately, and still resolves.
    const util::LocaleOps::ZoneInfoPtr lower = global.GetTimeZoneInfo(u"tokyo standard time");
    ASSERT_TRUE(lower != nullptr);
    EXPECT_NE(lower, tokyo);
    EXPECT_EQ(lower->bias, -540);

    EXPECT_EQ(global.GetTimeZoneInfo(u"Nowhere Standard Time"), nullptr);
    EXPECT_EQ(global.GetTimeZoneInfo(u"Nowhere Standard Time"), nullptr);
    EXPECT_EQ(global.GetTimeZoneInfo(u""), nullptr);
}

TEST(LocaleOpsTest, ConcurrentFirstLookupsShareOneRecord) {
    CQGlobal global;
    util::LocaleOps::ZoneInfoPtr found[4];
    std::vector<std::thread> threads;
    for (auto& slot : found)
        threads.emplace_back([&global, &slot] { slot = global.GetTimeZoneInfo(u"W. Europe Standard Time"); });
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(found[0] != nullptr);
    for (const auto& record : found) EXPECT_EQ(record, found[0]);
}

TEST(LocaleOpsTest, ReadTimeZoneInfoLeavesTheRecordOnFailure) {
    ZoneInfo info;
    info.bias = 12345;
    EXPECT_FALSE(CQGlobal::ReadTimeZoneInfo(info, u"Nowhere Standard Time"));
    EXPECT_EQ(info.bias, 12345);
    ASSERT_TRUE(CQGlobal::ReadTimeZoneInfo(info, u"Eastern Standard Time"));
    EXPECT_EQ(info.bias, 300);
    EXPECT_EQ(info.daylightBias, -60);
    EXPECT_EQ(info.daylightDate, Rule(3, 2, 0, 2));
    EXPECT_EQ(info.standardDate, Rule(11, 1, 0, 2));
}

TEST(LocaleOpsTest, ListTimeZonesAppends) {
    std::vector<platform::String> list{u"first"};
    EXPECT_TRUE(CQGlobal::ListTimeZones(list));
    ASSERT_GT(list.size(), 100u);
    EXPECT_EQ(list.front(), u"first");
    EXPECT_NE(std::find(list.begin(), list.end(), platform::String(u"Tokyo Standard Time")), list.end());
}

TEST(LocaleOpsTest, DaylightOffsets) {
    const ZoneInfo eastern = HandMadeZone(300, -60, Rule(11, 1, 0, 2), Rule(3, 2, 0, 2));
    EXPECT_FALSE(CQGlobal::IsDaylightOffset(eastern, -18000));
    EXPECT_TRUE(CQGlobal::IsDaylightOffset(eastern, -14400));
    const ZoneInfo noDaylight = HandMadeZone(-540, -60, SystemTime{}, SystemTime{});
    const ZoneInfo zeroBias = HandMadeZone(300, 0, Rule(11, 1, 0, 2), Rule(3, 2, 0, 2));
    for (const int32_t offset : {-18000, -14400, 32400, 0}) {
        EXPECT_FALSE(CQGlobal::IsDaylightOffset(noDaylight, offset));
        EXPECT_FALSE(CQGlobal::IsDaylightOffset(zeroBias, offset));
    }
}

TEST(LocaleOpsTest, TransitionDatesAndTheDaylightTest) {
    SystemTime out = Time(1999, 1, 1);
    ASSERT_TRUE(CQGlobal::GetTransitionDate(Rule(3, 2, 0, 2), out, 2021));
    EXPECT_EQ(Text(out), "2021-03-14 02:00");
    ASSERT_TRUE(CQGlobal::GetTransitionDate(Rule(10, 5, 0, 2), out, 2021));
    EXPECT_EQ(Text(out), "2021-10-31 02:00");
    EXPECT_FALSE(CQGlobal::GetTransitionDate(SystemTime{}, out, 2021));
    EXPECT_EQ(Text(out), "2021-10-31 02:00");

    const ZoneInfo sydney = HandMadeZone(-600, -60, Rule(4, 1, 0, 3), Rule(10, 1, 0, 2));
    EXPECT_TRUE(CQGlobal::IsDaylightTimeAt(sydney, Time(2021, 1, 1)));
    EXPECT_FALSE(CQGlobal::IsDaylightTimeAt(sydney, Time(2021, 7, 1)));
    EXPECT_FALSE(CQGlobal::IsDaylightTimeAt(HandMadeZone(-540, -60, SystemTime{}, SystemTime{}), Time(2021, 7, 1)));
}

TEST(LocaleOpsTest, ConversionsWithReadAndHandMadeRecords) {
    CQGlobal global;
    const util::LocaleOps::ZoneInfoPtr eastern = global.GetTimeZoneInfo(u"Eastern Standard Time");
    ASSERT_TRUE(eastern != nullptr);
    const ZoneInfo handMade = HandMadeZone(300, -60, Rule(11, 1, 0, 2), Rule(3, 2, 0, 2));
    const struct {
        const ZoneInfo* zone;
        SystemTime utc;
        const char* local;
    } cases[] = {
        {eastern.get(), Time(2021, 7, 1, 12), "2021-07-01 08:00"},
        {eastern.get(), Time(2021, 1, 1, 12), "2021-01-01 07:00"},
        {eastern.get(), Time(2006, 3, 20, 12), "2006-03-20 07:00"},  // 2006 rules: not yet daylight time
        {&handMade, Time(2006, 3, 20, 12), "2006-03-20 08:00"},      // its own rule in every year
        {&handMade, Time(2021, 1, 1, 12), "2021-01-01 07:00"},
    };
    for (const auto& c : cases) {
        SystemTime local;
        ASSERT_TRUE(CQGlobal::UtcToZoneLocalTime(c.zone, c.utc, local));
        EXPECT_EQ(Text(local), c.local) << Text(c.utc);

        const FileTime utcFile = platform::FileTimeFromSystemTime(c.utc).value();
        FileTime localFile;
        ASSERT_TRUE(CQGlobal::UtcToZoneLocalFileTime(utcFile, localFile, c.zone));
        EXPECT_EQ(Text(platform::SystemTimeFromFileTime(localFile).value()), c.local);
    }
    SystemTime local = Time(1999, 1, 1);
    EXPECT_FALSE(CQGlobal::UtcToZoneLocalTime(eastern.get(), Time(2021, 2, 30), local));
    EXPECT_EQ(Text(local), "1999-01-01 00:00");
}

TEST(LocaleOpsTest, MachineZoneIsCheckedForChangeAtMostOnceASecond) {
    const ScopedEnv tz("TZ", "Asia/Tokyo");
    platform::FixedClock clock(platform::FileTimeFromSystemTime(Time(2021, 7, 1)).value(), 5000);
    const platform::ScopedClockOverride scope(clock);
    CQGlobal global;

    const util::LocaleOps::ZoneInfoPtr tokyo = global.GetMachineTimeZoneInfo();
    ASSERT_TRUE(tokyo != nullptr);
    EXPECT_EQ(tokyo->bias, -540);
    EXPECT_EQ(platform::StandardNameOf(*tokyo), u"Tokyo Standard Time");

    setenv("TZ", "America/New_York", 1);
    EXPECT_EQ(global.GetMachineTimeZoneInfo(), tokyo);
    clock.Advance(999);
    EXPECT_EQ(global.GetMachineTimeZoneInfo(), tokyo);
    clock.Advance(1);
    const util::LocaleOps::ZoneInfoPtr eastern = global.GetMachineTimeZoneInfo();
    ASSERT_TRUE(eastern != nullptr);
    EXPECT_EQ(eastern->bias, 300);

    // Checked again, unchanged: the same record, not a rebuilt one.
    clock.Advance(5000);
    EXPECT_EQ(global.GetMachineTimeZoneInfo(), eastern);

    // A null zone converts in the machine's zone (the process-wide instance, with its own cache).
    SystemTime local;
    clock.Advance(1000);
    ASSERT_TRUE(CQGlobal::UtcToZoneLocalTime(nullptr, Time(2021, 7, 1, 12), local));
    EXPECT_EQ(Text(local), "2021-07-01 08:00");
}

TEST(LocaleOpsTest, BaseLocaleHolderKeepsTheFirstAnswer) {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv messages("LC_MESSAGES", nullptr);
    const ScopedEnv lang("LANG", "ja_JP.UTF-8");
    CQGlobal::LOCALE holder;
    EXPECT_TRUE(holder.m_userDefaultLocaleName.IsEmpty());
    EXPECT_EQ(holder.GetLocaleName(CQGlobal::LOCALE::kNumberFormats), u"ja-JP");
    EXPECT_EQ(holder.m_userDefaultLocaleName, u"ja-JP");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(holder.GetLocaleName(CQGlobal::LOCALE::kDateTimeFormats), u"ja-JP");
    EXPECT_EQ(CQGlobal::GetUserDefaultLocaleName(), u"de-DE");

    // A derived holder answers per kind and falls back to the base.
    struct Root : CQGlobal::LOCALE {
        platform::String GetLocaleName(int kind) override {
            return kind == kNumberFormats ? platform::String(u"de-DE") : LOCALE::GetLocaleName(kind);
        }
    } root;
    CQGlobal::LOCALE& asHolder = root;
    EXPECT_EQ(asHolder.GetLocaleName(CQGlobal::LOCALE::kNumberFormats), u"de-DE");
    EXPECT_EQ(asHolder.GetLocaleName(CQGlobal::LOCALE::kDateTimeFormats), u"de-DE");
}

}  // namespace
