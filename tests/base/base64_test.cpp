// CBase64: the RFC 4648 vectors, the reservation rule, line breaking compared with
// the system's own base64 tool, the lenient decoder and refused arguments.
#include "base/base64.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kAllFlags[] = {0, CBase64::NoPadding, CBase64::NoLineBreaks,
                                  CBase64::NoPadding | CBase64::NoLineBreaks};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Some bytes of every value, high ones included.
std::vector<uint8_t> Pattern(int n) {
    std::vector<uint8_t> bytes(n);
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    return bytes;
}

// Encodes into a reservation of exactly GetEncodedLength plus a guard, and checks that the
// encoder stayed inside the reservation and wrote no terminating zero.
std::string Encode(const std::vector<uint8_t>& in, uint32_t flags) {
    const int32_t reserve = CBase64::GetEncodedLength(static_cast<int32_t>(in.size()), flags);
    EXPECT_GE(reserve, 0);
    std::vector<char> out(reserve + 8, '#');
    int32_t length = -1;
    const uint8_t dummy = 0;
    EXPECT_TRUE(
        CBase64::Encode(in.empty() ? &dummy : in.data(), static_cast<int32_t>(in.size()), out.data(), &length, flags));
    EXPECT_GE(length, 0);
    EXPECT_LE(length, reserve);
    for (size_t i = length; i < out.size(); ++i) EXPECT_EQ(out[i], '#') << "written past the end at " << i;
    return std::string(out.data(), length);
}

std::string Decode(const std::string& text) {
    // Exactly the room the caller is asked for, so a write past it shows under ASan.
    std::vector<uint8_t> out(text.size() * 3 / 4 + (text.size() * 3 / 4 == 0 ? 1 : 0));
    int32_t length = -1;
    EXPECT_TRUE(CBase64().Decode(text.data(), static_cast<int32_t>(text.size()), out.data(), &length));
    EXPECT_GE(length, 0);
    EXPECT_LE(static_cast<size_t>(length), text.size() * 3 / 4);
    return std::string(out.begin(), out.begin() + length);
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string Remove(std::string s, char c) {
    std::erase(s, c);
    return s;
}

// The system's base64 tool, run on a temporary file; empty with ok=false when it cannot run.
std::string SystemBase64(const std::vector<uint8_t>& in, bool& ok) {
    ok = false;
    char path[] = "/tmp/base64_testXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    const bool written = write(fd, in.data(), in.size()) == static_cast<ssize_t>(in.size());
    close(fd);
    std::string out;
    if (written) {
        const std::string command = std::string("base64 -w 76 ") + path;
        if (FILE* p = popen(command.c_str(), "r")) {
            char chunk[512];
            for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, got);
            ok = pclose(p) == 0;
        }
    }
    unlink(path);
    return out;
}

}  // namespace

TEST(Base64, Rfc4648Vectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
        {"\xff", "/w=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::vector<uint8_t> bytes = Bytes(c.bytes);
        for (const uint32_t flags : kAllFlags) {
            const std::string expected = flags & CBase64::NoPadding ? Remove(c.text, '=') : std::string(c.text);
            EXPECT_EQ(Encode(bytes, flags), expected) << "flags " << flags;
        }
        EXPECT_EQ(Decode(c.text), c.bytes);
        EXPECT_EQ(Decode(Remove(c.text, '=')), c.bytes);
    }
}

// 4 * ceil(n / 3), plus 2 per full line and 2 more with line breaks; the rule counts lines from
// the padded length, which reserves one line too many when n is one byte short of a full line.
TEST(Base64, ReservationIsAnUpperBound) {
    for (int32_t n = 0; n <= 400; ++n) {
        for (const uint32_t flags : kAllFlags) {
            const bool lineBreaks = !(flags & CBase64::NoLineBreaks);
            int32_t expected = 4 * ((n + 2) / 3) + (lineBreaks ? 2 * (n / 57) + 2 : 0);
            if (lineBreaks && !(flags & CBase64::NoPadding) && n % 57 == 56) expected += 2;
            ASSERT_EQ(CBase64::GetEncodedLength(n, flags), expected) << n << " flags " << flags;
            const std::string text = Encode(Pattern(n), flags);
            if (lineBreaks) {
                EXPECT_LE(static_cast<int32_t>(text.size()), expected - 2) << n;
            }
        }
    }
    EXPECT_EQ(CBase64::GetEncodedLength(0, 0), 2);
    EXPECT_EQ(CBase64::GetEncodedLength(0, CBase64::NoLineBreaks), 0);
    EXPECT_EQ(CBase64::GetEncodedLength(56, 0), 80);
    EXPECT_EQ(CBase64::GetEncodedLength(56, CBase64::NoPadding), 78);
}

