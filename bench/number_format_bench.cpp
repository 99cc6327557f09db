// Formatting by format name on a cache hit and cold, against snprintf("%.2f") and ICU's
// NumberFormat. Needs the util library (and ICU) linked; the figures go in the issue note.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <cstdio>
#include <memory>

#include "util/global.h"
#include "util/resource_text_ops.h"

namespace {

const char16_t* const kReferences[] = {u"@NUMBER", u"@NUMBER.2", u"@NUMBER.2S", u"@HEX.S",
                                       u"@NUMBER.2S<Header=$;Footer=$SPkg>"};

void Prepare() {
    static const bool loaded = util::LoadBuiltinTexts(CQGlobal::Instance());
    (void)loaded;
}

void BM_FormatByNameHit(benchmark::State& state) {
    Prepare();
    CQGlobal::NUMBERFORMATTABLE table;
    table.LoadNumberFormats(u"");
    const char16_t* reference = kReferences[state.range(0)];
    platform::String out;
    double value = 1234.5;
    for (auto _ : state) {
        table.FormatNumberByName(out, reference, 0, false, value, 2, -1);
        benchmark::DoNotOptimize(out);
        value += 0.25;
    }
    state.SetLabel(platform::String(reference).ToUtf8());
}
BENCHMARK(BM_FormatByNameHit)->DenseRange(0, 4);

void BM_FormatByNameCold(benchmark::State& state) {
    Prepare();
    CQGlobal::NUMBERFORMATTABLE table;
    const char16_t* reference = kReferences[state.range(0)];
    platform::String out;
    for (auto _ : state) {
        state.PauseTiming();
        table.LoadNumberFormats(u"");
        state.ResumeTiming();
        table.FormatNumberByName(out, reference, 0, false, 1234.5, 2, -1);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(platform::String(reference).ToUtf8());
}
BENCHMARK(BM_FormatByNameCold)->DenseRange(0, 4);

void BM_Snprintf2f(benchmark::State& state) {
    char buffer[64];
    double value = 1234.5;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        benchmark::DoNotOptimize(buffer);
        value += 0.25;
    }
}
BENCHMARK(BM_Snprintf2f);

void BM_IcuNumberFormat(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale("en_US"), status));
    format->setMinimumFractionDigits(2);
    format->setMaximumFractionDigits(2);
    icu::UnicodeString out;
    double value = 1234.5;
    for (auto _ : state) {
        out.remove();
        format->format(value, out);
        benchmark::DoNotOptimize(out);
        value += 0.25;
    }
}
BENCHMARK(BM_IcuNumberFormat);

}  // namespace
