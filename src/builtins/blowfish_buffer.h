// The headerless Blowfish buffer layout (ECB blocks of zero-padded data) used for encrypted
// project files and the saved login password, its upper-case hex-text form, and the hex
// helpers. Keys are byte strings cut at their first zero byte. Not the FileCrypt container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Two upper-case hex digits of the byte and a terminating zero into out.
void ByteToHex(uint8_t byte, char out[3]);
// The byte of two hex digits ("0"-"9", "A"-"F"); false (out unchanged) for anything else.
bool HexToByte(const char digits[2], uint8_t& out);
// Two upper-case digits per byte; empty for no bytes.
std::string HexEncode(const uint8_t* bytes, size_t count);
// Converts count digit pairs of text (which must hold 2 * count characters) into out; a count
// below 1 succeeds at once; false at the first bad pair (the bytes before it are written).
bool HexDecode(const char* text, uint8_t* out, ptrdiff_t count);

// The plain bytes followed by two zero bytes (count + 2 in all; the zero padding stays in the
// plain bytes); empty on failure (empty key, a count of 0 or not a multiple of 8).
std::vector<uint8_t> BlowfishDecryptBuffer(std::string_view key, const uint8_t* data, size_t count);
// The cipher bytes of the data zero-padded to a multiple of 8; empty on failure (empty key,
// a count of 0).
std::vector<uint8_t> BlowfishEncryptBuffer(std::string_view key, const uint8_t* data, size_t count);
// The plain text of an upper-case hex text, up to its first zero byte (an odd last digit is
// ignored); empty on failure (empty key or text, a bad digit, a length not a multiple of 8).
std::string BlowfishDecryptHexString(std::string_view key, std::string_view hex);
// The upper-case hex text of the encrypted text; empty on failure or for an empty text.
std::string BlowfishEncryptToHexString(std::string_view key, std::string_view text);
