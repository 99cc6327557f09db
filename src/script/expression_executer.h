// CExpressionExecuter: evaluates the postfix sequence of one compiled expression over a stack of
// values: literals, names, calls, indexing, `new`, `delete`, lists, ranges, members and the
// operators, with post-increments applied at the end. Every statement that holds an expression
// owns one. Not here: parsing (expression_parser.h) and the statements that run it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/string.h"
#include "script/expression_parser.h"
#include "script/script_links.h"

class CNObject;
class CNSValue;
class CQMTokenizer;
class CSCFunctionStatement;

namespace script {
struct EvaluationFrame;
}

class CExpressionExecuter {
public:
    // Evaluations nested on one thread (script calls, setters and methods that run scripts)
    // beyond this depth fail instead of exhausting the stack.
    static constexpr int32_t kMaxNesting = 200;

    CExpressionExecuter();
    // The setup fields, as the compiler fills them (see Setup).
    CExpressionExecuter(CQMTokenizer* errorSink, ISCObject* scriptObject, const script::Postfix* postfix);
    virtual ~CExpressionExecuter();
    CExpressionExecuter(const CExpressionExecuter&) = delete;
    CExpressionExecuter& operator=(const CExpressionExecuter&) = delete;

    // The error sink (the engine's tokenizer; null: errors are neither recorded nor reported),
    // the script object of the statement (may be null) and the postfix (not owned; it must
    // outlive the executer and not change while an evaluation runs). Setting them drops what
    // the executer had worked out from the previous postfix.
    void Setup(CQMTokenizer* errorSink, ISCObject* scriptObject, const script::Postfix* postfix);
    void SetPostfix(const script::Postfix* postfix);
    const script::Postfix* GetPostfix() const { return m_postfix; }
    ISCObject* GetScriptObject() const { return m_scriptObject; }
    CQMTokenizer* GetErrorSink() const { return m_errorSink; }

    // Evaluates the postfix, resolving names through the statement (null: no name resolves),
    // and copies the one value left into *result (nothing is copied for a null result or when no
    // value is left). True on success, also without a postfix; false after a run-time error,
    // which has been recorded in the error sink and reported.
    // Inline in the statements' runs, which call it for every expression statement.
    [[gnu::always_inline]] bool Evaluate(ISCStatement* statement, CNValue* result) {
        if (statement == m_cachedStatement) {
            // A tree with no program to try first goes straight to its run.
            if (m_entry == Entry::Tree) return EvaluateTree<false>(statement, result, nullptr);
            // A property program alone: its run straight from here, the tree's behind it.
            if (m_entry == Entry::Properties)
                return RunPropertyCode(*m_properties, result) || RunProperties(statement, result, 0);
            // The number program first, without a call of its own: it needs nothing of the set-up.
            if (m_numbers) {
                if (RunNumbers(*m_numbers, result)) return true;
                NoteNumbersMissed();
            }
        }
        return EvaluatePastNumbers(statement, result);
    }

    // Evaluate for a caller that takes a plain number or bool as it is (a condition's verdict): 1
    // when the value is such a scalar, given in kind and number with *result left as it was (what
    // Evaluate would have stored there is that scalar as an operator's result arrives); 0 when the
    // value went into *result as Evaluate puts it; -1 after a failure, as Evaluate's false.
    int EvaluateScalar(ISCStatement* statement, CNValue* result, CNValue::Kind& kind, double& number) {
        ScalarOut scalar;
        if (statement == m_cachedStatement) {
            if (m_entry == Entry::Tree) {
                if (!EvaluateTree<true>(statement, result, &scalar)) return -1;
                return TakeScalar(scalar, kind, number);
            }
            if (m_numbers) {
                if (m_numbersOfValue) {
                    if (NumberValue(*m_numbers, kind, number)) return 1;
                } else if (RunNumbers(*m_numbers, result)) {
                    return 0;
                }
                NoteNumbersMissed();
            }
            // Only the general run gives a scalar out; the other programs store as they do.
            if (m_readyUpdate || m_append.target || m_direct || m_properties)
                return EvaluatePastNumbers(statement, result) ? 0 : -1;
        }
        if (!EvaluateFullyScalar(statement, result, scalar)) return -1;
        return TakeScalar(scalar, kind, number);
    }

    // Whether EvaluateScalar for statement writes its whole result whenever it gives none out
    // (the tree's run, which the programs' stores need not match).
    bool WritesWholeResult(const ISCStatement* statement) const {
        return m_entry == Entry::Tree && statement == m_cachedStatement;
    }
    // EvaluateScalar for a caller that found WritesWholeResult(statement): the tree's run, without
    // telling the entries apart again.
    int EvaluateTreeScalar(ISCStatement* statement, CNValue* result, CNValue::Kind& kind, double& number) {
        ScalarOut scalar;
        if (!EvaluateTree<true>(statement, result, &scalar)) return -1;
        return TakeScalar(scalar, kind, number);
    }
    // Whether Evaluate of statement runs only the constant update: no other program to try
    // first, the names kept for that statement. It stays so once it is.
    bool RunsOnlyConstantUpdate(const ISCStatement* statement) const {
        return m_readyUpdate && m_constantUpdate && statement == m_cachedStatement;
    }
    // Evaluate without a result for such a statement, without telling the programs apart again,
    // for a caller that found the nesting depth below kMaxNesting.
    bool EvaluateConstantUpdate(ISCStatement* statement) {
        const int quick = RunConstantUpdateShallow(*m_properties);
        return quick > 0 || RunProperties(statement, nullptr, quick);
    }
    // The straight line of an expression that reads or writes properties (compiled_expression.h).
    struct PropertyProgram;
    // A hold on the owner of a constant update that a loop's rounds keep from one update to the
    // next while nothing else runs between them: the two atomic operations of each update's own
    // hold are saved. It is let go wherever the update's own hold would have been let go with an
    // effect (see RunConstantUpdateKept), and before anything else runs.
    struct KeptOwner {
        CNObject* object = nullptr;
        int32_t releaseActsAtMost = 1;  // the object's ReleaseActsAtMost, read when it was taken
        // The program whose run an update that ended well left begun, for rounds in which only
        // the head and the step run in place until the next update (EvaluateConstantUpdateInline):
        // that update does not begin it again. Ended before anything else runs.
        PropertyProgram* openRun = nullptr;
        KeptOwner() = default;
        KeptOwner(const KeptOwner&) = delete;
        KeptOwner& operator=(const KeptOwner&) = delete;
        ~KeptOwner() { LetGo(); }
        void Drop();
        void EndOpenRun();
        // Ends the open run and lets go of the hold.
        void LetGo() {
            if (openRun) EndOpenRun();
            if (object) Drop();
        }
    };
    // EvaluateConstantUpdate for such rounds, with their kept hold.
    bool EvaluateConstantUpdate(ISCStatement* statement, KeptOwner& kept) {
        const int quick = RunConstantUpdateKept(*m_properties, kept);
        return quick > 0 || RunProperties(statement, nullptr, quick);
    }
    // The same compiled where it is called (constant_update.h), for the loop whose rounds run
    // nothing else.
    bool EvaluateConstantUpdateInline(ISCStatement* statement, KeptOwner& kept);

