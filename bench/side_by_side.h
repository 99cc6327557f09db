// Rows measured beside their anchors in one run: every row is repeated, the repetitions of all
// rows are interleaved in a random order (so that a slow stretch of the shared machine falls on
// both sides alike), and each row is reported as the minimum, median and maximum of its rounds.
// A bench that uses it ends with SIDE_BY_SIDE_MAIN() instead of linking benchmark's own main.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

constexpr int kRounds = 7;

inline double MinOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
inline double MaxOf(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// Used as ->Apply(bench::SideBySide) on a row.
inline void SideBySide(benchmark::internal::Benchmark* row) {
    row->Repetitions(kRounds)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", MinOf)
        ->ComputeStatistics("max", MaxOf);
}

// Interleaving is on unless the command line turns it off (a later flag wins).
inline int RunSideBySide(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define SIDE_BY_SIDE_MAIN() \
    int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
