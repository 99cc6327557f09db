// The login road of login files: the temporary login file and its password table, the reading
// of a login file, the login with a temporary stub, the product and version check, and the
// update. There is no command interpreter here: an update whose signature verifies replaces the
// program file by a rename (the running program keeps its own image), and the restart waits
// for the shell.
#include "browser/files/login_file.h"

#include <atomic>
#include <map>
#include <mutex>

#include "browser/files/http_download.h"
#include "net/login_stub.h"
#include "platform/desktop_dialogs.h"
#include "platform/file_replace.h"
#include "platform/number_text.h"
#include "platform/registry_store.h"
#include "platform/string_format.h"
#include "platform/update_signature.h"
#include "util/global.h"
#include "util/ini_file.h"

namespace browser {

using platform::String;

namespace {

// The string table texts of the login road.
constexpr const char16_t* kCantConnect = u"Can't connect server. Node:%s Port:%s";                           // 32805
constexpr const char16_t* kCantConnectTwo = u"Can't connect server. Node1:%s  Port1:%s Node2:%s  Port2:%s";  // 32806
constexpr const char16_t* kUpdateQuestion =
    u"Browser version is defferent. Update browser from [%s] to [%s]?";                                   // 32807
constexpr const char16_t* kUpdateDeclined = u"Please install the same version. Browser will shoutdown.";  // 32808
constexpr const char16_t* kUpdateCopyFailed = u"Fail to updating because of copy file. Err:%s";           // 32809
constexpr const char16_t* kUpdateRestart = u"Success updating. Browser is going to start again.";         // 32810
constexpr const char16_t* kUpdateShutdown =
    u"Success updating. Browser is going to shutdown. Please start browser again.";  // 32811
constexpr const char16_t* kUpdateNotWritten =
    u"Fail to update because can't write bat file. Browser will be shotdown. Please retry.  ";             // 32812
constexpr const char16_t* kNoProjectFile = u"Fail to get browser file. Can't start project. Project:%s ";  // 32813
constexpr const char16_t* kNoPort = u"Fail to login. Port is not specified.";                              // 32815
constexpr const char16_t* kNoProject = u"Fail to login. Project is not specified.";                        // 32816
constexpr const char16_t* kNoUser = u"Fail to login. User is not specified.";                              // 32817
constexpr const char16_t* kOtherProduct =
    u"The product of server is defferent from browser. Browser can't login.";  // 32820
constexpr const char16_t* kNotAdministrator =
    u"Fail to login because the version is different between server and browser. Please launch browser as admin "
    u"mode to enable auto update.";  // 32821
constexpr const char16_t* kLoginFileNotWritten = u"Fail to write login file. Fail to login.";

// The installed program is readable and runnable by all, writable by its owner.
constexpr uint32_t kProgramFileMode = 0755;

std::atomic<LoginAddressPoster> g_poster{nullptr};

std::mutex g_lock;                     // guards the two tables below
std::map<String, String> g_passwords;  // full path of a temporary login file -> its password
std::vector<String> g_pendingRestart;

String FullPath(const String& path) {
    const String full = CQGlobal::GetFullPathName(path);
    return full.IsEmpty() ? path : full;
}

// The keys of a login file; sections are ignored and the last value of a key wins.
class LoginFileKeys {
public:
    bool Read(const String& path) {
        CNIniFileToMap reader;
        if (!reader.ParseFile(path, u"", ~0u, &reader, nullptr) || reader.m_map.empty()) return false;
        m_map = std::move(reader.m_map);
        return true;
    }
    bool Has(const char16_t* key) const { return m_map.count(key) != 0; }
    String Text(const char16_t* key, const char16_t* fallback = u"") const {
        const auto it = m_map.find(key);
        return it == m_map.end() ? String(fallback) : it->second;
    }
    bool Truth(const char16_t* key, const char16_t* fallback) const {
        return CQGlobal::StringToBool(Text(key, fallback).view());
    }

private:
    std::map<String, String> m_map;
};

// A number of the file read as floating point and truncated; 0 for no number.
uint32_t PortOf(const String& text) {
    const double value = platform::Atof(text.view());
    if (!(value > 0) || value > 4294967295.0) return 0;
    return static_cast<uint32_t>(value);
}

// Plain file names only: no separators, drive colons, quotes or characters a shell treats
// specially, so the name cannot point anywhere but into the program's folder.
bool IsSafeModuleName(const String& name) { return IsPlainFileName(name) && name.FindOneOf(u":\"&|<>^%") < 0; }

// The public key of the settings; empty when none is set.
String UpdatePublicKey() {
    platform::RegistryValue value;
    if (platform::GetRegistryStore().QueryValue(platform::RegistryRoot::CurrentUser, platform::kProgramRegistryKey,
                                                kUpdatePublicKeySetting, value) != platform::RegistryStatus::Ok ||
        (value.type != platform::RegistryType::String && value.type != platform::RegistryType::ExpandString))
        return {};
    return String(platform::RegistryValueText(value));
}

// The detached signature the server keeps beside the program, as "<program name>.sig"; empty
// when it has none.
std::string FetchUpdateSignature(CNPLoginServer& server, const String& serverModuleName) {
    if (serverModuleName.IsEmpty()) return {};
    const String temp = MakeCacheTempFile(u"update.sig");
    if (temp.IsEmpty()) return {};
    platform::SystemTime time;
    uint32_t unchanged = 0;
    int32_t status = 2;
    std::string signature;
    if (server.GetBrowserFile((serverModuleName + u".sig").view(), temp.view(), 1, time, unchanged, status) &&
        unchanged == 0) {
        size_t count = 0;
        const std::unique_ptr<uint8_t[]> bytes = CQGlobal::ReadWholeFile(temp, &count);
        // Anything longer than a signature is no signature.
        if (bytes && count <= platform::kUpdateSignatureBytes)
            signature.assign(reinterpret_cast<const char*>(bytes.get()), count);
    }
    CQGlobal::DeleteFileForce(temp);
    return signature;
}

// The verified program: the download's bytes when the key of the settings verifies the server's
// signature over them; else empty with the reason in error. What is installed later is exactly
// what was verified here, not the file read again.
std::optional<std::vector<uint8_t>> VerifiedUpdate(CNPLoginServer& server, const String& download,
                                                   const String& serverModuleName, String& error) {
    const String key = UpdatePublicKey();
    if (key.IsEmpty()) {
        error = platform::DescribeSignatureCheck(platform::SignatureCheck::NoKey);
        return std::nullopt;
    }
    size_t count = 0;
    const std::unique_ptr<uint8_t[]> bytes = CQGlobal::ReadWholeFile(download, &count);
    if (!bytes) {
        error = u"The update cannot be read.";
        return std::nullopt;
    }
    const std::string signature = FetchUpdateSignature(server, serverModuleName);
    if (signature.empty()) {
        error = u"The server has no signature for the update.";
        return std::nullopt;
    }
    const platform::SignatureCheck check = platform::VerifyDetachedSignature(bytes.get(), count, signature, key);
    if (check != platform::SignatureCheck::Valid) {
        error = platform::DescribeSignatureCheck(check);
        return std::nullopt;
    }
    return std::vector<uint8_t>(bytes.get(), bytes.get() + count);
}

void DropLogin(LoginOutcome& outcome) { outcome.login.reset(); }

}  // namespace

void LoginUi::ShowMessage(const String& text) {
    platform::ShowModalMessageBox(text, String(), platform::MessageBoxIcon::None);
}

bool LoginUi::AskYesNo(const String&) { return false; }

bool LoginUi::RunLoginDialog(const LoginDialogRequest&, LoginDialogResult&) { return false; }

void SetLoginAddressPoster(LoginAddressPoster poster) { g_poster.store(poster); }

bool PostLoginFile(const String& node, uint32_t port, const String& project, const String& user, const String& password,
                   bool showError, LoginUi& ui) {
    const String path = CQGlobal::GetTempFileName(u"qmtmp");
    bool written = false;
    if (!path.IsEmpty()) {
        const std::unique_ptr<util::TextStream> stream =
            CQGlobal::OpenTextFile(path, "wt", CQGlobal::kEncodingAnsi, nullptr, nullptr, nullptr);
        if (stream) {
            const String text = platform::Format(u"PSNode=%s\nPSPanelPort=%u\nPSLoginProject=%s\nPSLoginUser=%s\n",
                                                 node, port, project, user);
            written =
                CQGlobal::FilePutString(stream.get(), CQGlobal::kEncodingAnsi, text.view()) == 0 && stream->Close();
        }
    }
    if (!written) {
        if (!path.IsEmpty()) CQGlobal::DeleteFileForce(path);
        if (showError) ui.ShowMessage(kLoginFileNotWritten);
        return false;
    }
    const String full = FullPath(path);
    {
        std::lock_guard lock(g_lock);
        g_passwords[full] = password;
    }
    const LoginAddressPoster poster = g_poster.load();
    if (poster && poster(String(u"login://[del]") + path)) return true;
    TakeLoginFilePassword(full);
    CQGlobal::DeleteFileForce(path);
    return false;
}

std::optional<String> TakeLoginFilePassword(const String& path) {
    std::lock_guard lock(g_lock);
    const auto it = g_passwords.find(FullPath(path));
    if (it == g_passwords.end()) return std::nullopt;
    String password = it->second;
    g_passwords.erase(it);
    return password;
}

TemporaryLogin::~TemporaryLogin() {
    if (!server) return;
    server->Logout();
    server->Delete();
}

std::vector<String> TakePendingRestart() {
    std::lock_guard lock(g_lock);
    std::vector<String> command;
    command.swap(g_pendingRestart);
    return command;
}

bool LoginAndUpdate(const String& loginFilePath, LoginOutcome& outcome, const LoginContext& context) {
    LoginUi fallbackUi;
    LoginUi& ui = context.ui ? *context.ui : fallbackUi;
    outcome.shutdown = false;
    outcome.login.reset();

    LoginFileKeys keys;
    if (!keys.Read(loginFilePath)) return false;
    String node = keys.Text(u"PSNode");
    String portText = keys.Text(u"PSPanelPort");
    const String node2 = keys.Text(u"PSNode2");
    const String port2Text = keys.Text(u"PSPanelPort2");
    String user = keys.Text(u"PSLoginUser");
    String password = keys.Text(u"PSLoginPwd");
    String project = keys.Text(u"PSLoginProject");
    const String timeOutText = keys.Text(u"PSTimeOutDirectLogin");
    const String comment = keys.Text(u"PSLoginComment");
    const String updateModuleName = keys.Text(u"PSUpdateModuleName");
    const bool allowDifferentProduct = keys.Truth(u"PSAllowDifferentProduct", u"F");
    const bool openDialog = keys.Truth(u"PSLoginOpenDialog", u"F");
    const bool restartAfterUpdate = keys.Truth(u"PSRestartAfterUpdate", u"T");
    const bool debugUpdate = keys.Truth(u"DebugUpdate", u"");
    const bool withNodeOfFile = keys.Truth(u"PSLoginWithNodeOfBrowserFile", u"F");
    if (!keys.Has(u"PSLoginPwd")) {
        if (std::optional<String> recorded = TakeLoginFilePassword(loginFilePath)) password = *recorded;
    }

    if (openDialog) {
        LoginDialogRequest request;
        if (keys.Has(u"PSNode")) request.node = node;
        if (keys.Has(u"PSPanelPort")) request.port = PortOf(portText);
        if (keys.Has(u"PSLoginUser")) request.user = user;
        if (keys.Has(u"PSLoginPwd")) request.password = password;
        if (keys.Has(u"PSLoginProject")) request.project = project;
        if (keys.Has(u"PSLoginSavePwd")) request.savePassword = keys.Truth(u"PSLoginSavePwd", u"T");
        LoginDialogResult result;
        if (!ui.RunLoginDialog(request, result)) return false;
        node = result.node;
        portText = platform::Format(u"%u", result.port);
        user = result.user;
        password = result.password;
        project = result.project;
    }

    if (node.IsEmpty()) {
        String host;
        CQGlobal::GetLocalHostName(host, u"");
        String address;
        if (CQGlobal::ResolveHostAddress(address, host.view())) node = address;
    }
    if (portText.IsEmpty()) {
        ui.ShowMessage(kNoPort);
        return false;
    }
    if (project.IsEmpty()) {
        ui.ShowMessage(kNoProject);
        return false;
    }
    if (user.IsEmpty()) {
        ui.ShowMessage(kNoUser);
        return false;
    }

    const uint32_t port = PortOf(portText);
    const bool twoServers = !node2.IsEmpty();
    auto login = std::make_unique<TemporaryLogin>();
    login->settings.communicationType = CONNECTSETTINGS::kTypeTcp;
    login->settings.timeOut = 20;
    login->settings.connectTimeOut = timeOutText.IsEmpty() ? 5 : platform::Atol(timeOutText.view());
    login->settings.ping = 0;
    {
        String host;
        CQGlobal::GetLocalHostName(host, u"");
        String address;
        CQGlobal::ResolveHostAddress(address, host.view());
        login->settings.settingsText = address;
    }
    login->nodes.entries.push_back(SERVERLIST::ENTRY{node, port});
    if (twoServers) {
        login->nodes.entries.push_back(SERVERLIST::ENTRY{node2, port2Text.IsEmpty() ? port : PortOf(port2Text)});
        login->nodes.failOver = 1;
    }
    login->settings.nodes = &login->nodes;
    login->settings.httpServers = &login->http;

    const uint32_t loginNumber = context.nextLoginNumber ? context.nextLoginNumber() : 0;
    login->server = context.createStub ? context.createStub() : CNLoginStub::Create();
    uint32_t userLevel = 0;
    String serverVersion;
    if (!login->server ||
        !login->server->LoginEx(loginNumber, &login->settings, user.view(), password.view(), project.view(), false,
                                &userLevel, twoServers) ||
        !login->server->GetServerVersion(serverVersion)) {
        login.reset();
        ui.ShowMessage(twoServers ? platform::Format(kCantConnectTwo, node, portText, node2, port2Text)
                                  : platform::Format(kCantConnect, node, portText));
        return false;
    }

    if (!debugUpdate && serverVersion.view() == kBrowserProductText) {
        String projectFile;
        GetProjectFileCached(projectFile, *login->server);
        if (projectFile.IsEmpty()) {
            login.reset();
            ui.ShowMessage(platform::Format(kNoProjectFile, project));
            return false;
        }
        outcome.projectPath = projectFile;
        outcome.baseLocation.Empty();
        outcome.login = std::move(login);
        outcome.values =
            LoginFileValues{withNodeOfFile, node, portText, node2, port2Text, project, comment, user, password};
        return true;
    }

    String shownVersion = serverVersion;
    if (!allowDifferentProduct) {
        String browserRest(kBrowserProductText);
        const String browserProduct = CQGlobal::TakeToken(browserRest, u' ');
        const String serverProduct = CQGlobal::TakeToken(shownVersion, u' ');
        if (serverProduct != browserProduct) {
            login.reset();
            ui.ShowMessage(kOtherProduct);
            return false;
        }
    }

    outcome.shutdown = true;
    String question = platform::Format(kUpdateQuestion, String(kBrowserProductText), shownVersion);
    if (debugUpdate) question += u" (DebugUpdate=T)";
    if (!context.isAdministrator) {
        login.reset();
        ui.ShowMessage(kNotAdministrator);
        return false;
    }
    if (!ui.AskYesNo(question)) {
        login.reset();
        ui.ShowMessage(kUpdateDeclined);
        return false;
    }

    // The download goes to the cache (mode 0700), never straight beside the program.
    const String download = MakeCacheTempFile(u"update.tmp");
    String serverModuleName;
    String error;
    bool fetched = !download.IsEmpty() && login->server->GetLatestBrowser(download.view(), serverModuleName);
    std::optional<std::vector<uint8_t>> program;
    if (!fetched) {
        error = download.IsEmpty() ? String(u"The cache folder cannot be used.") : login->server->GetLastError();
    } else {
        program = VerifiedUpdate(*login->server, download, serverModuleName, error);
        fetched = program.has_value();
    }
    const String moduleName = updateModuleName.IsEmpty() ? serverModuleName : updateModuleName;
    if (fetched && !IsSafeModuleName(moduleName)) {
        fetched = false;
        error = u"The program name is not a plain file name.";
    }
    login.reset();
    if (!fetched) {
        if (!download.IsEmpty()) CQGlobal::DeleteFileForce(download);
        ui.ShowMessage(platform::Format(kUpdateCopyFailed, error));
        return false;
    }

    const String programPath = context.programFolder + u"/" + moduleName;
    std::vector<String> restart;
    if (restartAfterUpdate) {
        restart.push_back(programPath);
        if (!context.arguments.empty()) {
            restart.insert(restart.end(), context.arguments.begin(), context.arguments.end());
            if (!loginFilePath.IsEmpty()) {
                const String full = CQGlobal::GetFullPathName(loginFilePath);
                if (!full.IsEmpty()) restart.push_back(String(u"/Login:") + full);
            }
        }
    }
    if (debugUpdate) {
        String plan = download + u" -> " + programPath;
        for (const String& part : restart) plan += String(u"\n") + part;
        ui.ShowMessage(plan);
    }
    CQGlobal::DeleteFileForce(download);
    const bool installed =
        platform::ReplaceFileAtomically(programPath.ToUtf8(), program->data(), program->size(), kProgramFileMode);
    if (!installed) {
        ui.ShowMessage(kUpdateNotWritten);
        return false;
    }
    ui.ShowMessage(restartAfterUpdate ? kUpdateRestart : kUpdateShutdown);
    {
        std::lock_guard lock(g_lock);
        g_pendingRestart = std::move(restart);
    }
    DropLogin(outcome);
    return false;
}

}  // namespace browser
