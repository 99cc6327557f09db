// Splitting platform::String texts at characters, items of delimited lists (with optional
// quotes), hexadecimal dumps, and the XML escapes with line-break markers ("%cret%", "%ret%").
// Comparisons are by code unit, case-sensitive. Not the global utility object's own text
// helpers, which follow other rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

// The text before the first ch; the whole text when ch does not occur.
platform::String TextBeforeChar(const platform::String& text, char16_t ch);
// The text after the first ch; empty when ch does not occur.
platform::String TextAfterChar(const platform::String& text, char16_t ch);
// The n-th field (from 0) between separators; empty when the text has fewer than n separators
// or n is negative.
platform::String GetDelimitedField(const platform::String& text, int n, char16_t separator);
// 0 for an empty text (both empty); 3 when the separator does not occur (left the text, right
// empty); 2 when the text begins with it (left the whole text, right the text after its first
// character); else 1 (left before, right after the first separator).
int SplitAtChar(const platform::String& text, platform::String& left, platform::String& right, char16_t separator);
// token = the text before the first separator, text = what follows it; without one the token is
// the whole text and the text becomes empty. Both are trimmed of white space.
void SplitFirstToken(platform::String& token, platform::String& text, char16_t separator);
// Removes the first occurrence of marker and what follows up to and including the next end
// character (to the end without one); 1, or 0 when the marker is empty or does not occur.
int RemoveSection(platform::String& text, std::u16string_view marker, char16_t endChar);

// Copies item index of the list into destination (with its quotes, stripped when strip is set):
// 1, or 0 with an empty destination when the list has fewer items. Quotes count only when open
// and close are both non-zero; a separator inside them does not split. The destination needs
// room for the list's length plus 1.
int GetListItem(char16_t* destination, const char16_t* list, int index, char16_t separator, char16_t open,
                char16_t close, bool strip);
// The first item of the list that begins with key (case-sensitive), whole or, with tailOnly,
// without the key; empty when none does. The destination needs room for the list's length plus 1.
void FindListItemByPrefix(char16_t* destination, const char16_t* list, const char16_t* key, char16_t separator,
                          bool tailOnly);

// A hexadecimal dump of count elements of 1, 2 or 4 bytes (little-endian) into out, which is
// returned: bytes "01 AB FF" (style false) or "0x01,0xAB,0xFF" (style true), 16- and 32-bit
// values as "%04X" or "%08X" with nothing between. Any other size, or count below 1, gives empty.
platform::String& FormatHexText(platform::String& out, const void* data, int count, int elementSize, bool style);

// & " < > ' become "&amp;" "&quot;" "&lt;" "&gt;" "&#39;", CR LF "%cret%" and a lone LF "%ret%".
void XmlEscapeInPlace(platform::String& text);
// The reverse, with "&amp;" after the other entities and before the line-break markers.
void XmlUnescapeInPlace(platform::String& text);
platform::String XmlEscaped(platform::String text);
platform::String XmlUnescaped(platform::String text);
