// Text and number helpers of CQGlobal: escapes, truth values, number texts,
// lists, splitting, patterns, hexadecimal dumps, CRC-16, strict Base64, object
// tags and the conversions of doubles to integers and to short decimal text.
// Not here: the number and date-time format language, or printf-style formatting.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

class CQRefCnt;

namespace util {

// How SplitString and SplitStringEx treat the pieces. At namespace scope because a nested
// type with member initialisers cannot be a default argument inside its own class.
struct TextSplitOptions {
    bool trim = false;       // white space off both ends of each piece
    bool skipEmpty = false;  // see each function
};

class TextOps {
public:
    // One entry of a name table; a table is an array ended by an entry with a null name,
    // and its first entry is its default.
    struct NameTableEntry {
        const char16_t* name;
        int32_t value;
    };

    enum class CaseMode { Exact, IgnoreCase };

    using SplitOptions = TextSplitOptions;

    // Whether SplitToStringArray keeps an empty piece after the last separator.
    enum class LastPiece { Keep, DropIfEmpty };

    enum class HexSpacing { Packed, Blanks };

    // ---- Escapes: each returns a new text; an empty text gives an empty text.

    // '&', '"', '<', '>', '\'' by "&amp;", "&quot;", "&lt;", "&gt;", "&#39;".
    static platform::String EscapeXml(std::u16string_view text);
    // EscapeXml, and line feeds, carriage returns and tabs as "&#10;", "&#13;", "&#9;", so that an
    // attribute value survives a parser's attribute-value normalisation.
    static platform::String EscapeXmlAttribute(std::u16string_view text);
    // The reverse, "&amp;" last, so "&amp;lt;" gives "&lt;".
    static platform::String UnescapeXml(std::u16string_view text);
    // '"' by "&quot;", ',' by "&#44;", and back.
    static platform::String EscapeQuoteComma(std::u16string_view text);
    static platform::String UnescapeQuoteComma(std::u16string_view text);
    // Line feed by "&ret;", and back.
    static platform::String EscapeLineFeed(std::u16string_view text);
    static platform::String UnescapeLineFeed(std::u16string_view text);
    // '"' by "&quot;", and back.
    static platform::String EscapeQuote(std::u16string_view text);
    static platform::String UnescapeQuote(std::u16string_view text);
    // '\' doubled, CR LF and a lone LF by backslash-n.
    static platform::String EscapeBackslashes(std::u16string_view text);
    // One left-to-right pass: "\\" gives '\', backslash-n a line feed, any other pair stays.
    static platform::String UnescapeBackslashes(std::u16string_view text);

    // Appends the text to out with \b \t \n \f \r \" \\ escaped; nothing for an empty text.
    static void EscapeCString(std::u16string_view text, platform::String& out);
    // Appends the text to out with C escapes resolved (a backslash before any other character
    // stands for it); a trailing lone backslash ends the text and adds nothing.
    static void UnescapeCString(std::u16string_view text, std::u16string& out);

    // ---- Truth values and numbers from text.

    // False for a null or empty text; "T"/"TRUE" true, "F"/"FALSE" false (any case);
    // otherwise true exactly when the text reads as a number other than 0.
    static bool StringToBool(std::u16string_view text);
    static bool StringToBool(const char16_t* text) { return text && StringToBool(std::u16string_view(text)); }
    // As StringToBool, with "Y" true and "N" false (any case) before the number test.
    static bool StringToBoolYN(std::u16string_view text);
    static bool StringToBoolYN(const char16_t* text) { return text && StringToBoolYN(std::u16string_view(text)); }
    // The mixed text for the mixed value, "T" for the true value, else "F".
    static platform::String FormatTriState(int32_t value, std::u16string_view mixedText, int32_t mixedValue,
                                           int32_t trueValue);
    // first when text equals match exactly, else second when StringToBool(text), else third.
    static int32_t ChooseByText(std::u16string_view text, std::u16string_view match, int32_t first, int32_t second,
                                int32_t third);
    // "T"/"TRUE" 1, "F"/"FALSE" 0; "0x..." an unsigned 32-bit hexadecimal number; otherwise
    // a decimal number with every ',' removed. Text that holds no number gives 0.
    static double TextToDouble(std::u16string_view text);
    // Base 10 as a double, any other base as an unsigned 32-bit number; a leading '-' negates
    // (never giving -0). Text that holds no number gives 0.
    static double TextToNumberBase(std::u16string_view text, int base);

    // ---- Lists and searching.

