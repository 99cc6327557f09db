// The control-flow statements: while and for loops, if chains and their branches, switch and its
// cases, and how each of them answers the break, continue and return codes of its body.
// Not here: the simple statements (statement_kinds.cpp) and the hook (statement.cpp).
#include <type_traits>

#include "script/constant_update.h"
#include "script/loop_part_in_place.h"
#include "script/number_loop.h"
#include "script/statement.h"

using script::StatementKind;

namespace {

// How many rounds of one run of a loop try to go on as number programs: the programs are ready
// after the first round of the walk, and a check that failed may pass again in a later round.
constexpr int kNumberLoopAttempts = 4;

// The stops of one run of a loop that were no failed check: the walk was still making what the
// programs need.
struct FreeStops {
    size_t pending = 0;
    int calls = 0;
};

// Whether the attempt that just ended counts as one of those: a stop at a statement of a branch
// or block that had not run yet (a chain's later branch, say) is free up to one a part, as the
// walk of that statement has made its program; a stop at a call whose site has not passed its
// checks yet (the tree's calls pass them after a few runs) is free as often as attempts are.
bool SpendsAttempt(script::NumberLoop::Stop stop, FreeStops& free) {
    using Stop = script::NumberLoop::Stop;
    switch (stop) {
        case Stop::Pending:
            return ++free.pending > script::NumberLoop::kMaxParts;
        case Stop::CallsNotReady:
            return ++free.calls > kNumberLoopAttempts;
        case Stop::Check:
            break;
    }
    return true;
}

// The body statements of the loop as the next parts; false when one cannot be.
bool AddNumberParts(const CSCStatement& statement, script::NumberLoop& loop) {
    for (size_t i = 0; i < statement.GetChildCount(); ++i) {
        if (!loop.Add(statement.GetChild(i), false)) return false;
    }
    loop.EndBody();
    return true;
}

// A head statement's ready program for the rounds of a loop; null when the loop does not run its
// parts in place or the statement has none.
const script::LoopPartInPlace::NumberProgram* HeadProgram(const CSCExpressionStatement* statement, bool inPlace) {
    return inPlace && statement ? statement->GetReadyNumbers() : nullptr;
}

// The engine that a loop and its parts share, tested once where a part's run may have changed
// whether a stop is possible rather than by every part: the head and the step that run in place
// run nothing that could. Never quiet where a part has an engine of its own, or the parts do not
// run in place: each part then tests its own.
class RoundsEngine {
public:
    RoundsEngine(const CSCStatement& loop, const CSCStatement* head, const CSCStatement* step, bool inPlace) {
        const script::StepState* const engine = loop.GetEngine();
        const auto own = [engine](const CSCStatement* part) { return part && part->GetEngine() != engine; };
        bool shared = inPlace && !own(head) && !own(step);
        for (size_t i = 0; i < loop.GetChildCount(); ++i) shared = shared && !own(loop.GetChild(i));
        // Without an engine nothing ever stops.
        m_quiet = !shared ? &kNever : engine ? &engine->quiet : &kAlways;
    }
    // Whether no part can stop now.
    bool Quiet() const { return *m_quiet; }
    // What Quiet answers, for a caller that asks it again itself.
    const bool* Flag() const { return m_quiet; }

private:
    static constexpr bool kNever = false;
    static constexpr bool kAlways = true;
    const bool* m_quiet;
};

// The condition's run and its verdict, by its ready program in place where it has one (program
// null: by its statement): 1 it holds, 0 it does not, -1 the run failed. Inline: every round of
// a loop asks it.
[[gnu::always_inline]] inline int ConditionHolds(CSCExpressionStatement& condition,
                                                 const script::LoopPartInPlace::NumberProgram* program,
                                                 bool shallow = false) {
    const int verdict = program ? script::LoopPartInPlace::TryVerdict(condition, *program, shallow) : -1;
    if (verdict >= 0) return verdict;
    return condition.RunVerdict();
}

// The same for a head "slot < constant" planned once (LoopPartInPlace::PlanLessHead).
[[gnu::always_inline]] inline int ConditionHolds(CSCExpressionStatement& condition,
                                                 const script::LoopPartInPlace::LessHead& head, bool shallow) {
    const int verdict = script::LoopPartInPlace::TryLessVerdict(condition, head, shallow);
    if (verdict >= 0) return verdict;
    return condition.RunVerdict();
}

// How the rounds run a loop's body: as its statements prepared (script::BodySteps), as its one
// expression statement that has no program to try, or as its constant update.
enum class BodyShape : uint8_t { Steps, Expression, Update };
template <BodyShape kShape>
using BodyIs = std::integral_constant<BodyShape, kShape>;

// The body's shape for rounds that prepared steps and found body and update (ExpressionBody,
// UpdateOfBody).
BodyShape ShapeOf(const script::BodySteps& steps, const CSCExpressionStatement* body,
                  const CExpressionExecuter* update);

// The rounds' loop for each shape of a loop's parts, chosen once so that no round asks which it
// runs: run(body, less, plainStep) with body a BodyIs and the others each a std::bool_constant.
template <typename Run>
[[gnu::always_inline]] inline int32_t ForShapes(BodyShape body, bool less, bool plainStep, Run run) {
    const auto withStep = [&](auto b, auto l) {
        return plainStep ? run(b, l, std::true_type()) : run(b, l, std::false_type());
    };
    const auto withLess = [&](auto b) { return less ? withStep(b, std::true_type()) : withStep(b, std::false_type()); };
    switch (body) {
        case BodyShape::Update:
            return withLess(BodyIs<BodyShape::Update>());
        case BodyShape::Expression:
            return withLess(BodyIs<BodyShape::Expression>());
        case BodyShape::Steps:
            break;
    }
    return withLess(BodyIs<BodyShape::Steps>());
}

// The same with the program fetched now, for the rounds before a loop fetches it once.
[[gnu::always_inline]] inline int ConditionHolds(CSCExpressionStatement& condition, bool inPlace) {
    return ConditionHolds(condition, HeadProgram(&condition, inPlace));
}

// The loop's body when it is one expression statement, which the rounds run without the
// dispatch over the kinds; null otherwise. The children are fixed once the tree is built.
CSCExpressionStatement* ExpressionBody(const CSCStatement& loop) {
    if (loop.GetChildCount() != 1) return nullptr;
    CSCStatement* child = loop.GetChild(0);
    return child->GetKind() == StatementKind::Expression ? static_cast<CSCExpressionStatement*>(child) : nullptr;
}

// The executer of a loop's body that is only a constant property update, which the rounds run by
// it; null otherwise, and when the nesting is too deep (the body's own run then meets the limit).
// The depth stays so for every round, as each run in a round leaves it as it found it.
CExpressionExecuter* UpdateOfBody(const CSCExpressionStatement* body) {
    if (!body || script::detail::t_depth >= CExpressionExecuter::kMaxNesting) return nullptr;
    return body->GetConstantUpdateExecuter();
}

// The executer that an expression statement of a loop's body runs when nobody reads its result
// (a statement of its own), for rounds that run it straight; null otherwise. Made now if the
// statement has not run yet (a made executer has worked nothing out), and the statement's for
// its life.
CExpressionExecuter* QuietExecuter(const CSCExpressionStatement* statement) {
    return statement && !statement->ReadsResult() ? statement->GetExecuter() : nullptr;
}

// The quiet run of such a statement (RunInQuietRound) by the executer fetched before.
[[gnu::always_inline]] inline int32_t RunQuiet(CExpressionExecuter& executer, CSCExpressionStatement& statement) {
    return executer.Evaluate(&statement, nullptr) ? script::kExecCompleted : script::kExecFailed;
}

// The quiet run of a statement that runs only its constant update by that executer: its run
// without the hook, which has nothing to do (RunConstantUpdate of the statement), for rounds that
// found the nesting depth below the limit.
[[gnu::always_inline]] inline int32_t RunQuietUpdate(CExpressionExecuter& update, CSCExpressionStatement& statement) {
    return update.EvaluateConstantUpdate(&statement) ? script::kExecCompleted : script::kExecFailed;
}

bool BodyNeverNumbers(const CSCStatement& loop, bool nested = false);

// Whether a loop's part can never be one of the number loop's parts: a statement of another
// kind, an expression whose run turned out to be the tree's, or a chain or block holding such a
// part; break and continue are parts only in a chain or block (nested) (script::NumberLoop::Add).
bool NeverNumbers(const CSCStatement* part, bool nested = false) {
    if (!part) return false;
    switch (part->GetKind()) {
        case StatementKind::Declare:
            return false;
        case StatementKind::Expression:
            return static_cast<const CSCExpressionStatement*>(part)->RunsAsTree();
        case StatementKind::Break:
        case StatementKind::Continue:
            return !nested;
        case StatementKind::Brace:
            return BodyNeverNumbers(*part, true);
        case StatementKind::SwitchCase: {
            const auto* select = static_cast<const CSCSwitchCaseStatement*>(part);
            if ((!select->HasOnlyNumberLabels() && !select->HasOnlyTextLabels()) || !select->GetSelector() ||
                NeverNumbers(select->GetSelector()))
                return true;
            // Text labels meet only a name's value copied as it is.
            if (!select->HasOnlyNumberLabels()) {
                const auto* program = select->GetSelector()->GetReadyNumbers();
                if (program && program->store != CExpressionExecuter::NumberProgram::Store::Copy) return true;
            }
            for (size_t i = 0; i < part->GetChildCount(); ++i) {
                if (BodyNeverNumbers(*part->GetChild(i), true)) return true;
            }
            return false;
        }
        case StatementKind::IfElseIf:
            for (size_t i = 0; i < part->GetChildCount(); ++i) {
                const CSCStatement* branch = part->GetChild(i);
                if (branch->GetKind() != StatementKind::If) continue;
                if (NeverNumbers(static_cast<const CSCIfStatement*>(branch)->GetCondition()) ||
                    BodyNeverNumbers(*branch, true))
                    return true;
            }
            return false;
        default:
            return true;
    }
}

// Whether a statement of the loop's body (nested: of a branch or block) can never be a number
// loop's part.
bool BodyNeverNumbers(const CSCStatement& loop, bool nested) {
    for (size_t i = 0; i < loop.GetChildCount(); ++i) {
        if (NeverNumbers(loop.GetChild(i), nested)) return true;
    }
    return false;
}

// A for loop's init statement, a declaration or expression by its ready program in place where
// it has one (as a body's steps run them), else by its own run. Inline: an inner loop runs its
// inits every time it is entered.
[[gnu::always_inline]] inline int32_t RunInit(CSCStatement& init, bool inPlace) {
    using Part = script::LoopPartInPlace;
    if (inPlace && init.GetKind() == StatementKind::Declare &&
        script::detail::t_depth < CExpressionExecuter::kMaxNesting) {
        auto& declaration = static_cast<CSCDeclareStatement&>(init);
        const Part::NumberProgram* program = declaration.GetReadyNumbers();
        CNValue* value = program ? declaration.GetValue() : nullptr;
        if (value && Part::TryRunInto(declaration, *program, value)) return script::kExecCompleted;
    } else if (inPlace && init.GetKind() == StatementKind::Expression &&
               Part::TryRun(static_cast<CSCExpressionStatement&>(init))) {
        return script::kExecCompleted;
    }
    return init.Execute();
}

// What a loop answers for a condition's verdict that ends it: false ends it well, a failed run
// fails it.
int32_t ConditionOutcome(int verdict) { return verdict == 0 ? script::kExecCompleted : script::kExecFailed; }

// Whether a loop goes on to its next round after the code its body ended with.
bool GoesOn(int32_t r) { return r == script::kExecCompleted || r == script::kExecContinue; }

// What a loop answers for the code that ended it: break ends the loop, return goes on up,
// anything else is a failure.
int32_t LoopOutcome(int32_t r) {
    if (r == script::kExecBreak) return script::kExecCompleted;
    if (r == script::kExecReturn) return r;
    return script::kExecFailed;
}

// What a switch answers for the code its cases ended with: break ends the switch, return goes
// on up, continue (not allowed in a switch) and failures end the event.
int32_t SwitchOutcome(int32_t r) {
    if (r == script::kExecCompleted || r == script::kExecBreak) return script::kExecCompleted;
    if (r == script::kExecReturn) return r;
    return script::kExecFailed;
}

}  // namespace

