// Setting and answering the root's settings: the conversions by kind, the names that share a
// field, the refresh period, the names that cannot be set, the default queries that answer the
// current value, and the common names and custom properties that go first.
#include <gtest/gtest.h>

#include "objects/panel_object.h"
#include "project/form_folder.h"
#include "rootsettings_test_support.h"
#include "util/global.h"

namespace {

using rootsettings_test::Answer;
using rootsettings_test::CountingRoot;
using rootsettings_test::Held;
using rootsettings_test::SetNumber;
using rootsettings_test::SetText;

// A value of one kind for a table of cases.
struct Input {
    enum { Text, Number, Bool } kind;
    std::u16string_view text{};
    double number = 0;

    CNValue Make() const {
        switch (kind) {
            case Text:
                return CNValue(text);
            case Number:
                return CNValue(number);
            case Bool:
                return CNValue(number != 0);
        }
        return CNValue();
    }
};
Input T(std::u16string_view text) { return {Input::Text, text}; }
Input N(double number) { return {Input::Number, {}, number}; }
Input B(bool on) { return {Input::Bool, {}, on ? 1.0 : 0.0}; }

TEST(RootSettingsValues, ConvertByTheKindOfTheirField) {
    struct Case {
        std::u16string_view name;
        Input value;
        std::u16string_view asked;  // the name read back (another name of the same field, or itself)
        std::u16string_view answer;
    };
    const Case cases[] = {
        // Unsigned 16 and 32 bits: outside the range gives 0.
        {u"MaxFormHistory", N(70000), u"MaxFormHistory", u"0"},
        {u"MaxFormHistory", N(65535), u"MaxFormHistory", u"65535"},
        {u"BindWatchTime", N(-1), u"BindWatchTime", u"0"},
        {u"PSTagUpdateRate", N(-1), u"PSTagUpdateRate", u"0"},
        {u"StartupMonitor", N(4294967295.0), u"StartupMonitor", u"4294967295"},
        // Signed 32 bits: toward zero, 0 outside; texts are read as numbers.
        {u"StartupSizeWidth", N(-7.9), u"StartupSizeWidth", u"-7"},
        {u"StartupSizeWidth", N(3e9), u"StartupSizeWidth", u"0"},
        {u"WindowMinHeight", T(u"1,024"), u"WindowMinHeight", u"1024"},
        {u"ToolTipTimer", T(u"soon"), u"ToolTipTimer", u"0"},
        // Enumerations: case ignored, whole items, anything else the first item.
        {u"StartupSize", T(u"fullscreen"), u"StartupSize", u"FULLSCREEN"},
        {u"TitleType", T(u"FORM_ROOT"), u"TitleType", u"FORM_ROOT"},
        {u"TitleType", T(u"nonsense"), u"TitleType", u"ROOT"},
        {u"TitleType", T(u""), u"TitleType", u"ROOT"},
        {u"TitleType", T(u"FORM_"), u"TitleType", u"ROOT"},
        {u"PSLoginScreen", T(u"disable_userpwd"), u"PSLoginScreen", u"DISABLE_USERPWD"},
        {u"CommonDialogType", N(2), u"CommonDialogType", u"NORMAL"},
        // Stretch: the stretch codes, not the editor's list.
        {u"Stretch", T(u"stretch_keeprate"), u"Stretch", u"STRETCH_KEEPRATE"},
        {u"Stretch", T(u"ROOT"), u"Stretch", u"DEFAULT"},
        {u"Stretch", T(u"CURRENT"), u"Stretch", u"CURRENT"},
        {u"Stretch", T(u"yes"), u"Stretch", u"NONE"},
        // Colours, fonts, the path mark and the truth values.
        {u"GridColor", T(u"#FF8000"), u"GridColor", u"#FF8000"},
        {u"ViewFillColor", T(u"@RootTestFill"), u"ViewFillColor", u"@RootTestFill"},
        {u"FocusHoverColor1", T(u""), u"FocusHoverColor1", u""},
        {u"ToolTipFont", T(u"Arial,-20,0,700,1,0,1,0,0"), u"ToolTipFont", u"Arial,-20,0,700,1,0,1,0,0"},
        {u"PSTagDirectPathMark", T(u"#x"), u"PSTagDirectPathMark", u"#"},
        {u"PSTagDirectPathMark", T(u""), u"PSTagDirectPathMark", u""},
        {u"ShowMenu", T(u"false"), u"ShowMenu", u"F"},
        {u"DeveloperMode", N(2), u"DeveloperMode", u"T"},
        // The locale names: DEFAULT in any case stores nothing and answers DEFAULT.
        {u"Locale", T(u"default"), u"Locale", u"DEFAULT"},
        {u"LocaleNumber", T(u"ja-JP"), u"LocaleNumber", u"ja-JP"},
        // The connection block and the names that share a field.
        {u"PSCommunicationType", T(u"http"), u"PSCommunicationType", u"HTTP"},
        {u"PSCommunicationType", T(u"UDP"), u"PSCommunicationType", u"DEFAULT"},
        {u"PSPort", N(6002), u"PSPanelPort", u"6002"},
        {u"PSPanelPort", N(6003), u"PSPort", u"6003"},
        {u"PSPort2", N(7001), u"PSPanelPort2", u"7001"},
        {u"PSPanelPort", N(-1), u"PSPanelPort", u"4294967295"},
        {u"PSNode2", T(u"plc-b"), u"PSNode2", u"plc-b"},
        {u"PSHTTPServer2", T(u"http://relay/b"), u"PSHTTPServer2", u"http://relay/b"},
        {u"PSTimeOutConnect", N(5), u"PSTimeOutConnect", u"5"},
        {u"PermitShutdown", B(false), u"AllowShutdown", u"F"},
        {u"AllowShutdown", B(false), u"PermitShutdown", u"F"},
        {u"PermitResize", B(false), u"AllowResize", u"F"},
        {u"AllowZoom", B(false), u"PermitZoom", u"F"},
        {u"GridSize", N(3), u"GridSize", u"3"},
        // FileEncoding always stores 0 and answers nothing.
        {u"FileEncoding", N(5), u"FileEncoding", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        Held root;
        EXPECT_TRUE(root->SetProperty(c.name, c.value.Make()));
        EXPECT_EQ(Answer(root.root, c.asked), platform::String(c.answer));
    }
}

TEST(RootSettingsValues, StoredFieldsOfTheConversions) {
    Held root;
    const CNPRootClient::PROJECTSETTINGS& s = root->GetSettings();
    ASSERT_TRUE(SetText(root.root, u"StartupSize", u"fullscreen"));
    EXPECT_EQ(s.startupSize, 1);
    ASSERT_TRUE(SetText(root.root, u"GridColor", u"#FF8000"));
    EXPECT_EQ(s.gridColor.GetColor(), 0x0080FFu);  // red in the low byte
    ASSERT_TRUE(SetText(root.root, u"Locale", u"DeFaUlT"));
    EXPECT_TRUE(s.locale.IsEmpty());
    ASSERT_TRUE(SetNumber(root.root, u"FileEncoding", 5));
    EXPECT_EQ(s.fileEncoding, 0);
    ASSERT_TRUE(SetNumber(root.root, u"GridSize", 4));
    EXPECT_EQ(s.gridSize, 4);
    ASSERT_TRUE(SetText(root.root, u"PSNode", u"plc-a"));
    ASSERT_TRUE(SetText(root.root, u"PSHTTPUser", u"operator"));
    EXPECT_EQ(s.server.nodes.entries[0].name, u"plc-a");
    EXPECT_EQ(s.server.httpServers.text1, u"operator");
    // The default record is not touched by any of it.
    EXPECT_EQ(CNPRootClient::GetDefaultSettings().startupSize, 0);
    EXPECT_EQ(Answer(root.root, u"PSNode", CNPObject::kPropertyDefault), platform::String(u""));
}

TEST(RootSettingsValues, RefreshRateIsAnsweredAsSetWhileTheClockGetsTheEffectivePeriod) {
    struct Case {
        double asSet;
        int32_t period;
    };
    const Case cases[] = {{0, 100}, {5, 10}, {-20, 10}, {9, 10}, {10, 10}, {250, 250}};
    Held root;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asSet);
        ASSERT_TRUE(SetNumber(root.root, u"RefreshRate", c.asSet));
        EXPECT_EQ(root->GetSettings().GetEffectiveRefreshPeriod(), c.period);
        EXPECT_EQ(Answer(root.root, u"RefreshRate"), CQGlobal::DoubleToString(c.asSet));
        EXPECT_EQ(Answer(root.root, u"RefreshBinding"), CQGlobal::DoubleToString(c.asSet));
        EXPECT_EQ(root->GetSettings().GetFastTickPeriod(), 20);
    }
    // The default stays 0 with its period of 100.
    EXPECT_EQ(Answer(root.root, u"RefreshRate", CNPObject::kPropertyDefault), platform::String(u"0"));
    EXPECT_EQ(CNPRootClient::GetDefaultSettings().GetEffectiveRefreshPeriod(), 100);
}

