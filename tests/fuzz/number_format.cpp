// Fuzz driver: number format texts ("key=value" pairs as a project's format table holds them)
// applied to a record, which then writes a few values and reads its own text back. An
// extreme "DecimalPointMoving" once overflowed 32-bit arithmetic.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz_support.h"
#include "util/global.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CQGlobal::NUMBERFORMAT record;
    for (const auto& [key, value] : fuzz::PairsOf(fuzz::TextOf(data, size))) (void)record.SetValue(key.view(), value);
    for (const double value : {0.0, -1.5, 1234.5678, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        for (const int32_t decimals : {-1, 0, 3}) {
            platform::String text;
            record.Format(text, CQGlobal::kQualityGood, false, value, CQGlobal::kStatusByQuality, decimals);
            int32_t status = 0;
            (void)CQGlobal::ParseNumberText(record, text.view(), status);
        }
    }
    return 0;
}
