// The Speech object: its table and properties, the failure texts of "Play", speaking a known
// voice into a buffer and cutting off with a second "Play" or "Stop", the voice list's bounds,
// aliases from the settings store, its name box and its class id.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "builtins/speech_object.h"
#include "builtins_test_support.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "platform/device_context.h"
#include "platform/registry_store.h"
#include "platform/speech_synth.h"
#include "platform/speech_synth_aliases.h"
#include "platform/speech_test_support.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using builtins::test::Args;
using platform::String;
using speech_test::RecordingSink;

struct Held {
    CNPSpeech* object = new CNPSpeech();
    ~Held() { object->Release(); }
    CNPSpeech* operator->() const { return object; }
};

// The method's answer, with the result preset to true as the script engine does.
struct Call {
    bool handled;
    CNValue result;
};
Call CallSpeech(CNPSpeech* speech, std::u16string_view method, Args& args) {
    Call call{false, CNValue(true)};
    call.handled = speech->CallMethod(method, args.List(), call.result);
    return call;
}
Call CallSpeech(CNPSpeech* speech, std::u16string_view method, std::initializer_list<CNValue> values) {
    Args args(values);
    return CallSpeech(speech, method, args);
}

String LastError(CNPSpeech* speech) { return CallSpeech(speech, u"GetLastError", {CNValue()}).result.GetText(0); }

TEST(SpeechObject, HasTheServiceObjectTableAndDefaults) {
    Held speech;
    EXPECT_EQ(speech->GetClassName(), u"Speech");
    EXPECT_FALSE(speech->IsVisual());
    ASSERT_EQ(speech->GetPropertyTableSize(), 42);
    const CNObject::PROPERTYINFO* table = speech->GetPropertyTable();
    EXPECT_EQ(std::u16string_view(table[10].name), u"TranslationProp");
    EXPECT_EQ(std::u16string_view(table[11].category), u"Text");
    EXPECT_EQ(std::u16string_view(table[11].name), u"Text");
    EXPECT_EQ(std::u16string_view(table[12].category), u"Voice");
    EXPECT_EQ(std::u16string_view(table[12].name), u"VoiceName");
    EXPECT_EQ(std::u16string_view(table[13].name), u"Top");
    EXPECT_EQ(std::u16string_view(table[41].name), u"Customize");
    // Read and written by name, but not in the table, so not saved.
    EXPECT_EQ(speech->FindPropertyInfo(u"SpeakingRate"), nullptr);
    EXPECT_EQ(speech->FindPropertyInfo(u"Volume"), nullptr);

    struct Case {
        std::u16string_view name;
        const char* text;
    };
    const Case cases[] = {{u"VoiceName", ""}, {u"SpeakingRate", "1"}, {u"Volume", "1"}, {u"Text", "Speech"}};
    for (const Case& c : cases) {
        for (const int32_t mode : {CNPObject::kPropertyCurrent, CNPObject::kPropertyDefault}) {
            CNValue value;
            ASSERT_TRUE(speech->GetPropertyByName(mode, c.name, value)) << String(c.name).ToUtf8();
            EXPECT_EQ(value.GetText(0).ToUtf8(), c.text) << String(c.name).ToUtf8() << " mode " << mode;
        }
    }
    CNValue untouched(u"kept");
    EXPECT_FALSE(speech->GetProperty(u"voicename", untouched));
    EXPECT_FALSE(speech->SetProperty(u"volume", CNValue(3.0)));
    EXPECT_EQ(untouched.GetText(0), u"kept");
}

TEST(SpeechObject, StoresItsFourPropertiesAndAnswersThemWithoutChangingDefaults) {
    struct Case {
        std::u16string_view name;
        CNValue value;
        const char* read;
    };
    const Case cases[] = {
        {u"VoiceName", CNValue(u"Some Voice"), "Some Voice"},
        {u"Text", CNValue(u"Greeter"), "Greeter"},
        {u"SpeakingRate", CNValue(2.9), "2"},
        {u"SpeakingRate", CNValue(-3.7), "-3"},
        {u"Volume", CNValue(1e12), "0"},  // outside 32 bits
        {u"Volume", CNValue(u"42"), "42"},
    };
    for (const Case& c : cases) {
        Held speech;
        ASSERT_TRUE(speech->SetProperty(c.name, c.value));
        CNValue current;
        CNValue original;
        ASSERT_TRUE(speech->GetProperty(c.name, current));
        ASSERT_TRUE(speech->GetDefaultProperty(c.name, original));
        EXPECT_EQ(current.GetText(0).ToUtf8(), c.read) << String(c.name).ToUtf8();
        EXPECT_NE(original.GetText(0).ToUtf8(), c.read) << String(c.name).ToUtf8();
    }
}

