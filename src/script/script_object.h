// CSCObject: the compiled event script of one project object: its functions and events, its
// object-level variables, the line map for the debugger and the links (parent, root, children)
// that make "parent", "root", child names and dotted paths work; the calls of its events and
// functions; the compile of one object and of a whole tree around a parse callback.
// Not here: the parsers (they fill a script object), the statements, the engine facade.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/small_blocks.h"
#include "core/value.h"
#include "platform/string.h"
#include "script/debugger/debugger_interface.h"
#include "script/flat_pointer_table.h"
#include "script/function_name_list.h"
#include "script/packed_name.h"
#include "script/statement_links.h"
#include "script/statement_name_map.h"
#include "script/tokenizer.h"

class CNObject;
class CNPropertyValue;
class CQMDebugger;
class CSCObject;
class CSCStatement;

// What a script object asks of its engine beyond the executer's services (ISCEngine); the
// engine facade implements it.
class ISCObjectEngine : public ISCEngine {
public:
    // The step state that the statements' debugger hooks share; null: nothing is counted and
    // nothing ever stops.
    virtual script::StepState* GetStepState() = 0;
    // The engine side of the debugger; null when there is none.
    virtual CQMDebugger* GetDebugger() = 0;
    // Enters a script object that a compile made in the engine's map (unless its object has one
    // already) and at the end of its list; the engine owns it from then on.
    virtual void RegisterScriptObject(CSCObject* script) = 0;

protected:
    ~ISCObjectEngine() = default;
};

// The script object is also the breakpoints' callback for the dialog (one pointer rather than a
// member object of two).
class CSCObject final : public ISCTreeObject, private IQMDebuggerCallback {
public:
    // No object, empty name and prefix, no links, empty containers, a result holder of the
    // number 0 (made when first asked for). The engine may be null (no reports, no debugger, no
    // step state).
    explicit CSCObject(ISCObjectEngine* engine);
    CSCObject(const CSCObject&) = delete;
    CSCObject& operator=(const CSCObject&) = delete;
    // One for each scripted object: small blocks, without a heap block's header.
    static void* operator new(size_t size) { return base::AllocateSmallBlock(size); }
    static void operator delete(void* block, size_t size) noexcept { base::FreeSmallBlock(block, size); }
    // Deletes the functions and variables, releases the result holder, leaves the debugger,
    // and unlinks itself from its parent and its children (whose parent and root links become
    // null where they pointed here).
    ~CSCObject();

    // Makes this the script of object (not owned). With a parent: name from the object (or the
    // address form), prefix parent prefix + "." + name, the parent's root, listed among the
    // parent's children. Without: the root, linked to itself, named after the object or "root".
    void Setup(CNObject* object, CSCObject* parent);

