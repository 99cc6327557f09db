// Request packets byte for byte: the header, every argument operation of both creators,
// the checked forms, WriteAt, and the process-wide packet id counter under threads.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/value.h"
#include "net/da_packet_creator.h"
#include "packets_test_support.h"

using packets_test::Append;
using packets_test::AppendText;
using packets_test::AppendU32;
using packets_test::Bytes;
using packets_test::HolderBytes;

namespace {

// The bytes the creator wrote behind its header.
Bytes ArgumentBytes(const CNPacketHolder& h, size_t headerSize) {
    Bytes all = HolderBytes(h);
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(headerSize), all.end());
}

}  // namespace

TEST(PacketsRequest, HeaderOfConnect) {
    CNPacketHolder h;
    const uint8_t reserved[3] = {0xAA, 0xBB, 0xCC};  // a transport's frame header
    ASSERT_TRUE(h.Write(reserved, 3));
    CNDAPacketCreator c(&h, u"Connect", 0x0102, 0x1234);
    EXPECT_EQ(c.GetPacketId(), 0x34);
    EXPECT_EQ(c.GetStart(), 3u);
    EXPECT_EQ(c.GetArgumentCount(), 0u);
    Bytes expected{0xAA, 0xBB, 0xCC, 0x34, 0x02, 0x01, 14, 0};
    AppendText(expected, u"Connect");
    EXPECT_EQ(HolderBytes(h), expected);
    EXPECT_EQ(expected.size(), 3u + 5u + 16u);
}