// What a loop's rounds prepare once of its body: each statement with the ready number program
// that a round runs in place of the statement's own run where it can (the statement then runs
// itself, meeting the same checks). A program ready only later is not taken: the statement's own
// run serves.
struct script::BodySteps {
    static constexpr size_t kMaxSteps = 8;
    struct Step {
        CSCStatement* statement;
        const script::LoopPartInPlace::NumberProgram* program;  // null: the statement's own run
        bool declaration;
        bool expression;  // an expression statement, run inline without the dispatch over the kinds
        // Such a statement's executer when nobody reads its result, which a quiet round runs
        // straight (the statement's own quiet run, without fetching it); null otherwise, and
        // for a statement that runs only its constant update, whose executer is update instead.
        CExpressionExecuter* executer;
        // The executer when the statement runs only its constant update (UpdateOfBody), which a
        // quiet round runs by it, as the rounds of a body of that one statement do; null otherwise.
        // Asked after executer, so that the other statements run as they did.
        CExpressionExecuter* update;
    };
    Step steps[kMaxSteps];
    size_t count = 0;
    // False: a body of one statement without a program, none, or more than kMaxSteps; the plain
    // walk, with the body's one statement (null: none or several).
    bool prepared = false;
    CSCStatement* only = nullptr;
    // The body's one statement when it is an expression, which then runs without the dispatch
    // over the kinds, and its executer as a step's.
    CSCExpressionStatement* expression = nullptr;
    CExpressionExecuter* executer = nullptr;

