// The FileCrypt wrappers and the key-check word setting; see file_crypt.h.
#include "builtins/file_crypt.h"

#include <exception>

#include "builtins/blowfish.h"
#include "platform/registry_store.h"

namespace builtins {
namespace {

bool IsKeyCheckWord(std::string_view word) {
    if (word.size() != 8) return false;
    for (char c : word) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

enum class Direction { Encrypt, Decrypt };

bool Run(Direction direction, const platform::String& source, const platform::String& target, std::string_view key,
         std::string* error) {
    key = key.substr(0, key.find('\0'));
    try {
        CBlowFish cipher;
        cipher.SetKeyCheckWord(FileCrypt::GetKeyCheckWord());
        const uint8_t zeroChain[8] = {};
        cipher.Initialize(key.empty() ? nullptr : reinterpret_cast<const uint8_t*>(key.data()), key.size(), zeroChain,
                          CBlowFish::kModeECB, CBlowFish::kPadZero);
        if (direction == Direction::Encrypt) {
            cipher.EncryptFile(source, target);
        } else {
            cipher.DecryptFile(source, target);
        }
        return true;
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return false;
    }
}

}  // namespace

std::string FileCrypt::GetKeyCheckWord() {
    const platform::String key =
        platform::String(platform::kProgramRegistryKey) + u"\\" + platform::String(kFileCryptSettingsSubkey);
    platform::RegistryValue stored;
    if (platform::GetRegistryStore().QueryValue(platform::RegistryRoot::LocalMachine, key.view(), kKeyCheckWordValue,
                                                stored) == platform::RegistryStatus::Ok &&
        stored.type == platform::RegistryType::String) {
        const std::string word = platform::Utf16ToUtf8(platform::RegistryValueText(stored));
        if (IsKeyCheckWord(word)) return word;
    }
    return std::string(kDefaultKeyCheckWord);
}

bool FileCrypt::EncryptFile(const platform::String& source, const platform::String& target, std::string_view key,
                            std::string* error) {
    return Run(Direction::Encrypt, source, target, key, error);
}

bool FileCrypt::DecryptFile(const platform::String& source, const platform::String& target, std::string_view key,
                            std::string* error) {
    return Run(Direction::Decrypt, source, target, key, error);
}

}  // namespace builtins

bool EncryptFileWithKey(std::string_view key, const platform::String& input, const platform::String& output) {
    return builtins::FileCrypt::EncryptFile(input, output, key);
}

bool DecryptFileWithKey(std::string_view key, const platform::String& input, const platform::String& output) {
    return builtins::FileCrypt::DecryptFile(input, output, key);
}
