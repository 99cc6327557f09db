// Writing a time by format name, in a named zone and in the machine's zone, on a cache hit and
// cold, against ICU's SimpleDateFormat and glibc's localtime_r + strftime (machine zone only:
// glibc has no per-call zone). The figures go in the issue note.
#include <benchmark/benchmark.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <ctime>
#include <memory>

#include "platform/file_time.h"
#include "util/global.h"
#include "util/resource_text_ops.h"

namespace {

const char16_t* const kReferences[] = {u"@ISO", u"@DATETIME", u"@DATETIME.D", u"@[%H:%M]", u"@ISO.%YmdHMSe<DTSep=T>"};
constexpr std::u16string_view kZones[] = {u"Tokyo Standard Time", u""};
const char* const kZoneLabels[] = {"named zone", "machine zone"};

// 2024-05-17 04:45:00 UTC, and one second more per iteration.
constexpr uint64_t kStart = platform::kUnixEpochFileTime + 1715921100ULL * platform::kFileTimeTicksPerSecond;

void Prepare() {
    static const bool loaded = util::LoadBuiltinTexts(CQGlobal::Instance());
    (void)loaded;
}

// Arguments: reference index, zone index.
void BM_FormatByNameHit(benchmark::State& state) {
    Prepare();
    CQGlobal::DATETIMEFORMATTABLE table;
    table.LoadDateTimeFormats(u"");
    const char16_t* reference = kReferences[state.range(0)];
    const std::u16string_view zone = kZones[state.range(1)];
    platform::String out;
    platform::FileTime utc{kStart};
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.FormatDateTimeByName(reference, utc, out, zone));
        benchmark::DoNotOptimize(out);
        utc.ticks += platform::kFileTimeTicksPerSecond;
    }
    state.SetLabel(platform::String(reference).ToUtf8() + ", " + kZoneLabels[state.range(1)]);
}
BENCHMARK(BM_FormatByNameHit)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}});

// The first resolution of a reference after a load: parsing and compiling it.
void BM_FormatByNameCold(benchmark::State& state) {
    Prepare();
    CQGlobal::DATETIMEFORMATTABLE table;
    const char16_t* reference = kReferences[state.range(0)];
    platform::String out;
    for (auto _ : state) {
        state.PauseTiming();
        table.LoadDateTimeFormats(u"");
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.FormatDateTimeByName(reference, platform::FileTime{kStart}, out, kZones[0]));
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(platform::String(reference).ToUtf8() + ", named zone");
}
BENCHMARK(BM_FormatByNameCold)->DenseRange(0, 4);

// ICU with a formatter built once: "yyyy-MM-dd HH:mm:ss" in Asia/Tokyo or the default zone.
void BM_IcuSimpleDateFormat(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(u"yyyy-MM-dd HH:mm:ss"), icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) {
        state.SkipWithError("SimpleDateFormat");
        return;
    }
    format.adoptTimeZone(state.range(0) == 0 ? icu::TimeZone::createTimeZone(u"Asia/Tokyo")
                                             : icu::TimeZone::createDefault());
    icu::UnicodeString out;
    UDate at = 1715921100.0 * 1000.0;
    for (auto _ : state) {
        out.remove();
        format.format(at, out);
        benchmark::DoNotOptimize(out);
        at += 1000.0;
    }
    state.SetLabel(kZoneLabels[state.range(0)]);
}
BENCHMARK(BM_IcuSimpleDateFormat)->DenseRange(0, 1);

void BM_LocaltimeStrftime(benchmark::State& state) {
    char buffer[64];
    time_t at = 1715921100;
    for (auto _ : state) {
        std::tm local{};
        localtime_r(&at, &local);
        benchmark::DoNotOptimize(std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local));
        benchmark::DoNotOptimize(buffer);
        ++at;
    }
    state.SetLabel("machine zone");
}
BENCHMARK(BM_LocaltimeStrftime);

}  // namespace
