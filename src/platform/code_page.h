// Converts text between UTF-16 and a Windows code page (932, 1252, ...) for the ANSI text files
// of the program, over ICU's converters. One converter is used by one thread at a time.
// Not here: which code page the program uses (a setting of the text-file functions).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct UConverter;

namespace platform {

class CodePageConverter {
public:
    // A converter for the Windows code page ("windows-<number>" in ICU's names; 65001 is UTF-8).
    // IsValid() is false when ICU has no such code page.
    explicit CodePageConverter(uint32_t codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    bool IsValid() const { return m_converter != nullptr; }
    uint32_t GetCodePage() const { return m_codePage; }

    // Bytes of the code page to UTF-16; a byte sequence the code page does not define becomes a
    // substitute character. False (out empty) when the converter is not valid.
    bool ToUtf16(std::string_view bytes, std::u16string& out);
    // UTF-16 to the code page; a character the code page lacks becomes '?'. False (out empty)
    // when the converter is not valid.
    bool FromUtf16(std::u16string_view text, std::string& out);
    // True when the byte starts a two-byte character of the code page; always false for
    // single-byte code pages and for an invalid converter.
    bool IsLeadByte(uint8_t byte) const { return m_leadBytes[byte]; }

private:
    uint32_t m_codePage;
    UConverter* m_converter = nullptr;
    std::array<bool, 256> m_leadBytes{};
};

}  // namespace platform
