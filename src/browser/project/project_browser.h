// CNPProjectBrowser: the running project. It owns the root, the script engine, the login stub,
// the tag server suite, the project window with its clock, the watchdog worker, the main
// frameset with its "MainView", the named views, the hidden forms' views and the project's
// tables; it opens and closes projects, reacts to login changes and dispatches the
// project-window codes. Not here: the main frame, the dialogs, the file references or the bind
// parsers' host (classes of their own that it owns and forwards to).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/thread.h"
#include "browser/binds/bind_connection_point.h"
#include "browser/dialogs/basis_dialog_list.h"
#include "browser/files/login_file.h"
#include "browser/files/project_file_references.h"
#include "browser/methods/menu_commands.h"
#include "browser/methods/running_project.h"
#include "browser/project/menu_candidates.h"
#include "browser/project/project_wnd.h"
#include "browser/project/translation.h"
#include "browser/views/view_browser.h"
#include "net/connect_settings.h"
#include "net/login_server.h"
#include "objects/tag_subscriber.h"
#include "platform/ole_date.h"
#include "platform/string.h"
#include "project/config_store.h"
#include "project/frameset_wnd.h"
#include "project/project_xml.h"

class CNPLoginServer;
class CNPRootClientBrowser;
class CNPTagServerSuite;
namespace script {
class ScriptEngine;
}
namespace browser {
class DebuggerOpener;
}

