// The Blowfish buffer layout and its hex-text form; see blowfish_buffer.h.
#include "builtins/blowfish_buffer.h"

#include <cstring>
#include <exception>

#include "builtins/blowfish.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The key as the wrappers take it: up to its first zero byte.
std::string_view KeyText(std::string_view key) { return key.substr(0, key.find('\0')); }

void InitializeEcb(CBlowFish& cipher, std::string_view key) {
    const uint8_t zeroChain[8] = {};
    cipher.Initialize(key.empty() ? nullptr : reinterpret_cast<const uint8_t*>(key.data()), key.size(), zeroChain,
                      CBlowFish::kModeECB, CBlowFish::kPadZero);
}

}  // namespace

void ByteToHex(uint8_t byte, char out[3]) {
    out[0] = kHexDigits[byte >> 4];
    out[1] = kHexDigits[byte & 0x0F];
    out[2] = '\0';
}

bool HexToByte(const char digits[2], uint8_t& out) {
    const int high = HexValue(digits[0]);
    const int low = high < 0 ? -1 : HexValue(digits[1]);
    if (low < 0) return false;
    out = uint8_t(high << 4 | low);
    return true;
}

std::string HexEncode(const uint8_t* bytes, size_t count) {
    std::string text;
    text.reserve(count * 2);
    char pair[3];
    for (size_t i = 0; i < count; ++i) {
        ByteToHex(bytes[i], pair);
        text.append(pair, 2);
    }
    return text;
}

bool HexDecode(const char* text, uint8_t* out, ptrdiff_t count) {
    for (ptrdiff_t i = 0; i < count; ++i) {
        if (!HexToByte(text + 2 * i, out[i])) return false;
    }
    return true;
}

std::vector<uint8_t> BlowfishDecryptBuffer(std::string_view key, const uint8_t* data, size_t count) {
    if (count == 0 || count % 8 != 0 || !data) return {};
    try {
        CBlowFish cipher;
        InitializeEcb(cipher, KeyText(key));
        std::vector<uint8_t> plain(count + 2, 0);
        cipher.Decrypt(data, plain.data(), count);
        return plain;
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<uint8_t> BlowfishEncryptBuffer(std::string_view key, const uint8_t* data, size_t count) {
    if (count == 0 || !data) return {};
    try {
        CBlowFish cipher;
        InitializeEcb(cipher, KeyText(key));
        std::vector<uint8_t> work((count + 7) / 8 * 8, 0);
        std::memcpy(work.data(), data, count);
        cipher.Encrypt(work.data(), work.data(), work.size());
        return work;
    } catch (const std::exception&) {
        return {};
    }
}

std::string BlowfishDecryptHexString(std::string_view key, std::string_view hex) {
    const size_t count = hex.size() / 2;
    std::vector<uint8_t> bytes(count);
    if (count == 0 || !HexDecode(hex.data(), bytes.data(), ptrdiff_t(count))) return {};
    const std::vector<uint8_t> plain = BlowfishDecryptBuffer(key, bytes.data(), count);
    if (plain.empty()) return {};
    return std::string(reinterpret_cast<const char*>(plain.data()));
}

std::string BlowfishEncryptToHexString(std::string_view key, std::string_view text) {
    const std::vector<uint8_t> cipher =
        BlowfishEncryptBuffer(key, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return HexEncode(cipher.data(), cipher.size());
}
