// CNTextFormat: how a number typed by an operator is read, checked and written back, from one
// setting text (V1: the record's own digit pattern, limits, radix and options; V2: a reference
// into the project's number-format table plus limits). A plain value record on the UI thread.
// Not here: the edit windows that own one, or the number-format language itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"
#include "util/number_format_ops.h"

class CNTextFormat {
public:
    // Values of Kind; any other value makes every operation answer negatively.
    static constexpr int32_t kKindV1 = 0;
    static constexpr int32_t kKindV2 = 1;

    // The record's own small language.
    struct FORMATV1 {
        int32_t Radix = 10;          // 2, 8, 10 or 16
        bool UpperCaseHex = false;   // radix 16: A-F in capitals
        int32_t IntegerDigits = -1;  // -1 any; N: zero-padded width / most digits typed
        int32_t DecimalPlaces = -1;  // -1 free (up to 8 written); 0 none; N exactly N
        bool HasMax = false;
        bool HasMin = false;
        double Max = 0.0;
        double Min = 0.0;
        bool Grouping = false;        // thousands separators written, ',' removed before reading
        bool AllowEmpty = false;      // the empty text is acceptable
        bool CheckOnEnter = false;    // true: range checked on commit; false: while typing, clamped
        int32_t MessageLanguage = 0;  // 0 none, 1 by Language, 2 English, 3 Japanese
        platform::String Message;     // the last refusal; kept by an accepted check
    };

    // A reference into the project's number-format table, with limits.
    struct FORMATV2 {
        platform::String FormatName = u"@NUMBER";
        int32_t DecimalPlaces = -1;  // -1: the format's own
        bool HasMax = false;
        bool HasMin = false;
        double Max = 0.0;
        double Min = 0.0;
        // The project root's table, set by the owner; not owned, may be null.
        util::NumberFormatOps::NUMBERFORMATTABLE* Formats = nullptr;
    };

    // A new record reads as if it had been given the empty setting (V2, "@NUMBER", no limits).
    CNTextFormat() = default;

    // Parses a setting and replaces Kind and the selected record's fields; the other record,
    // Language and V2.Formats are kept. Never fails: missing or malformed pieces take defaults.
    void Set(std::u16string_view setting);

    // True when the text is acceptable; false when refused or Kind is unknown. V1 may write
    // its Message on a refusal.
    bool Check(std::u16string_view text);
    // The number the text stands for; 0 for a text that holds no number or an unknown Kind.
    double GetNumber(std::u16string_view text) const;
    // The text in its shown form; empty for an unknown Kind (and for an empty text that may
    // stay empty).
    platform::String Format(std::u16string_view text) const;
    // The number in its shown form; empty for an unknown Kind or an unknown V2 format name.
    platform::String FormatValue(double value) const;
    // True when the owner is to run Check on commit: always for V2, for V1 in "ENTER" mode;
    // false for an unknown Kind.
    bool ValidatesOnCommit() const;
    // True when Kind is V1 and it asks for messages; false otherwise.
    bool ShowsMessage() const;
    // V1's Message for Kind V1; the empty text otherwise.
    platform::String GetMessage() const;
    // True when a text being typed is to be refused at once (V1 in "TYPING" mode with both
    // limits, number outside them); false otherwise, always for V2.
    bool RejectsWhileTyping(std::u16string_view text) const;

    // True when the character is a digit of the radix (2, 8, 10 or 16); false for any other
    // radix.
    static bool IsDigitOfRadix(char16_t ch, int32_t radix);
    // True when some character of the text is a digit of the radix; false for an empty text
    // or a radix other than 2, 8, 10 and 16.
    static bool HasDigitOfRadix(std::u16string_view text, int32_t radix);

    int32_t Kind = kKindV2;
    FORMATV1 V1;
    FORMATV2 V2;
    // Locale name set by the owner ("ja-JP", "en"); picks the message language by locale.
    platform::String Language = u"en";
};

// The same digit tests for callers that name them without the class.
inline bool IsDigitOfRadix(char16_t ch, int32_t radix) { return CNTextFormat::IsDigitOfRadix(ch, radix); }
inline bool HasDigitOfRadix(std::u16string_view text, int32_t radix) {
    return CNTextFormat::HasDigitOfRadix(text, radix);
}
