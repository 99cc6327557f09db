// Reply packets: the header check, indexed results of CNDAReply, sequential reads of
// CNDAPacketReader, and damaged replies that must fail without reading past their end.
#include <gtest/gtest.h>

#include "core/value.h"
#include "net/da_packet_reader.h"
#include "packets_test_support.h"

using packets_test::Append;
using packets_test::AppendText;
using packets_test::AppendU32;
using packets_test::Bytes;
using packets_test::LoadHolder;
using packets_test::ReplyHeader;

TEST(PacketsReply, CheckOutcomes) {
    struct Case {
        const char* name;
        Bytes packet;
        uint32_t expectedId;
        uint32_t code;
        const char16_t* text;
    };
    const Case cases[] = {
        {"accepted", ReplyHeader(5, 0, u"Login"), 5, 0, u""},
        {"id low byte compared", ReplyHeader(5, 0, u"Login"), 0x105, 0, u""},
        {"any id", ReplyHeader(200, 0, u"Login"), 0xFFFF, 0, u""},
        {"other id", ReplyHeader(6, 0, u"Login"), 5, 1000, u"Packet id is not collect."},
        {"server error", ReplyHeader(5, 17, u"Login"), 5, 1000, u"Error from server. Code:17"},
        {"six bytes", Bytes{5, 0, 0, 0, 0, 0}, 5, 1000, u"Receive invalid packet."},
        {"empty", Bytes{}, 0xFFFF, 1000, u"Receive invalid packet."},
        {"name past the end", Bytes{5, 0, 0, 40, 0, 'L', 0, 0, 0}, 5, 1000, u"Receive invalid packet."},
    };
    for (const Case& c : cases) {
        CNPacketHolder h;
        LoadHolder(h, c.packet);
        const CNDAResult r = CNDAReply(&h).Check(c.expectedId);
        EXPECT_EQ(r.GetCode(), c.code) << c.name;
        EXPECT_EQ(r.GetText(), platform::String(c.text)) << c.name;
        // The raw reader checks the same way.
        LoadHolder(h, c.packet);
        CNDAPacketReader reader(&h);
        if (c.packet.size() > 6) {
            EXPECT_EQ(reader.Check(c.expectedId).GetText(), platform::String(c.text)) << c.name;
        }
    }
    EXPECT_EQ(CNDAReply(nullptr).Check(1).GetText(), platform::String(u"Receive invalid packet."));
    EXPECT_EQ(CNDAPacketReader(nullptr).Check(1).GetText(), platform::String(u"Receive invalid packet."));
}

TEST(PacketsReply, IndexesResultsWithTheirLengths) {
    Bytes p = ReplyHeader(3, 0, u"Read");
    AppendU32(p, 4);
    AppendU32(p, 1);
    AppendU32(p, 0);  // an empty result
    AppendU32(p, 6);
    AppendText(p, u"ok");
    AppendU32(p, 11);
    Append(p, {0xFF, 1, 2, 0, 0, 0, 0, 0, 0, 0x04, 0x40});  // 2.5
    CNPacketHolder h;
    LoadHolder(h, p);
    h.SetPosition(0);
    CNDAReply reply(&h);
    ASSERT_TRUE(reply.Check(3).IsSuccess());
    EXPECT_EQ(h.GetPosition(), 0u);  // put back to start
    ASSERT_EQ(reply.GetCount(), 4u);
    uint32_t flag = 0;
    EXPECT_TRUE(reply.GetUInt32(0, flag));
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(reply.GetItemLength(1), 0u);
    EXPECT_FALSE(reply.GetUInt32(1, flag));  // too short for a u32
    platform::String text;
    EXPECT_TRUE(reply.GetText(2, text));
    EXPECT_EQ(text, platform::String(u"ok"));
    CNValue v;
    ASSERT_TRUE(reply.GetValue(3, v));
    EXPECT_EQ(v.GetNumber(0), 2.5);
    EXPECT_EQ(v.GetQuality(), CNValue::kQualityGood);
    // Past the count.
    EXPECT_EQ(reply.GetItem(4), nullptr);
    EXPECT_EQ(reply.GetItemLength(4), 0u);
    EXPECT_FALSE(reply.GetValue(4, v));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_FALSE(reply.GetText(4, text));
}

