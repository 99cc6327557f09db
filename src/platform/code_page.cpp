// The ICU side of the code-page converter: opening "windows-<number>", '?' as the substitute
// of the Windows conversions, and the lead-byte table, found once by feeding ICU each byte alone.
#include "platform/code_page.h"

#include <unicode/ucnv.h>

#include <string>

namespace platform {

CodePageConverter::CodePageConverter(uint32_t codePage) : m_codePage(codePage) {
    const std::string name = "windows-" + std::to_string(codePage);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status) || converter == nullptr) return;
    // Windows puts '?' for a character the code page lacks; ICU's tables often carry 0x1A.
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter, "?", 1, &status);
    m_converter = converter;

    if (ucnv_getMaxCharSize(converter) < 2 || ucnv_getType(converter) == UCNV_UTF8) return;
    // A lead byte alone gives no character yet: ICU keeps it and waits for the trail byte.
    for (int byte = 0; byte < 256; ++byte) {
        ucnv_resetToUnicode(converter);
        const char source[1] = {static_cast<char>(byte)};
        const char* in = source;
        char16_t target[4];
        UChar* out = reinterpret_cast<UChar*>(target);
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &out, out + 4, &in, source + 1, nullptr, false, &status);
        m_leadBytes[static_cast<size_t>(byte)] =
            U_SUCCESS(status) && out == reinterpret_cast<UChar*>(target) && in == source + 1;
    }
    ucnv_resetToUnicode(converter);
}

CodePageConverter::~CodePageConverter() {
    if (m_converter != nullptr) ucnv_close(m_converter);
}

bool CodePageConverter::ToUtf16(std::string_view bytes, std::u16string& out) {
    out.clear();
    if (m_converter == nullptr) return false;
    if (bytes.empty()) return true;
    // Never more UTF-16 units than bytes, plus room for a substitute of a cut-off last character.
    out.resize(bytes.size() + 2);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // A second pass with the size ICU asked for, should a table ever give more.
    for (int pass = 0; pass < 2; ++pass) {
        ucnv_resetToUnicode(m_converter);
        status = U_ZERO_ERROR;
        length = ucnv_toUChars(m_converter, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                               bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        out.resize(static_cast<size_t>(length) + 1);
    }
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(length));
    return true;
}

bool CodePageConverter::FromUtf16(std::u16string_view text, std::string& out) {
    out.clear();
    if (m_converter == nullptr) return false;
    if (text.empty()) return true;
    out.resize(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(m_converter)) + 4);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ucnv_resetFromUnicode(m_converter);
        status = U_ZERO_ERROR;
        length =
            ucnv_fromUChars(m_converter, out.data(), static_cast<int32_t>(out.size()),
                            reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        out.resize(static_cast<size_t>(length) + 1);
    }
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(length));
    return true;
}

}  // namespace platform
