// The loop of number programs that stands in for the walk of a loop's statements: each round
// runs the programs, each checking its own operands, or the direct form (number_loop_direct.h)
// over numbers taken out of their slots.
#include "script/number_loop.h"

#include <atomic>

#include "script/evaluation_frame.h"
#include "script/number_loop_direct.h"
#include "script/number_operations.h"
#include "script/statement.h"

namespace script {

namespace {

using NumberProgram = CExpressionExecuter::NumberProgram;

std::atomic<bool> g_enabled{true};

// The tiny programs run inline, the others through the general run.
inline bool RunPart(const NumberProgram& program, CNValue* result) {
    return program.tiny ? detail::RunTinyNumbers(program, result)
                        : CExpressionExecuter::RunNumbersNested(program, result);
}

}  // namespace

void NumberLoop::SetEnabled(bool on) { g_enabled.store(on, std::memory_order_relaxed); }

bool NumberLoop::IsEnabled() { return g_enabled.load(std::memory_order_relaxed); }

bool NumberLoop::Add(const CSCStatement* statement, bool condition) {
    if (!statement || m_size == kMaxParts) return false;
    const NumberProgram* program = nullptr;
    CNValue* result = nullptr;
    if (statement->GetKind() == StatementKind::Expression) {
        const auto* expression = static_cast<const CSCExpressionStatement*>(statement);
        program = expression->GetReadyNumbers();
        result = expression->GetEvaluationTarget();
        if (condition && result != expression->GetResult()) return false;
    } else if (statement->GetKind() == StatementKind::Declare && !condition) {
        // A declaration in a body runs its initializer's program into its value, as its run does;
        // an initializer that assigns that value itself leaves nothing to copy (a value assigned
        // onto itself stays as it is).
        const auto* declaration = static_cast<const CSCDeclareStatement*>(statement);
        program = declaration->GetReadyNumbers();
        result = declaration->GetValue();
        if (program &&
            (program->store == NumberProgram::Store::Assign || program->store == NumberProgram::Store::AssignValue) &&
            program->target && *program->target == result)
            result = nullptr;
    }
    if (!program) return false;
    m_parts[m_size++] = Part{program, result};
    return true;
}

size_t NumberLoop::Run(bool withCondition, const StepState* engine, uint64_t& runs) const {
    // The programs run nothing that nests: the depth they check stays what it is now.
    if (detail::t_depth < CExpressionExecuter::kMaxNesting) {
        // A slot not yet as the direct form needs it is, as a rule, after one round of stores.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Direct direct;
            if (direct.Build(m_parts, m_size, withCondition)) return direct.Run(withCondition, engine, runs);
            if (attempt > 0) break;
            const size_t stop = RunPrograms(withCondition, engine, runs, true);
            if (stop != kRoundDone) return stop;
        }
    }
    return RunPrograms(withCondition, engine, runs, false);
}

size_t NumberLoop::RunPrograms(bool withCondition, const StepState* engine, uint64_t& runs, bool oneRound) const {
    const size_t first = withCondition ? 1 : 0;
    const bool tooDeep = detail::t_depth >= CExpressionExecuter::kMaxNesting;
    // The walk asks each statement whether a stop has become possible: the programs cannot make
    // one, so once a round, before its first statement, asks the same.
    for (;;) {
        if (withCondition) {
            const Part& condition = m_parts[0];
            if (tooDeep || !MayRun(engine) || !RunPart(*condition.program, condition.result)) {
                return 0;
            }
            if (!condition.result->IsTrue(CNValue::TruthMode::All)) return m_size;
            ++runs;
        } else {
            ++runs;
            if (tooDeep || !MayRun(engine)) return 0;
        }
        for (size_t i = first; i < m_size; ++i) {
            if (!RunPart(*m_parts[i].program, m_parts[i].result)) return i;
        }
        if (oneRound) return kRoundDone;
    }
}

}  // namespace script
