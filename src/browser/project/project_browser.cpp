// CNPProjectBrowser: construction, teardown, the least of closing, and the dispatcher of the
// project-window codes. The menu operations, the watchdog and the translation walks are in the
// project_browser_*.cpp units beside this one.
#include "browser/project/project_browser.h"
#include "browser/debugger/debugger_opener.h"

#include <type_traits>

#include "browser/dialogs/common_dialog.h"
#include "browser/root/root_client_browser.h"
#include "core/value.h"
#include "objects/bind_tag_server.h"
#include "objects/panel_object.h"
#include "platform/clock.h"
#include "platform/desktop_dialogs.h"
#include "platform/file_system.h"
#include "platform/print_spooler.h"
#include "platform/process.h"
#include "project/root_client.h"
#include "util/global.h"

namespace {

// Numbers the project browsers of the process, from 1.
std::atomic<int32_t> g_browserCounter{0};

// The elapsed milliseconds of the bind pass.
uint32_t TickCount() { return platform::GetClock().TickCount(); }

}  // namespace

CNPProjectBrowser::CNPProjectBrowser() : m_projectWnd(*this) {
    m_serialNumber = TakeInstanceNumber();
    m_binds.SetInstance(static_cast<uint32_t>(m_serialNumber));
    SetDefaultStretchText(platform::String(u"default"));
    m_hiddenViewBrowser.SetProject(this);
    // The window exists only on the UI thread of an application; the clock counts without it.
    m_projectWnd.Create();
    m_projectWnd.Start(true);
}

CNPProjectBrowser::~CNPProjectBrowser() {
    // A dialog still queued for this browser must not report to it.
    browser::ForgetWindowsCommonDialogs(*this);
    m_projectWnd.Stop(true);
    CQThreadStandard::Stop(true);
    CloseProject();
    m_builtInProject.ReleaseDom();
    m_projectXml.ReleaseDom();
    // The views point back at this browser: they go before anything else of it.
    m_mainView = nullptr;
    if (m_frameset) {
        m_frameset->DestroyFrames();
        m_frameset->Destroy();
        m_frameset.reset();
    }
    m_detachedMainView.reset();
    m_projectWnd.Destroy();
}

int32_t CNPProjectBrowser::TakeInstanceNumber() { return g_browserCounter.fetch_add(1) + 1; }

// ---- State the clock and the worker read.

bool CNPProjectBrowser::ReadClockState(std::array<int32_t, 3>& animations, int32_t& refreshPeriodMs,
                                       int32_t& fastTickPeriodMs) {
    CQCriticalLock lock(*this);
    if (!m_running.load()) return false;
    for (size_t i = 0; i < animations.size(); ++i) animations[i] = m_animations[i].load();
    refreshPeriodMs = 100;
    fastTickPeriodMs = 20;
    if (CNPRootClient* root = m_root.load()) {
        refreshPeriodMs = root->GetSettings().GetEffectiveRefreshPeriod();
        fastTickPeriodMs = root->GetSettings().GetFastTickPeriod();
    }
    return true;
}

void CNPProjectBrowser::SetRunning(bool running) {
    CQCriticalLock lock(*this);
    m_running.store(running);
}

void CNPProjectBrowser::SetRoot(CNPRootClient* root) {
    CNPRootClient* old = nullptr;
    {
        CQCriticalLock lock(*this);
        old = m_root.exchange(root);
    }
    if (old && old != root) old->Release();
}

CNPObject* CNPProjectBrowser::GetRootObject() { return m_root.load(); }

bool CNPProjectBrowser::IsMainBrowser() { return false; }

void CNPProjectBrowser::BeginAnimation(int32_t speedClass) {
    if (speedClass >= 0 && speedClass < 3) m_animations[speedClass].fetch_add(1);
}

void CNPProjectBrowser::EndAnimation(int32_t speedClass) {
    if (speedClass >= 0 && speedClass < 3) m_animations[speedClass].fetch_sub(1);
}

bool CNPProjectBrowser::GetServerTime(platform::OleDate& time) {
    return m_loginServer ? m_loginServer->GetServerTime(time) : false;
}

int32_t CNPProjectBrowser::GetLoginState() {
    if (!m_loginServer) return 0;
    const int32_t state = m_loginServer->GetLoginState();
    if (state == CNPLoginServer::kStateNotWanted) return 0;
    return state == CNPLoginServer::kStateLoggedIn ? 2 : 1;
}

