// The espeak-ng functions the speech synthesiser uses, from the library opened on the first
// utterance (on_demand_library.h).
#pragma once

#include <espeak-ng/speak_lib.h>

namespace platform::detail {

struct EspeakFunctions {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_ListVoices) ListVoices = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
};

// Null when the library or one of its functions is missing: no voices, as without its data.
const EspeakFunctions* Espeak();

}  // namespace platform::detail
