// The statement tree of a compiled event script: the base CSCStatement (children, scopes, name
// look-up, the debugger hook) and one class per kind of statement with its execution. Break,
// continue and return travel as Execute codes (statement_links.h). Not here: the parsers that
// build the tree, the script objects that own and call it, the expression evaluation itself.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "base/small_blocks.h"
#include "core/value.h"
#include "platform/string.h"
#include "script/expression_executer.h"
#include "script/expression_parser.h"
#include "script/number_loop.h"
#include "script/packed_postfix.h"
#include "script/script_links.h"
#include "script/statement_links.h"
#include "script/statement_list.h"
#include "script/statement_name_map.h"

class CQMTokenizer;
class CSCFunctionStatement;
class CSCReturnStatement;

namespace script {

struct KeptRounds;
struct BodySteps;
class NumberLoop;

// The texts of a statement: the header, then text2's characters.
struct StatementTexts {
    const char16_t* text1;
    uint32_t length1;
    uint32_t length2;
    const char16_t* Text2() const { return reinterpret_cast<const char16_t*>(this + 1); }
};

// The texts of a statement whose text2 is another statement's text2 "." its text1: the header,
// then text1's characters.
struct SharedTexts {
    const char16_t* head;
    uint32_t headLength;
    uint32_t length1;
    const char16_t* Text1() const { return reinterpret_cast<const char16_t*>(this + 1); }
};

// The kind tag of a statement, so that the tree picks out its branches and cases without casts
// that might fail.
enum class StatementKind : uint8_t {
    Base,
    NOP,
    Declare,
    Function,
    Expression,
    Return,
    Brace,
    Break,
    Continue,
    While,
    For,
    If,
    IfElseIf,
    Case,
    SwitchCase,
};

// Writes a number or bool that was left aside instead of stored into value, as the store of an
// operator's result would have written it.
inline void WriteLeftScalar(CNValue& value, CNValue::Kind kind, double number) {
    if (kind == CNValue::Kind::Number) return value.SetPlainNumber(number);
    value.SetBool(static_cast<int32_t>(number));
    value.SetKeywordFlag(false);
}

}  // namespace script

class CSCExpressionStatement;

class CSCStatement : public ISCStatement {
public:
    // Empty texts, no links, no positions (line -1), no breakpoint; engine may be null (nothing
    // is counted and nothing ever stops).
    explicit CSCStatement(script::StepState* engine);
    CSCStatement(const CSCStatement&) = delete;
    CSCStatement& operator=(const CSCStatement&) = delete;
    // Deletes the children; forgets itself as the engine's current statement.
    virtual ~CSCStatement();
    // From the small blocks: a script holds many statements (the size is the kind's own).
    static void* operator new(size_t size) { return base::AllocateSmallBlock(size); }
    static void operator delete(void* block, size_t size) { base::FreeSmallBlock(block, size); }

    // Runs the statement: 0 completed, 1 failed (already reported), or a break, continue or
    // return code for the enclosing statement to act on.
    virtual int32_t Execute();
    // Resets the values of the statements below to the number 0; returns 0.
    virtual int32_t Reset();
    // Enters the declaration in the nearest scope, or hands it to the script object from a
    // statement without parent (which then owns it); false for a null declaration or when
    // there is neither scope nor script object.
    virtual bool Declare(CSCDeclareStatement* declaration);
    // Whether a variable of that qualified name is declared in the nearest scope; false when
    // there is neither scope nor script object.
    virtual bool Lookup(const platform::String& qualifiedName);
    // Adds this statement (when it has a position) and everything below to the line map.
    virtual void CollectLines(script::LineMap& lines);

    // The value the name stands for in an expression of this statement, one reference added;
    // null when nothing answers. *stable (when not null) tells whether the value stays the same
    // for this statement's life (the name cache keeps it).
    CNValue* Resolve(const platform::String& name, bool* stable) override;
    CNValue* ResolveDotted(const platform::String& name, const platform::String& head, const platform::String& rest,
                           bool* stable) override;
    // Every name the cache keeps is bound: a declaration's value (also a by-value parameter's and
    // an object-level variable's, which Resolve does not report stable), "this" and "root".
    CNValue* ResolveSlot(const platform::String& name, bool* bound) override;
    // A child's or the parent's object for a head that no variable answers (ResolveDotted's
    // last steps).
    bool ResolveHeadObject(const platform::String& head, CNObject** object) override;
    CNValue* ResolveHeadPastProperty(const platform::String& head, const platform::String& rest) override;
    CNObject* ResolveHeadChild(const platform::String& head, const platform::String& middle) override;
    CNValue* ResolveHeadChainPast(const platform::String& head, const platform::String& middle,
                                  const platform::String& last, bool lastAsked) override;
    // The value of a declaration visible from here in the scopes below the function; no
    // reference added; null when none.
    CNValue* FindVariable(const platform::String& name);

    // Appends a child (owned); false for a null statement.
    bool AddChild(CSCStatement* child);

    script::StatementKind GetKind() const { return m_kind; }
    bool OpensScope() const { return m_opensScope; }

    // The texts are set at compile time. Text2 of a declaration or function is its qualified
    // name, which the scope and name maps order by (it must not change once the statement is
    // filed).
    platform::String GetText1() const { return platform::String(Text1()); }
    std::u16string_view Text1() const;
    void SetText1(std::u16string_view text);
    platform::String GetText2() const;
    void SetText2(std::u16string_view text) { StoreTexts(Text1(), text); }
    // Both at once, in one block (the two setters one after the other make two).
    void SetTexts(std::u16string_view text1, std::u16string_view text2) { StoreTexts(text1, text2); }
    // Text1 name, text2 the owner's text2 "." name, which is not copied: the owner keeps its
    // text2 for this statement's life (a function and its parameters and variables).
    void SetQualifiedName(const CSCStatement& owner, std::u16string_view name);
    // Text2 in its pieces, for the maps that order by it.
    script::NameParts QualifiedParts() const {
        if (m_textsShared) return {{Shared()->head, Shared()->headLength}, Text1(), true};
        return {{}, Text2(), false};
    }
    // Text2 as one view, which lives as long as the text; a shared text2 is copied into one
    // piece first.
    std::u16string_view Text2InOnePiece();
    // Text2 "." name: the qualified name of a name declared under this statement.
    platform::String QualifiedName(std::u16string_view name) const;
    // The same in the thread's look-up buffer (script::JoinQualifiedForLookup).
    const platform::String& QualifiedNameForLookup(std::u16string_view name) const;
    CSCStatement* GetParent() const { return m_parent; }
    void SetParent(CSCStatement* parent) { m_parent = parent; }
    CSCFunctionStatement* GetFunction() const { return m_function; }
    void SetFunction(CSCFunctionStatement* function) { m_function = function; }
    ISCTreeObject* GetScriptObject() const { return m_object; }
    // Set before the expressions (their executers take the script object at setup).
    void SetScriptObject(ISCTreeObject* object) { m_object = object; }
    script::StepState* GetEngine() const { return m_engine; }

