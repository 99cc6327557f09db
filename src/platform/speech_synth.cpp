// The synthesiser over espeak-ng in its synchronous mode: each speaker's worker thread runs one
// synthesis at a time under the engine lock (the library is not thread-safe), and the sample
// callback cuts a synthesis off as soon as its speaker has moved on.
// Not here: playing on the device (speech_synth_device.cpp) or voice aliases.
#include "platform/speech_synth.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/espeak_library.h"

namespace platform {

namespace {

// The library's state is global, so the engine is one per process. Made on first use and never
// destroyed: a speaker's worker may still be finishing while the program exits.
struct Engine {
    std::mutex lock;  // held around every call into the library
    bool tried = false;
    bool ready = false;
    // ready, readable without the lock, so that a speaker need not wait for another's synthesis.
    std::atomic<bool> readyFlag{false};
    int32_t sampleRate = 0;
    std::vector<SpeechVoice> voices;
};

Engine& GetEngine() {
    static Engine* engine = new Engine();
    return *engine;
}

// The synthesis running on this thread, which the sample callback serves.
struct Job {
    SpeechSynth::State* state;
    SpeechSink* sink;
    uint64_t generation;
    bool cutOff;
};
thread_local Job* t_job = nullptr;

int OnSynthSamples(short* wav, int count, espeak_EVENT* events);

// Under the engine lock.
bool InitializeLocked(Engine& engine) {
    if (engine.tried) return engine.ready;
    engine.tried = true;
    const detail::EspeakFunctions* espeak = detail::Espeak();
    if (espeak == nullptr) return false;
    // Without the don't-exit option the library ends the process when its data is missing.
    const int rate = espeak->Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) return false;
    espeak->SetSynthCallback(OnSynthSamples);
    engine.sampleRate = rate;
    if (const espeak_VOICE** list = espeak->ListVoices(nullptr)) {
        for (; *list; ++list) {
            const espeak_VOICE* voice = *list;
            if (!voice->name || !*voice->name) continue;
            engine.voices.push_back({String::FromUtf8(voice->name), voice->identifier ? voice->identifier : ""});
        }
    }
    engine.ready = true;
    engine.readyFlag.store(true);
    return true;
}

}  // namespace

struct SpeechSynth::State {
    std::mutex mutex;
    std::condition_variable wake;  // the worker waits here for a request or the stop
    std::condition_variable done;  // WaitUntilDone waits here
    std::thread worker;
    std::atomic<bool> stopping{false};
    // Raised by every Speak and Purge; a synthesis of an older generation is cut off.
    std::atomic<uint64_t> generation{0};
    bool busy = false;
    bool hasRequest = false;
    std::string voice;  // UTF-8, as the library takes it
    std::string text;
    uint64_t requestGeneration = 0;

    bool IsStale(uint64_t of) const { return stopping.load() || generation.load() != of; }
};

namespace {

int OnSynthSamples(short* wav, int count, espeak_EVENT*) {
    Job* job = t_job;
    if (!job) return 0;
    // 1 asks the library to stop this synthesis.
    if (job->state->IsStale(job->generation)) {
        job->cutOff = true;
        return 1;
    }
    if (wav && count > 0 && !job->sink->WriteSamples(std::span<const int16_t>(wav, static_cast<size_t>(count)))) {
        job->cutOff = true;
        return 1;
    }
    return 0;
}

// One request, start to end, under the engine lock; true when it was cut off or skipped.
bool Synthesize(SpeechSynth::State& state, SpeechSink& sink, const std::string& voice, const std::string& text,
                uint64_t generation) {
    Engine& engine = GetEngine();
    std::lock_guard<std::mutex> hold(engine.lock);
    // Another speaker may have held the engine while this request went out of date.
    if (state.IsStale(generation)) return true;
    const detail::EspeakFunctions* espeak = detail::Espeak();
    if (espeak == nullptr || espeak->SetVoiceByName(voice.c_str()) != EE_OK) return true;
    sink.BeginUtterance(engine.sampleRate);
    Job job{&state, &sink, generation, false};
    t_job = &job;
    const espeak_ERROR result =
        espeak->Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    t_job = nullptr;
    const bool cutOff = job.cutOff || result != EE_OK;
    sink.EndUtterance(cutOff);
    return cutOff;
}

void RunWorker(SpeechSynth::State& state, SpeechSink& sink) {
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;) {
        state.wake.wait(lock, [&] { return state.stopping.load() || state.hasRequest; });
        if (state.stopping.load()) break;
        const std::string voice = std::move(state.voice);
        const std::string text = std::move(state.text);
        const uint64_t generation = state.requestGeneration;
        state.hasRequest = false;
        state.busy = true;
        lock.unlock();
        // A block written after the speaker's own purge would still be heard: drop it now
        // that no further block of this utterance can come.
        if (Synthesize(state, sink, voice, text, generation)) sink.Purge();
        lock.lock();
        state.busy = false;
        if (!state.hasRequest) state.done.notify_all();
    }
    state.busy = false;
    state.hasRequest = false;
    state.done.notify_all();
}

}  // namespace

bool InitializeSpeechEngine() {
    Engine& engine = GetEngine();
    if (engine.readyFlag.load()) return true;
    std::lock_guard<std::mutex> hold(engine.lock);
    return InitializeLocked(engine);
}

int32_t GetSpeechSampleRate() {
    if (!InitializeSpeechEngine()) return 0;
    return GetEngine().sampleRate;
}

std::vector<SpeechVoice> ListSpeechVoices() {
    if (!InitializeSpeechEngine()) return {};
    // The list is written once, before ready is set, and only read afterwards.
    return GetEngine().voices;
}

SpeechSynth::SpeechSynth(std::shared_ptr<SpeechSink> sink)
    : m_sink(sink ? std::move(sink) : MakeDeviceSpeechSink()), m_state(std::make_unique<State>()) {}

SpeechSynth::~SpeechSynth() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopping.store(true);
        m_state->hasRequest = false;
    }
    m_state->wake.notify_all();
    if (m_state->worker.joinable()) m_state->worker.join();
    m_sink->Purge();
}

bool SpeechSynth::Speak(std::u16string_view voiceName, std::u16string_view text) {
    if (!InitializeSpeechEngine()) return false;
    bool known = false;
    for (const SpeechVoice& voice : GetEngine().voices) {
        if (voice.name.view() == voiceName) {
            known = true;
            break;
        }
    }
    if (!known) return false;
    m_sink->Prepare(GetEngine().sampleRate);
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->voice = Utf16ToUtf8(voiceName);
        m_state->text = Utf16ToUtf8(text);
        m_state->requestGeneration = m_state->generation.fetch_add(1) + 1;
        m_state->hasRequest = true;
        if (!m_state->worker.joinable()) {
            m_state->worker = std::thread([state = m_state.get(), sink = m_sink.get()] { RunWorker(*state, *sink); });
        }
    }
    m_sink->Purge();
    m_state->wake.notify_all();
    return true;
}

void SpeechSynth::Purge() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->generation.fetch_add(1);
        m_state->hasRequest = false;
        if (!m_state->busy) m_state->done.notify_all();
    }
    m_sink->Purge();
}

bool SpeechSynth::WaitUntilDone(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->done.wait_for(lock, timeout, [&] { return !m_state->busy && !m_state->hasRequest; });
}

}  // namespace platform
