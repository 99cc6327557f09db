// The application object's start-up decisions, each a small step the application calls in its
// order: the program's names, the instance limit, the start-up wait, whether an opened path may
// enter the recent-file list, the login request handed to the main frame, and the about texts.
// Not here: the command line itself (command_line.h), the frame, document and view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/string.h"

namespace platform {
class InstanceLock;
}

namespace browser {

struct StartupSettings;

// The application's name, which is also its settings profile name.
inline constexpr char16_t kApplicationName[] = u"Trellane6 Browser Vav6";
// The instance-limit name is this text followed by the instance name.
inline constexpr char16_t kInstanceLimitPrefix[] = u"Quillmore Trellane6 Browser6";
// The trace log the application sets at start-up (truncated on first use).
inline constexpr char16_t kStartupTraceLog[] = u"c:\\work\\dumpPanel.txt";
// The file-open command's dialog: default extension and filter.
inline constexpr char16_t kOpenFileDefaultExtension[] = u"xml";
inline constexpr char16_t kOpenFileFilter[] =
    u"Browser File (*.xml)|*.xml|Browser File (*.brw)|*.brw|All Files (*.*)|*.*||";
// The number of entries of the recent-file list.
inline constexpr int kRecentFileCount = 4;

// Whether this instance may run. A maximum of 0 or below needs no check: true, manager stays
// null. Otherwise registers under kInstanceLimitPrefix + instanceName in manager (kept there
// while this instance runs) and, when more instances run than the maximum (this one counted),
// asks the first other instance to come to the front, drops the registration and answers false.
// A registration that cannot be made lets the instance run (true, manager null). baseFolder is
// where registrations live; empty for the default (platform::GetInstanceBaseFolder()).
bool CheckInstanceLimit(const platform::String& instanceName, int32_t maximum,
                        std::unique_ptr<platform::InstanceLock>& manager, const std::string& baseFolder = {});

// Sleeps that many milliseconds when above 0; whether it slept.
bool WaitStartupTime(int32_t milliseconds);

// Whether an opened path may enter the recent-file list: not while the no-recent-file flag is
// set, nor for a path holding "OperationRunTempXML.xml", "http://" or "https://" (case-sensitive).
bool MayEnterRecentList(const platform::String& path, bool noRecentFile);

// The login request that start-up hands to the main frame after showing it.
struct StartupLoginRequest {
    enum class Kind { None, Dialog, Address };
    Kind kind = Kind::None;
    platform::String address;  // "login://" and the option's value, for Kind::Address
};
// None for a hidden start or an empty "login:" value; Dialog for exactly "[dialog]"; else the
// address "login://" + value.
StartupLoginRequest GetStartupLoginRequest(const StartupSettings& settings);

// The about box's version line: "Trellane6 Browser Rev12.1" and the build's word size.
platform::String GetAboutVersionLine();
// The about box's notice line.
platform::String GetAboutNoticeLine();

}  // namespace browser
