// CTrellaneBrowserApp: the application object. InitInstance reads the command line, holds to
// the instance limit, waits the start-up delay, sets the trace log, creates the single-document
// frame (document, main frame, view), runs the initial shell command and hands a login request
// to the main frame; it also owns opening a document with the recent-file rule, the open-file
// and exit commands and the order of shutting down. Not here: the settings reading itself
// (command_line.h) and the decisions of startup.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "browser/shell/recent_file_list.h"
#include "platform/string.h"

namespace platform {
class InstanceLock;
}
namespace browser {
struct StartupSettings;
}

class CMainFrame;
class CTrellaneBrowserDoc;
class CTrellaneBrowserView;

class CTrellaneBrowserApp {
public:
    // Becomes the process's current application.
    CTrellaneBrowserApp();
    // Destroys the frame (view, main frame, document), then the instance registration.
    ~CTrellaneBrowserApp();
    CTrellaneBrowserApp(const CTrellaneBrowserApp&) = delete;
    CTrellaneBrowserApp& operator=(const CTrellaneBrowserApp&) = delete;

    // The current application; null when none exists.
    static CTrellaneBrowserApp* GetApp();

    // The start-up over the arguments after the program name; false when the program must end
    // (too many instances, or the frame cannot be made). Needs the widget application object.
    bool InitInstance(const std::vector<platform::String>& arguments);
    // Runs the event loop until the frame's exit; its code.
    int Run();
    // Destroys the frame and saves the recent-file list; 0.
    int ExitInstance();

    // Opens the path through the document (a new empty document for an empty path), adding it
    // to the recent-file list when the rules allow; clears m_bNoRecentFile. Null when it could
    // not be opened or there is no document. While a script of the running project is stopped
    // in the debugger, the stop ends and the opening is posted to come again (null).
    CTrellaneBrowserDoc* OpenDocumentFile(const platform::String& path);

    // The application's commands.
    void OnAppExitCommand();  // the close request, as the close box
    void OnFileOpen();        // the file-open dialog, then OpenDocumentFile
    void OnAppAbout();        // the version box
    // The close request of a termination signal: as the close box, and an open message box or
    // dialog is cancelled instead of waited for.
    void OnTerminationRequest();
    // The framework's exit: the frame goes and the event loop ends.
    void OnAppExit();
    bool IsExitRequested() const { return m_exitRequested; }

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CTrellaneBrowserDoc* GetDocument() const { return m_document.get(); }
    CTrellaneBrowserView* GetView() const { return m_view.get(); }
    browser::RecentFileList& GetRecentFiles() { return m_recentFiles; }

    // The command-line settings ("InstanceName:" ... "clientinifile:", "show:hide", the file),
    // kept apart so that this header does not bring in the command-line reader.
    const browser::StartupSettings& GetSettings() const { return *m_settings; }
    bool IsHidden() const;
    platform::String GetIniFile() const;
    platform::String GetIniFileSection() const;
    platform::String GetClientIniFile() const;
    // The instance registration; null when no limit was given.
    std::unique_ptr<platform::InstanceLock> m_pInstanceManager;
    bool m_bInShellCommand = false;
    bool m_bNoRecentFile = false;

private:
    struct SettingsDeleter {
        void operator()(browser::StartupSettings* settings) const;
    };

    bool CreateFrame();
    void DestroyFrame();
    // The shell command: the frame, then the named file (or a new document); false on failure.
    bool RunShellCommand(bool fileNamed, const platform::String& file);
    // Shows the frame (after the queued open with openQueued) and hands on the login request
    // (0 none, 1 the dialog, 2 the address).
    void ShowFrameAndLogin(int loginKind, const platform::String& address, bool openQueued);
    void BringFrameToFront();
    static void SetApp(CTrellaneBrowserApp* app);
    static browser::StartupSettings* NewSettings();

    std::unique_ptr<browser::StartupSettings, SettingsDeleter> m_settings;

    browser::RecentFileList m_recentFiles;
    std::unique_ptr<CTrellaneBrowserDoc> m_document;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<CTrellaneBrowserView> m_view;
    bool m_exitRequested = false;
};
