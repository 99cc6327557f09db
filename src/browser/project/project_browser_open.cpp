// CNPProjectBrowser: opening a project (classifying the source, building the run-time root from
// the project file, settings, engine, frameset, login, hidden and first forms, tags and binds),
// the main frameset and its views, and the forwards to the file references and bind host.
// Not here: closing (project_browser_close.cpp), the login reactions (project_browser_login.cpp).
#include <chrono>
#include <thread>

#include "browser/debugger/debugger_opener.h"
#include "browser/project/project_browser.h"
#include "browser/root/root_client_browser.h"
#include "core/class_registry.h"
#include "core/message_box_sink.h"
#include "net/login_stub.h"
#include "objects/panel_object.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"
#include "script/script_engine.h"
#include "tags/tag_server_suite.h"
#include "util/global.h"
#include "util/object_registry.h"

using platform::String;

namespace {

constexpr std::u16string_view kMainViewName = u"MainView";
constexpr std::u16string_view kTempOperationFile = u"OperationRunTempXML.xml";
constexpr std::u16string_view kNewerFileQuestion =
    u"Browser version is older than this xml file version. Plase install the latest version. Do you open this "
    u"file?";
// The newest file revision this browser reads.
constexpr int32_t kFileRevision = 3;
constexpr int32_t kStartupFullScreen = 1;
constexpr int32_t kLoginNone = 0;
constexpr int32_t kLoginAuto = 1;
constexpr int32_t kLoginManual = 2;

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The text up to and including its last separator; empty when it has none.
String FolderOf(const String& path) {
    for (int i = path.GetLength() - 1; i >= 0; --i) {
        if (IsSeparator(path[i])) return path.Left(i + 1);
    }
    return String();
}

void ChangeToFolder(const String& folder) {
    const platform::MappedPath mapped = platform::GetPathMapper().Map(folder);
    // A folder that cannot be entered leaves the current one: relative names then fail to open.
    if (mapped.IsOk() && !platform::SetCurrentFolder(mapped.path)) return;
}

String CurrentFolderWithSeparator() {
    const std::string current = platform::GetCurrentFolder();
    if (current.empty()) return String();
    String folder = String::FromUtf8(current);
    if (folder.IsEmpty() || !IsSeparator(folder[folder.GetLength() - 1])) folder += u"/";
    return folder;
}

// "exe:" names are taken from the program's folder.
String ProgramRelative(const String& name) {
    String rest = name.Mid(4);
    rest.Replace(u"\\", u"/");
    const String& folder = CQGlobal::Instance().m_programFolder;
    if (folder.IsEmpty()) return rest;
    return (folder.view().ends_with(u'/') ? folder : folder + u"/") + rest;
}

platform::OleDate LocalNow() {
    const platform::Clock& clock = platform::GetClock();
    const std::optional<platform::FileTime> local = clock.UtcToLocal(clock.NowUtc());
    return local ? platform::OleDate::FromFileTime(*local) : platform::OleDate::Invalid();
}

void SetText(CNObject* object, std::u16string_view name, const String& text) {
    const CNValue value(text.view());
    object->SetProperty(name, value);
}

}  // namespace

// What one open carries between its steps, and what the failure path must undo.
struct CNPProjectBrowser::OpenState {
    String workingPath;
    bool deleteAfterwards = false;
    std::unique_ptr<browser::TemporaryLogin> temporaryLogin;
    CNPRootClientBrowser* root = nullptr;
    String error;
    bool framesetMade = false;
    CNPForm* result = nullptr;    // the login form's or the first form's
    bool loginFormShown = false;  // step 18 opened the login form
    bool showLoginError = false;
    String loginError;
};

bool CNPProjectBrowser::OpenProject(const String& pathOrAddress, int32_t) {
    return OpenProjectWithForm(pathOrAddress, std::u16string_view());
}

