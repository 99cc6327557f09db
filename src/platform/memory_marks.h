// Marks for the address sanitizer on memory that is kept for reuse but must not be touched until
// it is handed out again; nothing in other builds.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TRELLANE_MEMORY_MARKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELLANE_MEMORY_MARKS 1
#endif
#endif

#ifdef TRELLANE_MEMORY_MARKS
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

inline void MarkUntouchable(const void* address, size_t size) {
#ifdef TRELLANE_MEMORY_MARKS
    ASAN_POISON_MEMORY_REGION(address, size);
#else
    (void)address;
    (void)size;
#endif
}

inline void MarkTouchable(const void* address, size_t size) {
#ifdef TRELLANE_MEMORY_MARKS
    ASAN_UNPOISON_MEMORY_REGION(address, size);
#else
    (void)address;
    (void)size;
#endif
}

}  // namespace platform
