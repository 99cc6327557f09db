// CQBuffer: the growth rules, zero filling and keeping of data, and the sticky
// failure, including requests from a peer whose growth would wrap 32 bits and
// allocations the system refuses.
#include "base/buffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ReleaseBuffer {
    void operator()(CQBuffer* b) const { b->Release(); }
};
using BufferPtr = std::unique_ptr<CQBuffer, ReleaseBuffer>;

BufferPtr MakeBuffer(bool doubling) {
    BufferPtr b(new CQBuffer);
    b->m_growByDoubling = doubling;
    return b;
}

uint8_t OldByte(uint32_t i) { return static_cast<uint8_t>(0xA0 + i); }

void FillOld(CQBuffer& b) {
    for (uint32_t i = 0; i < b.m_size; ++i) b.m_data[i] = OldByte(i);
}

}  // namespace

TEST(Buffer, StartsEmptyAndEndsByRelease) {
    BufferPtr b(new CQBuffer);
    EXPECT_FALSE(b->m_growByDoubling);
    EXPECT_FALSE(b->m_failed);
    EXPECT_EQ(b->m_capacity, 0u);
    EXPECT_EQ(b->m_data, nullptr);
    EXPECT_EQ(b->m_size, 0u);
    EXPECT_EQ(b->GetRefCount(), 1);

    CQBuffer* sized = new CQBuffer(37);
    EXPECT_NE(sized->m_data, nullptr);
    EXPECT_EQ(sized->m_capacity, 37u);
    EXPECT_EQ(sized->m_size, 37u);
    EXPECT_FALSE(sized->m_failed);
    EXPECT_EQ(sized->AddRef(), 2);
    EXPECT_EQ(sized->Release(), 1);
    EXPECT_EQ(sized->Release(), 0);  // the leak checker sees it if Destroy does not free both
}

TEST(Buffer, DoublingGrowthKeepsTheUsedBytes) {
    BufferPtr b = MakeBuffer(true);
    ASSERT_NE(b->SetSize(10, false, true), nullptr);
    EXPECT_EQ(b->m_capacity, 20u);
    EXPECT_EQ(b->m_size, 10u);

    uint8_t* const first = b->m_data;
    EXPECT_EQ(b->SetSize(15, false, true), first);  // fits: no reallocation
    EXPECT_EQ(b->m_capacity, 20u);
    FillOld(*b);

    ASSERT_NE(b->SetSize(25, false, true), nullptr);
    EXPECT_EQ(b->m_capacity, 50u);
    EXPECT_EQ(b->m_size, 25u);
    for (uint32_t i = 0; i < 15; ++i) EXPECT_EQ(b->m_data[i], OldByte(i)) << i;
}

TEST(Buffer, GrowthRuleLooksAtTheRequest) {
    struct Case {
        bool doubling;
        uint32_t first, second;  // two growing requests in a row
        uint32_t capacityAfterFirst, capacityAfterSecond;
    };
    const Case cases[] = {
        {true, 1, 3, 2, 6},
        {true, 4194302, 4194303, 8388604, 8388604},  // the second fits the doubled block
        {true, 4194303, 4194404, 4194403, 4194504},  // from 4194303 on: request + 100
        {true, 100, 4194303, 200, 4194403},
        {false, 10, 11, 10, 11},  // without doubling: exactly the request, every time
        {false, 4194302, 4194303, 4194302, 4194303},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "doubling " << c.doubling << ", " << c.first << " then " << c.second);
        BufferPtr b = MakeBuffer(c.doubling);
        ASSERT_NE(b->SetSize(c.first, false, false), nullptr);
        EXPECT_EQ(b->m_capacity, c.capacityAfterFirst);
        ASSERT_NE(b->SetSize(c.second, false, true), nullptr);
        EXPECT_EQ(b->m_capacity, c.capacityAfterSecond);
        EXPECT_EQ(b->m_size, c.second);
    }
}

