// The two small text helpers of the script engine that other parts of the browser use to write
// an object handle into a text and read it back. Not here: anything that checks that a handle
// read back still names a live object (the callers keep their own registries).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/string.h"

// The number in upper-case hexadecimal with leading zeros, as many digits as a pointer has
// (sixteen on a 64-bit build, so that a handle read back is the whole address).
platform::String FormatHexPointer(uintptr_t value);
// The text read as a hexadecimal number: leading blanks skipped, an optional "0x", then digits up
// to the first character that is none; 0 when there are no digits, the largest number when the
// digits overflow.
uintptr_t ParseHexNumber(std::u16string_view text);
