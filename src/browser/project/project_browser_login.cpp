// CNPProjectBrowser: the project's login through its stub, the reaction to the stub's login
// changes (tag servers, objects, PSUserLevel, the login form again), the login and message
// forms ("RCLogin", "RCMsg") and the login-at-start command. Not here: the login road of login
// files (files/login_file.h) or the dialog windows themselves.
#include "browser/project/project_browser.h"
#include "core/value.h"
#include "objects/bind_tag_server.h"
#include "project/form.h"
#include "project/root_client.h"
#include "project/stretch_mode.h"
#include "script/script_engine.h"

using platform::String;

namespace {

constexpr std::u16string_view kLoginForm = u"RCLogin";
constexpr std::u16string_view kMessageForm = u"RCMsg";
constexpr std::u16string_view kInfoMethod = u"SetInfo";
constexpr int32_t kLoginNone = 0;
constexpr int32_t kLoginAuto = 1;
constexpr int32_t kLoginManual = 2;

// Owns the values of one argument list; the back element is the first argument.
class Arguments {
public:
    Arguments() = default;
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;
    ~Arguments() {
        for (CNValue* value : m_values) value->Release();
    }
    template <typename T>
    void Add(T&& value) {
        auto* made = new CNValue(std::forward<T>(value));
        m_values.push_back(made);
        m_list.push_front(made);
    }
    CNValue::ArgumentList& List() { return m_list; }

private:
    std::vector<CNValue*> m_values;
    CNValue::ArgumentList m_list;
};

// The seven "SetInfo" arguments of the login form, read from the root now.
void BuildLoginArguments(CNPRootClient& root, const String& stretchText, bool asDialog, Arguments& arguments) {
    const CNPRootClient::PROJECTSETTINGS& settings = root.GetSettings();
    const int32_t screen = settings.loginScreen;
    arguments.Add(settings.loginUser.view());
    arguments.Add(settings.loginPassword.view());
    arguments.Add(asDialog ? std::u16string_view() : settings.defaultForm.view());
    arguments.Add((screen == 0 || screen == 2) && !settings.loginMust);
    arguments.Add(screen == 0 || screen == 1);
    arguments.Add(settings.loginMust);
    arguments.Add(stretchText.view());
}

}  // namespace

bool CNPProjectBrowser::Login(bool keepLogin, bool failOver) {
    CNPRootClient* root = GetRoot();
    if (!root || !m_loginServer) return false;
    CNPRootClient::PROJECTSETTINGS& settings = root->GetSettings();
    SERVERSETTINGS& server = settings.server;
    m_loginSettings = CONNECTSETTINGS{};
    m_loginSettings.inherited = 1;
    m_loginSettings.communicationType = server.communicationType;
    m_loginSettings.timeOut = server.timeOut;
    m_loginSettings.connectTimeOut = server.connectTimeOut;
    m_loginSettings.ping = server.ping;
    m_loginSettings.settingsText = server.settingsText;
    m_loginSettings.nodes = &server.nodes;
    m_loginSettings.httpServers = &server.httpServers;
    uint32_t userLevel = 0;
    const auto instance = static_cast<uint32_t>(m_serialNumber);
    if (GetOpenKind() == kOpenLogin) {
        return m_loginServer->LoginEx(instance, &m_loginSettings, settings.loginUser.view(),
                                      settings.loginPassword.view(), m_loginSource.project.view(), keepLogin,
                                      &userLevel, failOver);
    }
    return m_loginServer->Login(instance, &m_loginSettings, settings.loginUser.view(), settings.loginPassword.view(),
                                keepLogin, &userLevel, failOver);
}

void CNPProjectBrowser::OnLoginStateChanged(int32_t state, uint32_t userLevel) {
    CNPRootClient* root = GetRoot();
    const bool logged = state == 2;
    const auto level = static_cast<int32_t>(userLevel);
    if (logged != m_tagServersLogged) {
        if (logged && m_tagServer) m_tagServer->SetSuspended(false);
        if (root) root->BroadcastLoginChanged(true, logged ? 1 : 0, level);
    }
    if (state != 1 && logged != m_objectsLogged) {
        if (root) {
            const CNValue value(logged ? static_cast<double>(userLevel) : 0.0);
            root->SetProperty(u"PSUserLevel", value);
            root->BroadcastLogin(true, logged ? 1 : 0, level);
        }
        m_objectsLogged = logged;
    }
    if (logged != m_tagServersLogged) {
        if (!logged && m_tagServer) m_tagServer->SetSuspended(true);
        m_tagServersLogged = logged;
    }
    if (root && root->GetSettings().loginMust && state == 0) {
        CloseViews();
        ShowLoginForm();
    }
}

CNPForm* CNPProjectBrowser::OpenFormAndCallMethod(std::u16string_view formName, CNValue::ArgumentList& arguments,
                                                  std::u16string_view method) {
    CNPView* view = GetMainView();
    if (!view) return nullptr;
    if (CNPForm* current = view->GetForm(); current && current->GetName().view() == formName) return nullptr;
    CNPForm* form =
        OpenFormInView(view, formName, formName, project::StretchMode::kDefault, nullptr, true, true, nullptr);
    if (!form) return nullptr;
    if (!method.empty() && m_script) {
        CNValue result;
        m_script->CallEventWithResult(form, method, arguments, result);
    }
    return form;
}

CNPForm* CNPProjectBrowser::ShowLoginForm() {
    CNPRootClient* root = GetRoot();
    if (!root) return nullptr;
    Arguments arguments;
    BuildLoginArguments(*root, GetDefaultStretchText(), false, arguments);
    return OpenFormAndCallMethod(kLoginForm, arguments.List(), kInfoMethod);
}

bool CNPProjectBrowser::OpenLoginFormDialog() {
    CNPRootClient* root = GetRoot();
    if (!root) return false;
    Arguments arguments;
    BuildLoginArguments(*root, GetDefaultStretchText(), true, arguments);
    return OpenDialogForm(kLoginForm, arguments.List(), kInfoMethod, 0);
}

bool CNPProjectBrowser::ShowLoginMessage(const String& text, int32_t option) {
    Arguments arguments;
    arguments.Add(text.view());
    return OpenDialogForm(kMessageForm, arguments.List(), kInfoMethod, option);
}

bool CNPProjectBrowser::SendInfoMessage(std::u16string_view text, int32_t detail) {
    return ShowLoginMessage(String(text), detail);
}

bool CNPProjectBrowser::OpenDialogForm(std::u16string_view formName, CNValue::ArgumentList& arguments,
                                       std::u16string_view method, int32_t option) {
    return m_dialogs.OpenBuiltInDialog(formName, arguments, option != 0, method, u"") != nullptr;
}

void CNPProjectBrowser::LoginAtStart() {
    CNPRootClient* root = GetRoot();
    if (!root) return;
    const CNPRootClient::PROJECTSETTINGS& settings = root->GetSettings();
    const auto lastError = [this] { return m_loginServer ? m_loginServer->GetLastError() : String(); };
    switch (settings.loginStartup) {
        case kLoginNone:
            if (settings.loginMust)
                ShowLoginForm();
            else
                Logout();
            break;
        case kLoginAuto:
            if (settings.loginMust) {
                if (!Login(false, true)) {
                    ShowLoginForm();
                    ShowLoginMessage(lastError(), 0);
                }
            } else if (!Login(true, true)) {
                ShowLoginMessage(lastError(), 0);
            }
            break;
        case kLoginManual:
            ShowLoginForm();
            break;
        default:
            break;
    }
}
