// A loop's condition or step statement run as its number program straight from the loop, without
// the statement's run and the evaluation around it: what the quiet run of such a statement does,
// and nothing kept from one round to the next (the body between may change anything). Not here:
// the loops (control_statements.cpp), the loops whose whole round is number programs
// (number_loop.h).
#pragma once

#include <atomic>
#include <typeinfo>

#include "script/evaluation_frame.h"
#include "script/number_operations.h"
#include "script/number_pair.h"
#include "script/statement.h"

namespace script {

class LoopPartInPlace {
public:
    using NumberProgram = CExpressionExecuter::NumberProgram;

    // Whether loops run their parts this way; on by default. The differential tests turn it off
    // to compare with the statements' own runs.
    static void SetEnabled(bool on) { s_enabled.store(on, std::memory_order_relaxed); }
    static bool IsEnabled() { return s_enabled.load(std::memory_order_relaxed); }

    // Runs the expression statement's ready program where the statement's quiet run would, and
    // answers true; false, with nothing done, where the statement has to run itself: a stop may
    // be possible, it has no ready program, the nesting is too deep or a check of the program
    // failed (the statement's own run then meets the same checks and goes on from them).
    [[gnu::always_inline]] static bool TryRun(CSCExpressionStatement& statement) {
        const CExpressionExecuter::NumberProgram* program = statement.GetReadyNumbers();
        return program && TryRun(statement, *program);
    }
    // The same with the statement's ready program fetched before: once ready, a program stays the
    // statement's for its life, so a loop fetches it once for all its rounds.
    // shallow: the caller found the nesting depth below the limit, which every run of a
    // statement leaves as it found it.
    [[gnu::always_inline]] static bool TryRun(CSCExpressionStatement& statement,
                                              const CExpressionExecuter::NumberProgram& program, bool shallow = false) {
        const StepState* e = statement.GetEngine();
        if ((e && !e->quiet) || (!shallow && detail::t_depth >= CExpressionExecuter::kMaxNesting)) return false;
        return RunInPlace(statement, program);
    }
    // TryRun for a caller that found the statement's engine quiet and the depth below the limit.
    [[gnu::always_inline]] static bool RunInPlace(CSCExpressionStatement& statement,
                                                  const CExpressionExecuter::NumberProgram& program) {
        if (program.plainStep) return Step(program, statement);
        return RunProgram(program, statement.GetEvaluationTarget());
    }

    // A declaration's ready program run where its quiet run would run it, into its value, for a
    // caller that found the nesting depth below the limit: true done; false, with nothing done,
    // where the declaration has to run itself.
    [[gnu::always_inline]] static bool TryRunInto(const CSCStatement& statement, const NumberProgram& program,
                                                  CNValue* into) {
        const StepState* e = statement.GetEngine();
        if (e && !e->quiet) return false;
        return RunProgram(program, into);
    }

    // The verdict of a condition statement run where TryRun would run it: 1 it holds, 0 it does
    // not, with the result stored as the statement's run stores it; -1, with nothing done, where
    // the statement has to run itself. One slot and a constant ("i < n") is worked out on the
    // double and its result left pending.
    [[gnu::always_inline]] static int TryVerdict(CSCExpressionStatement& statement, const NumberProgram& program,
                                                 bool shallow = false) {
        const StepState* e = statement.GetEngine();
        if ((e && !e->quiet) || (!shallow && detail::t_depth >= CExpressionExecuter::kMaxNesting) ||
            !statement.ReadsResult())
            return -1;
        if (program.tiny && program.store == NumberProgram::Store::Result) {
            double value = 0.0;
            if (!detail::TinyValue(program, value)) return -1;
            statement.LeaveResultPending(program.kind, value);
            // What the result's truth gives for the number or bool (NaN: true).
            return value != 0.0 ? 1 : 0;
        }
        // Any other program of the value: its number tested as it comes, its result left pending.
        if (program.store == NumberProgram::Store::Result) {
            CNValue::Kind kind = program.kind;
            double value = 0.0;
            if (!(program.pair ? detail::PairValue(program, value)
                               : CExpressionExecuter::NumberValue(program, kind, value)))
                return -1;
            statement.LeaveResultPending(kind, value);
            return value != 0.0 ? 1 : 0;
        }
        CNValue* result = statement.GetResult();
        if (!RunProgram(program, result)) return -1;
        return result->IsTrue(CNValue::TruthMode::All) ? 1 : 0;
    }