TEST(RootSettingsValues, VersionPointerAndRefreshBindingCannotBeSet) {
    Held root;
    for (std::u16string_view name : {u"Product", u"Ver", u"Rev", u"MouseX", u"MouseY", u"RefreshBinding"}) {
        SCOPED_TRACE(platform::String(name).ToUtf8());
        EXPECT_FALSE(SetText(root.root, name, u"42"));
    }
    EXPECT_EQ(Answer(root.root, u"RefreshBinding"), platform::String(u"0"));
    const std::pair<std::u16string_view, std::u16string_view> versions[] = {
        {u"Product", u"Trellane"}, {u"Ver", u"6.0"}, {u"Rev", u"12.1"}};
    for (const auto& [name, text] : versions) {
        for (int32_t mode : {0, 1, 2}) EXPECT_EQ(Answer(root.root, name, mode), platform::String(text));
    }
}

TEST(RootSettingsValues, DefaultQueriesAnswerTheDefaultRecordExceptFileRevAndSaveWithoutDefault) {
    Held root;
    ASSERT_TRUE(SetNumber(root.root, u"FileRev", 5));
    ASSERT_TRUE(root->SetProperty(u"FileSaveWithoutDefault", CNValue(false)));
    ASSERT_TRUE(SetText(root.root, u"Title", u"Plant"));
    ASSERT_TRUE(SetNumber(root.root, u"StartupSizeWidth", 1024));
    EXPECT_EQ(Answer(root.root, u"FileRev", CNPObject::kPropertyDefault), platform::String(u"5"));
    EXPECT_EQ(Answer(root.root, u"FileSaveWithoutDefault", CNPObject::kPropertyDefault), platform::String(u"F"));
    EXPECT_EQ(Answer(root.root, u"Title", CNPObject::kPropertyDefault), platform::String(u"[COMPANY_PRODUCT]"));
    EXPECT_EQ(Answer(root.root, u"Title"), platform::String(u"Plant"));
    EXPECT_EQ(Answer(root.root, u"StartupSizeWidth", CNPObject::kPropertyDefault), platform::String(u"800"));
}

