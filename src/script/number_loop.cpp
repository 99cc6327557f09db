// The loop of number programs that stands in for the walk of a loop's statements: each round
// runs the programs, each checking its own operands, or the direct form (number_loop_direct.h)
// over numbers taken out of their slots.
#include "script/number_loop.h"

#include <algorithm>
#include <atomic>

#include "script/evaluation_frame.h"
#include "script/number_loop_direct.h"
#include "script/number_operations.h"
#include "script/number_pair.h"
#include "script/statement.h"

namespace script {

namespace {

using NumberProgram = CExpressionExecuter::NumberProgram;

std::atomic<bool> g_enabled{true};

using Form = NumberProgram::Form;

// A value copied as the assignment copies it, its usual one element inline in the rounds.
[[gnu::always_inline, gnu::flatten]] inline void CopyValue(CNValue& to, const CNValue& from) { to = from; }

// After a store into the target: written back, and a declaration's initializer stores into the
// variable that is its result. As the general run ends its stores.
inline void EndStore(CNValue& target, CNValue* result) {
    target.WriteBack();
    if (result && result != &target) *result = target;
}

// The program run in its form: the same checks and stores as the general run
// (CExpressionExecuter::RunNumbersNested), the shapes without registers without its frame.
// Inline, as the verdict below: their calls cost a loop that switches on texts about 60 and 18
// instructions a round.
[[gnu::always_inline]] inline bool RunPart(const NumberProgram& program, CNValue* result) {
    switch (program.form) {
        case Form::Tiny:
            return detail::RunTinyNumbers(program, result);
        case Form::Pair:
            return detail::RunPairNumbers(program, result);
        case Form::Step: {
            CNValue* target = *program.target;
            if (!target) return false;
            CNValue::StepNumbers(program.op, *target);
            EndStore(*target, result);
            return true;
        }
        case Form::Copy: {
            const CNValue* v = *program.source;
            if (!v) return false;
            if (result) CopyValue(*result, *v);
            return true;
        }
        case Form::AssignValue: {
            CNValue* target = *program.target;
            const CNValue* from = program.source ? *program.source : program.constant;
            if (!target || !from) return false;
            CopyValue(*target, *from);
            EndStore(*target, result);
            return true;
        }
        case Form::General:
            break;
    }
    return CExpressionExecuter::RunNumbersNested(program, result);
}

// A condition's run and verdict as a loop's head gives them in place: 1 it holds, 0 it does not,
// -1 a check failed (nothing done). A program of the value leaves its number pending as the
// statement's result, as the statement's own run does.
[[gnu::always_inline]] inline int Verdict(const NumberProgram& program, CSCStatement& statement, CNValue* result) {
    if (program.store == NumberProgram::Store::Result) {
        CNValue::Kind kind = program.kind;
        double value = 0.0;
        if (!(program.tiny   ? detail::TinyValue(program, value)
              : program.pair ? detail::PairValue(program, value)
                             : CExpressionExecuter::NumberValue(program, kind, value)))
            return -1;
        static_cast<CSCExpressionStatement&>(statement).LeaveResultPending(kind, value);
        // What the result's truth gives for the number or bool (NaN: true).
        return value != 0.0 ? 1 : 0;
    }
    if (!RunPart(program, result)) return -1;
    return result->IsTrue(CNValue::TruthMode::All) ? 1 : 0;
}

// A switch's selector run as the switch's own run gives it: a number of the value left pending
// as the statement's result, or a name's value copied into the result; the selected number, or
// false where the switch would meet its labels otherwise (a copy the walk makes again is the same).
inline bool Selected(const NumberProgram& program, CSCStatement& statement, CNValue* result, double& selected) {
    if (program.store == NumberProgram::Store::Result) {
        CNValue::Kind kind = program.kind;
        if (!(program.tiny   ? detail::TinyValue(program, selected)
              : program.pair ? detail::PairValue(program, selected)
                             : CExpressionExecuter::NumberValue(program, kind, selected)) ||
            kind != CNValue::Kind::Number)
            return false;
        static_cast<CSCExpressionStatement&>(statement).LeaveResultPending(kind, selected);
        return true;
    }
    // A copy: its first element is what the labels meet.
    if (!RunPart(program, result) || result->GetElementCount() == 0 || !result->IsNumberAt(0)) return false;
    selected = result->GetNumber(0);
    return true;
}

// A switch's selector that copies a name's value into the result, as the switch's own run does;
// its first element when that is a text, which text labels meet as == meets them, or false where
// the switch would meet its labels otherwise (a copy the walk makes again is the same).
inline bool SelectedText(const NumberProgram& program, CNValue* result, const CNValue::ELEMENT*& selected) {
    if (!RunPart(program, result) || result->GetElementCount() == 0 ||
        result->GetElement(0)->GetKind() != CNValue::Kind::String)
        return false;
    selected = result->GetElement(0);
    return true;
}

}  // namespace

void KeptNumberRounds::Free() { delete m_rounds; }

void NumberLoop::SetEnabled(bool on) { g_enabled.store(on, std::memory_order_relaxed); }

bool NumberLoop::IsEnabled() { return g_enabled.load(std::memory_order_relaxed); }

// Inline: a loop entered again asks it of every part.
[[gnu::always_inline]] inline bool NumberLoop::ProgramOf(CSCStatement& statement, bool condition,
                                                         const NumberProgram*& program, CNValue*& result) {
    program = nullptr;
    result = nullptr;
    if (statement.GetKind() == StatementKind::Expression) {
        const auto& expression = static_cast<const CSCExpressionStatement&>(statement);
        program = expression.GetReadyNumbers();
        result = expression.GetEvaluationTarget();
        if (condition && result != expression.GetResult()) return false;
    } else if (statement.GetKind() == StatementKind::Declare && !condition) {
        // A declaration in a body runs its initializer's program into its value, as its run does;
        // an initializer that assigns that value itself leaves nothing to copy (a value assigned
        // onto itself stays as it is).
        const auto& declaration = static_cast<const CSCDeclareStatement&>(statement);
        program = declaration.GetReadyNumbers();
        result = declaration.GetValue();
        if (program &&
            (program->store == NumberProgram::Store::Assign || program->store == NumberProgram::Store::AssignValue ||
             program->store == NumberProgram::Store::AssignElement) &&
            program->target && *program->target == result)
            result = nullptr;
    }
    return true;
}

const NumberLoop* NumberLoop::Kept(bool withCondition) const {
    const KeptNumberRounds::Rounds* rounds = m_kept->m_rounds;
    if (!rounds || !rounds->held || rounds->running > 0 || rounds->withCondition != withCondition) return nullptr;
    // The rest of a part follows from the tree, fixed once it is built, and from its program.
    for (size_t i = 0; i < rounds->askedCount; ++i) {
        const KeptNumberRounds::Rounds::Asked& asked = rounds->asked[i];
        const NumberProgram* program = nullptr;
        CNValue* result = nullptr;
        if (!ProgramOf(*asked.statement, asked.condition, program, result) || program != asked.program ||
            result != asked.result || program->code.data() != asked.code)
            return nullptr;
    }
    return &rounds->loop;
}

bool NumberLoop::Add(CSCStatement* statement, bool condition) {
    if (!statement) return false;
    return AddAt(*statement, condition, kTop, m_tops++);
}

bool NumberLoop::AddAt(CSCStatement& statement, bool condition, uint8_t block, size_t at) {
    switch (statement.GetKind()) {
        case StatementKind::Expression:
            return AddProgram(statement, condition, Kind::Run, block, at);
        case StatementKind::Declare:
            return !condition && AddProgram(statement, false, Kind::Run, block, at);
        case StatementKind::IfElseIf:
            return !condition && AddChain(statement, block, at);
        case StatementKind::Brace:
            return !condition && AddCounted(statement, block, at);
        case StatementKind::SwitchCase:
            return !condition && AddSwitch(statement, block, at);
        case StatementKind::Break:
            // In a switch: on past the switch.
            if (m_switches > 0) {
                if (m_size == kMaxParts) return false;
                m_parts[m_size++] =
                    Part{nullptr, nullptr, nullptr, kSwitchEnd, 0, kTop, Kind::Jump, nullptr, 0.0, nullptr};
                return true;
            }
            // In a branch or block: the walk runs it, which ends the loop.
            return block != kTop && AddHandBack(block, at);
        case StatementKind::Continue:
            // In a branch or block: on with the steps, or the next round. In a switch the walk
            // fails it.
            if (block == kTop || m_switches > 0 || m_size == kMaxParts) return false;
            m_parts[m_size++] = Part{nullptr, nullptr, nullptr, kContinue, 0, kTop, Kind::Jump, nullptr, 0.0, nullptr};
            return true;
        default:
            return false;
    }
}

bool NumberLoop::AddHandBack(uint8_t block, size_t at, CSCStatement* pending) {
    if (m_size == kMaxParts) return false;
    m_parts[m_size++] =
        Part{nullptr, nullptr, pending, 0, static_cast<uint16_t>(at), block, Kind::Walk, nullptr, 0.0, nullptr};
    return true;
}

void NumberLoop::EndBody() {
    for (size_t i = 0; i < m_size; ++i) {
        if (m_parts[i].kind == Kind::Jump && m_parts[i].jump == kContinue)
            m_parts[i].jump = static_cast<uint16_t>(m_size);
    }
}

bool NumberLoop::AddProgram(CSCStatement& statement, bool condition, Kind kind, uint8_t block, size_t at) {
    if (m_size == kMaxParts) return false;
    const NumberProgram* program = nullptr;
    CNValue* result = nullptr;
    if (!ProgramOf(statement, condition, program, result)) return false;
    if (!program) {
        // A statement of a branch or block may not have run yet, and so has no program yet: the
        // rounds hand it to the walk when they come to it, and the next attempt finds it ready.
        const bool pending = block != kTop && statement.GetKind() == StatementKind::Expression &&
                             !static_cast<const CSCExpressionStatement&>(statement).RunsAsTree();
        return pending && AddHandBack(block, at, &statement);
    }
    m_parts[m_size++] =
        Part{program, result, &statement, 0, static_cast<uint16_t>(at), block, kind, nullptr, 0.0, nullptr};
    return true;
}

bool NumberLoop::AddControl(Kind kind, CSCStatement* statement) {
    if (m_size == kMaxParts) return false;
    m_parts[m_size++] = Part{nullptr, nullptr, statement, 0, 0, kTop, kind, nullptr, 0.0, nullptr};
    return true;
}

uint8_t NumberLoop::AddBlock(CSCStatement& statement, uint8_t outer, size_t at, bool chain) {
    if (m_blockCount == kMaxBlocks) return kTop;
    m_blocks[m_blockCount] = Block{&statement, static_cast<uint16_t>(at), outer, chain, false, false};
    return static_cast<uint8_t>(m_blockCount++);
}

bool NumberLoop::AddCounted(CSCStatement& statement, uint8_t block, size_t at) {
    const uint8_t inner = AddBlock(statement, block, at, false);
    if (inner == kTop || !AddControl(Kind::Count, &statement)) return false;
    for (size_t i = 0; i < statement.GetChildCount(); ++i) {
        if (!AddAt(*statement.GetChild(i), false, inner, i)) return false;
    }
    return true;
}

bool NumberLoop::AddChain(CSCStatement& chain, uint8_t block, size_t at) {
    // As the chain's run: its branches in order (other children are skipped), the first whose
    // condition holds or the one without condition runs, and that ends the chain.
    size_t last = SIZE_MAX;
    for (size_t i = 0; i < chain.GetChildCount(); ++i) {
        if (chain.GetChild(i)->GetKind() == StatementKind::If) last = i;
    }
    const uint8_t inner = AddBlock(chain, block, at, true);
    if (last == SIZE_MAX || inner == kTop) return false;
    size_t ends[kMaxParts];
    size_t endCount = 0;
    bool first = true;
    for (size_t i = 0; i <= last; ++i) {
        auto* branch = static_cast<CSCIfStatement*>(chain.GetChild(i));
        if (branch->GetKind() != StatementKind::If) continue;
        CSCExpressionStatement* condition = branch->GetCondition();
        const size_t test = m_size;
        if (condition) {
            if (!AddProgram(*condition, true, Kind::Test, inner, i)) return false;
            // The chain's run makes it the current statement before its first verdict.
            if (first) m_parts[test].enters = &chain;
        }
        first = false;
        if (!AddCounted(*branch, inner, i)) return false;
        if (!condition) break;
        if (i < last) {
            ends[endCount++] = m_size;
            if (!AddControl(Kind::Jump, nullptr)) return false;
        }
        m_parts[test].jump = static_cast<uint16_t>(m_size);
    }
    for (size_t k = 0; k < endCount; ++k) m_parts[ends[k]].jump = static_cast<uint16_t>(m_size);
    return true;
}

bool NumberLoop::AddSwitch(CSCStatement& statement, uint8_t block, size_t at) {
    auto& select = static_cast<CSCSwitchCaseStatement&>(statement);
    CSCExpressionStatement* selector = select.GetSelector();
    const size_t count = statement.GetChildCount();
    const bool texts = !select.HasOnlyNumberLabels();
    if (!selector || count > kMaxParts || (texts && !select.HasOnlyTextLabels())) return false;
    const size_t first = m_size;
    if (!AddProgram(*selector, true, Kind::Select, block, at)) return false;
    // A selector without program yet: the walk runs the switch, and the next attempt finds it.
    if (m_parts[first].kind == Kind::Walk) return true;
    // The switch meets a selected number with number labels, a name's text with text labels; the
    // walk takes others.
    const NumberProgram& program = *m_parts[first].program;
    if (program.store == NumberProgram::Store::Result ? texts || program.kind != CNValue::Kind::Number
                                                      : program.store != NumberProgram::Store::Copy)
        return false;
    const uint8_t inner = AddBlock(statement, block, at, false);
    if (inner == kTop || !AddControl(Kind::Count, &statement)) return false;
    m_blocks[inner].cases = true;
    m_blocks[inner].texts = texts;
    m_parts[first].jump = inner;
    // The labels in order, then the jump where none is met.
    const CSCStatement* defaultCase = select.GetDefaultCase();
    const size_t labels = m_size;
    for (size_t i = 0; i < count; ++i) {
        const auto* label = static_cast<const CSCCaseStatement*>(statement.GetChild(i));
        if (label == defaultCase) continue;
        if (m_size == kMaxParts) return false;
        const CNValue& value = label->GetCaseValue();
        m_parts[m_size++] = Part{nullptr,
                                 nullptr,
                                 statement.GetChild(i),
                                 0,
                                 static_cast<uint16_t>(first),
                                 inner,
                                 Kind::Label,
                                 nullptr,
                                 texts ? 0.0 : label->LabelNumber(),
                                 texts ? value.GetElement(0) : nullptr};
    }
    const size_t none = m_size;
    if (!AddControl(Kind::Jump, nullptr)) return false;
    // The cases one after the other, as they fall through.
    size_t starts[kMaxParts];
    ++m_switches;
    bool added = true;
    for (size_t i = 0; i < count && added; ++i) {
        starts[i] = m_size;
        added = AddCounted(*statement.GetChild(i), inner, i);
    }
    --m_switches;
    if (!added) return false;
    size_t k = labels;
    m_parts[none].jump = static_cast<uint16_t>(m_size);
    for (size_t i = 0; i < count; ++i) {
        if (statement.GetChild(i) == defaultCase) {
            m_parts[none].jump = static_cast<uint16_t>(starts[i]);
        } else {
            m_parts[k++].jump = static_cast<uint16_t>(starts[i]);
        }
    }
    for (size_t i = none; i < m_size; ++i) {
        if (m_parts[i].kind == Kind::Jump && m_parts[i].jump == kSwitchEnd)
            m_parts[i].jump = static_cast<uint16_t>(m_size);
    }
    return true;
}

size_t NumberLoop::Run(bool withCondition, const StepState* engine, uint64_t& runs, int32_t& handed) const {
    if (!m_kept->m_rounds) m_kept->m_rounds = new KeptNumberRounds::Rounds(*m_loop, *m_kept);
    // Until the walk of a hand-back has answered: it may run this loop again.
    struct Running {
        uint32_t& count;
        explicit Running(uint32_t& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(m_kept->m_rounds->running);
    // The loop held may have handed back last time.
    m_stop = Stop::Check;
    // The programs run nothing that nests: the depth they check stays what it is now.
    if (detail::t_depth < CExpressionExecuter::kMaxNesting) {
        // A slot not yet as the direct form needs it is, as a rule, after one round of stores.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (Direct* direct = DirectRounds(withCondition)) {
                const size_t stop = direct->Run(withCondition, engine, runs, m_blockCount > 0 ? m_loop : nullptr);
                return stop == kEnded || stop == 0 ? stop : HandBack(stop, handed);
            }
            if (attempt > 0) break;
            const size_t stop = RunPrograms(withCondition, engine, runs, true, handed);
            if (stop != kRoundDone) return stop;
            // The direct form writes the conditions' results itself: what the round left pending
            // goes first.
            for (size_t i = 0; i < m_size; ++i) {
                if (GivesCondition(m_parts[i], i, withCondition))
                    static_cast<CSCExpressionStatement*>(m_parts[i].statement)->GetResult();
            }
        }
    }
    return RunPrograms(withCondition, engine, runs, false, handed);
}

NumberLoop::Direct* NumberLoop::DirectRounds(bool withCondition) const {
    KeptNumberRounds::Rounds& kept = *m_kept->m_rounds;
    // The loop held is the one the words were recorded from, its parts confirmed by Kept.
    const bool held = this == &kept.loop;
    if (held ? kept.direct.RenewHeld(m_parts)
             : Direct::BuiltFrom(m_parts, m_size, withCondition, kept.builtFrom) && kept.direct.Renew(m_parts)) {
        // Rounds that were built while another run of the loop was under way: held from now on.
        if (!held && !kept.held) Hold(kept, withCondition);
        return &kept.direct;
    }
    // Words taken before the build, which reads the same.
    Direct::Record(m_parts, m_size, withCondition, kept.builtFrom);
    if (!kept.direct.Build(m_parts, m_size, withCondition)) {
        kept.builtFrom.clear();
        return nullptr;
    }
    if (!held)
        Hold(kept, withCondition);
    else if (kept.held)
        kept.direct.PlanHeld(m_parts, m_size);
    return &kept.direct;
}

void NumberLoop::Hold(KeptNumberRounds::Rounds& kept, bool withCondition) const {
    // Not while another run of the loop is under way, which may be running the one held; nor
    // where a part waits for its statement's program, which the walk makes.
    kept.held = kept.running == 1;
    for (size_t i = 0; i < m_size && kept.held; ++i) kept.held = m_parts[i].kind != Kind::Walk || !m_parts[i].statement;
    if (!kept.held) return;
    NumberLoop& loop = kept.loop;
    std::copy(m_parts, m_parts + m_size, loop.m_parts);
    std::copy(m_blocks, m_blocks + m_blockCount, loop.m_blocks);
    loop.m_size = m_size;
    loop.m_tops = m_tops;
    loop.m_blockCount = m_blockCount;
    kept.withCondition = withCondition;
    kept.askedCount = 0;
    for (size_t i = 0; i < m_size; ++i) {
        const Part& part = m_parts[i];
        if (!part.program) continue;
        kept.asked[kept.askedCount++] = {part.statement, part.program, part.result, part.program->code.data(),
                                         GivesCondition(part, i, withCondition)};
    }
    kept.direct.PlanHeld(m_parts, m_size);
}

size_t NumberLoop::RunPrograms(bool withCondition, const StepState* engine, uint64_t& runs, bool oneRound,
                               int32_t& handed) const {
    const size_t first = withCondition ? 1 : 0;
    const bool tooDeep = detail::t_depth >= CExpressionExecuter::kMaxNesting;
    // Rounds with branches and blocks, which count as they run, count as they begin; the others
    // are counted at once at the end.
    const bool counting = m_blockCount > 0;
    // Each switch's selected number or text, by its block.
    double selected[kMaxBlocks];
    const CNValue::ELEMENT* selectedText[kMaxBlocks];
    // The walk asks each statement whether a stop has become possible: the programs cannot make
    // one, so once a round, before its first statement, asks the same.
    for (;;) {
        if (withCondition) {
            const Part& condition = m_parts[0];
            const int verdict =
                tooDeep || !MayRun(engine) ? -1 : Verdict(*condition.program, *condition.statement, condition.result);
            if (verdict < 0) return 0;
            if (verdict == 0) return kEnded;
        }
        if (counting) {
            CountStatement(*m_loop);
        } else {
            ++runs;
        }
        if (!withCondition && (tooDeep || !MayRun(engine))) return 0;
        for (size_t i = first; i < m_size;) {
            const Part& part = m_parts[i];
            switch (part.kind) {
                case Kind::Run:
                    if (!RunPart(*part.program, part.result)) return HandBack(i, handed);
                    ++i;
                    break;
                case Kind::Test: {
                    if (part.enters) {
                        if (StepState* e = part.enters->GetEngine()) e->currentStatement = part.enters;
                    }
                    const int verdict = Verdict(*part.program, *part.statement, part.result);
                    if (verdict < 0) return HandBack(i, handed);
                    i = verdict > 0 ? i + 1 : part.jump;
                    break;
                }
                case Kind::Count:
                    CountStatement(*part.statement);
                    ++i;
                    break;
                case Kind::Jump:
                    i = part.jump;
                    break;
                case Kind::Walk:
                    return HandBack(i, handed);
                case Kind::Select:
                    if (!(m_blocks[part.jump].texts
                              ? SelectedText(*part.program, part.result, selectedText[part.jump])
                              : Selected(*part.program, *part.statement, part.result, selected[part.jump])))
                        return HandBack(i, handed);
                    ++i;
                    break;
                case Kind::Label:
                    // A switch's labels follow one another up to its jump where none is met: they
                    // are met in one pass, on to the case of the first that is met.
                    if (part.text) {
                        // Two texts: always decided here.
                        const CNValue::ELEMENT& text = *selectedText[part.block];
                        for (;;) {
                            bool equal = false;
                            CNValue::CompareElements(CNValue::Operator::Equal, *m_parts[i].text, text, equal);
                            if (equal) {
                                i = m_parts[i].jump;
                                break;
                            }
                            if (m_parts[++i].kind != Kind::Label) break;
                        }
                    } else {
                        const double number = selected[part.block];
                        for (;;) {
                            if (m_parts[i].label == number) {
                                i = m_parts[i].jump;
                                break;
                            }
                            if (m_parts[++i].kind != Kind::Label) break;
                        }
                    }
                    break;
            }
        }
        if (oneRound) return kRoundDone;
    }
}

size_t NumberLoop::HandBack(size_t index, int32_t& handed) const {
    const Part& part = m_parts[index];
    // Before the walk below runs the statement, which may make its calls' checks pass.
    CExpressionExecuter::ProgramCallForm forms[CExpressionExecuter::kMaxProgramCalls];
    if (part.kind == Kind::Walk) {
        m_stop = part.statement ? Stop::Pending : Stop::Check;
    } else {
        m_stop = part.program && !part.program->calls.empty() &&
                         !CExpressionExecuter::ReadyProgramCalls(*part.program, forms)
                     ? Stop::CallsNotReady
                     : Stop::Check;
    }
    if (part.block == kTop) return part.at;
    // The walk takes over where the check failed: the chain from that branch's verdict, or the
    // rest of the branch or block, then the rest of each one around it.
    const Block* block = &m_blocks[part.block];
    int32_t r = block->chain ? static_cast<CSCIfElseIfStatement*>(block->statement)->ExecuteFrom(part.at)
                             : block->statement->ExecuteChildrenFrom(part.at);
    while (block->outer != kTop) {
        const Block& outer = m_blocks[block->outer];
        // A branch's answer is its chain's; a case falls into the next ones.
        if (outer.cases) {
            r = static_cast<CSCSwitchCaseStatement*>(outer.statement)->ExecuteAfterCase(block->at, r);
        } else if (!outer.chain && r == kExecCompleted) {
            r = outer.statement->ExecuteChildrenFrom(block->at + 1u);
        }
        block = &outer;
    }
    handed = r;
    return block->at + 1u;
}

}  // namespace script