TEST(PacketsRequest, ArgumentOperationsOfBothCreators) {
    struct Case {
        const char* name;
        std::function<bool(CNDAPacketCreator&)> op;
        Bytes base;
        Bytes simple;
    };
    auto text = [](std::u16string_view t, bool prefix) {
        Bytes b;
        if (prefix) AppendU32(b, static_cast<uint32_t>(t.size() * 2 + 2));
        AppendText(b, t);
        return b;
    };
    CNValue number(1.0);
    number.SetQuality(CNValue::kQualityGood);
    const Case cases[] = {
        {"AddStringA",
         [](CNDAPacketCreator& c) { return c.AddStringA("ab"); },
         {3, 0, 0, 0, 'a', 'b', 0},
         {3, 0, 0, 0, 'a', 'b', 0}},
        {"AddStringA empty", [](CNDAPacketCreator& c) { return c.AddStringA(""); }, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {"AddValue",
         [&](CNDAPacketCreator& c) { return c.AddValue(number); },
         {11, 0, 0, 0, 0xFF, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
         {0xFF, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"AddBytes", [](CNDAPacketCreator& c) { return c.AddBytes("\x01\x02", 2); }, {2, 0, 0, 0, 1, 2}, {1, 2}},
        {"AddString", [](CNDAPacketCreator& c) { return c.AddString(u"ab"); }, text(u"ab", true), text(u"ab", false)},
        {"AddString empty", [](CNDAPacketCreator& c) { return c.AddString(u""); }, {2, 0, 0, 0, 0, 0}, {0, 0}},
        {"AddInt64",
         [](CNDAPacketCreator& c) { return c.AddInt64(0x04030201, 0x08070605); },
         {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"AddUInt32",
         [](CNDAPacketCreator& c) { return c.AddUInt32(0xA1B2C3D4); },
         {4, 0, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1},
         {0xD4, 0xC3, 0xB2, 0xA1}},
        {"AddInt32",
         [](CNDAPacketCreator& c) { return c.AddInt32(-2); },
         {4, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF},
         {0xFE, 0xFF, 0xFF, 0xFF}},
        {"AddBytesChecked",
         [](CNDAPacketCreator& c) { return c.AddBytesChecked("\x09", 1); },
         {1, 0, 0, 0, 9},
         {1, 0, 0, 0, 9}},
        {"AddStringChecked", [](CNDAPacketCreator& c) { return c.AddStringChecked(u"x"); }, text(u"x", true),
         text(u"x", true)},
    };
    const size_t header = 5 + 2;  // empty name: fixed fields and the NUL
    for (const Case& c : cases) {
        CNPacketHolder hb;
        CNDAPacketCreator base(&hb, u"", 0, 1);
        EXPECT_TRUE(c.op(base)) << c.name;
        EXPECT_EQ(base.GetArgumentCount(), 1u) << c.name;
        EXPECT_EQ(ArgumentBytes(hb, header), c.base) << c.name;

        CNPacketHolder hs;
        CNDAPacketCreatorSimple simple(&hs, u"", 0, 1);
        EXPECT_TRUE(c.op(simple)) << c.name;
        EXPECT_EQ(simple.GetArgumentCount(), 1u) << c.name;
        EXPECT_EQ(ArgumentBytes(hs, header), c.simple) << c.name;
    }
}

TEST(PacketsRequest, ArgumentsFollowInCallOrder) {
    CNPacketHolder h;
    CNDAPacketCreator c(&h, u"Login", 0, 7);
    c.AddString(u"u");
    c.AddString(u"p");
    c.AddUInt32(5);
    EXPECT_EQ(c.GetArgumentCount(), 3u);
    Bytes expected{7, 0, 0, 10, 0};
    AppendText(expected, u"Login");
    Append(expected, {4, 0, 0, 0, 'u', 0, 0, 0, 4, 0, 0, 0, 'p', 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0});
    EXPECT_EQ(HolderBytes(h), expected);
}

TEST(PacketsRequest, FailedWritesCountOnlyForTheUncheckedForms) {
    CNPacketHolder h;
    CNDAPacketCreator c(&h, u"F", 0, 1);
    h.GetQBuffer()->m_failed = true;
    const uint32_t size = h.GetSize();
    EXPECT_FALSE(c.AddUInt32(1));
    EXPECT_FALSE(c.AddString(u"abc"));
    EXPECT_EQ(c.GetArgumentCount(), 2u);
    EXPECT_FALSE(c.AddBytesChecked("ab", 2));
    EXPECT_FALSE(c.AddStringChecked(u"ab"));
    EXPECT_EQ(c.GetArgumentCount(), 2u);
    EXPECT_EQ(h.GetSize(), size);

    // Without a holder every operation fails; the unchecked ones still count.
    CNDAPacketCreator none;
    EXPECT_FALSE(none.AddInt32(1));
    EXPECT_FALSE(none.AddValue(CNValue(1.0)));
    EXPECT_FALSE(none.AddBytesChecked("a", 1));
    EXPECT_EQ(none.GetArgumentCount(), 2u);
    // Constructed in place later.
    none = CNDAPacketCreator(&h, u"G", 0, 9);
    EXPECT_EQ(none.GetPacketId(), 9);
    EXPECT_EQ(none.GetArgumentCount(), 0u);
}

TEST(PacketsRequest, WriteAtFillsAPlaceholderAndReturns) {
    CNPacketHolder h;
    CNDAPacketCreatorSimple c(&h, u"", 0, 1);
    const uint32_t placeholder = h.GetPosition();
    c.AddUInt32(0);
    c.AddUInt32(0x11);
    c.AddUInt32(0x22);
    const uint8_t count[4] = {2, 0, 0, 0};
    ASSERT_TRUE(c.WriteAt(placeholder, count, 4));
    EXPECT_EQ(h.GetPosition(), h.GetSize());
    EXPECT_EQ(c.GetArgumentCount(), 4u);
    c.AddUInt32(0x33);
    EXPECT_EQ(ArgumentBytes(h, 7), (Bytes{2, 0, 0, 0, 0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0, 0}));
}

TEST(PacketsRequest, PacketIdsWrapAndAreSharedSafelyByThreads) {
    // Walk the counter to 255; the next request with the "next id" marker gets 0, then 1.
    while (CNDAPacketCreator::GetNextPacketId() != 255) {
    }
    CNPacketHolder h;
    EXPECT_EQ(CNDAPacketCreator(&h, u"A", 0, CNDAPacketCreator::kNextPacketId).GetPacketId(), 0);
    EXPECT_EQ(CNDAPacketCreator::GetNextPacketId(), 1);

    // 4 threads take 1000 ids each: no increment may be lost, so the counter ends 4000 further.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i) CNDAPacketCreator::GetNextPacketId();
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(CNDAPacketCreator::GetNextPacketId(), static_cast<uint8_t>(1 + 4000 + 1));
}
