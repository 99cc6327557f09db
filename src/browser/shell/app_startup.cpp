// The application object's start-up up to the frame: the command line, the instance limit, the
// wait, the trace log, the monitor list and the recent files; the settings record. Kept apart
// from app.cpp so that the command-line reader and the project browser never meet in one unit.
#include "browser/shell/app.h"

#include "browser/shell/command_line.h"
#include "browser/shell/startup.h"
#include "platform/instance_lock.h"
#include "platform/main_window.h"
#include "platform/registry_store.h"
#include "platform/toolkit_messages.h"
#include "util/global.h"

namespace {

// The global utility object's monitor list, from the windowing system.
void EnumerateMonitors(CQGlobal::MONITORS& list) {
    for (const platform::MonitorInfo& info : platform::GetMonitors()) {
        CQGlobal::MONITORS::Info entry;
        entry.monitor = {info.monitor.left, info.monitor.top, info.monitor.right, info.monitor.bottom};
        entry.work = {info.work.left, info.work.top, info.work.right, info.work.bottom};
        entry.primary = info.primary;
        list.AddMonitor(entry);
    }
}

}  // namespace

void CTrellaneBrowserApp::SettingsDeleter::operator()(browser::StartupSettings* settings) const { delete settings; }

browser::StartupSettings* CTrellaneBrowserApp::NewSettings() { return new browser::StartupSettings(); }

bool CTrellaneBrowserApp::IsHidden() const { return m_settings->m_bHidden; }
platform::String CTrellaneBrowserApp::GetIniFile() const { return m_settings->m_strIniFile; }
platform::String CTrellaneBrowserApp::GetIniFileSection() const { return m_settings->m_strIniFileSection; }
platform::String CTrellaneBrowserApp::GetClientIniFile() const { return m_settings->m_strClientIniFile; }

bool CTrellaneBrowserApp::InitInstance(const std::vector<platform::String>& arguments) {
    browser::StartupSettings& settings = *m_settings;
    browser::ParseCommandLine(arguments, settings);
    if (!browser::CheckInstanceLimit(settings.m_strInstanceName, settings.m_nInstanceMax, m_pInstanceManager))
        return false;
    browser::WaitStartupTime(settings.m_nStartupWaitingTime);
    CQGlobal::SetTraceLog(platform::String(browser::kStartupTraceLog), true);
    platform::SetToolkitMessageSink([](const platform::String& line) { CQGlobal::Trace(u"%s", line); });

    CQGlobal::MONITORS::SetSource(&EnumerateMonitors);
    CQGlobal::Instance().m_monitors.Refresh();
    {
        const platform::RegistryStore store;
        m_recentFiles.Load(store);
    }

    const bool fileNamed = settings.m_shellCommand == browser::StartupCommand::FileOpen;
    if (fileNamed) settings.m_fileName = CQGlobal::GetFullPathUnlessUrl(settings.m_fileName);
    if (!RunShellCommand(fileNamed, settings.m_fileName)) return false;

    // Another instance that is refused brings this one to the front.
    if (m_pInstanceManager) m_pInstanceManager->SetFrontRequestHandler([this] { BringFrameToFront(); });

    if (settings.m_bHidden) return true;
    if (fileNamed) m_bNoRecentFile = true;
    const browser::StartupLoginRequest login = browser::GetStartupLoginRequest(settings);
    const int kind = login.kind == browser::StartupLoginRequest::Kind::Dialog    ? 1
                     : login.kind == browser::StartupLoginRequest::Kind::Address ? 2
                                                                                 : 0;
    ShowFrameAndLogin(kind, login.address, fileNamed);
    return true;
}
