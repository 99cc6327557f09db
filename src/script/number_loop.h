// The rounds of a while or for loop whose condition, body statements and steps are all expression
// statements with a ready number program, run as one loop over those programs instead of the
// statement walk: only while nothing can stop (the engine's state is quiet), and only as long as
// every program's checks pass. Where one fails, nothing of that statement is done and the walk
// goes on from exactly there. Not here: the loops themselves (control_statements.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "script/expression_executer.h"
#include "script/statement_links.h"

class CSCStatement;
class CNValue;

namespace script {

class NumberLoop {
public:
    static constexpr size_t kMaxParts = 16;

    // Whether loops run their rounds this way at all; on by default. The differential tests
    // turn it off to compare with the walk.
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Whether such a loop may run now: nothing can stop (no engine: nothing ever stops).
    static bool MayRun(const StepState* engine) { return !engine || engine->quiet; }
    // Appends the statement as the next part; false (the loop then must not run) when it is no
    // plain expression statement with a ready program, or for too many parts. A condition's
    // result must be kept: the loop reads its truth.
    bool Add(const CSCStatement* statement, bool condition);
    size_t GetSize() const { return m_size; }

    // Runs rounds of the parts in order; with a condition the first part is it, and a round
    // goes on only while it holds. Returns GetSize() when the condition ended the loop, or the
    // part whose check failed or before which a stop became possible, with nothing of that part
    // done. runs counts the rounds begun: those whose condition held.
    size_t Run(bool withCondition, const StepState* engine, uint64_t& runs) const;

private:
    struct Part {
        const CExpressionExecuter::NumberProgram* program;
        CNValue* result;
    };
    // The rounds with every store written in place (number_loop_direct.h).
    class Direct;
    // Rounds as Run gives them, each program checking its own operands; with oneRound, after
    // one whole round, kRoundDone instead of the next.
    static constexpr size_t kRoundDone = SIZE_MAX;
    size_t RunPrograms(bool withCondition, const StepState* engine, uint64_t& runs, bool oneRound) const;

    Part m_parts[kMaxParts];
    size_t m_size = 0;
};

}  // namespace script
