// The Sound object's repeat cycle, driven by heartbeats under a test clock with a scripted
// player standing in for the audio output; its property and event tables, the refusals of
// "Play", the terminate step and the class binding. The real player: tests/platform/audio_*.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../objects/objects_test_support.h"
#include "builtins/sound_object.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "platform/audio_player.h"
#include "platform/clock.h"
#include "platform/device_context.h"
#include "platform/window.h"

namespace {

using objects_test::FakeEngine;
using objects_test::FakeView;
using PlayState = CNPSound::PlayState;

// What the scripted players did, and what the test tells them to answer.
struct PlayerScript {
    std::vector<std::string> opened;  // every path Open was given
    int plays = 0;
    int stops = 0;
    bool playing = false;
    bool ended = false;  // set by the test: the running play has reached its end
    bool destroyed = false;
    bool openSucceeds = true;
    bool playSucceeds = true;
};

class ScriptedPlayer final : public platform::AudioPlayer {
public:
    explicit ScriptedPlayer(PlayerScript& script) : m_script(script) {}
    ~ScriptedPlayer() override { m_script.destroyed = true; }

    bool Open(const std::string& path) override {
        m_script.opened.push_back(path);
        return m_script.openSucceeds;
    }
    bool Play() override {
        ++m_script.plays;
        m_script.playing = m_script.playSucceeds;
        m_script.ended = false;
        return m_script.playSucceeds;
    }
    void Stop() override {
        ++m_script.stops;
        m_script.playing = false;
    }
    bool TakePlayEnded() override {
        if (!m_script.playing || !m_script.ended) return false;
        m_script.playing = m_script.ended = false;
        return true;
    }

private:
    PlayerScript& m_script;
};

// A view that resolves a file text into the test's folder.
class ResolvingView final : public FakeView {
public:
    platform::String ResolveFilePath(std::u16string_view fileText, int32_t) override {
        platform::String path(u"/sound-test/");
        path += fileText;
        return path;
    }
};

constexpr uint32_t kBeat = 100;  // ms between heartbeats

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        view.engine = &engine;
        sound = new CNPSound([this] { return std::make_unique<ScriptedPlayer>(script); });
        sound->SetName(u"Snd");
        sound->AttachToView(&window, &view, false);
        sound->Initialize(false);
        engine.TakeCalls();
    }
    ~SoundTest() override {
        if (sound) sound->Release();
    }

    void Set(std::u16string_view name, double number) {
        CNValue value;
        value.SetNumber(number);
        ASSERT_TRUE(sound->SetProperty(name, value));
    }
    void SetText(std::u16string_view name, std::u16string_view text) {
        CNValue value;
        value.SetString(text);
        ASSERT_TRUE(sound->SetProperty(name, value));
    }
    // The script call: its answer and its result, which arrives holding true.
    bool Call(std::u16string_view method, bool* answer = nullptr) {
        CNValue::ArgumentList arguments;
        CNValue result;
        result.SetBool(1);
        const bool handled = sound->CallMethod(method, arguments, result);
        if (answer) *answer = result.GetBool(0) != 0;
        return handled;
    }
    bool CallPlay() {
        bool answer = false;
        EXPECT_TRUE(Call(u"Play", &answer));
        return answer;
    }
    void Beat() {
        clock.Advance(kBeat);
        sound->OnHeartBeat();
    }
    int FinishedEvents() {
        const std::vector<std::string> calls = engine.TakeCalls();
        finished += static_cast<int>(std::count(calls.begin(), calls.end(), "Snd.OnPlayFinished()"));
        return finished;
    }

    // Runs heartbeats, ending each play after playBeats beats, until "OnPlayFinished" or the
    // limit; records when each play started and ended (clock ms). Counts events afresh.
    void RunCycle(int playBeats, int limit, int stopAfterPlays = 0) {
        finished = 0;
        int beatsPlaying = 0;
        for (int i = 0; i < limit && FinishedEvents() == 0; ++i) {
            if (script.playing && ++beatsPlaying == playBeats) {
                script.ended = true;
                ends.push_back(clock.TickCount() + kBeat);  // seen on the coming beat
            }
            const int before = script.plays;
            Beat();
            if (script.plays != before) {
                starts.push_back(clock.TickCount());
                beatsPlaying = 0;
                if (stopAfterPlays && script.plays == stopAfterPlays) Call(u"Stop");
            }
            if (FinishedEvents() == 0) {
                EXPECT_TRUE(sound->IsPlay()) << "beat " << i;
            }
        }
    }

    platform::FixedClock clock{platform::FileTime{0}, 5000};
    platform::ScopedClockOverride clockOverride{clock};
    PlayerScript script;
    FakeEngine engine;
    ResolvingView view;
    platform::Window window;  // never created: only the parent pointer matters
    CNPSound* sound = nullptr;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> ends;
    int finished = 0;
};

