// dlopen of the web engine module, once per process; the outcome (the maker or the reason) is kept.
#include "platform/web_engine_module.h"

#include <dlfcn.h>

#include <string>

namespace platform::detail {

namespace {

constexpr const char* kModuleName = "trellane-web-engine.so";

struct OpenedModule {
    MakeWebEnginePageFunction make = nullptr;
    std::string error;
};

const OpenedModule& Module() {
    static const OpenedModule opened = [] {
        OpenedModule result;
        void* handle = dlopen(kModuleName, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            result.error = reason != nullptr ? reason : kModuleName;
            return result;
        }
        result.make = reinterpret_cast<MakeWebEnginePageFunction>(dlsym(handle, kMakeWebEnginePageSymbol));
        if (result.make == nullptr) result.error = std::string(kModuleName) + ": no " + kMakeWebEnginePageSymbol;
        return result;
    }();
    return opened;
}

}  // namespace

std::unique_ptr<WebEnginePage> MakeWebEnginePage(QWidget* parent, DownloadsAllowedFunction downloadsAllowed,
                                                 String& error) {
    const OpenedModule& module = Module();
    if (module.make == nullptr) {
        error = String::FromUtf8(module.error);
        return nullptr;
    }
    return std::unique_ptr<WebEnginePage>(module.make(parent, downloadsAllowed));
}

}  // namespace platform::detail
