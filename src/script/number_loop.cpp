// The loop of number programs that stands in for the walk of a loop's statements.
#include "script/number_loop.h"

#include <atomic>

#include "script/evaluation_frame.h"
#include "script/number_operations.h"
#include "script/statement.h"

namespace script {

namespace {

std::atomic<bool> g_enabled{true};

// The tiny programs run inline, the others through the general run.
inline bool RunPart(const CExpressionExecuter::NumberProgram& program, CNValue* result) {
    return program.tiny ? detail::RunTinyNumbers(program, result)
                        : CExpressionExecuter::RunNumbersNested(program, result);
}

}  // namespace

void NumberLoop::SetEnabled(bool on) { g_enabled.store(on, std::memory_order_relaxed); }

bool NumberLoop::IsEnabled() { return g_enabled.load(std::memory_order_relaxed); }

bool NumberLoop::Add(const CSCStatement* statement, bool condition) {
    if (!statement || statement->GetKind() != StatementKind::Expression || m_size == kMaxParts) return false;
    const auto* expression = static_cast<const CSCExpressionStatement*>(statement);
    const CExpressionExecuter::NumberProgram* program = expression->GetReadyNumbers();
    CNValue* result = expression->GetEvaluationTarget();
    if (!program || (condition && result != expression->GetResult())) return false;
    m_parts[m_size++] = Part{program, result};
    return true;
}

size_t NumberLoop::Run(bool withCondition, const StepState* engine, uint64_t& runs) const {
    const size_t first = withCondition ? 1 : 0;
    // The programs run nothing that nests: the depth they check stays what it is now.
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
    }
}

}  // namespace script