CNPRootClient* CNPProjectBrowser::GetPristineRoot() const { return m_pristineRoot; }

// ---- Named views.

bool CNPProjectBrowser::AddNamedView(const platform::String& name, CNPViewBrowser* view) {
    if (!view) return false;
    return m_views.emplace(name, view).second;
}

CNPViewBrowser* CNPProjectBrowser::FindNamedView(const platform::String& name) const {
    const auto it = m_views.find(name);
    return it == m_views.end() ? nullptr : it->second;
}

// ---- Initial values.

bool CNPProjectBrowser::AddInitialValue(std::u16string_view objectDotProperty, const platform::String& value) {
    if (objectDotProperty.find(u'.') == std::u16string_view::npos) return false;
    m_fileReferences.AddInitialValue(platform::String(objectDotProperty), value);
    return true;
}

void CNPProjectBrowser::ApplyInitialValues(const platform::String* key, CNObject* object) {
    if (!key || !object) return;
    const browser::InitialValues* values = m_fileReferences.FindInitialValues(*key);
    if (!values) return;
    for (const auto& entry : *values) {
        CNValue value(entry->value.view());
        object->SetProperty(entry->propertyName.view(), value);
    }
}

// ---- Requests that end as project-window codes.

void CNPProjectBrowser::RequestShutdown() {
    if (m_running.load() && m_projectWnd.IsWindow())
        m_projectWnd.PostCommand(browser::projectcode::kShutdown, std::monostate{});
    else
        PostMainFrameCommand(kMainFrameExit, 0);
}

void CNPProjectBrowser::RequestTermination() {
    m_terminating = true;
    RequestShutdown();
}

bool CNPProjectBrowser::QueueShellCommand(const platform::String& file, const platform::String& parameters,
                                          const platform::String& verb, const platform::String& showMode,
                                          int32_t maximum) {
    if (m_pendingShellCommands >= maximum) return false;
    ++m_pendingShellCommands;
    if (!m_projectWnd.PostCommand(browser::projectcode::kShellCommand,
                                  browser::ShellCommand{file, parameters, verb, showMode})) {
        --m_pendingShellCommands;  // never queued: nothing will lower the count
        return false;
    }
    return true;
}

bool CNPProjectBrowser::DeliverCommonDialogResult(browser::CommonDialogResult result) {
    return m_projectWnd.SendCommand(browser::projectcode::kCommonDialogResult, std::move(result));
}

void CNPProjectBrowser::SetPendingMainFrameCommand(uint16_t code, const platform::String& text) {
    m_pendingMainFrameCommand = code;
    m_pendingMainFrameText = text;
}

void CNPProjectBrowser::PostMainFrameCommand(uint16_t, uint32_t) {}

bool CNPProjectBrowser::RunShellCommand(const browser::ShellCommand& command) {
    if (command.verb.EqualsNoCase(u"print")) return platform::PrintFileWithSpooler(command.file);
    if (command.parameters.IsEmpty()) return platform::OpenWithDesktop(command.file);
    // Parameters only mean something to a program: start the file with them, split as a command
    // line would be (a stand-in first word, which follows other rules).
    std::vector<platform::String> arguments{command.file};
    std::vector<platform::String> split = platform::SplitCommandLine(u"x " + std::u16string(command.parameters.view()));
    arguments.insert(arguments.end(), split.begin() + 1, split.end());
    platform::Process process;
    return process.Start(arguments);
}

// ---- The dispatcher.

