// The script debugger's window over Qt widgets: a toolbar (breakpoint, run, step in, single step,
// a hidden step out), Close and "Offline && Close", the object tree, the property and watch grids,
// and the read-only source view with its line-number gutter, all divided by movable bars. The
// window only shows what it is told and reports what the user does. Not here: what the debugger
// does with it (browser/debugger/), the colouring of the script (script/debugger/).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/string.h"

namespace platform {

// The commands of the window's buttons.
inline constexpr int32_t kDebuggerIdBreakpoint = 1016;
inline constexpr int32_t kDebuggerIdSingleStep = 1017;
inline constexpr int32_t kDebuggerIdStepIn = 1018;
inline constexpr int32_t kDebuggerIdStepOut = 1019;
inline constexpr int32_t kDebuggerIdRun = 1020;
inline constexpr int32_t kDebuggerIdOfflineAndClose = 1021;
inline constexpr int32_t kDebuggerIdClose = 1022;

// How a stretch of the script is drawn.
enum class ScriptStyle : uint8_t { Plain, Comment, Number, String, Keyword, LiteralWord, Operator };

struct ScriptStyleSpan {
    int32_t start = 0;  // UTF-16 units into the text
    int32_t length = 0;
    ScriptStyle style = ScriptStyle::Plain;
};

// The window's size and the places of its bars, in pixels of its client area.
struct DebuggerLayout {
    int32_t width = 800;  // the window, frame included as far as Qt knows it
    int32_t height = 600;
    int32_t columnBar = 250;  // left edge of the bar between the left column and the source
    int32_t treeBar = 161;    // top edge of the bar below the object tree
    int32_t gridBar = 400;    // top edge of the bar below the property grid
    int32_t watchNameWidth = 81;
    int32_t propertyNameWidth = 81;

    friend bool operator==(const DebuggerLayout&, const DebuggerLayout&) = default;
};

enum class DebuggerGrid : uint8_t { Properties, Watches };
enum class DebuggerTreeIcon : uint8_t { Root, Form, Object };

// What the user did in the window. Calls come on the GUI thread from the window's handlers.
class DebuggerFormListener {
public:
    // A button (kDebuggerId...) was clicked.
    virtual void OnDebuggerCommand(int32_t id) = 0;
    // The close box, Alt+F4 or Escape: the window stays until the listener hides it.
    virtual void OnDebuggerCloseRequest() = 0;
    // The user selected the tree item of that key.
    virtual void OnDebuggerTreeSelection(uint64_t key) = 0;
    // The user finished editing a cell (also with Escape, the text then unchanged).
    virtual void OnDebuggerCellEdited(DebuggerGrid grid, int32_t row, const String& text) = 0;

protected:
    ~DebuggerFormListener() = default;
};

class DebuggerForm {
public:
    // The rows a grid has at first; the watch grid keeps them.
    static constexpr int32_t kGridRows = 25;

    // A hidden window laid out as `layout` says; null without a widget session or off the GUI
    // thread.
    static std::unique_ptr<DebuggerForm> Create(DebuggerFormListener& listener, const DebuggerLayout& layout);
    virtual ~DebuggerForm() = default;

    virtual void SetTitle(const String& title) = 0;
    virtual String GetTitle() const = 0;
    // Shows the window (when hidden) and raises it above the program's other windows.
    virtual void ShowAndRaise() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // The size and bar places now (the last shown ones while hidden).
    virtual DebuggerLayout GetLayout() const = 0;
    virtual void EnableCommand(int32_t id, bool enable) = 0;

    // A tree item under the parent's item (parent 0: a top-level item); the parent's children are
    // then sorted by their texts and the parent is expanded. Nothing when the key is taken or the
    // parent has no item.
    virtual void AddTreeItem(uint64_t key, uint64_t parent, const String& text, DebuggerTreeIcon icon) = 0;
    // Removes the item with the items below it; nothing without one.
    virtual void RemoveTreeItem(uint64_t key) = 0;
    // Selects the item without reporting the selection; nothing without one.
    virtual void SelectTreeItem(uint64_t key) = 0;

    // Appends empty read-only rows until the grid has at least that many; rows never go.
    virtual void EnsureGridRows(DebuggerGrid grid, int32_t rows) = 0;
    // Writes one cell (column 0 or 1 of an existing row; nothing otherwise); colour 0x00BBGGRR.
    virtual void SetGridCell(DebuggerGrid grid, int32_t row, int32_t column, const String& text, bool editable,
                             uint32_t colour = 0) = 0;

    // Replaces the shown script and its colouring; the caret goes to the start.
    virtual void SetSource(const String& text, const std::vector<ScriptStyleSpan>& spans) = 0;
    // The 0-based line of the caret (the selection's start).
    virtual int32_t GetCaretLine() const = 0;
    // Puts the caret at the start of the line, scrolls it into view and focuses the source.
    virtual void ShowSourceLine(int32_t line) = 0;
    // The gutter's marks: "*" on the breakpoint lines, "->" on the stop line (-1: none).
    virtual void SetGutterMarks(const std::vector<int32_t>& breakpointLines, int32_t stopLine) = 0;
};

}  // namespace platform