TEST(SpeechObject, PlayFailsWithTheVoiceNameInTheLastError) {
    const String english = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(english.IsEmpty());
    String lower = english;
    lower.MakeLower();
    struct Case {
        String voiceName;
        String error;
    };
    const Case cases[] = {
        {String(), String(u"Can't use the voice name, .")},             // a new object
        {lower, String(u"Can't use the voice name, ") + lower + u"."},  // case differs
        {String(u"No such voice"), String(u"Can't use the voice name, No such voice.")},
    };
    for (const Case& c : cases) {
        Held speech;
        auto sink = std::make_shared<RecordingSink>();
        ASSERT_TRUE(speech->SetSpeechSink(sink));
        ASSERT_TRUE(speech->SetProperty(u"VoiceName", CNValue(c.voiceName.view())));
        const Call play = CallSpeech(speech.object, u"Play", {CNValue(u"Hello")});
        EXPECT_TRUE(play.handled);
        EXPECT_EQ(play.result.GetBool(0), 0);
        EXPECT_EQ(LastError(speech.object), c.error);
        EXPECT_TRUE(sink->Utterances().empty());
    }
}

TEST(SpeechObject, LastErrorStaysUntilSetLastErrorOverwritesIt) {
    Held speech;
    ASSERT_TRUE(CallSpeech(speech.object, u"Play", {CNValue(u"Hello")}).handled);
    EXPECT_EQ(LastError(speech.object), u"Can't use the voice name, .");
    // A successful listing clears nothing.
    EXPECT_TRUE(CallSpeech(speech.object, u"GetVoiceNameCount", {CNValue()}).handled);
    EXPECT_EQ(LastError(speech.object), u"Can't use the voice name, .");

    const Call set = CallSpeech(speech.object, u"SetLastError", {CNValue(u"mine")});
    EXPECT_TRUE(set.handled);
    EXPECT_EQ(set.result.GetBool(0), 1);  // left as it came
    EXPECT_EQ(LastError(speech.object), u"mine");
    // Empty parentheses (one none argument) and no argument at all: the empty text.
    EXPECT_TRUE(CallSpeech(speech.object, u"SetLastError", {CNValue()}).handled);
    EXPECT_EQ(LastError(speech.object), u"");
    ASSERT_TRUE(CallSpeech(speech.object, u"SetLastError", {CNValue(u"again")}).handled);
    Args none;
    EXPECT_TRUE(CallSpeech(speech.object, u"SetLastError", none).handled);
    EXPECT_EQ(LastError(speech.object), u"");
}

TEST(SpeechObject, PlayAndGetVoiceNameNeedExactlyOneArgument) {
    Held speech;
    for (const std::u16string_view method : {u"Play", u"GetVoiceName"}) {
        Args none;
        const Call withNone = CallSpeech(speech.object, method, none);
        EXPECT_FALSE(withNone.handled) << String(method).ToUtf8();
        EXPECT_EQ(withNone.result.GetBool(0), 1);
        const Call withTwo = CallSpeech(speech.object, method, {CNValue(0.0), CNValue(1.0)});
        EXPECT_FALSE(withTwo.handled) << String(method).ToUtf8();
        EXPECT_EQ(withTwo.result.GetBool(0), 1);
    }
    // Neither call reached the engine's failure path.
    EXPECT_EQ(LastError(speech.object), u"");
}

