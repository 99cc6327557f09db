// Ed25519 detached signatures over libsodium's crypto_sign_verify_detached, the library opened
// with the first check (sodium_library.h).
#include "platform/update_signature.h"

#include <string>

#include "platform/sodium_library.h"

namespace platform {
namespace {

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The key's bytes; false for anything but exactly 64 hex digits.
bool ParseKey(const String& text, unsigned char (&key)[kUpdatePublicKeyBytes]) {
    std::u16string_view view = text.view();
    while (!view.empty() && (view.front() == u' ' || view.front() == u'\t')) view.remove_prefix(1);
    while (!view.empty() && (view.back() == u' ' || view.back() == u'\t')) view.remove_suffix(1);
    if (view.size() != kUpdatePublicKeyBytes * 2) return false;
    for (size_t i = 0; i < kUpdatePublicKeyBytes; ++i) {
        const int high = HexDigit(view[2 * i]);
        const int low = HexDigit(view[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        key[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

}  // namespace

SignatureCheck VerifyDetachedSignature(const uint8_t* bytes, size_t count, std::string_view signature,
                                       const String& publicKeyHex) {
    static_assert(kUpdatePublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
    static_assert(kUpdateSignatureBytes == crypto_sign_BYTES);
    const detail::SodiumFunctions* sodium = detail::Sodium();
    if (sodium == nullptr || sodium->init() < 0) return SignatureCheck::Unavailable;
    if (publicKeyHex.IsEmpty()) return SignatureCheck::NoKey;
    unsigned char key[kUpdatePublicKeyBytes];
    if (!ParseKey(publicKeyHex, key)) return SignatureCheck::BadKey;
    if (signature.size() != kUpdateSignatureBytes || (bytes == nullptr && count != 0))
        return SignatureCheck::BadSignature;
    const auto* message = bytes != nullptr ? bytes : reinterpret_cast<const uint8_t*>("");
    return sodium->sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()), message, count,
                                        key) == 0
               ? SignatureCheck::Valid
               : SignatureCheck::BadSignature;
}

String DescribeSignatureCheck(SignatureCheck check) {
    switch (check) {
        case SignatureCheck::Valid:
            return {};
        case SignatureCheck::NoKey:
            return String(u"No public key for updates is set.");
        case SignatureCheck::BadKey:
            return String(u"The public key for updates is not 64 hexadecimal digits.");
        case SignatureCheck::BadSignature:
            return String(u"The signature of the update does not verify.");
        case SignatureCheck::Unavailable:
            return String(u"The signature check cannot be started.");
    }
    return {};
}

}  // namespace platform
