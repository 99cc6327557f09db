// Binary-to-text helpers of CQGlobal: hexadecimal dumps, the CRC-16 of the
// protocol's frames, strict Base64 and the object tags.
// The lenient MIME Base64 codec is CBase64 in base/; this one rejects bad input.
#include "util/text_ops.h"

#include <array>
#include <cstring>

#include "platform/string_format.h"
#include "util/object_registry.h"

namespace util {

using platform::String;

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeBase64Values() {
    std::array<int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
    return values;
}

constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Values();

int Base64Value(char c) { return kBase64Values[static_cast<unsigned char>(c)]; }

constexpr std::u16string_view kTagStart = u"#&";
constexpr int kTagLength = 11;

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

}  // namespace

String TextOps::FormatHexDump(const void* data, int count, int elementSize, HexSpacing spacing) {
    if (!data || count < 1 || (elementSize != 1 && elementSize != 2 && elementSize != 4)) return String();
    const auto* bytes = static_cast<const uint8_t*>(data);
    String out;
    out.str().reserve(static_cast<size_t>(count) * (elementSize * 2 + 1));
    for (int i = 0; i < count; ++i) {
        if (i != 0 && spacing == HexSpacing::Blanks) out += u' ';
        const uint8_t* element = bytes + static_cast<size_t>(i) * elementSize;
        // The elements are typed values in memory, so they are read in the machine's order.
        if (elementSize == 1) {
            platform::AppendFormat(out, u"%02X", element[0]);
        } else if (elementSize == 2) {
            uint16_t v;
            std::memcpy(&v, element, sizeof v);
            platform::AppendFormat(out, u"%04X", v);
        } else {
            uint32_t v;
            std::memcpy(&v, element, sizeof v);
            platform::AppendFormat(out, u"%08X", v);
        }
    }
    return out;
}

uint16_t TextOps::Crc16Modbus(const void* data, int length) {
    uint16_t crc = 0xFFFF;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return static_cast<uint16_t>((crc >> 8) | (crc << 8));
}

std::string TextOps::EncodeBase64(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += kBase64Alphabet[(group >> 6) & 63];
        out += kBase64Alphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest != 0) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> TextOps::DecodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    if (text.size() % 4 != 0) return out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const char* g = text.data() + i;
        if (g[0] == '=' || g[1] == '=') return {};
        // Padding ends the text: "xx==" leaves one byte, "xxx=" two; a '=' anywhere else in
        // the group is outside the alphabet and fails below.
        const int used = g[3] != '=' ? 4 : (g[2] == '=' ? 2 : 3);
        uint32_t group = 0;
        for (int k = 0; k < used; ++k) {
            const int v = Base64Value(g[k]);
            if (v < 0) return {};
            group |= static_cast<uint32_t>(v) << (18 - 6 * k);
        }
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (used >= 3) out.push_back(static_cast<uint8_t>(group >> 8));
        if (used == 4) out.push_back(static_cast<uint8_t>(group));
        if (used < 4) break;
    }
    return out;
}

// The tag carries the registry id, not the address: a tag can never reach freed memory.
String TextOps::PointerToTag(const CQRefCnt* object) {
    return platform::Format(u"#&%08X#", ObjectRegistry::GetId(object));
}

CQRefCnt* TextOps::TagToPointer(std::u16string_view text) {
    if (text.size() < kTagLength || !text.starts_with(kTagStart) || text[10] != u'#') return nullptr;
    uint32_t id = 0;
    for (size_t i = 2; i < 10; ++i) {
        const int v = HexValue(text[i]);
        if (v < 0) return nullptr;
        id = (id << 4) | static_cast<uint32_t>(v);
    }
    return ObjectRegistry::Find(id);
}

}  // namespace util
