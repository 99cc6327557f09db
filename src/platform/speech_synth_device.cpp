// The speech sink that plays on the default audio output device: synthesised samples are queued
// on an SDL audio device as they come, and a purge clears the queue, which silences at once.
// Not here: synthesis (speech_synth.cpp) or the playing of sound files.
#include "platform/speech_synth.h"

#include <mutex>

#include "platform/sdl_audio_library.h"

namespace platform {

namespace {

class DeviceSpeechSink final : public SpeechSink {
public:
    ~DeviceSpeechSink() override {
        if (m_device != 0) m_sdl->CloseAudioDevice(m_device);
        if (m_audioStarted) m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }

    // On the speaking thread: SDL keeps per-thread state for the threads that call it, which a
    // worker thread of ours would never give back.
    void Prepare(int32_t sampleRate) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The rate is the engine's and never changes, so the first text opens the device for
        // good; one that cannot be opened is not tried again.
        if (m_tried) return;
        m_tried = true;
        m_sdl = detail::SdlAudio();
        if (m_sdl == nullptr || m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        m_audioStarted = true;
        SDL_AudioSpec wanted{};
        wanted.freq = sampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device != 0) m_sdl->PauseAudioDevice(m_device, 0);
    }

    void BeginUtterance(int32_t) override {}

    bool WriteSamples(std::span<const int16_t> samples) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_device != 0) m_sdl->QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
        return true;
    }

    void EndUtterance(bool) override {}

    void Purge() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_device != 0) m_sdl->ClearQueuedAudio(m_device);
    }

private:
    std::mutex m_mutex;
    bool m_tried = false;
    const detail::SdlAudioFunctions* m_sdl = nullptr;  // set with the first text
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;
};

}  // namespace

std::shared_ptr<SpeechSink> MakeDeviceSpeechSink() { return std::make_shared<DeviceSpeechSink>(); }

}  // namespace platform