    // ---- the executer's and the statements' view ----
    CNObject* GetObject() override { return m_object; }
    const platform::String& GetPrefix() override {
        if (!m_prefix) RestorePrefix();
        return m_prefix->text;
    }
    // Whether the prefix is that text, compared without making a dropped prefix again.
    bool HasPrefix(std::u16string_view text) const;
    // The function under key with the arguments, else the object's method named by the key's
    // last part; 0 completed, 1 failed (reported).
    int32_t CallFunction(const platform::String& key, CNValue::ArgumentList& arguments) override;
    // Null between a CallEventWithResult and the next call.
    CNValue* GetResultHolder() override {
        if (!m_result && !m_resultWithdrawn) m_result = new CNValue(0.0);
        TakeResultOut();
        return m_result;
    }
    ISCEngine* GetEngine() override { return m_engine; }
    ISCTreeObject* GetParentScript() override { return m_parent; }
    ISCTreeObject* GetRootScript() override { return m_root; }
    // The value of the object-level variable prefix + "." + name, no reference added; null
    // when there is none.
    CNValue* FindVariable(const platform::String& name) override;
    // The first registered child script named so; null when none.
    ISCTreeObject* FindChild(const platform::String& name) override;
    CNValue* ResolvePastProperty(const platform::String& name, CSCStatement* caller) override;
    // The object-level look-up: own property, child, variable, "parent"/"this" through the
    // caller; dotted through root, parent, this, a property, a child or a variable. One
    // reference added; null when nothing answers.
    CNValue* Resolve(const platform::String& name, CSCStatement* caller) override;
    // Appends an object-level declaration (owned); false for null.
    bool AddVariable(CSCDeclareStatement* declaration) override;
    bool HasVariable(const platform::String& qualifiedName) override;
    // Files the function under its text2 (owned even when an entry of that key stays); false
    // for null.
    bool AddFunction(CSCFunctionStatement* function) override;
    bool HasFunction(const platform::String& key) override {
        return m_resting ? RestingHas(key.view()) : m_part && m_part->functions.count(key) != 0;
    }
    // HasFunction for this object's key of the event: the prefix, ".", the name.
    bool HasEventFunction(std::u16string_view eventName) const;
    // Up to this many functions the handler check reads every key rather than search.
    static constexpr size_t kFewFunctions = 8;
    CSCFunctionStatement* FindFunctionForCall(const platform::String& key) override { return FindFunction(key); }
    size_t GetFunctionCount() override { return m_resting ? RestingCount() : m_part ? m_part->functions.size() : 0; }
    int32_t CallObjectMethod(const platform::String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                             CNValue::ArgumentList& arguments) override;
    int32_t CallObjectMethodInto(const platform::String& key, std::u16string_view method, CNObject::KeptMethodKey& kept,
                                 CNValue::ArgumentList& arguments, CNValue& result) override;
    CNObject* GetObjectOfMethodCalls() override { return m_object; }
    // Here: the engine's entry runs it within its own call.
    int32_t CallObjectMethodByIndex(const platform::String& key, std::u16string_view method,
                                    CNObject::KeptMethodKey& kept, CNArgumentStack& arguments,
                                    CNValue& result) override {
        result.SetBool(1);
        if (m_object && m_object->CallMethodAt(kept, method, arguments, result)) return 0;
        return ReportUnanswered(key);
    }
    int32_t RunBoundFunction(CSCFunctionStatement& function) override;
    script::BoundRunHolder* GetBoundRunHolder() override { return &m_holder; }
    void SettleBoundRun(int32_t code) override;

    // ---- the engine's view ----
    // Runs the event under key: 0 completed or no such event, 1 failed (reported). The step
    // mode is run again afterwards.
    int32_t CallEvent(const platform::String& key, CNValue::ArgumentList& arguments);
    // Replaces the result holder (the old one released, the new one, null allowed, gets one
    // reference): CallEventWithResult puts the caller's holder in for one call.
    void SetResultHolder(CNValue* holder);
    // Runs the object-level declarations in order; the first non-zero result (the rest do not
    // run), or 0.
    int32_t RunDeclarations();
    // Finishes a successful compile: lines collected, debugger callback made and the object
    // entered with the debugger. A second call does nothing.
    void Clear();
    // The property of this script's object as a value that writes back; null when the object
    // has no such property (or there is no object).
    CNPropertyValue* GetOwnProperty(const platform::String& name);
    // Reports this script's error record under "Runtime Error" or "Compilation Error";
    // nothing happens without engine.
    void ReportRuntimeError();
    void ReportCompileError();
    // Gives an empty name the object's hexadecimal address form.
    void SetDefaultName();
    // The smallest line of the line map not below line; -1 when none.
    int32_t FirstLineFrom(int32_t line) const;

    // ---- resting ----
    // After a compile at load has succeeded and reported nothing, a script whose only content
    // is functions keeps just their names and drops its statements; they are compiled again
    // from the same text when one of them is looked up, the line map or the breakpoints are
    // read, or the object's text is about to change. False (nothing dropped) for a script with
    // object-level variables, duplicate functions, saved breakpoints or a function that
    // another object's key names.
    bool Rest();
    // Compiles the dropped statements again; nothing happens unless resting. A resting script
    // below a parent also drops its prefix, made again from the parent's and its name when asked.
    void Wake();
    bool IsResting() const { return m_resting; }

