// The command state rules: the always-enabled commands, the disabled menu without an active
// view, then one rule per command of the View, Operation and Debug menus. Zoom ratios compare
// exactly, as the view stores the very ratios the commands set.
#include "browser/methods/command_state.h"

#include "browser/methods/menu_commands.h"
#include "browser/methods/running_project.h"
#include "browser/views/view.h"
#include "net/login_server.h"
#include "project/root_client.h"
#include "script/script_engine.h"

namespace browser {

namespace {

constexpr std::array<int32_t, 9> kAlwaysEnabled{cmd::kFileOpen,       cmd::kFileOpenUrl,      cmd::kPrint,
                                                cmd::kPrintPreview,   cmd::kPrintSetup,       cmd::kScreenshotBmp,
                                                cmd::kScreenshotJpeg, cmd::kAboutApplication, cmd::kClose};

// View, Show comment: not among the named commands.
constexpr int32_t kShowComment = 32804;

// The range of the browser's own menu commands.
constexpr int32_t kFirstBrowserCommand = cmd::kDebugDialog;
constexpr int32_t kLastBrowserCommand = cmd::kZoom300;

int32_t Flag(bool on) { return on ? 1 : 0; }

}  // namespace

bool GetCommandState(const CommandStateInputs& inputs, int32_t commandId, int32_t& enabled, int32_t& checked) {
    enabled = 1;
    checked = 0;
    for (int32_t id : kAlwaysEnabled) {
        if (id == commandId) return true;
    }
    if (!inputs.hasActiveView) {
        enabled = 0;
        return true;
    }
    if (commandId != cmd::kViewStatusBar && (commandId < kFirstBrowserCommand || commandId > kLastBrowserCommand)) {
        return false;
    }
    for (const ZoomCommand& zoom : kZoomCommandRatios) {
        if (zoom.id != commandId) continue;
        enabled = Flag(inputs.viewShowsForm);
        checked = Flag(inputs.zoomRatio == zoom.ratio);
        return true;
    }
    const bool unzoomed = inputs.zoomRatio <= 0.0;
    switch (commandId) {
        case cmd::kZoomIn:
            enabled = Flag(inputs.viewShowsForm);
            checked = Flag(inputs.mouseMode == 1);
            return true;
        case cmd::kZoomReset:
            enabled = Flag(inputs.zoomRatio != 0.0);
            return true;
        case cmd::kStretchNone:
        case cmd::kStretchFull:
        case cmd::kStretchKeepRate: {
            const int32_t stretch = commandId == cmd::kStretchNone ? 0 : commandId == cmd::kStretchFull ? 1 : 2;
            enabled = Flag(inputs.viewShowsForm);
            checked = Flag(unzoomed && inputs.stretchMode == stretch);
            return true;
        }
        case cmd::kFullScreen:
            return true;
        case kShowComment:
            checked = Flag(inputs.showComment);
            return true;
        case cmd::kViewStatusBar:
            checked = Flag(inputs.statusBarShown);
            return true;
        case cmd::kLogin:
            enabled = Flag(inputs.hasLoginServer && !inputs.loggedIn && inputs.loginMenu);
            return true;
        case cmd::kLogout:
            enabled = Flag(inputs.hasLoginServer && inputs.loggedIn && inputs.loginMenu);
            return true;
        case cmd::kDebugDialog:
            return true;
        case cmd::kDebugOnline:
            checked = Flag(inputs.onlineDebug);
            return true;
        default:
            return false;
    }
}

CommandStateInputs ReadCommandStateInputs(RunningProject& browser, bool statusBarShown) {
    CommandStateInputs inputs;
    if (CNPView* view = browser.GetActiveView()) {
        inputs.hasActiveView = true;
        inputs.viewShowsForm = view->GetCurrentForm() != nullptr;
        inputs.zoomRatio = view->GetZoomRatio();
        inputs.stretchMode = view->GetStretchMode();
    }
    inputs.mouseMode = browser.GetMouseMode();
    inputs.showComment = browser.GetCommentDisplay() != 0;
    inputs.statusBarShown = statusBarShown;
    if (CNPLoginServer* server = browser.GetLoginServer()) {
        inputs.hasLoginServer = true;
        inputs.loggedIn = server->IsLoggedIn();
    }
    inputs.loginMenu = IsLoginMenuEnabled(browser);
    if (auto* engine = dynamic_cast<script::ScriptEngine*>(browser.GetScript()))
        inputs.onlineDebug = engine->IsEnabled();
    return inputs;
}

bool GetCommandState(RunningProject& browser, int32_t commandId, int32_t& enabled, int32_t& checked,
                     bool statusBarShown) {
    return GetCommandState(ReadCommandStateInputs(browser, statusBarShown), commandId, enabled, checked);
}

bool IsLoginMenuEnabled(RunningProject& browser) {
    CNPRootClient* root = browser.GetRoot();
    return root && root->GetSettings().loginMenu != 0;
}

}  // namespace browser
