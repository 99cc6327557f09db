// The key-text reader: modifier prefixes, the table of named keys, and the characters of the
// US layout with the Shift state they need. Not here: the windowing system's key numbers.
#include "browser/methods/key_texts.h"

#include <iterator>

#include "platform/key_codes.h"

namespace browser {

namespace {

namespace vk = platform::vk;

struct NamedKey {
    std::u16string_view name;
    int32_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {u"{BS}", vk::kBack},
    {u"{TAB}", vk::kTab},
    {u"{ENTER}", vk::kReturn},
    {u"{LEFT}", vk::kLeft},
    {u"{RIGHT}", vk::kRight},
    {u"{UP}", vk::kUp},
    {u"{DOWN}", vk::kDown},
    {u"{DEL}", vk::kDelete},
    {u"{END}", vk::kEnd},
    {u"{HOME}", vk::kHome},
    {u"{CLEAR}", vk::kClear},
    {u"{PAUSE}", vk::kPause},
    {u"{CAPSLOCK}", vk::kCapital},
    {u"{ESC}", vk::kEscape},
    {u"{PAGEUP}", vk::kPrior},
    {u"{PAGEDOWN}", vk::kNext},
    {u"{PRINTSCREEN}", vk::kSnapshot},
    {u"{LWIN}", vk::kLWin},
    {u"{RWIN}", vk::kRWin},
    {u"{APPS}", vk::kApps},
    {u"{F1}", vk::kF1},
    {u"{F2}", vk::kF1 + 1},
    {u"{F3}", vk::kF1 + 2},
    {u"{F4}", vk::kF1 + 3},
    {u"{F5}", vk::kF1 + 4},
    {u"{F6}", vk::kF1 + 5},
    {u"{F7}", vk::kF1 + 6},
    {u"{F8}", vk::kF1 + 7},
    {u"{F9}", vk::kF1 + 8},
    {u"{F10}", vk::kF1 + 9},
    {u"{F11}", vk::kF1 + 10},
    {u"{F12}", vk::kF1 + 11},
};
// Twenty named keys and F1 to F12.
static_assert(std::size(kNamedKeys) == 32);

// The punctuation keys of the US layout: the character typed without and with Shift.
struct PunctuationKey {
    char16_t plain;
    char16_t shifted;
    int32_t code;
};

constexpr PunctuationKey kPunctuationKeys[] = {
    {u';', u':', vk::kOem1},      {u'=', u'+', vk::kOemPlus}, {u',', u'<', vk::kOemComma}, {u'-', u'_', vk::kOemMinus},
    {u'.', u'>', vk::kOemPeriod}, {u'/', u'?', vk::kOem2},    {u'`', u'~', vk::kOem3},     {u'[', u'{', vk::kOem4},
    {u'\\', u'|', vk::kOem5},     {u']', u'}', vk::kOem6},    {u'\'', u'"', vk::kOem7},
};
static_assert(std::size(kPunctuationKeys) == 11);

// The digit keys' shifted characters, from '0' to '9'.
constexpr std::u16string_view kShiftedDigits = u")!@#$%^&*(";

// The key (and Shift) that types the character on the US layout; 0 when no key types it.
uint32_t CharacterKeyCode(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<uint32_t>(c - u'a' + u'A');
    if (c >= u'A' && c <= u'Z') return kKeyShift | static_cast<uint32_t>(c);
    if (c >= u'0' && c <= u'9') return static_cast<uint32_t>(c);
    const size_t digit = kShiftedDigits.find(c);
    if (digit != std::u16string_view::npos) return kKeyShift | static_cast<uint32_t>(u'0' + digit);
    for (const PunctuationKey& key : kPunctuationKeys) {
        if (c == key.plain) return static_cast<uint32_t>(key.code);
        if (c == key.shifted) return kKeyShift | static_cast<uint32_t>(key.code);
    }
    switch (c) {
        case u' ':
            return vk::kSpace;
        case u'\b':
            return vk::kBack;
        case u'\t':
            return vk::kTab;
        case u'\r':
            return vk::kReturn;
        case u'\n':
            return kKeyCtrl | vk::kReturn;
        case u'\x1B':
            return vk::kEscape;
        default:
            return 0;
    }
}

// Drops the prefix from the front of text and adds its bit; nothing when text does not start
// with it.
void TakePrefix(std::u16string_view& text, std::u16string_view prefix, uint32_t bit, uint32_t& modifiers) {
    if (!text.starts_with(prefix)) return;
    text.remove_prefix(prefix.size());
    modifiers |= bit;
}

}  // namespace

uint32_t KeyTextToKeyCode(std::u16string_view text) {
    uint32_t modifiers = 0;
    TakePrefix(text, u"{SHIFT}+", kKeyShift, modifiers);
    TakePrefix(text, u"{CTRL}+", kKeyCtrl, modifiers);
    TakePrefix(text, u"{ALT}+", kKeyAlt, modifiers);
    for (const NamedKey& key : kNamedKeys) {
        if (text == key.name) return static_cast<uint32_t>(key.code) | modifiers;
    }
    const uint32_t code = text.empty() ? 0 : CharacterKeyCode(text.front());
    // Without a key there is nothing to press, so the modifiers alone are no key code either.
    return code == 0 ? 0 : code | modifiers;
}

}  // namespace browser
