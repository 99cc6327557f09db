// The value wire form: byte-exact encodings, the reader's compact and kind-byte forms,
// round trips of every kind and shape, and truncated, corrupted and hostile inputs that
// must fail without reading past the bytes or allocating what the bytes cannot hold.
#include <gtest/gtest.h>

#include <random>

#include "core/value.h"
#include "net/value_wire.h"
#include "packets_test_support.h"

using packets_test::Append;
using packets_test::AppendU32;
using packets_test::Bytes;
using packets_test::HolderBytes;

namespace {

Bytes Serialize(const CNValue& v, bool withLength) {
    CNPacketHolder h;
    EXPECT_TRUE(h.WriteValue(v, withLength));
    EXPECT_EQ(h.GetPosition(), h.GetSize());
    EXPECT_EQ(h.GetSize(), net::GetWireSize(v, withLength));
    return HolderBytes(h);
}

CNValue Array(std::initializer_list<uint32_t> sizes) {
    CNValue v;
    std::vector<uint32_t> s(sizes);
    EXPECT_TRUE(v.SetDimensions(static_cast<uint16_t>(s.size()), s.data()));
    v.SetQuality(CNValue::kQualityGood);
    return v;
}

void ExpectSameValue(const CNValue& a, const CNValue& b, const char* name) {
    ASSERT_EQ(a.GetDimensionCount(), b.GetDimensionCount()) << name;
    for (uint16_t d = 0; d < a.GetDimensionCount(); ++d)
        EXPECT_EQ(a.GetDimensionSize(d), b.GetDimensionSize(d)) << name;
    ASSERT_EQ(a.GetElementCount(), b.GetElementCount()) << name;
    EXPECT_EQ(a.GetQuality(), b.GetQuality()) << name;
    for (uint32_t i = 0; i < a.GetElementCount(); ++i) {
        const CNValue::Kind k = a.GetKindAt(i) == CNValue::Kind::Object ? CNValue::Kind::None : a.GetKindAt(i);
        EXPECT_EQ(k, b.GetKindAt(i)) << name << " element " << i;
        if (k != CNValue::Kind::None) {
            EXPECT_TRUE(*a.GetElement(i) == *b.GetElement(i)) << name << " element " << i;
        }
    }
}

}  // namespace

