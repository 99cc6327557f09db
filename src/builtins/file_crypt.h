// The FileCrypt container as the "EncryptFile" and "DecryptFile" built-ins use it: a fresh
// cipher in ECB mode, zero padding and an all-zero chain block per call, every failure a false
// result. Paths are Windows-form texts mapped by the path mapper. Not the script binding.
#pragma once

#include <string>
#include <string_view>

#include "platform/string.h"

namespace builtins {

// Where the installation keeps the key-check word (below the program's key, local machine).
inline constexpr std::u16string_view kFileCryptSettingsSubkey = u"FileCrypt";
inline constexpr std::u16string_view kKeyCheckWordValue = u"KeyCheckWord";

class FileCrypt {
public:
    // The 8-letter word at the head of every key check: the setting when it holds exactly 8
    // upper-case ASCII letters, otherwise kDefaultKeyCheckWord. Writer and reader must agree.
    static std::string GetKeyCheckWord();

    // Writes the container of source to target (key: bytes up to the first zero). False on any
    // failure (empty key, same file, open, read or write failure), the message into error when
    // given; target is then left as it was.
    static bool EncryptFile(const platform::String& source, const platform::String& target, std::string_view key,
                            std::string* error = nullptr);
    // Writes the plain file of the container source to target. False on any failure (wrong
    // key, mode or padding, a truncated or foreign file, open or write failure); target is
    // then left as it was.
    static bool DecryptFile(const platform::String& source, const platform::String& target, std::string_view key,
                            std::string* error = nullptr);
};

}  // namespace builtins

// FileCrypt::EncryptFile without the error text: true when the container was written.
bool EncryptFileWithKey(std::string_view key, const platform::String& input, const platform::String& output);
// FileCrypt::DecryptFile without the error text: true when the plain file was written.
bool DecryptFileWithKey(std::string_view key, const platform::String& input, const platform::String& output);
