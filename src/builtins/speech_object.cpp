// The Speech object: its property table and properties by name, its script methods, the engine
// made on first use with the voices and the aliases of the settings, and its name box.
// Not here: synthesis, audio output or the alias text's format (platform/speech_synth*.h).
#include "builtins/speech_object.h"

#include <algorithm>
#include <cmath>

#include "builtins/builtin_args.h"
#include "core/object_class_registrations.h"
#include "objects/draw_helpers.h"
#include "objects/script_method_table.h"
#include "platform/device_context.h"
#include "platform/registry_store.h"
#include "platform/speech_synth.h"
#include "platform/speech_synth_aliases.h"
#include "platform/string_format.h"
#include "util/global.h"

namespace {

using namespace objects::method_shape;

using platform::String;
using namespace objects::PropType;

constexpr std::array<CNObject::PROPERTYINFO, 2> kSpeechRows{{
    {u"Text", u"Text", kString, nullptr, 1, 1, 0},
    {u"Voice", u"VoiceName", kString, nullptr, 1, 1, 0},
}};

enum SpeechName { kVoiceName, kSpeakingRate, kVolume, kText };
constexpr auto kSpeechNames = objects::MakeNameIndex<SpeechName>(
    {{kVoiceName, u"VoiceName"}, {kSpeakingRate, u"SpeakingRate"}, {kVolume, u"Volume"}, {kText, u"Text"}});

enum SpeechMethod { kPlay, kStop, kGetVoiceNameCount, kGetVoiceName, kGetLastError, kSetLastError };
constexpr auto kSpeechMethods = objects::MakeMethodTable<SpeechMethod>({
    {kPlay, u"Play", 1, 1},
    {kStop, u"Stop", 0, kAny},
    {kGetVoiceNameCount, u"GetVoiceNameCount", 0, kAny},
    {kGetVoiceName, u"GetVoiceName", 1, 1},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 0, kAny},
});

// What default mode answers.
struct SpeechDefaults {
    std::u16string_view voiceName;
    int32_t speakingRate;
    int32_t volume;
    std::u16string_view text;
};
constexpr SpeechDefaults kDefaults{u"", 1, 1, u"Speech"};

constexpr std::u16string_view kEngineError = u"Cannot Initialize Speech Engine";
constexpr std::u16string_view kVoiceNameError = u"Can't use the voice name, %s.";

}  // namespace

const std::array<CNObject::PROPERTYINFO, 42> CNPSpeech::kPropertyTable = objects::MakeClassPropertyTable(kSpeechRows);

CNPSpeech::CNPSpeech() : m_text(kDefaults.text) {}

CNPSpeech::~CNPSpeech() {
    Stop();
    // The speaker joins its worker before the voices go.
    m_voice.reset();
}

String CNPSpeech::GetClassName() { return String(u"Speech"); }

bool CNPSpeech::IsVisual() { return false; }

int32_t CNPSpeech::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }

const CNObject::PROPERTYINFO* CNPSpeech::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPSpeech::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPControl::SetPropertyByName(name, value)) return true;
    switch (kSpeechNames.Find(name)) {
        case kVoiceName:
            m_voiceName = value.GetText(0);
            return true;
        case kText:
            m_text = value.GetText(0);
            return true;
        case kSpeakingRate:
            m_speakingRate = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        case kVolume:
            m_volume = CQGlobal::DoubleToLong(value.GetNumber(0));
            return true;
        default:
            return false;
    }
}

bool CNPSpeech::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPControl::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    switch (kSpeechNames.Find(name)) {
        case kVoiceName:
            value.SetString(current ? m_voiceName.view() : kDefaults.voiceName);
            return true;
        case kText:
            value.SetString(current ? m_text.view() : kDefaults.text);
            return true;
        case kSpeakingRate:
            value.SetNumber(current ? m_speakingRate : kDefaults.speakingRate);
            return true;
        case kVolume:
            value.SetNumber(current ? m_volume : kDefaults.volume);
            return true;
        default:
            return false;
    }
}

void CNPSpeech::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kSpeechMethods.AddTo(methods);
}

bool CNPSpeech::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    switch (kSpeechMethods.Find(method)) {
        case kPlay: {
            if (arguments.size() != 1) return false;
            const String text = builtins::PopArgText(arguments);
            // Success leaves the result as it came: the script's preset true.
            if (!Play(text.view())) result.SetBool(0);
            return true;
        }
        case kStop:
            Stop();
            return true;
        case kGetVoiceNameCount:
            result.SetNumber(static_cast<double>(GetVoiceNames().size()));
            return true;
        case kGetVoiceName: {
            if (arguments.size() != 1) return false;
            // Compared as a number, so that an index far outside 32 bits is out of range too.
            const double index = std::trunc(builtins::PopArgNumber(arguments));
            const std::vector<String>& names = GetVoiceNames();
            const bool inRange = index >= 0.0 && index < static_cast<double>(names.size());
            result.SetString(inRange ? names[static_cast<size_t>(index)].view() : std::u16string_view());
            return true;
        }
        case kGetLastError:
            result.SetString(m_lastError.view());
            return true;
        case kSetLastError:
            // Without an argument (or with the none of empty parentheses) the text becomes empty.
            m_lastError = builtins::PopArgTextOrEmpty(arguments);
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}

void CNPSpeech::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc) DrawObjectNameBox(*dc, viewRect, zoomX, zoomY, m_text.view(), true, 0.5);
}

bool CNPSpeech::Play(std::u16string_view text) {
    if (!CreateEngine()) return false;
    const auto found = m_voicesByName.find(m_voiceName.view());
    if (found == m_voicesByName.end()) {
        m_lastError = platform::Format(kVoiceNameError, m_voiceName);
        return false;
    }
    return m_voice->Speak(found->second.view(), text);
}

void CNPSpeech::Stop() {
    if (m_voice) m_voice->Purge();
}

const std::vector<String>& CNPSpeech::GetVoiceNames() {
    CreateEngine();
    return m_voiceNames;
}

bool CNPSpeech::SetSpeechSink(std::shared_ptr<platform::SpeechSink> sink) {
    if (m_voice) return false;
    m_sink = std::move(sink);
    return true;
}

bool CNPSpeech::CreateEngine() {
    if (m_voice) return true;
    if (!platform::InitializeSpeechEngine()) {
        m_lastError = String(kEngineError);
        return false;
    }
    m_voice = std::make_unique<platform::SpeechSynth>(m_sink);
    for (const platform::SpeechVoice& voice : platform::ListSpeechVoices()) {
        m_voicesByName.emplace(std::u16string(voice.name.view()), voice.name);
        m_voiceNames.push_back(voice.name);
    }
    // Aliases name a voice (or an earlier alias); one naming nothing installed is left out.
    for (const platform::SpeechVoiceAlias& alias : platform::LoadSpeechVoiceAliases(platform::GetRegistryStore())) {
        const auto target = m_voicesByName.find(alias.voiceName.view());
        if (target == m_voicesByName.end()) continue;
        const String voice = target->second;
        m_voicesByName.emplace(std::u16string(alias.description.view()), voice);
    }
    return true;
}

namespace builtins {

bool BindSpeechObjectClass() { return core::BindObjectClass(u"Speech", core::MakeStandardFactory<CNPSpeech>); }

}  // namespace builtins