TEST(RootSettingsValues, PointerIsTheRunTimeRootsInTheCurrentModeOnly) {
    Held<CountingRoot> root;
    root->pointer = {120, -4};
    EXPECT_EQ(Answer(root.root, u"MouseX"), platform::String(u"120"));
    EXPECT_EQ(Answer(root.root, u"MouseY"), platform::String(u"-4"));
    EXPECT_FALSE(Answer(root.root, u"MouseX", CNPObject::kPropertyDefault).has_value());
}

TEST(RootSettingsValues, CommonNamesAndCustomPropertiesGoFirst) {
    Held root;
    // Comment is the common comment of every object.
    ASSERT_TRUE(SetText(root.root, u"Comment", u"line 3"));
    EXPECT_EQ(root->GetComment(), u"line 3");
    ASSERT_TRUE(root->SetProperty(u"Enabled", CNValue(false)));
    EXPECT_FALSE(root->GetFlags() & CNPObject::kFlagEnabled);
    // A custom property named like one of the root's names without a record takes the value
    // before the setting (names with a record cannot be custom properties).
    ASSERT_TRUE(SetText(root.root, u"Customize", u"GridSize=[number]"));
    ASSERT_TRUE(SetNumber(root.root, u"GridSize", 9));
    EXPECT_EQ(root->GetSettings().gridSize, 1);
    EXPECT_EQ(Answer(root.root, u"GridSize"), platform::String(u"9"));
}

TEST(RootSettingsTree, FindsTheRootUpTheParentChain) {
    Held root;
    auto* folder = new CNPFormFolder();
    auto* inner = new CNPFormFolder();
    ASSERT_TRUE(root->AddChild(folder));
    ASSERT_TRUE(folder->AddChild(inner));
    EXPECT_TRUE(IsRootClient(root.root));
    EXPECT_FALSE(IsRootClient(folder));
    EXPECT_FALSE(IsRootClient(nullptr));
    EXPECT_EQ(FindRootClient(inner), root.root);
    EXPECT_EQ(FindRootClient(root.root), root.root);
    EXPECT_EQ(FindRootClient(nullptr), nullptr);
    auto* alone = new CNPFormFolder();
    EXPECT_EQ(FindRootClient(alone), nullptr);
    alone->Release();
}

}  // namespace