TEST(WireValue, EncodingsByteForByte) {
    struct Case {
        const char* name;
        CNValue value;
        bool withLength;
        Bytes bytes;
    };
    CNValue emptyGood;
    emptyGood.SetQuality(CNValue::kQualityGood);
    CNValue one(1.0);
    one.SetQuality(CNValue::kQualityGood);
    CNValue bools = Array({3});
    bools.SetBoolAt(1, 0);
    bools.SetBoolAt(0, 1);
    bools.SetBoolAt(7, 2);  // any stored non-zero goes as 1
    CNValue text(u"ab");
    text.SetQuality(CNValue::kQualityBad);
    CNValue time;
    time.SetTime(0x0102030405060708ull);
    CNValue object;
    object.SetObject(nullptr);
    CNValue nul(std::u16string_view(u"a\0b", 3));  // cut at the NUL the reader would stop at
    CNValue table = Array({2, 3});
    table.SetNumberAt(0.0, 5);

    Bytes tableBytes{2};
    AppendU32(tableBytes, 2);
    AppendU32(tableBytes, 3);
    Append(tableBytes, {1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});

    const Case cases[] = {
        {"empty good with length", emptyGood, true, {2, 0, 0, 0, 0, 1}},
        {"number 1.0", one, false, {0xFF, 1, 2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"three booleans", bools, false, {1, 3, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1}},
        {"text ab", text, false, {0xFF, 0, 3, 'a', 0, 'b', 0, 0, 0}},
        {"time low word first", time, false, {0xFF, 2, 4, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"object reference", object, false, {0xFF, 2, 5}},
        {"text with NUL", nul, false, {0xFF, 2, 3, 'a', 0, 0, 0}},
        {"2 x 3 array", table, false, tableBytes},
        {"empty uncertain", CNValue(), false, {0, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(Serialize(c.value, c.withLength), c.bytes) << c.name;
}

TEST(WireValue, ReaderForms) {
    struct Case {
        const char* name;
        Bytes bytes;
        uint32_t consumed;
        uint32_t elements;
    };
    Bytes compact{0xFF, 1, 0x82};
    Append(compact, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    Bytes compactArray{1, 2, 0, 0, 0, 1, 0x81, 1, 0};
    Bytes zeroCount{1};
    AppendU32(zeroCount, 0);
    Append(zeroCount, {1});
    const Case cases[] = {
        {"compact single number", compact, 11, 1},
        {"compact booleans", compactArray, 9, 2},
        {"empty with kind byte", {0, 1, 0x85}, 3, 0},
        {"empty, next byte not a kind", {0, 1, 0x05}, 2, 0},
        {"empty at the end", {0, 1}, 2, 0},
        {"count 0", zeroCount, 6, 0},
        {"unknown kind has no payload", {0xFF, 1, 9, 0xEE}, 3, 1},
    };
    for (const Case& c : cases) {
        CNValue v(u"old");
        EXPECT_EQ(ReadValueFromPacket(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), v), c.consumed) << c.name;
        EXPECT_EQ(v.GetElementCount(), c.elements) << c.name;
        EXPECT_EQ(v.GetQuality(), 1) << c.name;
    }
    CNValue v;
    ReadValueFromPacket(compact.data(), 11, v);
    EXPECT_EQ(v.GetNumber(0), 1.0);
    ReadValueFromPacket(compactArray.data(), 9, v);
    EXPECT_EQ(v.GetBool(0), 1);
    EXPECT_EQ(v.GetBool(1), 0);
    EXPECT_TRUE(v.IsBoolAt(1));
}

TEST(WireValue, EveryKindAndShapeRoundTrips) {
    std::vector<std::pair<const char*, CNValue>> cases;
    cases.emplace_back("empty", CNValue());
    cases.emplace_back("bool", CNValue(true));
    cases.emplace_back("number", CNValue(-1234.5e-7));
    cases.emplace_back("empty text", CNValue(u""));
    cases.emplace_back("text", CNValue(u"\u65e5\u672c tag.value"));
    CNValue t;
    t.SetTime(133000000000000000ull);
    t.SetQuality(CNValue::kQualityBad);
    cases.emplace_back("time", t);
    CNValue o;
    o.SetObject(nullptr);
    cases.emplace_back("object", o);
    CNValue none;
    none.SetDimensions(1, nullptr);
    cases.emplace_back("none element", none);
    CNValue mixed = Array({6});
    mixed.SetBoolAt(1, 0);
    mixed.SetNumberAt(3.25, 1);
    mixed.SetStringAt(u"x", 2);
    mixed.SetTimeAt(42, 3);
    mixed.SetObjectAt(nullptr, 4);
    mixed.SetQuality(7);
    cases.emplace_back("mixed list", mixed);
    CNValue cube = Array({2, 2, 3});
    for (uint32_t i = 0; i < 12; ++i) cube.SetNumberAt(i, i);
    cases.emplace_back("2 x 2 x 3", cube);
    cases.emplace_back("0 x 3", Array({0, 3}));

    for (const auto& [name, value] : cases) {
        for (bool withLength : {false, true}) {
            const Bytes b = Serialize(value, withLength);
            CNValue back(u"old");
            const size_t skip = withLength ? 4 : 0;
            if (withLength) {
                ASSERT_GE(b.size(), 4u);
                EXPECT_EQ(b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24), static_cast<int>(b.size() - 4)) << name;
            }
            EXPECT_EQ(ReadValueFromPacket(b.data() + skip, static_cast<uint32_t>(b.size() - skip), back),
                      b.size() - skip)
                << name;
            ExpectSameValue(value, back, name);
        }
    }
}

TEST(WireValue, EveryTruncationFails) {
    CNValue v = Array({2, 2});
    v.SetStringAt(u"abc", 0);
    v.SetNumberAt(2.0, 1);
    v.SetTimeAt(9, 2);
    v.SetBoolAt(1, 3);
    const Bytes b = Serialize(v, false);
    for (size_t n = 0; n < b.size(); ++n) {
        CNValue back(1.0);
        EXPECT_EQ(ReadValueFromPacket(b.data(), static_cast<uint32_t>(n), back), 0u) << n;
        EXPECT_TRUE(back.IsEmpty()) << n;
    }
    CNValue back;
    EXPECT_EQ(ReadValueFromPacket(nullptr, 10, back), 0u);
}

TEST(WireValue, HostileSizesFailWithoutHugeAllocations) {
    struct Case {
        const char* name;
        Bytes bytes;
        uint32_t consumed;  // 0: refused
    };
    Bytes hugeCount{1};
    AppendU32(hugeCount, 0xFFFFFFFF);
    Append(hugeCount, {1, 2, 0, 0});
    Bytes hugeProduct{2};
    AppendU32(hugeProduct, 0x10000);
    AppendU32(hugeProduct, 0x10000);
    Append(hugeProduct, {1, 0});
    Bytes wrapping{2};  // 2^16 * 2^16 * 2^16 would wrap 32 bits
    wrapping[0] = 3;
    for (int i = 0; i < 3; ++i) AppendU32(wrapping, 0x10000);
    Append(wrapping, {1, 0});
    Bytes bareMany{1};
    AppendU32(bareMany, 1000000000);
    Append(bareMany, {1, 0x80});
    Bytes bareFew{1};
    AppendU32(bareFew, 1000);
    Append(bareFew, {1, 0x85});
    Bytes compactNumbers{1};
    AppendU32(compactNumbers, 3);
    Append(compactNumbers, {1, 0x82, 0, 0, 0, 0, 0, 0, 0, 0});  // room for one, not three
    Bytes emptyTall{2};  // 268435455 x 0: no element, yet printing it wrote 268 million rows
    AppendU32(emptyTall, 268435455);
    AppendU32(emptyTall, 0);
    Append(emptyTall, {1});
    Bytes emptyTable{2};  // 5 x 0, a table of five columns and no rows, at the end of a reply
    AppendU32(emptyTable, 5);
    AppendU32(emptyTable, 0);
    Append(emptyTable, {1});
    Bytes sizeBeyondCap{2};  // 0 x 2^32-1
    AppendU32(sizeBeyondCap, 0);
    AppendU32(sizeBeyondCap, 0xFFFFFFFF);
    Append(sizeBeyondCap, {1});
    Bytes manyDims{254};  // 254 sizes announced, four bytes present
    AppendU32(manyDims, 1);
    const Case cases[] = {
        {"count far beyond the bytes", hugeCount, 0}, {"product beyond the bytes", hugeProduct, 0},
        {"product wrapping 32 bits", wrapping, 0},    {"a billion bare elements", bareMany, 0},
        {"a thousand bare elements", bareFew, 7},     {"compact numbers short", compactNumbers, 0},
        {"more sizes than bytes", manyDims, 0},       {"empty, 268435455 x 0", emptyTall, 0},
        {"empty table, 5 x 0", emptyTable, 10},       {"empty, a size beyond the cap", sizeBeyondCap, 0},
    };
    for (const Case& c : cases) {
        CNValue v;
        EXPECT_EQ(ReadValueFromPacket(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), v), c.consumed) << c.name;
    }
}

TEST(WireValue, RandomCorruptionNeverReadsOutOfBounds) {
    CNValue v = Array({3, 2});
    v.SetStringAt(u"alpha", 0);
    v.SetStringAt(u"", 1);
    v.SetNumberAt(1.5, 2);
    v.SetTimeAt(77, 3);
    v.SetBoolAt(1, 4);
    const Bytes original = Serialize(v, false);
    std::mt19937 random(1218);
    for (int round = 0; round < 2000; ++round) {
        Bytes b = original;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) b[random() % b.size()] = static_cast<uint8_t>(random());
        // An exact-size heap copy, so that a read past the end shows under the address sanitizer.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size()]);
        std::copy(b.begin(), b.end(), exact.get());
        CNValue back;
        const uint32_t used = ReadValueFromPacket(exact.get(), static_cast<uint32_t>(b.size()), back);
        EXPECT_LE(used, b.size());
        if (used == 0) {
            EXPECT_TRUE(back.IsEmpty());
        }
    }
}

TEST(WireValue, ReaderRemembersItsFirstFailure) {
    const uint8_t b[] = {1, 2, 3};
    net::WireReader r(b, sizeof b);
    uint16_t x = 0;
    EXPECT_TRUE(r.ReadU16(x));
    EXPECT_EQ(x, 0x0201);
    uint32_t y = 0;
    EXPECT_FALSE(r.ReadU32(y));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.GetFailOffset(), 2u);
    uint8_t z = 0;
    EXPECT_FALSE(r.ReadU8(z));  // the byte is there, but the reader has failed
    EXPECT_EQ(r.GetOffset(), 2u);
}
