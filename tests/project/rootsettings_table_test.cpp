// The root's settings as one table: every listed record with its default, the names answered
// without a record, the event table, and the record's fields that have no property.
#include <gtest/gtest.h>

#include <string_view>

#include "objects/property_types.h"
#include "rootsettings_test_support.h"

namespace {

using rootsettings_test::Answer;
using rootsettings_test::Held;
using rootsettings_test::OwnSettingsStore;

struct ExpectedRow {
    std::u16string_view category;
    std::u16string_view name;
    uint32_t type;
    std::u16string_view choices;
    uint32_t saved;
    uint32_t bindable;
    uint32_t attributes;
    std::u16string_view defaultText;  // the answer of a default query, as text
};

// Written from the settings list, not from the code's table.
constexpr ExpectedRow kExpected[] = {
    {u"Theme", u"VisualTheme", 20, u"", 1, 0, 0, u"GRAY_3D"},
    {u"Theme", u"VisualThemeConf", 21, u"", 1, 0, 0, u""},
    {u"Locale", u"Locale", 16, u"", 1, 1, 0, u"DEFAULT"},
    {u"Locale", u"LocaleLanguage", 16, u"", 1, 1, 0, u"DEFAULT"},
    {u"Locale", u"LocaleNumber", 16, u"", 1, 1, 0, u"DEFAULT"},
    {u"Locale", u"LocaleDateTime", 16, u"", 1, 1, 0, u"DEFAULT"},
    {u"Translation", u"EnabledTranslation", 1, u"", 1, 0, 0, u"T"},
    {u"Translation", u"TranslationFolder", 12, u"", 1, 0, 2, u"translation"},
    {u"Translation", u"TranslationGroup", 4, u"", 1, 0, 0, u""},
    {u"Config", u"NumberFormatConf", 5, u"", 1, 0, 2, u""},
    {u"Config", u"DateTimeFormatConf", 5, u"", 1, 0, 2, u""},
    {u"Config", u"BlinkConf", 5, u"", 1, 0, 2, u""},
    {u"Config", u"LanguageValueConf", 5, u"", 1, 0, 2, u""},
    {u"Config", u"ConfigFile", 9, u"", 1, 0, 2, u"config\\system.cnf"},
    {u"Browser", u"Comment", 4, u"", 1, 1, 0, u""},
    {u"Browser", u"Enabled", 1, u"", 1, 1, 0, u"T"},
    {u"Browser", u"EnabledInput", 1, u"", 1, 1, 0, u"T"},
    {u"Browser", u"Title", 4, u"", 1, 0, 0, u"[COMPANY_PRODUCT]"},
    {u"Browser", u"TitleType", 14, u"ROOT,FORM,ROOT_FORM,FORM_ROOT", 1, 0, 0, u"FORM_ROOT"},
    {u"Browser", u"TitleParent", 1, u"", 1, 0, 0, u"F"},
    {u"Browser", u"DefaultForm", 4, u"", 1, 0, 2, u"Form01"},
    {u"Browser", u"DefaultView", 4, u"", 1, 0, 2, u""},
    {u"Browser", u"DefaultFrame", 5, u"", 1, 0, 2, u""},
    {u"Browser", u"HiddenForm", 4, u"", 1, 0, 2, u""},
    {u"Browser", u"Stretch", 14, u"NONE,FORM,STRETCH_FULL,STRETCH_KEEPRATE,RESIZE_FULL,RESIZE_KEEPRATE", 1, 0, 0,
     u"FORM"},
    {u"Browser", u"RefreshRate", 2, u"", 1, 0, 0, u"0"},
    {u"Browser", u"EscToReleaseFullScreen", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"Inifile", 9, u"", 1, 0, 0, u""},
    {u"Browser", u"InifileSection", 4, u"", 1, 0, 2, u"[Property]"},
    {u"Browser", u"StartupMonitor", 2, u"", 1, 0, 0, u"0"},
    {u"Browser", u"StartupSize", 14,
     u"STANDARD,FULLSCREEN,DEFAULTFORM,MAXIMUM,MINIMUM,CUSTOMSIZE,CUSTOMSIZE2,TASKBARICON", 1, 0, 0, u"STANDARD"},
    {u"Browser", u"StartupSizeWidth", 2, u"", 1, 0, 0, u"800"},
    {u"Browser", u"StartupSizeHeight", 2, u"", 1, 0, 0, u"600"},
    {u"Browser", u"WindowMinWidth", 2, u"", 1, 0, 0, u"0"},
    {u"Browser", u"WindowMinHeight", 2, u"", 1, 0, 0, u"0"},
    {u"Browser", u"StartupCenter", 1, u"", 1, 0, 0, u"F"},
    {u"Browser", u"StartupPosLeft", 2, u"", 1, 0, 0, u"-1"},
    {u"Browser", u"StartupPosTop", 2, u"", 1, 0, 0, u"-1"},
    {u"Browser", u"StartupWaitingTime", 2, u"", 1, 0, 0, u"0"},
    {u"Browser", u"ShowStatusBar", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ShowMenu", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ShowMaxButton", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ShowMinButton", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ShowTitleBar", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ShowSystemMenu", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ShowBrowserBorder", 1, u"", 1, 0, 0, u"F"},
    {u"Browser", u"ViewFillColor", 6, u"", 1, 1, 0, u"#808080"},
    {u"Browser", u"FocusHoverType", 14, u"DOUBLE1,SINGLE1,SINGLE2,SINGLE3", 1, 1, 0, u"DOUBLE1"},
    {u"Browser", u"FocusHoverColor1", 6, u"", 1, 1, 64, u"#000000"},
    {u"Browser", u"FocusHoverColor2", 6, u"", 1, 1, 64, u"#FFFFFF"},
    {u"Browser", u"MaxFormHistory", 2, u"", 1, 0, 0, u"20"},
    {u"Browser", u"BindWatchTime", 2, u"", 1, 1, 0, u"5"},
    {u"Browser", u"AllowShutdown", 1, u"", 1, 1, 0, u"T"},
    {u"Browser", u"AllowResize", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"AllowZoom", 1, u"", 1, 0, 0, u"T"},
    {u"Browser", u"ToolTipFont", 8, u"", 1, 0, 0, u"Meiryo UI,-12,0,400,0,0,0,0,0"},
    {u"Browser", u"ToolTipOffsetX", 2, u"", 1, 1, 0, u"0"},
    {u"Browser", u"ToolTipOffsetY", 2, u"", 1, 1, 0, u"0"},
    {u"Browser", u"ToolTipTimer", 2, u"", 1, 1, 0, u"0"},
    {u"Browser", u"KeepProcess", 1, u"", 1, 0, 0, u"F"},
    {u"Browser", u"DeveloperMode", 1, u"", 1, 0, 0, u"F"},
    {u"Browser", u"TranslationProp", 5, u"", 1, 0, 2, u""},
    {u"Dialog", u"DialogBasePosX", 14, u"BROWSER,PARENT,DESKTOP", 1, 0, 0, u"BROWSER"},
    {u"Dialog", u"DialogBasePosY", 14, u"BROWSER,PARENT,DESKTOP", 1, 0, 0, u"BROWSER"},
    {u"Dialog", u"CommonDialogType", 14, u"NORMAL,SIMPLE,NOFRAME,FULL", 1, 0, 0, u"SIMPLE"},
    {u"Editor", u"RunBrowserType", 14, u"PANEL_BROWSER,WEB_BROWSER,USER_APPLICATION", 1, 0, 0, u"PANEL_BROWSER"},
    {u"Editor", u"RunUserAppPath", 4, u"", 1, 0, 0, u""},
    {u"Editor", u"RunUserAppCommandLine", 4, u"", 1, 0, 0, u""},
    {u"Browser", u"ShowCommentProperty", 4, u"", 1, 0, 2, u"Comment"},
    {u"Browser", u"ShowCommentChildLevel", 2, u"", 1, 0, 0, u"1"},
    {u"Editor", u"DefaultFormWidth", 2, u"", 1, 0, 0, u"800"},
    {u"Editor", u"DefaultFormHeight", 2, u"", 1, 0, 0, u"600"},
    {u"Editor", u"SetupFolder", 12, u"", 1, 0, 0, u""},
    {u"Editor", u"SetupResourceFolder", 4, u"", 1, 0, 2, u"res"},
    {u"Editor", u"AttachedFiles", 11, u"", 1, 0, 0, u""},
    {u"Guide", u"ShowGrid", 1, u"", 1, 0, 0, u"T"},
    {u"Guide", u"GridColor", 6, u"", 1, 0, 0, u"#808080"},
    {u"Guide", u"GridType", 14, u"POINT,LINE", 1, 0, 0, u"POINT"},
    {u"Guide", u"GridHeight", 2, u"", 1, 0, 0, u"10"},
    {u"Guide", u"GridWidth", 2, u"", 1, 0, 0, u"10"},
    {u"Guide", u"AdjustGrid", 1, u"", 1, 0, 0, u"T"},
    {u"Guide", u"ShowGuide", 1, u"", 1, 0, 0, u"T"},
    {u"Guide", u"AdjustGuide", 1, u"", 1, 0, 0, u"T"},
    {u"Login", u"PSLoginMust", 1, u"", 1, 0, 0, u"F"},
    {u"Login", u"PSLoginStartup", 14, u"NONE,AUTO,MANUAL", 1, 0, 0, u"NONE"},
    {u"Login", u"PSLoginStartupError", 1, u"", 1, 0, 0, u"F"},
    {u"Login", u"PSLoginMenu", 14, u"NONE,AUTO,MANUAL", 1, 0, 0, u"NONE"},
    {u"Login", u"PSLoginScreen", 14, u"NORMAL,DISABLE_CANCEL,DISABLE_USERPWD,DISABLE_CANCEL_USERPWD", 1, 0, 0,
     u"NORMAL"},
    {u"Login", u"PSLoginUser", 4, u"", 1, 0, 2, u"user"},
    {u"Login", u"PSLoginPwd", 4, u"", 1, 0, 10, u"wolk"},
    {u"Login", u"PSLoginComment", 4, u"", 1, 0, 0, u""},
    {u"Server", u"PSTimeOut", 2, u"", 1, 0, 0, u"20"},
    {u"Server", u"PSTimeOutConnect", 2, u"", 1, 0, 0, u"-1"},
    {u"Server", u"PSNodeRedundancy", 1, u"", 1, 0, 0, u"F"},
    {u"Server", u"PSNode", 4, u"", 1, 0, 0, u""},
    {u"Server", u"PSNode2", 4, u"", 1, 0, 0, u""},
    {u"Server", u"PSPanelPort", 2, u"", 1, 0, 0, u"6001"},
    {u"Server", u"PSPanelPort2", 2, u"", 1, 0, 0, u"6001"},
    {u"Server", u"PSPing", 1, u"", 1, 0, 0, u"F"},
    {u"Server", u"PSFilePath", 9, u"", 1, 0, 0, u""},
    {u"Server", u"PSTagAccessPath", 4, u"", 1, 0, 2, u""},
    {u"Server", u"PSTagDirectPathMark", 4, u"", 1, 0, 2, u"_"},
    {u"Server", u"PSTagUpdateRate", 2, u"", 1, 0, 0, u"500"},
    {u"Server", u"PSTagDebug", 1, u"", 1, 0, 0, u"F"},
    {u"Server", u"PSUserLevel", 2, u"", 1, 1, 0, u"0"},
    {u"Version", u"Product", 4, u"", 1, 0, 3, u"Trellane"},
    {u"Version", u"Ver", 4, u"", 1, 0, 3, u"6.0"},
    {u"Version", u"Rev", 4, u"", 1, 0, 3, u"12.1"},
    {u"File", u"FileRev", 2, u"", 1, 0, 3, u"3"},
    {u"File", u"FileRevCheck", 1, u"", 1, 0, 0, u"T"},
    {u"File", u"FileSaveWithoutDefault", 1, u"", 1, 0, 0, u"T"},
    {u"Library", u"Customize", 13, u"", 1, 0, 0, u""},
    {u"Library", u"LibraryName", 4, u"", 1, 0, 0, u""},
};
static_assert(std::size(kExpected) == 113);

std::u16string_view OrEmpty(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// A store of the test's own, so the installation's login password is the setting's default.
using RootSettingsTable = OwnSettingsStore;

TEST_F(RootSettingsTable, EveryRowHasItsRecordItsDefaultAndStartsAtIt) {
    Held root;
    EXPECT_EQ(root->GetClassName(), u"Client");
    ASSERT_EQ(root->GetPropertyTableSize(), 113);
    ASSERT_EQ(root->GetPropertyCount(), 113);
    for (int32_t i = 0; i < 113; ++i) {
        const ExpectedRow& want = kExpected[i];
        const CNObject::PROPERTYINFO* row = root->GetPropertyInfo(i);
        ASSERT_NE(row, nullptr) << i;
        SCOPED_TRACE(platform::String(want.name).ToUtf8());
        EXPECT_EQ(OrEmpty(row->category), want.category);
        EXPECT_EQ(OrEmpty(row->name), want.name);
        EXPECT_EQ(row->type, want.type);
        EXPECT_EQ(OrEmpty(row->choices), want.choices);
        EXPECT_EQ(row->saved, want.saved);
        EXPECT_EQ(row->bindable, want.bindable);
        EXPECT_EQ(row->attributes, want.attributes);
        // The default query, a new root's current value and any other non-zero mode agree.
        EXPECT_EQ(Answer(root.root, want.name, CNPObject::kPropertyDefault), platform::String(want.defaultText));
        EXPECT_EQ(Answer(root.root, want.name, 7), platform::String(want.defaultText));
        EXPECT_EQ(Answer(root.root, want.name, CNPObject::kPropertyCurrent), platform::String(want.defaultText));
    }
}

TEST_F(RootSettingsTable, NamesWithoutARecordAreAnsweredButNotListed) {
    struct Case {
        std::u16string_view name;
        std::optional<std::u16string_view> defaultText;  // nullopt: a default query is not answered
        std::u16string_view currentText;
    };
    const Case cases[] = {
        {u"MouseX", std::nullopt, u"0"},
        {u"MouseY", std::nullopt, u"0"},
        {u"RefreshBinding", u"0", u"0"},
        {u"GridSize", u"1", u"1"},
        {u"PSCommunicationType", u"TCP", u"TCP"},
        {u"PSPort", u"6001", u"6001"},
        {u"PSPort2", u"6001", u"6001"},
        {u"PSHTTPServer", u"", u""},
        {u"PSHTTPServer2", u"", u""},
        {u"PSHTTPRedundancy", u"F", u"F"},
        {u"PSHTTPUser", u"", u""},
        {u"PSHTTPPwd", u"", u""},
        {u"PermitShutdown", u"T", u"T"},
        {u"PermitResize", u"T", u"T"},
        {u"PermitZoom", u"T", u"T"},
        {u"FileEncoding", u"", u""},
    };
    Held root;
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::String(c.name).ToUtf8());
        EXPECT_EQ(root->FindPropertyInfo(c.name), nullptr);
        EXPECT_EQ(Answer(root.root, c.name), platform::String(c.currentText));
        const auto byDefault = Answer(root.root, c.name, CNPObject::kPropertyDefault);
        if (c.defaultText)
            EXPECT_EQ(byDefault, platform::String(*c.defaultText));
        else
            EXPECT_FALSE(byDefault.has_value());
    }
    // Names of neither kind, and names in another case, are not the root's.
    for (std::u16string_view name : {u"FillColor", u"visualtheme", u"PSLOGINPWD", u""}) {
        EXPECT_FALSE(Answer(root.root, name).has_value());
        EXPECT_FALSE(root->SetProperty(name, CNValue(u"x")));
    }
}

