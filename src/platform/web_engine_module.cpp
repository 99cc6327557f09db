// The web engine module, opened once per process; the outcome (the maker or the reason) is kept.
#include "platform/web_engine_module.h"

#include <string>
#include <type_traits>

#include "platform/on_demand_library.h"

namespace platform::detail {

namespace {

struct OpenedModule {
    MakeWebEnginePageFunction make = nullptr;
    std::string error;
};

const OpenedModule& Module() {
    static const OpenedModule opened = [] {
        static OnDemandLibrary library("trellane-web-engine.so");
        OpenedModule result;
        std::remove_pointer_t<MakeWebEnginePageFunction>* make = nullptr;
        if (library.Resolve(make, kMakeWebEnginePageSymbol)) result.make = make;
        result.error = library.Error();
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
