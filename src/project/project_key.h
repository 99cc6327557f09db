// The key of encrypted (".brw") project files and the hook through which the project loader
// decrypts them. The key is an installation setting, never in the source: a file named by the
// settings store and readable by its owner only. The cipher itself lives in a higher folder,
// which installs the decryptor at start-up. Not the cipher, not the FileCrypt container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// Where the installation names its key file (below the program's key, local machine): a text
// value holding a path; a relative path is taken below the program's config folder.
inline constexpr std::u16string_view kProjectKeySettingsSubkey = u"ProjectFile";
inline constexpr std::u16string_view kProjectKeyFileValue = u"KeyFile";
// The longest key the cipher takes.
inline constexpr size_t kMaxProjectKeyLength = 56;

// The project key: the key file's first line (trailing blanks and line ends cut), 1 to 56 ASCII
// letters and digits. False (key emptied) when no file is named, it is not a regular file, its
// group or others have any access to it, it cannot be read, or its text is no valid key.
bool ReadProjectKey(std::string& key);

// Decrypts the whole bytes of an encrypted project: the plain bytes (zero padding included)
// followed by two zero bytes, or empty on failure.
using ProjectDecryptor = std::function<std::vector<uint8_t>(const uint8_t* data, size_t count)>;

// Installs the decryptor (an empty function removes it) and returns the previous one.
ProjectDecryptor SetProjectDecryptor(ProjectDecryptor decryptor);
// The installed decryptor's result; empty when none is installed or it fails.
std::vector<uint8_t> DecryptProjectBytes(const uint8_t* data, size_t count);

}  // namespace project
