// Text fields, list items, hex dumps and XML escapes on platform::String.
#include "base/text_field_helpers.h"

#include <string>

#include "base/char_buffer_helpers.h"
#include "platform/string_format.h"

using platform::String;

namespace {

std::u16string_view View(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

}  // namespace

String TextBeforeChar(const String& text, char16_t ch) {
    const int at = text.Find(ch);
    return at < 0 ? text : text.Left(at);
}

String TextAfterChar(const String& text, char16_t ch) {
    const int at = text.Find(ch);
    return at < 0 ? String() : text.Mid(at + 1);
}

String GetDelimitedField(const String& text, int n, char16_t separator) {
    if (n < 0) return {};
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int at = text.Find(separator, start);
        if (at < 0) return {};
        start = at + 1;
    }
    const int end = text.Find(separator, start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

int SplitAtChar(const String& text, String& left, String& right, char16_t separator) {
    left.Empty();
    right.Empty();
    if (text.IsEmpty()) return 0;
    const int at = text.Find(separator);
    if (at < 0) {
        left = text;
        return 3;
    }
    if (at == 0) {
        left = text;
        right = text.Mid(1);
        return 2;
    }
    left = text.Left(at);
    right = text.Mid(at + 1);
    return 1;
}

void SplitFirstToken(String& token, String& text, char16_t separator) {
    const int at = text.Find(separator);
    if (at < 0) {
        token = text;
        text.Empty();
    } else {
        token = text.Left(at);
        text = text.Mid(at + 1);
    }
    token.Trim();
    text.Trim();
}

int RemoveSection(String& text, std::u16string_view marker, char16_t endChar) {
    if (marker.empty()) return 0;
    const int at = text.Find(marker);
    if (at < 0) return 0;
    const int end = text.Find(endChar, at + static_cast<int>(marker.size()));
    text.Delete(at, end < 0 ? text.GetLength() - at : end + 1 - at);
    return 1;
}

int GetListItem(char16_t* destination, const char16_t* list, int index, char16_t separator, char16_t open,
                char16_t close, bool strip) {
    destination[0] = 0;
    const std::u16string_view view = View(list);
    const bool quotes = open != 0 && close != 0;
    if (index < 0) return 0;
    bool quoted = false;
    // Whether c splits here, keeping the quote state.
    auto splits = [&](char16_t c) {
        if (quotes) {
            if (!quoted && c == open) {
                quoted = true;
                return false;
            }
            if (quoted && c == close) {
                quoted = false;
                return false;
            }
        }
        return !quoted && c == separator;
    };
    size_t start = 0;
    for (int found = 0; found < index;) {
        if (start >= view.size()) return 0;
        if (splits(view[start++])) ++found;
    }
    size_t end = start;
    while (end < view.size() && !splits(view[end])) ++end;
    const std::u16string_view item = view.substr(start, end - start);
    item.copy(destination, item.size());
    destination[item.size()] = 0;
    if (strip) StripEnclosingChars(destination, open, close);
    return 1;
}

void FindListItemByPrefix(char16_t* destination, const char16_t* list, const char16_t* key, char16_t separator,
                          bool tailOnly) {
    destination[0] = 0;
    const std::u16string_view view = View(list);
    const std::u16string_view prefix = View(key);
    int items = 1;
    for (char16_t c : view)
        if (c == separator) ++items;
    std::u16string item(view.size() + 1, u'\0');
    for (int i = 0; i < items; ++i) {
        if (!GetListItem(item.data(), list, i, separator, 0, 0, false)) break;
        const std::u16string_view found(item.c_str());
        if (found.size() < prefix.size() || found.substr(0, prefix.size()) != prefix) continue;
        const std::u16string_view result = tailOnly ? found.substr(prefix.size()) : found;
        result.copy(destination, result.size());
        destination[result.size()] = 0;
        return;
    }
}

String& FormatHexText(String& out, const void* data, int count, int elementSize, bool style) {
    out.Empty();
    if (!data || count < 1 || (elementSize != 1 && elementSize != 2 && elementSize != 4)) return out;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        const uint8_t* p = bytes + static_cast<size_t>(i) * static_cast<size_t>(elementSize);
        if (elementSize == 1) {
            if (style)
                platform::AppendFormat(out, last ? u"0x%02X" : u"0x%02X,", p[0]);
            else
                platform::AppendFormat(out, last ? u"%02X" : u"%02X ", p[0]);
        } else if (elementSize == 2) {
            platform::AppendFormat(out, u"%04X", static_cast<uint32_t>(p[0] | (p[1] << 8)));
        } else {
            const uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            platform::AppendFormat(out, u"%08X", value);
        }
    }
    return out;
}

void XmlEscapeInPlace(String& text) {
    text.Replace(u"&", u"&amp;");
    text.Replace(u"\"", u"&quot;");
    text.Replace(u"<", u"&lt;");
    text.Replace(u">", u"&gt;");
    text.Replace(u"'", u"&#39;");
    text.Replace(u"\r\n", u"%cret%");
    text.Replace(u"\n", u"%ret%");
}

void XmlUnescapeInPlace(String& text) {
    text.Replace(u"&quot;", u"\"");
    text.Replace(u"&lt;", u"<");
    text.Replace(u"&gt;", u">");
    text.Replace(u"&#39;", u"'");
    text.Replace(u"&amp;", u"&");
    text.Replace(u"%cret%", u"\r\n");
    text.Replace(u"%ret%", u"\n");
}

String XmlEscaped(String text) {
    XmlEscapeInPlace(text);
    return text;
}

String XmlUnescaped(String text) {
    XmlUnescapeInPlace(text);
    return text;
}
