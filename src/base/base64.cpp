// CBase64 encoder, decoder and length rule. Lengths are worked out in 64 bits so a
// huge input length is refused instead of giving an undersized reservation.
#include "base/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
static_assert(sizeof(kAlphabet) == 64 + 1);
constexpr char kPad = '=';
constexpr int64_t kLineChars = 76;
constexpr int64_t kGroupsPerLine = kLineChars / 4;

// Indexed by the character as an unsigned byte; bytes above 127 stay -1.
constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();

inline char Digit(uint32_t bits, int shift) { return kAlphabet[(bits >> shift) & 0x3F]; }

}  // namespace

int32_t CBase64::GetEncodedLength(int32_t length, uint32_t flags) {
    if (length < 0) return -1;
    const int64_t n = length;
    int64_t c = 4 * n / 3;
    if (!(flags & NoPadding)) c += n % 3;
    const int64_t lines = c / kLineChars;
    if (c % kLineChars != 0 && c % 4 != 0) c += 4 - c % 4;
    if (!(flags & NoLineBreaks)) c += 2 * lines + 2;
    return c <= INT32_MAX ? static_cast<int32_t>(c) : -1;
}

bool CBase64::Encode(const uint8_t* input, int32_t length, char* output, int32_t* outLength, uint32_t flags) {
    if (!input || !output || !outLength || GetEncodedLength(length, flags) < 0) return false;
    const bool lineBreaks = !(flags & NoLineBreaks);

    const int64_t groups = length / 3;
    const int64_t lines = groups * 4 / kLineChars;
    const uint8_t* in = input;
    char* out = output;
    // Lines of 19 groups; the last pass takes the rest. A CR LF goes between passes, so a full
    // last line keeps its CR LF (the last pass is then empty) and the text never ends in an extra one.
    for (int64_t pass = 0; pass <= lines; ++pass) {
        if (lineBreaks && pass > 0) {
            *out++ = '\r';
            *out++ = '\n';
        }
        const int64_t count = pass < lines ? kGroupsPerLine : (groups * 4 - lines * kLineChars) / 4;
        for (int64_t g = 0; g < count; ++g, in += 3) {
            const uint32_t bits = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
            *out++ = Digit(bits, 18);
            *out++ = Digit(bits, 12);
            *out++ = Digit(bits, 6);
            *out++ = Digit(bits, 0);
        }
    }

    const int left = length % 3;
    if (left > 0) {
        const uint32_t bits = uint32_t{in[0]} << 16 | (left == 2 ? uint32_t{in[1]} << 8 : 0);
        *out++ = Digit(bits, 18);
        *out++ = Digit(bits, 12);
        if (left == 2) *out++ = Digit(bits, 6);
        if (!(flags & NoPadding)) {
            for (int i = left; i < 3; ++i) *out++ = kPad;
        }
    }
    *outLength = static_cast<int32_t>(out - output);
    return true;
}

int32_t CBase64::GetCharValue(char c) { return kValues[static_cast<unsigned char>(c)]; }

bool CBase64::Decode(const char* input, int32_t length, uint8_t* output, int32_t* outLength) const {
    if (!input || !output || !outLength || length < 0) return false;
    uint8_t* out = output;
    uint32_t bits = 0;
    int count = 0;
    for (int32_t i = 0; i < length; ++i) {
        const int32_t value = GetCharValue(input[i]);
        if (value < 0) continue;
        bits = bits << 6 | static_cast<uint32_t>(value);
        if (++count == 4) {
            *out++ = static_cast<uint8_t>(bits >> 16);
            *out++ = static_cast<uint8_t>(bits >> 8);
            *out++ = static_cast<uint8_t>(bits);
            bits = 0;
            count = 0;
        }
    }
    // A short last group: 2 characters hold 1 byte, 3 hold 2, 1 holds none.
    if (count >= 2) {
        bits <<= 6 * (4 - count);
        *out++ = static_cast<uint8_t>(bits >> 16);
        if (count == 3) *out++ = static_cast<uint8_t>(bits >> 8);
    }
    *outLength = static_cast<int32_t>(out - output);
    return true;
}
