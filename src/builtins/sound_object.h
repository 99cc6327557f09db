// CNPSound, class id "Sound": the non-visual object that plays a WAVE file when a script calls
// "Play", repeats it "RepeatCount" times with "RepeatWaitTime" ms between the plays and raises
// "OnPlayFinished" at the end or on "Stop". The cycle advances on the object heartbeat, which
// also polls the player for the end of a play. Not here: decoding or output (platform/audio_player.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "objects/control.h"
#include "platform/string.h"

namespace platform {
class AudioPlayer;
class Window;
}  // namespace platform

namespace builtins {

// Binds the class id "Sound" to CNPSound; false as core::BindObjectClass answers.
bool BindSoundObjectClass();

}  // namespace builtins

class CNPSound : public CNPControl {
public:
    // Makes the player on first use; may answer null (a play then cannot start).
    using PlayerMaker = std::function<std::unique_ptr<platform::AudioPlayer>()>;

    // The play states, in the numbering the object keeps.
    enum class PlayState : int32_t {
        Idle = 0,
        BetweenPlays = 1,
        Pausing = 2,
        ReadyToPlay = 3,
        Playing = 4,
        PlayFinished = 5,
    };

    static constexpr size_t kPropertyCount = 44;
    static constexpr int32_t kEventCount = 21;
    // The 40 common rows with "Text", "File", "RepeatCount" and "RepeatWaitTime" after Basic.
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    // Fields as at construction: "File" empty, "RepeatCount" 1, "RepeatWaitTime" 1000, "Text"
    // "Sound", idle; the player is the SDL2 one.
    CNPSound();
    // The same with players from the maker (tests hand in their own).
    explicit CNPSound(PlayerMaker maker);

    void Destroy() override { delete this; }
    // "Sound".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    // The name box with the "Text" property, darkened at half opacity.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The common events and "OnPlayFinished" (category "Control", no parameters).
    const EVENTINFO* GetEventTable() override;
    int32_t GetEventCount() override;

    // The base's names first; then "File" and "Text" as strings, "RepeatCount" and
    // "RepeatWaitTime" as numbers, from the fields or (any mode but current) the defaults.
    // False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The base's names first; then "File" (an unchanged text does nothing, another marks the file
    // for reopening), "Text", "RepeatCount" and "RepeatWaitTime" (DoubleToLong of element 0).
    // False for any other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;

    // "Play" (result false when it cannot start), "Stop" (result untouched) and "IsPlay"; each
    // answers true. Other names go to the base.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // Keeps the window the object is attached with; a play needs one.
    void OnAttach(platform::Window* window) override;
    // One step of the repeat cycle, then the base heartbeat.
    void OnHeartBeat() override;
    // A running cycle stops here, while the object is still attached, and raises "OnPlayFinished".
    void OnTerminateHook() override;

    // Starts the cycle (state ReadyToPlay unless "RepeatCount" is 0). False, nothing changed,
    // while a cycle runs, without view, window or player, or when the file does not open (it is
    // tried again at the next Play).
    bool Play();
    // Ends a running cycle and raises "OnPlayFinished"; nothing when idle.
    void Stop();
    // True while the state is not Idle.
    bool IsPlay() const { return m_playState != PlayState::Idle; }

    PlayState GetPlayState() const { return m_playState; }
    // Plays still to come; -1 while endless.
    int32_t GetPlaysLeft() const { return m_playsLeft; }

protected:
    // Stops the player without an event: the terminate step has raised it already.
    ~CNPSound() override;

private:
    // The state after a finished play: the next play, a pause, or the end of the cycle.
    void FinishOnePlay();
    // The file text through the view's resolver and the path mapper; empty when it cannot resolve.
    std::string ResolveFilePath();

    platform::String m_file;
    int32_t m_repeatCount = 1;
    int32_t m_repeatWaitTime = 1000;
    platform::String m_text{u"Sound"};
    PlayerMaker m_makePlayer;
    std::unique_ptr<platform::AudioPlayer> m_player;
    PlayState m_playState = PlayState::Idle;
    int32_t m_playsLeft = 0;
    int32_t m_pauseLeft = 0;
    bool m_fileChanged = true;
    uint32_t m_lastTime = 0;
    platform::Window* m_parentWindow = nullptr;  // not owned
};
