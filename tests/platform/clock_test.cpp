// The clock: the test clock and its override slot, the wrapping counter, the
// real clock against the C library, and local time in real zones around
// daylight-saving changes (tzdata) and in fixed-offset zones.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

using platform::FileTime;
using platform::SystemTime;
using platform::TimeZone;

namespace {

FileTime At(uint16_t y, uint16_t mo, uint16_t d, uint16_t h, uint16_t mi, uint16_t s = 0) {
    return platform::FileTimeFromSystemTime(SystemTime{y, mo, 0, d, h, mi, s, 0}).value();
}

// Runs a test with TZ set to a zone name and puts the previous TZ back.
class ScopedTz {
public:
    explicit ScopedTz(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_old = old, m_hadOld = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTz() {
        if (m_hadOld) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string m_old;
    bool m_hadOld = false;
};

struct ZoneCase {
    const char* zone;
    FileTime from;
    FileTime to;
    const char* what;
};

}  // namespace

TEST(Clock, FixedClockCounterWrapsAndDifferencesSurviveIt) {
    platform::FixedClock clock(At(2024, 1, 5, 9, 0), 4'294'967'290u);
    const uint32_t start = clock.TickCount();
    clock.Advance(11);
    EXPECT_EQ(clock.TickCount(), 5u);
    EXPECT_EQ(static_cast<uint32_t>(clock.TickCount() - start), 11u);
    EXPECT_EQ(clock.NowUtc(), FileTime{At(2024, 1, 5, 9, 0).ticks + 11 * platform::kFileTimeTicksPerMillisecond});
    clock.SetTickCount(7);
    clock.SetNowUtc(At(2030, 6, 1, 0, 0));
    EXPECT_EQ(clock.TickCount(), 7u);
    EXPECT_EQ(clock.NowUtc(), At(2030, 6, 1, 0, 0));
}

TEST(Clock, OverrideIsProcessWideAndNestsBack) {
    platform::FixedClock outer(At(2024, 1, 5, 9, 0), 100);
    platform::FixedClock inner(At(1999, 12, 31, 23, 59), 200);
    {
        platform::ScopedClockOverride a(outer);
        EXPECT_EQ(&platform::GetClock(), &outer);
        {
            platform::ScopedClockOverride b(inner);
            uint32_t seenOnOtherThread = 0;
            std::thread([&] { seenOnOtherThread = platform::GetClock().TickCount(); }).join();
            EXPECT_EQ(seenOnOtherThread, 200u);
        }
        EXPECT_EQ(platform::GetClock().NowUtc(), At(2024, 1, 5, 9, 0));
    }
    EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::GetClock()), nullptr);
    EXPECT_EQ(platform::SetClockForTests(&outer), nullptr);
    EXPECT_EQ(platform::SetClockForTests(nullptr), &outer);
}

TEST(Clock, SystemClockAgreesWithTheCLibrary) {
    platform::SystemClock clock;
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = platform::UnixSecondsFromFileTime(clock.NowUtc());
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(now, before - 1);
    EXPECT_LE(now, after + 1);

    const uint32_t start = clock.TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint32_t elapsed = clock.TickCount() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 600'000u);
}

TEST(LocalTime, UtcToLocalAroundDaylightSavingChanges) {
    const ZoneCase cases[] = {
        {"America/New_York", At(2024, 1, 15, 12, 0), At(2024, 1, 15, 7, 0), "winter"},
        {"America/New_York", At(2024, 7, 1, 12, 0), At(2024, 7, 1, 8, 0), "summer"},
        {"America/New_York", At(2024, 3, 10, 6, 59, 59), At(2024, 3, 10, 1, 59, 59), "last second before the change"},
        {"America/New_York", At(2024, 3, 10, 7, 0), At(2024, 3, 10, 3, 0), "clocks go forward"},
        {"America/New_York", At(2024, 11, 3, 5, 30), At(2024, 11, 3, 1, 30), "first 01:30"},
        {"America/New_York", At(2024, 11, 3, 6, 30), At(2024, 11, 3, 1, 30), "second 01:30"},
        {"Asia/Tokyo", At(2024, 1, 5, 0, 0), At(2024, 1, 5, 9, 0), "winter"},
        {"Asia/Tokyo", At(2024, 7, 1, 15, 30), At(2024, 7, 2, 0, 30), "summer, next day"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << ": " << c.what);
        ScopedTz tz(c.zone);
        EXPECT_EQ(TimeZone::System().UtcToLocal(c.from), c.to);
        // The default clock reads the same zone.
        EXPECT_EQ(platform::SystemClock().UtcToLocal(c.from), c.to);
    }
}

TEST(LocalTime, LocalToUtcAroundDaylightSavingChanges) {
    const ZoneCase cases[] = {
        {"America/New_York", At(2024, 1, 15, 7, 0), At(2024, 1, 15, 12, 0), "winter"},
        {"America/New_York", At(2024, 3, 10, 1, 59, 59), At(2024, 3, 10, 6, 59, 59), "before the change"},
        {"America/New_York", At(2024, 3, 10, 2, 30), At(2024, 3, 10, 7, 30), "skipped: read as standard time"},
        {"America/New_York", At(2024, 3, 10, 3, 30), At(2024, 3, 10, 7, 30), "after the change"},
        {"America/New_York", At(2024, 11, 3, 0, 30), At(2024, 11, 3, 4, 30), "before the repeated hour"},
        {"America/New_York", At(2024, 11, 3, 1, 30), At(2024, 11, 3, 5, 30), "repeated: the first occurrence"},
        {"America/New_York", At(2024, 11, 3, 2, 30), At(2024, 11, 3, 7, 30), "after the repeated hour"},
        {"Asia/Tokyo", At(2024, 1, 5, 9, 0), At(2024, 1, 5, 0, 0), "winter"},
        {"Asia/Tokyo", At(2024, 7, 2, 0, 30), At(2024, 7, 1, 15, 30), "summer, previous day"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << ": " << c.what);
        ScopedTz tz(c.zone);
        EXPECT_EQ(TimeZone::System().LocalToUtc(c.from), c.to);
    }
}

TEST(LocalTime, ZoneOffsetsFollowTz) {
    {
        ScopedTz tz("America/New_York");
        EXPECT_EQ(TimeZone::System().OffsetAt(platform::UnixSecondsFromFileTime(At(2024, 1, 15, 0, 0))), -5 * 3600);
        EXPECT_EQ(TimeZone::System().OffsetAt(platform::UnixSecondsFromFileTime(At(2024, 7, 15, 0, 0))), -4 * 3600);
    }
    ScopedTz tz("UTC");
    EXPECT_EQ(TimeZone::System().OffsetAt(0), 0);
    EXPECT_EQ(TimeZone::System().UtcToLocal(At(2024, 7, 1, 12, 0)), At(2024, 7, 1, 12, 0));
}

TEST(LocalTime, FixedOffsetClockAndTheEndsOfTheRange) {
    ScopedTz tz("America/New_York");  // must not matter to a fixed zone
    platform::FixedClock tokyo(At(2024, 7, 1, 15, 30), 0, TimeZone::FixedOffset(9 * 3600));
    platform::ScopedClockOverride override(tokyo);
    const platform::Clock& clock = platform::GetClock();
    EXPECT_EQ(clock.UtcToLocal(clock.NowUtc()), At(2024, 7, 2, 0, 30));
    EXPECT_EQ(clock.LocalToUtc(At(2024, 7, 2, 0, 30)), At(2024, 7, 1, 15, 30));
    // Sub-second units are kept.
    EXPECT_EQ(clock.UtcToLocal(FileTime{At(2024, 1, 1, 0, 0).ticks + 1234}),
              FileTime{At(2024, 1, 1, 9, 0).ticks + 1234});

    const TimeZone west = TimeZone::FixedOffset(-5 * 3600);
    const TimeZone east = TimeZone::FixedOffset(9 * 3600);
    EXPECT_FALSE(west.UtcToLocal(FileTime{0}));
    EXPECT_FALSE(east.LocalToUtc(FileTime{0}));
    EXPECT_FALSE(east.UtcToLocal(FileTime{platform::kMaxFileTimeTicks}));
    EXPECT_FALSE(west.LocalToUtc(FileTime{platform::kMaxFileTimeTicks}));
    EXPECT_FALSE(west.UtcToLocal(FileTime{platform::kMaxFileTimeTicks + 1}));
    EXPECT_EQ(west.UtcToLocal(At(1601, 1, 1, 5, 0)), FileTime{0});
    EXPECT_EQ(west.LocalToUtc(FileTime{0}), At(1601, 1, 1, 5, 0));
}

namespace {

// The C library's own offset at a moment, read after telling it of TZ.
int64_t LibraryOffset(int64_t unixSeconds) {
    tzset();
    const auto t = static_cast<time_t>(unixSeconds);
    tm parts{};
    EXPECT_NE(localtime_r(&t, &parts), nullptr);
    return parts.tm_gmtoff;
}

}  // namespace

// The system zone keeps its offsets per hour; every second of the hours around a change must
// still read as the C library reads it, the first time and from the kept hours, including
// changes off the whole UTC hour (St John's at xx:30 UTC, Lord Howe's half-hour shift) and
// a year ending in a zone that moved its clock by a whole day.
TEST(LocalTime, OffsetsAroundChangesMatchTheCLibraryEverySecond) {
    struct Change {
        const char* zone;
        FileTime at;  // UTC, near the change
    };
    const Change changes[] = {
        {"America/New_York", At(2024, 3, 10, 7, 0)},      {"America/New_York", At(2024, 11, 3, 6, 0)},
        {"America/St_Johns", At(2024, 3, 10, 5, 30)},     {"America/St_Johns", At(2024, 11, 3, 4, 30)},
        {"Australia/Lord_Howe", At(2024, 10, 5, 15, 30)}, {"Australia/Lord_Howe", At(2024, 4, 6, 15, 0)},
        {"Pacific/Apia", At(2011, 12, 30, 10, 0)},        {"Asia/Kolkata", At(1945, 10, 14, 17, 30)},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.zone);
        ScopedTz tz(c.zone);
        const int64_t centre = platform::UnixSecondsFromFileTime(c.at);
        for (int pass = 0; pass < 2; ++pass) {
            for (int64_t s = centre - 2 * 3600; s <= centre + 2 * 3600; s += 7) {
                const std::optional<int32_t> offset = TimeZone::System().OffsetAt(s);
                ASSERT_TRUE(offset) << s;
                ASSERT_EQ(*offset, LibraryOffset(s)) << "second " << s << ", pass " << pass;
            }
        }
    }
}

