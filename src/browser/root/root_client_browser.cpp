// The root of the running project: construction, the method table, the dispatch chain and the
// services many root methods share (server-login guard, view lookup, view-control forwarding).
// Not here: the methods themselves (root_methods_*.cpp).
#include "browser/root/root_client_browser.h"

#include "browser/methods/method_args.h"
#include "browser/methods/running_project.h"
#include "browser/root/root_method_ids.h"
#include "browser/root/root_methods_files.h"
#include "browser/root/root_methods_forms.h"
#include "browser/root/root_methods_server.h"
#include "browser/root/root_methods_window.h"
#include "browser/root/root_views.h"
#include "browser/views/view.h"
#include "browser/views/view_browser.h"
#include "builtins/builtin_context.h"
#include "builtins/builtin_dispatch.h"
#include "net/login_server.h"
#include "objects/property_name_index.h"
#include "platform/locale_data.h"
#include "platform/string_format.h"
#include "project/frameset_wnd.h"

namespace {

struct RootMethodName {
    const char16_t* name;
    int32_t index;
};

// Insertion order matters only where two names would share an index; none do.
constexpr RootMethodName kRootMethods[] = {
    {u"CallMethod", 0},
    {u"SendMail", 1},
    {u"SendMailDirect", 2},
    {u"HTTPPost", 3},
    {u"OpenForm", 4},
    {u"GetForm", 5},
    {u"OpenViewForm", 6},
    {u"OpenHomeForm", 7},
    {u"OpenPrevForm", 8},
    {u"OpenNextForm", 9},
    {u"IsHavePrevForm", 10},
    {u"IsHaveNextForm", 11},
    {u"ClearFormHistory", 12},
    {u"GetCurrentForm", 13},
    {u"GetCurrentBasedForm", 14},
    {u"GetPrevForm", 15},
    {u"GetPrevFormCount", 16},
    {u"GetNextForm", 17},
    {u"GetNextFormCount", 18},
    {u"SetSeparetorProperty", 19},
    {u"GetSeparetorProperty", 20},
    {u"OpenFile", 21},
    {u"AddResourceFile", 22},
    {u"OpenHiddenForm", 23},
    {u"OpenBrowser", 24},
    {u"CloseBrowser", 25},
    {u"OpenApplicationFile", 26},
    {u"PrintApplicationFile", 27},
    {u"SetAliasTag", 28},
    {u"GetAliasTag", 29},
    {u"RefreshTag", 30},
    {u"GetTagLastError", 31},
    {u"GetLastError", 32},
    {u"SetLastError", 33},
    {u"ShowComment", 34},
    {u"ShowWaitCursor", 35},
    {u"GetKeyState", 36},
    {u"SendKey", 37},
    {u"ShowMouseCursor", 38},
    {u"CreateSnapshotStructureTag", 39},
    {u"SortSnapshotStructureTag", 40},
    {u"GetSnapshotStructureTagValue", 41},
    {u"CreateSnapshotStructureTagMember", 42},
    {u"SortSnapshotStructureTagMember", 43},
    {u"GetSnapshotStructureTagMemberValue", 44},
    {u"FilterStructureTagName", 45},
    {u"FilterStructureTagValue", 46},
    {u"GetStructureMemberProperty", 47},
    {u"GetStructureTagValue", 48},
    {u"GetStructureTagBindScript", 49},
    {u"SetStructureTagBindScript", 50},
    {u"AddServerReferenceCounter", 51},
    {u"ReleaseServerReferenceCounter", 52},
    {u"ClearServerReferenceCounter", 53},
    {u"GetServerReferenceCounter", 54},
    {u"DirectLogin", 55},
    {u"Login", 56},
    {u"Logout", 57},
    {u"IsLogin", 58},
    {u"GetLoginIPAddress", 59},
    {u"GetLoginUser", 60},
    {u"AddLoginUser", 61},
    {u"DelLoginUser", 62},
    {u"SetLoginPassword", 63},
    {u"GetServerTime", 64},
    {u"SetServerTime", 65},
    {u"SetClientTime", 66},
    {u"ReloadServer", 67},
    {u"SaveServerFile", 68},
    {u"GetLoginLastError", 69},
    {u"GetTimeLastError", 70},
    {u"OpenLoginDialog", 71},
    {u"CloseLoginDialog", 72},
    {u"OpenLoginForm", 73},
    {u"PrintImage", 74},
    {u"PrintScreenshot", 75},
    {u"TakeScreenshot", 76},
    {u"PrintDesktopScreenshot", 77},
    {u"TakeDesktopScreenshot", 78},
    {u"RefreshScreen", 79},
    {u"FirePanelEvent", 80},
    {u"ShowFullScreen", 81},
    {u"ShowTaskbarIcon", 82},
    {u"BringBrowserToTop", 83},
    {u"SetBrowserState", 84},
    {u"GetBrowserState", 85},
    {u"StartMouseSelection", 86},
    {u"StopMouseSelection", 87},
    {u"SetZoomInRatio", 88},
    {u"GetZoomInRatio", 89},
    {u"ZoomIn", 90},
    {u"ResetZoom", 91},
    {u"ViewResetZoom", 92},
    {u"SetZoom", 93},
    {u"ViewSetZoom", 94},
    {u"GetZoom", 95},
    {u"SetStretch", 96},
    {u"ViewSetStretch", 97},
    {u"GetActiveViewName", 98},
    {u"GetActiveDialogName", 99},
    {u"ShutdownOS", 100},
    {u"LoadTextFile", 101},
    {u"SaveTextFile", 102},
    {u"SaveCsvFile", 103},
    {u"LoadCsvFile", 104},
    {u"SendFile", 105},
    {u"ReceiveFile", 106},
    {u"ServerBrowseFolder", 107},
    {u"ServerDeleteFile", 108},
    {u"ServerDeleteFolder", 109},
    {u"Trace", 110},
    {u"GetBrowserType", 111},
    {u"UpdateTitle", 112},
    {u"CallControl87", 113},
    {u"TerminateProcess", 114},
    {u"RegisterHotKey", 115},
    {u"UnregisterHotKey", 116},
    {u"GetBrowserFileName", 117},
    {u"GetCurrentPath", 118},
    {u"GetDriverTagParam", 119},
    {u"GetActionNames", 122},
    {u"MAP", 123},
    {u"MAPKEYS", 124},
    {u"MAPGET", 125},
    {u"MAPSET", 126},
    {u"MAPDEL", 127},
    {u"MAPSTR", 128},
    {u"MAPSTRTO", 129},
    {u"MAPMERGE", 130},
    {u"Test", 131},
    {u"GetVisualThemes", 132},
    {u"GetVisualThemesComment", 133},
    {u"GetConfig", 134},
    {u"SetConfig", 135},
    {u"ClearConfig", 137},
    {u"SaveConfig", 136},
    {u"LoadConfig", 138},
    {u"GetRGBColor", 139},
    {u"GetFontName", 140},
    {u"GetVisualThemeAttr", 141},
    {u"GetNumberFormatParser", 142},
    {u"GetBlinks", 143},
    {u"GetLocale", 144},
    {u"TranslateRoot", 145},
    {u"GetMenuCandidate", 146},
    {u"GetChildTags", 147},
    {u"SearchTags", 148},
    {u"GetRelatedInfoModifiedTime", 149},
    {u"GetRelatedInfo", 150},
    {u"SearchRelatedInfo", 151},
    {u"GetSystemResource", 152},
};

constexpr std::u16string_view kCantCallMethodText =
    u"Can't call [%s] method. Browser should login server to call the method.";
constexpr std::u16string_view kCantCallMethodTextJapanese =
    u"[%s] メソッドを呼び出せません。メソッドを呼び出すためにはサーバにログインする必要があります。";

// The program's own messages follow the user's language: Japanese for a Japanese locale.
std::u16string_view CantCallMethodText() {
    return platform::UserDefaultLocaleName().view().starts_with(u"ja") ? kCantCallMethodTextJapanese
                                                                       : kCantCallMethodText;
}

}  // namespace