int32_t CNPProjectBrowser::OnProjectCommand(uint32_t code, browser::ProjectCommandArgument argument) {
    using namespace browser::projectcode;
    if (!m_running.load()) {
        if (code == kShellCommand && std::holds_alternative<browser::ShellCommand>(argument)) --m_pendingShellCommands;
        return 0;  // the argument goes with the variant
    }
    CNPObject* root = GetRootObject();
    switch (code) {
        case kFastTick:
            if (m_projectInitialized && root) {
                root->Initialize(false);
                TickHiddenViews(code);
            }
            if (m_pendingMainFrameCommand != 0) {
                PostMainFrameCommand(m_pendingMainFrameCommand, 0);
                m_pendingMainFrameCommand = 0;
            }
            break;
        case kRefreshTick:
            if (!m_projectInitialized || !root) break;
            {
                const uint32_t elapsed = TickCount() - m_projectStartTime;
                if (m_loginServer) m_loginServer->DeliverQueuedEvents();
                if (m_tagServer) m_tagServer->DispatchChanges();
                root->RefreshBindsRecursive(0, elapsed);
                root->RefreshBindsRecursive(1, elapsed);
                root->HeartBeatIfAlive();
                TickHiddenViews(code);
            }
            break;
        case kReopen: {
            platform::String path;
            if (auto* text = std::get_if<platform::String>(&argument)) path = std::move(*text);
            // A script stopped in the debugger unwinds first; the request comes again after it.
            if (EndDebuggerStop()) {
                m_projectWnd.PostCommand(code, path);
                return 0;
            }
            if (DeferWhileScriptRuns([this, code, path] { m_projectWnd.PostCommand(code, path); })) return 0;
            CloseProject();
            OpenProject(path, 0);
            return 0;
        }
        case kShutdown: {
            if (EndDebuggerStop()) {
                m_projectWnd.PostCommand(code, std::monostate{});
                return 0;
            }
            if (DeferWhileScriptRuns([this, code] { m_projectWnd.PostCommand(code, std::monostate{}); })) {
                // The script is told to stop first, so nothing after its dialog runs once it returns.
                if (m_terminating) platform::CancelOpenModalDialogs();
                return 0;
            }
            if (!root) {
                CloseProject();
                if (m_mainWindow) PostMainFrameCommand(kMainFrameExit, 0);
                return 0;
            }
            root->CallEvent(u"OnShutdown", {nullptr});
            // The event may have closed the project; read the setting from the root still there.
            CNPRootClient* current = m_root.load();
            if (current && !current->GetSettings().allowShutdown) {
                m_terminating = false;
                break;
            }
            m_terminating = false;
            CloseProject();
            if (m_mainWindow) PostMainFrameCommand(kMainFrameExit, 0);
            return 0;
        }
        case kCommonDialogResult:
            if (!m_savedFolder.IsEmpty()) platform::SetCurrentFolder(m_savedFolder.ToUtf8());
            if (auto* result = std::get_if<browser::CommonDialogResult>(&argument); result && root)
                DeliverDialogResult(*result);
            return 0;
        case kShellCommand:
            if (auto* command = std::get_if<browser::ShellCommand>(&argument)) {
                if (!command->file.IsEmpty()) RunShellCommand(*command);
                --m_pendingShellCommands;
            }
            return 0;
        case kAnimationTick:
            if (root) root->TickIfAlive();
            TickHiddenViews(code);
            break;
        case kWindowMoved:
            if (root) root->Tick2IfAlive();
            TickHiddenViews(code);
            break;
        default:
            break;
    }
    FanOut(code);
    return 0;
}

void CNPProjectBrowser::DeliverDialogResult(const browser::CommonDialogResult& result) {
    CNPObject* root = GetRootObject();
    if (!root) return;
    CNObject* target = root->ResolveChildIndexList(result.target.view());
    if (!target) return;
    const uint32_t size = 2;
    CNValue* value = new CNValue();
    value->SetDimensions(1, &size);
    value->SetBoolAt(result.result != 0, 0);
    value->SetStringAt(result.resultText.view(), 1);
    CNValue* name = new CNValue(result.eventName.view());
    target->CallEvent(u"OnCommonEvent", {name, value, nullptr});
    name->Release();
    value->Release();
}

void CNPProjectBrowser::TickHiddenViews(uint32_t code) {
    m_hiddenViewBrowser.OnProjectTick(code, 0);
    m_hiddenViews.OnProjectTick(code, 0);
}

void CNPProjectBrowser::FanOut(uint32_t code) {
    std::vector<platform::String> toClose;
    for (auto& [name, view] : m_views) {
        if (!view) continue;
        if (view->IsClosing())
            toClose.push_back(name);
        else
            view->OnProjectTick(code, 0);
    }
    for (const platform::String& name : toClose) CloseDialogView(name, true);
    m_dialogs.OnProjectTick(code);
    if (m_frameset)
        m_frameset->TickAllViews(code, 0);
    else if (m_detachedMainView)
        m_detachedMainView->OnProjectTick(code, 0);
}
