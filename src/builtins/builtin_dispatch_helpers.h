// Small helpers the built-in functions share: shaping a result like its source, display widths,
// double-byte flags, signed-zero texts and the shape of a reduction over the last dimension.
// Not here: argument accessors (builtin_args.h) or the dispatch (builtin_dispatch.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace builtins {

// Clears result and gives it the source's dimensions and sizes with every element none (a source
// without elements gives a result without elements). False, result empty, when the elements
// cannot be allocated.
bool ShapeLike(CNValue& result, const CNValue& source);
// Whether ShapeLike makes one element in one dimension of the source: the shape of a fresh value
// of that element (CNValue(number), CNValue(text)), which an element-wise function may set its
// result to (SetPlainNumber, SetString without flags) without shaping an array first.
inline bool IsSingleElement(const CNValue& source) {
    return source.GetElementCount() == 1 && source.GetDimensionCount() == 1;
}

// The display width of the first length UTF-16 units of text: each counts 1, and 1 more when it
// is a wide or full-width character; 0 for a length below 1 (a length past the text stops at
// its end).
int32_t GetDisplayWidth(std::u16string_view text, int32_t length);

// Walks the bytes of a text in the ANSI code page: a lead byte and the byte after it are one
// character, any other byte is one; a lead byte at the end ends the walk. No characters clear
// output; otherwise output is one dimension of bools, true for a two-byte character.
void MarkDoubleByteChars(CNValue& output, std::string_view bytes, uint32_t codePage);
// The text converted to the process's ANSI code page, then MarkDoubleByteChars. A code page that
// cannot be used gives the flags of a single-byte code page.
void GetDoubleByteFlags(CNValue& output, std::u16string_view text);

// True for a text of at least two characters that begins with '-' or '+' and whose rest reads as
// exactly zero by the C library's text-to-double rule (so "-0.00", "+0", and "-x"); false for
// shorter texts.
bool IsSignedZeroText(std::u16string_view text);

// The groups of a reduction: a source without dimensions gives 0 and 0 and leaves target alone;
// one dimension, or any source with whole set, gives the element count and 1 and makes target one
// element; otherwise the group length is the last dimension's size, the count the element count
// divided by it (0 when that size is 0), and target has the leading dimensions.
void GetReductionShape(const CNValue& source, CNValue& target, uint32_t& groupLength, uint32_t& groupCount,
                       int32_t whole);

}  // namespace builtins