bool CNPProjectBrowser::OpenProjectWithForm(const String& source, std::u16string_view formName) {
    if (m_running.load() || source.IsEmpty()) return true;
    OpenState state;
    state.workingPath = source;
    m_projectPath = source;
    m_localFile = false;

    int32_t openKind = kOpenLocal;
    String baseFolder;
    if (source.Find(u"http://") >= 0 || source.Find(u"https://") >= 0) {
        // A web source; https is fetched with the peer's certificate checked.
        openKind = kOpenHttp;
        const String scheme = source.StartsWith(u"https://") ? String(u"https://") : String(u"http://");
        const String rest = source.Mid(scheme.GetLength());
        const int slash = rest.ReverseFind(u'/');
        baseFolder = slash < 0 ? source + u"/" : scheme + rest.Left(slash + 1);
    } else if (source.Find(u"login://") >= 0) {
        String address = source.Mid(8);
        if (address.view().starts_with(u"[del]")) {
            address = address.Mid(5);
            state.deleteAfterwards = true;
        }
        browser::LoginOutcome outcome;
        browser::LoginContext context;
        context.ui = &GetLoginUi();
        context.nextLoginNumber = [] { return static_cast<uint32_t>(TakeInstanceNumber()); };
        context.isAdministrator = CQGlobal::Instance().m_isAdministrator;
        context.programFolder = CQGlobal::Instance().m_programFolder;
        if (!browser::LoginAndUpdate(address, outcome, context)) {
            if (outcome.shutdown) PostMainFrameCommand(kMainFrameExit, 0);
            return false;
        }
        state.workingPath = outcome.projectPath;
        baseFolder = outcome.baseLocation;
        state.temporaryLogin = std::move(outcome.login);
        m_loginSource = outcome.values;
        openKind = kOpenLogin;
    } else if (source.Find(kTempOperationFile) >= 0) {
        baseFolder = CurrentFolderWithSeparator();
        m_projectPath = String();
        state.deleteAfterwards = true;
    } else {
        const String full = CQGlobal::GetFullPathName(state.workingPath);
        if (!full.IsEmpty()) state.workingPath = full;
        baseFolder = FolderOf(state.workingPath);
        ChangeToFolder(baseFolder);
        m_localFile = true;
    }
    m_fileReferences.SetLocation(openKind, baseFolder);

    if (!OpenSteps(state, formName)) {
        FailOpen(state);
        return false;
    }
    // The project runs: the temporary login of a login file has served its purpose.
    state.temporaryLogin.reset();
    if (state.deleteAfterwards) CQGlobal::DeleteFileForce(state.workingPath);
    SetProjectInitialized(true);
    // Running before the worker starts: it has nothing to wait for.
    SetRunning(true);
    CQThreadStandard::Start(true);
    return true;
}