TEST(RootSettingsRecord, FieldsWithoutAPropertyStartAtTheirDefaults) {
    Held root;
    const CNPRootClient::PROJECTSETTINGS& s = root->GetSettings();
    EXPECT_EQ(s.gridOffsetX, 0);
    EXPECT_EQ(s.gridOffsetY, 0);
    EXPECT_EQ(s.GetEffectiveRefreshPeriod(), 100);
    EXPECT_EQ(s.GetFastTickPeriod(), 20);
    EXPECT_EQ(s.fileEncoding, 0);
    EXPECT_EQ(s.gridColor.GetColor(), 0x808080u);
    EXPECT_EQ(s.focusHoverColor2.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(s.stretch, 6);
    // The connection block: the root's TCP and 20 s on top of the inherit values.
    EXPECT_EQ(s.server.communicationType, 1);
    EXPECT_EQ(s.server.timeOut, 20);
    EXPECT_EQ(s.server.connectTimeOut, -1);
    ASSERT_EQ(s.server.nodes.entries.size(), 2u);
    ASSERT_EQ(s.server.httpServers.entries.size(), 2u);
    EXPECT_EQ(s.server.nodes.entries[1].port, 6001u);
    EXPECT_EQ(s.server.httpServers.entries[0].port, 0u);
    // The tool-tip font, down to the fields its text does not carry.
    const platform::FontRecord& font = s.toolTipFont;
    EXPECT_EQ(font.faceName, u"Meiryo UI");
    EXPECT_EQ(font.height, -12);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.charSet, 1);
    EXPECT_EQ(font.pitchAndFamily, 2);
    EXPECT_EQ(font.outPrecision + font.clipPrecision + font.quality + font.italic, 0);
}

