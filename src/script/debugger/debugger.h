// The engine side of the script debugger: CQMDebugger keeps the attached dialog and the
// scripted objects with their breakpoint callbacks, forwards stops, traces and object changes to
// the dialog and opens it on demand. There is no debugger thread: the dialog lives on the GUI
// thread and a stop runs its nested event loop inside IQMDebugger::Break.
// Not here: deciding when to stop (the statements' hook) or the dialog itself.
#pragma once

#include <cstdint>
#include <map>

#include "platform/string.h"
#include "script/debugger/debugger_interface.h"
#include "script/statement_links.h"

class CNObject;
class CQMDebugger;

namespace script {

// Makes the debugger dialog when the engine asks for one; the GUI layer implements it.
class DebuggerDialogOpener {
public:
    // Creates the dialog and attaches it (CQMDebugger::SetDebugger), or brings an open one to the
    // front; false at once when the dialog cannot be made.
    virtual bool OpenDebuggerDialog(CQMDebugger& debugger) = 0;

protected:
    ~DebuggerDialogOpener() = default;
};

// Lists the scripted objects with their callbacks for a debugger that keeps no list of its own
// while nobody looks (the engine, which holds them anyway).
class DebuggedObjectLister {
public:
    // Enters every object whose script has finished its compile, the first callback of an object
    // kept.
    virtual void ListDebuggedObjects(std::map<CNObject*, IQMDebuggerCallback*>& objects) const = 0;

protected:
    ~DebuggedObjectLister() = default;
};

}  // namespace script

class CQMDebugger final : public ISCDebugger {
public:
    using ObjectMap = std::map<CNObject*, IQMDebuggerCallback*>;

    // No objects, no dialog, no opener.
    CQMDebugger() = default;
    CQMDebugger(const CQMDebugger&) = delete;
    CQMDebugger& operator=(const CQMDebugger&) = delete;
    // Forgets the dialog and the opener and empties the objects; tells the dialog nothing.
    ~CQMDebugger();

    // Whether a dialog is attached.
    bool IsAttached() override { return m_attached; }
    // What IsAttached answers, for the statements to read directly (lives as long as this).
    const bool* AttachedFlag() const { return &m_attached; }
    // Attaches the dialog, or detaches it with null (the dialog does so when it closes). With a
    // lister the objects are listed while a dialog is attached and forgotten when it goes.
    void SetDebugger(IQMDebugger* dialog);
    // The step state that reads the attached flag, told of each change (not owned; null: none).
    void SetWatcher(script::StepState* state) { m_watcher = state; }
    // Null while no dialog is attached.
    IQMDebugger* GetDebugger() const { return m_dialog; }

    // The maker of the dialog (not owned); null: the dialog can never be opened.
    void SetOpener(script::DebuggerDialogOpener* opener) { m_opener = opener; }
    script::DebuggerDialogOpener* GetOpener() const { return m_opener; }

    // Opens the dialog through the opener, or brings the attached one up; true when a dialog is
    // attached afterwards, false without opener or when the dialog could not be made.
    bool OpenDialog() override;
    // The stop: with an attached dialog its Break, which returns with the user's choice in
    // *stepMode; otherwise, and for a stop asked while another is shown, *stepMode becomes 0 at
    // once.
    void Break(CNObject* object, int32_t line, int32_t* stepMode) override;
    // Whether a stop is being shown (the GUI thread is in the dialog's nested loop).
    bool IsInBreak() const { return m_inBreak; }
    // For a closing project: the stop being shown answers kStepAbort, whatever the dialog
    // answers, so the stopped script unwinds without running another statement. The caller
    // still has the dialog end its loop. False when no stop is shown.
    bool AbortBreak();
    // Hands the text to the attached dialog's trace pane; false (dropped) without a dialog.
    bool Trace(const platform::String& text);

    // Where the objects come from while no list is kept (not owned). Without a lister every
    // object added is kept here; with one, a project's thousands of scripts have no second record
    // until a dialog attaches or a look-up asks.
    void SetLister(const script::DebuggedObjectLister* lister);
    // Enters a scripted object with its callback (not owned) and tells an attached dialog; an
    // object already present keeps its first callback and the dialog is not told. Nothing
    // happens for a null object, nor while the lister answers for the objects.
    void AddObject(CNObject* object, IQMDebuggerCallback* callback);
    // Removes the object's entry and tells an attached dialog (also when it was not present).
    void RemoveObject(CNObject* object);
    // The scripted objects with their callbacks, for the dialog (listed first when needed).
    const ObjectMap& GetObjects() const;
    // The object's callback; null when the object is not known.
    IQMDebuggerCallback* FindCallback(CNObject* object) const;

private:
    // Fills the list from the lister unless it is kept already.
    void ListObjects() const;

    // Kept while m_listed: always without a lister, with one while a dialog is attached or since
    // a look-up.
    mutable ObjectMap m_objects;
    mutable bool m_listed = true;
    const script::DebuggedObjectLister* m_lister = nullptr;
    IQMDebugger* m_dialog = nullptr;
    bool m_attached = false;  // m_dialog is set
    script::StepState* m_watcher = nullptr;
    script::DebuggerDialogOpener* m_opener = nullptr;
    bool m_inBreak = false;
    bool m_abortBreak = false;
};
