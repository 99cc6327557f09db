// The synthesiser: its voices against the command-line program's list, speaking into a buffer,
// cutting off on a new text or a stop, speakers sharing the engine, and playing on the device
// through SDL's disk driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/speech_synth.h"
#include "platform/speech_test_support.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::SpeechSynth;
using speech_test::RecordingSink;

// The voice names that `espeak-ng --voices` prints (its fourth column, where a space of the
// name shows as '_'), sorted; empty when the program cannot be run.
std::vector<std::string> VoicesOfCommandLine() {
    std::vector<std::string> names;
    FILE* pipe = popen("espeak-ng --voices 2>/dev/null", "r");
    if (!pipe) return names;
    std::string output;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    pclose(pipe);
    std::istringstream lines(output);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string priority, language, ageGender, name;
        if (fields >> priority >> language >> ageGender >> name) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SpeechEngine, ListsTheVoicesTheCommandLineProgramLists) {
    ASSERT_TRUE(platform::InitializeSpeechEngine());
    EXPECT_GT(platform::GetSpeechSampleRate(), 0);
    const std::vector<std::string> expected = VoicesOfCommandLine();
    if (expected.empty()) GTEST_SKIP() << "espeak-ng (the program) is not installed";
    std::vector<std::string> listed;
    for (const platform::SpeechVoice& voice : platform::ListSpeechVoices()) {
        EXPECT_FALSE(voice.identifier.empty()) << voice.name.ToUtf8();
        std::string shown = voice.name.ToUtf8();
        std::replace(shown.begin(), shown.end(), ' ', '_');
        listed.push_back(shown);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

TEST(SpeechSynth, SpeaksATextIntoTheSinkAsAudibleSamples) {
    struct Case {
        const char* identifier;
        std::u16string_view text;
    };
    const Case cases[] = {
        {"gmw/en", u"Hello world"},
        {"jpx/ja", u"こんにちは"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const platform::String voice = speech_test::VoiceNameOf(c.identifier);
        ASSERT_FALSE(voice.IsEmpty());
        auto sink = std::make_shared<RecordingSink>();
        SpeechSynth synth(sink);
        ASSERT_TRUE(synth.Speak(voice.view(), c.text));
        ASSERT_TRUE(synth.WaitUntilDone(speech_test::kPatience));
        const auto utterances = sink->Utterances();
        ASSERT_EQ(utterances.size(), 1u);
        EXPECT_TRUE(utterances[0].ended);
        EXPECT_FALSE(utterances[0].cutOff);
        EXPECT_EQ(utterances[0].sampleRate, platform::GetSpeechSampleRate());
        EXPECT_TRUE(speech_test::IsAudibleSpeech(utterances[0]));
    }
}

TEST(SpeechSynth, RefusesAVoiceThatIsNotInstalledUnderThatExactName) {
    const platform::String voice = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(voice.IsEmpty());
    platform::String lower = voice;
    lower.MakeLower();
    auto sink = std::make_shared<RecordingSink>();
    SpeechSynth synth(sink);
    for (const std::u16string_view name :
         {std::u16string_view(), lower.view(), std::u16string_view(u"No such voice")}) {
        EXPECT_FALSE(synth.Speak(name, u"Hello"));
    }
    EXPECT_TRUE(synth.WaitUntilDone(speech_test::kPatience));
    EXPECT_TRUE(sink->Utterances().empty());
}

// The first text is held at its first block while the speaker is told to move on.
TEST(SpeechSynth, ANewTextOrAStopCutsOffWhatIsBeingSaid) {
    const platform::String voice = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(voice.IsEmpty());
    for (const bool speakAgain : {true, false}) {
        SCOPED_TRACE(speakAgain ? "speak again" : "stop");
        auto sink = std::make_shared<RecordingSink>(/*gated=*/true);
        SpeechSynth synth(sink);
        ASSERT_TRUE(synth.Speak(voice.view(), speech_test::kLongText));
        ASSERT_TRUE(sink->WaitForFirstBlock());
        if (speakAgain) {
            ASSERT_TRUE(synth.Speak(voice.view(), u"Short"));
        } else {
            synth.Purge();
        }
        EXPECT_GE(sink->Purges(), 1);
        sink->OpenGate();
        ASSERT_TRUE(sink->WaitForEnded(speakAgain ? 2 : 1));
        ASSERT_TRUE(synth.WaitUntilDone(speech_test::kPatience));
        const auto utterances = sink->Utterances();
        ASSERT_EQ(utterances.size(), speakAgain ? 2u : 1u);
        EXPECT_TRUE(utterances[0].cutOff);
        EXPECT_EQ(utterances[0].blocks, 1);
        if (speakAgain) {
            EXPECT_FALSE(utterances[1].cutOff);
            EXPECT_TRUE(speech_test::IsAudibleSpeech(utterances[1]));
        }
    }
}

TEST(SpeechSynth, SpeakersOnSeveralThreadsShareTheEngine) {
    const platform::String english = speech_test::VoiceNameOf("gmw/en");
    const platform::String japanese = speech_test::VoiceNameOf("jpx/ja");
    ASSERT_FALSE(english.IsEmpty());
    ASSERT_FALSE(japanese.IsEmpty());
    auto sinkA = std::make_shared<RecordingSink>();
    auto sinkB = std::make_shared<RecordingSink>();
    SpeechSynth a(sinkA);
    SpeechSynth b(sinkB);
    std::thread other([&] { EXPECT_TRUE(b.Speak(japanese.view(), u"こんにちは")); });
    EXPECT_TRUE(a.Speak(english.view(), u"Good morning"));
    other.join();
    ASSERT_TRUE(a.WaitUntilDone(speech_test::kPatience));
    ASSERT_TRUE(b.WaitUntilDone(speech_test::kPatience));
    for (RecordingSink* sink : {sinkA.get(), sinkB.get()}) {
        const auto utterances = sink->Utterances();
        ASSERT_EQ(utterances.size(), 1u);
        EXPECT_FALSE(utterances[0].cutOff);
        EXPECT_TRUE(speech_test::IsAudibleSpeech(utterances[0]));
    }
}

TEST(SpeechSynth, DestroyingASpeakerThatSpeaksEndsItsUtterance) {
    const platform::String voice = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(voice.IsEmpty());
    auto sink = std::make_shared<RecordingSink>();
    {
        SpeechSynth synth(sink);
        ASSERT_TRUE(synth.Speak(voice.view(), speech_test::kLongText));
    }
    // Whatever had begun has ended, and nothing is written afterwards.
    for (const auto& utterance : sink->Utterances()) EXPECT_TRUE(utterance.ended);
}

// The device sink with SDL's disk driver, which writes what it plays into a file.
TEST(SpeechDeviceSink, PlaysTheSynthesisedSamples) {
    testsupport::TempDir temp("speech_device");
    ASSERT_FALSE(temp.path().empty());
    const std::filesystem::path file = std::filesystem::path(temp.path()) / "played.raw";
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    testsupport::ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    const platform::String voice = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(voice.IsEmpty());
    int32_t peak = 0;
    {
        SpeechSynth synth(nullptr);
        ASSERT_TRUE(synth.Speak(voice.view(), u"Hello world"));
        ASSERT_TRUE(synth.WaitUntilDone(speech_test::kPatience));
        // The driver plays in real time; wait (generously) until speech reached the file.
        const auto deadline = std::chrono::steady_clock::now() + speech_test::kPatience;
        while (peak <= 1000 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream in(file, std::ios::binary);
            int16_t sample = 0;
            while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
                peak = std::max(peak, std::abs(static_cast<int32_t>(sample)));
            }
        }
    }
    EXPECT_GT(peak, 1000);
}

}  // namespace
