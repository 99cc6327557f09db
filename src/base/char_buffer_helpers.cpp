// Character-buffer helpers: plain loops over zero-terminated UTF-16 texts.
#include "base/char_buffer_helpers.h"

#include <algorithm>
#include <string_view>

namespace {

std::u16string_view View(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// The value of ch as a digit of the base, or -1.
int DigitValue(char16_t ch, int base) {
    if (base < 2) return -1;
    if (ch >= u'0' && ch <= u'9') {
        const int value = ch - u'0';
        return value < base ? value : -1;
    }
    if (base <= 10) return -1;
    for (char16_t first : {u'a', u'A'}) {
        if (ch >= first && ch - first < base - 10) return 10 + (ch - first);
    }
    return -1;
}

}  // namespace

int FindCharN(const char16_t* text, char16_t ch, int n, bool forward) {
    const std::u16string_view view = View(text);
    if (view.empty() || n < 0) return -1;
    int seen = 0;
    const int length = static_cast<int>(view.size());
    for (int step = 0; step < length; ++step) {
        const int i = forward ? step : length - 1 - step;
        if (view[static_cast<size_t>(i)] == ch && seen++ == n) return i;
    }
    return -1;
}

int FindFirstOf(const char16_t* text, const char16_t* set) {
    const std::u16string_view view = View(text);
    const std::u16string_view chars = View(set);
    if (view.empty() || chars.empty()) return -1;
    const size_t at = view.find_first_of(chars);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

int ContainsAnyOf(const char16_t* text, const char16_t* set) { return FindFirstOf(text, set) >= 0 ? 1 : 0; }

int StrEqual(const char16_t* a, const char16_t* b) { return a && b && View(a) == View(b) ? 1 : 0; }

int StrEqualN(const char16_t* a, const char16_t* b, int n) {
    if (n < 1) return 1;
    const std::u16string_view x = View(a).substr(0, static_cast<size_t>(n));
    const std::u16string_view y = View(b).substr(0, static_cast<size_t>(n));
    return x == y ? 1 : 0;
}

int StrCompare(const char16_t* a, const char16_t* b) {
    const int result = View(a).compare(View(b));
    return result == 0 ? 0 : (result > 0 ? 1 : -1);
}

int StrCopyN(char16_t* destination, const char16_t* source, int n, bool terminate) {
    if (n == 0) {
        const std::u16string_view view = View(source);
        view.copy(destination, view.size());
        destination[view.size()] = 0;
        return static_cast<int>(view.size());
    }
    if (n < 0) {
        if (terminate) destination[0] = 0;
        return 0;
    }
    for (int i = 0; i < n; ++i) destination[i] = source[i];
    if (terminate) destination[n] = 0;
    return n;
}

int StrCopyMax(char16_t* destination, const char16_t* source, int max, bool terminate) {
    if (max == 0) return StrCopyN(destination, source, 0, true);
    if (max < 0) {
        if (terminate) destination[0] = 0;
        return 0;
    }
    int count = 0;
    while (source && count < max && source[count] != 0) {
        destination[count] = source[count];
        ++count;
    }
    if (terminate) destination[count] = 0;
    return count;
}

int StrLeft(char16_t* destination, const char16_t* source, int n) {
    const std::u16string_view view = View(source);
    const size_t count = n < 1 ? 0 : std::min(static_cast<size_t>(n), view.size());
    view.copy(destination, count);
    destination[count] = 0;
    return static_cast<int>(count);
}

int StrRight(char16_t* destination, const char16_t* source, int n) {
    const std::u16string_view view = View(source);
    const size_t count = n < 1 ? 0 : std::min(static_cast<size_t>(n), view.size());
    view.substr(view.size() - count).copy(destination, count);
    destination[count] = 0;
    return static_cast<int>(count);
}

void CopyBeforeChar(char16_t* destination, const char16_t* source, char16_t ch) {
    std::u16string_view view = View(source);
    view = view.substr(0, view.find(ch));
    view.copy(destination, view.size());
    destination[view.size()] = 0;
}

void CopyAfterChar(char16_t* destination, const char16_t* source, char16_t ch) {
    std::u16string_view view = View(source);
    const size_t at = view.find(ch);
    view = at == std::u16string_view::npos ? std::u16string_view() : view.substr(at + 1);
    view.copy(destination, view.size());
    destination[view.size()] = 0;
}

void StripEnclosingChars(char16_t* text, char16_t open, char16_t close) {
    if (!text) return;
    size_t length = View(text).size();
    if (length > 0 && text[length - 1] == close) text[--length] = 0;
    if (length > 0 && text[0] == open) {
        for (size_t i = 0; i < length; ++i) text[i] = text[i + 1];
    }
}

int IsDigitOfBase(char16_t ch, int16_t base) { return DigitValue(ch, base) >= 0 ? 1 : 0; }

int IsNumberTextOfBase(const char16_t* text, int16_t base, bool allowMinus, bool allowPoint) {
    const std::u16string_view view = View(text);
    bool sawPoint = false;
    for (size_t i = 0; i < view.size(); ++i) {
        const char16_t c = view[i];
        if (c == u'-' && i == 0 && allowMinus) continue;
        if (c == u'.' && allowPoint && !sawPoint && i > 0 && !(i == 1 && view[0] == u'-')) {
            sawPoint = true;
            continue;
        }
        if (DigitValue(c, base) < 0) return 0;
    }
    return 1;
}

int NumberToText(char16_t* destination, uint32_t value, int16_t width, int16_t base) {
    if (width > 29 || (width < 1 && width != -1) || base < 2) {
        destination[0] = 0;
        return 0;
    }
    const uint32_t radix = static_cast<uint32_t>(base);
    int digits = width;
    if (digits == -1) {
        digits = 1;
        for (uint32_t rest = value / radix; rest != 0; rest /= radix) ++digits;
    }
    uint32_t rest = value;
    for (int i = digits - 1; i >= 0; --i) {
        const uint32_t digit = rest % radix;
        rest /= radix;
        destination[i] = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'A' + (digit - 10));
    }
    destination[digits] = 0;
    return digits;
}

uint32_t TextToNumber(const char16_t* text, int16_t base) {
    const std::u16string_view view = View(text);
    if (view.empty() || view.size() > 10) return 0;
    uint32_t value = 0;
    for (char16_t c : view) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return 0;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    return value;
}

uint32_t PowerOfTen(int32_t n) {
    uint32_t value = 1;
    // From 10^32 on the low 32 bits are all zero.
    for (int32_t i = 0; i < n && i < 32; ++i) value *= 10u;
    return value;
}