    // INT32_MIN before any position was set.
    int32_t GetLastPosition() const { return m_lastPosition; }
    // INT32_MAX before any position was set.
    int32_t GetFirstPosition() const { return m_firstPosition; }
    void SetPositions(int32_t first, int32_t last) {
        m_firstPosition = first;
        m_lastPosition = last;
    }
    // -1 before it was set.
    int32_t GetLine() const { return m_line; }
    void SetLine(int32_t line) { m_line = line; }
    bool HasBreakpoint() const { return m_breakpoint; }
    // Counted in the engine's state; setting one ends its quiet.
    void SetBreakpoint(bool on);
    // All bits set before the first counted execution.
    uint64_t GetLastExecution() const { return m_lastExecution; }

    size_t GetChildCount() const { return m_children.size(); }
    // Null out of range.
    CSCStatement* GetChild(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    // The declarations of this scope by qualified name (not owned), keyed by the declaration's
    // own name, which never changes once declared.
    using DeclaredNames = script::QualifiedNameSet<CSCDeclareStatement>;
    const DeclaredNames& GetDeclaredNames() const;

protected:
    // The number loop runs the counts of the branches and blocks it takes and, where it hands
    // back, the rest of a block (number_loop.h).
    friend class script::NumberLoop;

    CSCStatement(script::StepState* engine, script::StatementKind kind, bool opensScope);

    // Lets go of the names kept for good; a later run looks them up again.
    void DropNameCache();
    // Whether a name is kept for good.
    bool HasNameCache() const { return m_maps && !m_maps->nameCache.empty(); }

    // The base run: counted, no debugger hook; the children in order until one answers non-zero.
    int32_t ExecuteChildren() {
        Count();
        return ExecuteChildrenFrom(0);
    }
    // The children from first on, as the base run goes on after its count.
    int32_t ExecuteChildrenFrom(size_t first);
    // ExecuteChildrenFrom(0) inline over the children [first, end) found before (they are fixed
    // once the tree is built), for the direct call of a function's body.
    static int32_t WalkStatements(CSCStatement* const* first, CSCStatement* const* end);
    // ExecuteChildren for a loop's body, inline where the body is one statement.
    int32_t ExecuteBody() {
        if (m_children.size() != 1) return ExecuteChildren();
        Count();
        return ExecuteChild(*m_children[0]);
    }
    // The same with the body's one statement (OnlyChild) and its one expression statement found
    // before (null: as ExecuteBodyOf), for the later rounds of a loop: an expression runs
    // without the dispatch over the kinds.
    int32_t ExecuteBody(CSCExpressionStatement* expression, CSCStatement* only);
    // The same for rounds that found the engine they share with the expression quiet.
    int32_t ExecuteQuietBody(CSCExpressionStatement* expression, CSCStatement* only);
    // The same by the expression's executer when it runs only the constant update (null: as
    // above).
    int32_t ExecuteBody(CSCExpressionStatement* expression, CExpressionExecuter* update);
    // ExecuteBody with the body's one statement found before (null: it has another count), for
    // the rounds of a loop.
    int32_t ExecuteBodyOf(CSCStatement* only) {
        if (!only) return ExecuteChildren();
        Count();
        return ExecuteChild(*only);
    }
    // The body's run with its statements as a loop prepared them (control_statements.cpp).
    // *quiet: whether the engine the rounds share with the body is quiet now.
    int32_t ExecuteBodySteps(script::BodySteps& steps, const bool* quiet);
    // A loop round's body in the shape its rounds found once (control_statements.cpp); quiet:
    // what *flag was found before it.
    template <typename Shape>
    int32_t RunRoundBody(Shape, CSCExpressionStatement* body, CExpressionExecuter* update, script::BodySteps& steps,
                         bool quiet, const bool* flag);
    // The body's one statement, null when it has none or several. The children are fixed once the
    // tree is built.
    CSCStatement* OnlyChild() const { return m_children.size() == 1 ? m_children[0] : nullptr; }
    // The children, for the statements that pick among them (branches, cases).
    const script::StatementList& Children() const { return m_children; }
    // A branch's or a case's run (ExecuteChild of a statement of that kind).
    static int32_t ExecuteBranch(CSCStatement& branch) { return branch.ExecuteBody(); }
    // The same with the branch's one statement found before (OnlyChild; null: it has another
    // count), which runs as the walk over a body runs it.
    static int32_t ExecuteBranch(CSCStatement& branch, CSCStatement* only);
    // What that many counted base runs in a row leave, at once.
    void CountRuns(uint64_t runs);
    // One statement of a body, as its Execute runs it (inline, after the kinds it knows).
    static int32_t ExecuteChild(CSCStatement& child);
    // The same inline in the walk over a body's children, which runs it for every statement.
    static int32_t ExecuteChildInWalk(CSCStatement& child);
    // Makes this the engine's current statement and counts the execution. Inline: every block
    // and loop round pays it.
    void Count() {
        if (!m_engine) return;
        m_engine->currentStatement = this;
        m_lastExecution = ++m_engine->executionCounter;
    }
    // The debugger hook of the leaf statements around Work. The cheap test inline: without
    // breakpoint and without an attached dialog nothing can stop.
    int32_t ExecuteHooked() {
        if (!HookNeeded()) return Work();
        if (m_engine->unwinding) return script::kExecFailed;
        return ExecuteStoppable();
    }
    // Whether the hook has anything to do: a stop is possible, or an aborted stop unwinds.
    bool HookNeeded() const {
        const script::StepState* e = m_engine;
        if (!e || e->quiet) return false;
        return e->unwinding || (!e->debuggingOff && e->debugger && (m_breakpoint || DialogAttached(*e)));
    }
    // The leaf statement's own action.
    virtual int32_t Work() { return script::kExecCompleted; }

private:
    // The script object a looked-up head's look-up goes on in (ResolveHeadObject's); null for none.
    ISCTreeObject* HeadScope(const platform::String& head);
    // The engine's own debugger answers through its flag, any other one through a call.
    static bool DialogAttached(const script::StepState& e) {
        return e.attachedOwner == e.debugger ? *e.attached : e.debugger->IsAttached();
    }
    // The rest of the hook, once a stop is possible.
    int32_t ExecuteStoppable();
    // Runs Work with the step mode at "running" and puts single step back afterwards.
    int32_t StepOver();
    // The last execution of the function that step-out compares; a statement without function
    // uses its own, so a step out at object level stops at the next object-level statement.
    uint64_t StepOutReference() const;
    // How a value found for a name may be kept.
    enum class Keep : uint8_t {
        No,      // may change: a by-reference parameter, or what one may hide
        Quiet,   // kept, but Resolve does not report it stable
        Stable,  // kept and reported stable
    };
    struct CacheEntry {
        CNValue* value;  // one reference held for the cache
        bool stable;
    };

    // Steps 2.5 and 2.6 of the plain-name look-up: the statement's own declaration or a
    // declared variable of the scopes below the function; *keep says how it may be kept.
    CNValue* FindDeclared(const platform::String& name, Keep* keep);
    // The parameter or variable that the function declares itself under name; null when none.
    CSCDeclareStatement* FindInFunction(const platform::String& name);
    // The variable steps of the look-up in order: declared in the scopes, in the function, at
    // object level; null when none answers.
    CNValue* FindVariableValue(const platform::String& name, Keep* keep);
    // A new value holding the object of script (null object for a null script).
    static CNValue* NewObjectValue(ISCTreeObject* script);
    // Enters value under key with one reference for the cache (an existing entry stays).
    void Remember(const platform::String& key, CNValue* value, bool stable);
    // Resolve of a plain name; *kept (not null) tells whether the cache now holds the answer.
    CNValue* ResolvePlain(const platform::String& name, bool* stable, bool* kept);

    // Replaces both texts (either may view the old ones).
    void StoreTexts(std::u16string_view text1, std::u16string_view text2);
    // The block of the texts, if owned.
    void FreeTexts();
    // The size the owned block was made at.
    size_t OwnedTextsSize() const;
    const script::StatementTexts* Whole() const { return static_cast<const script::StatementTexts*>(m_texts); }
    const script::SharedTexts* Shared() const { return static_cast<const script::SharedTexts*>(m_texts); }
    // Text2 when it is held in one piece; empty when shared.
    std::u16string_view Text2() const {
        if (!m_texts || m_textsShared) return {};
        return {Whole()->Text2(), Whole()->length2};
    }

    // The small fields together, so that they fill two words: a script holds many statements.
    script::StatementKind m_kind = script::StatementKind::Base;
    bool m_opensScope : 1 = false;
    bool m_breakpoint : 1 = false;
    bool m_textsOwned : 1 = false;

protected:
    // The flags of the kinds below, here where the word has room.
    bool m_resultRead : 1 = true;           // expression
    bool m_expressionSet : 1 = false;       // expression
    bool m_parameter : 1 = false;           // declaration
    bool m_byReference : 1 = false;         // declaration
    bool m_referenceParameter : 1 = false;  // function
    bool m_valueUnbound : 1 = false;        // declaration
    bool m_walkedRounds : 1 = false;        // loop: a part can never run as a number program

private:
    bool m_textsShared : 1 = false;

private:
    int32_t m_lastPosition = std::numeric_limits<int32_t>::min();
    int32_t m_firstPosition = std::numeric_limits<int32_t>::max();
    int32_t m_line = -1;
    // Null: both texts empty. A text1 without text2 that is one of the parser's fixed words uses
    // a common block. Otherwise the block is the statement's own: StatementTexts with text2
    // after it, then text1 unless it is a fixed word or the end of text2; or, when shared,
    // SharedTexts with text1 after it.
    const void* m_texts = nullptr;
    CSCStatement* m_parent = nullptr;
    CSCFunctionStatement* m_function = nullptr;
    ISCTreeObject* m_object = nullptr;
    uint64_t m_lastExecution = std::numeric_limits<uint64_t>::max();
    script::StepState* m_engine;
    script::StatementList m_children;
    struct Maps {
        DeclaredNames declared;
        // Names whose value never changes for this statement, each holding one reference; a
        // dotted name maps to the value of its first part.
        std::map<platform::String, CacheEntry> nameCache;
    };
    // Made on first use: most statements open no scope and many never run, and an empty map
    // costs a statement as much as a pointer six times over.
    std::unique_ptr<Maps> m_maps;
    Maps& MakeMaps() {
        if (!m_maps) m_maps = std::make_unique<Maps>();
        return *m_maps;
    }
};

// Does nothing; the compiler puts one after each function's closing brace so a stop there is
// possible.
class CSCNOPStatement : public CSCStatement {
public:
    explicit CSCNOPStatement(script::StepState* engine);
    int32_t Execute() override { return ExecuteHooked(); }
};

// A `var` declaration, or a parameter (held by its function's parameter record).
class CSCDeclareStatement : public CSCStatement {
public:
    // The value starts as the number 0; no initializer.
    explicit CSCDeclareStatement(script::StepState* engine);
    ~CSCDeclareStatement() override;

