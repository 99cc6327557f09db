// CNPProjectBrowser::RunWatchdog: the worker that starts the watchdog program for a guarded
// project and keeps its alive counter going.
#include "browser/project/project_browser.h"
#include "browser/project/watchdog.h"
#include "objects/object_folders.h"
#include "platform/file_system.h"
#include "project/root_client.h"
#include "util/global.h"

uint32_t CNPProjectBrowser::RunWatchdog() {
    if (!IsMainBrowser()) return 0;
    const uint32_t processId = platform::GetProcessId();
    const platform::String valuePath = browser::WatchdogValuePath(processId);
    CQGlobal::REGDWORD value(valuePath.view(), 0, true);
    bool launched = false;
    uint16_t counter = 0;
    const CQThread::Signals signals = GetSignals();
    while (!signals.IsStopRequested()) {
        CNPRootClient* root = GetRoot();
        if (!m_running.load() || !root) {
            // Not yet running: waits, taking no processor time from the open it waits for.
            signals.WaitForWake(browser::kWatchdogOpenPollMs);
            continue;
        }
        if (!root->GetSettings().keepProcess || !m_localFile || m_projectPath.IsEmpty()) break;
        if (!launched) {
            value = 1;
            const platform::String logFolder = GetSystemLogFolder();
            if (!CQGlobal::FolderExists(logFolder) && !CQGlobal::CreateDirectoryTree(logFolder)) break;
            const platform::String commandLine = browser::FormatWatchdogCommandLine(
                processId, reinterpret_cast<uintptr_t>(m_mainWindow), valuePath, m_projectPath, logFolder);
            if (!CQGlobal::RunProcess(commandLine, platform::String(), false, -1, true, false, nullptr)) break;
            launched = true;
        }
        counter = browser::NextWatchdogCounter(counter);
        value = counter;
        if (!signals.IsStopRequested()) signals.WaitForWake(browser::kWatchdogStepMs);
    }
    value = 0;
    return 0;
}
