// The packet buffer: writes that grow it, reads that stop at its end, the three seek
// origins, handing over a received buffer, and the sticky failure of a buffer that
// could not grow.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/value.h"
#include "packets_test_support.h"
#include "util/global.h"

using packets_test::Bytes;
using packets_test::HolderBytes;
using packets_test::LoadHolder;

TEST(PacketsHolder, WritesGrowThePacketAndReadsStopAtItsEnd) {
    CNPacketHolder h;
    EXPECT_EQ(h.GetSize(), 0u);
    EXPECT_TRUE(h.IsEnd());
    const uint8_t a[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(h.Write(a, 5));
    EXPECT_EQ(h.GetPosition(), 5u);
    EXPECT_EQ(h.GetSize(), 5u);
    EXPECT_TRUE(h.IsEnd());

    h.Seek(1, CNPacketHolder::kSeekSet);
    uint8_t out[4] = {};
    ASSERT_TRUE(h.Read(out, 3));
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[2], 4);
    EXPECT_EQ(h.GetPosition(), 4u);
    // Two bytes asked, one left: nothing copied, the position stays.
    out[0] = 0xEE;
    EXPECT_FALSE(h.Read(out, 2));
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(h.GetPosition(), 4u);
    EXPECT_TRUE(h.Read(out, 1));
    EXPECT_TRUE(h.IsEnd());
    EXPECT_EQ(h.GetCurrent(), h.GetBuffer(5));
    EXPECT_EQ(h.GetBuffer(6), nullptr);

    // Overwriting inside keeps the size.
    h.Seek(0, CNPacketHolder::kSeekSet);
    ASSERT_TRUE(h.Write(a + 4, 1));
    EXPECT_EQ(HolderBytes(h), (Bytes{5, 2, 3, 4, 5}));

    // Reset keeps the capacity but forgets the packet.
    h.Reset();
    EXPECT_EQ(h.GetSize(), 0u);
    EXPECT_EQ(h.GetPosition(), 0u);
    EXPECT_GE(h.GetQBuffer()->m_capacity, 5u);
}

TEST(PacketsHolder, SeekOrigins) {
    struct Case {
        int32_t offset;
        int32_t origin;
        uint32_t expected;
    };
    const Case cases[] = {
        {3, CNPacketHolder::kSeekSet, 3}, {2, CNPacketHolder::kSeekCur, 6},  {-10, CNPacketHolder::kSeekCur, 0},
        {2, CNPacketHolder::kSeekEnd, 8}, {0, CNPacketHolder::kSeekEnd, 10}, {12, CNPacketHolder::kSeekEnd, 0},
        {7, 9 /* unknown origin */, 4},
    };
    for (const Case& c : cases) {
        CNPacketHolder h;
        ASSERT_TRUE(h.SetSize(10));
        h.SetPosition(4);
        EXPECT_EQ(h.Seek(c.offset, c.origin), c.expected) << c.offset << " origin " << c.origin;
        EXPECT_EQ(h.GetPosition(), c.expected);
    }
}

TEST(PacketsHolder, WriteBehindTheEndZeroesTheGap) {
    CNPacketHolder h;
    // Dirty the capacity first, so stale bytes would show.
    const uint8_t dirty[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(h.Write(dirty, 8));
    h.Reset();
    ASSERT_TRUE(h.Write(dirty, 1));
    h.Seek(4, CNPacketHolder::kSeekSet);
    const uint8_t one = 1;
    ASSERT_TRUE(h.Write(&one, 1));
    EXPECT_EQ(HolderBytes(h), (Bytes{9, 0, 0, 0, 1}));
}

TEST(PacketsHolder, AttachTakesTheReceivedBufferWithPositionZero) {
    CNPacketHolder h;
    const uint8_t a[] = {7, 7};
    ASSERT_TRUE(h.Write(a, 2));
    LoadHolder(h, Bytes{1, 2, 3});
    EXPECT_EQ(h.GetSize(), 3u);
    EXPECT_EQ(h.GetPosition(), 0u);
    EXPECT_TRUE(h.GetQBuffer()->m_growByDoubling);
    EXPECT_EQ(h.GetQBuffer()->GetRefCount(), 1);  // the test's own reference is gone
    EXPECT_EQ(HolderBytes(h), (Bytes{1, 2, 3}));

    // Attaching the buffer it already holds keeps it alive.
    h.Attach(h.GetQBuffer());
    EXPECT_EQ(HolderBytes(h), (Bytes{1, 2, 3}));
    // A null buffer gives an empty packet.
    h.Attach(nullptr);
    EXPECT_EQ(h.GetSize(), 0u);
    EXPECT_TRUE(h.Write(a, 2));
}

TEST(PacketsHolder, FailedGrowthIsStickyAndReported) {
    CNPacketHolder h;
    const uint8_t a[] = {1, 2, 3, 4};
    ASSERT_TRUE(h.Write(a, 4));
    h.GetQBuffer()->m_failed = true;  // as after an allocation that failed
    EXPECT_TRUE(h.HasFailed());
    EXPECT_FALSE(h.SetSize(100));
    EXPECT_EQ(h.GetSize(), 4u);
    EXPECT_FALSE(h.Write(a, 4));
    EXPECT_EQ(h.GetPosition(), 4u);
    // Writes inside the existing size need no growth and still work.
    h.Seek(0, CNPacketHolder::kSeekSet);
    EXPECT_TRUE(h.Write(a + 3, 1));
    EXPECT_EQ(HolderBytes(h), (Bytes{4, 2, 3, 4}));
}

TEST(PacketsHolder, GrowthFailuresWriteTheirTraceLines) {
    const std::string path = ::testing::TempDir() + "packets_trace.txt";
    std::remove(path.c_str());
    CQGlobal::SetTraceLog(platform::String::FromUtf8(path), true);
    CNPacketHolder h;
    const uint8_t a[] = {1, 2, 3, 4};
    ASSERT_TRUE(h.Write(a, 4));
    h.GetQBuffer()->m_failed = true;
    EXPECT_FALSE(h.Write(a, 2));
    EXPECT_FALSE(h.KeepBuffer(CNValue(1.0), true));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    EXPECT_NE(log.find(",[CNPacketHolder::SetSize] Size:4 Pos:4 RequestSize:6\n"), std::string::npos) << log;
    EXPECT_NE(log.find(",[CNPacketHolder::Write] : Size:4 Pos:4 RequestSize:2\n"), std::string::npos) << log;
    EXPECT_NE(log.find(",[CNPacketHolder::KeepBuffer] : Size:4 Pos:4 RequestSize:f\n"), std::string::npos) << log;
}
