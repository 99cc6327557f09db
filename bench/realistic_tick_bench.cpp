// The refresh tick of a realistic project of 10,000 objects with every form built (about 9,600
// input binds): no tag written by hand (the $HSIN binds change at every dispatch, the $BLINK ones
// at their period), all 1,000 memory tags written before each tick (with the 20 periodic ones,
// 1,020 tags changed), and nothing changed in a project without periodic tags. Run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true for medians of interleaved rounds. Not measured: writing the tags,
// painting.
#include <benchmark/benchmark.h>

#include "realistic_tree.h"
#include "side_by_side.h"

namespace {

using benchproject::Shape;
using benchproject::WholeTree;

WholeTree& Tree(const Shape& shape) {
    // Built once per shape: building is the open bench's figure, not this one's.
    static WholeTree* trees[2] = {};
    WholeTree*& tree = trees[shape.periodic ? 1 : 0];
    if (!tree) {
        tree = new WholeTree(benchproject::ProjectFile(shape));
        tree->Settle();
    }
    return *tree;
}

void Report(benchmark::State& state, WholeTree& tree) {
    state.counters["objects"] = tree.CountObjects();
    state.counters["binds"] = tree.CountInputBinds();
}

void BM_TickNoTagWritten(benchmark::State& state) {
    WholeTree& tree = Tree(Shape{10000, true});
    if (!tree.Error().empty()) {
        state.SkipWithError(tree.Error().c_str());
        return;
    }
    for (auto _ : state) tree.Tick();
    Report(state, tree);
}
BENCHMARK(BM_TickNoTagWritten)->Unit(benchmark::kMillisecond)->Apply(bench::SideBySide);

void BM_TickAllTagsChanged(benchmark::State& state) {
    WholeTree& tree = Tree(Shape{10000, true});
    if (!tree.Error().empty()) {
        state.SkipWithError(tree.Error().c_str());
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tree.WriteAll(++round);
        state.ResumeTiming();
        tree.Tick();
    }
    Report(state, tree);
}
BENCHMARK(BM_TickAllTagsChanged)->Unit(benchmark::kMillisecond)->Apply(bench::SideBySide);

void BM_TickNothingChangedNoPeriodic(benchmark::State& state) {
    WholeTree& tree = Tree(Shape{10000, false});
    if (!tree.Error().empty()) {
        state.SkipWithError(tree.Error().c_str());
        return;
    }
    for (auto _ : state) tree.Tick();
    Report(state, tree);
}
BENCHMARK(BM_TickNothingChangedNoPeriodic)->Unit(benchmark::kMicrosecond)->Apply(bench::SideBySide);

}  // namespace

SIDE_BY_SIDE_MAIN()