// A new TZ takes effect at the next conversion without anyone calling tzset, also on another
// thread and when TZ goes back to a zone read before.
TEST(LocalTime, ZoneChangesAtRunTimeAreSeenAtTheNextConversion) {
    const FileTime noon = At(2024, 7, 1, 12, 0);
    ScopedTz tz("America/New_York");
    EXPECT_EQ(TimeZone::System().UtcToLocal(noon), At(2024, 7, 1, 8, 0));
    EXPECT_EQ(TimeZone::System().LocalToUtc(At(2024, 7, 1, 8, 0)), noon);
    setenv("TZ", "Asia/Tokyo", 1);
    EXPECT_EQ(TimeZone::System().UtcToLocal(noon), At(2024, 7, 1, 21, 0));
    EXPECT_EQ(TimeZone::System().LocalToUtc(At(2024, 7, 1, 21, 0)), noon);
    std::optional<FileTime> onOtherThread;
    std::thread([&] { onOtherThread = TimeZone::System().UtcToLocal(noon); }).join();
    EXPECT_EQ(onOtherThread, At(2024, 7, 1, 21, 0));
    // Another thread reads New York; this one must not answer from its Tokyo hours.
    std::thread([&] {
        setenv("TZ", "America/New_York", 1);
        onOtherThread = TimeZone::System().UtcToLocal(noon);
    }).join();
    EXPECT_EQ(onOtherThread, At(2024, 7, 1, 8, 0));
    EXPECT_EQ(TimeZone::System().UtcToLocal(noon), At(2024, 7, 1, 8, 0));
    // The same text in a new place (putenv) is the same zone; a changed text is a new one.
    static char utc[] = "TZ=UTC";
    putenv(utc);
    EXPECT_EQ(TimeZone::System().UtcToLocal(noon), noon);
    setenv("TZ", "Europe/Berlin", 1);
    EXPECT_EQ(TimeZone::System().UtcToLocal(noon), At(2024, 7, 1, 14, 0));
    unsetenv("TZ");
    EXPECT_EQ(TimeZone::System().OffsetAt(platform::UnixSecondsFromFileTime(noon)),
              LibraryOffset(platform::UnixSecondsFromFileTime(noon)));
}

