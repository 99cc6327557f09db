// The File menu's two screen-shot commands (the main frameset saved as a BMP or JPEG file chosen
// in a save dialog, the last names kept per kind) and the posting of the project window's second
// tick. Not here: grabbing or encoding the picture (project/window_capture.h).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/string.h"

namespace platform {
class Window;
}

namespace browser {

class RunningProject;

enum class ScreenShotKind { Bitmap, Jpeg };

// What the save dialog of a screen shot is opened with.
struct SaveFileRequest {
    platform::Window* owner = nullptr;  // the application's main window; null when none
    platform::String filter;            // "Name (*.x)|*.x|...||"
    platform::String defaultExtension;  // "bmp" or "jpg"
    platform::String initialName;       // the last chosen name; empty the first time
};

// Shows the dialog: true with the chosen path, false (path untouched) when cancelled.
using SaveFileChooser = std::function<bool(const SaveFileRequest& request, platform::String& path)>;

// The save dialog of the platform (it does not take the owner or the initial name).
bool ShowPlatformSaveDialog(const SaveFileRequest& request, platform::String& path);

// Captures the main frameset window unscaled into the file: JPEG for the type "jpg" or "jpeg",
// BMP for any other. False without a main frameset, when it is hidden or gives no picture, or
// when the file cannot be written.
bool SaveScreenImage(RunningProject& browser, const platform::String& path, const platform::String& type);

// Posts the second tick (code 7) to the browser's project window; false without one.
bool PostSecondTick(RunningProject& browser);

// The two commands with the last names chosen for each kind.
class ScreenShotCommands {
public:
    // The platform's save dialog.
    ScreenShotCommands();
    explicit ScreenShotCommands(SaveFileChooser chooser);

    // Asks for the file (the current folder is kept and restored whatever the outcome); on OK
    // remembers the name, waits half a second for the dialog to leave the screen and saves the
    // picture. False when cancelled or when the picture could not be saved.
    bool SaveScreenShot(RunningProject& browser, ScreenShotKind kind);
    bool SaveScreenShotBmp(RunningProject& browser) { return SaveScreenShot(browser, ScreenShotKind::Bitmap); }
    bool SaveScreenShotJpeg(RunningProject& browser) { return SaveScreenShot(browser, ScreenShotKind::Jpeg); }

    // Empty until a name was chosen for that kind.
    const platform::String& GetLastName(ScreenShotKind kind) const {
        return kind == ScreenShotKind::Jpeg ? m_lastJpeg : m_lastBitmap;
    }

private:
    SaveFileChooser m_chooser;
    platform::String m_lastBitmap;
    platform::String m_lastJpeg;
};

}  // namespace browser
