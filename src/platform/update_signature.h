// Checking a downloaded program against a detached Ed25519 signature and a public key (libsodium).
// The key and signature texts are hexadecimal; nothing here fetches either. Not a general
// cryptography interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/string.h"

namespace platform {

inline constexpr size_t kUpdatePublicKeyBytes = 32;
inline constexpr size_t kUpdateSignatureBytes = 64;

enum class SignatureCheck {
    Valid,
    NoKey,         // the key text is empty
    BadKey,        // the key text is not 64 hex digits
    BadSignature,  // the signature is not 64 bytes, or does not verify for these bytes and key
    Unavailable,   // the library could not be started
};

// Verifies signature (64 raw bytes) over the bytes with the public key given as 64 hex digits
// (blanks around it ignored).
SignatureCheck VerifyDetachedSignature(const uint8_t* bytes, size_t count, std::string_view signature,
                                       const String& publicKeyHex);

// A short English reason for a result other than Valid; empty for Valid.
String DescribeSignatureCheck(SignatureCheck check);

}  // namespace platform