TEST_F(SoundTest, ThreePlaysWithPausesOfAtLeastTheWaitTimeThenOneFinishedEvent) {
    SetText(u"File", u"bell.wav");
    Set(u"RepeatCount", 3);
    Set(u"RepeatWaitTime", 1000);
    ASSERT_TRUE(CallPlay());
    EXPECT_EQ(sound->GetPlayState(), PlayState::ReadyToPlay);
    EXPECT_EQ(script.opened, std::vector<std::string>{"/sound-test/bell.wav"});

    RunCycle(3, 200);
    EXPECT_EQ(FinishedEvents(), 1);
    ASSERT_EQ(script.plays, 3);
    ASSERT_EQ(ends.size(), 3u);
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const uint32_t pause = starts[i + 1] - ends[i];
        EXPECT_GE(pause, 1000u) << "pause " << i;
        EXPECT_LE(pause, 1000u + 2 * kBeat) << "pause " << i;  // rounded up to heartbeats only
    }
    EXPECT_FALSE(sound->IsPlay());
    for (int i = 0; i < 30; ++i) Beat();
    EXPECT_EQ(script.plays, 3);
    EXPECT_EQ(FinishedEvents(), 1);
}

TEST_F(SoundTest, EndlessCycleRunsUntilStopWhichRaisesTheEventOnce) {
    SetText(u"File", u"loop.wav");
    Set(u"RepeatCount", -1);
    Set(u"RepeatWaitTime", 300);
    ASSERT_TRUE(CallPlay());
    EXPECT_EQ(sound->GetPlaysLeft(), -1);
    RunCycle(2, 400, 6);
    EXPECT_EQ(script.plays, 6);
    EXPECT_EQ(FinishedEvents(), 1);
    EXPECT_EQ(script.stops, 1);
    EXPECT_FALSE(sound->IsPlay());
    bool answer = true;
    ASSERT_TRUE(Call(u"IsPlay", &answer));
    EXPECT_FALSE(answer);
    Call(u"Stop");  // idle: no event
    for (int i = 0; i < 20; ++i) Beat();
    EXPECT_EQ(script.plays, 6);
    EXPECT_EQ(FinishedEvents(), 1);
}

TEST_F(SoundTest, WithoutWaitTimeTheNextPlayStartsOnTheNextHeartbeat) {
    for (int wait : {0, -250}) {
        SCOPED_TRACE(wait);
        starts.clear();
        ends.clear();
        finished = 0;
        script.plays = 0;
        Set(u"RepeatCount", 3);
        Set(u"RepeatWaitTime", wait);
        ASSERT_TRUE(CallPlay());
        RunCycle(1, 100);
        EXPECT_EQ(FinishedEvents(), 1);
        ASSERT_EQ(starts.size(), 3u);
        for (size_t i = 0; i + 1 < starts.size(); ++i) EXPECT_EQ(starts[i + 1] - ends[i], kBeat);
    }
}

TEST_F(SoundTest, RepeatCountZeroAnswersTrueAndPlaysNothing) {
    SetText(u"File", u"bell.wav");
    Set(u"RepeatCount", 0);
    ASSERT_TRUE(CallPlay());
    EXPECT_FALSE(sound->IsPlay());
    for (int i = 0; i < 20; ++i) Beat();
    EXPECT_EQ(script.plays, 0);
    EXPECT_EQ(FinishedEvents(), 0);
}

