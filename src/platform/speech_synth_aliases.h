// The voice alias table: voice descriptions that projects made elsewhere use, each naming one of
// the installed voices, kept as one text setting of lines "description=voice name" in the
// settings store. Not here: the voices themselves (speech_synth.h).
#pragma once

#include <string_view>
#include <vector>

#include "platform/registry_store.h"
#include "platform/string.h"

namespace platform {

// The key below HKEY_CURRENT_USER and the value (a text) that hold the table.
inline constexpr std::u16string_view kSpeechSettingsSubKey = u"Speech";
inline constexpr std::u16string_view kSpeechVoiceAliasesValue = u"VoiceAliases";

struct SpeechVoiceAlias {
    String description;  // the name a project gives
    String voiceName;    // the installed voice it stands for

    friend bool operator==(const SpeechVoiceAlias&, const SpeechVoiceAlias&) = default;
};

// The entries of the text in line order. Lines end at '\n' (a '\r' before it is dropped) and are
// split at their last '=', both sides kept as they are; lines without '=' or with an empty side
// are skipped. Empty for an empty text.
std::vector<SpeechVoiceAlias> ParseSpeechVoiceAliases(std::u16string_view text);

// The program's key path of the table: the program key and "\Speech".
String GetSpeechSettingsKeyPath();

// The table from the store (HKEY_CURRENT_USER, GetSpeechSettingsKeyPath, kSpeechVoiceAliasesValue);
// empty when the key or the value is missing or the store cannot be read.
std::vector<SpeechVoiceAlias> LoadSpeechVoiceAliases(const RegistryStore& store);

}  // namespace platform