void ROOTMETHOD::Fill() {
    if (!IsEmpty()) return;
    for (const RootMethodName& entry : kRootMethods) Insert(entry.name, entry.index);
}

namespace browser {

ROOTMETHOD& RootMethodTable() {
    static ROOTMETHOD table;
    table.Fill();
    return table;
}

}  // namespace browser

CNPRootClientBrowser::CNPRootClientBrowser() = default;

CNPRootClientBrowser::~CNPRootClientBrowser() { ReleaseDom(); }

namespace {

using browser::RootAnswer;
using browser::RootMethod;

// The root's two names outside its method table, answered before it.
enum class RootOwnName { TestFirst, L, kCount };

constexpr auto kRootOwnNames = objects::MakeNameIndex<RootOwnName>({
    {RootOwnName::TestFirst, u"TestFirst"},
    {RootOwnName::L, u"L"},
});

// The names of the file, program, configuration and map family.
bool IsFileFamily(int32_t index) {
    switch (static_cast<RootMethod>(index)) {
        case RootMethod::OpenFile:
        case RootMethod::AddResourceFile:
        case RootMethod::OpenBrowser:
        case RootMethod::CloseBrowser:
        case RootMethod::OpenApplicationFile:
        case RootMethod::PrintApplicationFile:
        case RootMethod::LoadTextFile:
        case RootMethod::SaveTextFile:
        case RootMethod::SaveCsvFile:
        case RootMethod::LoadCsvFile:
        case RootMethod::GetConfig:
        case RootMethod::SetConfig:
        case RootMethod::SaveConfig:
        case RootMethod::ClearConfig:
        case RootMethod::LoadConfig:
            return true;
        default:
            return index >= static_cast<int32_t>(RootMethod::MAP) &&
                   index <= static_cast<int32_t>(RootMethod::MAPMERGE);
    }
}

}  // namespace

