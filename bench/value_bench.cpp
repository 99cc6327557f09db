// Cost of the common value operations against plain C++ doing the same work: building and
// copying a scalar, adding two scalars and two 1,000-element arrays, number to text and back,
// and comparing two texts. Measures the value type only, not reference counting across threads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/value.h"
#include "util/global.h"

namespace {

using Op = CNValue::Operator;

constexpr int kArraySize = 1000;

void BM_ValueScalarConstructCopy(benchmark::State& state) {
    double x = 2.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        CNValue a(x);
        CNValue b(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_ValueScalarConstructCopy);

void BM_BaselineDoubleCopy(benchmark::State& state) {
    double x = 2.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        double a = x;
        double b = a;
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_BaselineDoubleCopy);

void BM_ValueScalarAdd(benchmark::State& state) {
    const CNValue a(2.5);
    const CNValue b(4.0);
    CNValue sum;
    for (auto _ : state) {
        CNValue::BinaryOperation(Op::Add, sum, a, b);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ValueScalarAdd);

void BM_BaselineDoubleAdd(benchmark::State& state) {
    double a = 2.5;
    double b = 4.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        double sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BaselineDoubleAdd);

void BM_ValueArrayAdd(benchmark::State& state) {
    CNValue a;
    CNValue b;
    a.SetArraySize(kArraySize);
    b.SetArraySize(kArraySize);
    for (int i = 0; i < kArraySize; ++i) {
        a.SetNumberAt(i, i);
        b.SetNumberAt(0.5 * i, i);
    }
    CNValue sum;
    for (auto _ : state) {
        CNValue::BinaryOperation(Op::Add, sum, a, b);  // includes the result's allocation
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kArraySize);
}
BENCHMARK(BM_ValueArrayAdd);

void BM_BaselineVectorAdd(benchmark::State& state) {
    std::vector<double> a(kArraySize);
    std::vector<double> b(kArraySize);
    for (int i = 0; i < kArraySize; ++i) {
        a[i] = i;
        b[i] = 0.5 * i;
    }
    for (auto _ : state) {
        std::vector<double> sum(kArraySize);  // a new result each time, as the value makes one
        for (int i = 0; i < kArraySize; ++i) sum[i] = a[i] + b[i];
        benchmark::DoNotOptimize(sum.data());
    }
    state.SetItemsProcessed(state.iterations() * kArraySize);
}
BENCHMARK(BM_BaselineVectorAdd);

void BM_ValueNumberTextRoundTrip(benchmark::State& state) {
    CNValue number(1234.5678);
    CNValue text;
    for (auto _ : state) {
        text.SetString(number.GetText(0));
        number.SetNumber(text.GetNumber(0));
        benchmark::DoNotOptimize(number);
    }
}
BENCHMARK(BM_ValueNumberTextRoundTrip);

void BM_BaselineSnprintfStrtod(benchmark::State& state) {
    double number = 1234.5678;
    char buffer[64];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.8f", number);
        number = std::strtod(buffer, nullptr);
        benchmark::DoNotOptimize(number);
    }
}
BENCHMARK(BM_BaselineSnprintfStrtod);

void BM_ValueTextCompare(benchmark::State& state) {
    const CNValue a(u"Temperature.Sensor.0042");
    const CNValue b(u"Temperature.Sensor.0043");
    CNValue less;
    for (auto _ : state) {
        CNValue::BinaryOperation(Op::Less, less, a, b);
        benchmark::DoNotOptimize(less);
    }
}
BENCHMARK(BM_ValueTextCompare);

void BM_BaselineU16StringCompare(benchmark::State& state) {
    const std::u16string a(u"Temperature.Sensor.0042");
    const std::u16string b(u"Temperature.Sensor.0043");
    for (auto _ : state) {
        bool less = a < b;
        benchmark::DoNotOptimize(less);
    }
}
BENCHMARK(BM_BaselineU16StringCompare);

}  // namespace