    // inPlace: the loop runs its parts in place, and found the nesting depth below the limit.
    BodySteps(const CSCStatement& loop, bool inPlace) {
        only = loop.GetChildCount() == 1 ? loop.GetChild(0) : nullptr;
        expression = ExpressionBody(loop);
        executer = QuietExecuter(expression);
        count = loop.GetChildCount();
        if (count > kMaxSteps) return;
        prepared = count > 1;
        for (size_t i = 0; i < count; ++i) {
            CSCStatement* child = loop.GetChild(i);
            const script::LoopPartInPlace::NumberProgram* program = nullptr;
            const bool declaration = child->GetKind() == StatementKind::Declare;
            if (inPlace && child->GetKind() == StatementKind::Expression) {
                program = static_cast<CSCExpressionStatement*>(child)->GetReadyNumbers();
            } else if (inPlace && declaration) {
                program = static_cast<CSCDeclareStatement*>(child)->GetReadyNumbers();
            }
            const bool expression = child->GetKind() == StatementKind::Expression;
            auto* const statement = expression ? static_cast<CSCExpressionStatement*>(child) : nullptr;
            CExpressionExecuter* const update = inPlace ? UpdateOfBody(statement) : nullptr;
            steps[i] =
                Step{child, program, declaration, expression, update ? nullptr : QuietExecuter(statement), update};
            if (program) prepared = true;
        }
    }
};

namespace {

BodyShape ShapeOf(const script::BodySteps& steps, const CSCExpressionStatement* body,
                  const CExpressionExecuter* update) {
    if (update) return BodyShape::Update;
    return body && !steps.prepared && steps.executer ? BodyShape::Expression : BodyShape::Steps;
}

}  // namespace

// Inline: every round of a loop runs it.
[[gnu::always_inline]] inline int32_t CSCStatement::ExecuteBodySteps(script::BodySteps& steps, const bool* quiet) {
    using Part = script::LoopPartInPlace;
    if (!steps.prepared)
        return *quiet ? ExecuteQuietBody(steps.expression, steps.only) : ExecuteBody(steps.expression, steps.only);
    Count();
    for (size_t i = 0; i < steps.count; ++i) {
        script::BodySteps::Step& step = steps.steps[i];
        // Asked again for every statement: the one before may have run a script.
        const bool known = *quiet;
        // Cast only where the step is one.
        const auto expression = [&step] { return static_cast<CSCExpressionStatement*>(step.statement); };
        if (step.program) {
            CSCStatement& statement = *step.statement;
            if (step.declaration ? Part::TryRunInto(statement, *step.program,
                                                    static_cast<CSCDeclareStatement&>(statement).GetValue())
                : known          ? Part::RunInPlace(*expression(), *step.program)
                                 : Part::TryRun(*expression(), *step.program, true))
                continue;
            // A check that fails tends to fail again (a slot holding a time, say): the rest of
            // this run leaves the program to the statement's own run, which tries it first.
            step.program = nullptr;
        }
        // Its quiet run answers only done or failed.
        if (known && step.executer) {
            if (RunQuiet(*step.executer, *expression()) != script::kExecCompleted) return script::kExecFailed;
            continue;
        }
        const int32_t r = known && step.update ? RunQuietUpdate(*step.update, *expression())
                          : !step.expression   ? ExecuteChild(*step.statement)
                          : known              ? expression()->RunInQuietRound()
                                               : expression()->RunInRound();
        if (r != script::kExecCompleted) return r;
    }
    return script::kExecCompleted;
}

// One round's body in the shape the rounds found for it. Inline: every round of a loop runs it.
template <typename Shape>
[[gnu::always_inline]] inline int32_t CSCStatement::RunRoundBody(Shape, CSCExpressionStatement* body,
                                                                 CExpressionExecuter* update, script::BodySteps& steps,
                                                                 bool quiet, const bool* flag) {
    if constexpr (Shape::value == BodyShape::Update) {
        return ExecuteBody(body, update);
    } else if constexpr (Shape::value == BodyShape::Expression) {
        Count();
        return quiet ? RunQuiet(*steps.executer, *body) : body->RunInRound();
    } else {
        return ExecuteBodySteps(steps, flag);
    }
}

// ---- while ----

CSCWhileStatement::CSCWhileStatement(script::StepState* engine) : CSCStatement(engine, StatementKind::While, true) {}

int32_t CSCWhileStatement::Execute() {
    if (!m_condition) return script::kExecFailed;
    script::StepState* const e = GetEngine();
    if (e) e->currentStatement = this;
    const bool inPlace = script::LoopPartInPlace::IsEnabled();
    // A loop that can never run as number programs has its rounds walked from the first.
    if (m_walkedRounds) return RunRounds(inPlace);
    int attempts = 0;
    FreeStops free;
    for (;;) {
        int32_t r = script::kExecCompleted;
        // The rounds as number programs while they can be; the walk goes on where they stopped.
        script::NumberLoop loop(*this, m_keptRounds);
        size_t stop = 0;
        script::NumberLoop::Stop why = script::NumberLoop::Stop::Check;
        if (attempts < kNumberLoopAttempts && script::NumberLoop::MayRun(e) && script::NumberLoop::IsEnabled()) {
            // Entered again with the same parts: those it keeps, without adding them again.
            const script::NumberLoop* kept = loop.Kept(true);
            if (kept || (loop.Add(m_condition.get(), true) && AddNumberParts(*this, loop))) {
                const script::NumberLoop& parts = kept ? *kept : loop;
                uint64_t runs = 0;
                stop = parts.Run(true, e, runs, r);
                // Before the walk below, which may run this loop again.
                why = parts.GetStop();
                CountRuns(runs);
                if (stop == script::NumberLoop::kEnded) return script::kExecCompleted;
            } else {
                m_walkedRounds = NeverNumbers(m_condition.get()) || BodyNeverNumbers(*this);
            }
        }
        if (stop > 0) {
            // The rest of a chain or block where the programs stopped was walked already (r).
            if (r == script::kExecCompleted) r = ExecuteChildrenFrom(stop - 1);
        } else {
            const int verdict = ConditionHolds(*m_condition, inPlace);
            if (verdict <= 0) return ConditionOutcome(verdict);
            r = ExecuteBody();
        }
        if (!GoesOn(r)) return LoopOutcome(r);
        if (SpendsAttempt(why, free)) ++attempts;
        if (attempts >= kNumberLoopAttempts || m_walkedRounds) return RunRounds(inPlace);
    }
}

