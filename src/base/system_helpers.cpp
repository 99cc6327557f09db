// The base library's message-box hook, registry helpers over the settings store, and StartProcess
// over the platform's processes.
#include "base/system_helpers.h"

#include <algorithm>
#include <atomic>

#include "platform/process.h"

using platform::RegistryStatus;
using platform::String;

namespace {

std::atomic<MessageBoxService*> g_messageBoxService{nullptr};

}  // namespace

void SetMessageBoxService(MessageBoxService* service) { g_messageBoxService.store(service); }

int ShowMessageBoxText(const String& text) {
    MessageBoxService* service = g_messageBoxService.load();
    return service ? service->ShowMessageBox(text, 0) : 0;
}

bool LoadResourceText(uint32_t id, String& text) {
    MessageBoxService* service = g_messageBoxService.load();
    return service && service->LoadResourceString(id, text);
}

int RegKeyExists(platform::RegistryRoot root, const String& keyPath) {
    return platform::GetRegistryStore().OpenKey(root, keyPath.view()) == RegistryStatus::Ok ? 1 : 0;
}

int RegCreateKeyWithDefault(platform::RegistryRoot root, const String& keyPath, RegKeyHandle* outKey,
                            const char16_t* defaultText) {
    if (outKey) *outKey = RegKeyHandle{};
    auto& store = platform::GetRegistryStore();
    if (store.CreateKey(root, keyPath.view()) != RegistryStatus::Ok) return 0;
    if (defaultText &&
        store.SetValue(root, keyPath.view(), u"", platform::MakeRegistryString(defaultText)) != RegistryStatus::Ok)
        return 0;
    if (outKey) *outKey = RegKeyHandle{root, keyPath, true};
    return 1;
}

int RegWriteValue(platform::RegistryRoot root, const String& keyPath, const String& valueName, const void* data,
                  uint32_t size, uint32_t type) {
    auto& store = platform::GetRegistryStore();
    if (store.CreateKey(root, keyPath.view()) != RegistryStatus::Ok) return 0;
    platform::RegistryValue value = platform::MakeRegistryBinary(data, size);
    value.type = static_cast<platform::RegistryType>(type);
    return store.SetValue(root, keyPath.view(), valueName.view(), value) == RegistryStatus::Ok ? 1 : 0;
}

int RegReadValue(platform::RegistryRoot root, const String& keyPath, const String& valueName, void* buffer,
                 uint32_t size) {
    if (!RegCreateKeyWithDefault(root, keyPath, nullptr, nullptr)) return 0;
    platform::RegistryValue value;
    if (platform::GetRegistryStore().QueryValue(root, keyPath.view(), valueName.view(), value) != RegistryStatus::Ok)
        return 0;
    if (value.data.size() > size) return 0;
    std::copy(value.data.begin(), value.data.end(), static_cast<uint8_t*>(buffer));
    return value.data.size() == size ? 1 : 0;
}

int StartProcess(const char16_t* program, const char16_t* arguments, const char16_t* folder, int wait) {
    if (!program || !*program) return 0;
    std::vector<String> argv;
    if (arguments && *arguments) {
        // The arguments as they would follow a quoted program name on a command line.
        argv = platform::SplitCommandLine(String(u"\"\" ") + arguments);
        argv[0] = String(program);
    } else {
        argv.emplace_back(program);
    }
    platform::ProcessOptions options;
    options.workingFolder = folder ? String(folder) : String();
    options.newSession = true;
    platform::Process process;
    if (!process.Start(argv, options)) return 0;
    if (wait == 1) {
        int exitCode = 0;
        process.Wait(-1, exitCode);
    }
    return 1;
}
