// The SDL2 waveform player: the file is decoded at Open, a device is opened in the file's own
// format for each play (SDL converts to the output's format), and SDL's audio thread copies the
// samples out and marks the end. Not here: any format but WAVE, mixing or volume.
#include "platform/audio_player.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/sdl_audio_library.h"

namespace platform {

namespace {

// Frames per device buffer: short enough that the end of a play is seen soon after it happens.
constexpr Uint16 kBufferFrames = 1024;

// What the audio thread reads and writes while a device runs; the owner touches it only while
// no device is open.
struct PlayCursor {
    const Uint8* data = nullptr;
    Uint32 length = 0;
    Uint32 position = 0;
    Uint8 silence = 0;
    std::atomic<bool> ended{false};
};

void SDLCALL FillBuffer(void* userData, Uint8* stream, int length) {
    auto* cursor = static_cast<PlayCursor*>(userData);
    const Uint32 wanted = length > 0 ? static_cast<Uint32>(length) : 0;
    const Uint32 count = std::min(wanted, cursor->length - cursor->position);
    if (count > 0) std::memcpy(stream, cursor->data + cursor->position, count);
    std::memset(stream + count, cursor->silence, wanted - count);
    cursor->position += count;
    // The buffer before this one carried the last samples, and SDL has handed it to the output.
    if (count == 0) cursor->ended.store(true, std::memory_order_release);
}

class SdlAudioPlayer final : public AudioPlayer {
public:
    SdlAudioPlayer() = default;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    ~SdlAudioPlayer() override {
        CloseDevice();
        FreeClip();
        if (m_audioStarted) m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(const std::string& path) override {
        CloseDevice();
        FreeClip();
        if (path.empty() || m_sdl == nullptr) return false;
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (m_sdl->LoadWAV_RW(m_sdl->RWFromFile(path.c_str(), "rb"), 1, &spec, &data, &length) == nullptr) return false;
        m_spec = spec;
        m_data = data;
        m_length = length;
        return true;
    }

    bool Play() override {
        CloseDevice();
        if (m_data == nullptr || !StartAudio()) return false;
        m_cursor.data = m_data;
        m_cursor.length = m_length;
        m_cursor.position = 0;
        m_cursor.ended.store(false, std::memory_order_relaxed);
        SDL_AudioSpec wanted = m_spec;
        wanted.samples = kBufferFrames;
        wanted.callback = FillBuffer;
        wanted.userdata = &m_cursor;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to the output's format, so the callback copies bytes.
        m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (m_device == 0) return false;
        m_cursor.silence = obtained.silence;
        m_sdl->PauseAudioDevice(m_device, 0);
        return true;
    }

    void Stop() override { CloseDevice(); }

    bool TakePlayEnded() override {
        if (m_device == 0 || !m_cursor.ended.load(std::memory_order_acquire)) return false;
        CloseDevice();
        return true;
    }

private:
    bool StartAudio() {
        if (m_sdl == nullptr) return false;
        if (!m_audioStarted) m_audioStarted = m_sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
        return m_audioStarted;
    }

    // Waits for the audio thread to leave the callback, so the cursor is the owner's again.
    void CloseDevice() {
        if (m_device == 0) return;
        m_sdl->CloseAudioDevice(m_device);
        m_device = 0;
    }

    void FreeClip() {
        if (m_data != nullptr) m_sdl->FreeWAV(m_data);
        m_data = nullptr;
        m_length = 0;
    }

    const detail::SdlAudioFunctions* m_sdl = detail::SdlAudio();  // null without the library
    SDL_AudioSpec m_spec{};
    Uint8* m_data = nullptr;  // SDL's buffer, freed with SDL_FreeWAV
    Uint32 m_length = 0;
    SDL_AudioDeviceID m_device = 0;
    bool m_audioStarted = false;
    PlayCursor m_cursor;
};

}  // namespace

std::unique_ptr<AudioPlayer> CreateAudioPlayer() { return std::make_unique<SdlAudioPlayer>(); }

}  // namespace platform
