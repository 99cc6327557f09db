// Cost of taking and dropping a reference: CQRefCnt's AddRef/Release pair
// against a copy of std::shared_ptr, on one thread and with four threads
// sharing the same object (the count's cache line bounces between cores).
// It measures the count only, not allocation or destruction.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/ref_count.h"

namespace {

// Lives for the whole run; the count never reaches 0 here.
class Shared final : public CQRefCnt {
public:
    void Destroy() override {}
};

Shared g_object;
// Called through the base pointer, as holders of the system do.
CQRefCnt* g_counted = &g_object;
std::shared_ptr<int> g_sharedPtr = std::make_shared<int>(1);

void BM_RefCntAddRefRelease(benchmark::State& state) {
    CQRefCnt* object = g_counted;
    benchmark::DoNotOptimize(object);
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->AddRef());
        benchmark::DoNotOptimize(object->Release());
    }
}
BENCHMARK(BM_RefCntAddRefRelease)->Threads(1)->Threads(4)->UseRealTime();

void BM_SharedPtrCopy(benchmark::State& state) {
    for (auto _ : state) {
        std::shared_ptr<int> copy = g_sharedPtr;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SharedPtrCopy)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