bool CNPProjectBrowser::OpenSteps(OpenState& state, std::u16string_view formName) {
    // The root: built with this browser and the current main view.
    GetMainView();
    auto* root = new CNPRootClientBrowser();
    state.root = root;
    root->SetProjectBrowser(this);
    SetRoot(root);
    if (m_mainView) root->AttachToView(m_mainView->GetFrameWnd(), m_mainView, false);

    if (!root->LoadProjectXml(state.workingPath)) {
        state.error = root->GetErrorText();
        return false;
    }
    LoadObjectAttributes(0, root->GetFormRoot(), root, nullptr);
    m_projectXml = *root;  // shares the document
    CNPRootClient::PROJECTSETTINGS& settings = root->GetSettings();

    if (settings.fileRev > kFileRevision && settings.fileRevCheck &&
        !GetLoginUi().AskYesNo(String(kNewerFileQuestion))) {
        state.error = String();  // refused by the user: nothing to show
        return false;
    }

    root->SetName(u"");
    m_configs.Load(settings.configFile);
    m_fileReferences.ClearInitialValues();

    String iniName = m_iniFile.IsEmpty() ? settings.iniFile : m_iniFile;
    const String iniSection = m_iniFileSection.IsEmpty() ? settings.iniFileSection : m_iniFileSection;
    if (iniName.view().starts_with(u"exe:")) iniName = ProgramRelative(iniName);
    if (!iniName.IsEmpty()) {
        const bool throughLogin = GetOpenKind() == kOpenLogin;
        CNPLoginServer* server = state.temporaryLogin ? state.temporaryLogin->server : nullptr;
        m_fileReferences.LoadIniFile(iniName, iniSection, throughLogin, server, root);
    }

    if (GetOpenKind() == kOpenLogin) {
        state.temporaryLogin.reset();  // logs out and deletes the temporary stub
        const browser::LoginFileValues& login = m_loginSource;
        if (!login.loginWithNodeOfBrowserFile) {
            const std::pair<std::u16string_view, const String*> texts[] = {
                {u"PSNode", &login.node},      {u"PSPanelPort", &login.portText},
                {u"PSNode2", &login.node2},    {u"PSPanelPort2", &login.port2Text},
                {u"PSLoginUser", &login.user}, {u"PSLoginPwd", &login.password}};
            for (const auto& [name, text] : texts) {
                if (!text->IsEmpty()) SetText(root, name, *text);
            }
            const CNValue redundancy(!login.node2.IsEmpty());
            root->SetProperty(u"PSNodeRedundancy", redundancy);
        }
        if (!login.comment.IsEmpty()) SetText(root, u"PSLoginComment", login.comment);
    }

    CQGlobal& global = CQGlobal::Instance();
    global.LoadThemes(settings.visualThemeConf, settings.visualTheme);
    global.LoadLanguages(settings.languageValueConf, GetLanguage());
    settings.numberFormats.LoadNumberFormats(settings.numberFormatConf.view());
    settings.dateTimeFormats.LoadDateTimeFormats(settings.dateTimeFormatConf.view());
    settings.blinkFormats.LoadBlinkFormats(settings.blinkConf);

    if (root->GetCustomPropertyCount() > 0) {
        auto* pristine = new CNPRootClientBrowser();
        pristine->SetProjectBrowser(this);
        pristine->CopyFrom(root);
        pristine->SetCustomPropertyText(root->GetCustomPropertyText().view());
        for (int32_t i = 0; i < root->GetCustomPropertyCount(); ++i) {
            const CNObject::PROPERTYINFO* info = root->GetCustomPropertyInfo(i);
            CNValue value;
            if (info && info->name && root->GetCustomPropertyValue(info->name, value))
                pristine->SetCustomPropertyValue(info->name, value);
        }
        CNValue translation;
        if (root->GetPropertyByName(CNPObject::kPropertyCurrent, u"TranslationProp", translation))
            pristine->SetProperty(u"TranslationProp", translation);
        m_pristineRoot = pristine;
    }

    CNScriptImpl* engine = CreateScriptEngine();
    SetScriptEngine(engine);
    if (engine) m_debuggerOpener = std::make_unique<browser::DebuggerOpener>(*engine);
    engine->Initialize(root, 0);
    // The scripts of the initialisation may call guarded methods before any login.
    root->SetServerLoginRequired(false);
    root->CallEventWithScript(engine, u"OnInitializeRoot", {nullptr});
    root->SetServerLoginRequired(true);

    if (m_frameset && !settings.defaultFrame.IsEmpty() &&
        m_frameset->CreateFromDefinition(kMainViewName, 1, settings.defaultFrame)) {
        AdoptMainView();
        state.framesetMade = true;
    }

    ApplyStartupFullScreen(settings.startupSize == kStartupFullScreen);
    platform::Window* frameWindow = m_mainView ? m_mainView->GetFrameWnd() : nullptr;
    root->AttachToView(frameWindow, m_mainView, false);

    if (CNLoginStub* stub = CNLoginStub::Create()) {
        stub->SetOwner(this);
        SetLoginServer(stub);
        m_fileReferences.SetLoginServer(stub);
    }
    if (engine->HasEventHandler(root, u"OnHeartBeat")) root->SetFlags(true, CNPObject::kFlagHeartBeatHandler);
    if (engine->HasEventHandler(root, u"OnTagValueChanged")) root->SetFlags(true, CNPObject::kFlagTagChangeHandler);

    const String mathId(u"Math");
    CPanelControls* registry = CPanelControls::PeekInstance();
    if (registry && registry->FindClassById(mathId)) {
        if (CNObject* math = registry->CreateObject(mathId)) {
            math->SetName(mathId.view());
            if (CNPObject* panel = CNPObject::FromObject(math)) panel->AttachToView(frameWindow, m_mainView, false);
            if (!root->AddChild(math)) math->Release();
        }
    }
    m_translations.Clear();

    if (settings.startupWaitingTime > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(settings.startupWaitingTime));
    String host;
    CQGlobal::GetLocalHostName(host, u"");
    String address;
    CQGlobal::ResolveHostAddress(address, host.view());
    settings.server.settingsText = address;

    // Login at start.
    auto showLoginForm = [&] {
        state.result = ShowLoginForm();
        state.loginFormShown = state.result != nullptr;
    };
    if (settings.loginMust) {
        if (settings.loginStartup == kLoginNone || settings.loginStartup == kLoginManual) {
            showLoginForm();
        } else if (settings.loginStartup == kLoginAuto && !Login(false, true)) {
            showLoginForm();
            state.loginError = m_loginServer ? m_loginServer->GetLastError() : String();
            state.showLoginError = true;
        }
    } else if (settings.loginStartup == kLoginNone) {
        Logout();
    } else if (settings.loginStartup == kLoginAuto) {
        if (!Login(true, true) && settings.loginStartupError) {
            state.loginError = m_loginServer ? m_loginServer->GetLastError() : String();
            state.showLoginError = true;
        }
    } else if (settings.loginStartup == kLoginManual) {
        showLoginForm();
    }

    // Hidden forms.
    const String hidden = settings.hiddenForm;
    if (!hidden.IsEmpty()) {
        if (!OpenFormInView(&m_hiddenViewBrowser, hidden.view(), hidden.view(), project::StretchMode::kDefault, nullptr,
                            true, true, nullptr)) {
            state.error = String(u"Can't find hidden form.");
            return false;
        }
    }
    std::vector<String> hiddenForms;
    CollectHiddenForms(m_projectXml.GetDocRoot(), hiddenForms);
    for (const String& name : hiddenForms) {
        if (!name.IsEmpty() && name != hidden) OpenHiddenForm(name);
    }

    // The first form, unless the login form stands in its place.
    if (!state.loginFormShown) {
        if (state.framesetMade) {
            OpenFramesetForms(m_frameset.get());
        } else {
            const String name = formName.empty() ? settings.defaultForm : String(formName);
            state.result = OpenFormInView(m_mainView, name.view(), name.view(), project::StretchMode::kDefault, nullptr,
                                          true, true, nullptr);
            if (!state.result) {
                state.error = String(u"Can't find default form.");
                return false;
            }
        }
    }

    // Tags and binds; from here the open has succeeded.
    m_startTime = LocalNow();
    m_projectStartTime = platform::GetClock().TickCount();
    if (CNPTagServerSuite* suite = CNPTagServerSuite::Create()) {
        SetTagServerSuite(suite);
        suite->SetOptions(&m_startTime, m_projectStartTime);
        if (!m_loginServer || !m_loginServer->IsLoggedIn()) suite->SetSuspended(true);
    }
    m_binds.SetRoot(root);
    m_binds.SetTagServer(m_tagServer);
    m_binds.SetScript(engine);
    ConnectTagsAndBuildBinds();

    if (m_mainView) m_mainView->Activate();
    if (m_mainWindow) PostMainFrameCommand(kMainFrameOpened, util::ObjectRegistry::GetId(state.result));
    if (state.showLoginError) ShowLoginMessage(state.loginError, 0);
    return true;
}

