// The project key file and the decryptor hook; see project_key.h.
#include "project/project_key.h"

#include <mutex>

#include "platform/app_dirs.h"
#include "platform/file_descriptor.h"
#include "platform/registry_store.h"
#include "platform/string.h"

namespace project {
namespace {

std::mutex g_decryptorMutex;
ProjectDecryptor g_decryptor;

// The key file's path from the settings; empty when none is named.
std::string KeyFilePath() {
    const platform::String key =
        platform::String(platform::kProgramRegistryKey) + u"\\" + platform::String(kProjectKeySettingsSubkey);
    platform::RegistryValue value;
    if (platform::GetRegistryStore().QueryValue(platform::RegistryRoot::LocalMachine, key.view(), kProjectKeyFileValue,
                                                value) != platform::RegistryStatus::Ok)
        return {};
    if (value.type != platform::RegistryType::String && value.type != platform::RegistryType::ExpandString) return {};
    const std::string path = platform::Utf16ToUtf8(platform::RegistryValueText(value));
    if (path.empty() || path.front() == '/') return path;
    const std::string config = platform::GetAppDir(platform::AppDir::Config);
    return config.empty() ? std::string() : config + "/" + path;
}

bool IsKeyText(std::string_view text) {
    if (text.empty() || text.size() > kMaxProjectKeyLength) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace

bool ReadProjectKey(std::string& key) {
    key.clear();
    const std::string path = KeyFilePath();
    if (path.empty()) return false;
    const int fd = platform::OpenFileDescriptor(path, platform::FileOpenOptions{});
    if (fd < 0) return false;
    // Checked on the open file, so the file looked at is the file read.
    platform::FileStatus status;
    std::string text;
    if (platform::GetOpenFileStatus(fd, status) && status.type == platform::EntryType::File &&
        (status.mode & 077) == 0) {
        char buffer[256];
        int64_t got;
        while (text.size() < 4096 && (got = platform::ReadFromFile(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    platform::CloseFileDescriptor(fd);
    const size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos) text.resize(lineEnd);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (!IsKeyText(text)) return false;
    key = text;
    return true;
}

ProjectDecryptor SetProjectDecryptor(ProjectDecryptor decryptor) {
    std::lock_guard lock(g_decryptorMutex);
    ProjectDecryptor previous = std::move(g_decryptor);
    g_decryptor = std::move(decryptor);
    return previous;
}

std::vector<uint8_t> DecryptProjectBytes(const uint8_t* data, size_t count) {
    ProjectDecryptor decryptor;
    {
        std::lock_guard lock(g_decryptorMutex);
        decryptor = g_decryptor;
    }
    if (!decryptor || data == nullptr) return {};
    return decryptor(data, count);
}

}  // namespace project