    // Evaluates the initializer (which assigns the variable by name); 1 when it failed.
    int32_t Execute() override { return ExecuteHooked(); }
    // Execute without the virtual call and the hook's frame, for the blocks and loops that hold
    // the statement: an initializer whose executer is made runs straight into the value.
    int32_t Run() {
        if (!m_executer || m_runsOnce || m_postfix.IsEmpty() || HookNeeded()) return Execute();
        m_executer->SetRunsOnce(false);
        return m_executer->Evaluate(this, GetValue()) ? script::kExecCompleted : script::kExecFailed;
    }
    int32_t Reset() override;

    // The initializer's postfix (empty: none) and the error sink of its executer; the script
    // object must be set first.
    void SetInitializer(script::Postfix postfix, CQMTokenizer* errorSink);
    // The same from the places of the tokens (the compile's way: no list is made).
    void SetInitializerOrder(script::PostfixOrder postfix, CQMTokenizer* errorSink);
    // Null for a by-reference parameter outside a call.
    // Made on first use: most parameters of a project are never bound.
    CNValue* GetValue() const {
        if (!m_value && !m_valueUnbound) m_value = new CNValue(0.0);
        return m_value;
    }
    // Replaces the value (by-reference binding): the old one is released, value (null allowed)
    // gets one reference.
    void SetValue(CNValue* value);
    // Whether this is a by-reference parameter, whose value each call rebinds; false for a
    // `var` and a by-value parameter, whose value object stays for the declaration's life.
    bool IsByReference() const { return m_byReference; }
    // Whether this is a parameter (the script object binds it at each call); false for a `var`.
    bool IsParameter() const { return m_parameter; }
    // Makes this a parameter, by reference or by value.
    void MarkParameter(bool byReference) {
        m_parameter = true;
        m_byReference = byReference;
    }
    // Lets go of the initializer's executer and the names it kept in its run; a later run
    // makes them again. An object-level initializer runs once, and a project holds many.
    void DropInitializerCache() {
        m_executer.reset();
        DropNameCache();
        m_postfix.Repack();
    }
    // The initializer's number program once it is ready for this declaration, as Work runs it
    // first into the value; null otherwise (within ExecuteOnce too).
    const CExpressionExecuter::NumberProgram* GetReadyNumbers() const {
        return m_executer && !m_runsOnce ? m_executer->GetReadyNumbers(this) : nullptr;
    }
    // Execute for an initializer that runs once, its executer let go of afterwards (an
    // object-level one at start): it is evaluated without building a compiled form.
    int32_t ExecuteOnce() {
        m_runsOnce = true;
        const int32_t r = Execute();
        m_runsOnce = false;
        DropInitializerCache();
        return r;
    }
    // Whether the run once stores a plain literal initializer (`var x = 5;`) straight, without
    // an executer; on by default. The differential tests turn it off to compare with the loop.
    static void SetLiteralStoreEnabled(bool on);

protected:
    int32_t Work() override;

private:
    // The run of `name = literal` for the declaration's own name, as the loop would run it;
    // false, with nothing done, for any other initializer.
    bool StoreLiteral();
    // Keeps the sink after a store and gives an executer already made the new list.
    void TakeErrorSink(CQMTokenizer* errorSink);