void CNPProjectBrowser::FailOpen(OpenState& state) {
    if (m_frameset) {
        m_frameset->SetFormOfAllViews(nullptr);
        m_frameset->ResetAllViews();
    }
    if (m_detachedMainView) {
        m_detachedMainView->SetCurrentForm(nullptr);
        m_detachedMainView->ResetState();
    }
    m_hiddenViewBrowser.SetCurrentForm(nullptr);
    m_hiddenViewBrowser.ResetState();
    // The further hidden forms belong to the root that goes now.
    m_hiddenViews.DeleteAll();
    // A stub made for this open must not outlive it (nothing else would delete it).
    DeleteEngineAndStub();
    if (CNPRootClient* root = GetRoot()) DestroyRootTree(root);
    m_projectXml.ReleaseDom();
    DeleteSuite();
    state.temporaryLogin.reset();
    state.root = nullptr;
    if (!state.error.IsEmpty()) GetLoginUi().ShowMessage(state.error);
}

// ---- The main frameset and its views.

bool CNPProjectBrowser::CreateFrameset(platform::Window* mainWindow, platform::Window* parent) {
    m_mainWindow = mainWindow;
    auto frameset = std::make_unique<CNPFramesetWnd>();
    if (!frameset->Create(parent, platform::Rect{}, platform::ws::kChild | platform::ws::kVisible)) return false;
    frameset->SetOwner(mainWindow, this);
    if (!frameset->CreateFromDefinition(kMainViewName, 0, String())) return false;
    m_frameset = std::move(frameset);
    m_detachedMainView.reset();
    AdoptMainView();
    return m_mainView != nullptr;
}

