// Serializing and parsing CNValue for the panel-server protocol. Sizes and texts
// come from the network, so every read is bounded by the bytes at hand and element
// counts are checked against them before anything is allocated.
#include "net/value_wire.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/value.h"
#include "net/packet_holder.h"

namespace net {

namespace {

constexpr uint8_t kShapeNone = 0;
constexpr uint8_t kShapeSingle = 0xFF;
constexpr uint8_t kMaxWireDimensions = 254;
constexpr uint8_t kCompactBit = 0x80;

using Kind = CNValue::Kind;

// The kind byte an element is written with; kinds this build does not know go as empty.
uint8_t WireKind(Kind kind) {
    const auto k = static_cast<uint8_t>(kind);
    return k <= static_cast<uint8_t>(Kind::Object) ? k : 0;
}

// The text as it goes on the wire: up to its first NUL, since the reader stops there and would
// otherwise take the rest as further elements.
std::u16string_view WireText(const platform::String& text) {
    const std::u16string_view v = text.view();
    return v.substr(0, v.find(u'\0'));
}

// The value keeps a size array unless it has no dimension or is a single element.
bool UsesSizeArray(const CNValue& value) {
    return value.GetDimensionCount() >= 2 || (value.GetDimensionCount() == 1 && value.GetElementCount() != 1);
}

void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutU64(uint8_t* at, uint64_t v) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Payload bytes of one element.
uint64_t PayloadSize(const CNValue::ELEMENT& e) {
    switch (e.GetKind()) {
        case Kind::Bool:
            return 1;
        case Kind::Number:
        case Kind::Time:
            return 8;
        case Kind::String:
            return uint64_t{WireText(e.ToText()).size()} * 2 + 2;
        default:
            return 0;
    }
}

}  // namespace

// ---- WireReader

bool WireReader::Take(size_t length, const uint8_t*& at) {
    if (m_failed) return false;
    if (length > m_size - m_offset) {
        Fail();
        return false;
    }
    at = m_data + m_offset;
    m_offset += length;
    return true;
}

void WireReader::Fail() {
    if (m_failed) return;
    m_failed = true;
    m_failOffset = m_offset;
}

bool WireReader::ReadU8(uint8_t& out) {
    const uint8_t* at = nullptr;
    out = 0;
    if (!Take(1, at)) return false;
    out = at[0];
    return true;
}

bool WireReader::ReadU16(uint16_t& out) {
    const uint8_t* at = nullptr;
    out = 0;
    if (!Take(2, at)) return false;
    out = static_cast<uint16_t>(at[0] | (at[1] << 8));
    return true;
}

bool WireReader::ReadU32(uint32_t& out) {
    const uint8_t* at = nullptr;
    out = 0;
    if (!Take(4, at)) return false;
    for (int i = 3; i >= 0; --i) out = (out << 8) | at[i];
    return true;
}

bool WireReader::ReadU64(uint64_t& out) {
    const uint8_t* at = nullptr;
    out = 0;
    if (!Take(8, at)) return false;
    for (int i = 7; i >= 0; --i) out = (out << 8) | at[i];
    return true;
}

bool WireReader::ReadDouble(double& out) {
    uint64_t bits = 0;
    out = 0.0;
    if (!ReadU64(bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool WireReader::ReadText(std::u16string& out) {
    out.clear();
    if (m_failed) return false;
    size_t end = m_offset;
    for (;; end += 2) {
        if (m_size - end < 2) {
            Fail();
            return false;
        }
        if (m_data[end] == 0 && m_data[end + 1] == 0) break;
    }
    out.reserve((end - m_offset) / 2);
    for (size_t i = m_offset; i < end; i += 2) out.push_back(static_cast<char16_t>(m_data[i] | (m_data[i + 1] << 8)));
    m_offset = end + 2;
    return true;
}

const uint8_t* WireReader::ReadBytes(size_t length) {
    const uint8_t* at = nullptr;
    return Take(length, at) ? at : nullptr;
}

bool WireReader::PeekU8(uint8_t& out) const {
    if (m_failed || m_offset >= m_size) return false;
    out = m_data[m_offset];
    return true;
}

// ---- Writing

uint64_t GetWireSize(const CNValue& value, bool withLength) {
    if (UsesSizeArray(value) && value.GetDimensionCount() > kMaxWireDimensions) return 0;
    uint64_t n = 1 + (withLength ? 4 : 0) + 1;
    if (UsesSizeArray(value)) n += uint64_t{4} * value.GetDimensionCount();
    for (uint32_t i = 0; i < value.GetElementCount(); ++i) n += 1 + PayloadSize(*value.GetElement(i));
    return n;
}

bool WriteWireValue(CNPacketHolder& holder, const CNValue& value, bool withLength) {
    const uint16_t dims = value.GetDimensionCount();
    if (UsesSizeArray(value) && dims > kMaxWireDimensions) return false;

    // Built whole and written at once: the reservation made by the caller already covers it.
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(GetWireSize(value, withLength)));
    auto u8 = [&](uint8_t v) { out.push_back(v); };
    auto u32 = [&](uint32_t v) {
        const size_t at = out.size();
        out.resize(at + 4);
        PutU32(out.data() + at, v);
    };
    auto u64 = [&](uint64_t v) {
        const size_t at = out.size();
        out.resize(at + 8);
        PutU64(out.data() + at, v);
    };

    if (withLength) u32(0);
    if (UsesSizeArray(value)) {
        u8(static_cast<uint8_t>(dims));
        for (uint16_t d = 0; d < dims; ++d) u32(value.GetDimensionSize(d));
    } else {
        u8(dims >= 1 ? kShapeSingle : kShapeNone);
    }
    u8(value.GetQuality());
    for (uint32_t i = 0; i < value.GetElementCount(); ++i) {
        const CNValue::ELEMENT& e = *value.GetElement(i);
        u8(WireKind(e.GetKind()));
        switch (e.GetKind()) {
            case Kind::Bool:
                u8(e.ToBool() != 0 ? 1 : 0);
                break;
            case Kind::Number: {
                const double d = e.ToNumber();
                uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                u64(bits);
                break;
            }
            case Kind::Time:
                u64(e.ToTime());
                break;
            case Kind::String: {
                const platform::String text = e.ToText();
                for (char16_t c : WireText(text)) {
                    u8(static_cast<uint8_t>(c));
                    u8(static_cast<uint8_t>(c >> 8));
                }
                u8(0);
                u8(0);
                break;
            }
            default:
                break;
        }
    }
    if (withLength) PutU32(out.data(), static_cast<uint32_t>(out.size() - 4));
    if (out.size() > UINT32_MAX) return false;
    return holder.Write(out.data(), static_cast<uint32_t>(out.size()));
}

// ---- Reading

namespace {

bool ReadElement(WireReader& r, uint8_t kind, CNValue& value, uint32_t i) {
    switch (kind) {
        case 1: {
            uint8_t b = 0;
            if (!r.ReadU8(b)) return false;
            value.SetBoolAt(b != 0 ? 1 : 0, i);
            return true;
        }
        case 2: {
            double d = 0.0;
            if (!r.ReadDouble(d)) return false;
            value.SetNumberAt(d, i);
            return true;
        }
        case 3: {
            std::u16string text;
            if (!r.ReadText(text)) return false;
            value.SetStringAt(text, i);
            return true;
        }
        case 4: {
            uint64_t t = 0;
            if (!r.ReadU64(t)) return false;
            value.SetTimeAt(t, i);
            return true;
        }
        default:
            return true;  // no payload; the element stays empty
    }
}

// The least number of bytes an element of this kind takes, kind byte not counted.
uint32_t MinPayload(uint8_t kind) {
    switch (kind) {
        case 1:
            return 1;
        case 2:
        case 4:
            return 8;
        case 3:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

bool ReadWireValue(WireReader& r, CNValue& value) {
    value.Clear();
    auto fail = [&] {
        r.Fail();
        value.Clear();
        return false;
    };

    uint8_t shape = 0;
    if (!r.ReadU8(shape)) return fail();
    std::vector<uint32_t> sizes;
    uint64_t count = 0;
    if (shape == kShapeSingle) {
        count = 1;
    } else if (shape != kShapeNone) {
        // Each size needs four bytes, so the loop is bounded by the input.
        if (uint64_t{shape} * 4 > r.GetRemaining()) return fail();
        sizes.resize(shape);
        count = 1;
        // The sizes in front of a zero still shape an empty value (a 5 x 0 table prints five
        // empty rows), so each size is bounded on its own, not only through the product.
        uint64_t cells = 1;
        const uint64_t cellCap =
            std::min<uint64_t>(CNValue::GetMaxElementCount(), kMaxBareWireElements + r.GetRemaining());
        for (uint32_t& s : sizes) {
            if (!r.ReadU32(s)) return fail();
            if (s > CNValue::GetMaxElementCount()) return fail();
            count *= s;
            if (count > UINT32_MAX) count = uint64_t{UINT32_MAX} + 1;  // impossible either way
            if (s != 0) cells *= s;
            if (cells > cellCap) return fail();
        }
    }
    uint8_t quality = 0;
    if (!r.ReadU8(quality)) return fail();

    if (count > 0) {
        // Before allocating: the remaining bytes must be able to hold count elements.
        uint8_t first = 0;
        if (!r.PeekU8(first)) return fail();
        const bool compact = (first & kCompactBit) != 0;
        const uint8_t compactKind = static_cast<uint8_t>(first & 0x7F);
        const uint64_t perElement = compact ? MinPayload(compactKind) : 1;  // the kind byte at least
        const uint64_t available = r.GetRemaining() - (compact ? 1 : 0);
        if (perElement == 0) {
            if (count > uint64_t{kMaxBareWireElements} + available) return fail();
        } else if (count > available / perElement) {
            return fail();
        }

        bool made = false;
        if (shape == kShapeSingle) {
            made = value.SetDimensions(1, nullptr);
        } else {
            made = value.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data());
        }
        if (!made) return fail();
        value.SetQuality(quality);

        if (compact) r.Skip(1);
        for (uint32_t i = 0; i < value.GetElementCount(); ++i) {
            uint8_t kind = compactKind;
            if (!compact && !r.ReadU8(kind)) return fail();
            if (!ReadElement(r, kind, value, i)) return fail();
        }
        return true;
    }

    // No elements: keep the shape's sizes (a 0 x 3 array stays 0 x 3), then take the kind byte
    // of the empty value when one follows.
    if (!sizes.empty() && !(sizes.size() == 1 && sizes[0] == 0)) {
        if (!value.SetDimensions(static_cast<uint16_t>(sizes.size()), sizes.data())) return fail();
    }
    value.SetQuality(quality);
    uint8_t next = 0;
    if (r.PeekU8(next) && (next & kCompactBit) != 0) r.Skip(1);
    return true;
}

}  // namespace net

uint32_t ReadValueFromPacket(const uint8_t* data, uint32_t size, CNValue& value) {
    net::WireReader r(data, size);
    if (!net::ReadWireValue(r, value)) return 0;
    return static_cast<uint32_t>(r.GetOffset());
}
