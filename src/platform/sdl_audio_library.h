// The few SDL2 audio functions the waveform player and the speech device use, from the SDL2
// library opened on the first sound (on_demand_library.h).
#pragma once

#include <SDL.h>

namespace platform::detail {

struct SdlAudioFunctions {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_QueueAudio) QueueAudio = nullptr;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio = nullptr;
    decltype(&SDL_RWFromFile) RWFromFile = nullptr;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&SDL_FreeWAV) FreeWAV = nullptr;
};

// Null when the library or one of its functions is missing: no sound, as without a device.
const SdlAudioFunctions* SdlAudio();

}  // namespace platform::detail
