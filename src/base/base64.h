// CBase64: Base64 text from bytes and back, standard alphabet and "=" padding,
// MIME lines of 76 characters joined by CR LF; flags switch padding and line
// breaks off. The decoder is lenient: it skips every character outside the
// alphabet and never checks padding. No terminating zero is written either way.
#pragma once

#include <cstdint>

class CBase64 {
public:
    // Flag bits for GetEncodedLength and Encode.
    enum Flags : uint32_t {
        NoPadding = 1,     // no "=" after the last group
        NoLineBreaks = 2,  // one line, no CR LF at all
    };

    CBase64() = default;
    virtual ~CBase64() = default;

    // Characters to reserve for Encode: 4 per started 3-byte group, plus 2 per full 57-byte
    // line and 2 more unless NoLineBreaks. Returns -1 for a negative length or one whose
    // encoding would not fit a 32-bit signed count.
    static int32_t GetEncodedLength(int32_t length, uint32_t flags);

    // Writes the encoding of `length` bytes to `output` (GetEncodedLength characters of room) and
    // its character count to *outLength. Returns false, writing nothing, when a pointer is null or
    // GetEncodedLength fails for the length.
    static bool Encode(const uint8_t* input, int32_t length, char* output, int32_t* outLength, uint32_t flags);

    // The value 0-63 of an alphabet character; -1 for any other, "=", blanks and bytes above 127.
    static int32_t GetCharValue(char c);

    // Decodes the alphabet characters of `input` into `output` (room for 3/4 of `length` bytes) and
    // stores the byte count. Returns false, writing nothing, when a pointer is null or the length
    // is negative; text without alphabet characters decodes to 0 bytes.
    bool Decode(const char* input, int32_t length, uint8_t* output, int32_t* outLength) const;
};
