// CQGlobal's registry values: the value objects' codecs and common scheme, and the one-shot
// reads and writes with their two error texts. Processes and printing are in
// registry_process.cpp.
#include "util/registry_ops.h"

#include <algorithm>

#include "platform/string_format.h"
#include "util/text_ops.h"

namespace util {

namespace {

using platform::RegistryRoot;
using platform::RegistryStatus;
using platform::RegistryValue;
using platform::String;

constexpr char16_t kPathError[] = u"Unable to Access the Registry Path :- %s";
constexpr char16_t kKeyError[] = u"Unable to Access the Registry Key :- %s :: %s";

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads the stored data as a query into a 4-byte buffer holding out: a shorter value replaces
// only the low bytes; false, out untouched, when the data is larger.
bool ReadDword(const RegistryValue& stored, uint32_t& out) {
    if (stored.data.size() > 4) return false;
    uint8_t bytes[4] = {uint8_t(out), uint8_t(out >> 8), uint8_t(out >> 16), uint8_t(out >> 24)};
    std::copy(stored.data.begin(), stored.data.end(), bytes);
    out = Le32(bytes);
    return true;
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The full value path split as the value objects do: leading '\' removed, the key path before the
// last '\' (trailing '\' removed), the value name after it.
void SplitValuePath(std::u16string_view fullPath, String& keyPath, String& valueName) {
    while (!fullPath.empty() && fullPath.front() == u'\\') fullPath.remove_prefix(1);
    const size_t last = fullPath.rfind(u'\\');
    if (last == std::u16string_view::npos) {
        keyPath.Empty();
        valueName = String(fullPath);
        return;
    }
    std::u16string_view key = fullPath.substr(0, last);
    while (!key.empty() && key.back() == u'\\') key.remove_suffix(1);
    keyPath = String(key);
    valueName = String(fullPath.substr(last + 1));
    valueName.Trim(u"\\");
}

bool WriteValue(RegistryRoot root, const String& keyPath, const String& valueName, const RegistryValue& value) {
    auto& store = platform::GetRegistryStore();
    return store.CreateKey(root, keyPath.view()) == RegistryStatus::Ok &&
           store.SetValue(root, keyPath.view(), valueName.view(), value) == RegistryStatus::Ok;
}

// Reads a value for a one-shot call: the stored value, or false with the error text set.
bool ReadForCall(RegistryRoot root, const String& keyPath, const String& valueName, RegistryValue& value,
                 String& error) {
    auto& store = platform::GetRegistryStore();
    if (store.OpenKey(root, keyPath.view()) != RegistryStatus::Ok) {
        error = platform::Format(kPathError, keyPath);
        return false;
    }
    if (store.QueryValue(root, keyPath.view(), valueName.view(), value) != RegistryStatus::Ok) {
        error = platform::Format(kKeyError, keyPath, valueName);
        return false;
    }
    return true;
}

bool WriteForCall(RegistryRoot root, const String& keyPath, const String& valueName, const RegistryValue& value,
                  String& error) {
    auto& store = platform::GetRegistryStore();
    if (store.CreateKey(root, keyPath.view()) != RegistryStatus::Ok) {
        error = platform::Format(kPathError, keyPath);
        return false;
    }
    if (store.SetValue(root, keyPath.view(), valueName.view(), value) != RegistryStatus::Ok) {
        error = platform::Format(kKeyError, keyPath, valueName);
        return false;
    }
    return true;
}

}  // namespace

// ---- Codecs

namespace detail {

bool RegDwordCodec::Decode(const RegistryValue& stored, Value& cached) { return ReadDword(stored, cached); }
RegistryValue RegDwordCodec::Encode(const Value& value) { return platform::MakeRegistryDword(value); }

bool RegStringCodec::Decode(const RegistryValue& stored, Value& cached) {
    cached = String(platform::RegistryValueText(stored));
    return true;
}
RegistryValue RegStringCodec::Encode(const Value& value) { return platform::MakeRegistryString(value.view()); }

bool RegWStringCodec::Decode(const RegistryValue& stored, Value& cached) {
    cached = platform::RegistryValueText(stored);
    return true;
}
RegistryValue RegWStringCodec::Encode(const Value& value) { return platform::MakeRegistryString(value); }

bool RegStringListCodec::Decode(const RegistryValue& stored, Value& cached) {
    const std::u16string text = platform::RegistryValueText(stored);
    cached.clear();
    if (text.empty()) return true;
    TextSplitOptions options;
    options.trim = true;
    TextOps::SplitString(std::u16string_view(text), u"\n", cached, options);
    return true;
}
RegistryValue RegStringListCodec::Encode(const Value& value) {
    std::u16string joined;
    for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) joined += u'\n';
        joined += value[i].view();
    }
    return platform::MakeRegistryString(joined);
}

bool RegBinary8Codec::Decode(const RegistryValue& stored, Value& cached) {
    if (stored.data.size() < 8) return false;
    cached = {Le32(stored.data.data()), Le32(stored.data.data() + 4)};
    return true;
}
RegistryValue RegBinary8Codec::Encode(const Value& value) {
    RegistryValue stored;
    stored.type = platform::RegistryType::Binary;
    PutLe32(stored.data, value[0]);
    PutLe32(stored.data, value[1]);
    return stored;
}

bool RegRectCodec::Decode(const RegistryValue& stored, Value& cached) {
    if (stored.data.size() > 16) return false;
    std::vector<uint8_t> bytes;
    for (int32_t v : {cached.left, cached.top, cached.right, cached.bottom}) PutLe32(bytes, static_cast<uint32_t>(v));
    std::copy(stored.data.begin(), stored.data.end(), bytes.begin());
    cached = {static_cast<int32_t>(Le32(&bytes[0])), static_cast<int32_t>(Le32(&bytes[4])),
              static_cast<int32_t>(Le32(&bytes[8])), static_cast<int32_t>(Le32(&bytes[12]))};
    return true;
}
RegistryValue RegRectCodec::Encode(const Value& value) {
    RegistryValue stored;
    stored.type = platform::RegistryType::Binary;
    for (int32_t v : {value.left, value.top, value.right, value.bottom}) PutLe32(stored.data, static_cast<uint32_t>(v));
    return stored;
}

// ---- The common scheme

template <typename Codec>
RegistryValueObject<Codec>::RegistryValueObject(std::u16string_view fullPath, Value defaultValue, bool always,
                                                RegistryRoot root)
    : m_root(root), m_default(std::move(defaultValue)), m_always(always) {
    SplitValuePath(fullPath, m_keyPath, m_valueName);
    ReadNow();
}

template <typename Codec>
bool RegistryValueObject<Codec>::ReadNow() {
    RegistryValue stored;
    if (platform::GetRegistryStore().QueryValue(m_root, m_keyPath.view(), m_valueName.view(), stored) !=
        RegistryStatus::Ok)
        return false;
    if (!Codec::Decode(stored, m_value)) return false;
    m_read = true;
    return true;
}

template <typename Codec>
typename RegistryValueObject<Codec>::Value RegistryValueObject<Codec>::Read() {
    return ReadNow() ? m_value : m_default;
}

template <typename Codec>
const typename RegistryValueObject<Codec>::Value& RegistryValueObject<Codec>::Current() {
    if (m_read && !m_always) return m_value;
    return ReadNow() ? m_value : m_default;
}

template <typename Codec>
typename RegistryValueObject<Codec>::Value RegistryValueObject<Codec>::Get() {
    return Current();
}

template <typename Codec>
void RegistryValueObject<Codec>::Assign(const Value& value) {
    if (!m_always && value == m_value && (!Codec::kSkipNeedsRead || m_read)) return;
    m_value = value;
    if (WriteValue(m_root, m_keyPath, m_valueName, Codec::Encode(m_value))) m_read = true;
}

template class RegistryValueObject<RegDwordCodec>;
template class RegistryValueObject<RegStringCodec>;
template class RegistryValueObject<RegWStringCodec>;
template class RegistryValueObject<RegStringListCodec>;
template class RegistryValueObject<RegBinary8Codec>;
template class RegistryValueObject<RegRectCodec>;

}  // namespace detail