TEST(Buffer, ZeroFillAndKeepData) {
    // The buffer holds `oldSize` bytes in a block of `capacity`, byte i being OldByte(i); then
    // SetSize(newSize, zeroFill, keepData). In `expect`, 'o' is the old byte, '0' a cleared one,
    // '?' a byte of a new block that nobody promised anything about.
    struct Case {
        uint32_t capacity, oldSize, newSize;
        bool zeroFill, keepData;
        const char* expect;
    };
    const Case cases[] = {
        {16, 4, 8, true, false, "00000000"},  // fits: every byte cleared, no reallocation
        {16, 4, 8, true, true, "oooo0000"},  {4, 4, 8, true, true, "oooo0000"},  // grows, keeps, clears the rest
        {4, 4, 8, true, false, "00000000"},  {4, 4, 8, false, true, "oooo????"},
        {16, 8, 4, true, true, "oooo"},    // shrinking with keepData clears nothing
        {16, 8, 4, true, false, "0000"},   // without it, clears from 0
        {16, 8, 4, false, false, "oooo"},  // a smaller size only changes the size field
        {16, 4, 4, true, true, "oooo"},      {16, 16, 0, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << "/" << c.oldSize << " -> " << c.newSize << " zeroFill "
                                        << c.zeroFill << " keepData " << c.keepData);
        BufferPtr b = MakeBuffer(false);
        ASSERT_NE(b->SetSize(c.capacity, false, false), nullptr);
        for (uint32_t i = 0; i < c.capacity; ++i) b->m_data[i] = OldByte(i);
        b->SetSize(c.oldSize, false, true);
        uint8_t* const before = b->m_data;

        ASSERT_NE(b->SetSize(c.newSize, c.zeroFill, c.keepData), nullptr);
        EXPECT_EQ(b->m_size, c.newSize);
        if (c.newSize <= c.capacity) {
            EXPECT_EQ(b->m_data, before);
            EXPECT_EQ(b->m_capacity, c.capacity);
        }
        std::string got;
        for (uint32_t i = 0; i < c.newSize; ++i) {
            const uint8_t v = b->m_data[i];
            got += c.expect[i] == '?' ? '?' : v == 0 ? '0' : v == OldByte(i) ? 'o' : 'x';
        }
        EXPECT_EQ(got, c.expect);
    }
}

TEST(Buffer, SizeZeroKeepsTheBlock) {
    BufferPtr empty = MakeBuffer(true);
    EXPECT_EQ(empty->SetSize(0, true, true), nullptr);  // nothing allocated yet, not a failure
    EXPECT_FALSE(empty->m_failed);
    EXPECT_EQ(empty->m_capacity, 0u);

    BufferPtr b = MakeBuffer(true);
    uint8_t* const block = b->SetSize(30, false, false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(b->SetSize(0, true, false), block);
    EXPECT_EQ(b->m_size, 0u);
    EXPECT_EQ(b->m_capacity, 60u);
    EXPECT_FALSE(b->m_failed);
}

// A peer announcing a size near 4 GiB must not make "size + 100" wrap to a tiny block.
TEST(Buffer, GrowthBeyond32BitsFailsAndSticks) {
    const uint32_t requests[] = {UINT32_MAX - 99, UINT32_MAX - 10, UINT32_MAX};
    for (const uint32_t request : requests) {
        SCOPED_TRACE(request);
        BufferPtr b = MakeBuffer(true);
        ASSERT_NE(b->SetSize(10, false, false), nullptr);
        FillOld(*b);
        uint8_t* const block = b->m_data;

        EXPECT_EQ(b->SetSize(request, true, true), nullptr);
        EXPECT_TRUE(b->m_failed);
        // The old data stays usable for reporting or sending what there was.
        EXPECT_EQ(b->m_data, block);
        EXPECT_EQ(b->m_size, 10u);
        EXPECT_EQ(b->m_capacity, 20u);
        for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(b->m_data[i], OldByte(i));

        // Sticky: even requests that fit the block are refused, and nothing changes.
        EXPECT_EQ(b->SetSize(1, false, false), nullptr);
        EXPECT_EQ(b->SetSize(0, false, false), nullptr);
        EXPECT_EQ(b->m_size, 10u);
        EXPECT_TRUE(b->m_failed);
    }
}

// GCC names AddressSanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define BUFFER_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUFFER_TEST_ADDRESS_SANITIZER 1
#endif
#endif

// A real refused allocation, in a child process with a small address-space limit (the
// sanitizers' shadow memory does not live with such a limit, so the child needs a plain build).
TEST(BufferDeathTest, RefusedAllocationIsAFailureNotAnException) {
#if defined(BUFFER_TEST_ADDRESS_SANITIZER)
    GTEST_SKIP() << "address-space limits do not work under AddressSanitizer";
#else
    const auto child = [] {
        BufferPtr kept = MakeBuffer(false);
        kept->SetSize(64, false, false);
        FillOld(*kept);

        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        if (pages <= 0) _exit(10);
        const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(11);

        const uint32_t huge = 3u << 30;
        BufferPtr constructed(new CQBuffer(huge));
        if (constructed->m_data != nullptr || !constructed->m_failed) _exit(12);
        if (constructed->SetSize(1, false, false) != nullptr) _exit(13);

        if (kept->SetSize(huge, false, true) != nullptr || !kept->m_failed) _exit(14);
        if (kept->m_size != 64 || kept->m_capacity != 64) _exit(15);
        for (uint32_t i = 0; i < 64; ++i) {
            if (kept->m_data[i] != OldByte(i)) _exit(16);
        }
        _exit(0);
    };
    EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
#endif
}
