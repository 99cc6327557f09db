// The project decryptor over the Blowfish buffer functions; see project_decryptor.h.
#include "builtins/project_decryptor.h"

#include <algorithm>
#include <string>

#include "builtins/blowfish_buffer.h"
#include "project/project_key.h"

namespace builtins {

std::vector<uint8_t> DecryptProjectWithKey(std::string_view key, const uint8_t* data, size_t count) {
    if (key.empty() || data == nullptr) return {};
    return BlowfishDecryptBuffer(key, data, count);
}

void InstallProjectDecryptor() {
    project::SetProjectDecryptor([](const uint8_t* data, size_t count) {
        // Read on every call, so a key set up after start-up counts and the key is not kept.
        std::string key;
        if (!project::ReadProjectKey(key)) return std::vector<uint8_t>();
        std::vector<uint8_t> plain = DecryptProjectWithKey(key, data, count);
        std::fill(key.begin(), key.end(), '\0');
        return plain;
    });
}

}  // namespace builtins
