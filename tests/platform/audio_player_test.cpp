// The SDL2 waveform player against real files: what Open refuses, and a whole play through SDL's
// "disk" output, whose raw file must carry the WAVE file's samples. Fixtures are written here.
// Not here: the Sound object's repeat cycle (tests/builtins/sound_*).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../support/scoped_env.h"
#include "../support/temp_dir.h"
#include "platform/audio_player.h"

namespace {

void PutLe(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The bytes of a 16-bit mono PCM WAVE file holding the samples.
std::vector<uint8_t> WaveBytes(const std::vector<int16_t>& samples, uint32_t rate) {
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> bytes;
    for (char c : std::string("RIFF")) bytes.push_back(static_cast<uint8_t>(c));
    PutLe(bytes, 36 + dataSize, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<uint8_t>(c));
    PutLe(bytes, 16, 4);        // fmt chunk size
    PutLe(bytes, 1, 2);         // PCM
    PutLe(bytes, 1, 2);         // mono
    PutLe(bytes, rate, 4);      // frames per second
    PutLe(bytes, rate * 2, 4);  // bytes per second
    PutLe(bytes, 2, 2);         // block align
    PutLe(bytes, 16, 2);        // bits per sample
    for (char c : std::string("data")) bytes.push_back(static_cast<uint8_t>(c));
    PutLe(bytes, dataSize, 4);
    for (int16_t s : samples) PutLe(bytes, static_cast<uint16_t>(s), 2);
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A pattern without silence and without short repeats, so finding it in the output means the
// samples went out in order.
std::vector<int16_t> Pattern(size_t count) {
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>((static_cast<int32_t>((i * 7919) % 30011) - 15005) | 1);
    return samples;
}

// Polls as an owner would; generous, since a loaded machine may be slow to run the audio thread.
bool WaitForEnd(platform::AudioPlayer& player) {
    for (int i = 0; i < 2000; ++i) {
        if (player.TakePlayEnded()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(AudioPlayer, OpenRefusesWhatIsNoWaveFileAndThenHoldsNothing) {
    testsupport::TempDir dir("audio_open");
    const std::string good = dir.path() + "/good.wav";
    WriteFile(good, WaveBytes(Pattern(800), 8000));
    const std::string text = dir.path() + "/text.wav";
    WriteFile(text, {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'});
    const std::string truncated = dir.path() + "/truncated.wav";
    std::vector<uint8_t> head = WaveBytes(Pattern(800), 8000);
    head.resize(20);
    WriteFile(truncated, head);

    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"empty path", ""},     {"missing file", dir.path() + "/missing.wav"},
        {"text file", text},    {"truncated header", truncated},
        {"folder", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto player = platform::CreateAudioPlayer();
        ASSERT_TRUE(player->Open(good));
        EXPECT_FALSE(player->Open(c.path));
        // The good file went with the failed open.
        EXPECT_FALSE(player->Play());
        EXPECT_FALSE(player->TakePlayEnded());
    }
}

TEST(AudioPlayer, DiskOutputCarriesTheFileSamplesAndTheEndIsReportedOnce) {
    testsupport::TempDir dir("audio_disk");
    const std::string wave = dir.path() + "/tone.wav";
    const std::vector<int16_t> samples = Pattern(2400);
    const std::vector<uint8_t> bytes = WaveBytes(samples, 8000);
    WriteFile(wave, bytes);
    const std::string output = dir.path() + "/out.raw";
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", output.c_str());
    {
        auto player = platform::CreateAudioPlayer();
        ASSERT_TRUE(player->Open(wave));
        ASSERT_TRUE(player->Play());
        ASSERT_TRUE(WaitForEnd(*player));
        EXPECT_FALSE(player->TakePlayEnded());
    }
    // The device's format is the file's (16-bit mono), so the raw output holds the data chunk.
    const std::vector<uint8_t> written = ReadFile(output);
    const std::vector<uint8_t> data(bytes.end() - static_cast<std::ptrdiff_t>(samples.size() * 2), bytes.end());
    EXPECT_NE(std::search(written.begin(), written.end(), data.begin(), data.end()), written.end())
        << "output of " << written.size() << " bytes";
}

TEST(AudioPlayer, StoppedPlayReportsNoEndAndTheFileCanPlayAgain) {
    testsupport::TempDir dir("audio_stop");
    const std::string longWave = dir.path() + "/long.wav";
    WriteFile(longWave, WaveBytes(Pattern(8000 * 30), 8000));
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const std::string output = dir.path() + "/out.raw";
    testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", output.c_str());

    auto player = platform::CreateAudioPlayer();
    ASSERT_TRUE(player->Open(longWave));
    ASSERT_TRUE(player->Play());
    player->Stop();
    EXPECT_FALSE(player->TakePlayEnded());
    player->Stop();  // nothing runs: nothing happens

    const std::string shortWave = dir.path() + "/short.wav";
    WriteFile(shortWave, WaveBytes(Pattern(400), 8000));
    ASSERT_TRUE(player->Open(shortWave));
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(WaitForEnd(*player));
}

}  // namespace