// Flattened: the in-place condition and the dispatch of the body are its straight line.
[[gnu::flatten]] int32_t CSCWhileStatement::RunRounds(bool inPlace) {
    using Part = script::LoopPartInPlace;
    // Too deep, no part runs in place; else the depth stays below the limit for every round, as
    // each run in a round leaves it as it found it.
    inPlace = inPlace && script::detail::t_depth < CExpressionExecuter::kMaxNesting;
    const Part::NumberProgram* const condition = HeadProgram(m_condition.get(), inPlace);
    const Part::LessHead head = Part::PlanLessHead(*m_condition, condition);
    CSCExpressionStatement* const body = ExpressionBody(*this);
    script::BodySteps steps(*this, inPlace);
    CExpressionExecuter* const update = UpdateOfBody(body);
    const RoundsEngine engine(*this, m_condition.get(), nullptr, inPlace);
    // A loop of its own for each shape, so that none asks which it runs every round.
    const auto rounds = [&, head, engine](auto shape, auto less, auto) {
        bool quiet = engine.Quiet();
        for (;;) {
            int verdict = -1;
            if (less) {
                verdict = quiet ? Part::LessVerdict(*m_condition, head) : -1;
                if (verdict < 0) verdict = ConditionHolds(*m_condition, head, true);
            } else {
                verdict = ConditionHolds(*m_condition, condition, true);
            }
            if (verdict <= 0) return ConditionOutcome(verdict);
            // The head's own run may have made a stop possible.
            if (!less || !quiet) quiet = engine.Quiet();
            const int32_t r = RunRoundBody(shape, body, update, steps, quiet, engine.Flag());
            if (!GoesOn(r)) return LoopOutcome(r);
            // What the body ran may have made a stop possible; the next head runs nothing that
            // could.
            quiet = engine.Quiet();
        }
    };
    return ForShapes(ShapeOf(steps, body, update), head.slot != nullptr, false, rounds);
}

void CSCWhileStatement::CollectLines(script::LineMap& lines) {
    if (m_condition) m_condition->CollectLines(lines);
    CSCStatement::CollectLines(lines);
}

// ---- for ----

// What RunRounds plans once for the rounds RunKeptRounds runs.
struct script::KeptRounds {
    CSCExpressionStatement& body;
    CExpressionExecuter& update;
    CSCExpressionStatement& step;
    script::LoopPartInPlace::LessHead head;
    script::LoopPartInPlace::PlainStep plain;  // its target held a plain value at the plan
};

CSCForStatement::CSCForStatement(script::StepState* engine) : CSCStatement(engine, StatementKind::For, true) {}

bool CSCForStatement::AddInit(CSCStatement* statement) {
    if (!statement) return false;
    m_init.emplace_back(statement);
    return true;
}

bool CSCForStatement::AddStep(CSCStatement* statement) {
    if (!statement) return false;
    m_steps.emplace_back(statement);
    return true;
}

// Inline: the loop runs it every round.
[[gnu::always_inline]] inline int32_t CSCForStatement::RunSteps(size_t first, bool inPlace) {
    for (size_t i = first; i < m_steps.size(); ++i) {
        CSCStatement& step = *m_steps[i];
        if (inPlace && step.GetKind() == StatementKind::Expression &&
            script::LoopPartInPlace::TryRun(static_cast<CSCExpressionStatement&>(step)))
            continue;
        if (ExecuteChild(step) != script::kExecCompleted) return script::kExecFailed;
    }
    return script::kExecCompleted;
}

int32_t CSCForStatement::Execute() {
    script::StepState* const e = GetEngine();
    if (e) e->currentStatement = this;
    const bool inPlace = script::LoopPartInPlace::IsEnabled();
    for (auto& init : m_init) {
        if (RunInit(*init, inPlace) != script::kExecCompleted) return script::kExecFailed;
    }
    // A loop that can never run as number programs has its rounds walked from the first.
    FreeStops free;
    for (int attempt = 0; attempt < kNumberLoopAttempts && !m_walkedRounds;) {
        // The rounds as number programs while they can be; the walk goes on where they stopped:
        // at the condition, a statement of the body or a step.
        script::NumberLoop loop(*this, m_keptRounds);
        size_t stop = 0;
        script::NumberLoop::Stop why = script::NumberLoop::Stop::Check;
        int32_t r = script::kExecCompleted;
        const size_t body = m_condition ? 1 : 0;
        const size_t steps = body + GetChildCount();
        bool begun = false;  // the round's count is taken
        if (script::NumberLoop::MayRun(e) && script::NumberLoop::IsEnabled()) {
            // Entered again with the same parts (an inner loop, a function's loop called again):
            // those it keeps, without adding them again.
            const script::NumberLoop* kept = loop.Kept(m_condition != nullptr);
            if (kept || ((!m_condition || loop.Add(m_condition.get(), true)) && AddNumberParts(*this, loop) &&
                         AddSteps(loop))) {
                const script::NumberLoop& parts = kept ? *kept : loop;
                uint64_t runs = 0;
                stop = parts.Run(m_condition != nullptr, e, runs, r);
                // Before the walk below, which may run this loop again.
                why = parts.GetStop();
                CountRuns(runs);
                if (stop == script::NumberLoop::kEnded) return script::kExecCompleted;
                begun = stop >= body;
            } else {
                m_walkedRounds = PartsNeverNumbers();
            }
        }
        if (!begun) {
            if (m_condition) {
                const int verdict = ConditionHolds(*m_condition, inPlace);
                if (verdict <= 0) return ConditionOutcome(verdict);
            }
            r = ExecuteChildren();
        } else if (stop < steps && r == script::kExecCompleted) {
            // The rest of a chain or block where the programs stopped was walked already (r).
            r = ExecuteChildrenFrom(stop - body);
        }
        if (!GoesOn(r)) return LoopOutcome(r);
        if (RunSteps(begun && stop >= steps ? stop - steps : 0, inPlace) != script::kExecCompleted)
            return script::kExecFailed;
        if (SpendsAttempt(why, free)) ++attempt;
    }
    return RunRounds(inPlace);
}