class CNPProjectBrowser : public browser::RunningProject,
                          public CNPLoginServer::ConnectionPoint,
                          public CNPTagServer::ConnectionPoint,
                          public CNPFramesetWnd::ConnectionPoint,
                          public CQThreadStandard {
public:
    // The main-frame codes the project browser posts.
    static constexpr uint16_t kMainFrameExit = 2;
    static constexpr uint16_t kMainFrameOpened = 5;

    // How the running project was opened.
    static constexpr int32_t kOpenLocal = 0;
    static constexpr int32_t kOpenHttp = 1;
    static constexpr int32_t kOpenLogin = 2;

    // Empty project; the clock thread runs (idle) and, on the UI thread, the project window
    // exists; the built-in project is loaded (a failure is shown and construction goes on).
    CNPProjectBrowser();
    // Stops the clock and the watchdog, closes the project's tree and frameset.
    ~CNPProjectBrowser() override;

    // ---- The project-window codes.

    // Handles one code on the UI thread; 0 in every case. While no project runs nothing is done
    // (the argument is dropped; a dropped shell command lowers the pending count).
    int32_t OnProjectCommand(uint32_t code, browser::ProjectCommandArgument argument);
    CNPProjectWnd& GetProjectWnd() { return m_projectWnd; }
    bool HasProjectWindow() const override { return m_projectWnd.IsWindow(); }
    bool PostProjectCommand(uint32_t code, browser::ProjectCommandArgument argument) override {
        return m_projectWnd.PostCommand(code, std::move(argument));
    }
    // Posts code 3 to the project window while a project runs, else the exit code to the main
    // frame.
    void RequestShutdown();
    // RequestShutdown for an end that cannot wait for the user (a termination signal): a script
    // that waits in a message box or dialog is told to stop and its dialogs are cancelled, so the
    // close follows at once, in the same order.
    void RequestTermination();
    // Refuses (false) when maximum requests wait already; else counts one and posts code 5.
    bool QueueShellCommand(const platform::String& file, const platform::String& parameters,
                           const platform::String& verb, const platform::String& showMode, int32_t maximum) override;
    int32_t GetPendingShellCommands() const { return m_pendingShellCommands; }
    // The common dialog's report from its own thread: sent as code 4, waiting until handled.
    // False (result dropped) without a project window.
    bool DeliverCommonDialogResult(browser::CommonDialogResult result) override;
    // Stores a code for the main frame that the next fast tick posts, with its text.
    void SetPendingMainFrameCommand(uint16_t code, const platform::String& text);
    uint16_t GetPendingMainFrameCommand() const { return m_pendingMainFrameCommand; }
    const platform::String& GetPendingMainFrameText() const { return m_pendingMainFrameText; }

    // ---- Project state the clock and the worker read.

    bool IsProjectRunning() const override { return m_running.load(); }
    bool IsProjectInitialized() const { return m_projectInitialized; }
    // The running flag, the animation counters and the root's two periods (100 and 20 without a
    // root), read together under the project lock; false (rest untouched) while not running.
    bool ReadClockState(std::array<int32_t, 3>& animations, int32_t& refreshPeriodMs, int32_t& fastTickPeriodMs);
    // Only a main browser runs the watchdog; false here.
    virtual bool IsMainBrowser();
    // The watchdog worker's body; 0.
    uint32_t Run() override { return RunWatchdog(); }
    uint32_t RunWatchdog();
    // The program started as the watchdog (a name the program mapping may point elsewhere).
    static constexpr std::u16string_view kWatchdogProgram = u"Vigilor3.exe";

    // ---- Opening and closing.

    // OpenProjectWithForm without a form name; the flag is not read.
    virtual bool OpenProject(const platform::String& pathOrAddress, int32_t flag);
    // Opens a local file, an http:// URL, a login:// address or the editor's temporary file:
    // true when the project runs, also (nothing done) when one runs already or the source is
    // empty; false on any failure (shown, except a refused newer file and a refused login).
    // A non-empty form name is opened instead of the root's DefaultForm.
    bool OpenProjectWithForm(const platform::String& source, std::u16string_view formName);
    // Ends the running project and rebuilds an empty "MainView"; nothing when none runs.
    virtual void CloseProject();
    // A script stopped in the debugger still uses the project, and its stop's event loop runs
    // the request to close: ends the stop so that the script unwinds without running another
    // statement, and true: the caller posts its request again, to run once that loop has
    // returned. False when no stop is shown.
    bool EndDebuggerStop();
    // A script on the stack (a message box or dialog it opened runs the event loop that brought
    // the request to close) still uses the engine and the objects: stops it at its next
    // statement and true; again runs once its outermost call has returned. False when no script
    // runs: the caller closes now.
    bool DeferWhileScriptRuns(std::function<void()> again);
    // Closes an open dialog of that view name, else a named view (forgotten as the active one,
    // taken from the map, its form released and its child views closed): false when neither
    // has that name.
    virtual bool CloseDialogView(const platform::String& name, bool closeWindow);
    // The open form dialogs.
    browser::DialogList& GetDialogs() { return m_dialogs; }
    bool CloseBuiltInDialog(std::u16string_view dialogName) override {
        return m_dialogs.CloseBuiltInDialog(dialogName);
    }
    // Enters a named view (a dialog's or a view control's; not owned) in the map; false for null
    // or a name in use.
    bool AddNamedView(const platform::String& name, CNPViewBrowser* view);
    CNPViewBrowser* FindNamedView(const platform::String& name) const override;
    CNPHiddenViewBrowser& GetHiddenViewBrowser() { return m_hiddenViewBrowser; }
    CNPHiddenViewBrowsers& GetHiddenViews() override { return m_hiddenViews; }
    // Opens the form into a new hidden view kept in the hidden views; false (nothing kept) when
    // the project has no such form.
    bool OpenHiddenForm(const platform::String& name) override;
    // Each named view is asked to close (they go at the next tick).
    void CloseViews();

    // Makes the main frameset in parent (the main window owns its frames) with one frame, the
    // main view "MainView"; false when its window cannot be made (no frameset then).
    bool CreateFrameset(platform::Window* mainWindow, platform::Window* parent);
    // The view of each new leaf frame: a browser view of this project.
    std::unique_ptr<project::FrameView> CreateView(CNPFramesetWnd& frameset) override;

    // ---- Login.

    // Fills the connect settings from the root and logs the stub in (keepLogin, failOver as the
    // stub takes them); false without root or stub, or when the stub refuses.
    bool Login(bool keepLogin, bool failOver) override;
    // Decides from PSLoginMust and PSLoginStartup: log in, show the login form, or log out.
    void LoginAtStart();
    // The login stub's change of state, on the UI thread.
    void OnLoginStateChanged(int32_t state, uint32_t userLevel) override;
    // Opens the form in the main view and calls the method on it with the arguments; null
    // without main view, when the main view shows that form already or it cannot be opened.
    CNPForm* OpenFormAndCallMethod(std::u16string_view formName, CNValue::ArgumentList& arguments,
                                   std::u16string_view method);
    // "RCLogin" in the main view with its "SetInfo"; null as OpenFormAndCallMethod.
    CNPForm* ShowLoginForm() override;
    // "RCLogin" as a dialog; false when no dialog could be opened.
    bool OpenLoginFormDialog() override;
    // "RCMsg" as a dialog with the text; false when no dialog could be opened.
    bool ShowLoginMessage(const platform::String& text, int32_t option) override;
    // A view's information message (an edit box's refused input): shown in the message form,
    // the detail passed on as the dialog option.
    bool SendInfoMessage(std::u16string_view text, int32_t detail) override;
    CNPLoginServer* GetLoginServer() const override { return m_loginServer; }
    bool IsLoggedIn() override { return m_loginServer ? m_loginServer->IsLoggedIn() : false; }
    // Where messages, the version question and the login dialog go; null: the default
    // (desktop message boxes, questions answered No, the login dialog cancelled).
    void SetLoginUi(browser::LoginUi* ui) { m_ui = ui; }
    browser::LoginUi& GetLoginUi() override { return m_ui ? *m_ui : m_defaultUi; }

    // ---- What the opening set.

    int32_t GetOpenKind() const { return m_fileReferences.GetOpenKind(); }
    const platform::String& GetBaseFolder() const override { return m_fileReferences.GetBaseFolder(); }
    const platform::String& GetProjectPath() const { return m_projectPath; }
    bool IsLocalFile() const { return m_localFile; }
    const browser::LoginFileValues& GetLoginSource() const { return m_loginSource; }
    // The run-time root; null without a project or when the root is a plain model root.
    CNPRootClientBrowser* GetRootBrowser();
    // The untranslated copy of a root with custom properties; null when none was made.
    CNPRootClient* GetPristineRoot() const override;
    const platform::OleDate& GetStartTime() const { return m_startTime; }
    uint32_t GetStartTick() const { return m_projectStartTime; }
    CONFIGS& GetConfigs() override { return m_configs; }
    browser::ProjectFileReferences& GetFileReferences() { return m_fileReferences; }
    browser::BindConnectionPoint& GetBindConnectionPoint() { return m_binds; }
    // The bind connection point's: false when there is nothing to do.
    bool ConnectTagsAndBuildBinds();
    bool DisconnectTagsAndReleaseBinds();

    // ---- Initial values.

    // Appends a value for "object.property" (the text after the last point is the property);
    // false when the text has no point. The table is the file references'.
    bool AddInitialValue(std::u16string_view objectDotProperty, const platform::String& value);
    // Sets the stored values of the object's name on it, in stored order; nothing for null.
    void ApplyInitialValues(const platform::String* key, CNObject* object) override;

    // ---- Menu operations of the main window.

    void OnZoomIn();
    // The active view's zoom (0 resets); nothing without an active view.
    void SetActiveViewZoom(double zoom);
    // The active view's stretch (0, 1, 2), then the current stretch text from what it reads back.
    void SetActiveViewStretch(int32_t stretch);
    void OnShowComment();
    bool Logout();
    void OnOpenDebugDialog();
    void OnOnlineDebug();
    // Theme commands 43980 upward: the root's VisualTheme becomes the name at id - 43980.
    void OnThemeCommand(uint32_t commandId);

    // ---- The base's operations answered here.

    CNPRootClient* GetRoot() override { return m_root.load(); }
    CNScript* GetScript() override;
    // The root's ShowWaitCursor flag as last set.
    bool IsWaitCursor() override { return m_waitCursor; }
    void SetWaitCursorFlag(bool on) override { m_waitCursor = on; }
    objects::TagServerInterface* GetTagServer() override { return m_tagServer; }
    platform::Window* GetMainWindow() override { return m_mainWindow; }
    CNPFramesetWnd* GetMainFrameset() override { return m_frameset.get(); }
    CNPView* GetMainView() override;
    platform::Window* GetMainViewFrameWindow() override;
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override;
    platform::String ResolveFileReference(std::u16string_view reference, int32_t flag) override;
    platform::String ResolvePath(std::u16string_view fileName) override;
    // The project's document, the root's added documents, then the built-in project.
    std::vector<const platform::XmlDocument*> GetFormDocuments() override;
    // The system project, parsed here at the first search that reaches it (a start-up opens
    // the project's own default form without it); null once it is among GetFormDocuments'.
    const platform::XmlDocument* GetLateFormDocument() override;
    int32_t GetBrowserInstanceId() override { return m_serialNumber; }
    bool GetServerTime(platform::OleDate& time) override;
    // For the views and the tag servers alike: 0 without a login server or while not logged
    // in, 2 logged in (connected with a login id), 1 in the other states.
    int32_t GetLoginState() override;
    void BeginAnimation(int32_t speedClass) override;
    void EndAnimation(int32_t speedClass) override;
    int32_t GetMenuCommandId(std::u16string_view name) override { return browser::GetMenuCommandId(name); }
    // The enabled and checked state of a menu command (the main frame adds its status bar).
    bool GetCommandState(int32_t commandId, int32_t& enabled, int32_t& checked) override;
    void SetPopupMenuTarget(bool set, CNPObject* object) override;
    void SetMainMenuTarget(bool set, CNPObject* object) override;
    void OnPopupMenuCommand(uint32_t commandId) override;
    void OnUpdatePopupMenuCommand(uint32_t commandId, project::CommandUpdate& update) override;
    void OnThemeMenuCommand(uint32_t commandId) override { OnThemeCommand(commandId); }
    // The dialog methods over the open dialogs; false for a name that is not one.
    bool CallDialogMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result,
                          std::u16string_view viewName) override;
    // The view control's child view in the view that shows it; false when there is none.
    void OnUpdateThemeMenuCommand(uint32_t commandId, project::CommandUpdate& update) override;
    // The menu-bar owner's commands (ids 44500 upward from the main frame).
    void OnScriptMenuCommand(uint32_t commandId);
    void OnUpdateScriptMenuCommand(uint32_t commandId, project::CommandUpdate& update);

    // ---- Hidden forms, menu candidates, translation.

    // The loaded project's document (the opening fills it).
    CNPXml& GetProjectXml() { return m_projectXml; }
    bool CollectHiddenForms(const platform::XmlNode& node, std::vector<platform::String>& names);
    // Result untouched when nothing is found.
    void GetMenuCandidate(CNValue& result, const CNValue* filters, const CNValue* attributeNames) override;
    // "" for an empty text; the text itself without a translation.
    platform::String Translate(std::u16string_view text, std::u16string_view language) override;
    // The table of the key from the folder; null when it cannot be read (nothing cached then).
    const browser::TranslationTable* LoadTranslation(const platform::String& folder, const platform::String& key);
    // LocaleLanguage, else Locale, else the global default language; "" without a root.
    platform::String GetLanguage() override;
    browser::TranslationCache& GetTranslationCache() { return m_translations; }

    // ---- Command-line copies made by the main frame.
    platform::String m_iniFile;
    platform::String m_iniFileSection;
    platform::String m_clientIniFile;

