// The browser's built-in menu and toolbar commands: their fixed ids, the names by which projects
// and scripts call them, how a command's state reaches its menu item, and the slot that keeps
// one current object. Not here: which commands are enabled or checked (the project browser).
#pragma once

#include <cstdint>
#include <string_view>

#include "project/frame_view.h"

namespace browser {

// The command ids: the shell's standard ones from 57344, the browser's own from 32768.
namespace cmd {
inline constexpr int32_t kFileOpen = 57601;
inline constexpr int32_t kFileOpenUrl = 32791;
inline constexpr int32_t kPrint = 57607;
inline constexpr int32_t kPrintPreview = 57609;
inline constexpr int32_t kPrintSetup = 57606;
inline constexpr int32_t kScreenshotBmp = 32798;
inline constexpr int32_t kScreenshotJpeg = 32799;
inline constexpr int32_t kClose = 57665;
inline constexpr int32_t kViewStatusBar = 59393;
inline constexpr int32_t kZoomIn = 32802;
inline constexpr int32_t kZoomReset = 32803;
inline constexpr int32_t kZoom25 = 32861;
inline constexpr int32_t kZoom50 = 32864;
inline constexpr int32_t kZoom75 = 32865;
inline constexpr int32_t kZoom100 = 32866;
inline constexpr int32_t kZoom125 = 32867;
inline constexpr int32_t kZoom150 = 32868;
inline constexpr int32_t kZoom175 = 32870;  // out of ascending order, as given
inline constexpr int32_t kZoom200 = 32869;
inline constexpr int32_t kZoom250 = 32871;
inline constexpr int32_t kZoom300 = 32872;
inline constexpr int32_t kStretchNone = 32796;
inline constexpr int32_t kStretchFull = 32797;
inline constexpr int32_t kStretchKeepRate = 32800;
inline constexpr int32_t kFullScreen = 32788;
inline constexpr int32_t kLogin = 32793;
inline constexpr int32_t kLogout = 32792;
inline constexpr int32_t kDebugDialog = 32773;
inline constexpr int32_t kDebugOnline = 32789;
inline constexpr int32_t kAboutApplication = 57664;
}  // namespace cmd

// The id of a command name ("file_open", "zoom_100" ...), compared without regard to ASCII case;
// 0 for any other name, the empty one included.
int32_t GetMenuCommandId(std::u16string_view name);

// Asks source.GetCommandState(id, enabled, checked) with enabled preset to 1 and checked to 0;
// when it answers true, the update takes both and true is returned. False, update untouched,
// when the source does not decide the command.
template <typename StateSource>
bool UpdateCommandUI(StateSource& source, int32_t commandId, project::CommandUpdate& update) {
    int32_t enabled = 1;
    int32_t checked = 0;
    if (!source.GetCommandState(commandId, enabled, checked)) return false;
    update.enabled = enabled != 0;
    update.checked = checked != 0;
    return true;
}

// One current object, not owned: setting makes an object the current one; clearing forgets the
// current one only when it is the object named, so a late clear from an object that lost the
// place to another leaves the newer one in place.
template <typename T>
class CurrentObjectSlot {
public:
    // A non-zero flag makes the object current (null clears); 0 forgets it when it is current.
    void SetCurrentObject(int32_t flag, T* object) {
        if (flag != 0) {
            m_current = object;
        } else if (m_current == object) {
            m_current = nullptr;
        }
    }
    // Null when there is none.
    T* GetCurrentObject() const { return m_current; }

private:
    T* m_current = nullptr;
};

}  // namespace browser