    // Starts as the number 0 (made when asked for); null after a by-reference unbinding.
    mutable CNValue* m_value = nullptr;
    script::PackedPostfix m_postfix;
    CQMTokenizer* m_errorSink = nullptr;
    // Made at the first run of a non-empty initializer: parameters and plain `var`s never need one.
    std::unique_ptr<CExpressionExecuter> m_executer;
    bool m_runsOnce = false;  // within ExecuteOnce
};

// A `function` or `event`: its body is its children; it opens the scope of its parameters.
class CSCFunctionStatement : public CSCStatement {
public:
    struct Parameter {
        std::unique_ptr<CSCDeclareStatement> declaration;
        platform::String name;
        bool byReference = false;
    };

    explicit CSCFunctionStatement(script::StepState* engine);
    ~CSCFunctionStatement() override;

    // Appends a parameter record owning the declaration; false for a null declaration.
    bool AddParameter(CSCDeclareStatement* declaration, const platform::String& name, bool byReference);
    // From the small blocks: most functions have a parameter or two.
    using Parameters = std::vector<Parameter, base::SmallBlockAllocator<Parameter>>;
    const Parameters& GetParameters() const { return m_parameters; }
    // Whether a parameter is by reference: only those are unbound after a call.
    bool HasReferenceParameter() const { return m_referenceParameter; }
    // The value `return` stores; starts as the number 0. Made on first use: most functions of a
    // project never run.
    CNValue* GetResult() const {
        if (!m_result) m_result = new CNValue(0.0);
        if (m_returnedKind != CNValue::Kind::None) WriteReturned();
        return m_result;
    }
    // A return whose value is a plain number or bool leaves it here instead of storing it; the
    // result takes it the moment anybody asks for it.
    void LeaveReturned(CNValue::Kind kind, double number) {
        m_returnedKind = kind;
        m_returnedNumber = number;
    }
    // A value delivered into the result is the latest: one a nested run of the function's return
    // (a recursive call inside the expression) left meanwhile must not replace it.
    void DropReturned() { m_returnedKind = CNValue::Kind::None; }
    // A return's status from its evaluation's answer (given: below 0 failed, above 0 a plain
    // number or bool to leave here, 0 delivered into the result).
    int32_t ReturnedFrom(int given, CNValue::Kind kind, double number) {
        if (given < 0) return script::kExecFailed;
        if (given > 0) {
            LeaveReturned(kind, number);
        } else {
            DropReturned();
        }
        return script::kExecReturn;
    }
    // For a caller that reads the returned value right after the body: the number or bool, taken
    // without storing it (nothing reads the result before the next return stores into it, and a
    // store leaves a plain scalar, which what is read is); false when the value is in the result.
    bool TakeReturned(CNValue::Kind& kind, double& number) {
        if (m_returnedKind == CNValue::Kind::None) return false;
        kind = m_returnedKind;
        number = m_returnedNumber;
        m_returnedKind = CNValue::Kind::None;
        return true;
    }
    // The result as it is, for a caller about to run the body: no return's value is left over
    // then, as every caller of a body takes what its return left.
    CNValue* ResultBeforeBody() const {
        if (!m_result) m_result = new CNValue(0.0);
        return m_result;
    }
    // Execute without the virtual call, for the script object that calls the function.
    int32_t RunBody();
    // Whether the body begins with a statement other than a return (fixed once compiled): its
    // run is then the walk of its children from the first (RunWalkedBody).
    bool BeginsWithoutReturn() const {
        const CSCStatement* first = GetChild(0);
        return !first || first->GetKind() != script::StatementKind::Return;
    }
    // RunBody of a body that begins without a return, for a caller that found so once: the walk
    // of the children inline in the call, which spares the call a frame of its own, over the
    // body's statements as the caller kept them (Body).
    [[gnu::always_inline]] int32_t RunWalkedBody(CSCStatement* const* first, CSCStatement* const* end) {
        Count();
        return WalkStatements(first, end);
    }
    // The body's statements, fixed once compiled, for a caller that keeps where they are.
    const script::StatementList& Body() const { return Children(); }
    // For a caller that runs the body itself: the return a body begins with, when no parameter
    // is by reference (neither changes once compiled); null otherwise. Its number program may run
    // in place of the body while nothing can stop (QuickReturnOf); after it, CountQuickReturn
    // leaves the execution counter, the last executions and the current statement as the walk
    // of the body leaves them.
    CSCReturnStatement* GetQuickReturn() const;
    const CExpressionExecuter::NumberProgram* QuickReturnOf(const CSCReturnStatement& first) const;
    // first: the return GetQuickReturn gave, which the caller keeps.
    void CountQuickReturn(CSCReturnStatement& first);
    // For the same caller: whether the body is only the closing stop, when no parameter is by
    // reference. While nothing can stop, its walk only counts the function (CountQuickEmpty).
    bool HasQuickEmptyBody() const;
    void CountQuickEmpty() { Count(); }

private:
    void WriteReturned() const {
        const CNValue::Kind kind = m_returnedKind;
        m_returnedKind = CNValue::Kind::None;
        script::WriteLeftScalar(*m_result, kind, m_returnedNumber);
    }

