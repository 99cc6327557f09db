// The root's settings rows, the 113-record property table taken from them at compile time, the
// event table, and the name look-up. One place to read what each root name is and does.
#include "project/root_client_rows.h"

#include "objects/property_name_index.h"
#include "objects/property_types.h"

namespace project::detail {
namespace {

using namespace objects::PropType;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kInternal;
using objects::PropAttr::kNotCopied;
using objects::PropAttr::kPassword;
using S = Settings;
using K = RootKind;
using E = RootEffect;

constexpr RootSettingRow Row(const char16_t* category, const char16_t* name, uint32_t type, const char16_t* choices,
                             uint32_t bindable, uint32_t attributes, RootKind kind, RootField field,
                             const char16_t* defaultText, RootEffect effect = E::None,
                             RootMode mode = RootMode::ByMode) {
    const bool stored = kind != K::Common && kind != K::Constant && kind != K::PointerX && kind != K::PointerY &&
                        kind != K::RefreshBinding;
    return {{category, name, type, choices, 1, bindable, attributes}, true,   kind, field, defaultText,
            stored ? RootDefault::Text : RootDefault::None,           effect, mode};
}

// A name the root answers without a record.
constexpr RootSettingRow Hidden(const char16_t* name, uint32_t type, RootKind kind, RootField field,
                                const char16_t* defaultText) {
    RootSettingRow row = Row(u"", name, type, nullptr, 0, 0, kind, field, defaultText);
    row.info.saved = 0;
    row.listed = false;
    return row;
}

constexpr RootSettingRow InstallationDefault(RootSettingRow row) {
    row.defaultFrom = RootDefault::Installation;
    return row;
}

constexpr const char16_t* kTitleTypes = u"ROOT,FORM,ROOT_FORM,FORM_ROOT";
constexpr const char16_t* kStretchChoices = u"NONE,FORM,STRETCH_FULL,STRETCH_KEEPRATE,RESIZE_FULL,RESIZE_KEEPRATE";
constexpr const char16_t* kStartupSizes =
    u"STANDARD,FULLSCREEN,DEFAULTFORM,MAXIMUM,MINIMUM,CUSTOMSIZE,CUSTOMSIZE2,TASKBARICON";
constexpr const char16_t* kFocusHoverTypes = u"DOUBLE1,SINGLE1,SINGLE2,SINGLE3";
constexpr const char16_t* kDialogBases = u"BROWSER,PARENT,DESKTOP";
constexpr const char16_t* kCommonDialogTypes = u"NORMAL,SIMPLE,NOFRAME,FULL";
constexpr const char16_t* kRunBrowserTypes = u"PANEL_BROWSER,WEB_BROWSER,USER_APPLICATION";
constexpr const char16_t* kGridTypes = u"POINT,LINE";
constexpr const char16_t* kLoginModes = u"NONE,AUTO,MANUAL";
constexpr const char16_t* kLoginScreens = u"NORMAL,DISABLE_CANCEL,DISABLE_USERPWD,DISABLE_CANCEL_USERPWD";
constexpr const char16_t* kToolTipFont = u"Meiryo UI,-12,0,400,0,0,0,0,0";
constexpr uint32_t kVersionRow = kInternal | kNotCopied;

constexpr std::array<RootSettingRow, kRootSettingRowCount> kRows{{
    Row(u"Theme", u"VisualTheme", kVisualTheme, nullptr, 0, 0, K::Text, &S::visualTheme, u"GRAY_3D", E::Themes),
    Row(u"Theme", u"VisualThemeConf", kVisualThemeConf, nullptr, 0, 0, K::Text, &S::visualThemeConf, u"", E::Themes),
    Row(u"Locale", u"Locale", kLocale, nullptr, 1, 0, K::Locale, &S::locale, u"DEFAULT"),
    Row(u"Locale", u"LocaleLanguage", kLocale, nullptr, 1, 0, K::Locale, &S::localeLanguage, u"DEFAULT"),
    Row(u"Locale", u"LocaleNumber", kLocale, nullptr, 1, 0, K::Locale, &S::localeNumber, u"DEFAULT"),
    Row(u"Locale", u"LocaleDateTime", kLocale, nullptr, 1, 0, K::Locale, &S::localeDateTime, u"DEFAULT"),
    Row(u"Translation", u"EnabledTranslation", kBool, nullptr, 0, 0, K::Bool, &S::enabledTranslation, u"T"),
    Row(u"Translation", u"TranslationFolder", kFolderPath, nullptr, 0, kInternal, K::Text, &S::translationFolder,
        u"translation"),
    Row(u"Translation", u"TranslationGroup", kString, nullptr, 0, 0, K::Text, &S::translationGroup, u""),
    Row(u"Config", u"NumberFormatConf", kMultiLineString, nullptr, 0, kInternal, K::Text, &S::numberFormatConf, u"",
        E::NumberFormats),
    Row(u"Config", u"DateTimeFormatConf", kMultiLineString, nullptr, 0, kInternal, K::Text, &S::dateTimeFormatConf, u"",
        E::DateTimeFormats),
    Row(u"Config", u"BlinkConf", kMultiLineString, nullptr, 0, kInternal, K::Text, &S::blinkConf, u"", E::BlinkFormats),
    Row(u"Config", u"LanguageValueConf", kMultiLineString, nullptr, 0, kInternal, K::Text, &S::languageValueConf, u"",
        E::Languages),
    Row(u"Config", u"ConfigFile", kFilePath, nullptr, 0, kInternal, K::Text, &S::configFile, u"config\\system.cnf"),
    Row(u"Browser", u"Comment", kString, nullptr, 1, 0, K::Common, {}, u""),
    Row(u"Browser", u"Enabled", kBool, nullptr, 1, 0, K::Common, {}, u"T"),
    Row(u"Browser", u"EnabledInput", kBool, nullptr, 1, 0, K::Common, {}, u"T"),
    Row(u"Browser", u"Title", kString, nullptr, 0, 0, K::Text, &S::title, u"[COMPANY_PRODUCT]"),
    Row(u"Browser", u"TitleType", kEnum, kTitleTypes, 0, 0, K::Enum, &S::titleType, u"FORM_ROOT"),
    Row(u"Browser", u"TitleParent", kBool, nullptr, 0, 0, K::Bool, &S::titleParent, u"F"),
    Row(u"Browser", u"DefaultForm", kString, nullptr, 0, kInternal, K::Text, &S::defaultForm, u"Form01"),
    Row(u"Browser", u"DefaultView", kString, nullptr, 0, kInternal, K::Text, &S::defaultView, u""),
    Row(u"Browser", u"DefaultFrame", kMultiLineString, nullptr, 0, kInternal, K::Text, &S::defaultFrame, u""),
    Row(u"Browser", u"HiddenForm", kString, nullptr, 0, kInternal, K::Text, &S::hiddenForm, u""),
    Row(u"Browser", u"Stretch", kEnum, kStretchChoices, 0, 0, K::Stretch, &S::stretch, u"FORM"),
    Row(u"Browser", u"RefreshRate", kInteger, nullptr, 0, 0, K::RefreshRate, &S::refreshRate, u"0"),
    Row(u"Browser", u"EscToReleaseFullScreen", kBool, nullptr, 0, 0, K::Bool, &S::escToReleaseFullScreen, u"T"),
    Row(u"Browser", u"Inifile", kFilePath, nullptr, 0, 0, K::Text, &S::iniFile, u""),
    Row(u"Browser", u"InifileSection", kString, nullptr, 0, kInternal, K::Text, &S::iniFileSection, u"[Property]"),
    Row(u"Browser", u"StartupMonitor", kInteger, nullptr, 0, 0, K::ULong, &S::startupMonitor, u"0"),
    Row(u"Browser", u"StartupSize", kEnum, kStartupSizes, 0, 0, K::Enum, &S::startupSize, u"STANDARD"),
    Row(u"Browser", u"StartupSizeWidth", kInteger, nullptr, 0, 0, K::Int, &S::startupWidth, u"800"),
    Row(u"Browser", u"StartupSizeHeight", kInteger, nullptr, 0, 0, K::Int, &S::startupHeight, u"600"),
    Row(u"Browser", u"WindowMinWidth", kInteger, nullptr, 0, 0, K::Int, &S::windowMinWidth, u"0"),
    Row(u"Browser", u"WindowMinHeight", kInteger, nullptr, 0, 0, K::Int, &S::windowMinHeight, u"0"),
    Row(u"Browser", u"StartupCenter", kBool, nullptr, 0, 0, K::Bool, &S::startupCenter, u"F"),
    Row(u"Browser", u"StartupPosLeft", kInteger, nullptr, 0, 0, K::Int, &S::startupLeft, u"-1"),
    Row(u"Browser", u"StartupPosTop", kInteger, nullptr, 0, 0, K::Int, &S::startupTop, u"-1"),
    Row(u"Browser", u"StartupWaitingTime", kInteger, nullptr, 0, 0, K::Int, &S::startupWaitingTime, u"0"),
    Row(u"Browser", u"ShowStatusBar", kBool, nullptr, 0, 0, K::Bool, &S::showStatusBar, u"T"),
    Row(u"Browser", u"ShowMenu", kBool, nullptr, 0, 0, K::Bool, &S::showMenu, u"T"),
    Row(u"Browser", u"ShowMaxButton", kBool, nullptr, 0, 0, K::Bool, &S::showMaxButton, u"T"),
    Row(u"Browser", u"ShowMinButton", kBool, nullptr, 0, 0, K::Bool, &S::showMinButton, u"T"),
    Row(u"Browser", u"ShowTitleBar", kBool, nullptr, 0, 0, K::Bool, &S::showTitleBar, u"T"),
    Row(u"Browser", u"ShowSystemMenu", kBool, nullptr, 0, 0, K::Bool, &S::showSystemMenu, u"T"),
    Row(u"Browser", u"ShowBrowserBorder", kBool, nullptr, 0, 0, K::Bool, &S::showBrowserBorder, u"F"),
    Row(u"Browser", u"ViewFillColor", kColor, nullptr, 1, 0, K::Color, &S::viewFillColor, u"#808080"),
    Row(u"Browser", u"FocusHoverType", kEnum, kFocusHoverTypes, 1, 0, K::Enum, &S::focusHoverType, u"DOUBLE1"),
    Row(u"Browser", u"FocusHoverColor1", kColor, nullptr, 1, kAllowEmpty, K::Color, &S::focusHoverColor1, u"#000000"),
    Row(u"Browser", u"FocusHoverColor2", kColor, nullptr, 1, kAllowEmpty, K::Color, &S::focusHoverColor2, u"#FFFFFF"),
    Row(u"Browser", u"MaxFormHistory", kInteger, nullptr, 0, 0, K::UShort, &S::maxFormHistory, u"20"),
    Row(u"Browser", u"BindWatchTime", kInteger, nullptr, 1, 0, K::UShort, &S::bindWatchTime, u"5"),
    Row(u"Browser", u"AllowShutdown", kBool, nullptr, 1, 0, K::Bool, &S::allowShutdown, u"T"),
    Row(u"Browser", u"AllowResize", kBool, nullptr, 0, 0, K::Bool, &S::allowResize, u"T"),
    Row(u"Browser", u"AllowZoom", kBool, nullptr, 0, 0, K::Bool, &S::allowZoom, u"T"),
    Row(u"Browser", u"ToolTipFont", kFont, nullptr, 0, 0, K::Font, &S::toolTipFont, kToolTipFont),
    Row(u"Browser", u"ToolTipOffsetX", kInteger, nullptr, 1, 0, K::Int, &S::toolTipOffsetX, u"0"),
    Row(u"Browser", u"ToolTipOffsetY", kInteger, nullptr, 1, 0, K::Int, &S::toolTipOffsetY, u"0"),
    Row(u"Browser", u"ToolTipTimer", kInteger, nullptr, 1, 0, K::Int, &S::toolTipTimer, u"0"),
    Row(u"Browser", u"KeepProcess", kBool, nullptr, 0, 0, K::Bool, &S::keepProcess, u"F"),
    Row(u"Browser", u"DeveloperMode", kBool, nullptr, 0, 0, K::Bool, &S::developerMode, u"F"),
    Row(u"Browser", u"TranslationProp", kMultiLineString, nullptr, 0, kInternal, K::Common, {}, u""),
    Row(u"Dialog", u"DialogBasePosX", kEnum, kDialogBases, 0, 0, K::Enum, &S::dialogBasePosX, u"BROWSER"),
    Row(u"Dialog", u"DialogBasePosY", kEnum, kDialogBases, 0, 0, K::Enum, &S::dialogBasePosY, u"BROWSER"),
    Row(u"Dialog", u"CommonDialogType", kEnum, kCommonDialogTypes, 0, 0, K::Enum, &S::commonDialogType, u"SIMPLE"),
    Row(u"Editor", u"RunBrowserType", kEnum, kRunBrowserTypes, 0, 0, K::Enum, &S::runBrowserType, u"PANEL_BROWSER"),
    Row(u"Editor", u"RunUserAppPath", kString, nullptr, 0, 0, K::Text, &S::runUserAppPath, u""),
    Row(u"Editor", u"RunUserAppCommandLine", kString, nullptr, 0, 0, K::Text, &S::runUserAppCommandLine, u""),
    Row(u"Browser", u"ShowCommentProperty", kString, nullptr, 0, kInternal, K::Text, &S::showCommentProperty,
        u"Comment"),
    Row(u"Browser", u"ShowCommentChildLevel", kInteger, nullptr, 0, 0, K::Int, &S::showCommentChildLevel, u"1"),
    Row(u"Editor", u"DefaultFormWidth", kInteger, nullptr, 0, 0, K::Int, &S::defaultFormWidth, u"800"),
    Row(u"Editor", u"DefaultFormHeight", kInteger, nullptr, 0, 0, K::Int, &S::defaultFormHeight, u"600"),
    Row(u"Editor", u"SetupFolder", kFolderPath, nullptr, 0, 0, K::Text, &S::setupFolder, u""),
    Row(u"Editor", u"SetupResourceFolder", kString, nullptr, 0, kInternal, K::Text, &S::setupResourceFolder, u"res"),
    Row(u"Editor", u"AttachedFiles", kAttachedFiles, nullptr, 0, 0, K::Text, &S::attachedFiles, u""),
    Row(u"Guide", u"ShowGrid", kBool, nullptr, 0, 0, K::Bool, &S::showGrid, u"T"),
    Row(u"Guide", u"GridColor", kColor, nullptr, 0, 0, K::Color, &S::gridColor, u"#808080"),
    Row(u"Guide", u"GridType", kEnum, kGridTypes, 0, 0, K::Enum, &S::gridType, u"POINT"),
    Row(u"Guide", u"GridHeight", kInteger, nullptr, 0, 0, K::Int, &S::gridHeight, u"10"),
    Row(u"Guide", u"GridWidth", kInteger, nullptr, 0, 0, K::Int, &S::gridWidth, u"10"),
    Row(u"Guide", u"AdjustGrid", kBool, nullptr, 0, 0, K::Bool, &S::adjustGrid, u"T"),
    Row(u"Guide", u"ShowGuide", kBool, nullptr, 0, 0, K::Bool, &S::showGuide, u"T"),
    Row(u"Guide", u"AdjustGuide", kBool, nullptr, 0, 0, K::Bool, &S::adjustGuide, u"T"),
    Row(u"Login", u"PSLoginMust", kBool, nullptr, 0, 0, K::Bool, &S::loginMust, u"F"),
    Row(u"Login", u"PSLoginStartup", kEnum, kLoginModes, 0, 0, K::Enum, &S::loginStartup, u"NONE"),
    Row(u"Login", u"PSLoginStartupError", kBool, nullptr, 0, 0, K::Bool, &S::loginStartupError, u"F"),
    Row(u"Login", u"PSLoginMenu", kEnum, kLoginModes, 0, 0, K::Enum, &S::loginMenu, u"NONE"),
    Row(u"Login", u"PSLoginScreen", kEnum, kLoginScreens, 0, 0, K::Enum, &S::loginScreen, u"NORMAL"),
    Row(u"Login", u"PSLoginUser", kString, nullptr, 0, kInternal, K::Text, &S::loginUser, u"user"),
    InstallationDefault(
        Row(u"Login", u"PSLoginPwd", kString, nullptr, 0, kInternal | kPassword, K::Text, &S::loginPassword, nullptr)),
    Row(u"Login", u"PSLoginComment", kString, nullptr, 0, 0, K::Text, &S::loginComment, u""),
    Row(u"Server", u"PSTimeOut", kInteger, nullptr, 0, 0, K::Server, {}, u"20"),
    Row(u"Server", u"PSTimeOutConnect", kInteger, nullptr, 0, 0, K::Server, {}, u"-1"),
    Row(u"Server", u"PSNodeRedundancy", kBool, nullptr, 0, 0, K::Server, {}, u"F"),
    Row(u"Server", u"PSNode", kString, nullptr, 0, 0, K::Server, {}, u""),
    Row(u"Server", u"PSNode2", kString, nullptr, 0, 0, K::Server, {}, u""),
    Row(u"Server", u"PSPanelPort", kInteger, nullptr, 0, 0, K::Server, {}, u"6001"),
    Row(u"Server", u"PSPanelPort2", kInteger, nullptr, 0, 0, K::Server, {}, u"6001"),
    Row(u"Server", u"PSPing", kBool, nullptr, 0, 0, K::Server, {}, u"F"),
    Row(u"Server", u"PSFilePath", kFilePath, nullptr, 0, 0, K::Text, &S::psFilePath, u""),
    Row(u"Server", u"PSTagAccessPath", kString, nullptr, 0, kInternal, K::Text, &S::tagAccessPath, u""),
    Row(u"Server", u"PSTagDirectPathMark", kString, nullptr, 0, kInternal, K::Char, &S::tagDirectPathMark, u"_"),
    Row(u"Server", u"PSTagUpdateRate", kInteger, nullptr, 0, 0, K::ULong, &S::tagUpdateRate, u"500"),
    Row(u"Server", u"PSTagDebug", kBool, nullptr, 0, 0, K::Bool, &S::tagDebug, u"F"),
    Row(u"Server", u"PSUserLevel", kInteger, nullptr, 1, 0, K::Int, &S::userLevel, u"0"),
    Row(u"Version", u"Product", kString, nullptr, 0, kVersionRow, K::Constant, {}, u"Trellane"),
    Row(u"Version", u"Ver", kString, nullptr, 0, kVersionRow, K::Constant, {}, u"6.0"),
    Row(u"Version", u"Rev", kString, nullptr, 0, kVersionRow, K::Constant, {}, u"12.1"),
    Row(u"File", u"FileRev", kInteger, nullptr, 0, kVersionRow, K::Int, &S::fileRev, u"3", E::None,
        RootMode::CurrentAlways),
    Row(u"File", u"FileRevCheck", kBool, nullptr, 0, 0, K::Bool, &S::fileRevCheck, u"T"),
    Row(u"File", u"FileSaveWithoutDefault", kBool, nullptr, 0, 0, K::Bool, &S::fileSaveWithoutDefault, u"T", E::None,
        RootMode::CurrentAlways),
    Row(u"Library", u"Customize", kCustomize, nullptr, 0, 0, K::Common, {}, u""),
    Row(u"Library", u"LibraryName", kString, nullptr, 0, 0, K::Common, {}, u""),
    // The names without a record: the project file and scripts may use them.
    Hidden(u"MouseX", kInteger, K::PointerX, {}, nullptr),
    Hidden(u"MouseY", kInteger, K::PointerY, {}, nullptr),
    Hidden(u"RefreshBinding", kInteger, K::RefreshBinding, &S::refreshRate, u"0"),
    Hidden(u"GridSize", kInteger, K::Int, &S::gridSize, u"1"),
    Hidden(u"PSCommunicationType", kEnum, K::Server, {}, u"TCP"),
    Hidden(u"PSPort", kInteger, K::Server, {}, u"6001"),
    Hidden(u"PSPort2", kInteger, K::Server, {}, u"6001"),
    Hidden(u"PSHTTPServer", kString, K::Server, {}, u""),
    Hidden(u"PSHTTPServer2", kString, K::Server, {}, u""),
    Hidden(u"PSHTTPRedundancy", kBool, K::Server, {}, u"F"),
    Hidden(u"PSHTTPUser", kString, K::Server, {}, u""),
    Hidden(u"PSHTTPPwd", kString, K::Server, {}, u""),
    Hidden(u"PermitShutdown", kBool, K::Bool, &S::allowShutdown, u"T"),
    Hidden(u"PermitResize", kBool, K::Bool, &S::allowResize, u"T"),
    Hidden(u"PermitZoom", kBool, K::Bool, &S::allowZoom, u"T"),
    Hidden(u"FileEncoding", kInteger, K::FileEncoding, {}, u""),
}};

constexpr size_t CountListed() {
    size_t count = 0;
    bool listedFirst = true;  // the listed rows come first, so their order is the table's
    for (const RootSettingRow& row : kRows) {
        if (row.listed && !listedFirst) return 0;
        if (row.listed)
            ++count;
        else
            listedFirst = false;
    }
    return count;
}
static_assert(CountListed() == CNPRootClient::kPropertyTableSize);

constexpr std::array<CNObject::PROPERTYINFO, CNPRootClient::kPropertyTableSize> BuildPropertyTable() {
    std::array<CNObject::PROPERTYINFO, CNPRootClient::kPropertyTableSize> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = kRows[i].info;
    return table;
}

constexpr std::array<std::u16string_view, kRootSettingRowCount> RowNames() {
    std::array<std::u16string_view, kRootSettingRowCount> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kRows[i].info.name;
    return names;
}

// Two rows of one name stop the compilation here.
constexpr objects::PropertyNameIndex<kRootSettingRowCount> kRowIndex{RowNames()};
static_assert(kRowIndex.Find(u"FileEncoding") == kRootSettingRowCount - 1);

}  // namespace

const std::array<RootSettingRow, kRootSettingRowCount> kRootSettingRows = kRows;

const RootSettingRow* FindRootSettingRow(std::u16string_view name) {
    const int id = kRowIndex.Find(name);
    return id < 0 ? nullptr : &kRootSettingRows[static_cast<size_t>(id)];
}

}  // namespace project::detail

