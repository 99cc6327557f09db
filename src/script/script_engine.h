// The script engine facade: CNScriptImpl owns every script object of the project, the step state
// of the statements' debugger hooks and the engine side of the debugger; it compiles the tree at
// start and objects added later, raises events, turns errors into the texts the user sees and
// hands them to an installable sink. Not here: the parsers, statements and script objects
// themselves, or the debugger dialog (the GUI layer gives the debugger an opener).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "base/small_blocks.h"
#include "core/script_engine_link.h"
#include "core/value.h"
#include "core/value_budget.h"
#include "platform/string.h"
#include "script/debugger/debugger.h"
#include "script/flat_pointer_table.h"
#include "script/script_object.h"
#include "script/statement_links.h"

class CNObject;

namespace script {

// Where the engine's error reports go: a modal box in the program, a recorder in tests.
class ErrorSink {
public:
    // Shows the report under the title; returns once the user has seen it.
    virtual void ShowError(std::u16string_view title, std::u16string_view text) = 0;

protected:
    ~ErrorSink() = default;
};

// The engine's whole interface: what the objects call (CNScript) and what the running project
// and the debugger dialog call. The Try forms are CNScript's calls with their results.
class ScriptEngine : public CNScript {
public:
    // Stores the host and the mode, builds the root script object (the host then named "root"),
    // compiles the tree and runs every object-level declaration; false when any declarations
    // failed or the root's own script did not compile.
    virtual bool Initialize(CNObject* host, int32_t mode) = 0;
    // Stores the mode (the engine does not read it); returns it.
    virtual int32_t SetMode(int32_t mode) = 0;
    // The event of the object: false when the object has no script object, the event failed or
    // a stop of the debugger is being shown; true (nothing runs) when the script has no such
    // event.
    virtual bool TryCallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) = 0;
    // CallEventWithResult for the first script object in registration order whose key equals
    // objectKey ("root.form.label"); false when none.
    virtual bool CallEventByName(std::u16string_view objectKey, std::u16string_view name,
                                 CNValue::ArgumentList& arguments, CNValue& result) = 0;
    // Compiles the object below its parent's script object; false when the parent has none or
    // the compile or the declarations failed (reported).
    virtual bool TryAddObject(CNObject* object) = 0;
    // Drops the object's script object (not its children's); false when it has none.
    virtual bool TryRemoveObject(CNObject* object) = 0;
    // Hands the text to the attached debugger dialog; false when none is attached.
    virtual bool Trace(const platform::String& text) = 0;
    // Opens the debugger dialog; false when it could not be opened.
    virtual bool OpenDebugger() = 0;
    // Switches the debugger hooks of the statements on or off (scripts run either way); 1.
    virtual int32_t Enable(bool enable) = 0;
    // Whether the debugger hooks are on.
    virtual bool IsEnabled() = 0;
    // Deletes every script object and then the engine itself; the caller must not use it
    // afterwards, nor call it while IsRunning.
    virtual void Terminate() = 0;
    // Whether a call into the engine is under way: a script is on the stack.
    virtual bool IsRunning() const = 0;
    // Stops the running scripts at their next statement, as an aborted stop of the debugger does,
    // and calls whenReturned once the outermost call has returned (at once when none runs).
    virtual void StopRunning(std::function<void()> whenReturned) = 0;
};

}  // namespace script

class CNScriptImpl final : public script::ScriptEngine, public ISCObjectEngine, private script::DebuggedObjectLister {
public:
    CNScriptImpl();
    CNScriptImpl(const CNScriptImpl&) = delete;
    CNScriptImpl& operator=(const CNScriptImpl&) = delete;
    // Deletes the script objects still held (Terminate has usually done so).
    ~CNScriptImpl() override;

    // ---- CNScript ----
    void AddObject(CNObject* object) override { TryAddObject(object); }
    // Also the executer's way of forgetting an object it deletes (ISCEngine). A script object
    // that is running further up the stack is taken out of the maps at once but deleted (and
    // its object released) only when the outermost call into the engine returns.
    void RemoveObject(CNObject* object) override { TryRemoveObject(object); }
    void CallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override {
        TryCallEvent(object, eventName, arguments);
    }
    // The script function of that name, else the object's method; false when the object has no
    // script object, the call failed or a stop of the debugger is being shown.
    bool CallEventWithResult(CNObject* object, std::u16string_view functionName, CNValue::ArgumentList& arguments,
                             CNValue& result) override;
    // False when the object has no script object or its script has no such event.
    bool HasEventHandler(CNObject* object, std::u16string_view eventName) override;
    // A resting script object of the object is compiled again from the text it came from.
    void EventScriptChanging(CNObject* object) override;