    mutable CNValue* m_result = nullptr;
    mutable CNValue::Kind m_returnedKind = CNValue::Kind::None;  // None: nothing left
    double m_returnedNumber = 0.0;
    Parameters m_parameters;
};

// An expression evaluated for its effect; its result stays for the statements that read it
// (conditions, selectors).
class CSCExpressionStatement : public CSCStatement {
public:
    explicit CSCExpressionStatement(script::StepState* engine);
    ~CSCExpressionStatement() override;

    // Evaluates into the result; 1 when it failed or there is no expression.
    int32_t Execute() override { return ExecuteHooked(); }
    int32_t Reset() override;

    // The postfix and the error sink; the executer is made from them and the script object at
    // the first run. The script object must be set first.
    void SetExpression(script::Postfix postfix, CQMTokenizer* errorSink);
    // The same from the places of the tokens (the compile's way: no list is made).
    void SetExpressionOrder(script::PostfixOrder postfix, CQMTokenizer* errorSink);
    // Starts as the number 0; made on first use, since a statement of its own never reads it.
    CNValue* GetResult() const {
        CNValue* const result = ResultHolder();
        if (m_pendingKind != CNValue::Kind::None) WritePending();
        return result;
    }
    // For a loop that runs the statement in place: the plain number or bool (kind) its run stores
    // as the result, written only when the result is next asked for (most rounds nobody does).
    void LeaveResultPending(CNValue::Kind kind, double number) {
        m_pendingKind = kind;
        m_pendingNumber = number;
    }
    // For a statement of its own, whose value nobody reads: the value is not copied out (a text
    // appended to in a loop would be copied whole every round).
    void LeaveResultUnset() { m_resultRead = false; }
    // Null before SetExpression.
    CExpressionExecuter* GetExecuter() const { return m_executer ? m_executer.get() : MakeExecuter(); }
    // The expression's number program when it is ready for this statement (null otherwise) and
    // what Work evaluates into: the loops run such statements as their programs.
    const CExpressionExecuter::NumberProgram* GetReadyNumbers() const {
        return m_executer && GetKind() == script::StatementKind::Expression ? m_executer->GetReadyNumbers(this)
                                                                            : nullptr;
    }
    CNValue* GetEvaluationTarget() const { return m_resultRead ? GetResult() : nullptr; }
    // Whether the expression, once run, turned out to have no number program and never will
    // (its executer runs the tree straight); false before the first run.
    bool RunsAsTree() const { return m_executer && m_executer->WritesWholeResult(this); }
    bool ReadsResult() const { return m_resultRead; }
    // The executer when the statement's run is only its executer's constant update and nobody
    // reads its result (a loop's body of that one line); null otherwise.
    CExpressionExecuter* GetConstantUpdateExecuter() const {
        return m_executer && !m_resultRead && GetKind() == script::StatementKind::Expression &&
                       m_executer->RunsOnlyConstantUpdate(this)
                   ? m_executer.get()
                   : nullptr;
    }
    // Run of such a statement by that executer, for the later rounds of its loop, which found the
    // nesting depth below the limit.
    int32_t RunConstantUpdate(CExpressionExecuter& executer) {
        if (HookNeeded()) return Execute();
        return executer.EvaluateConstantUpdate(this) ? script::kExecCompleted : script::kExecFailed;
    }
    // The same with the rounds' kept hold on the owner, let go before a run of another kind.
    int32_t RunConstantUpdate(CExpressionExecuter& executer, CExpressionExecuter::KeptOwner& kept) {
        if (HookNeeded()) {
            if (kept.object) kept.Drop();
            return Execute();
        }
        return executer.EvaluateConstantUpdate(this, kept) ? script::kExecCompleted : script::kExecFailed;
    }
    // Execute without the virtual call, for the loops and blocks that hold the statement.
    int32_t Run() {
        if (GetKind() != script::StatementKind::Expression || HookNeeded()) return Execute();
        return Work();
    }
    // Run inline, for the rounds of a loop whose body is this one statement.
    [[gnu::always_inline]] int32_t RunInRound() {
        if (GetKind() != script::StatementKind::Expression || HookNeeded()) return Execute();
        return WorkInline();
    }
    // RunInRound of an expression statement for rounds that found its engine quiet: no hook
    // has anything to do.
    [[gnu::always_inline]] int32_t RunInQuietRound() { return WorkInline(); }
    // Run of a statement whose value is taken as it comes (a condition, a selector): 1 when it is
    // a plain number or bool, given in kind and number and left pending as the result, which the
    // run would store; 0 when it is in the result; -1 the run failed.
    [[gnu::always_inline]] int RunScalar(CNValue::Kind& kind, double& number) {
        if (GetKind() != script::StatementKind::Expression || !m_resultRead || HookNeeded())
            return Run() == script::kExecCompleted ? 0 : -1;
        CExpressionExecuter* executer = GetExecuter();
        if (!executer) return -1;
        // A tree's run writes the whole result or gives a scalar: a number left pending by the
        // last run need not be written first.
        CNValue* const result = executer->WritesWholeResult(this) ? ResultHolder() : GetResult();
        const int given = executer->EvaluateScalar(this, result, kind, number);
        if (given > 0) {
            LeaveResultPending(kind, number);
        } else if (given == 0) {
            // The value just delivered is the latest: one that a nested run of this statement (a
            // recursive call inside the expression) left pending meanwhile must not replace it.
            m_pendingKind = CNValue::Kind::None;
        }
        return given;
    }
    // Run of a condition with its verdict: 1 it holds (every element true; an empty value counts
    // as true), 0 it does not, -1 the run failed.
    int RunVerdict() {
        CNValue::Kind kind = CNValue::Kind::None;
        double number = 0.0;
        const int given = RunScalar(kind, number);
        if (given < 0) return -1;
        if (given == 0) return GetResult()->IsTrue(CNValue::TruthMode::All) ? 1 : 0;
        // What the result's truth gives for the number or bool (NaN: true).
        return number != 0.0 ? 1 : 0;
    }

protected:
    CSCExpressionStatement(script::StepState* engine, script::StatementKind kind);
    // The expression's number program once it is ready for this statement, whatever its kind;
    // null otherwise.
    const CExpressionExecuter::NumberProgram* GetOwnReadyNumbers() const {
        return m_executer ? m_executer->GetReadyNumbers(this) : nullptr;
    }
    // Inline and final: the hook of Execute calls it directly.
    int32_t Work() final { return WorkInline(); }
    // Work inline where every round of a loop runs it (RunInRound).
    [[gnu::always_inline]] int32_t WorkInline() {
        CExpressionExecuter* executer = GetExecuter();
        if (!executer) return script::kExecFailed;
        CNValue* const into = !m_resultRead                                ? nullptr
                              : GetKind() == script::StatementKind::Return ? ReturnTarget()
                                                                           : GetResult();
        return executer->Evaluate(this, into) ? script::kExecCompleted : script::kExecFailed;
    }

