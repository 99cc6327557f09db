// The voice alias table: its text form line by line, and reading it out of a settings store file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry_store.h"
#include "platform/speech_synth_aliases.h"
#include "support/temp_dir.h"

namespace {

using platform::SpeechVoiceAlias;
using platform::String;

TEST(SpeechVoiceAliases, ReadsOneEntryPerWellFormedLine) {
    struct Case {
        std::u16string_view text;
        std::vector<SpeechVoiceAlias> entries;
    };
    const Case cases[] = {
        {u"", {}},
        {u"Desk Voice - English=English_(America)", {{String(u"Desk Voice - English"), String(u"English_(America)")}}},
        // CR LF line ends, a last line without an end, and a blank line between.
        {u"A=English_(America)\r\n\r\nB=Japanese",
         {{String(u"A"), String(u"English_(America)")}, {String(u"B"), String(u"Japanese")}}},
        // Split at the last '=': a description may hold one, a voice name never does.
        {u"x=y=Japanese", {{String(u"x=y"), String(u"Japanese")}}},
        // Kept as written: no trimming, case as given.
        {u" A = Japanese", {{String(u" A "), String(u" Japanese")}}},
        // No '=', or an empty side: skipped.
        {u"no separator\n=Japanese\nA=\nB=Japanese", {{String(u"B"), String(u"Japanese")}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ParseSpeechVoiceAliases(c.text), c.entries) << String(c.text).ToUtf8();
    }
}

TEST(SpeechVoiceAliases, LoadsTheTableFromTheSettingsStore) {
    testsupport::TempDir temp("speech_aliases");
    ASSERT_FALSE(temp.path().empty());
    platform::RegistryStore store((std::filesystem::path(temp.path()) / "registry.dat").string());
    const String key = platform::GetSpeechSettingsKeyPath();
    EXPECT_EQ(key, String(u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Speech"));

    // Neither the key nor the value: an empty table.
    EXPECT_TRUE(platform::LoadSpeechVoiceAliases(store).empty());
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, key.view()), platform::RegistryStatus::Ok);
    EXPECT_TRUE(platform::LoadSpeechVoiceAliases(store).empty());

    ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, key.view(), platform::kSpeechVoiceAliasesValue,
                             platform::MakeRegistryString(u"A=Japanese\nB=English_(America)")),
              platform::RegistryStatus::Ok);
    const std::vector<SpeechVoiceAlias> expected{{String(u"A"), String(u"Japanese")},
                                                 {String(u"B"), String(u"English_(America)")}};
    EXPECT_EQ(platform::LoadSpeechVoiceAliases(store), expected);
}

}  // namespace