// Flattened: the in-place condition and steps and the dispatch of the body are its straight line.
[[gnu::flatten]] int32_t CSCForStatement::RunRounds(bool inPlace) {
    using Program = script::LoopPartInPlace::NumberProgram;
    // Too deep, no part runs in place; else the depth stays below the limit for every round, as
    // each run in a round leaves it as it found it.
    inPlace = inPlace && script::detail::t_depth < CExpressionExecuter::kMaxNesting;
    const Program* const condition = HeadProgram(m_condition.get(), inPlace);
    // One step of an expression, the usual "i++", by its program without the walk of the steps.
    CSCExpressionStatement* const step = m_steps.size() == 1 && m_steps[0]->GetKind() == StatementKind::Expression
                                             ? static_cast<CSCExpressionStatement*>(m_steps[0].get())
                                             : nullptr;
    const Program* const stepProgram = HeadProgram(step, inPlace);
    using Part = script::LoopPartInPlace;
    const Part::LessHead head = m_condition ? Part::PlanLessHead(*m_condition, condition) : Part::LessHead();
    const Part::PlainStep plain = step ? Part::PlanPlainStep(*step, stepProgram) : Part::PlainStep();
    CSCExpressionStatement* const body = ExpressionBody(*this);
    script::BodySteps steps(*this, inPlace);
    CExpressionExecuter* const update = UpdateOfBody(body);
    const RoundsEngine engine(*this, m_condition.get(), step, inPlace);
    // A loop of its own for each shape, so that none asks which it runs every round. What every
    // round reads is copied into it, as a part taken by reference is read again after each call.
    const bool headMayReadStep = Part::HeadMayReadStep(head, plain);
    CSCExpressionStatement* const test = m_condition.get();
    CExpressionExecuter* const executer = steps.executer;
    const auto rounds = [this, &steps, test, condition, step, stepProgram, body, update, executer, head, plain, engine,
                         headMayReadStep, inPlace](auto shape, auto less, auto plainStep) {
        bool quiet = engine.Quiet();
        for (;;) {
            if (less) {
                int verdict = quiet ? Part::LessVerdict(*test, head) : -1;
                if (verdict < 0) {
                    verdict = ConditionHolds(*test, head, true);
                    // The head's own run may have made a stop possible.
                    quiet = engine.Quiet();
                }
                if (verdict <= 0) return ConditionOutcome(verdict);
            } else if (test) {
                const int verdict = ConditionHolds(*test, condition, true);
                if (verdict <= 0) return ConditionOutcome(verdict);
                quiet = engine.Quiet();
            }
            // The rounds whose head the step worked out (QuietPlainStepVerdict) go on here.
            for (;;) {
                if constexpr (decltype(shape)::value == BodyShape::Expression) {
                    // Its quiet run answers only done or failed.
                    if (quiet) {
                        Count();
                        if (RunQuiet(*executer, *body) != script::kExecCompleted) return script::kExecFailed;
                    } else {
                        const int32_t r = RunRoundBody(shape, body, update, steps, false, engine.Flag());
                        if (!GoesOn(r)) return LoopOutcome(r);
                    }
                } else {
                    const int32_t r = RunRoundBody(shape, body, update, steps, quiet, engine.Flag());
                    if (!GoesOn(r)) return LoopOutcome(r);
                }
                // What the body ran may have made a stop possible; the step and the next head run
                // nothing that could.
                quiet = engine.Quiet();
                if (less && plainStep && quiet && headMayReadStep) {
                    const int verdict = Part::QuietPlainStepVerdict(*test, plain, head);
                    if (verdict > 0) continue;
                    if (verdict == 0) return ConditionOutcome(verdict);
                }
                break;
            }
            if (plainStep) {
                if (quiet && Part::QuietPlainStep(plain)) continue;
                if (Part::TryPlainStep(*step, plain)) continue;
            } else if (stepProgram && Part::TryRun(*step, *stepProgram, true)) {
                continue;
            }
            if (RunSteps(0, inPlace) != script::kExecCompleted) return script::kExecFailed;
            quiet = engine.Quiet();
        }
    };
    // "for (...; i < n; i++) obj.X = obj.X + c": between the updates only the head and the step
    // run in place, and the step's write-back of a plain value does nothing, so the update's hold
    // on its owner is kept from one round to the next (RunKeptRounds).
    const script::StepState* const e = GetEngine();
    if (update && head.slot && plain.plain && CExpressionExecuter::IsKeptOwnerEnabled() &&
        m_condition->GetEngine() == e && body->GetEngine() == e && step->GetEngine() == e) {
        return RunKeptRounds({*body, *update, *step, head, plain}, inPlace);
    }
    return ForShapes(ShapeOf(steps, body, update), head.slot != nullptr, plain.target != nullptr, rounds);
}

// Each round as RunRounds runs it, with the update compiled here and one test of the engine a
// round: the loop and its parts share the engine, and between the update and the next one only
// the step and the head run, in place, so what the test finds after the update holds for the
// step, the next head and the update's own hook. Anything else that would run between two
// updates lets the kept hold go first.
[[gnu::noinline]] int32_t CSCForStatement::RunKeptRounds(const script::KeptRounds& rounds, bool inPlace) {
    using Part = script::LoopPartInPlace;
    const script::StepState* const e = GetEngine();
    const auto isQuiet = [e] { return !e || e->quiet; };
    // Ends the update's open run and lets go of its hold on the way out.
    CExpressionExecuter::KeptOwner kept;
    bool quiet = isQuiet();
    const bool headMayReadStep = Part::HeadMayReadStep(rounds.head, rounds.plain);
    for (;;) {
        int verdict = quiet ? Part::LessVerdict(*m_condition, rounds.head) : -1;
        if (verdict < 0) {
            kept.LetGo();
            verdict = ConditionHolds(*m_condition, rounds.head, true);
            quiet = isQuiet();
        }
        if (verdict <= 0) return ConditionOutcome(verdict);
        // The rounds whose head the step worked out (QuietPlainStepVerdict) go on here.
        for (;;) {
            Count();
            int32_t r = script::kExecCompleted;
            if (quiet) {
                // The body's hook has nothing to do.
                if (!rounds.update.EvaluateConstantUpdateInline(&rounds.body, kept)) r = script::kExecFailed;
            } else {
                // The body's own run begins and ends its update's run.
                if (kept.openRun) kept.EndOpenRun();
                r = rounds.body.RunConstantUpdate(rounds.update, kept);
            }
            if (!GoesOn(r)) return LoopOutcome(r);
            quiet = isQuiet();
            if (quiet && headMayReadStep) {
                verdict = Part::QuietPlainStepVerdict(*m_condition, rounds.plain, rounds.head);
                if (verdict > 0) continue;
                if (verdict == 0) return ConditionOutcome(verdict);
            }
            break;
        }
        // The plan found the target a plain value, whose write-back does nothing.
        if (quiet && Part::QuietPlainStep(rounds.plain)) continue;
        kept.LetGo();
        if (!Part::TryPlainStep(rounds.step, rounds.plain) && RunSteps(0, inPlace) != script::kExecCompleted)
            return script::kExecFailed;
        quiet = isQuiet();
    }
}