RootAnswer CNPRootClientBrowser::CallRootMethod(std::u16string_view method, CNValue::ArgumentList& arguments,
                                                CNValue& result) {
    switch (kRootOwnNames.Lookup(method).value_or(RootOwnName::kCount)) {
        case RootOwnName::TestFirst:
            return RootAnswer::Handled;
        case RootOwnName::L: {
            // Without a text argument the translation is of the empty text, which is empty.
            const platform::String text = browser::PopArgAsText(arguments);
            const platform::String language = browser::PopArgAsTextOrEmpty(arguments);
            const platform::String translated =
                m_projectBrowser != nullptr ? m_projectBrowser->Translate(text.view(), language.view()) : text;
            result.SetString(translated.view());
            return RootAnswer::Handled;
        }
        case RootOwnName::kCount:
            break;
    }
    const int32_t index = browser::RootMethodTable().Find(method);
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(ROOTMETHOD::kMaxIndex)) return RootAnswer::NotMine;

    RootAnswer answer = browser::CallRootFormMethod(*this, index, method, arguments, result);
    if (answer != RootAnswer::NotMine) return answer;
    answer = browser::CallRootServerMethod(*this, index, method, arguments, result);
    if (answer != RootAnswer::NotMine) return answer;
    answer = IsFileFamily(index) ? browser::CallRootFileMethod(*this, method, arguments, result)
                                 : browser::CallRootWindowMethod(*this, method, arguments, result);
    // A name of the root's table stays the root's even when no family runs it: the call fails
    // rather than going on to the common methods.
    return answer == RootAnswer::NotMine ? RootAnswer::Declined : answer;
}

bool CNPRootClientBrowser::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const RootAnswer answer = CallRootMethod(method, arguments, result);
    if (answer != RootAnswer::NotMine) return answer == RootAnswer::Handled;

    BUILTINCONTEXT context;
    context.NumberFormats = GetNumberFormats();
    context.DateTimeFormats = GetDateTimeFormats();
    context.BlinkFormats = GetBlinkFormats();
    if (ExecuteCommonMethod(method, arguments, result, &context) != 0) return true;
    if (m_projectBrowser != nullptr) {
        CNPView* current = m_projectBrowser->GetActiveView();
        const platform::String viewName = current != nullptr ? current->GetName() : platform::String();
        if (m_projectBrowser->CallDialogMethod(method, arguments, result, viewName.view())) return true;
    }
    return CNPObject::CallMethod(method, arguments, result);
}

namespace {

void MarkFramesetViews(CNPFramesetWnd* frameset) {
    if (frameset == nullptr) return;
    for (const auto& frame : frameset->GetFrames()) {
        if (frame->frameset) MarkFramesetViews(frame->frameset.get());
        if (auto* view = dynamic_cast<CNPViewConnectionPoint*>(frame->view.get())) view->MarkRedrawAll();
    }
}

}  // namespace

void CNPRootClientBrowser::RedrawAllViews() {
    if (m_projectBrowser == nullptr) return;
    MarkFramesetViews(m_projectBrowser->GetMainFrameset());
    m_projectBrowser->GetHiddenViews().MarkAll();
}

bool CNPRootClientBrowser::RequireServerLogin(std::u16string_view methodName) {
    if (m_serverLoginRequired == 0) return true;
    if (m_projectBrowser == nullptr) return false;
    CNPLoginServer* stub = m_projectBrowser->GetLoginServer();
    if (stub != nullptr && stub->IsLoggedIn()) return true;
    const platform::String text = platform::Format(CantCallMethodText(), methodName);
    m_projectBrowser->ShowLoginMessage(text, 0);
    return false;
}

CNPView* CNPRootClientBrowser::FindView(std::u16string_view name) {
    if (m_projectBrowser == nullptr) return nullptr;
    if (name.empty()) {
        const platform::String& defaultView = GetSettings().defaultView;
        if (defaultView.IsEmpty()) return m_projectBrowser->GetMainView();
        return browser::FindProjectView(*m_projectBrowser, defaultView.view());
    }
    return browser::FindProjectView(*m_projectBrowser, name);
}

CNPView* CNPRootClientBrowser::FindViewByName(std::u16string_view name) {
    return m_projectBrowser != nullptr ? browser::FindProjectView(*m_projectBrowser, name) : nullptr;
}

bool CNPRootClientBrowser::ForwardToViewControl(CNPView* view, std::u16string_view method,
                                                CNValue::ArgumentList& arguments, CNValue& result,
                                                browser::RootAnswer& answer) {
    if (view == nullptr || !view->IsControlView()) return false;
    CNPObject* control = view->GetOwnerControl();
    // A control view whose control is gone has nobody to answer: not handled.
    answer = control != nullptr && control->CallMethod(method, arguments, result) ? browser::RootAnswer::Handled
                                                                                  : browser::RootAnswer::Declined;
    return true;
}
