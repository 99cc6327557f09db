// Local-time helpers of the in-process alarm server over the process clock.
// Not here: text formats of dates.
#include "alarms/server/alarm_server_time.h"

#include "platform/clock.h"

namespace alarms {

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr double kSecondsPerDay = 86400.0;

platform::OleDate LocalOf(uint64_t utc, bool wholeSeconds) {
    const auto local = platform::GetClock().UtcToLocal(platform::FileTime{utc});
    if (!local) return platform::OleDate::Invalid();
    uint64_t ticks = local->ticks;
    if (wholeSeconds) ticks -= ticks % kTicksPerSecond;
    return platform::OleDate::FromFileTime(platform::FileTime{ticks});
}

}  // namespace

platform::OleDate LocalNow() { return LocalOf(platform::GetClock().NowUtc().ticks, false); }

platform::OleDate LocalNowWholeSeconds() { return LocalOf(platform::GetClock().NowUtc().ticks, true); }

platform::OleDate LocalWholeSeconds(uint64_t utc) { return LocalOf(utc, true); }

platform::OleDate AddSeconds(const platform::OleDate& date, int32_t seconds) {
    if (!date.IsValid()) return platform::OleDate::Invalid();
    return platform::OleDate(date.GetDays() + seconds / kSecondsPerDay);
}

bool IsAtOrAfter(const platform::OleDate& a, const platform::OleDate& b) {
    if (!a.IsValid() || !b.IsValid()) return false;
    // Day fractions of sums and conversions differ in the last bits; half a millisecond is far
    // below the one-second steps the timers work in.
    return a.GetDays() + 0.0005 / kSecondsPerDay >= b.GetDays();
}

}  // namespace alarms