bool CSCForStatement::PartsNeverNumbers() const {
    if (NeverNumbers(m_condition.get()) || BodyNeverNumbers(*this)) return true;
    for (const auto& step : m_steps) {
        if (NeverNumbers(step.get())) return true;
    }
    return false;
}

bool CSCForStatement::AddSteps(script::NumberLoop& loop) const {
    for (const auto& step : m_steps) {
        if (!loop.Add(step.get(), false)) return false;
    }
    return true;
}

void CSCForStatement::CollectLines(script::LineMap& lines) {
    for (auto& init : m_init) init->CollectLines(lines);
    if (m_condition) m_condition->CollectLines(lines);
    for (auto& step : m_steps) step->CollectLines(lines);
    CSCStatement::CollectLines(lines);
}

// ---- if chains ----

CSCIfStatement::CSCIfStatement(script::StepState* engine) : CSCStatement(engine, StatementKind::If, true) {}

void CSCIfStatement::CollectLines(script::LineMap& lines) {
    if (m_condition) m_condition->CollectLines(lines);
    CSCStatement::CollectLines(lines);
}

CSCIfElseIfStatement::CSCIfElseIfStatement(script::StepState* engine)
    : CSCStatement(engine, StatementKind::IfElseIf, false) {}

[[gnu::noinline]] int32_t CSCIfElseIfStatement::ReadTestsAndRun() {
    ReadTests();
    return Execute();
}

void CSCIfElseIfStatement::ReadTests() {
    for (CSCStatement* child : Children()) {
        if (child->GetKind() != StatementKind::If) continue;
        Test test;
        test.branch = child;
        test.only = child->GetChildCount() == 1 ? child->GetChild(0) : nullptr;
        test.condition = static_cast<CSCIfStatement*>(child)->GetCondition();
        test.decide = test.condition ? Test::Decide::Statement : Test::Decide::Else;
        m_tests.push_back(test);
        // Nothing after the `else` is ever reached.
        if (!test.condition) break;
    }
    Test end;
    end.decide = Test::Decide::End;
    m_tests.push_back(end);
}

void CSCIfElseIfStatement::PlanTest(Test& test, const CExpressionExecuter::NumberProgram* program) {
    using NumberProgram = CExpressionExecuter::NumberProgram;
    using Code = NumberProgram::OpCode;
    // Not ready yet: the next run looks again. Once ready, the program's slots stay the
    // condition's: its executer is its own, set up at the parse before any run, and a program let
    // go of after its misses keeps its form (the plan's reads then meet what the run would).
    if (!program) return;
    test.planned = true;
    if (program->store != NumberProgram::Store::Result || !test.condition->ReadsResult() || program->code.size() != 1)
        return;
    const NumberProgram::Instruction& in = program->code[0];
    const auto within = [](Code code, Code first, Code last) { return code >= first && code <= last; };
    const auto decide = [](Code code, Code first, Test::Decide firstDecide) {
        return static_cast<Test::Decide>(static_cast<uint8_t>(firstDecide) + static_cast<uint8_t>(code) -
                                         static_cast<uint8_t>(first));
    };
    if (program->tiny && within(in.code, Code::EqualConstant, Code::LessEqualConstant)) {
        test.constant = in.constant;
        test.left = program->reads[0];
        test.decide = decide(in.code, Code::EqualConstant, Test::Decide::EqualConstant);
    } else if (program->pair && within(in.code, Code::Equal, Code::LessEqual)) {
        // The registers are the slots in the order they are read.
        test.right = program->reads[in.b];
        test.left = program->reads[in.a];
        test.decide = decide(in.code, Code::Equal, Test::Decide::Equal);
    } else {
        return;
    }
    // The tests are one array ending in the End: the last test's comparison returns at once.
    if ((&test + 1)->decide == Test::Decide::End) test.decide = Test::LastOf(test.decide);
    test.kind = program->kind;
}

// Whether a planned comparison may decide now, as the condition's program would run: nothing can
// stop and the depth lets the condition run. A comparison runs nothing, so it stays so for every
// test of one run of the chain (the conditions share the chain's engine).
[[gnu::always_inline]] inline bool CSCIfElseIfStatement::ComparisonsDecide(const script::StepState* e) {
    return (!e || e->quiet) && script::detail::t_depth < CExpressionExecuter::kMaxNesting;
}

// The verdict of a test planned as one comparison, where the condition's program would give it
// (LoopPartInPlace::TryVerdict): 1 it holds, 0 it does not, with the result left pending as the
// program leaves it; -1, with nothing done, where the condition has to run itself.
[[gnu::always_inline]] inline int CSCIfElseIfStatement::ComparisonVerdict(const Test& test) {
    if (!ComparisonsDecide(test.condition->GetEngine())) return -1;
    const int verdict = DecidedVerdict(test);
    return verdict == 2 ? 0 : verdict;
}