TEST(RootSettingsEvents, TwentyCommonEventsWithTheirParameters) {
    struct Event {
        std::u16string_view name;
        std::u16string_view parameters;
    };
    const Event expected[] = {
        {u"OnInitialize", u""},
        {u"OnTerminate", u""},
        {u"OnLogin", u"login,level"},
        {u"OnHeartBeat", u""},
        {u"OnTagValueChanged", u"tagname,value"},
        {u"OnTimer", u"timerid,counter"},
        {u"OnKeyDown", u"keycode,flag"},
        {u"OnKeyUp", u"keycode,flag"},
        {u"OnMouseIn", u"object"},
        {u"OnMouseMove", u"object"},
        {u"OnMouseOut", u"object"},
        {u"OnMouseDown", u"object,button"},
        {u"OnMouseUp", u"object,button"},
        {u"OnMouseDblClick", u"object,button"},
        {u"OnCommonEvent", u"name,value"},
        {u"OnBeforeOpenForm", u"viewName,basedFormName,&isOpen,&stretchMode,&openParam,formName"},
        {u"OnAfterOpenForm", u"viewName,basedFormName,objForm,formName"},
        {u"OnActiveDialogChanged", u"dialogname"},
        {u"OnActiveViewChanged", u"viewname"},
        {u"OnShutdown", u""},
    };
    Held root;
    ASSERT_EQ(root->GetEventCount(), 20);
    for (int32_t i = 0; i < 20; ++i) {
        const CNObject::EVENTINFO& record = root->GetEventTable()[i];
        EXPECT_EQ(OrEmpty(record.category), u"Common") << i;
        EXPECT_EQ(OrEmpty(record.name), expected[i].name) << i;
        EXPECT_EQ(OrEmpty(record.parameters), expected[i].parameters) << i;
    }
    // The plain objects' focus events are not the root's.
    EXPECT_EQ(root->FindEventIndex(u"OnFocusIn"), -1);
    EXPECT_EQ(root->FindEventIndex(u"OnShutdown"), 19);
}

}  // namespace