    // ---- compiling ----
    // The tokenizer that compiles this script and records its errors; made with the compiled
    // record, when first asked for.
    CQMTokenizer& GetTokenizer() { return Part().tokenizer; }
    // What the parser constructs statements with; null without engine.
    script::StepState* GetStepState() const { return m_engine ? m_engine->GetStepState() : nullptr; }

    // ---- inspection ----
    platform::String GetName() const { return platform::String(m_name.View()); }
    std::u16string_view NameView() const { return m_name.View(); }
    CSCObject* GetParent() const { return m_parent; }
    CSCObject* GetRoot() const { return m_root; }
    // Null when no function is filed under key.
    CSCFunctionStatement* FindFunction(const platform::String& key) const;
    const std::vector<std::unique_ptr<CSCDeclareStatement>>& GetVariables() const;
    const script::LineMap& GetLineMap() const;
    // Null before a successful compile.
    IQMDebuggerCallback* GetDebuggerCallback() const;

private:
    // ---- the breakpoints' callback ----
    int32_t GetBreakpoint(CNObject* object, int32_t line, bool* newState) override;
    int32_t SetBreakpoint(CNObject* object, int32_t line) override;
    int32_t ClearBreakpoint(CNObject* object, int32_t line) override;
    void ListBreakpoints(CNObject* object, std::vector<int32_t>& lines) override;
    int32_t MarkBreakpoint(int32_t line, bool on);

    // Fills the line map from the variables and the functions, in that order.
    void CollectLines();
    // A reader of the compiled statements makes them exist first.
    void WakeIfResting() const {
        if (m_resting) const_cast<CSCObject*>(this)->Wake();
    }
    // Makes the dropped prefix again: the parent's prefix, ".", the name, as Setup made it (empty
    // before Setup).
    void RestorePrefix();
    // The prefix's length, without making a dropped prefix again.
    size_t PrefixLength() const;
    // While resting: whether a function was filed under key (the prefix, ".", a kept name).
    bool RestingHas(std::u16string_view key) const;
    // While resting: whether one of the functions has that name (the part after the prefix).
    bool HasRestingName(std::u16string_view name) const;
    void FreeRestingNames();
    // While resting: how many functions there were.
    uint32_t RestingCount() const { return m_restingNames ? m_restingNames->Count() : 0; }
    // Binds, runs and unbinds; shared by CallEvent and CallFunction.
    int32_t Invoke(CSCFunctionStatement* function, const platform::String& key, CNValue::ArgumentList& arguments,
                   bool resetStepMode);
    // The object's method for a call that no function of the key answers; the result already
    // set true. 0 answered, 1 failed (reported).
    int32_t AnswerByMethod(const platform::String& key, std::u16string_view method, CNValue::ArgumentList& arguments,
                           CNObject::KeptMethodKey* kept = nullptr);
    // The report of a method call that the object did not answer; 1.
    int32_t ReportUnanswered(const platform::String& key);
    // Runs the bound function's body and unbinds its by-reference parameters; the body's code.
    int32_t RunBody(CSCFunctionStatement& function, bool resetStepMode);
    // The holder as it reads, for a writer or a reader outside: a pending true written into it.
    void TakeResultOut() {
        if (m_holder.pending) m_result->SetBool(1);
        m_holder.pending = false;
        m_holder.clear = false;
        m_holder.atRest = false;
    }
    // The holder set to true, as every call begins; made when there is none.
    void SetResultTrue();
    // The holder as a bound run begins: made when there is none, its true noted.
    void BeginBoundRun();
    void Report(std::u16string_view title);
    void DetachChild(CSCObject* child);
    void ForgetRoot(CSCObject* root);