protected:
    // What the main frame does with a posted code and the live-object id of the object it names
    // (0: none); nothing in the plain project browser.
    virtual void PostMainFrameCommand(uint16_t code, uint32_t objectId);
    // Runs a queued shell command (the file opened or started); false when it could not be.
    virtual bool RunShellCommand(const browser::ShellCommand& command);
    // The main window's menu bar: rebuilt from the browser's menu or removed; nothing here.
    virtual void ReloadMainMenu() {}
    virtual void RemoveMainMenu() {}
    // Fits the rebuilt main frameset to the main window; nothing here.
    virtual void ResizeFrameset() {}
    // The root's StartupSize asks for full screen (or not) as the project opens; nothing here.
    virtual void ApplyStartupFullScreen(bool fullScreen) { (void)fullScreen; }
    // Opens the built-in form as a dialog (modal for a nonzero option) and calls the method on
    // it; false when no dialog was opened.
    virtual bool OpenDialogForm(std::u16string_view formName, CNValue::ArgumentList& arguments,
                                std::u16string_view method, int32_t option);

    // What the opening sets (the tree is owned: one reference, released by CloseProject).
    void SetRunning(bool running);
    void SetProjectInitialized(bool initialized) { m_projectInitialized = initialized; }
    void SetRoot(CNPRootClient* root);
    void SetLoginServer(CNPLoginServer* server) { m_loginServer = server; }
    void SetTagServerSuite(objects::TagServerInterface* suite) { m_tagServer = suite; }
    void SetScriptEngine(script::ScriptEngine* engine);
    void SetMainWindow(platform::Window* window) { m_mainWindow = window; }
    void SetProjectStartTime(uint32_t ms) { m_projectStartTime = ms; }
    // The project file as opened, and whether it is a local file (the watchdog guards only those).
    void SetProjectSource(const platform::String& path, bool localFile) {
        m_projectPath = path;
        m_localFile = localFile;
    }