    // Reports the error sink's record as a "Runtime Error" through the engine of the script
    // object; nothing happens without error sink, script object or engine.
    void ReportError();

    // Whether expressions of the plain shapes (names, literals, element reads, calls, the binary
    // operators and signs, one assignment or step at the end) run through their compiled form,
    // with the names bound for good kept as slots and the property sites read directly; on by
    // default. The differential tests turn it off to compare with the postfix loop.
    static void SetCompiledFormEnabled(bool on);
    static bool IsCompiledFormEnabled();
    // Whether the compiled form reads and writes properties through its own values where it can
    // (the property program) rather than through the tree; on by default. For the differential
    // tests, as above.
    static void SetPropertyProgramEnabled(bool on);
    static bool IsPropertyProgramEnabled();
    // Whether the property program runs a read-modify-write of one property as its own straight
    // line (on by default; off, its general run serves). Taken into account when it is built.
    static void SetPropertyUpdateEnabled(bool on);
    // Whether a loop's rounds keep the hold on their update's owner from one update to the next
    // (KeptOwner; on by default). Taken into account when the rounds start.
    static void SetKeptOwnerEnabled(bool on);
    static bool IsKeptOwnerEnabled();
    // Whether the compiled form calls a function of its own script object directly, its
    // arguments bound straight into the parameters (on by default; the differential tests turn
    // it off). Taken into account when an expression is compiled.
    static void SetDirectCallsEnabled(bool on);
    // Whether a number program takes in the calls by position of its expression, each run by its
    // site's number form (on by default; the differential tests turn it off). Taken into account
    // when an expression is compiled.
    static void SetProgramCallsEnabled(bool on);
    // The same for the calls of property programs.
    static void SetPropertyCallsEnabled(bool on);
    // Whether a call by position whose arguments are only leaves (names, number constants) reads
    // them after its site's checks, straight into the number form or the call's operands (on by
    // default; the differential tests turn it off). Taken into account when an expression is
    // compiled.
    static void SetLeafArgumentCallsEnabled(bool on);
    // Whether a statement of numbers around one direct call runs its numbers as a program once the
    // call gave a number (on by default; the differential tests turn it off). Taken into account
    // when an expression is compiled.
    static void SetCallNumbersEnabled(bool on);
    // Whether a property site also reads through a head that names a child or the parent (no
    // variable of its name): on by default; the differential tests turn it off. Taken into
    // account when a site is first used.
    static void SetLookedUpHeadsEnabled(bool on);
    static bool LookedUpHeadsEnabled();
    // Marks the postfix as evaluated once and then let go of: the loop runs it, as building the
    // compiled form would cost more than it saves. Taken into account when the form is built.
    void SetRunsOnce(bool once) { m_runsOnce = once; }
    // Whether SetRunsOnce is heeded; on by default. The differential tests turn it off to
    // compare with the compiled form.
    static void SetOneShotLoopEnabled(bool on);

    // The expression as straight-line code over numbers (compiled_expression.h).
    struct NumberProgram;
    // The number program when it is ready for the statement, as Evaluate would run it first;
    // null otherwise.
    const NumberProgram* GetReadyNumbers(const ISCStatement* statement) const {
        return statement == m_cachedStatement ? m_numbers : nullptr;
    }
    // Runs the number program and puts its value into *result as Evaluate does; false, with
    // nothing changed, when a check fails or the evaluations nest too deep (the compiled form
    // then runs).
    static bool RunNumbers(const NumberProgram& program, CNValue* result);
    // RunNumbers for a caller that has found the nesting depth below kMaxNesting.
    static bool RunNumbersNested(const NumberProgram& program, CNValue* result);
    // The number or bool that RunNumbers would store as the expression's value, given instead of
    // stored; false, with nothing done, where RunNumbers would fail or the program stores
    // elsewhere (an assignment).
    static bool NumberValue(const NumberProgram& program, CNValue::Kind& kind, double& number);
    // The calls of a number program (compiled_expression.h).
    struct ProgramCall;
    struct ProgramCallForm;
    static constexpr size_t kMaxProgramCalls = 8;
    // Whether every call of the program would run its number form as the tree's call would run
    // it first (its site made and passed for the statement, the depth below the limit), with the
    // forms in forms; false, nothing done, otherwise.
    static bool ReadyProgramCalls(const NumberProgram& program, ProgramCallForm* forms);
    // The same for one call, the depth checked by the caller.
    static bool ReadyProgramCall(const ProgramCall& call, ProgramCallForm& form);
    // The same, then the number form on the arguments into result: false where the checks fail
    // or the form declines (nothing done either way).
    static bool RunProgramCall(const ProgramCall& call, const double* arguments, double& result);

private:
    struct TokenInfo;
    struct CallTarget;
    struct CallLeaf;
    struct CompiledForm;
    struct Operand;
    struct Positions;
    struct PropertySite;
    struct ChainSite;
    struct CalleeBody;
    struct DirectCall;
    struct DirectStatement;
    struct CallNumbers;
    class PositionalCall;

