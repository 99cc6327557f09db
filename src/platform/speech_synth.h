// Speech synthesis: the process's one synthesiser engine (made ready on first use, never from a
// static constructor), its list of installed voices, and speakers that say a text asynchronously
// in a chosen voice, cutting off what they were still saying. Samples go to a sink: the audio
// device, or a sink of the caller's (tests synthesise into a buffer).
// Not here: voice aliases (speech_synth_aliases.h) or the script object that speaks.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string.h"

namespace platform {

// Receives what a speaker synthesises: 16-bit signed mono samples at the engine's sample rate.
// BeginUtterance, WriteSamples and EndUtterance come on the speaker's worker thread; Prepare and
// Purge come from the thread that speaks, so a sink guards its own state.
class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    // A text is about to be queued; a sink that opens a device does it here, on the speaking
    // thread rather than the worker. Nothing by default.
    virtual void Prepare(int32_t sampleRate) { (void)sampleRate; }
    // An utterance starts; its samples follow at this rate in Hz.
    virtual void BeginUtterance(int32_t sampleRate) = 0;
    // One block of samples; false stops the utterance, which then ends cut off.
    virtual bool WriteSamples(std::span<const int16_t> samples) = 0;
    // The utterance is over: said to its end (cutOff false) or stopped early.
    virtual void EndUtterance(bool cutOff) = 0;
    // Drops whatever was written and not heard yet; nothing when there is nothing.
    virtual void Purge() = 0;
};

// A sink that plays on the default audio output device, opened by the first utterance. When
// no device can be opened the samples are dropped (speaking still counts as started).
std::shared_ptr<SpeechSink> MakeDeviceSpeechSink();

// One installed voice.
struct SpeechVoice {
    String name;             // the engine's description of the voice, which scripts use
    std::string identifier;  // the engine's own id of the voice file ("gmw/en")
};

// Makes the engine ready on the first call; later calls answer the first one's outcome. False
// when the engine or its data cannot be loaded.
bool InitializeSpeechEngine();
// The engine's sample rate in Hz; 0 when the engine is not ready.
int32_t GetSpeechSampleRate();
// The installed voices in the engine's order (read once); empty when the engine is not ready.
std::vector<SpeechVoice> ListSpeechVoices();

// One speaker. Its texts are synthesised on a worker thread of its own, started by the first
// Speak; all speakers share the engine, which synthesises one text at a time.
class SpeechSynth {
public:
    // A null sink plays on the device (MakeDeviceSpeechSink).
    explicit SpeechSynth(std::shared_ptr<SpeechSink> sink);
    // Cuts off what is being said and waits for the worker.
    ~SpeechSynth();
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // Starts saying the text in the voice (a name of ListSpeechVoices, exact), first cutting off
    // and dropping what this speaker is still saying or has waiting. Returns at once. False,
    // nothing changed, when the engine is not ready or no voice has that name.
    bool Speak(std::u16string_view voiceName, std::u16string_view text);
    // Cuts off what is being said and drops what waits; nothing when the speaker is silent.
    void Purge();
    // Blocks until nothing is being synthesised or waiting; false when the time ran out first.
    bool WaitUntilDone(std::chrono::milliseconds timeout);

    struct State;

private:
    std::shared_ptr<SpeechSink> m_sink;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