// ---- One-shot calls

RegistryRoot RegistryOps::ParseRegistryRoot(std::u16string_view name, RegistryRoot defaultRoot) {
    return platform::RegistryRootFromName(name).value_or(defaultRoot);
}

bool RegistryOps::RegReadString(RegistryRoot root, const String& keyPath, const String& valueName, String& text,
                                String& error) {
    RegistryValue value;
    if (!ReadForCall(root, keyPath, valueName, value, error)) return false;
    // The value must fit a buffer of 256 bytes; one that fills it without a terminator ends there.
    if (value.data.size() > 256) {
        error = platform::Format(kKeyError, keyPath, valueName);
        return false;
    }
    text = String(platform::RegistryValueText(value, 128));
    return true;
}

bool RegistryOps::RegWriteString(RegistryRoot root, const String& keyPath, const String& valueName, const String& text,
                                 String& error) {
    return WriteForCall(root, keyPath, valueName, platform::MakeRegistryString(text.view()), error);
}

bool RegistryOps::RegReadDword(RegistryRoot root, const String& keyPath, const String& valueName, uint32_t& number,
                               String& error) {
    RegistryValue value;
    if (!ReadForCall(root, keyPath, valueName, value, error)) return false;
    if (!ReadDword(value, number)) {
        error = platform::Format(kKeyError, keyPath, valueName);
        return false;
    }
    return true;
}

bool RegistryOps::RegWriteDword(RegistryRoot root, const String& keyPath, const String& valueName, uint32_t number,
                                String& error) {
    return WriteForCall(root, keyPath, valueName, platform::MakeRegistryDword(number), error);
}

}  // namespace util
