// The command-name table of the built-in menu commands.
// Not here: the command ids themselves (menu_commands.h) or their states.
#include "browser/methods/menu_commands.h"

#include <iterator>

#include "platform/string.h"

namespace browser {

namespace {

struct CommandName {
    std::u16string_view name;
    int32_t id;
};

constexpr CommandName kCommandNames[] = {
    {u"file_open", cmd::kFileOpen},
    {u"file_open_url", cmd::kFileOpenUrl},
    {u"print", cmd::kPrint},
    {u"print_preview", cmd::kPrintPreview},
    {u"print_setup", cmd::kPrintSetup},
    {u"screenshot_bmp", cmd::kScreenshotBmp},
    {u"screenshot_jpeg", cmd::kScreenshotJpeg},
    {u"close", cmd::kClose},
    {u"view_status_bar", cmd::kViewStatusBar},
    {u"zoom_in", cmd::kZoomIn},
    {u"zoom_reset", cmd::kZoomReset},
    {u"zoom_25", cmd::kZoom25},
    {u"zoom_50", cmd::kZoom50},
    {u"zoom_75", cmd::kZoom75},
    {u"zoom_100", cmd::kZoom100},
    {u"zoom_125", cmd::kZoom125},
    {u"zoom_150", cmd::kZoom150},
    {u"zoom_175", cmd::kZoom175},
    {u"zoom_200", cmd::kZoom200},
    {u"zoom_250", cmd::kZoom250},
    {u"zoom_300", cmd::kZoom300},
    {u"stretch_none", cmd::kStretchNone},
    {u"stretch_full", cmd::kStretchFull},
    {u"stretch_keeprate", cmd::kStretchKeepRate},
    {u"full_screen", cmd::kFullScreen},
    {u"login", cmd::kLogin},
    {u"logout", cmd::kLogout},
    {u"debug_dialog", cmd::kDebugDialog},
    {u"debug_online", cmd::kDebugOnline},
    {u"about_application", cmd::kAboutApplication},
};
static_assert(std::size(kCommandNames) == 30);

}  // namespace

int32_t GetMenuCommandId(std::u16string_view name) {
    // Thirty short names, asked for when a menu is built: a scan is enough.
    for (const CommandName& entry : kCommandNames) {
        if (platform::EqualsNoCase(name, entry.name)) return entry.id;
    }
    return 0;
}

}  // namespace browser