    // False for a null or empty text.
    static bool IsStringNotEmpty(std::u16string_view text) { return !text.empty(); }
    static bool IsStringNotEmpty(const char16_t* text) { return text && *text; }
    // 0 for an empty text.
    static int CountChar(std::u16string_view text, char16_t ch);
    // The zero-based position of word among the comma-separated items (ASCII case ignored,
    // items untrimmed); defaultIndex for an empty word or no match.
    static int FindInCommaList(std::u16string_view list, std::u16string_view word, int defaultIndex);
    static int FindInCommaList(const char16_t* list, const char16_t* word, int defaultIndex);
    // The untrimmed item at a zero-based index; empty for an empty list or an index out of range.
    static platform::String GetCommaListItem(std::u16string_view list, int index);
    static platform::String GetCommaListItem(const char16_t* list, int index) {
        return list ? GetCommaListItem(std::u16string_view(list), index) : platform::String();
    }
    // True when an element equals the text; false for an empty list.
    static bool ContainsString(const std::vector<platform::String>& list, std::u16string_view text, CaseMode mode);
    // The last index at or before length - 1 where part starts (length -1: the whole text);
    // -1 when there is none or the text is empty.
    static int ReverseFindSubstring(std::u16string_view text, std::u16string_view part, int length);
    // True when every character is an ASCII letter, digit or '_' (non-ASCII letters do not
    // count); true for an empty text.
    static bool IsIdentifierText(std::u16string_view text);
    // Every character a hexadecimal digit / a digit / a digit, '.' or '-'; true for an empty text.
    static bool IsHexText(std::u16string_view text);
    static bool IsDigitText(std::u16string_view text);
    static bool IsNumberText(std::u16string_view text);
    // The value of the first entry named exactly name, else the first entry's value.
    static int32_t LookupNameTable(const NameTableEntry* table, std::u16string_view name);
    // The name of the first entry with that value, else the first entry's name (null for an
    // empty table).
    static const char16_t* LookupValueName(const NameTableEntry* table, int32_t value);
    // Case-sensitive "%part%" (contains), "%end", "start%" or exact match; an empty pattern
    // matches everything.
    static bool MatchPercentPattern(std::u16string_view text, std::u16string_view pattern);
    // Copies the token up to separator into buffer (cut to bufferSize - 1 characters and
    // terminated) and returns the position after the separator, or of the text's terminator
    // when none followed; null for a null or empty text. bufferSize must be at least 1.
    static const char16_t* GetNextToken(const char16_t* text, char16_t* buffer, int bufferSize, char16_t separator);

    // ---- ASCII case.

    // out = text with 'a'-'z' mapped to 'A'-'Z' (upper) or 'A'-'Z' to 'a'-'z' (lower) and every
    // other unit as it is; out has room for text.size() units and may be text's own storage.
    // Whether some unit changed. Inline, four units a step as one word: a built-in's whole text
    // costs a few instructions.
    static bool MapAsciiCase(std::u16string_view text, char16_t* out, bool upper) {
        const char16_t* from = text.data();
        const size_t count = text.size();
        if (count < 4) {
            const char16_t first = upper ? u'a' : u'A';
            bool changed = false;
            for (size_t i = 0; i < count; ++i) {
                const char16_t c = from[i];
                const bool letter = static_cast<unsigned>(c - first) < 26u;
                changed |= letter;
                out[i] = static_cast<char16_t>(letter ? c ^ 0x20 : c);
            }
            return changed;
        }
        const uint64_t first = upper ? u'a' : u'A';
        uint64_t changed = 0;
        // The last word overlaps the one before it where count is no multiple of four: its units
        // are read from text again, so they map to what they mapped to.
        for (size_t i = 0;; i += 4) {
            if (i + 4 > count) i = count - 4;
            uint64_t word;
            std::memcpy(&word, from + i, sizeof word);
            const uint64_t flips = LetterCaseBits(word, first);
            changed |= flips;
            word ^= flips;
            std::memcpy(out + i, &word, sizeof word);
            if (i + 4 == count) return changed != 0;
        }
    }

    // ---- Splitting. An empty separator is not supported by SplitString or SplitToStringArray:
    // they give the whole text as one piece.