    CNObject* m_object = nullptr;
    CSCObject* m_root = nullptr;
    CSCObject* m_parent = nullptr;
    // Made at its first use (most scripts are never called); null after SetResultHolder(null).
    CNValue* m_result;
    ISCObjectEngine* m_engine;
    script::PackedName m_name;
    // The key prefix in a small block; null while dropped (a resting script below a parent, made
    // again from the parent's and the name) and before Setup.
    struct HeldPrefix {
        static void* operator new(size_t size) { return base::AllocateSmallBlock(size); }
        static void operator delete(void* block, size_t size) noexcept { base::FreeSmallBlock(block, size); }
        platform::String text;
    };
    std::unique_ptr<HeldPrefix> m_prefix;
    // What a compile made and the tokenizer it made it with, in a record of its own that a
    // script without statements (no text, or resting) does not have until an error is recorded.
    struct Compiled {
        // Both where the statements are complete. The statements go first, the functions
        // first of them, and the tokenizer last.
        Compiled();
        ~Compiled();
        // Declared before the statements: their executers record errors here until they are
        // gone. It keeps its source for the record's life, so that compile and run-time errors
        // count lines in this script's own text.
        CQMTokenizer tokenizer;
        std::vector<std::unique_ptr<CSCDeclareStatement>> variables;
        // Object-level variables by plain name (the first of a name) and by qualified name, and
        // the functions by qualified name: each key views the name its statement holds.
        script::NameViewMap<CSCDeclareStatement*> variablesByName;
        script::NameViewMap<CSCDeclareStatement*> variablesByKey;
        script::NameViewMap<std::unique_ptr<CSCFunctionStatement>> functions;
        // The last function that CallFunction found, by key: entries are only ever added (a
        // duplicate is refused), so a found one stays what the key finds.
        platform::String lastCallKey;
        CSCFunctionStatement* lastCalled = nullptr;
        // Functions refused as duplicates: the parser may still be filling them.
        std::vector<std::unique_ptr<CSCFunctionStatement>> refused;
        script::LineMap lines;
    };
    // The record, made at the first use.
    Compiled& Part();

    std::unique_ptr<Compiled> m_part;
    // Child scripts in registration order, and the first of each name: made with the first child
    // (most scripts are of leaves).
    struct ChildByName {
        static std::u16string_view KeyOf(const CSCObject* child) { return child->m_name.View(); }
        static uint64_t Hash(std::u16string_view name) { return script::HashUnits(name); }
        static bool Same(std::u16string_view a, std::u16string_view b) { return a == b; }
    };
    struct Family {
        std::vector<CSCObject*> children;
        // Each child is found by its name, which stays while it is linked.
        script::FlatPointerTable<CSCObject, ChildByName> firstChild;
    };
    std::unique_ptr<Family> m_family;
    // While resting: the functions' names after the prefix and its ".", in the list that every
    // resting script of the same names holds; null when there were none.
    const script::FunctionNameList* m_restingNames = nullptr;
    // The holder's flags, which a direct call reads and sets around a body it runs itself.
    script::BoundRunHolder m_holder;
    // The other flags share one byte, so that the counter, the flags and this byte take one word.
    bool m_resultWithdrawn : 1 = false;
    bool m_cleared : 1 = false;  // Clear has run
    bool m_resting : 1 = false;
};

namespace script {

// Compiles the source in the tokenizer (already set) into the script object; true when the
// whole text compiled, false after recording the error in the tokenizer.
using ParseScript = std::function<bool(CQMTokenizer& tokenizer, CSCObject& script)>;
// The language's own parse: the object parser over the tokenizer's source, statements made with
// the script object's step state. False after the first failure (recorded in the tokenizer).
bool ParseWithObjectParser(CQMTokenizer& tokenizer, CSCObject& script);

// An object added after start: makes and registers its script object below parent, compiles
// the event script (saved breakpoints applied), runs the object-level declarations. False
// (reported) when the parse or the declarations failed; the script object stays registered.
bool CompileObject(ISCObjectEngine& engine, CSCObject& parent, CNObject* object,
                   const ParseScript& parse = ParseWithObjectParser);
// The tree at start: the children's script objects first (made, registered, compiled depth
// first; a child's failure stops nothing), then this object's own script; the declarations are
// left for the engine to run. False (reported) only when this object's own parse failed.
bool CompileTree(ISCObjectEngine& engine, CSCObject& script, const ParseScript& parse = ParseWithObjectParser);

}  // namespace script