TEST(Base64, LineBreaking) {
    struct Case {
        int bytes;
        std::vector<int> lineLengths;  // lengths of the pieces between CR LFs
    };
    const Case cases[] = {
        {0, {0}},        {56, {76}},         {57, {76, 0}},  // a full last line keeps its CR LF
        {58, {76, 4}},                                       // and the leftover starts a new line
        {113, {76, 76}}, {114, {76, 76, 0}}, {115, {76, 76, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string text = Encode(Pattern(c.bytes), 0);
        std::vector<int> pieces;
        size_t from = 0;
        for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
            pieces.push_back(static_cast<int>(at - from));
        }
        pieces.push_back(static_cast<int>(text.size() - from));
        EXPECT_EQ(pieces, c.lineLengths);
        EXPECT_EQ(text.find_first_of("\r\n"), text.find("\r\n"));  // no lone CR or LF

        const std::string single = Encode(Pattern(c.bytes), CBase64::NoLineBreaks);
        EXPECT_EQ(single, Remove(Remove(text, '\r'), '\n'));
    }
}

// Same text and the same line breaks as the system tool; it ends every line with LF, the
// last one too, where we join lines with CR LF.
TEST(Base64, AgreesWithTheSystemTool) {
    for (const int n : {1, 2, 3, 55, 56, 57, 58, 113, 114, 115, 1000}) {
        SCOPED_TRACE(n);
        const std::vector<uint8_t> bytes = Pattern(n);
        bool ok = false;
        const std::string tool = SystemBase64(bytes, ok);
        if (!ok) GTEST_SKIP() << "base64 tool not available";
        ASSERT_EQ(tool.back(), '\n');

        for (const uint32_t flags : kAllFlags) {
            SCOPED_TRACE(flags);
            std::string expected = tool;
            if (flags & CBase64::NoPadding) expected = Remove(expected, '=');
            if (flags & CBase64::NoLineBreaks) expected = Remove(expected, '\n') + '\n';
            std::string ours = Replace(Encode(bytes, flags), "\r\n", "\n");
            if (ours.empty() || ours.back() != '\n') ours += '\n';
            EXPECT_EQ(ours, expected);
            EXPECT_EQ(Decode(Encode(bytes, flags)), std::string(bytes.begin(), bytes.end()));
        }
    }
}

TEST(Base64, CharValues) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int c = 0; c < 256; ++c) {
        const size_t at = alphabet.find(static_cast<char>(c));
        const int32_t expected = c != 0 && at != std::string::npos ? static_cast<int32_t>(at) : -1;
        EXPECT_EQ(CBase64::GetCharValue(static_cast<char>(c)), expected) << c;
    }
}

TEST(Base64, DecoderSkipsEverythingOutsideTheAlphabet) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"YW Jj\r\n", "abc"},
        {"YWJ", "ab"},
        {"YW", "a"},
        {"Y", ""},
        {"====", ""},
        {"", ""},
        {" \tZm9v\r\nYmFy\n", "foobar"},
        {"Zm=9v=Yg", "foob"},  // "=" inside is skipped like any other stray character
        {"Z\xffm\x80\x01"
         "8",
         "fo"},
        {"!!!!\x80\x81\xfe\xff\r\n;;", ""},  // garbage only: nothing, no failure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decode(c.text), c.bytes);
    }

    // Every byte value once: only the 64 alphabet characters count, 48 bytes out.
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Decode(all), Decode("+/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(Decode(all).size(), 48u);
}

TEST(Base64, RefusedArgumentsWriteNothing) {
    const uint8_t bytes[3] = {'a', 'b', 'c'};
    const char text[] = "YWJj";
    char chars[16] = "untouched";
    uint8_t decoded[16] = {7};
    int32_t length = 99;
    const CBase64 codec;

    EXPECT_FALSE(CBase64::Encode(nullptr, 3, chars, &length, 0));
    EXPECT_FALSE(CBase64::Encode(bytes, 3, nullptr, &length, 0));
    EXPECT_FALSE(CBase64::Encode(bytes, 3, chars, nullptr, 0));
    EXPECT_FALSE(CBase64::Encode(bytes, -1, chars, &length, 0));
    // A length whose encoding overflows a 32-bit count is refused before anything is read.
    EXPECT_FALSE(CBase64::Encode(bytes, INT32_MAX, chars, &length, 0));
    EXPECT_FALSE(codec.Decode(nullptr, 4, decoded, &length));
    EXPECT_FALSE(codec.Decode(text, 4, nullptr, &length));
    EXPECT_FALSE(codec.Decode(text, 4, decoded, nullptr));
    EXPECT_FALSE(codec.Decode(text, -4, decoded, &length));
    EXPECT_STREQ(chars, "untouched");
    EXPECT_EQ(decoded[0], 7);
    EXPECT_EQ(length, 99);

    EXPECT_EQ(CBase64::GetEncodedLength(-1, 0), -1);
    EXPECT_EQ(CBase64::GetEncodedLength(INT32_MAX, CBase64::NoLineBreaks), -1);
    // The largest length that still fits: 4 * ceil(n / 3) <= INT32_MAX.
    EXPECT_EQ(CBase64::GetEncodedLength(1610612733, CBase64::NoLineBreaks), 2147483644);
    EXPECT_EQ(CBase64::GetEncodedLength(1610612734, CBase64::NoLineBreaks), -1);
}