std::unique_ptr<project::FrameView> CNPProjectBrowser::CreateView(CNPFramesetWnd&) {
    auto view = std::make_unique<CNPViewBrowser>();
    view->SetProject(this);
    return view;
}

void CNPProjectBrowser::AdoptMainView() {
    m_mainView = nullptr;
    if (m_frameset) m_mainView = dynamic_cast<CNPViewBrowser*>(m_frameset->GetDefaultFrameView());
    if (!m_frameset) {
        if (!m_detachedMainView) m_detachedMainView = std::make_unique<CNPViewBrowser>();
        m_mainView = m_detachedMainView.get();
    }
    if (!m_mainView) return;
    m_mainView->SetName(kMainViewName);
    m_mainView->SetProject(this);
}

CNPView* CNPProjectBrowser::GetMainView() {
    if (!m_mainView) AdoptMainView();
    return m_mainView;
}

platform::Window* CNPProjectBrowser::GetMainViewFrameWindow() {
    return m_mainView ? m_mainView->GetFrameWnd() : nullptr;
}

CNPRootClientBrowser* CNPProjectBrowser::GetRootBrowser() { return dynamic_cast<CNPRootClientBrowser*>(GetRoot()); }

// ---- Forwards.

CNBindScriptParser* CNPProjectBrowser::CreateBindParser(std::u16string_view text, bool input) {
    return m_binds.CreateBindParser(text, input);
}

bool CNPProjectBrowser::ConnectTagsAndBuildBinds() { return m_binds.ConnectTagsAndBuildBinds(); }

bool CNPProjectBrowser::DisconnectTagsAndReleaseBinds() { return m_binds.DisconnectTagsAndReleaseBinds(); }

String CNPProjectBrowser::ResolveFileReference(std::u16string_view reference, int32_t) {
    return m_fileReferences.ResolveFileReference(reference);
}

String CNPProjectBrowser::ResolvePath(std::u16string_view fileName) { return m_fileReferences.ResolvePath(fileName); }

std::vector<const platform::XmlDocument*> CNPProjectBrowser::GetFormDocuments() {
    std::vector<const platform::XmlDocument*> documents;
    if (CNPRootClientBrowser* root = GetRootBrowser()) {
        documents.push_back(root->GetDomDocument());
        for (const auto& extra : root->GetResourceDocuments()) {
            if (extra) documents.push_back(extra->GetDomDocument());
        }
    } else {
        documents.push_back(m_projectXml.GetDomDocument());
    }
    if (m_builtInProjectParsed) documents.push_back(m_builtInProject.GetDomDocument());
    return documents;
}

const platform::XmlDocument* CNPProjectBrowser::GetLateFormDocument() {
    if (m_builtInProjectParsed) return nullptr;
    m_builtInProjectParsed = true;
    if (!m_builtInProject.LoadResourceProjectXml(kSystemProjectResourceId, kSystemProjectResourceType))
        core::ShowMessageBox(m_builtInProject.GetErrorText(), platform::String(), core::MessageIcon::Error);
    return m_builtInProject.GetDomDocument();
}
