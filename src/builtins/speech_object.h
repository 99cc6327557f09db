// Class id "Speech": the non-visual object that says a text aloud in a voice chosen by name,
// with the script methods that speak, stop and list the installed voices, and the last-error
// text that tells why speaking failed. The engine is made on first use.
// Not here: synthesis and audio output (platform/speech_synth.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/control.h"
#include "objects/property_types.h"
#include "platform/string.h"

namespace platform {
class SpeechSink;
class SpeechSynth;
}  // namespace platform

class CNPSpeech : public CNPControl {
public:
    // The common rows with "Text" and "VoiceName" after the Basic block: 42 rows.
    static const std::array<PROPERTYINFO, 42> kPropertyTable;

    // VoiceName empty, SpeakingRate 1, Volume 1, Text "Speech"; no engine.
    CNPSpeech();

    void Destroy() override { delete this; }
    // "Speech".
    platform::String GetClassName() override;
    // False: a service object.
    bool IsVisual() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The base's names first; then "VoiceName" and "Text" (the text of element 0), "SpeakingRate"
    // and "Volume" (the number truncated to 32 bits, 0 outside that range). False for any
    // other name.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names first; then the four names above from the fields (mode 0) or the
    // defaults (any other mode). False (value untouched) for any other name.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;

    // "Play", "Stop", "GetVoiceNameCount", "GetVoiceName", "GetLastError", "SetLastError";
    // other names go to the base. False (result untouched) when "Play" or "GetVoiceName" does
    // not get exactly one argument, or nobody takes the name.
    bool CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) override;
    void ListScriptMethods(core::ScriptMethodList& methods) override;

    // The name box with "Text", filled half dark.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Says the text in the voice that "VoiceName" names (a voice description or an alias of
    // the settings), cutting off what is still being said. False, with the last error set,
    // when the engine cannot be made or no voice has that name (exact case).
    bool Play(std::u16string_view text);
    // Cuts off what is being said; nothing before the engine exists.
    void Stop();
    // The installed voices' descriptions in the engine's order, making the engine when needed;
    // empty when it cannot be made.
    const std::vector<platform::String>& GetVoiceNames();
    const platform::String& GetLastError() const { return m_lastError; }

    // Where the samples go instead of the audio device; only before the engine exists (false,
    // nothing changed, afterwards). Null puts the device back.
    bool SetSpeechSink(std::shared_ptr<platform::SpeechSink> sink);

protected:
    // Stops speaking and lets the engine go.
    ~CNPSpeech() override;

private:
    // Makes the engine and reads the voices and aliases; true at once when it exists. False,
    // with the last error set, when the engine cannot be made.
    bool CreateEngine();

    platform::String m_voiceName;
    int32_t m_speakingRate = 1;  // stored and answered only
    int32_t m_volume = 1;        // stored and answered only
    platform::String m_text;
    platform::String m_lastError;
    std::shared_ptr<platform::SpeechSink> m_sink;  // null: the audio device
    std::unique_ptr<platform::SpeechSynth> m_voice;
    // Voice descriptions and aliases to the engine's voice name; an earlier entry wins.
    std::map<std::u16string, platform::String, std::less<>> m_voicesByName;
    std::vector<platform::String> m_voiceNames;
};

namespace builtins {

// Gives the "Speech" class id its class (a start-up step); false once classes are registered.
bool BindSpeechObjectClass();

}  // namespace builtins
