// Unicode character properties that the text rules of the program need: letters and digits for
// the script's identifiers, and the display width of a character in fixed-width East Asian text.
// Not here: case folding (string.h folds ASCII only) or code pages (code_page.h).
#pragma once

#include <cstdint>

namespace platform {

// True for a character with the Unicode Alphabetic property; false for anything else.
bool IsUnicodeLetter(char32_t c);
// True for a decimal digit of any script (general category Nd); false for anything else.
bool IsUnicodeDigit(char32_t c);
// The cells a character takes in fixed-width text: 2 for a full-width or wide one (East Asian
// Width F or W), 1 for every other, a lone surrogate included.
uint32_t GetCharacterWidth(char32_t c);

}  // namespace platform
