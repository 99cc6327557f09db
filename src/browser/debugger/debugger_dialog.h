// CDebuggerDialog: the script debugger's window as the engine sees it. It shows the scripted
// objects, the selected object's properties and script with its breakpoints, the watched names,
// and while a script is stopped the stop line; a stop waits in a nested event loop on the GUI
// thread until the user steps, runs or closes the window. Not here: the widgets (platform's
// debugger form), deciding when to stop (the statements), opening it (debugger_opener.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "browser/debugger/debugger_object_tree.h"
#include "browser/debugger/debugger_settings.h"
#include "platform/debugger_form.h"
#include "platform/string.h"
#include "script/debugger/debugger_interface.h"

class CNObject;
class CNScriptImpl;

namespace platform {
class NestedLoop;
}

class CDebuggerDialog final : public IQMDebugger,
                              public platform::DebuggerFormListener,
                              public std::enable_shared_from_this<CDebuggerDialog> {
public:
    // The window, hidden, filled from the engine's scripted objects and the stored settings; null
    // when no window can be made (no widget session).
    static std::shared_ptr<CDebuggerDialog> Create(CNScriptImpl& engine);
    using FormMaker = std::function<std::unique_ptr<platform::DebuggerForm>(platform::DebuggerFormListener&,
                                                                            const platform::DebuggerLayout&)>;
    // The same with the settings given and the window made by makeForm (null: no dialog).
    static std::shared_ptr<CDebuggerDialog> Create(CNScriptImpl& engine, const browser::DebuggerSettings& settings,
                                                   const FormMaker& makeForm);
    CDebuggerDialog(CNScriptImpl& engine, const browser::DebuggerSettings& settings);
    ~CDebuggerDialog() override;
    CDebuggerDialog(const CDebuggerDialog&) = delete;
    CDebuggerDialog& operator=(const CDebuggerDialog&) = delete;

    // Shows the window and brings it to the front.
    void Show();
    bool IsVisible() const;
    // Ends a hidden or unwanted window: a stop is released (run), the window hidden and the
    // dialog detached from the engine. The settings are not written.
    void Shutdown();
    // For a closing project: the stop being shown ends and its mark goes (the engine's debugger
    // makes it answer abort); nothing without a stop.
    void EndStop();
    platform::String GetTitle() const;

    // ---- IQMDebugger ----
    // The trace pane is never shown: the text is dropped.
    void Trace(const platform::String& text) override;
    void Break(CNObject* object, int32_t line, int32_t* stepMode) override;
    void ObjectAdded(CNObject* object, IQMDebuggerCallback* callback) override;
    void ObjectRemoved(CNObject* object) override;

    // ---- platform::DebuggerFormListener ----
    void OnDebuggerCommand(int32_t id) override;
    void OnDebuggerCloseRequest() override;
    void OnDebuggerTreeSelection(uint64_t key) override;
    void OnDebuggerCellEdited(platform::DebuggerGrid grid, int32_t row, const platform::String& text) override;

private:
    bool Attach(std::unique_ptr<platform::DebuggerForm> form);
    // Shows the object's properties and script with its marks; nothing for an object the
    // engine's debugger does not know.
    void ShowObject(CNObject* object);
    void ShowBreak(CNObject* object, int32_t line);
    // The gutter from the current object's breakpoints and, when it is stopped, the stop line.
    void RefreshGutter();
    // Goes on from a stop with the mode (nothing when no stop waits).
    void Release(int32_t stepMode);
    // The step commands: nothing while debugging is off.
    void Step(int32_t stepMode);
    void ClearBreakMark() { m_breakObject = nullptr; }
    void ToggleBreakpoint();
    void CloseButton();
    // The window's close: settings written, window hidden, stop released, dialog detached.
    void Close();
    void Detach();
    // One watch row: its name resolved at the current statement, red when its text changed.
    void EvaluateWatch(int32_t row, bool edited);
    void SetProperty(int32_t row, const platform::String& text);
    bool IsDebugging() const;

    CNScriptImpl& m_engine;
    std::unique_ptr<platform::DebuggerForm> m_form;
    std::unique_ptr<browser::DebuggerObjectTree> m_tree;
    browser::DebuggerSettings m_settings;
    std::array<platform::String, platform::DebuggerForm::kGridRows> m_watchTexts;
    std::vector<platform::String> m_propertyNames;  // the property grid's rows
    CNObject* m_current = nullptr;
    CNObject* m_breakObject = nullptr;
    int32_t m_breakLine = -1;
    int32_t m_stepMode = 0;
    platform::NestedLoop* m_loop = nullptr;  // the loop of the stop being shown
};