    // Whether there is an expression to evaluate ("return;" has none).
    bool HasExpression() const { return !m_postfix.IsEmpty(); }
    // Where a return's value goes: its function's result, which nothing reads before the next
    // return and which a value is written into only once it is complete, so a recursive call
    // inside the expression cannot meet it half made; without function or expression, the
    // statement's own value, which the return then copies.
    CNValue* ReturnTarget() const {
        CSCFunctionStatement* const function = GetFunction();
        return function && HasExpression() ? function->GetResult() : GetResult();
    }

private:
    // The executer of the expression set, made on first use: most handlers of a project never
    // run in a session. Null before SetExpression.
    CExpressionExecuter* MakeExecuter() const;
    // Keeps the sink after a store and gives an executer already made the new list.
    void TakeErrorSink(CQMTokenizer* errorSink);
    // The result's value as it is, made on first use, a pending number or bool not written.
    CNValue* ResultHolder() const {
        if (!m_result) m_result = new CNValue(0.0);
        return m_result;
    }
    // Stores the pending number or bool into the result as an operator's result arrives
    // (detail::StoreScalar); inline, as a loop's condition leaves one every round.
    void WritePending() const {
        const CNValue::Kind kind = m_pendingKind;
        m_pendingKind = CNValue::Kind::None;
        script::WriteLeftScalar(*m_result, kind, m_pendingNumber);
    }

    mutable CNValue* m_result = nullptr;
    mutable CNValue::Kind m_pendingKind = CNValue::Kind::None;  // None: nothing pending
    double m_pendingNumber = 0.0;
    mutable script::PackedPostfix m_postfix;
    CQMTokenizer* m_errorSink = nullptr;
    mutable std::unique_ptr<CExpressionExecuter> m_executer;
};

// Inline in the rounds of a loop, whose every round runs it: the round calls the statement's run
// straight.
[[gnu::always_inline]] inline int32_t CSCStatement::ExecuteBody(CSCExpressionStatement* expression,
                                                                CSCStatement* only) {
    if (!expression) return ExecuteBodyOf(only);
    Count();
    return expression->RunInRound();
}

// The same for rounds that found the engine of the loop and its body quiet.
[[gnu::always_inline]] inline int32_t CSCStatement::ExecuteQuietBody(CSCExpressionStatement* expression,
                                                                     CSCStatement* only) {
    if (!expression) return ExecuteBodyOf(only);
    Count();
    return expression->RunInQuietRound();
}

inline int32_t CSCStatement::ExecuteBody(CSCExpressionStatement* expression, CExpressionExecuter* update) {
    if (!update) return ExecuteBody(expression, expression);
    Count();
    return expression->RunConstantUpdate(*update);
}

// `return` with or without a value: copies it into the function's result and answers the
// return code.
class CSCReturnStatement final : public CSCExpressionStatement {
public:
    explicit CSCReturnStatement(script::StepState* engine);
    int32_t Execute() override { return Run(); }
    // The expression's number program once it is ready; null otherwise.
    const CExpressionExecuter::NumberProgram* GetReturnNumbers() const { return GetOwnReadyNumbers(); }
    // Execute inline: a number of the expression's program goes straight into the function's
    // result, as the copy of this statement's value would leave it; a check that fails has
    // changed nothing and the evaluation runs.
    int32_t Run() { return RunInWalk(); }
    // Run inline, for the walk over a body's children.
    [[gnu::always_inline]] int32_t RunInWalk() {
        CSCFunctionStatement* const function = GetFunction();
        if (function && !HookNeeded()) {
            // A tree's run, the usual return of calls and texts, has no number program to try.
            if (RunsAsTree() && ReadsResult()) return RunTree(*function);
            if (const CExpressionExecuter::NumberProgram* program = GetOwnReadyNumbers()) {
                if (script::StepState* e = GetEngine()) e->currentStatement = this;
                if (RunProgram(*program, *function)) return script::kExecReturn;
            }
            return RunUnhooked(*function);
        }
        return RunEvaluated();
    }

private:
    // The evaluation into this statement's value, copied into the function's result.
    int32_t RunEvaluated();
    // RunEvaluated for a return of a function whose hook has nothing to do.
    int32_t RunUnhooked(CSCFunctionStatement& function);
    // RunUnhooked of an expression whose executer runs its tree straight, its result read.
    int32_t RunTree(CSCFunctionStatement& function);
    // The expression's ready program run as the return stores its value into the function's
    // result: a plain number or bool it gives or copies is left with the function instead
    // (LeaveReturned), as a tree's is. False, with nothing done, where the program declines.
    static bool RunProgram(const CExpressionExecuter::NumberProgram& program, CSCFunctionStatement& function);
    // RunProgram of a program that is no copy of a name holding a plain number.
    static bool RunOtherProgram(const CExpressionExecuter::NumberProgram& program, CSCFunctionStatement& function);
};

// A `{ ... }` block with its own scope.
class CSCBraceStatement : public CSCStatement {
public:
    explicit CSCBraceStatement(script::StepState* engine);
};

// Final: a body's walk runs it without the virtual calls (ExecuteChild).
class CSCBreakStatement final : public CSCStatement {
public:
    explicit CSCBreakStatement(script::StepState* engine);
    int32_t Execute() override { return ExecuteHooked(); }

protected:
    int32_t Work() override { return script::kExecBreak; }
};

class CSCContinueStatement : public CSCStatement {
public:
    explicit CSCContinueStatement(script::StepState* engine);
    int32_t Execute() override { return ExecuteHooked(); }

protected:
    int32_t Work() override { return script::kExecContinue; }
};

// `while (condition)`: the body is its children.
class CSCWhileStatement : public CSCStatement {
public:
    explicit CSCWhileStatement(script::StepState* engine);
    // 1 without a condition.
    int32_t Execute() override;
    void CollectLines(script::LineMap& lines) override;
    // Owned; replaces (and deletes) an earlier one.
    void SetCondition(CSCExpressionStatement* condition) { m_condition.reset(condition); }
    CSCExpressionStatement* GetCondition() const { return m_condition.get(); }

private:
    // The rounds once the number programs had their chances: the plain walk.
    int32_t RunRounds(bool inPlace);