TEST(PacketsReply, DamagedResultListsAreRefusedWhole) {
    struct Case {
        const char* name;
        Bytes tail;
    };
    Bytes longItem;
    AppendU32(longItem, 4);
    AppendU32(longItem, 1);
    AppendU32(longItem, 0xFFFFFFF0);  // claims far more than there is
    Append(longItem, {1, 2});
    const Case cases[] = {
        {"length runs past the end", longItem},
        {"partial length field", Bytes{4, 0, 0, 0, 1, 0, 0, 0, 9, 9}},
        {"item one byte short", Bytes{3, 0, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        Bytes p = ReplyHeader(1, 0, u"X");
        p.insert(p.end(), c.tail.begin(), c.tail.end());
        CNPacketHolder h;
        LoadHolder(h, p);
        CNDAReply reply(&h);
        EXPECT_EQ(reply.GetCount(), 0u) << c.name;
        EXPECT_EQ(reply.Check(1).GetText(), platform::String(u"Receive invalid packet.")) << c.name;
        EXPECT_EQ(reply.GetItem(0), nullptr) << c.name;
    }
}

TEST(PacketsReply, RawReaderReadsInOrderAndStopsAtTheEnd) {
    Bytes p = ReplyHeader(9, 0, u"Event");
    AppendText(p, u"");  // empty text: two bytes
    AppendText(p, u"tag");
    AppendU32(p, 0x01020304);
    Append(p, {0x00, 0x01, 0x85});  // an empty value with its kind byte
    Append(p, {0xAB});
    CNPacketHolder h;
    LoadHolder(h, p);
    CNDAPacketReader r(&h);
    ASSERT_TRUE(r.Check(9).IsSuccess());
    EXPECT_EQ(r.GetFunctionName(), platform::String(u"Event"));
    EXPECT_EQ(h.GetPosition(), 5u + 10u + 2u);

    const uint32_t before = h.GetPosition();
    EXPECT_NE(r.ReadRaw(0), nullptr);
    EXPECT_EQ(h.GetPosition(), before + 2);
    platform::String name;
    EXPECT_TRUE(r.ReadText(name));
    EXPECT_EQ(name, platform::String(u"tag"));
    uint32_t n = 0;
    EXPECT_TRUE(r.ReadU32(n));
    EXPECT_EQ(n, 0x01020304u);
    CNValue v(1.0);
    EXPECT_TRUE(r.ReadValue(v));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_EQ(v.GetQuality(), CNValue::kQualityGood);
    const uint8_t* last = r.ReadRaw(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, 0xAB);
    EXPECT_TRUE(h.IsEnd());
    EXPECT_FALSE(r.HasFailed());

    // Past the end: nothing, the position stays, and the failure is remembered.
    EXPECT_EQ(r.ReadRaw(1), nullptr);
    EXPECT_EQ(r.ReadRaw(0), nullptr);
    EXPECT_TRUE(h.IsEnd());
    EXPECT_TRUE(r.HasFailed());
}

TEST(PacketsReply, RawReaderRefusesUnterminatedTextsAndTruncatedValues) {
    struct Case {
        const char* name;
        Bytes tail;
    };
    const Case cases[] = {
        {"text without NUL", Bytes{'a', 0, 'b', 0}},
        {"odd trailing byte", Bytes{'a', 0, 'b'}},
    };
    for (const Case& c : cases) {
        Bytes p = ReplyHeader(1, 0, u"");
        p.insert(p.end(), c.tail.begin(), c.tail.end());
        CNPacketHolder h;
        LoadHolder(h, p);
        CNDAPacketReader r(&h);
        const uint32_t at = h.GetPosition();
        EXPECT_EQ(r.ReadRaw(0), nullptr) << c.name;
        EXPECT_EQ(h.GetPosition(), at) << c.name;
        h.SetPosition(0);
        CNDAPacketReader again(&h);
        platform::String t;
        EXPECT_FALSE(again.ReadText(t)) << c.name;
    }

    Bytes p = ReplyHeader(1, 0, u"");
    Append(p, {0xFF, 0x01, 0x02, 0, 0, 0});  // a number with three of its eight bytes
    CNPacketHolder h;
    LoadHolder(h, p);
    CNDAPacketReader r(&h);
    CNValue v(1.0);
    EXPECT_FALSE(r.ReadValue(v));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_TRUE(r.HasFailed());

    // A header that does not fit leaves a reader without holder that fails every read.
    LoadHolder(h, Bytes{1, 0, 0, 8, 0, 'a', 0});
    CNDAPacketReader broken(&h);
    EXPECT_FALSE(broken.HasHolder());
    EXPECT_EQ(broken.ReadRaw(1), nullptr);
    EXPECT_EQ(broken.GetFunctionName(), platform::String());
}