    // "t = t + x" (or & or |, which join texts alike) as the whole expression, t a plain name and
    // x a text constant or a plain name: appended in place once t is bound, without a frame
    // (expression_append.cpp).
    struct AppendStatement {
        CNValue** target = nullptr;  // null: the expression has another shape
        CNValue** joined = nullptr;  // the slot of t on the right, which must hold t's value too
        CNValue** source = nullptr;  // null: the constant's text
        std::u16string_view text;    // the constant's, taken once
    };
    // The append statement of a compiled form; an empty one when its shape is another.
    static AppendStatement PlanAppend(const CompiledForm& form);
    // Runs the append statement and puts its value into *result as Evaluate does; false, with
    // nothing changed, when t or x holds no single text or the evaluations nest too deep (the
    // general path then runs).
    bool RunAppend(CNValue* result);

    // A scalar value given out instead of stored (EvaluateScalar).
    struct ScalarOut {
        CNValue::Kind kind = CNValue::Kind::None;  // None: the value went into the result
        double number = 0.0;
    };
    // Evaluate once the number program did not answer: the other programs, then the general run.
    bool EvaluatePastNumbers(ISCStatement* statement, CNValue* result) {
        // A read-modify-write of one property, which has none of the programs below.
        if (m_readyUpdate && statement == m_cachedStatement) return EvaluateUpdate(statement, result);
        if (m_append.target && statement == m_cachedStatement && RunAppend(result)) return true;
        if (m_direct && statement == m_cachedStatement) {
            const int32_t r = RunDirect(*m_direct, result);
            if (r >= 0) return r != 0;
        }
        if (m_properties && statement == m_cachedStatement) {
            // A read-modify-write of one property first, without the general run's call.
            if (m_quickUpdate) return EvaluateUpdate(statement, result);
            // The program's run straight from here; the tree's behind it only when it stopped.
            return RunPropertyCode(*m_properties, result) || RunProperties(statement, result, 0);
        }
        return EvaluateFully(statement, result);
    }
    // Evaluate without the number program.
    bool EvaluateFully(ISCStatement* statement, CNValue* result) {
        return EvaluateFullyAs<false>(statement, result, nullptr);
    }
    // The same, a plain number or bool that the compiled form ends with given in scalar instead
    // of stored into *result.
    bool EvaluateFullyScalar(ISCStatement* statement, CNValue* result, ScalarOut& scalar) {
        return EvaluateFullyAs<true>(statement, result, &scalar);
    }
    template <bool GivesScalar>
    bool EvaluateFullyAs(ISCStatement* statement, CNValue* result, ScalarOut* scalar);
    // EvaluateFullyAs once the statement's tokens and compiled form are made (m_entry Tree):
    // only the nesting depth is checked before the frame is taken.
    // CallNumbersFirst: the form's call numbers give the value out (m_scalarCallNumbers).
    template <bool GivesScalar, bool CallNumbersFirst = false>
    bool EvaluateTree(ISCStatement* statement, CNValue* result, ScalarOut* scalar);
    // EvaluateTree of the form's call numbers where the call's arguments need no frame
    // (RootWay::CallNumbersFree): apart, so that the other trees keep their run's registers.
    template <bool GivesScalar>
    [[gnu::noinline]] bool EvaluateFreeCallNumbers(ISCStatement* statement, CNValue* result, ScalarOut* scalar);
    // Its run in a frame of the evaluation's own, past the checks; apart for a tree giving a value
    // out, whose other way is a root call (EvaluateRootCall).
    template <bool GivesScalar, bool CallNumbersFirst>
    bool EvaluateFramedInline(ISCStatement* statement, CNValue* result, ScalarOut* scalar);
    [[gnu::noinline]] bool EvaluateFramed(ISCStatement* statement, CNValue* result, ScalarOut* scalar);
    // EvaluateScalar's answer for what the general run gave out.
    static int TakeScalar(const ScalarOut& scalar, CNValue::Kind& kind, double& number) {
        if (scalar.kind == CNValue::Kind::None) return 0;
        kind = scalar.kind;
        number = scalar.number;
        return 1;
    }
    // EvaluateFully's first run for a statement, or a run for another statement than the last:
    // the tokens made, or the names and sites kept for the last one dropped.
    [[gnu::noinline]] void TakeStatement(ISCStatement* statement);
    // EvaluateFully nested too deep: recorded at the first token and reported; false.
    [[gnu::noinline]] bool FailTooDeep();
    // EvaluateFully of an expression without compiled form: the postfix loop.
    [[gnu::noinline]] bool EvaluateLoop(ISCStatement* statement, CNValue* result);
    // Evaluate of the property program's read-modify-write first: the tree goes on where it
    // stopped.
    bool EvaluateUpdate(ISCStatement* statement, CNValue* result) {
        const int quick =
            m_constantUpdate ? RunConstantUpdate(*m_properties, result) : RunUpdate(*m_properties, result);
        return quick > 0 || RunProperties(statement, result, quick);
    }
    // Builds the compiled form of the postfix when its shape allows; null otherwise.
    std::unique_ptr<CompiledForm> Compile();
    // Fills the form's number program when its shape allows; leaves it empty otherwise.
    static void BuildNumbers(CompiledForm& form);
    // The number program of the whole form (subtree -1) or of the subtree at a node as its value;
    // not ready when the shape has no such program.
    // givenCall and callSlot: a call node whose value the program reads as a number from that slot.
    static void BuildNumberProgram(const CompiledForm& form, int32_t subtree, NumberProgram& program,
                                   int32_t givenCall = -1, CNValue** callSlot = nullptr);
    // Plans the form's call numbers when its shape allows (CallNumbers, expression_call_numbers.cpp).
    static void PlanCallNumbers(CompiledForm& form);
    // The root's evaluation through them, as EvaluateNode gives it, in the evaluation's frame or
    // in a RootCallFrame that takes it only where the call or the walk needs one.
    class RootCallFrame;
    template <typename Frames>
    bool EvaluateCallNumbers(Frames& frames, CallNumbers& numbers, Operand& out);
    // Its body, inline there and in EvaluateFreeCallNumbers.
    template <typename Frames>
    bool EvaluateCallNumbersInline(Frames& frames, CallNumbers& numbers, Operand& out);
    // The value of the operators around the call from the call's number (kind Number); false,
    // with the number as it was, where a check fails.
    [[gnu::always_inline]] static bool ValueAfterCall(CallNumbers& numbers, CNValue::Kind& kind, double& number);
    // The walk from the root once the call gave what the numbers do not take.
    [[gnu::noinline]] bool WalkAfterCall(script::EvaluationFrame& f, DirectCall& call, Operand& given, Operand& out);
    // Lays out the general run's steps of a program whose code is built (NumberProgram::steps).
    static void LayOutNumberSteps(NumberProgram& program);
    // The step of the laid-out program that reads slot made the step of a constant, whose
    // number the caller writes into it before each run: the step's index, -1 when no step
    // reads slot.
    static int32_t ReadAsConstantStep(NumberProgram& program, CNValue** slot);
    // Gives the binary nodes at the tops of the largest subtrees of numbers below index their
    // programs.
    static void PlanSubtreePrograms(CompiledForm& form, int32_t index);
    // NumberValue of a subtree's program, inside the tree's evaluation.
    static bool SubtreeValue(const NumberProgram& program, CNValue::Kind& kind, double& number);
    // Its run of a program of more than one instruction: the program's steps.
    [[gnu::noinline]] static bool SubtreeRegisters(const NumberProgram& program, double& number);
    // The number of a quick return's program of neither small shape whose store is the result,
    // for a call that found the depth below the limit: run as a subtree's,
    // without NumberValue's checks and its larger frame (expression_direct_call.cpp).
    static bool ReturnedNumber(const NumberProgram& program, double& number);
    // Fills the form's property program when its shape allows; leaves it empty otherwise.
    static void BuildProperties(CompiledForm& form);
    // Runs the property program, going on with the tree (EvaluateFully) where a check fails;
    // the answer is Evaluate's. quick: 0 after RunUpdate or RunPropertyCode stopped (the reads
    // made are pending, the tree goes on), or -1 when neither ran or RunUpdate did nothing.
    bool RunProperties(ISCStatement* statement, CNValue* result, int quick);
    // The read-modify-write of one property ("t = t op x", "t op= x", "t++") as one straight
    // line: 1 done, 0 handed to the tree (the reads made are pending), -1 nothing done.
    static int RunUpdate(PropertyProgram& program, CNValue* result);
    // RunUpdate of "t = t op constant", the shape the loops mostly run.
    static int RunConstantUpdate(PropertyProgram& program, CNValue* result);
    // The same without a result, for a caller that found the nesting depth below kMaxNesting.
    static int RunConstantUpdateShallow(PropertyProgram& program);
    // The same with the hold on the owner kept between the calls: taken when the owner is not the
    // one kept, let go (and kept none) when the update does not end well or when the owner's
    // count after it is low enough that letting go could have an effect
    // (CQRefCnt::ReleaseActsAtMost); 0 or -1 always leave none kept.
    static int RunConstantUpdateKept(PropertyProgram& program, KeptOwner& kept);
    template <bool Shallow, bool Kept, bool LeftOpen = false>
    static int ConstantUpdate(PropertyProgram& program, CNValue* result, KeptOwner* kept);
    // The program's run up to its end; false when the tree has to go on (the reads made are
    // pending on their sites).
    static bool RunPropertyCode(PropertyProgram& program, CNValue* result);
    // The object a site's bound head holds now; null when none (the full look-up then answers).
    static CNObject* SiteOwner(PropertySite& site);
    // Puts the value the compiled form ended with into result as Evaluate does.
    static void DeliverLast(script::EvaluationFrame& f, CNValue& result, const Operand& last);
    // How a tree's run hands its last operand on (script/last_operand.h): a number or a bool as the
    // scalar out where one is asked for, else into result. frameOf() gives the frame a value lives in.
    template <bool GivesScalar, typename FrameOf>
    static bool HandOnLast(const Operand& last, CNValue* result, ScalarOut* scalar, FrameOf frameOf);
    bool EvaluateNode(script::EvaluationFrame& f, int32_t node, Operand& out);
    // EvaluateNode of a binary node that is not compared in place, and of every other node.
    bool EvaluateBinary(script::EvaluationFrame& f, int32_t node, Operand& out);
    bool EvaluateOtherNode(script::EvaluationFrame& f, int32_t node, Operand& out);
    // Its dispatch, inline in both.
    bool DispatchOtherNode(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The kinds EvaluateOtherNode hands on, each in a function of its own.
    bool EvaluateName(script::EvaluationFrame& f, int32_t node, Operand& out);
    bool EvaluateNegate(script::EvaluationFrame& f, int32_t node, Operand& out);
    bool EvaluateAssign(script::EvaluationFrame& f, int32_t node, Operand& out);
    // Works out the way each assignment of the form runs (CompiledForm::AssignWay), once its
    // nodes are built.
    static void PlanAssignment(CompiledForm& form);
    // EvaluateAssign of a compound assignment ("t += x"), apart from the plain one's registers.
    [[gnu::noinline]] bool AssignCompound(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The plain one onto a name planned to append ("t = t + x"), the sum and the join of most
    // walked statements: the join's operands read inline and two numbers added in place.
    [[gnu::noinline]] bool AssignAppending(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The last steps of the plain assignment onto a name: source stored into left, the value's
    // write-back, out naming left.
    bool AssignedToName(script::EvaluationFrame& f, CNValue* left, const Operand& source, Operand& out);
    // An assignment's right side into source, appended onto into where the build planned that.
    bool EvaluateAssigned(script::EvaluationFrame& f, bool appends, int32_t right, CNValue* into, Operand& source);
    bool EvaluateComma(script::EvaluationFrame& f, int32_t node, Operand& out);
    bool EvaluateCall(script::EvaluationFrame& f, int32_t node, Operand& out);
    // A call that is neither by positions nor of a function found before: the look-up of the
    // function and the call through the argument list, apart so that those calls take no frame
    // of it.
    [[gnu::noinline]] bool EvaluateCallByList(script::EvaluationFrame& f, int32_t node, Operand& out);
    bool EvaluateStep(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The value of an element node that is only read. An element that number positions select
    // is read straight from the array: a number or bool as a scalar, anything else copied into
    // into when it is given and is not the array (out then names into), else into a temporary;
    // other selections through a selection value.
    // inPlace given: such an element is not copied but given there, out left empty; it stays
    // valid only while nothing writes.
    bool ReadElement(script::EvaluationFrame& f, int32_t node, Operand& out, CNValue* into,
                     const CNValue::ELEMENT** inPlace = nullptr);
    // A comparison with an operand read in place (leftInPlace, rightInPlace): decided on the
    // elements when they are two numbers or two texts, else through Combine.
    bool CompareInPlace(script::EvaluationFrame& f, int32_t node, Operand& out);
    // Marks the comparisons whose element operands can be compared where they live.
    static void MarkComparisonsInPlace(CompiledForm& form);
    // A plain assignment to an element: with number positions its first element is written
    // straight into the array, otherwise through the selection.
    bool AssignElement(script::EvaluationFrame& f, int32_t node, Operand& out);
    // Evaluates the index of the element node at index into p.
    bool EvaluatePositions(script::EvaluationFrame& f, int32_t index, Positions& p);
    // Puts the positions onto the argument list as the selection takes them.
    void PushPositions(script::EvaluationFrame& f, const Positions& p);
    // The flat index of the element that direct positions select in array, as the selection
    // finds it; false when they select none or another shape.
    static bool DirectElement(const Positions& p, const CNValue& array, uint32_t& flat);
    // Combine's first case, two plain numbers, inline in the tree's walk; false: not that case.
    static bool CombineNumbers(CNValue::Operator op, const Operand& left, const Operand& right, Operand& out);
    // Its second, && and || of two plain numbers or bools.
    static bool CombineLogic(CNValue::Operator op, const Operand& left, const Operand& right, Operand& out);
    // out = left op right for a binary node whose operands are evaluated.
    void Combine(script::EvaluationFrame& f, CNValue::Operator op, const Operand& left, const Operand& right,
                 Operand& out);
    // The same for operands that CombineNumbers did not take.
    void CombineOthers(script::EvaluationFrame& f, CNValue::Operator op, const Operand& left, const Operand& right,
                       Operand& out);
    // Works out the chains of operators that join texts (CompiledForm::Node::joinParts), once
    // the number programs are planned.
    static void MarkJoins(CompiledForm& form);
    // A binary node heading a chain of three parts or more: its parts evaluated in their order
    // and, while each gives a text, joined once at the end.
    [[gnu::noinline]] bool EvaluateJoins(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The rest of the chain that the node heads from its part k, evaluated into part, on: each
    // operator as its own node combines its operands, sofar the value before it.
    [[gnu::noinline]] bool JoinOneByOne(script::EvaluationFrame& f, int32_t node, uint32_t k, Operand sofar,
                                        Operand part, Operand& out);
    // The join of count evaluated parts of such a chain, each a text as IsJoinHead and
    // IsJoinPart take it (texts their units, total their length, constants a bit for each part
    // that is a constant of the form), into out.
    void JoinParts(script::EvaluationFrame& f, CNValue* const* parts, const std::u16string_view* texts,
                   uint32_t constants, uint32_t count, uint64_t total, Operand& out);
    // Whether an assignment of the source node to the target node is "t = t + x" (or & or |)
    // onto the name t.
    static bool AppendsToTarget(const CompiledForm& form, int32_t target, int32_t source);
    // Evaluates that assignment's source, the binary node at index: appended to target in place
    // (out then gives target) when its left operand is target and the operator joins two texts,
    // otherwise as the node gives it.
    bool EvaluateAppending(script::EvaluationFrame& f, int32_t index, CNValue* target, Operand& out);
    // What EvaluateAppending and AssignAppending give for the join's evaluated operands once they
    // are not two numbers.
    void JoinOnto(script::EvaluationFrame& f, CNValue::Operator op, CNValue* target, const Operand& left,
                  const Operand& right, Operand& out);
    // EvaluateNode with the kept names and the constants answered at once.
    bool EvaluateOperand(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The same, inline in the walk's own nodes.
    bool EvaluateChild(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The operand as a value: a scalar becomes a new temporary.
    CNValue* Materialize(script::EvaluationFrame& f, const Operand& operand);
    // The operand as a value that a call may change: a constant is copied as well.
    CNValue* Argument(script::EvaluationFrame& f, const Operand& operand);
    // Notes a call node of a plain name with its argument nodes as a direct call when their shape
    // allows; returns the node's entry or -1.
    static int32_t PlanDirectCall(CompiledForm& form, int32_t argumentTree);
    // Programs for the arguments of plain names' calls that are calls of numbers.
    static void PlanArgumentPrograms(CompiledForm& form);
    // An argument of a direct call that neither a leaf read nor its program answered: the walk
    // (a call through the call's own dispatch). Out of line: inline, it cost a call of leaf
    // arguments more saved registers than it saves.
    [[gnu::noinline]] bool EvaluateArgument(script::EvaluationFrame& f, int32_t node, Operand& out);
    // A call node met as an operand: the call's dispatch, its kind known already.
    [[gnu::noinline]] bool EvaluateCallNode(script::EvaluationFrame& f, int32_t node, Operand& out);
    // Fills the form's direct statement when its shape allows; leaves it empty otherwise.
    static void BuildDirect(CompiledForm& form);
    // Runs the direct statement and puts its value into *result as Evaluate does: 1 done, 0
    // failed (recorded and reported), -1 nothing done (the compiled form then runs).
    int32_t RunDirect(DirectStatement& statement, CNValue* result);
    // Finds the direct statement's function and plans its bindings; false when the statement
    // must take the compiled form (no function, or a parameter that would need a temporary).
    bool PlanDirect(DirectStatement& statement);
    // Records the failure of the statement's function at its call token and reports it; returns 0.
    int32_t FailDirect(const DirectStatement& statement);
    // The function that the direct call reaches in the executer's own script object, bound to
    // by this executer; null when the call takes the general path.
    CSCFunctionStatement* DirectCallee(DirectCall& call, const platform::String& name);
    // The direct call of the call node at token into the function, its arguments bound straight
    // into the parameters; out takes the returned value (a number or bool as a double). False
    // after a failure (already recorded), as CallByName.
    // Frames: the evaluation's frame, or a RootCallFrame that takes it only when asked.
    template <typename Frames>
    bool CallDirect(Frames& frames, const CToken* token, const DirectCall& call, CSCFunctionStatement& callee,
                    Operand& out);
    // Its body, inline there and in EvaluateRootCall.
    template <typename Frames>
    bool CallDirectInline(Frames& frames, const CToken* token, const DirectCall& call, CSCFunctionStatement& callee,
                          Operand& out);
    // EvaluateTree of a tree giving a value out whose root is the direct call m_rootCall, its
    // callee found: the call in this function's own frame, the frame of the evaluation taken only
    // when the call asks for it (RootCallFrame).
    bool EvaluateRootCall(ISCStatement* statement, CNValue* result, ScalarOut* scalar);
    // Its binding through the parameter records (a parameter by reference, or without its value
    // yet), and its end for a value left in the function's result: apart, so that the common call
    // keeps fewer registers.
    template <typename Frames>
    [[gnu::noinline]] void BindByRecords(Frames& frames, CSCFunctionStatement& callee, const Operand* values);
    template <typename Frames>
    [[gnu::noinline]] Operand TakeResult(Frames& frames, CSCFunctionStatement& callee);
    // The frame of a tree whose root is a direct call: the nesting level counted as the frame's
    // lease counts it, the frame itself taken only when an argument, a failure or a returned
    // text or array needs one (a call of number arguments giving a number needs none).
    class RootCallFrame {
    public:
        // For a caller that found the depth below kMaxNesting.
        explicit RootCallFrame(ISCStatement* statement);
        ~RootCallFrame();
        RootCallFrame(const RootCallFrame&) = delete;
        RootCallFrame& operator=(const RootCallFrame&) = delete;

        script::EvaluationFrame& Get() { return m_frame ? *m_frame : Take(); }
        // The token a failure is reported at, as the frame's current token.
        void Point(const CToken* token);
        ISCStatement* Statement() const { return m_statement; }

    private:
        [[gnu::noinline]] script::EvaluationFrame& Take();
        // The frame taken handed back, emptied, as the lease hands it back.
        [[gnu::noinline]] static void End(script::EvaluationFrame& f);

        script::EvaluationFrame* m_frame = nullptr;
        ISCStatement* m_statement;
        const CToken* m_token = nullptr;
    };
    // The body of a direct callee whose parameters are bound, as the call through the holder
    // runs it; a quick body's return goes into *into (null: only its checks), quick set when
    // given is null; with given, into is not read: a number it works out may go into *given as a
    // double instead (quick set), the function's result left as it is while it is a plain scalar,
    // and any other value goes into that result. Answers the body's code: completed, return or a
    // failure.
    int32_t RunBoundBody(CSCFunctionStatement& callee, const CalleeBody& body, CNValue* into, bool& quick,
                         Operand* given);
    // The end of a bound body's run with r, answered: what the holder keeps settled.
    int32_t SettledBoundRun(script::BoundRunHolder& holder, int32_t r);
    // The call node at index of a dotted name ("root.F(...)", "obj.M(...)"): its arguments
    // evaluated in order and handed over by position (CallNamed); out takes the call's value.
    bool CallWithPositions(script::EvaluationFrame& f, int32_t index, DirectCall& call, Operand& out);
    // Its arguments read as numbers alone (bit k of deferred: argument k, owners[k] its owner)
    // made into the property values the get would have left. Apart, so the calls without any pay
    // nothing for it.
    [[gnu::noinline]] void MakeDeferred(script::EvaluationFrame& f, const int32_t* arguments, Operand* operands,
                                        uint32_t deferred, CNObject* const* owners);
    // The same call once its site's checks passed for its leaf arguments (DirectCall::leafSite):
    // while they hold, the leaves go straight to the site's number form as numbers, or to the call
    // by position, which makes the arguments from them; anything else goes on to CallWithPositions.
    [[gnu::noinline]] bool CallOnLeaves(script::EvaluationFrame& f, int32_t index, DirectCall& call, Operand& out);
    // Its call by the site's number form, once the site's checks passed with one, and its call
    // by position, once they passed without.
    [[gnu::noinline]] bool CallLeavesByNumbers(script::EvaluationFrame& f, int32_t index, DirectCall& call,
                                               Operand& out);
    [[gnu::noinline]] bool CallLeavesByPositions(script::EvaluationFrame& f, int32_t index, DirectCall& call,
                                                 Operand& out);
    // A direct call's argument that is such a call, made in a root frame not taken yet: by the
    // site's number form without the frame where CallOnLeaves would take that way, else in the
    // frame, as EvaluateArgument makes it.
    [[gnu::noinline]] bool CallLeavesFree(RootCallFrame& frames, int32_t index, DirectCall& call, Operand& out);
    // Its argument of another way, in the frame taken: apart, so that the way by numbers keeps
    // neither this executer nor the node past its checks.
    [[gnu::noinline]] bool EvaluateArgumentInFrame(RootCallFrame& frames, int32_t index, Operand& out);
    // The latter's call on an object without a script object, with the leaves read as operands.
    [[gnu::noinline]] bool CallObjectOnLeaves(script::EvaluationFrame& f, CallTarget& site,
                                              const CNObject::DirectMethod* direct, Operand& out);
    // Lays the call's leaf arguments out in its site for CallOnLeaves, token the call's.
    void PlanLeaves(CallTarget& site, const DirectCall& call, int32_t index, const CToken* token);
    // A call's argument read without a look-up or side effects: a leaf, or a constant passed as
    // itself (shared: the call copies it where its callee may change it); false for any other.
    // (A template only because the form's node is not declared here.)
    template <typename Node>
    static bool ReadArgumentLeaf(const Node& node, Operand& out);
    // The site's number form on its leaf names, for CallLeavesByNumbers and CallLeavesFree: the
    // result straight into out, pointAt handed the site's token; false where a name holds anything
    // but one number or the form declines, nothing changed but out's number.
    template <typename PointAt>
    static bool AnswerByLeafNumbers(CallTarget& site, DirectCall& call, Operand& out, PointAt pointAt);
    // Notes a run by the tree of a call that a number program has: once its site passed without a number
    // form, or after kTreeRunsOfProgramCalls such runs, the programs with that call are let go of
    // (the tree gives what they would give, without their failed tries first).
    // For a call in a program (DirectCall::inProgram).
    [[gnu::noinline]] void NoteTreeRun(DirectCall& call, bool noNumberForm);
    static constexpr uint32_t kTreeRunsOfProgramCalls = 64;
    [[gnu::noinline]] void RetireProgramsWith(DirectCall& call);
    // Notes a run of the whole expression's program that the tree had to answer: after
    // kMissesOfNumbers of them the program is let go of, as its checks keep failing (slots that
    // hold texts, say); the tree gives what it would give, without the failed try first, and the
    // loops then walk the statement as a tree's.
    void NoteNumbersMissed() {
        if (++m_numbersMissed >= kMissesOfNumbers) RetireNumbers();
    }
    static constexpr uint16_t kMissesOfNumbers = 64;
    // Evaluate's entry without the whole expression's program.
    [[gnu::noinline]] void RetireNumbers();
    // Marks the calls of a program just made as in one.
    static void MarkProgramCalls(CompiledForm& form, const NumberProgram& program);

    // The evaluation loop over one frame; false after a failure (already recorded).
    bool Run(script::EvaluationFrame& f);
    // Records the code for the current token; returns false for the caller to pass on.
    bool Fail(script::EvaluationFrame& f, script::ErrorCode code);

    // The token actions that do more than a few lines.
    bool PushLiteral(script::EvaluationFrame& f, size_t index);
    bool PushName(script::EvaluationFrame& f, size_t index);
    bool CallByName(script::EvaluationFrame& f, size_t index, const platform::String& name) {
        return CallNamed(f, index, name, nullptr, 0, nullptr);
    }
    // CallByName with the argument operands in order instead of the first on the stack and the
    // others in the frame's list, which is then empty, and the call's value in *out instead of on
    // the stack: a method whose site's key says so (CNObject::MethodKey::byIndex) reads them by
    // position (a number or a constant as a value of the call's own) and gives a plain number or
    // bool as a double; any other callee gets them as the list.
    bool CallNamed(script::EvaluationFrame& f, size_t index, const platform::String& name, const Operand* operands,
                   size_t count, Operand* out);
    // CallNamed past a site's checks that still hold: the look-up of its target and the call.
    [[gnu::noinline]] bool CallLookedUp(script::EvaluationFrame& f, TokenInfo& info, const platform::String& name,
                                        const Operand* operands, size_t count, Operand* out);
    // The operands as the list holds them, the first at the back.
    void ListOperands(script::EvaluationFrame& f, const Operand* operands, size_t count);
    // Runs a function a site was given to run straight (not null) with the call's arguments and
    // value; false, with nothing done, when it declined.
    static bool RunDirectMethod(CNObject::DirectMethod::Function function, PositionalCall& positions);
    // Runs the method a site was given to run on its object itself (DirectMethod::onObject) with the
    // call's arguments and value, by the site's kept key; false, with nothing done, when it declined.
    static bool RunObjectMethod(const CNObject::DirectMethod& direct, CallTarget& cache,
                                const platform::String& function, PositionalCall& positions);
    // The method's number function on the operands when each is a single number; false, with
    // nothing done, for any other operand or when it declines.
    static bool RunNumberMethod(const CNObject::DirectMethod& direct, const Operand* operands, size_t count,
                                Operand& out);
    // What the call's method may change of its arguments, by the site's kept key; notes the site's
    // constant property name with the key.
    static uint32_t PassConstants(CallTarget& cache, const Operand* operands, size_t count);
    static uint32_t PassConstants(CallTarget& cache, const CallLeaf* leaves, size_t count);
    // Their part after the first argument's constant (null: none) is known.
    static uint32_t PassConstant(CallTarget& cache, CNValue* first);
    // Their shared part, made apart for a call with a function run straight (kStraight), whose
    // arguments are made as always, and one through the key: byKey(positions) is the call, unless
    // direct gives the method to run on its object. ArgumentType: Operand, or a leaf of the site's plan.
    template <bool kStraight, typename ArgumentType, typename ByKey>
    static bool CallByPositions(script::EvaluationFrame& f, CallTarget& cache, const CNObject::DirectMethod* direct,
                                const ArgumentType* operands, size_t count, Operand& out, ByKey&& byKey);
    // CallNamed's two calls by position: a method through the target's script object, and one of
    // an object without a script object. Apart, so the list path pays nothing for their room.
    // direct: what the site's DirectMethod gives for the target now (null: none), found by the
    // caller, which may know it already.
    [[gnu::noinline]] bool CallScriptObjectByPositions(script::EvaluationFrame& f, ISCObject& target, CallTarget& cache,
                                                       const CNObject::DirectMethod* direct,
                                                       const platform::String& function, const Operand* operands,
                                                       size_t count, Operand& out);
    // The former past the number form, inline in its callers (ArgumentType as CallByPositions').
    template <typename ArgumentType>
    bool CallScriptObjectWith(script::EvaluationFrame& f, ISCObject& target, CallTarget& cache,
                              const CNObject::DirectMethod* direct, const platform::String& function,
                              const ArgumentType* operands, size_t count, Operand& out);
    [[gnu::noinline]] bool CallObjectByPositions(script::EvaluationFrame& f, CNObject& object, CallTarget& cache,
                                                 const CNObject::DirectMethod* direct, const platform::String& function,
                                                 const Operand* operands, size_t count, Operand& out);
    // The object of a call's plain path that names a child or the parent, kept at the call site
    // while the look-up generations stay; null when the path is another kind of name or names
    // nothing now.
    CNObject* LookedUpPath(script::EvaluationFrame& f, TokenInfo& info);
    bool CallMemberOfResult(script::EvaluationFrame& f, size_t index);
    bool Index(script::EvaluationFrame& f, size_t index);
    bool Create(script::EvaluationFrame& f);
    bool Range(script::EvaluationFrame& f);
    bool ReadMember(script::EvaluationFrame& f);
    bool Binary(script::EvaluationFrame& f);

    // The binary operators; returns left itself for the assignments, else a new temporary.
    CNValue* ApplyBinaryOperator(script::EvaluationFrame& f, CNValue* left, script::TokenKind op, CNValue* right);
    // A new element selection of found by the argument list; null when the list is empty.
    CNSValue* MakeIndexedValue(script::EvaluationFrame& f, CNValue* found, const CNValue::ArgumentList& arguments);
    // A new value holding a new object of the class; null when the registry cannot make it.
    CNValue* NewObject(script::EvaluationFrame& f, const platform::String& className);
    // A new value of the argument list's dimensions, each element a new object of the class
    // (none for "Variable"); null when the shape or an object cannot be made.
    CNValue* NewArray(script::EvaluationFrame& f, const platform::String& className);
    // A new array of the argument list; null when the values differ in shape.
    CNValue* MakeList(script::EvaluationFrame& f);
    // Releases the objects of v that the running script may delete, then makes v the number 0.
    void DeleteValue(CNValue* v);
    void DeleteObject(CNObject* object, ISCEngine* engine);

    // A name looked up through the statement, with its stable value kept in *slot; null when
    // nothing answers. A value that is not stable is recorded as a temporary.
    CNValue* Lookup(script::EvaluationFrame& f, const platform::String& name, CNValue** slot);
    // What Lookup does with a value the statement answered (one reference for the caller).
    CNValue* KeepFound(script::EvaluationFrame& f, CNValue* v, bool stable, CNValue** slot);
    // Lookup of a compiled name, dotted names through their parts; a name kept for good without
    // a call (inline in the compiled form). into: a value as new that a property site reads the
    // property into (the site's object then held by the frame and given in *owner), instead of a
    // pooled property value.
    CNValue* LookupNode(script::EvaluationFrame& f, int32_t node, CNValue* into = nullptr, CNObject** owner = nullptr);
    CNValue* LookupUnkeptNode(script::EvaluationFrame& f, int32_t node, CNValue* into, CNObject** owner);
    // A member the node reads and nothing writes through: its value copied out of the frame's
    // read value as the node's operand.
    bool ReadMemberValue(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The same for a node whose site is in use: the object's property got straight into the
    // frame's read value; any other case through the node.
    bool ReadSiteValue(script::EvaluationFrame& f, int32_t node, Operand& out);
    // ReadMemberValue for a name of three parts read through its chain site.
    bool ReadChainValue(script::EvaluationFrame& f, int32_t node, Operand& out);
    bool GiveMemberRead(script::EvaluationFrame& f, CNValue* v, Operand& out);
    // The full look-up of a dotted name (the statement's), kept as Lookup keeps it.
    CNValue* ResolveFully(script::EvaluationFrame& f, int32_t node);
    // A plain assignment to a member: the target read into the frame's target value, the source
    // delivered into it and set by the site's key on the object the read found.
    bool AssignMember(script::EvaluationFrame& f, int32_t node, Operand& out);
    // The property that a site names, read into a pooled temporary; null when the site has no
    // bound head, the head holds no object or the object has no such property (the full look-up
    // then answers).
    // *answered: set true when the site gave the look-up's whole answer even though it is null
    // (a looked-up head whose look-up found nothing past the property).
    // into, owner: as LookupNode's.
    CNValue* ReadSite(script::EvaluationFrame& f, int32_t node, bool* answered, CNValue* into = nullptr,
                      CNObject** owner = nullptr);
    // The look-up of a looked-up head's name past the property its object lacks; the value is
    // the frame's; null when nothing answers.
    CNValue* PastProperty(script::EvaluationFrame& f, int32_t node);
    // A three-part name through its chain site, the value the frame's; *answered as ReadSite's
    // (false: the full look-up answers).
    CNValue* ReadChain(script::EvaluationFrame& f, int32_t node, bool* answered, CNValue* into = nullptr,
                       CNObject** owner = nullptr);
    // The key of a call of name on target (prefix, ".", name), kept in the cache when it can be.
    const platform::String& KeyFor(CallTarget& cache, ISCObject* target, const platform::String& name,
                                   platform::String& scratch);
    // Sizes the per-token data for the current postfix, once.
    void PrepareTokens();
    // The data of the postfix token at index, made on first use.
    TokenInfo& Info(size_t index);
    // Where the stable value of the name at index is kept (see Lookup).
    CNValue** StableSlot(size_t index);
    PropertySite* SiteOf(size_t index);
    // The chain site of a name "head.middle.last" at index, made with its parts on first use.
    ChainSite* ChainSiteOf(size_t index, const platform::String& rest);

    CQMTokenizer* m_errorSink = nullptr;
    ISCObject* m_scriptObject = nullptr;
    const script::Postfix* m_postfix = nullptr;
    // What the executer works out once per postfix token: parsed literals, stable names, split
    // call names and call keys. Indexed like the postfix.
    std::vector<std::unique_ptr<TokenInfo>> m_tokens;
    // The statement the stable names were found for.
    ISCStatement* m_cachedStatement = nullptr;
    // What Evaluate runs first for that statement, worked out with the token data: Tree when the
    // compiled form has no program to try before it; Properties when its one program is the
    // general run of a property program; Chain otherwise, and before the tokens are made (the
    // programs are tried in turn, then the tree or the postfix loop).
    enum class Entry : uint8_t { Chain, Tree, Properties };
    Entry m_entry = Entry::Chain;
    // The compiled form has call numbers whose root is no assignment (a return's value, a
    // condition): the tree of a value given out tries them first, reached by the chain.
    bool m_scalarCallNumbers = false;
    // The entry for the programs the compiled form has now (it is made).
    Entry PlannedEntry() const {
        if (m_numbers || m_append.target || m_direct || m_scalarCallNumbers) return Entry::Chain;
        if (!m_properties) return Entry::Tree;
        return m_quickUpdate ? Entry::Chain : Entry::Properties;
    }
    // Made with the token data; null when the postfix has another shape.
    std::unique_ptr<CompiledForm> m_compiled;
    // The form's root when it is the plain call of a name (RootWay::Call), with its token: fixed
    // once the form is built, so a tree giving a value out reaches the call without the form's
    // nodes. Null otherwise.
    const DirectCall* m_rootCall = nullptr;
    const CToken* m_rootCallToken = nullptr;
    // The compiled form's number program when it has one; null otherwise.
    const NumberProgram* m_numbers = nullptr;
    // Whether that program's value is the expression's (it stores nothing elsewhere).
    bool m_numbersOfValue = false;
    // The runs of that program that the tree answered (NoteNumbersMissed).
    uint16_t m_numbersMissed = 0;
    // The compiled form's property program when it has one; null otherwise.
    PropertyProgram* m_properties = nullptr;
    // Whether that program runs as RunUpdate first.
    bool m_quickUpdate = false;
    // m_quickUpdate, and none of the number, append and direct programs that Evaluate tries first.
    bool m_readyUpdate = false;
    // m_quickUpdate of the shape RunConstantUpdate serves.
    bool m_constantUpdate = false;
    // The compiled form's direct statement when it has one; null otherwise.
    DirectStatement* m_direct = nullptr;
    // The append statement when the expression has that shape; its target is null otherwise.
    AppendStatement m_append;
    // See SetRunsOnce.
    bool m_runsOnce = false;
};