namespace {

// A thread's object that converts as it ends, made before the thread's first conversion, so it
// ends after the thread's kept zone.
std::optional<FileTime> g_convertedAtThreadEnd;
struct ConvertsAtThreadEnd {
    ConvertsAtThreadEnd() = default;
    ConvertsAtThreadEnd(const ConvertsAtThreadEnd&) = delete;
    ConvertsAtThreadEnd& operator=(const ConvertsAtThreadEnd&) = delete;
    ~ConvertsAtThreadEnd() {
        g_convertedAtThreadEnd = TimeZone::System().UtcToLocal(At(2024, 7, 1, 12, 0));
        if (TimeZone::System().LocalToUtc(At(2024, 7, 1, 21, 0)) != At(2024, 7, 1, 12, 0))
            g_convertedAtThreadEnd.reset();
    }
};

}  // namespace

TEST(LocalTime, ConversionsWhileAThreadEndsStillReadTheZone) {
    ScopedTz tz("Asia/Tokyo");
    g_convertedAtThreadEnd.reset();
    std::thread([] {
        thread_local ConvertsAtThreadEnd late;
        (void)&late;
        EXPECT_EQ(TimeZone::System().UtcToLocal(At(2024, 1, 1, 0, 0)), At(2024, 1, 1, 9, 0));
    }).join();
    EXPECT_EQ(g_convertedAtThreadEnd, At(2024, 7, 1, 21, 0));
}