TEST(SpeechObject, ListsTheInstalledVoicesWithinBounds) {
    Held speech;
    const std::vector<platform::SpeechVoice> voices = platform::ListSpeechVoices();
    ASSERT_GE(voices.size(), 2u);
    const Call count = CallSpeech(speech.object, u"GetVoiceNameCount", {CNValue()});
    EXPECT_TRUE(count.handled);
    ASSERT_EQ(count.result.GetNumber(0), static_cast<double>(voices.size()));

    const double n = static_cast<double>(voices.size());
    struct Case {
        double index;
        String name;
    };
    const Case cases[] = {
        {0.0, voices[0].name},    {1.9, voices[1].name},  // truncated toward zero
        {-0.5, voices[0].name},   {n - 1.0, voices.back().name}, {n, String()}, {-1.0, String()},
        {1e20, String()},  // far outside 32 bits is out of range too
        {std::nan(""), String()},
    };
    for (const Case& c : cases) {
        const Call call = CallSpeech(speech.object, u"GetVoiceName", {CNValue(c.index)});
        EXPECT_TRUE(call.handled) << c.index;
        EXPECT_EQ(call.result.GetText(0), c.name) << c.index;
    }
}

TEST(SpeechObject, PlaysAKnownVoiceAndASecondPlayCutsOffTheFirst) {
    const String english = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(english.IsEmpty());
    Held speech;
    auto sink = std::make_shared<RecordingSink>(/*gated=*/true);
    ASSERT_TRUE(speech->SetSpeechSink(sink));
    // The voice named as the list gives it.
    ASSERT_TRUE(speech->SetProperty(u"VoiceName", CNValue(english.view())));

    const Call first = CallSpeech(speech.object, u"Play", {CNValue(speech_test::kLongText)});
    EXPECT_TRUE(first.handled);
    EXPECT_EQ(first.result.GetBool(0), 1);
    ASSERT_TRUE(sink->WaitForFirstBlock());
    const Call second = CallSpeech(speech.object, u"Play", {CNValue(u"Second")});
    EXPECT_EQ(second.result.GetBool(0), 1);
    sink->OpenGate();
    ASSERT_TRUE(sink->WaitForEnded(2));

    const auto utterances = sink->Utterances();
    ASSERT_EQ(utterances.size(), 2u);
    EXPECT_TRUE(utterances[0].cutOff);
    EXPECT_EQ(utterances[0].blocks, 1);
    EXPECT_FALSE(utterances[1].cutOff);
    EXPECT_TRUE(speech_test::IsAudibleSpeech(utterances[1]));
    EXPECT_EQ(LastError(speech.object), u"");
    // The engine exists now: the sink can no longer be changed.
    EXPECT_FALSE(speech->SetSpeechSink(nullptr));
}

TEST(SpeechObject, StopCutsOffAndIsHarmlessBeforeTheEngineExists) {
    const String english = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(english.IsEmpty());
    Held speech;
    const Call early = CallSpeech(speech.object, u"Stop", {CNValue()});
    EXPECT_TRUE(early.handled);
    EXPECT_EQ(early.result.GetBool(0), 1);

    auto sink = std::make_shared<RecordingSink>(/*gated=*/true);
    ASSERT_TRUE(speech->SetSpeechSink(sink));
    ASSERT_TRUE(speech->SetProperty(u"VoiceName", CNValue(english.view())));
    ASSERT_TRUE(speech->Play(speech_test::kLongText));
    ASSERT_TRUE(sink->WaitForFirstBlock());
    EXPECT_TRUE(CallSpeech(speech.object, u"Stop", {CNValue()}).handled);
    sink->OpenGate();
    ASSERT_TRUE(sink->WaitForEnded(1));
    const auto utterances = sink->Utterances();
    ASSERT_EQ(utterances.size(), 1u);
    EXPECT_TRUE(utterances[0].cutOff);
}