TEST_F(SoundTest, TheFileIsReopenedOnlyWhenItsTextChanged) {
    Set(u"RepeatCount", 1);
    SetText(u"File", u"a.wav");
    ASSERT_TRUE(CallPlay());
    RunCycle(1, 50);
    SetText(u"File", u"a.wav");
    ASSERT_TRUE(CallPlay());
    RunCycle(1, 50);
    EXPECT_EQ(script.opened.size(), 1u);
    EXPECT_EQ(script.plays, 2);
    SetText(u"File", u"b.wav");
    ASSERT_TRUE(CallPlay());
    EXPECT_EQ(script.opened, (std::vector<std::string>{"/sound-test/a.wav", "/sound-test/b.wav"}));
}

TEST_F(SoundTest, AFileThatDoesNotOpenGivesFalseNoEventAndIsTriedAgain) {
    SetText(u"File", u"broken.wav");
    script.openSucceeds = false;
    EXPECT_FALSE(CallPlay());
    EXPECT_EQ(sound->GetPlayState(), PlayState::Idle);
    for (int i = 0; i < 5; ++i) Beat();
    EXPECT_EQ(FinishedEvents(), 0);
    EXPECT_EQ(script.plays, 0);
    script.openSucceeds = true;
    EXPECT_TRUE(CallPlay());
    EXPECT_EQ(script.opened.size(), 2u);
}