    std::unique_ptr<CSCExpressionStatement> m_condition;
    script::KeptNumberRounds m_keptRounds;
};

// `for (init; condition; step)`: the body is its children; the condition may be missing.
class CSCForStatement : public CSCStatement {
public:
    explicit CSCForStatement(script::StepState* engine);
    int32_t Execute() override;
    void CollectLines(script::LineMap& lines) override;
    // Owned; null: the loop runs until break, return or a failure.
    void SetCondition(CSCExpressionStatement* condition) { m_condition.reset(condition); }
    CSCExpressionStatement* GetCondition() const { return m_condition.get(); }
    // Owned; false for a null statement.
    bool AddInit(CSCStatement* statement);
    bool AddStep(CSCStatement* statement);

private:
    // The step statements in order from first, inPlace as their programs where they can be; 1
    // when one of them did not complete.
    int32_t RunSteps(size_t first, bool inPlace);
    // The steps as the next parts of the loop; false when one cannot be.
    bool AddSteps(script::NumberLoop& loop) const;
    // Whether a part (the condition, a statement of the body, a step) can never be one.
    bool PartsNeverNumbers() const;
    // The rounds once the number programs had their chances: the plain walk.
    int32_t RunRounds(bool inPlace);
    // The rounds of "for (...; i < n; i++) obj.X = obj.X op c" with the update's owner kept held
    // (RunRounds found the shape).
    int32_t RunKeptRounds(const script::KeptRounds& rounds, bool inPlace);

    std::unique_ptr<CSCExpressionStatement> m_condition;
    std::vector<std::unique_ptr<CSCStatement>> m_init;
    std::vector<std::unique_ptr<CSCStatement>> m_steps;
    script::KeptNumberRounds m_keptRounds;
};

// One branch of an if chain: the condition (null for `else`) and the body as children.
class CSCIfStatement : public CSCStatement {
public:
    explicit CSCIfStatement(script::StepState* engine);
    void CollectLines(script::LineMap& lines) override;
    void SetCondition(CSCExpressionStatement* condition) { m_condition.reset(condition); }
    // Null for the `else` branch.
    CSCExpressionStatement* GetCondition() const { return m_condition.get(); }

private:
    std::unique_ptr<CSCExpressionStatement> m_condition;
};

// An if chain; its children are the branches in source order (other children are skipped).
class CSCIfElseIfStatement : public CSCStatement {
public:
    explicit CSCIfElseIfStatement(script::StepState* engine);
    int32_t Execute() override;
    // The run from the branch that is child first on: the verdicts of the branches before it
    // were taken already (a number loop hands back there).
    int32_t ExecuteFrom(size_t first);

private:
    // One branch as the chain's run reads it, with a test that is one comparison of two slots, or
    // of a slot and a constant, taken once from its condition's ready program: the program's
    // verdict worked out from the comparison itself. The tests end in one of their own (End), so
    // that the run tells every kind apart by one dispatch.
    struct Test {
        // How the run decides the test: the comparison of the slot left with the constant or with
        // the slot right, the condition's own run, or none.
        enum class Decide : uint8_t {
            EqualConstant,
            NotEqualConstant,
            GreaterConstant,
            GreaterEqualConstant,
            LessConstant,
            LessEqualConstant,
            Equal,
            NotEqual,
            Greater,
            GreaterEqual,
            Less,
            LessEqual,
            Statement,  // not planned (yet) as a comparison: the condition runs itself
            Else,       // no condition
            End,        // past the last branch
            // The same comparisons of the last test, which only the End follows: one that does
            // not hold ends the run without the End's dispatch (LastOf).
            LastEqualConstant = 0x10,
            LastNotEqualConstant,
            LastGreaterConstant,
            LastGreaterEqualConstant,
            LastLessConstant,
            LastLessEqualConstant,
            LastEqual,
            LastNotEqual,
            LastGreater,
            LastGreaterEqual,
            LastLess,
            LastLessEqual,
        };
        static constexpr Decide LastOf(Decide comparison) {
            return static_cast<Decide>(static_cast<uint8_t>(comparison) |
                                       static_cast<uint8_t>(Decide::LastEqualConstant));
        }
        Decide decide = Decide::Statement;
        CNValue::Kind kind = CNValue::Kind::Bool;  // of the condition's result
        bool planned = false;                      // its program was looked at
        CNValue* const* left = nullptr;
        CNValue* const* right = nullptr;
        double constant = 0.0;
        CSCStatement* branch = nullptr;
        CSCStatement* only = nullptr;  // the branch's one statement; null: it has none or several
        CSCExpressionStatement* condition = nullptr;
    };
    // The branches in order into m_tests, then the End, read once: the children are fixed once
    // the tree is built. The first run reads them, then runs.
    void ReadTests();
    int32_t ReadTestsAndRun();
    // The comparison of the condition's ready program, if it is one (program null: not ready).
    static void PlanTest(Test& test, const CExpressionExecuter::NumberProgram* program);
    // The verdict of a test planned as one comparison; -1, with nothing done, where the condition
    // has to run itself.
    static int ComparisonVerdict(const Test& test);
    // Whether planned comparisons decide while the chain's engine is e; DecidedVerdict is then
    // ComparisonVerdict without asking again.
    static bool ComparisonsDecide(const script::StepState* e);
    static int DecidedVerdict(const Test& test);
    // The verdict of the condition's own run (by its ready program where it has one), planned
    // first where it was not; -1 the run failed.
    static int StatementVerdict(Test& test, bool inPlace);
    // The branch whose test held, or the `else`.
    static int32_t RunBranch(const Test& test);
    // The tests from test on, the first of them one with a condition its plan did not decide.
    static int32_t RunFrom(Test* test, bool inPlace);
    // The tests from the first where the planned comparisons do not decide (or not read yet).
    int32_t RunUndecided();