TEST(SpeechObject, AnAliasOfTheSettingsSpeaksInItsVoice) {
    testsupport::TempDir config("speech_object");
    ASSERT_FALSE(config.path().empty());
    testsupport::ScopedEnv home("XDG_CONFIG_HOME", config.path().c_str());
    const String english = speech_test::VoiceNameOf("gmw/en");
    ASSERT_FALSE(english.IsEmpty());
    platform::RegistryStore& store = platform::GetRegistryStore();
    const String key = platform::GetSpeechSettingsKeyPath();
    ASSERT_EQ(store.CreateKey(platform::RegistryRoot::CurrentUser, key.view()), platform::RegistryStatus::Ok);
    const String table = String(u"Desk Voice - English=") + english +
                         u"\nSecond Name=Desk Voice - English\nGhost Voice=No such voice\n" + english + u"=Japanese";
    ASSERT_EQ(store.SetValue(platform::RegistryRoot::CurrentUser, key.view(), platform::kSpeechVoiceAliasesValue,
                             platform::MakeRegistryString(table.view())),
              platform::RegistryStatus::Ok);

    struct Case {
        std::u16string_view voiceName;
        bool speaks;
    };
    const Case cases[] = {
        {u"Desk Voice - English", true},
        {u"Second Name", true},            // an alias of an alias
        {u"Ghost Voice", false},           // names nothing installed
        {u"desk voice - english", false},  // exact case only
    };
    for (const Case& c : cases) {
        Held speech;
        auto sink = std::make_shared<RecordingSink>();
        ASSERT_TRUE(speech->SetSpeechSink(sink));
        ASSERT_TRUE(speech->SetProperty(u"VoiceName", CNValue(c.voiceName)));
        EXPECT_EQ(speech->Play(u"Hello"), c.speaks) << String(c.voiceName).ToUtf8();
        if (c.speaks) {
            ASSERT_TRUE(sink->WaitForEnded(1));
            EXPECT_TRUE(speech_test::IsAudibleSpeech(sink->Utterances()[0]));
        }
        // Aliases are accepted names, not listed voices.
        EXPECT_EQ(speech->GetVoiceNames().size(), platform::ListSpeechVoices().size());
    }
    // The entry whose description is an installed voice's does not replace that voice: it
    // still speaks English, not Japanese.
    Held speech;
    auto englishSink = std::make_shared<RecordingSink>();
    ASSERT_TRUE(speech->SetSpeechSink(englishSink));
    ASSERT_TRUE(speech->SetProperty(u"VoiceName", CNValue(english.view())));
    ASSERT_TRUE(speech->Play(u"Hello"));
    ASSERT_TRUE(englishSink->WaitForEnded(1));
    Held reference;
    auto japaneseSink = std::make_shared<RecordingSink>();
    ASSERT_TRUE(reference->SetSpeechSink(japaneseSink));
    ASSERT_TRUE(reference->SetProperty(u"VoiceName", CNValue(speech_test::VoiceNameOf("jpx/ja").view())));
    ASSERT_TRUE(reference->Play(u"Hello"));
    ASSERT_TRUE(japaneseSink->WaitForEnded(1));
    EXPECT_NE(englishSink->Utterances()[0].samples, japaneseSink->Utterances()[0].samples);
}

TEST(SpeechObject, DrawsItsTextInAHalfDarkNameBox) {
    platform::GuiSession session;
    Held speech;
    ASSERT_TRUE(speech->SetProperty(u"Text", CNValue(u"WWWW")));
    platform::Image image(120, 40, 0x00FFFFFF);
    {
        platform::DeviceContext dc(image);
        speech->Draw(&dc, platform::Rect{10, 5, 110, 35}, 1.0, 1.0);
    }
    EXPECT_EQ(image.GetPixel(2, 2), 0x00FFFFFFu);  // outside the box
    const uint32_t shaded = image.GetPixel(12, 7);
    for (const int shift : {0, 8, 16}) {
        const uint32_t channel = (shaded >> shift) & 0xFF;
        EXPECT_GE(channel, 120u);
        EXPECT_LE(channel, 136u);
    }
    int32_t green = 0;
    for (int32_t x = 10; x < 110; ++x) {
        for (int32_t y = 5; y < 35; ++y) {
            const uint32_t pixel = image.GetPixel(x, y);
            if (((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) < 100 && ((pixel >> 16) & 0xFF) < 100) ++green;
        }
    }
    EXPECT_GT(green, 10);
}

TEST(SpeechObject, ItsClassIdMakesTheRealClass) {
    ASSERT_EQ(CPanelControls::PeekInstance(), nullptr);
    ASSERT_TRUE(builtins::BindSpeechObjectClass());
    ASSERT_TRUE(core::RegisterObjectClasses());
    CNObject* object = CPanelControls::CreateObjectByClassId(u"Speech");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<CNPSpeech*>(object), nullptr);
    EXPECT_EQ(object->GetClassName(), u"Speech");
    object->Release();
    core::UnregisterObjectClasses();
    core::BindObjectClass(u"Speech", nullptr);
}

}  // namespace
