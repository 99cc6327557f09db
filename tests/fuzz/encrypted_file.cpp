// Fuzz driver: encrypted files as they arrive: the encrypted project form and the FileCrypt
// container, each opened with a fixed key (the first byte chooses the key's length).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "builtins/file_crypt.h"
#include "builtins/project_decryptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string kKey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string key = kKey.substr(0, 1 + data[0] % kKey.size());
    (void)builtins::DecryptProjectWithKey(key, data + 1, size - 1);

    // A folder of the process's own, removed when the run ends.
    static const struct Folder {
        Folder() : path(std::filesystem::temp_directory_path() / ("fuzz_encrypted_" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    } folderHolder;
    const std::filesystem::path& folder = folderHolder.path;
    const std::filesystem::path input = folder / "in.bin";
    const std::filesystem::path output = folder / "out.bin";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    (void)DecryptFileWithKey(key, platform::String::FromUtf8(input.string()),
                             platform::String::FromUtf8(output.string()));
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return 0;
}
