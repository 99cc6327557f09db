// The enabled and checked state of the main menu's commands, as the shell asks for it before it
// shows a menu: what the state rules read of the browser, gathered once, and the rules over it.
// Not here: running the commands (the project browser's menu operations) or the menus themselves.
#pragma once

#include <array>
#include <cstdint>

#include "browser/methods/menu_commands.h"

namespace browser {

class RunningProject;

// The zoom commands of the View menu with the ratio each sets and checks, in menu order.
struct ZoomCommand {
    int32_t id;
    double ratio;
};
inline constexpr std::array<ZoomCommand, 10> kZoomCommandRatios{{
    {cmd::kZoom25, 0.25},
    {cmd::kZoom50, 0.5},
    {cmd::kZoom75, 0.75},
    {cmd::kZoom100, 1.0},
    {cmd::kZoom125, 1.25},
    {cmd::kZoom150, 1.5},
    {cmd::kZoom175, 1.75},
    {cmd::kZoom200, 2.0},
    {cmd::kZoom250, 2.5},
    {cmd::kZoom300, 3.0},
}};

// What the rules read, taken from the browser and its shell at the moment of the query.
struct CommandStateInputs {
    bool hasActiveView = false;
    bool viewShowsForm = false;  // the active view has a current form
    double zoomRatio = 0.0;      // the active view's; 0 is no zoom
    int32_t stretchMode = 0;     // the active view's: 0 none, 1 full, 2 keep the xy rate
    int32_t mouseMode = 0;       // the project's: 0 normal, 1 zoom in, 3 selection
    bool showComment = false;
    bool statusBarShown = false;  // the status bar exists and is visible
    bool hasLoginServer = false;
    bool loggedIn = false;
    bool loginMenu = false;    // the root's PSLoginMenu is set
    bool onlineDebug = false;  // the script engine's debugger hooks are on
};

// The state of one command: enabled starts as 1 and checked as 0, then both follow the rules.
// True when the rules decide the command: always for the File, Exit and About commands, for
// every id while there is no active view (then disabled), and for the View, Operation and Debug
// commands of the main menu; false for any other id.
bool GetCommandState(const CommandStateInputs& inputs, int32_t commandId, int32_t& enabled, int32_t& checked);

// The inputs of the browser's present state; the status bar is the shell's to say.
CommandStateInputs ReadCommandStateInputs(RunningProject& browser, bool statusBarShown);

// The browser's answer to the shell's query, as GetCommandState over ReadCommandStateInputs.
bool GetCommandState(RunningProject& browser, int32_t commandId, int32_t& enabled, int32_t& checked,
                     bool statusBarShown);

// Whether the root exists and its PSLoginMenu is non-zero; false without a root.
bool IsLoginMenuEnabled(RunningProject& browser);

}  // namespace browser
