#include "platform/espeak_library.h"

#include "platform/on_demand_library.h"

namespace platform::detail {

const EspeakFunctions* Espeak() {
    static const EspeakFunctions* functions = []() -> const EspeakFunctions* {
        static OnDemandLibrary library("libespeak-ng.so.1");
        static EspeakFunctions table;
        const bool all = library.Resolve(table.Initialize, "espeak_Initialize") &&
                         library.Resolve(table.SetSynthCallback, "espeak_SetSynthCallback") &&
                         library.Resolve(table.ListVoices, "espeak_ListVoices") &&
                         library.Resolve(table.SetVoiceByName, "espeak_SetVoiceByName") &&
                         library.Resolve(table.Synth, "espeak_Synth");
        return all ? &table : nullptr;
    }();
    return functions;
}

}  // namespace platform::detail