    std::vector<Test> m_tests;  // empty before the first run
};

// One `case` (or `default`, value "#N/A#") of a switch; the body is its children.
class CSCCaseStatement : public CSCStatement {
public:
    explicit CSCCaseStatement(script::StepState* engine);
    const CNValue& GetCaseValue() const { return m_caseValue; }
    void SetCaseValue(const CNValue& value) {
        m_caseValue = value;
        m_numberLabel = value.GetElementCount() == 1 && value.GetDimensionCount() == 1 && value.IsNumberAt(0);
    }
    // Whether the value is one number, which a selected number is compared with as two numbers
    // are under ==, straight from the label.
    bool IsNumberLabel() const { return m_numberLabel; }
    double LabelNumber() const { return m_caseValue.GetNumber(0); }

private:
    CNValue m_caseValue;  // none: the default case
    bool m_numberLabel = false;
};

// `switch (selector)`: its children are the cases (other children are skipped).
class CSCSwitchCaseStatement : public CSCStatement {
public:
    explicit CSCSwitchCaseStatement(script::StepState* engine);
    // 1 without a selector.
    int32_t Execute() override;
    void CollectLines(script::LineMap& lines) override;
    void SetSelector(CSCExpressionStatement* selector) { m_selector.reset(selector); }
    CSCExpressionStatement* GetSelector() const { return m_selector.get(); }
    // Not owned: the default case is also one of the children.
    void SetDefaultCase(CSCCaseStatement* defaultCase) { m_default = defaultCase; }
    CSCCaseStatement* GetDefaultCase() const { return m_default; }
    // Whether a selected number meets every label as a number: each child a case of one number,
    // but for the default of none, which no number meets, and which is the last case or ends in
    // a break (so that running it alone and falling into it give the same).
    bool HasOnlyNumberLabels() const;
    // The same for a selected text: each child a case of one text, but for such a default.
    bool HasOnlyTextLabels() const;
    // The rest of a run whose case at child answered r: on into the later cases where it
    // completed; what the switch answers (a number loop hands back inside a case).
    int32_t ExecuteAfterCase(size_t child, int32_t r);

private:
    // One case as the label match reads it: its place among the children and its label's one
    // element (null: a label of another shape, compared as a whole).
    struct Label {
        CSCCaseStatement* statement;
        uint32_t child;
        bool numberLabel;
        const CNValue::ELEMENT* element;
    };
    // The cases in order, read once: the children and their labels are fixed once the tree is
    // built.
    const std::vector<Label>& Labels();
    // Whether every label is one of one element of that kind, but for a default as above.
    bool HasOnlyLabelsOf(CNValue::Kind kind) const;
    // The run from the case that is child first on, falling through every later child.
    int32_t RunFrom(size_t first);

    std::unique_ptr<CSCExpressionStatement> m_selector;
    CSCCaseStatement* m_default = nullptr;
    std::vector<Label> m_labels;
    bool m_labelsRead = false;
};

// Inline in Run: the return of a call or a text costs one function less (15 instructions).
[[gnu::always_inline]] inline int32_t CSCReturnStatement::RunTree(CSCFunctionStatement& function) {
    // The executer taken before the store of the current statement, which it could not be
    // known apart from.
    CExpressionExecuter* const executer = GetExecuter();
    if (script::StepState* e = GetEngine()) e->currentStatement = this;
    // A plain number or bool is left with the function for its caller, as RunUnhooked leaves it.
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
    const int given = executer->EvaluateTreeScalar(this, function.GetResult(), kind, number);
    return function.ReturnedFrom(given, kind, number);
}

inline int32_t CSCFunctionStatement::RunBody() {
    Count();
    // A body that begins with its return ends there, as the walk of the children would.
    CSCStatement* first = GetChild(0);
    if (first && first->GetKind() == script::StatementKind::Return)
        return static_cast<CSCReturnStatement*>(first)->Execute();
    return ExecuteChildrenFrom(0);
}

inline CSCReturnStatement* CSCFunctionStatement::GetQuickReturn() const {
    CSCStatement* first = GetChild(0);
    if (m_referenceParameter || !first || first->GetKind() != script::StatementKind::Return) return nullptr;
    return static_cast<CSCReturnStatement*>(first);
}

inline const CExpressionExecuter::NumberProgram* CSCFunctionStatement::QuickReturnOf(
    const CSCReturnStatement& first) const {
    const script::StepState* e = GetEngine();
    return e && !e->quiet ? nullptr : first.GetReturnNumbers();
}

inline bool CSCFunctionStatement::HasQuickEmptyBody() const {
    return !m_referenceParameter && GetChildCount() == 1 && GetChild(0)->GetKind() == script::StatementKind::NOP;
}

[[gnu::always_inline]] inline void CSCFunctionStatement::CountQuickReturn(CSCReturnStatement& first) {
    Count();
    if (script::StepState* e = GetEngine()) e->currentStatement = &first;
}

inline int32_t CSCStatement::ExecuteChild(CSCStatement& child) { return ExecuteChildInWalk(child); }

[[gnu::always_inline]] inline int32_t CSCStatement::WalkStatements(CSCStatement* const* first,
                                                                   CSCStatement* const* end) {
    // The children are fixed once the tree is built, so the walk keeps its own place in their
    // array: a recursive call that runs this same statement meanwhile walks its own. The returns
    // and if chains that most such bodies are made of are told apart by a test each, before the
    // other kinds' jump.
    for (CSCStatement* const* child = first; child != end; ++child) {
        CSCStatement& statement = **child;
        const script::StatementKind kind = statement.m_kind;
        int32_t r;
        if (kind == script::StatementKind::Return) [[likely]] {
            r = static_cast<CSCReturnStatement&>(statement).RunInWalk();
        } else if (kind == script::StatementKind::IfElseIf) [[likely]] {
            r = static_cast<CSCIfElseIfStatement&>(statement).CSCIfElseIfStatement::Execute();
        } else {
            r = ExecuteChildInWalk(statement);
        }
        if (r != script::kExecCompleted) return r;
    }
    return script::kExecCompleted;
}

[[gnu::always_inline]] inline int32_t CSCStatement::ExecuteBranch(CSCStatement& branch, CSCStatement* only) {
    if (!only) return branch.ExecuteChildren();
    branch.Count();
    // The usual branch of an if, a return, with its run inline as in the walk.
    return only->m_kind == script::StatementKind::Return ? static_cast<CSCReturnStatement&>(*only).RunInWalk()
                                                         : ExecuteChildInWalk(*only);
}

[[gnu::always_inline]] inline int32_t CSCStatement::ExecuteChildInWalk(CSCStatement& child) {
    // The kinds a body holds most, without the virtual call: a block runs as the base does, one
    // of a single statement without the loop over its children.
    switch (child.m_kind) {
        case script::StatementKind::Expression:
            return static_cast<CSCExpressionStatement&>(child).Run();
        case script::StatementKind::Return:
            return static_cast<CSCReturnStatement&>(child).Run();
        case script::StatementKind::Declare:
            return static_cast<CSCDeclareStatement&>(child).Run();
        case script::StatementKind::Brace:
        case script::StatementKind::If:
        case script::StatementKind::Case:
            return child.ExecuteBody();
        case script::StatementKind::IfElseIf:
            return static_cast<CSCIfElseIfStatement&>(child).CSCIfElseIfStatement::Execute();
        case script::StatementKind::Break:
            return static_cast<CSCBreakStatement&>(child).CSCBreakStatement::Execute();
        default:
            return child.Execute();
    }
}
