// Sorting, distinct values and per-column sums of a 100,000-element array through the built-ins
// by name, beside std::sort, a sort-and-unique of plain doubles and a plain summing loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "builtins/builtin_dispatch.h"
#include "core/value.h"

namespace {

constexpr uint32_t kCount = 100000;
constexpr uint32_t kColumns = 10;

// The same pseudo-random numbers every run: the Windows rand sequence, 0..32767.
std::vector<double> MakeNumbers() {
    std::vector<double> numbers(kCount);
    uint32_t seed = 1;
    for (double& n : numbers) {
        seed = seed * 214013u + 2531011u;
        n = static_cast<double>((seed >> 16) & 0x7FFF);
    }
    return numbers;
}

CNValue MakeValue(const std::vector<double>& numbers, bool table) {
    CNValue v;
    const uint32_t sizes[2] = {kColumns, kCount / kColumns};
    if (table)
        v.SetDimensions(2, sizes);
    else
        v.SetArraySize(kCount);
    for (uint32_t i = 0; i < kCount; ++i) v.SetNumberAt(numbers[i], i);
    return v;
}

void BuiltinSortValue(benchmark::State& state) {
    CNValue value = MakeValue(MakeNumbers(), false);
    for (auto _ : state) {
        CNValue::ArgumentList args{&value};
        CNValue result;
        ExecuteCommonMethod(u"SortValue", args, result, nullptr);
        benchmark::DoNotOptimize(result.GetNumber(0));
    }
}
BENCHMARK(BuiltinSortValue)->Unit(benchmark::kMillisecond);

void StdSortIndexes(benchmark::State& state) {
    const std::vector<double> numbers = MakeNumbers();
    for (auto _ : state) {
        std::vector<uint32_t> order(kCount);
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return numbers[a] < numbers[b]; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(StdSortIndexes)->Unit(benchmark::kMillisecond);

void StdSortNumbers(benchmark::State& state) {
    const std::vector<double> numbers = MakeNumbers();
    for (auto _ : state) {
        std::vector<double> copy = numbers;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(StdSortNumbers)->Unit(benchmark::kMillisecond);

void BuiltinGetUniqueValue(benchmark::State& state) {
    CNValue value = MakeValue(MakeNumbers(), false);
    for (auto _ : state) {
        CNValue::ArgumentList args{&value};
        CNValue result;
        ExecuteCommonMethod(u"GetUniqueValue", args, result, nullptr);
        benchmark::DoNotOptimize(result.GetNumber(0));
    }
}
BENCHMARK(BuiltinGetUniqueValue)->Unit(benchmark::kMillisecond);

void StdSortUnique(benchmark::State& state) {
    const std::vector<double> numbers = MakeNumbers();
    for (auto _ : state) {
        std::vector<double> copy = numbers;
        std::sort(copy.begin(), copy.end());
        copy.erase(std::unique(copy.begin(), copy.end()), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(StdSortUnique)->Unit(benchmark::kMillisecond);

void BuiltinColumnSums(benchmark::State& state) {
    CNValue table = MakeValue(MakeNumbers(), true);
    for (auto _ : state) {
        CNValue::ArgumentList args{&table};
        CNValue result;
        ExecuteMathMethod(u"Sum", args, result);
        benchmark::DoNotOptimize(result.GetNumber(0));
    }
}
BENCHMARK(BuiltinColumnSums)->Unit(benchmark::kMicrosecond);

void PlainColumnSums(benchmark::State& state) {
    const std::vector<double> numbers = MakeNumbers();
    const uint32_t rows = kCount / kColumns;
    for (auto _ : state) {
        std::vector<double> sums(kColumns, 0.0);
        for (uint32_t c = 0; c < kColumns; ++c)
            for (uint32_t r = 0; r < rows; ++r) sums[c] += numbers[c * rows + r];
        benchmark::DoNotOptimize(sums.data());
    }
}
BENCHMARK(PlainColumnSums)->Unit(benchmark::kMicrosecond);

}  // namespace
