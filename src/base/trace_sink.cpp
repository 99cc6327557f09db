// The settable trace sink of the base library. The pointer is atomic because
// worker threads trace while the application may still be setting it.
#include "base/trace_sink.h"

#include <atomic>

namespace base {
namespace {

std::atomic<TraceSink> g_sink{nullptr};

}  // namespace

void SetTraceSink(TraceSink sink) { g_sink.store(sink, std::memory_order_release); }

void Trace(const platform::String& text) {
    if (const TraceSink sink = g_sink.load(std::memory_order_acquire)) sink(text);
}

}  // namespace base