const std::array<CNObject::PROPERTYINFO, CNPRootClient::kPropertyTableSize> CNPRootClient::kPropertyTable =
    project::detail::BuildPropertyTable();

const std::array<CNObject::EVENTINFO, CNPRootClient::kEventTableSize> CNPRootClient::kEventTable{{
    {u"Common", u"OnInitialize", nullptr},
    {u"Common", u"OnTerminate", nullptr},
    {u"Common", u"OnLogin", u"login,level"},
    {u"Common", u"OnHeartBeat", nullptr},
    {u"Common", u"OnTagValueChanged", u"tagname,value"},
    {u"Common", u"OnTimer", u"timerid,counter"},
    {u"Common", u"OnKeyDown", u"keycode,flag"},
    {u"Common", u"OnKeyUp", u"keycode,flag"},
    {u"Common", u"OnMouseIn", u"object"},
    {u"Common", u"OnMouseMove", u"object"},
    {u"Common", u"OnMouseOut", u"object"},
    {u"Common", u"OnMouseDown", u"object,button"},
    {u"Common", u"OnMouseUp", u"object,button"},
    {u"Common", u"OnMouseDblClick", u"object,button"},
    {u"Common", u"OnCommonEvent", u"name,value"},
    {u"Common", u"OnBeforeOpenForm", u"viewName,basedFormName,&isOpen,&stretchMode,&openParam,formName"},
    {u"Common", u"OnAfterOpenForm", u"viewName,basedFormName,objForm,formName"},
    {u"Common", u"OnActiveDialogChanged", u"dialogname"},
    {u"Common", u"OnActiveViewChanged", u"viewname"},
    {u"Common", u"OnShutdown", nullptr},
}};
