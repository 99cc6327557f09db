// Reading the voice alias table out of its one text setting.
// Not here: choosing or listing voices (speech_synth.cpp).
#include "platform/speech_synth_aliases.h"

namespace platform {

std::vector<SpeechVoiceAlias> ParseSpeechVoiceAliases(std::u16string_view text) {
    std::vector<SpeechVoiceAlias> entries;
    while (!text.empty()) {
        const size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        // Voice names have no '=', descriptions might.
        const size_t split = line.rfind(u'=');
        if (split == std::u16string_view::npos || split == 0 || split + 1 == line.size()) continue;
        entries.push_back({String(line.substr(0, split)), String(line.substr(split + 1))});
    }
    return entries;
}

String GetSpeechSettingsKeyPath() {
    String path(kProgramRegistryKey);
    path += u'\\';
    path += kSpeechSettingsSubKey;
    return path;
}

std::vector<SpeechVoiceAlias> LoadSpeechVoiceAliases(const RegistryStore& store) {
    RegistryValue value;
    if (store.QueryValue(RegistryRoot::CurrentUser, GetSpeechSettingsKeyPath().view(), kSpeechVoiceAliasesValue,
                         value) != RegistryStatus::Ok) {
        return {};
    }
    return ParseSpeechVoiceAliases(RegistryValueText(value));
}

}  // namespace platform