namespace {

// The verdict of a planned comparison op of the slot left with the constant (kSlots false) or
// with the slot right; -1, with nothing done, where a slot holds no single number.
template <bool kSlots, bool kLast, typename Test, typename Op>
[[gnu::always_inline]] inline int Compared(const Test& test, Op op) {
    const CNValue* x = *test.left;
    double a = 0.0;
    if (!x || !script::detail::SingleNumberOf(*x, a)) return -1;
    double b = test.constant;
    if constexpr (kSlots) {
        const CNValue* y = *test.right;
        if (!y || !script::detail::SingleNumberOf(*y, b)) return -1;
    }
    const bool holds = op(a, b);
    test.condition->LeaveResultPending(test.kind, holds ? 1 : 0);
    return holds ? 1 : kLast ? 2 : 0;
}

// The comparisons as the programs make them (NaN: only != holds).
constexpr auto kEqual = [](double a, double b) { return a == b; };
constexpr auto kNotEqual = [](double a, double b) { return !(a == b); };
constexpr auto kGreater = [](double a, double b) { return a > b; };
constexpr auto kGreaterEqual = [](double a, double b) { return a >= b; };
constexpr auto kLess = [](double a, double b) { return a < b; };
constexpr auto kLessEqual = [](double a, double b) { return a <= b; };

}  // namespace

// ComparisonVerdict once ComparisonsDecide said so, 2 for 0 of the last test; -1 also for a test
// that is no comparison.
[[gnu::always_inline]] inline int CSCIfElseIfStatement::DecidedVerdict(const Test& test) {
    using Decide = Test::Decide;
    switch (test.decide) {
        case Decide::EqualConstant:
            return Compared<false, false>(test, kEqual);
        case Decide::NotEqualConstant:
            return Compared<false, false>(test, kNotEqual);
        case Decide::GreaterConstant:
            return Compared<false, false>(test, kGreater);
        case Decide::GreaterEqualConstant:
            return Compared<false, false>(test, kGreaterEqual);
        case Decide::LessConstant:
            return Compared<false, false>(test, kLess);
        case Decide::LessEqualConstant:
            return Compared<false, false>(test, kLessEqual);
        case Decide::Equal:
            return Compared<true, false>(test, kEqual);
        case Decide::NotEqual:
            return Compared<true, false>(test, kNotEqual);
        case Decide::Greater:
            return Compared<true, false>(test, kGreater);
        case Decide::GreaterEqual:
            return Compared<true, false>(test, kGreaterEqual);
        case Decide::Less:
            return Compared<true, false>(test, kLess);
        case Decide::LessEqual:
            return Compared<true, false>(test, kLessEqual);
        case Decide::LastEqualConstant:
            return Compared<false, true>(test, kEqual);
        case Decide::LastNotEqualConstant:
            return Compared<false, true>(test, kNotEqual);
        case Decide::LastGreaterConstant:
            return Compared<false, true>(test, kGreater);
        case Decide::LastGreaterEqualConstant:
            return Compared<false, true>(test, kGreaterEqual);
        case Decide::LastLessConstant:
            return Compared<false, true>(test, kLess);
        case Decide::LastLessEqualConstant:
            return Compared<false, true>(test, kLessEqual);
        case Decide::LastEqual:
            return Compared<true, true>(test, kEqual);
        case Decide::LastNotEqual:
            return Compared<true, true>(test, kNotEqual);
        case Decide::LastGreater:
            return Compared<true, true>(test, kGreater);
        case Decide::LastGreaterEqual:
            return Compared<true, true>(test, kGreaterEqual);
        case Decide::LastLess:
            return Compared<true, true>(test, kLess);
        case Decide::LastLessEqual:
            return Compared<true, true>(test, kLessEqual);
        case Decide::Statement:
        case Decide::Else:
        case Decide::End:
            return -1;
    }
    // The tests are made with one of the codes above only.
    __builtin_unreachable();
}

int32_t CSCIfElseIfStatement::Execute() {
    script::StepState* const e = GetEngine();
    Test* test = m_tests.data();
    // A condition with a ready number program gives its verdict as a loop's head does, one
    // comparison straight from the comparison, while nothing can stop and the depth lets the
    // condition run (ComparisonsDecide). The planned tests call nothing: what follows them is a
    // tail call, so that the chain keeps no registers of its caller.
    if (e) {
        e->currentStatement = this;
        if (!e->quiet) return RunUndecided();
    }
    if (!test || !script::LoopPartInPlace::IsEnabled() || script::detail::t_depth >= CExpressionExecuter::kMaxNesting)
        return RunUndecided();
    for (;; ++test) {
        using Decide = Test::Decide;
        switch (test->decide) {
            case Decide::End:
                return script::kExecCompleted;
            case Decide::Else:
                return RunBranch(*test);
            case Decide::Statement:
                return RunFrom(test, true);
            default:
                break;
        }
        const int verdict = DecidedVerdict(*test);
        if (verdict == 2) return script::kExecCompleted;
        if (verdict < 0) return RunFrom(test, true);
        if (verdict > 0) return RunBranch(*test);
    }
}

[[gnu::noinline]] int32_t CSCIfElseIfStatement::RunBranch(const Test& test) {
    return ExecuteBranch(*test.branch, test.only);
}

// The chain from a test that its plan did not decide on: that test's condition runs itself.
[[gnu::noinline]] int32_t CSCIfElseIfStatement::RunFrom(Test* test, bool inPlace) {
    int verdict = StatementVerdict(*test, inPlace);
    for (;;) {
        if (verdict < 0) return script::kExecFailed;
        if (verdict > 0) return ExecuteBranch(*test->branch, test->only);
        ++test;
        if (test->decide == Test::Decide::End) return script::kExecCompleted;
        if (test->decide == Test::Decide::Else) return ExecuteBranch(*test->branch, test->only);
        verdict = inPlace ? ComparisonVerdict(*test) : -1;
        if (verdict < 0) verdict = StatementVerdict(*test, inPlace);
    }
}

// The chain where no planned comparison decides now (a stop is possible, the depth is at its
// limit, or the conditions do not run in place), or at its first run, which reads the tests.
[[gnu::noinline]] int32_t CSCIfElseIfStatement::RunUndecided() {
    if (m_tests.empty()) return ReadTestsAndRun();
    Test* test = m_tests.data();
    if (test->decide == Test::Decide::End) return script::kExecCompleted;
    if (test->decide == Test::Decide::Else) return ExecuteBranch(*test->branch, test->only);
    return RunFrom(test, script::LoopPartInPlace::IsEnabled());
}

// Out of line: the walk of the tests in RunFrom keeps fewer registers.
[[gnu::noinline]] int CSCIfElseIfStatement::StatementVerdict(Test& test, bool inPlace) {
    const script::LoopPartInPlace::NumberProgram* program = HeadProgram(test.condition, inPlace);
    if (!test.planned) PlanTest(test, program);
    return ConditionHolds(*test.condition, program);
}