private:
    void FanOut(uint32_t code);
    void TickHiddenViews(uint32_t code);
    void DeliverDialogResult(const browser::CommonDialogResult& result);
    // The root's TickIfAlive-style pass on the root object; nothing without a root.
    CNPObject* GetRootObject();

    // Opening and closing steps (project_browser_open.cpp, project_browser_close.cpp).
    struct OpenState;
    bool OpenSteps(OpenState& state, std::u16string_view formName);
    void FailOpen(OpenState& state);
    void AdoptMainView();
    void RebuildMainFrameset();
    void DestroyRootTree(CNPRootClient* root);
    void DeleteEngineAndStub();
    void DeleteSuite();
    // The next value of the process-wide counter of project browsers and login-file logins.
    static int32_t TakeInstanceNumber();

    bool m_waitCursor = false;
    CONFIGS m_configs;
    browser::ProjectFileReferences m_fileReferences;
    browser::BindConnectionPoint m_binds;
    browser::LoginFileValues m_loginSource;
    CNPRootClientBrowser* m_pristineRoot = nullptr;
    CONNECTSETTINGS m_loginSettings;
    platform::OleDate m_startTime;
    bool m_tagServersLogged = false;
    bool m_objectsLogged = false;
    browser::LoginUi m_defaultUi;
    browser::LoginUi* m_ui = nullptr;
    CNPViewBrowser* m_mainView = nullptr;
    // The main view while no main frameset exists (a browser without a main window).
    std::unique_ptr<CNPViewBrowser> m_detachedMainView;
    uint32_t m_projectStartTime = 0;
    int32_t m_pendingShellCommands = 0;
    std::array<std::atomic<int32_t>, 3> m_animations{};
    uint16_t m_pendingMainFrameCommand = 0;
    platform::String m_pendingMainFrameText;
    int32_t m_serialNumber = 0;
    CNPLoginServer* m_loginServer = nullptr;
    script::ScriptEngine* m_script = nullptr;
    // Makes the debugger window of m_script; goes before the engine.
    std::unique_ptr<browser::DebuggerOpener> m_debuggerOpener;
    platform::String m_projectPath;
    bool m_localFile = false;
    CNPProjectWnd m_projectWnd;
    objects::TagServerInterface* m_tagServer = nullptr;
    bool m_projectInitialized = false;
    std::map<platform::String, CNPViewBrowser*> m_views;
    CNPXml m_builtInProject;
    bool m_builtInProjectParsed = false;  // GetLateFormDocument has parsed it
    CNPXml m_projectXml;
    std::atomic<bool> m_running{false};
    // A termination was asked for: the shutdown cancels the dialogs a running script waits in.
    bool m_terminating = false;
    std::unique_ptr<CNPFramesetWnd> m_frameset;
    platform::Window* m_mainWindow = nullptr;
    std::atomic<CNPRootClient*> m_root{nullptr};
    browser::CurrentObjectSlot<CNPObject> m_popupMenuOwner;
    browser::CurrentObjectSlot<CNPObject> m_mainMenuOwner;
    CNPHiddenViewBrowser m_hiddenViewBrowser;
    CNPHiddenViewBrowsers m_hiddenViews;
    browser::TranslationCache m_translations;
    // Last: the dialogs reach back into everything above while they close.
    browser::DialogList m_dialogs{*this};
};
