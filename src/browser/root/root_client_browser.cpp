// The root of the running project: construction, the method table, the dispatch chain and the
// services many root methods share (server-login guard, view lookup, view-control forwarding).
// Not here: the methods themselves (root_methods_*.cpp).
#include "browser/root/root_client_browser.h"

#include <typeinfo>

#include "browser/dialogs/dialog_methods.h"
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
#include "objects/script_method_table.h"
#include "platform/locale_data.h"
#include "platform/string_format.h"
#include "project/frameset_wnd.h"

namespace {

using namespace objects::method_shape;

// A name of the root's method table with its index and the arguments it takes; whether a window
// opens, the program ends or the server is asked, for callers that list the methods.
struct RootMethodName {
    const char16_t* name;
    int32_t index;
    uint8_t minArguments;
    uint8_t maxArguments;
    core::ScriptMethodRun run = core::ScriptMethodRun::Freely;
};

// Insertion order matters only where two names would share an index; none do.
constexpr RootMethodName kRootMethods[] = {
    {u"CallMethod", 0, 1, kAny, kBlocking},
    {u"SendMail", 1, 0, kAny, kBlocking},
    {u"SendMailDirect", 2, 0, kAny, kBlocking},
    {u"HTTPPost", 3, 0, kAny, kBlocking},
    {u"OpenForm", 4, 1, kAny, kBlocking},
    {u"GetForm", 5, 1, kAny},
    {u"OpenViewForm", 6, 2, kAny, kBlocking},
    {u"OpenHomeForm", 7, 0, kAny, kBlocking},
    {u"OpenPrevForm", 8, 0, kAny, kBlocking},
    {u"OpenNextForm", 9, 0, kAny, kBlocking},
    {u"IsHavePrevForm", 10, 0, kAny},
    {u"IsHaveNextForm", 11, 0, kAny},
    {u"ClearFormHistory", 12, 1, kAny},
    {u"GetCurrentForm", 13, 1, kAny},
    {u"GetCurrentBasedForm", 14, 0, kAny},
    {u"GetPrevForm", 15, 1, kAny},
    {u"GetPrevFormCount", 16, 0, kAny},
    {u"GetNextForm", 17, 1, kAny},
    {u"GetNextFormCount", 18, 0, kAny},
    {u"SetSeparetorProperty", 19, 5, 5},
    {u"GetSeparetorProperty", 20, 5, 5},
    {u"OpenFile", 21, 1, 1, kBlocking},
    {u"AddResourceFile", 22, 1, 1},
    {u"OpenHiddenForm", 23, 1, kAny, kBlocking},
    {u"OpenBrowser", 24, 1, 1, kBlocking},
    {u"CloseBrowser", 25, 0, 0, kBlocking},
    {u"OpenApplicationFile", 26, 1, kAny, kBlocking},
    {u"PrintApplicationFile", 27, 1, kAny, kBlocking},
    {u"SetAliasTag", 28, 2, 2},
    {u"GetAliasTag", 29, 1, 1},
    {u"RefreshTag", 30, 0, 0},
    {u"GetTagLastError", 31, 0, 0},
    {u"GetLastError", 32, 0, 0},
    {u"SetLastError", 33, 1, kAny},
    {u"ShowComment", 34, 1, kAny},
    {u"ShowWaitCursor", 35, 1, 1},
    {u"GetKeyState", 36, 1, 1},
    {u"SendKey", 37, 1, 1, kBlocking},
    {u"ShowMouseCursor", 38, 1, kAny},
    {u"CreateSnapshotStructureTag", 39, 2, kAny, kConnecting},
    {u"SortSnapshotStructureTag", 40, 2, kAny, kConnecting},
    {u"GetSnapshotStructureTagValue", 41, 5, kAny, kConnecting},
    {u"CreateSnapshotStructureTagMember", 42, 2, kAny, kConnecting},
    {u"SortSnapshotStructureTagMember", 43, 2, kAny, kConnecting},
    {u"GetSnapshotStructureTagMemberValue", 44, 5, kAny, kConnecting},
    {u"FilterStructureTagName", 45, 2, kAny, kConnecting},
    {u"FilterStructureTagValue", 46, 4, kAny, kConnecting},
    {u"GetStructureMemberProperty", 47, 4, kAny, kConnecting},
    {u"GetStructureTagValue", 48, 3, kAny, kConnecting},
    {u"GetStructureTagBindScript", 49, 2, kAny, kConnecting},
    {u"SetStructureTagBindScript", 50, 2, kAny, kConnecting},
    {u"AddServerReferenceCounter", 51, 1, kAny, kConnecting},
    {u"ReleaseServerReferenceCounter", 52, 1, kAny, kConnecting},
    {u"ClearServerReferenceCounter", 53, 0, 0, kConnecting},
    {u"GetServerReferenceCounter", 54, 2, kAny, kConnecting},
    {u"DirectLogin", 55, 3, kAny, kConnecting},
    {u"Login", 56, 1, kAny, kBlocking},
    {u"Logout", 57, 0, 0},
    {u"IsLogin", 58, 0, 0},
    {u"GetLoginIPAddress", 59, 0, 0},
    {u"GetLoginUser", 60, 1, 1, kConnecting},
    {u"AddLoginUser", 61, 4, 4, kConnecting},
    {u"DelLoginUser", 62, 1, 1, kConnecting},
    {u"SetLoginPassword", 63, 2, 2, kConnecting},
    {u"GetServerTime", 64, 1, 1, kConnecting},
    {u"SetServerTime", 65, 1, kAny, kConnecting},
    {u"SetClientTime", 66, 1, kAny, kConnecting},
    {u"ReloadServer", 67, 1, kAny, kConnecting},
    {u"SaveServerFile", 68, 1, kAny, kConnecting},
    {u"GetLoginLastError", 69, 0, 0},
    {u"GetTimeLastError", 70, 0, 0},
    {u"OpenLoginDialog", 71, 0, 0, kBlocking},
    {u"CloseLoginDialog", 72, 0, 0},
    {u"OpenLoginForm", 73, 0, 0, kBlocking},
    {u"PrintImage", 74, 1, kAny, kBlocking},
    {u"PrintScreenshot", 75, 0, kAny, kBlocking},
    {u"TakeScreenshot", 76, 0, kAny},
    {u"PrintDesktopScreenshot", 77, 0, kAny, kBlocking},
    {u"TakeDesktopScreenshot", 78, 1, kAny},
    {u"RefreshScreen", 79, 0, 0},
    {u"FirePanelEvent", 80, 1, kAny},
    {u"ShowFullScreen", 81, 1, kAny, kBlocking},
    {u"ShowTaskbarIcon", 82, 1, kAny, kBlocking},
    {u"BringBrowserToTop", 83, 0, 0},
    {u"SetBrowserState", 84, 1, kAny},
    {u"GetBrowserState", 85, 0, 0},
    {u"StartMouseSelection", 86, 0, 0},
    {u"StopMouseSelection", 87, 0, 0},
    {u"SetZoomInRatio", 88, 1, kAny},
    {u"GetZoomInRatio", 89, 0, 0},
    {u"ZoomIn", 90, 1, kAny},
    {u"ResetZoom", 91, 1, kAny},
    {u"ViewResetZoom", 92, 1, kAny},
    {u"SetZoom", 93, 2, kAny},
    {u"ViewSetZoom", 94, 2, kAny},
    {u"GetZoom", 95, 1, kAny},
    {u"SetStretch", 96, 2, kAny},
    {u"ViewSetStretch", 97, 2, kAny},
    {u"GetActiveViewName", 98, 1, kAny},
    {u"GetActiveDialogName", 99, 1, kAny},
    {u"ShutdownOS", 100, 1, 1, kBlocking},
    {u"LoadTextFile", 101, 2, kAny},
    {u"SaveTextFile", 102, 2, 2},
    {u"SaveCsvFile", 103, 2, kAny},
    {u"LoadCsvFile", 104, 2, kAny},
    {u"SendFile", 105, 3, 3, kConnecting},
    {u"ReceiveFile", 106, 3, 3, kConnecting},
    {u"ServerBrowseFolder", 107, 4, kAny, kBlocking},
    {u"ServerDeleteFile", 108, 2, kAny, kConnecting},
    {u"ServerDeleteFolder", 109, 2, kAny, kConnecting},
    {u"Trace", 110, 1, 1},
    {u"GetBrowserType", 111, 0, 0},
    {u"UpdateTitle", 112, 0, 0},
    {u"CallControl87", 113, 0, 0},
    {u"TerminateProcess", 114, 0, 0, kBlocking},
    {u"RegisterHotKey", 115, 1, kAny, kBlocking},
    {u"UnregisterHotKey", 116, 0, 0},
    {u"GetBrowserFileName", 117, 0, 0},
    {u"GetCurrentPath", 118, 0, 0},
    {u"GetDriverTagParam", 119, 2, kAny, kConnecting},
    {u"GetActionNames", 122, 3, kAny, kConnecting},
    {u"MAP", 123, 0, kAny},
    {u"MAPKEYS", 124, 1, kAny},
    {u"MAPGET", 125, 2, kAny},
    {u"MAPSET", 126, 3, kAny},
    {u"MAPDEL", 127, 2, kAny},
    {u"MAPSTR", 128, 1, kAny},
    {u"MAPSTRTO", 129, 1, kAny},
    {u"MAPMERGE", 130, 1, kAny},
    {u"Test", 131, 0, kAny, kBlocking},
    {u"GetVisualThemes", 132, 0, 0},
    {u"GetVisualThemesComment", 133, 0, 0},
    {u"GetConfig", 134, 2, kAny},
    {u"SetConfig", 135, 3, kAny},
    {u"ClearConfig", 137, 0, kAny},
    {u"SaveConfig", 136, 0, 0},
    {u"LoadConfig", 138, 0, 0},
    {u"GetRGBColor", 139, 1, 1},
    {u"GetFontName", 140, 1, 1},
    {u"GetVisualThemeAttr", 141, 1, 1},
    {u"GetNumberFormatParser", 142, 1, kAny},
    {u"GetBlinks", 143, 0, 0},
    {u"GetLocale", 144, 0, kAny},
    {u"TranslateRoot", 145, 0, 0},
    {u"GetMenuCandidate", 146, 0, kAny},
    {u"GetChildTags", 147, 6, kAny, kConnecting},
    {u"SearchTags", 148, 5, kAny, kConnecting},
    {u"GetRelatedInfoModifiedTime", 149, 1, kAny, kConnecting},
    {u"GetRelatedInfo", 150, 2, kAny, kConnecting},
    {u"SearchRelatedInfo", 151, 4, kAny, kConnecting},
    {u"GetSystemResource", 152, 1, kAny},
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

constexpr auto kRootOwnNames = objects::MakeMethodTable<RootOwnName>({
    {RootOwnName::TestFirst, u"TestFirst", 0, kAny},
    {RootOwnName::L, u"L", 0, kAny},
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

void CNPRootClientBrowser::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPRootClient::ListScriptMethods(methods);
    // In the reverse of the order CallMethod tries them, so that the one that answers a name
    // gives its row: the dialog methods, the common functions, then the root's own.
    browser::AddDialogMethods(methods);
    builtins::AddCommonMethods(methods);
    kRootOwnNames.AddTo(methods);
    for (const RootMethodName& row : kRootMethods)
        core::AddScriptMethods(methods, {{row.name, row.minArguments, row.maxArguments, row.run}});
}

bool CNPRootClientBrowser::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const RootAnswer answer = CallRootMethod(method, arguments, result);
    if (answer != RootAnswer::NotMine) return answer == RootAnswer::Handled;

    const BUILTINCONTEXT context = BuiltinContext();
    if (ExecuteCommonMethod(method, arguments, result, &context) != 0) return true;
    return CallMethodPastBuiltins(method, arguments, result);
}

namespace {

// The key table of the common built-ins; the key's id is the function's.
constexpr char kCommonBuiltinKeys = 0;

}  // namespace

CNObject::MethodKey CNPRootClientBrowser::ResolveMethodKey(std::u16string_view method) {
    // Another class may answer names before this one's.
    if (typeid(*this) != typeid(CNPRootClientBrowser)) return CNPRootClient::ResolveMethodKey(method);
    // The root's own names and its table's come first, and both tables never change.
    if (kRootOwnNames.Lookup(method)) return {};
    const int32_t index = browser::RootMethodTable().Find(method);
    if (static_cast<uint32_t>(index) <= static_cast<uint32_t>(ROOTMETHOD::kMaxIndex)) return {};
    const int32_t id = FindCommonMethodId(method);
    if (id < 0) return {};
    MethodKey key{&kCommonBuiltinKeys, id};
    key.byIndex = true;
    return key;
}

bool CNPRootClientBrowser::CallMethodByIndex(const MethodKey& key, std::u16string_view method,
                                             CNArgumentStack& arguments, CNValue& result) {
    if (key.table != &kCommonBuiltinKeys) return CNPRootClient::CallMethodByIndex(key, method, arguments, result);
    const BUILTINCONTEXT context = BuiltinContext();
    if (ExecuteCommonMethodById(key.id, arguments, result, &context) != 0) return true;
    // Declined with nothing taken: the names past the built-ins take a list.
    CNValue::ArgumentList list = arguments.ToList();
    const bool answered = CallMethodPastBuiltins(method, list, result);
    arguments.KeepAsMany(list);
    return answered;
}

CNObject::DirectMethod CNPRootClientBrowser::DirectMethodOf(const MethodKey& key, size_t argumentCount) {
    if (key.table != &kCommonBuiltinKeys) return CNPRootClient::DirectMethodOf(key, argumentCount);
    // Only a function without the context: the root's tables are read at each call.
    return builtins::DirectCommonFunction(key.id, argumentCount);
}

bool CNPRootClientBrowser::CallMethodWithKey(const MethodKey& key, std::u16string_view method,
                                             CNValue::ArgumentList& arguments, CNValue& result) {
    if (key.table != &kCommonBuiltinKeys) return CNPRootClient::CallMethodWithKey(key, method, arguments, result);
    const BUILTINCONTEXT context = BuiltinContext();
    if (ExecuteCommonMethodById(key.id, arguments, result, &context) != 0) return true;
    return CallMethodPastBuiltins(method, arguments, result);
}

BUILTINCONTEXT CNPRootClientBrowser::BuiltinContext() {
    BUILTINCONTEXT context;
    context.NumberFormats = GetNumberFormats();
    context.DateTimeFormats = GetDateTimeFormats();
    context.BlinkFormats = GetBlinkFormats();
    return context;
}

bool CNPRootClientBrowser::CallMethodPastBuiltins(std::u16string_view method, CNValue::ArgumentList& arguments,
                                                  CNValue& result) {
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
