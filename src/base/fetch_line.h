// Asking for a line of memory ahead of its use, for loops that visit many records each of which
// misses the cache (the refresh tick's dispatch and sweeps).
#pragma once

namespace base {

// Asks for the line of the address. The empty statement the optimiser must keep makes the
// callers count as doing something: a function that only loads and prefetches counts as having
// no effect otherwise, and its calls are dropped with every prefetch in them.
inline void FetchLine(const void* at) {
    __builtin_prefetch(at);
    asm volatile("");
}

}  // namespace base
