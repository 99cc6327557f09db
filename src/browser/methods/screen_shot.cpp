// The screen-shot commands: the save dialog with the kind's filter and last name, the kept
// current folder, the short wait that lets the dialog leave the screen, and the capture of the
// main frameset; the second tick's post to the project window.
#include "browser/methods/screen_shot.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "browser/methods/running_project.h"
#include "platform/main_window.h"
#include "project/frameset_wnd.h"
#include "project/window_capture.h"

namespace browser {

namespace {

constexpr std::u16string_view kBitmapFilter = u"Bitmap File (*.bmp)|*.bmp|All Files (*.*)|*.*||";
constexpr std::u16string_view kJpegFilter =
    u"Jpeg File (*.jpg; *.jpeg; *.jpe)|*.jpg; *.jpeg; *.jpe|All Files (*.*)|*.*||";
constexpr auto kDialogGoneWait = std::chrono::milliseconds(500);

// The current folder, put back when the scope ends; nothing is put back when it could not be read.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() { m_folder = std::filesystem::current_path(m_error); }
    ~CurrentFolderKeeper() { Restore(); }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

    void Restore() {
        if (m_error || m_restored) return;
        std::error_code ignored;
        std::filesystem::current_path(m_folder, ignored);
        m_restored = true;
    }

private:
    std::filesystem::path m_folder;
    std::error_code m_error;
    bool m_restored = false;
};

}  // namespace

bool ShowPlatformSaveDialog(const SaveFileRequest& request, platform::String& path) {
    return platform::PickSaveFile(request.filter, request.defaultExtension, path);
}

bool SaveScreenImage(RunningProject& browser, const platform::String& path, const platform::String& type) {
    // A null window would make the capture take the foreground window instead.
    CNPFramesetWnd* frameset = browser.GetMainFrameset();
    if (!frameset) return false;
    return CaptureWindowImage(frameset, path, type, false, 0, 0);
}

bool PostSecondTick(RunningProject& browser) {
    return browser.PostProjectCommand(projectcode::kWindowMoved, std::monostate{});
}

ScreenShotCommands::ScreenShotCommands() : ScreenShotCommands(ShowPlatformSaveDialog) {}

ScreenShotCommands::ScreenShotCommands(SaveFileChooser chooser) : m_chooser(std::move(chooser)) {}

bool ScreenShotCommands::SaveScreenShot(RunningProject& browser, ScreenShotKind kind) {
    const bool jpeg = kind == ScreenShotKind::Jpeg;
    platform::String& lastName = jpeg ? m_lastJpeg : m_lastBitmap;
    SaveFileRequest request;
    request.owner = browser.GetMainWindow();
    request.filter = platform::String(jpeg ? kJpegFilter : kBitmapFilter);
    request.defaultExtension = platform::String(jpeg ? u"jpg" : u"bmp");
    request.initialName = lastName;

    CurrentFolderKeeper folder;
    platform::String path;
    if (!m_chooser || !m_chooser(request, path)) return false;
    lastName = path;
    std::this_thread::sleep_for(kDialogGoneWait);
    folder.Restore();
    return SaveScreenImage(browser, path, request.defaultExtension);
}

}  // namespace browser