    // Empties out, then cuts the text at every separator, empty pieces included; a null text
    // gives no piece, an empty one a single empty piece unless skipEmpty is set.
    static void SplitString(std::u16string_view text, std::u16string_view separator, std::vector<platform::String>& out,
                            SplitOptions options = {});
    static void SplitString(const char16_t* text, std::u16string_view separator, std::vector<platform::String>& out,
                            SplitOptions options = {});
    // As SplitString, but skipEmpty drops every empty piece (after trimming), and an empty
    // separator gives the whole text as one piece.
    static void SplitStringEx(std::u16string_view text, std::u16string_view separator,
                              std::vector<platform::String>& out, SplitOptions options = {});
    // Appends (without emptying out) each piece; an empty text appends nothing.
    static void SplitToStringArray(std::u16string_view text, std::u16string_view separator,
                                   std::vector<platform::String>& out, LastPiece last = LastPiece::Keep);

    // ---- Dumps, checksums and Base64.

    // count elements of 1, 2 or 4 bytes (native order) as upper-case hexadecimal; empty for any
    // other element size, a null pointer or a count below 1.
    static platform::String FormatHexDump(const void* data, int count, int elementSize, HexSpacing spacing);
    // CRC-16/MODBUS with its two bytes swapped (the CRC's high byte in the low 8 bits), as the
    // protocol's frames carry it; 0xFFFF for a length below 1.
    static uint16_t Crc16Modbus(const void* data, int length);
    // Standard alphabet, '=' padding, no line breaks; empty for no bytes.
    static std::string EncodeBase64(std::span<const uint8_t> bytes);
    // Strict: no bytes for a length not a multiple of 4, a character outside the alphabet or
    // misplaced padding; decoding ends after the first padded group.
    static std::vector<uint8_t> DecodeBase64(std::string_view text);

    // ---- Object tags: "#&XXXXXXXX#" with the object's id in the live-object registry.

    // The tag of a registered object; "#&00000000#" (which reads back as null) for a null or
    // unregistered object.
    static platform::String PointerToTag(const CQRefCnt* object);
    // The live object a tag names; null for a malformed tag or an object that is gone.
    static CQRefCnt* TagToPointer(std::u16string_view text);

    // ---- Numbers.

    // Truncated toward zero inside the type's range, bounds included; 0 outside it or for NaN.
    static int8_t DoubleToSByte(double value);
    static uint8_t DoubleToByte(double value);
    static int16_t DoubleToShort(double value);
    static uint16_t DoubleToUShort(double value);
    // Inline: the built-ins' integer arguments and GetRemainder convert on every call.
    static int32_t DoubleToLong(double value) {
        // The range test also sends NaN to 0, as every comparison with it is false.
        return (value >= -2147483648.0 && value <= 2147483647.0) ? static_cast<int32_t>(value) : 0;
    }
    static uint32_t DoubleToULong(double value);

    // "%.8f" without trailing zeros and '.' (never "-0"); "inf"/"nan" as the C library writes them.
    static void FormatDouble(double value, platform::String& out);
    static platform::String DoubleToString(double value);
    static void FormatFloat(float value, platform::String& out);
    static platform::String FloatToString(float value);
    // The value rounded to six decimals as "%f" writes it.
    static double RoundToSixDecimals(double value);
    // The value plus one unit of its last decimal place ("%f" without trailing zeros).
    static double IncrementLastDigit(double value);
    // Sign, integer digits grouped with ',' (grouping 0-9: that size repeated, 0 none; 32: three
    // then twos) and the fraction from the first '.'; the text unchanged when the integer part is
    // not all digits, is empty, the grouping is invalid or the result passes 255 characters.
    static platform::String InsertDigitGrouping(std::u16string_view numberText, uint32_t grouping);
    // value * factor truncated toward zero, at least 1.
    static int32_t ScaleAtLeastOne(int32_t value, double factor);

private:
    // The case bit (0x20) of each of the four UTF-16 units of word that is one of the 26 letters
    // from first: per unit, the low 15 bits compared with the range's ends by additions that
    // carry into the unit's top bit (never past it), a unit with that bit set being no ASCII
    // letter.
    static uint64_t LetterCaseBits(uint64_t word, uint64_t first) {
        constexpr uint64_t kUnits = 0x0001'0001'0001'0001ull;
        constexpr uint64_t kTop = 0x8000 * kUnits;
        const uint64_t low = word & ~kTop;
        const uint64_t fromFirst = low + (0x8000 - first) * kUnits;
        const uint64_t pastLast = low + (0x8000 - first - 26) * kUnits;
        const uint64_t letters = fromFirst & ~pastLast & ~word & kTop;
        // The top bit moved down to the case bit.
        return letters >> 10;
    }
};

}  // namespace util