TEST_F(SoundTest, PlayIsRefusedWhileRunningAndWithoutViewOrWindow) {
    SetText(u"File", u"bell.wav");
    ASSERT_TRUE(CallPlay());
    EXPECT_FALSE(CallPlay());
    EXPECT_EQ(sound->GetPlayState(), PlayState::ReadyToPlay);
    Beat();
    EXPECT_FALSE(CallPlay());
    EXPECT_EQ(sound->GetPlayState(), PlayState::Playing);
    EXPECT_EQ(script.opened.size(), 1u);

    const struct {
        const char* name;
        platform::Window* window;
        CNPViewConnectionPoint* view;
    } cases[] = {
        {"no window", nullptr, &view},
        {"no view", &window, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* other = new CNPSound([this] { return std::make_unique<ScriptedPlayer>(script); });
        other->AttachToView(c.window, c.view, false);
        CNValue::ArgumentList arguments;
        CNValue result;
        result.SetBool(1);
        EXPECT_TRUE(other->CallMethod(u"Play", arguments, result));
        EXPECT_EQ(result.GetBool(0), 0);
        EXPECT_FALSE(other->IsPlay());
        other->Release();
    }
}

TEST_F(SoundTest, APlayThatCannotStartCountsAsPlayed) {
    SetText(u"File", u"bell.wav");
    Set(u"RepeatCount", 2);
    Set(u"RepeatWaitTime", 0);
    script.playSucceeds = false;
    ASSERT_TRUE(CallPlay());
    for (int i = 0; i < 20 && FinishedEvents() == 0; ++i) Beat();
    EXPECT_EQ(FinishedEvents(), 1);
    EXPECT_EQ(script.plays, 2);
    EXPECT_EQ(sound->GetPlayState(), PlayState::Idle);
}

TEST_F(SoundTest, TerminateRaisesTheEventWhileAttachedAndDestructionRaisesNone) {
    SetText(u"File", u"bell.wav");
    ASSERT_TRUE(CallPlay());
    Beat();
    sound->Terminate(false);
    EXPECT_EQ(engine.TakeCalls(), (std::vector<std::string>{"Snd.OnTerminate()", "Snd.OnPlayFinished()"}));
    EXPECT_EQ(script.stops, 1);

    // A playing object released without its terminate step goes quietly.
    auto* other = new CNPSound([this] { return std::make_unique<ScriptedPlayer>(script); });
    other->SetName(u"Other");
    other->AttachToView(&window, &view, false);
    ASSERT_TRUE(other->Play());
    script.destroyed = false;
    other->Release();
    EXPECT_TRUE(script.destroyed);
    EXPECT_TRUE(engine.TakeCalls().empty());
}

TEST_F(SoundTest, PropertiesDefaultsAndTables) {
    struct Case {
        const char16_t* name;
        const char* current;       // after the writes below
        const char* defaultValue;  // null: the base's, not checked here
    };
    SetText(u"Text", u"Chime");
    SetText(u"File", u"c:\\sounds\\door.wav");
    Set(u"RepeatCount", 2.9);      // truncated
    Set(u"RepeatWaitTime", 1e12);  // out of range: 0
    const Case cases[] = {
        {u"Text", "Chime", "Sound"}, {u"File", "c:\\sounds\\door.wav", ""},
        {u"RepeatCount", "2", "1"},  {u"RepeatWaitTime", "0", "1000"},
        {u"Name", "Snd", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objects_test::Utf8(c.name));
        CNValue current;
        ASSERT_TRUE(sound->GetProperty(c.name, current));
        EXPECT_EQ(current.GetText(0).ToUtf8(), c.current);
        if (!c.defaultValue) continue;
        CNValue fallback;
        ASSERT_TRUE(sound->GetDefaultProperty(c.name, fallback));
        EXPECT_EQ(fallback.GetText(0).ToUtf8(), c.defaultValue);
    }
    CNValue value;
    EXPECT_FALSE(sound->GetProperty(u"file", value));  // names compare with case
    EXPECT_FALSE(sound->SetProperty(u"Volume", value));

    EXPECT_EQ(sound->GetClassName(), platform::String(u"Sound"));
    EXPECT_FALSE(sound->IsVisual());
    ASSERT_EQ(sound->GetPropertyTableSize(), 44);
    const CNObject::PROPERTYINFO* file = sound->FindClassPropertyInfo(u"File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->type, objects::PropType::kFilePath);
    EXPECT_EQ(platform::String(file->choices),
              platform::String(u"Wave File,Wave Files (*.wav)|*.wav|All Files (*.*)|*.*||"));
    EXPECT_EQ(platform::String(sound->GetPropertyTable()[11].name), platform::String(u"Text"));
    ASSERT_EQ(sound->GetEventCount(), 21);
    EXPECT_EQ(platform::String(sound->GetEventName(0)), platform::String(u"OnInitialize"));
    EXPECT_EQ(platform::String(sound->GetEventName(20)), platform::String(u"OnPlayFinished"));
    EXPECT_EQ(sound->FindEventIndex(u"OnPlayFinished"), 20);

    // Common methods still reach the base.
    CNValue none;  // an empty argument list arrives as one empty value
    CNValue::ArgumentList arguments{&none};
    CNValue result;
    EXPECT_TRUE(sound->CallMethod(u"GetThisObj", arguments, result));
    EXPECT_EQ(result.GetObject(0), static_cast<CQRefCnt*>(sound));
    EXPECT_FALSE(sound->CallMethod(u"NoSuchMethod", arguments, result));
}

TEST(SoundClass, TheClassIdMakesSoundObjects) {
    ASSERT_TRUE(builtins::BindSoundObjectClass());
    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* object = CPanelControls::CreateObjectByClassId(platform::String(u"Sound"));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<CNPSound*>(object), nullptr);
    EXPECT_EQ(object->GetClassName(), platform::String(u"Sound"));
    object->Release();
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"Sound", nullptr);
}

}  // namespace

namespace {

// The object shows its text in the darkened name box of non-visual objects.
TEST(SoundClass, DrawsItsTextInTheNameBox) {
    platform::GuiSession session;
    auto* sound = new CNPSound();
    platform::Image image(120, 40, 0x00FFFFFF);
    {
        platform::DeviceContext dc(image);
        sound->Draw(&dc, platform::Rect{10, 5, 110, 35}, 1.0, 1.0);
    }
    EXPECT_EQ(image.GetPixel(2, 2), 0x00FFFFFFu);
    const uint32_t shaded = image.GetPixel(12, 7);
    EXPECT_NEAR(static_cast<int>(shaded & 0xFF), 128, 8);
    int green = 0;
    for (int32_t x = 10; x < 110; ++x)
        for (int32_t y = 5; y < 35; ++y)
            if (const uint32_t p = image.GetPixel(x, y); ((p >> 8) & 0xFF) > 200 && (p & 0xFF) < 100 && (p >> 16) < 100)
                ++green;
    EXPECT_GT(green, 5);
    sound->Release();
}

}  // namespace
