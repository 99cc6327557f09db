// Parameter texts: the scan for one key, the map of all pairs, and the value conversions the
// two share.
#include "base/param_text.h"

#include "base/char_buffer_helpers.h"
#include "platform/number_text.h"

using platform::String;

namespace {

// Built before the program starts, as every parameter function takes its first character.
const String kParamSeparator(u"+");

// The conversions of a non-empty value text, one per value type.
void Convert(const String& text, bool& value) {
    const char16_t first = text.GetAt(0);
    value = first == u'Y' || first == u'y';
}
void Convert(const String& text, uint8_t& value) { value = static_cast<uint8_t>(platform::Atol(text.view())); }
void Convert(const String& text, int16_t& value) { value = static_cast<int16_t>(platform::Atol(text.view())); }
void Convert(const String& text, uint16_t& value) { value = static_cast<uint16_t>(platform::Atol(text.view())); }
void Convert(const String& text, int32_t& value) { value = platform::Atol(text.view()); }
void Convert(const String& text, uint32_t& value) { value = static_cast<uint32_t>(platform::Atoi64(text.view())); }
void Convert(const String& text, double& value) { value = platform::Atof(text.view()); }
void Convert(const String& text, String& value) { value = text; }
void Convert(const String& text, char16_t* value) { StrCopyN(value, text.c_str(), 0, true); }

template <typename T, typename D>
void SetDefault(T& value, const D& defaultValue) {
    value = defaultValue;
}
void SetDefault(char16_t* value, std::u16string_view defaultValue) {
    StrCopyN(value, String(defaultValue).c_str(), 0, true);
}
void SetDefault(String& value, std::u16string_view defaultValue) { value = String(defaultValue); }

template <typename T, typename D>
int GetTyped(const String& key, const String& text, T&& value, const D& defaultValue) {
    String found;
    const int result = GetParam(found, text, key);
    if (found.IsEmpty())
        SetDefault(value, defaultValue);
    else
        Convert(found, value);
    return result;
}

}  // namespace

String GetParamSeparator() { return kParamSeparator; }

int GetParam(String& out, const String& text, const String& key) {
    out.Empty();
    const char16_t separator = kParamSeparator.GetAt(0);
    const std::u16string_view view = text.view();
    const std::u16string wanted = key.str() + u'=';
    bool quoted = false;
    for (size_t i = 0; i < view.size(); ++i) {
        const char16_t c = view[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (c != separator || quoted) continue;
        if (view.substr(i + 1, wanted.size()) != wanted) {
            ++i;  // scanning goes on after the character that followed the separator
            continue;
        }
        const size_t start = i + 1 + wanted.size();
        if (start < view.size() && view[start] == u'\'') {
            const size_t close = view.find(u'\'', start + 1);
            if (close == std::u16string_view::npos) return 0;
            out = String(view.substr(start + 1, close - start - 1));
        } else {
            const size_t end = view.find(separator, start);
            out =
                String(view.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        }
        return 1;
    }
    return 0;
}

int CountParams(const String& text) {
    const char16_t separator = kParamSeparator.GetAt(0);
    int count = 0;
    bool quoted = false;
    for (char16_t c : text.view()) {
        if (c == u'\'')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

int GetParamValue(const String& key, const String& text, bool& value, bool defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, uint8_t& value, uint8_t defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, int16_t& value, int16_t defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, uint16_t& value, uint16_t defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, int32_t& value, int32_t defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, uint32_t& value, uint32_t defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, double& value, double defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, char16_t* value, std::u16string_view defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}
int GetParamValue(const String& key, const String& text, String& value, std::u16string_view defaultValue) {
    return GetTyped(key, text, value, defaultValue);
}

// ---- CQParamMap

void CQParamMap::Parse(const String& text) {
    const char16_t separator = kParamSeparator.GetAt(0);
    const std::u16string_view view = text.view();
    size_t i = view.find(separator);
    while (i != std::u16string_view::npos) {
        const size_t equals = view.find(u'=', i + 1);
        if (equals == std::u16string_view::npos) return;
        const String key(view.substr(i + 1, equals - i - 1));
        const size_t start = equals + 1;
        if (start < view.size() && view[start] == u'\'') {
            const size_t close = view.find(u'\'', start + 1);
            if (close == std::u16string_view::npos) return;
            m_pairs[key] = String(view.substr(start + 1, close - start - 1));
            i = view.find(separator, close + 1);
        } else {
            const size_t end = view.find(separator, start);
            m_pairs[key] =
                String(view.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
            i = end;
        }
    }
}

namespace {

template <typename T, typename D>
int MapValue(const std::map<String, String>& pairs, const String& key, T&& value, const D& defaultValue) {
    const auto it = pairs.find(key);
    if (it == pairs.end()) return 0;
    if (it->second.IsEmpty())
        SetDefault(value, defaultValue);
    else
        Convert(it->second, value);
    return 1;
}

}  // namespace

int CQParamMap::GetValue(const String& key, const String&, bool& value, bool defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, uint8_t& value, uint8_t defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, int16_t& value, int16_t defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, uint16_t& value, uint16_t defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, int32_t& value, int32_t defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, uint32_t& value, uint32_t defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, double& value, double defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, char16_t* value, std::u16string_view defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
int CQParamMap::GetValue(const String& key, const String&, String& value, std::u16string_view defaultValue) const {
    return MapValue(m_pairs, key, value, defaultValue);
}
