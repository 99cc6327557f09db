// The debugger window's settings in the settings store (key "...\Debugger"): window size, bar
// places, the grids' first-column widths and the watched names, read when a window opens and
// written when it closes. Not here: applying them to the window.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/debugger_form.h"
#include "platform/string.h"

namespace browser {

inline constexpr std::u16string_view kDebuggerSettingsKey = u"SOFTWARE\\Quillmore\\Trellane6 Browser Vav6\\Debugger";

// One name per watch row; a row whose name cell never got a text has none.
using WatchNames = std::array<std::optional<platform::String>, platform::DebuggerForm::kGridRows>;

struct DebuggerSettings {
    platform::DebuggerLayout layout;
    int32_t traceBar = 400;  // the hidden trace pane's bar: kept as it was read
    WatchNames watches;
};

// The stored settings; the defaults for every value not stored.
DebuggerSettings LoadDebuggerSettings();
// Writes every value (also an unchanged one).
void SaveDebuggerSettings(const DebuggerSettings& settings);

// "VarNames" split at single spaces: substring i, when not empty, names row i (only the first
// rows that fit).
WatchNames ParseWatchNames(const platform::String& text);
// The names of the rows that have one, each followed by one space, trailing spaces removed.
platform::String JoinWatchNames(const WatchNames& names);

}  // namespace browser
