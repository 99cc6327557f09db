#include "platform/sdl_audio_library.h"

#include "platform/on_demand_library.h"

namespace platform::detail {

const SdlAudioFunctions* SdlAudio() {
    static const SdlAudioFunctions* functions = []() -> const SdlAudioFunctions* {
        static OnDemandLibrary library("libSDL2-2.0.so.0");
        static SdlAudioFunctions table;
        const bool all = library.Resolve(table.InitSubSystem, "SDL_InitSubSystem") &&
                         library.Resolve(table.QuitSubSystem, "SDL_QuitSubSystem") &&
                         library.Resolve(table.OpenAudioDevice, "SDL_OpenAudioDevice") &&
                         library.Resolve(table.CloseAudioDevice, "SDL_CloseAudioDevice") &&
                         library.Resolve(table.PauseAudioDevice, "SDL_PauseAudioDevice") &&
                         library.Resolve(table.QueueAudio, "SDL_QueueAudio") &&
                         library.Resolve(table.ClearQueuedAudio, "SDL_ClearQueuedAudio") &&
                         library.Resolve(table.RWFromFile, "SDL_RWFromFile") &&
                         library.Resolve(table.LoadWAV_RW, "SDL_LoadWAV_RW") &&
                         library.Resolve(table.FreeWAV, "SDL_FreeWAV");
        return all ? &table : nullptr;
    }();
    return functions;
}

}  // namespace platform::detail
