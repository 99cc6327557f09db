// A speech sink that records every utterance into memory, with an optional gate that holds the
// first block of samples until the test lets it go (so a test knows an utterance is under way
// when it speaks again), and the voice look-ups the speech tests share.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "platform/speech_synth.h"

namespace speech_test {

// Long enough that its synthesis is still running after its first block.
inline constexpr std::u16string_view kLongText =
    u"This sentence is long enough that the synthesiser needs many blocks of samples for it, one "
    u"after another, so that a new text or a stop can cut it off before the end is reached. It goes "
    u"on for a while longer, and then it goes on again, and once more for good measure.";

// A generous bound for work that takes well under a second on an idle machine.
inline constexpr std::chrono::seconds kPatience{60};

struct Utterance {
    int32_t sampleRate = 0;
    std::vector<int16_t> samples;
    int32_t blocks = 0;
    bool ended = false;
    bool cutOff = false;

    int32_t Peak() const {
        int32_t peak = 0;
        for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
        return peak;
    }
};

class RecordingSink final : public platform::SpeechSink {
public:
    // With the gate closed the first block written waits in WriteSamples until OpenGate.
    explicit RecordingSink(bool gated = false) : m_gateOpen(!gated) {}

    void BeginUtterance(int32_t sampleRate) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_utterances.push_back({});
        m_utterances.back().sampleRate = sampleRate;
    }
    bool WriteSamples(std::span<const int16_t> samples) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        Utterance& current = m_utterances.back();
        current.samples.insert(current.samples.end(), samples.begin(), samples.end());
        ++current.blocks;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_gateOpen; });
        return true;
    }
    void EndUtterance(bool cutOff) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_utterances.back().ended = true;
        m_utterances.back().cutOff = cutOff;
        m_changed.notify_all();
    }
    void Purge() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_purges;
    }

    // True once a block waits at the gate (or was written); false when the time ran out.
    bool WaitForFirstBlock() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kPatience,
                                  [&] { return !m_utterances.empty() && m_utterances.front().blocks > 0; });
    }
    // True once count utterances have ended; false when the time ran out.
    bool WaitForEnded(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] {
            return std::count_if(m_utterances.begin(), m_utterances.end(),
                                 [](const Utterance& u) { return u.ended; }) >= static_cast<std::ptrdiff_t>(count);
        });
    }
    void OpenGate() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_gateOpen = true;
        m_changed.notify_all();
    }
    std::vector<Utterance> Utterances() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_utterances;
    }
    int32_t Purges() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_purges;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_gateOpen;
    std::vector<Utterance> m_utterances;
    int32_t m_purges = 0;
};

// The name of the installed voice with that engine id; empty when there is none.
inline platform::String VoiceNameOf(std::string_view identifier) {
    for (const platform::SpeechVoice& voice : platform::ListSpeechVoices()) {
        if (voice.identifier == identifier) return voice.name;
    }
    return {};
}

// At least a tenth of a second of sound that is not silence.
inline bool IsAudibleSpeech(const Utterance& u) {
    return u.sampleRate > 0 && u.samples.size() > static_cast<size_t>(u.sampleRate / 10) && u.Peak() > 1000;
}

}  // namespace speech_test
