// The DateTime object: what a new one reads, part writes that rebuild the time or are refused,
// the time and text forms, moving by seconds in local time, and the argument counts of its
// methods. The clock and its zone are fixed per test, so local time is known.
#include <gtest/gtest.h>

#include <optional>

#include "builtins/datetime_object.h"
#include "utilobj_test_support.h"

namespace {

using namespace utilobj_test;
using platform::FileTime;
using platform::String;

constexpr int32_t kHour = 3600;

TEST(UtilObjDateTime, NewObjectReadsTheFileTimeEpoch) {
    Held<CNPDateTime> dt;
    EXPECT_EQ(dt->GetClassName(), String(u"DateTime"));
    const struct {
        std::u16string_view name;
        double expected;
    } parts[] = {{u"Year", 1601}, {u"Month", 1},  {u"Day", 1},         {u"Hour", 0},
                 {u"Minute", 0},  {u"Second", 0}, {u"Milliseconds", 0}};
    for (const auto& part : parts) {
        const Read read = Get(*dt, part.name);
        EXPECT_TRUE(read.handled) << platform::Utf16ToUtf8(part.name);
        EXPECT_EQ(read.value.GetNumber(0), part.expected) << platform::Utf16ToUtf8(part.name);
    }
    const Read time = Get(*dt, u"DateTime");
    ASSERT_TRUE(time.handled);
    EXPECT_TRUE(time.value.IsTimeAt(0));
    EXPECT_EQ(time.value.GetTime(0), 0u);

    // Own names have no defaults, compare with case, and the base names still answer.
    EXPECT_FALSE(Get(*dt, u"Year", CNPObject::kPropertyDefault).handled);
    EXPECT_FALSE(Get(*dt, u"year").handled);
    EXPECT_FALSE(Get(*dt, u"Weekday").handled);
    EXPECT_TRUE(Set(*dt, u"Name", CNValue(u"clock")));
    EXPECT_EQ(Text(*dt, u"Name"), u"clock");
}

TEST(UtilObjDateTime, PartWritesRebuildTheTimeInUtcOrLeaveItWhenInvalid) {
    const uint64_t start = Utc(2024, 1, 31, 10, 20, 30, 456);
    const struct {
        const char* label;
        std::u16string_view name;
        CNValue value;
        uint64_t expected;
    } cases[] = {
        {"31 February is refused", u"Month", CNValue(2.0), start},
        {"month 13 is refused", u"Month", CNValue(13.0), start},
        {"31 March is taken", u"Month", CNValue(3.0), Utc(2024, 3, 31, 10, 20, 30, 456)},
        {"hour 24 is refused", u"Hour", CNValue(24.0), start},
        {"a fraction is truncated", u"Year", CNValue(2023.9), Utc(2023, 1, 31, 10, 20, 30, 456)},
        {"a text is read as a number", u"Second", CNValue(u"45"), Utc(2024, 1, 31, 10, 20, 45, 456)},
        {"milliseconds", u"Milliseconds", CNValue(999.0), Utc(2024, 1, 31, 10, 20, 30, 999)},
        {"-1 kept to 16 bits is no day", u"Day", CNValue(-1.0), start},
        {"kept to 16 bits", u"Year", CNValue(65536.0 + 2025), Utc(2025, 1, 31, 10, 20, 30, 456)},
    };
    for (const auto& c : cases) {
        Held<CNPDateTime> dt;
        dt->SetFileTime(start);
        EXPECT_TRUE(Set(*dt, c.name, c.value)) << c.label;
        EXPECT_EQ(dt->GetFileTime(), c.expected) << c.label;
    }

    Held<CNPDateTime> dt;
    // The rebuilt time has whole milliseconds, also after a name that the base handled.
    dt->SetFileTime(start + 1234);
    EXPECT_TRUE(Set(*dt, u"Name", CNValue(u"clock")));
    EXPECT_EQ(dt->GetFileTime(), start);
    // A name nobody knows changes nothing.
    dt->SetFileTime(start + 1234);
    EXPECT_FALSE(Set(*dt, u"Weekday", CNValue(1.0)));
    EXPECT_EQ(dt->GetFileTime(), start + 1234);
    // A count past the calendar (stored through "DateTime") has no parts to change.
    dt->SetFileTime(uint64_t{1} << 63);
    EXPECT_TRUE(Set(*dt, u"Month", CNValue(3.0)));
    EXPECT_EQ(dt->GetFileTime(), uint64_t{1} << 63);
    EXPECT_EQ(Number(*dt, u"Year"), 0);
}

TEST(UtilObjDateTime, TimeValueNumberAndLiteralText) {
    platform::FixedClock clock(FileTime{Utc(2024, 5, 6)}, 0, platform::TimeZone::FixedOffset(-5 * kHour));
    platform::ScopedClockOverride use(clock);
    Held<CNPDateTime> dt;

    const uint64_t withMillis = Utc(2024, 3, 1, 5, 0, 0, 5);
    EXPECT_TRUE(Set(*dt, u"DateTime", CNValue(FileTime{withMillis})));
    EXPECT_EQ(dt->GetFileTime(), withMillis);
    EXPECT_EQ(Text(*dt, u"DateTimeStr"), u"#2024/03/01 00:00:00.5#");
    const Read time = Get(*dt, u"DateTime");
    EXPECT_TRUE(time.value.IsTimeAt(0));
    EXPECT_EQ(time.value.GetTime(0), withMillis);
    // The parts stay in UTC.
    EXPECT_EQ(Number(*dt, u"Hour"), 5);

    const uint64_t y2000 = Utc(2000, 1, 1);
    EXPECT_TRUE(Set(*dt, u"DateTime", CNValue(static_cast<double>(y2000))));
    EXPECT_EQ(dt->GetFileTime(), y2000);

    const struct {
        std::u16string_view text;
        uint64_t expected;
    } texts[] = {
        {u"#2024/03/01 00:00:00#", Utc(2024, 3, 1, 5)},
        {u"2024/02/29 23:59:59", Utc(2024, 3, 1, 4, 59, 59)},
        {u"now", Utc(2024, 5, 6)},
        {u"not a date", 0},
    };
    for (const auto& t : texts) {
        dt->SetFileTime(12345);
        EXPECT_TRUE(Set(*dt, u"DateTimeStr", CNValue(t.text)));
        EXPECT_EQ(dt->GetFileTime(), t.expected) << platform::Utf16ToUtf8(t.text);
    }
}

TEST(UtilObjDateTime, IncSecondsMovesInLocalTimeAndClearsMilliseconds) {
    platform::FixedClock clock(FileTime{Utc(2024, 5, 6)}, 0, platform::TimeZone::FixedOffset(-5 * kHour));
    platform::ScopedClockOverride use(clock);
    const uint64_t leapMarch = Utc(2024, 3, 1, 5, 0, 0, 250);  // 00:00:00.250 local
    const uint64_t lastSecond = Utc(10000, 1, 1, 4, 59, 59);   // 9999/12/31 23:59:59 local
    const struct {
        const char* label;
        uint64_t start;
        CNValue seconds;
        uint64_t expected;
    } cases[] = {
        {"back across the leap day", leapMarch, CNValue(-1.0), Utc(2024, 3, 1, 4, 59, 59)},
        {"a fraction is truncated", leapMarch, CNValue(1.9), Utc(2024, 3, 1, 5, 0, 1)},
        {"0 clears the milliseconds", leapMarch, CNValue(0.0), Utc(2024, 3, 1, 5)},
        {"a year of days", Utc(2024, 1, 1, 5), CNValue(366.0 * 86400), Utc(2025, 1, 1, 5)},
        {"past 9999 leaves the time", lastSecond, CNValue(1.0), lastSecond},
        {"up to 9999 is taken", lastSecond, CNValue(-59.0), Utc(10000, 1, 1, 4, 59)},
        {"before 1601 leaves the time", Utc(1601, 1, 1, 5), CNValue(-1.0), Utc(1601, 1, 1, 5)},
        {"a count past the calendar is left", uint64_t{1} << 63, CNValue(1.0), uint64_t{1} << 63},
    };
    for (const auto& c : cases) {
        Held<CNPDateTime> dt;
        dt->SetFileTime(c.start);
        Args args{c.seconds};
        const CallOutcome outcome = Call(*dt, u"IncSeconds", args);
        EXPECT_EQ(outcome.handled, 1) << c.label;
        EXPECT_EQ(dt->GetFileTime(), c.expected) << c.label;
    }

    Held<CNPDateTime> dt;
    dt->SetFileTime(leapMarch);
    Args back{CNValue(-1.0)};
    Call(*dt, u"IncSeconds", back);
    // The local date went back a day; the UTC day did not.
    EXPECT_EQ(Text(*dt, u"DateTimeStr"), u"#2024/02/29 23:59:59#");
    EXPECT_EQ(Number(*dt, u"Day"), 1);
}

TEST(UtilObjDateTime, MethodsTakeExactlyOneArgument) {
    const uint64_t now = Utc(2024, 5, 6, 22, 30);
    platform::FixedClock clock(FileTime{now}, 0, platform::TimeZone::FixedOffset(9 * kHour));
    platform::ScopedClockOverride use(clock);
    const uint64_t start = Utc(2020, 1, 1);
    const struct {
        const char* label;
        std::u16string_view method;
        std::vector<CNValue> args;
        int32_t handled;
        uint64_t expected;
    } cases[] = {
        {"no argument", u"SetCurrentTime", {}, 0, start},
        {"empty parentheses", u"SetCurrentTime", {NoneArg()}, 1, now},
        {"any one value", u"SetCurrentTime", {CNValue(42.0)}, 1, now},
        {"two arguments", u"SetCurrentTime", {CNValue(1.0), CNValue(2.0)}, 0, start},
        {"no seconds", u"IncSeconds", {}, 0, start},
        {"two seconds", u"IncSeconds", {CNValue(1.0), CNValue(2.0)}, 0, start},
    };
    for (const auto& c : cases) {
        Held<CNPDateTime> dt;
        dt->SetFileTime(start);
        Args args;
        for (const CNValue& v : c.args) args.Add(v);
        const CallOutcome outcome = Call(*dt, c.method, args);
        EXPECT_EQ(outcome.handled, c.handled) << c.label;
        EXPECT_EQ(dt->GetFileTime(), c.expected) << c.label;
        // Neither answer writes the result.
        EXPECT_TRUE(outcome.result.IsBoolAt(0) && outcome.result.GetBool(0)) << c.label;
        if (!c.handled) {
            EXPECT_EQ(args.List().size(), c.args.size()) << c.label;
        }
    }

    Held<CNPDateTime> dt;
    Call(*dt, u"SetCurrentTime");
    EXPECT_EQ(Number(*dt, u"Hour"), 22);
    EXPECT_EQ(Text(*dt, u"DateTimeStr"), u"#2024/05/07 07:30:00#");

    // Other names are the common object methods.
    const CallOutcome self = Call(*dt, u"GetThisObj");
    EXPECT_EQ(self.handled, 1);
    EXPECT_EQ(self.result.GetObject(0), static_cast<CQRefCnt*>(dt.get()));
    EXPECT_EQ(Call(*dt, u"NoSuchMethod").handled, 0);
}

}  // namespace
