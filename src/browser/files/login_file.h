// Opening a project by login file: writing a temporary login file for the login road, reading a
// login file, logging in with a temporary login stub, checking the server's product and version,
// fetching the project file, and the self-update when the versions differ. An update is only
// installed after its signature has been verified, and it replaces the program file by one
// rename; the restart is handed to the shell to run once this program has ended.
// Not here: the login dialog itself, the project opening that calls this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "net/connect_settings.h"
#include "platform/string.h"

class CNPLoginServer;

namespace browser {

// The browser's product and version, as the server's version text is compared with it.
inline constexpr std::u16string_view kBrowserProductText = u"Trellane 6.0.12.1";

// The values of a login file that serve the project's own login after opening.
struct LoginFileValues {
    bool loginWithNodeOfBrowserFile = false;
    platform::String node;
    platform::String portText;
    platform::String node2;
    platform::String port2Text;
    platform::String project;
    platform::String comment;
    platform::String user;
    platform::String password;
};

// What the login file gives the dialog over its own last values (no value: the file has no key).
struct LoginDialogRequest {
    std::optional<platform::String> node;
    std::optional<uint32_t> port;
    std::optional<platform::String> user;
    std::optional<platform::String> password;
    std::optional<platform::String> project;
    std::optional<bool> savePassword;
};
struct LoginDialogResult {
    platform::String node;
    uint32_t port = 0;
    platform::String user;
    platform::String password;
    platform::String project;
    bool savePassword = false;
};

// The user-facing side of the login road; the main frame gives the real one.
class LoginUi {
public:
    virtual ~LoginUi() = default;
    // A message with an OK button; the default shows the desktop's message box (nothing without
    // a display).
    virtual void ShowMessage(const platform::String& text);
    // A question with Yes and No; true for Yes. The default answers No.
    virtual bool AskYesNo(const platform::String& text);
    // The login dialog: loads its last values, takes the request's over them, shows itself and
    // on OK saves and returns them. False for Cancel; the default cancels.
    virtual bool RunLoginDialog(const LoginDialogRequest& request, LoginDialogResult& result);
};

// Hands "login://[del]<path>" to the main window (code 3 of its project message); false when
// there is no main window to take it. None installed: nothing can be posted.
using LoginAddressPoster = bool (*)(const platform::String& address);
void SetLoginAddressPoster(LoginAddressPoster poster);

// The setting (a text below the program's key) holding the Ed25519 public key, as 64 hex digits,
// that an update's signature must verify against. The server keeps the detached signature (64
// bytes) beside the program as "<program name>.sig". No key, no signature or a bad one: the
// update is refused and the program file stays as it is.
inline constexpr std::u16string_view kUpdatePublicKeySetting = u"PSUpdatePublicKey";

// Writes a temporary login file (four lines, no password: the password waits in a table of this
// process under the file's full path) and posts its address to the main window. False when the
// file cannot be written (with showError, after a message) or nothing takes the address (the
// file and the password entry are then removed again).
bool PostLoginFile(const platform::String& node, uint32_t port, const platform::String& project,
                   const platform::String& user, const platform::String& password, bool showError, LoginUi& ui);

// The password PostLoginFile recorded for that file, removed from the table; nothing when none.
std::optional<platform::String> TakeLoginFilePassword(const platform::String& path);

// The logged-in temporary stub of a login file and the connection settings it uses (they live
// exactly as long); logs out and deletes the stub when it goes.
struct TemporaryLogin {
    TemporaryLogin() = default;
    ~TemporaryLogin();
    TemporaryLogin(const TemporaryLogin&) = delete;
    TemporaryLogin& operator=(const TemporaryLogin&) = delete;

    SERVERLIST nodes;
    SERVERLIST http;  // stays empty: a login file gives no HTTP list
    CONNECTSETTINGS settings;
    CNPLoginServer* server = nullptr;  // owned; null before one was made
};

// What LoginAndUpdate needs of its surroundings.
struct LoginContext {
    LoginUi* ui = nullptr;                        // null: the default LoginUi
    std::function<uint32_t()> nextLoginNumber;    // the process-wide counter of the project browsers; null: 0
    std::function<CNPLoginServer*()> createStub;  // null: a new CNLoginStub
    bool isAdministrator = false;                 // may replace the program file
    platform::String programFolder;               // native folder of the program file
    std::vector<platform::String> arguments;      // the program's command-line arguments, without its name
};

struct LoginOutcome {
    platform::String projectPath;           // the fetched project file (result true)
    platform::String baseLocation;          // emptied on result true
    bool shutdown = false;                  // true: the caller ends the program
    std::unique_ptr<TemporaryLogin> login;  // logged in (result true); null otherwise
    LoginFileValues values;                 // the file's values (result true)
};

// Reads the login file, logs in, checks product and version, then fetches the project (true)
// or updates the program (false with shutdown set). False without a message when the file
// cannot be read or holds no key, or the dialog was cancelled; every other failure shows its
// message first.
bool LoginAndUpdate(const platform::String& loginFilePath, LoginOutcome& outcome, const LoginContext& context);

// The command that starts the updated program once this one has ended, taken out (empty when no
// restart is pending); the shell runs it on its way out.
std::vector<platform::String> TakePendingRestart();

}  // namespace browser