    // ---- script::ScriptEngine ----
    bool Initialize(CNObject* host, int32_t mode) override;
    int32_t SetMode(int32_t mode) override;
    bool TryCallEvent(CNObject* object, std::u16string_view eventName, CNValue::ArgumentList& arguments) override;
    bool CallEventByName(std::u16string_view objectKey, std::u16string_view name, CNValue::ArgumentList& arguments,
                         CNValue& result) override;
    bool TryAddObject(CNObject* object) override;
    bool TryRemoveObject(CNObject* object) override;
    bool Trace(const platform::String& text) override;
    bool OpenDebugger() override;
    int32_t Enable(bool enable) override;
    bool IsEnabled() override;
    void Terminate() override;
    bool IsRunning() const override { return m_depth > 0; }
    void StopRunning(std::function<void()> whenReturned) override;

    // ---- ISCEngine / ISCObjectEngine ----
    // The script object registered for the object as the executer calls it (a counting handle
    // that forwards to the CSCObject, see FindScript); null when none.
    ISCObject* FindScriptObject(CNObject* object) override;
    // "ClassId : ...\nName : ...\n[Index : form[path]\n]Line : ...\n\n" + message; the message
    // alone for a null object.
    platform::String FormatErrorText(std::u16string_view message, int32_t line, CNObject* object) override;
    // Hands the report to the sink (or shows a message box without one), then traces it as
    // "title : text"; 1. Nothing while a script unwinds from an aborted stop.
    int32_t ReportError(std::u16string_view title, std::u16string_view text) override;
    script::StepState* GetStepState() override { return &m_state; }
    CQMDebugger* GetDebugger() override { return &m_debugger; }
    void RegisterScriptObject(CSCObject* script) override;

    // ---- the engine's own ----
    // The script object registered for the object; null when none.
    CSCObject* FindScript(CNObject* object) const;
    // Every script object in registration order.
    std::vector<CSCObject*> GetScriptObjects() const;
    // The sink that receives the reports (not owned); null: a message box.
    void SetErrorSink(script::ErrorSink* sink) { m_sink = sink; }
    script::ErrorSink* GetErrorSink() const { return m_sink; }
    int32_t GetMode() const { return m_mode; }
    // Null before Initialize.
    CNObject* GetHost() const { return m_host; }
    // What the element arrays of all values made while the engine runs may take together: as
    // much as the largest array a script may declare, so that many arrays cannot take more.
    static constexpr uint64_t kValueBudgetBytes = uint64_t{256} << 20;
    const core::ValueBudget& GetValueBudget() const { return *m_budget; }

private:
    class Entry;
    class CallScope;

    Entry* FindEntry(CNObject* object) const;
    // The debugger's list, from the registered script objects and those whose removal waits.
    void ListDebuggedObjects(std::map<CNObject*, IQMDebuggerCallback*>& objects) const override;
    // Calls into the script of entry with the result holder in place for the call; 0 completed.
    int32_t CallWithResult(Entry& entry, const platform::String& key, CNValue::ArgumentList& arguments,
                           CNValue& result);
    // Deletes the script objects whose removal waited for their running calls to end.
    void DeletePending();
    // Runs and forgets the calls that StopRunning left for the outermost return.
    void CallWhenReturned();
    void DeleteAll();

    // Registered script objects by object (the first registration of an object) and in order.
    // One slot for each scripted object of a project.
    struct EntryByObject {
        static CNObject* KeyOf(const Entry* entry);
        static uint64_t Hash(CNObject* object) { return reinterpret_cast<uintptr_t>(object); }
        static bool Same(CNObject* a, CNObject* b) { return a == b; }
    };
    script::FlatPointerTable<Entry, EntryByObject> m_objects;
    std::vector<std::unique_ptr<Entry>> m_list;
    // Removed while running; deleted when the outermost engine call returns.
    std::vector<std::unique_ptr<Entry>> m_pending;
    // Entries registered during a compile run its declarations: held as running until it ends.
    std::vector<Entry*>* m_registering = nullptr;
    int32_t m_depth = 0;
    // Called, in order, once the outermost call has returned after StopRunning.
    std::vector<std::function<void()>> m_whenReturned;
    script::StepState m_state;
    CQMDebugger m_debugger;
    script::ErrorSink* m_sink = nullptr;
    int32_t m_mode = 0;
    CNObject* m_host = nullptr;
    // In force on the thread during every call into the engine; arrays still charged to it keep it.
    core::ValueBudget* m_budget = core::ValueBudget::Create(kValueBudgetBytes);
};

// A new engine with nothing registered; null when memory runs out.
CNScriptImpl* CreateScriptEngine();
