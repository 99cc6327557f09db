// The decryptor of encrypted (".brw") project files: the headerless Blowfish buffer layout under
// the installation's project key, installed into the project loader's hook at start-up. Not the
// key file's rules (project/project_key.h) and not the FileCrypt container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace builtins {

// The plain bytes of an encrypted project under the key, followed by two zero bytes; empty when
// the key is empty or the count is 0 or not a multiple of 8.
std::vector<uint8_t> DecryptProjectWithKey(std::string_view key, const uint8_t* data, size_t count);

// Installs the decryptor that reads the installation's project key on every call (empty result,
// so the "[CRYPT]" failure, while no valid key is set up).
void InstallProjectDecryptor();

}  // namespace builtins