    // A condition "slot < constant" or "slot <= constant" whose result is read, the usual loop
    // head, with what TryVerdict finds in its program taken once for all the rounds of a loop.
    struct LessHead {
        CNValue* const* slot = nullptr;  // null: the condition has another shape
        double limit = 0.0;
        bool orEqual = false;
        CNValue::Kind kind = CNValue::Kind::Bool;
    };
    static LessHead PlanLessHead(const CSCExpressionStatement& statement, const NumberProgram* program) {
        using Code = NumberProgram::OpCode;
        LessHead head;
        if (!program || !program->tiny || program->store != NumberProgram::Store::Result || !statement.ReadsResult())
            return head;
        const NumberProgram::Instruction& in = program->code[0];
        if (in.code != Code::LessConstant && in.code != Code::LessEqualConstant) return head;
        head.slot = program->reads[0];
        head.limit = in.constant;
        head.orEqual = in.code == Code::LessEqualConstant;
        head.kind = program->kind;
        return head;
    }
    // TryVerdict of a condition with such a head.
    [[gnu::always_inline]] static int TryLessVerdict(CSCExpressionStatement& statement, const LessHead& head,
                                                     bool shallow) {
        const StepState* e = statement.GetEngine();
        if ((e && !e->quiet) || (!shallow && detail::t_depth >= CExpressionExecuter::kMaxNesting)) return -1;
        return LessVerdict(statement, head);
    }
    // TryLessVerdict for a caller that found the engine quiet and the depth below the limit.
    [[gnu::always_inline]] static int LessVerdict(CSCExpressionStatement& statement, const LessHead& head) {
        const CNValue* v = *head.slot;
        double a = 0.0;
        if (!v || !detail::SingleNumberOf(*v, a)) return -1;
        // The jump taken from the comparison, not from the number left pending.
        const bool holds = a < head.limit || (head.orEqual && a == head.limit);
        statement.LeaveResultPending(head.kind, holds ? 1.0 : 0.0);
        return holds ? 1 : 0;
    }

    // A step "slot++" or "slot--" whose result nobody reads, the usual loop step, with what
    // TryRun finds in its program taken once for all the rounds of a loop.
    struct PlainStep {
        CNValue* const* target = nullptr;  // null: the step has another shape
        CNValue::Operator op = CNValue::Operator::Increment;
        // The value the target held at the plan when it is a plain value, whose write-back does
        // nothing; null otherwise.
        CNValue* plain = nullptr;
    };
    static PlainStep PlanPlainStep(const CSCExpressionStatement& statement, const NumberProgram* program) {
        PlainStep step;
        if (!program || !program->plainStep || statement.ReadsResult()) return step;
        step.target = program->target;
        step.op = program->op;
        CNValue* const value = *step.target;
        if (value && typeid(*value) == typeid(CNValue)) step.plain = value;
        return step;
    }
    // TryRun of a step with such a plan, for rounds that found the nesting depth below the limit.
    [[gnu::always_inline]] static bool TryPlainStep(const CSCExpressionStatement& statement, const PlainStep& step) {
        const StepState* e = statement.GetEngine();
        if (e && !e->quiet) return false;
        CNValue* target = *step.target;
        if (!target) return false;
        CNValue::StepNumbers(step.op, *target);
        target->WriteBack();
        return true;
    }
    // TryPlainStep for rounds that found the engine quiet, while the target still holds the
    // plain value of the plan; false, with nothing done, otherwise.
    [[gnu::always_inline]] static bool QuietPlainStep(const PlainStep& step) {
        CNValue* const target = *step.target;
        if (!target || target != step.plain) return false;
        CNValue::StepNumbers(step.op, *target);
        return true;
    }
    // Whether a head "slot < constant" may read the value of a plain step's target ("i < n;
    // i++"), which each expression reaches through a slot of its own.
    static bool HeadMayReadStep(const LessHead& head, const PlainStep& step) {
        return head.slot && step.plain && *head.slot == step.plain;
    }
    // QuietPlainStep of a one-number target that the head reads, and then the head's verdict on
    // the number the step just wrote, as LessVerdict reads it: 1 or 0, with the step made and
    // the head's result left pending; -1, with nothing done, for any other target, which the
    // step and the head then meet themselves.
    [[gnu::always_inline]] static int QuietPlainStepVerdict(CSCExpressionStatement& condition, const PlainStep& step,
                                                            const LessHead& head) {
        CNValue* const target = *step.target;
        double a = 0.0;
        if (target != step.plain || *head.slot != target || !detail::SingleNumberOf(*target, a)) return -1;
        if (step.op == CNValue::Operator::Increment) {
            a += 1.0;
        } else if (step.op == CNValue::Operator::Decrement) {
            a -= 1.0;
        } else {
            return -1;
        }
        // The same sum as the step's own.
        CNValue::StepNumbers(step.op, *target);
        const bool holds = a < head.limit || (head.orEqual && a == head.limit);
        condition.LeaveResultPending(head.kind, holds ? 1.0 : 0.0);
        return holds ? 1 : 0;
    }

private:
    // The tiny and the pair shapes inline (a slot and a constant, two slots); any other through
    // the general run, as it does it.
    [[gnu::always_inline]] static bool RunProgram(const NumberProgram& p, CNValue* result) {
        if (p.tiny) return detail::RunTinyNumbers(p, result);
        if (p.pair) return detail::RunPairNumbers(p, result);
        return CExpressionExecuter::RunNumbersNested(p, result);
    }
    // "i++": a target that is a plain number after it (no quality, time or flags) leaves its
    // number pending as the statement's result, which its copy would be.
    [[gnu::always_inline]] static bool Step(const NumberProgram& p, CSCExpressionStatement& statement) {
        CNValue* target = *p.target;
        if (!target) return false;
        CNValue::StepNumbers(p.op, *target);
        target->WriteBack();
        if (!statement.ReadsResult()) return true;
        double number = 0.0;
        if (detail::IsPlainScalar(*target) && detail::SingleNumberOf(*target, number)) {
            statement.LeaveResultPending(CNValue::Kind::Number, number);
        } else {
            *statement.GetResult() = *target;
        }
        return true;
    }
    static inline std::atomic<bool> s_enabled{true};
};

}  // namespace script