// Execute from a branch on; out of line, being rare (a number loop hands back there): the walks
// that inline Execute, whose loop this repeats, stay as they are.
[[gnu::noinline]] int32_t CSCIfElseIfStatement::ExecuteFrom(size_t first) {
    if (script::StepState* e = GetEngine()) e->currentStatement = this;
    const bool inPlace = script::LoopPartInPlace::IsEnabled();
    const script::StatementList& children = Children();
    for (size_t i = first; i < children.size(); ++i) {
        CSCStatement* child = children[i];
        if (child->GetKind() != StatementKind::If) continue;
        CSCExpressionStatement* condition = static_cast<CSCIfStatement*>(child)->GetCondition();
        if (!condition) return ExecuteBranch(*child);
        const int verdict = ConditionHolds(*condition, inPlace);
        if (verdict < 0) return script::kExecFailed;
        if (verdict > 0) return ExecuteBranch(*child);
    }
    return script::kExecCompleted;
}

// ---- switch ----

CSCCaseStatement::CSCCaseStatement(script::StepState* engine)
    : CSCStatement(engine, StatementKind::Case, true), m_caseValue(CNValue::ELEMENT()) {}

CSCSwitchCaseStatement::CSCSwitchCaseStatement(script::StepState* engine)
    : CSCStatement(engine, StatementKind::SwitchCase, false) {}

namespace {

// Whether the case value == the selected value holds for every element of the result; one
// element on the left is compared without making the result.
bool CaseMatches(const CNValue& caseValue, const CNValue& selected) {
    bool truth = false;
    if (CNValue::CompareFirst(CNValue::Operator::Equal, caseValue, selected, truth)) return truth;
    CNValue equal;
    CNValue::BinaryOperation(CNValue::Operator::Equal, equal, caseValue, selected);
    return equal.IsTrue(CNValue::TruthMode::All);
}

}  // namespace

const std::vector<CSCSwitchCaseStatement::Label>& CSCSwitchCaseStatement::Labels() {
    if (m_labelsRead) return m_labels;
    for (size_t i = 0; i < GetChildCount(); ++i) {
        CSCStatement* child = GetChild(i);
        if (child->GetKind() != StatementKind::Case) continue;
        auto* label = static_cast<CSCCaseStatement*>(child);
        const CNValue& value = label->GetCaseValue();
        const bool one = value.GetElementCount() == 1 && value.GetDimensionCount() == 1;
        m_labels.push_back(
            {label, static_cast<uint32_t>(i), label->IsNumberLabel(), one ? value.GetElement(0) : nullptr});
    }
    m_labelsRead = true;
    return m_labels;
}

int32_t CSCSwitchCaseStatement::RunFrom(size_t first) {
    // Fall through: this case and every later child, until something ends the switch.
    for (size_t j = first; j < GetChildCount(); ++j) {
        CSCStatement& child = *GetChild(j);
        const int32_t r = child.GetKind() == StatementKind::Case ? ExecuteBranch(child) : ExecuteChild(child);
        if (r != script::kExecCompleted) return SwitchOutcome(r);
    }
    return script::kExecCompleted;
}

bool CSCSwitchCaseStatement::HasOnlyNumberLabels() const { return HasOnlyLabelsOf(CNValue::Kind::Number); }

bool CSCSwitchCaseStatement::HasOnlyTextLabels() const { return HasOnlyLabelsOf(CNValue::Kind::String); }

bool CSCSwitchCaseStatement::HasOnlyLabelsOf(CNValue::Kind kind) const {
    for (size_t i = 0; i < GetChildCount(); ++i) {
        const CSCStatement* child = GetChild(i);
        if (child->GetKind() != StatementKind::Case) return false;
        const auto* label = static_cast<const CSCCaseStatement*>(child);
        if (kind == CNValue::Kind::Number && label->IsNumberLabel()) continue;
        const CNValue& value = label->GetCaseValue();
        const bool one = value.GetElementCount() == 1 && value.GetDimensionCount() == 1;
        if (kind != CNValue::Kind::Number && one && label != m_default && value.GetElement(0)->GetKind() == kind)
            continue;
        const bool none = one && value.GetElement(0)->GetKind() == CNValue::Kind::None;
        const CSCStatement* last = child->GetChildCount() ? child->GetChild(child->GetChildCount() - 1) : nullptr;
        if (label != m_default || !none ||
            (i + 1 < GetChildCount() && (!last || last->GetKind() != StatementKind::Break)))
            return false;
    }
    return true;
}

int32_t CSCSwitchCaseStatement::ExecuteAfterCase(size_t child, int32_t r) {
    if (r == script::kExecCompleted) return RunFrom(child + 1);
    return SwitchOutcome(r);
}

int32_t CSCSwitchCaseStatement::Execute() {
    if (!m_selector) return script::kExecFailed;
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
    const int given = m_selector->RunScalar(kind, number);
    if (given < 0) return script::kExecFailed;
    // A selected number meets the number labels as it comes; any other label or value is
    // compared with the selector's result, a label of one element with its first element as
    // CaseMatches compares them.
    const bool numberSelected = given > 0 && kind == CNValue::Kind::Number;
    const CNValue* selected = nullptr;
    const CNValue::ELEMENT* selectedFirst = nullptr;
    const auto select = [&] {
        selected = m_selector->GetResult();
        selectedFirst = selected->GetElementCount() != 0 ? selected->GetElement(0) : nullptr;
    };
    if (!numberSelected) select();
    Count();
    for (const Label& label : Labels()) {
        bool matches = false;
        if (numberSelected && label.numberLabel) {
            matches = label.statement->LabelNumber() == number;
        } else {
            if (!selected) select();
            bool truth = false;
            if (label.element && selectedFirst &&
                CNValue::CompareElements(CNValue::Operator::Equal, *label.element, *selectedFirst, truth)) {
                matches = truth;
            } else if (label.element && selectedFirst && label.element->GetKind() == CNValue::Kind::None) {
                // None equals only none.
                matches = selectedFirst->GetKind() == CNValue::Kind::None;
            } else {
                matches = CaseMatches(label.statement->GetCaseValue(), *selected);
            }
        }
        if (matches) return RunFrom(label.child);
    }
    if (m_default) return SwitchOutcome(ExecuteBranch(*m_default));
    return script::kExecCompleted;
}

void CSCSwitchCaseStatement::CollectLines(script::LineMap& lines) {
    if (m_selector) m_selector->CollectLines(lines);
    CSCStatement::CollectLines(lines);
}
