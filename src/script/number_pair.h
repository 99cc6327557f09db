// The run of a number program of the pair shape "slot op slot" (NumberProgram::pair) in one line:
// the same checks, arithmetic and store as the general run, inline where a call returns it.
// Internal to the script folder; not the tiny shape (number_operations.h) nor any other. Also the
// value of a subtree's program, which runs either small shape and the general run's steps inline.
#pragma once

#include <iterator>

#include "script/compiled_expression.h"
#include "script/number_operations.h"

namespace script::detail {

// The operator of each code on two registers, in the order of the codes.
inline constexpr CNValue::Operator kPairOperators[] = {
    CNValue::Operator::Add,       CNValue::Operator::Subtract,     CNValue::Operator::Multiply,
    CNValue::Operator::Divide,    CNValue::Operator::Equal,        CNValue::Operator::NotEqual,
    CNValue::Operator::Greater,   CNValue::Operator::GreaterEqual, CNValue::Operator::Less,
    CNValue::Operator::LessEqual,
};
static_assert(std::size(kPairOperators) == CExpressionExecuter::NumberProgram::kConstantOperators);

// The number a program of the pair shape works out from its two slots: false, with nothing done,
// where a slot holds no single number or the operator divides by zero. Each name's token keeps a
// slot of its own, so "x * x" reads two slots that hold the one value: its number is read once.
[[gnu::always_inline]] inline bool PairValue(const CExpressionExecuter::NumberProgram& p, double& value) {
    double r[2];
    const CNValue* x = *p.reads[0];
    const CNValue* y = *p.reads[1];
    if (!x || !SingleNumberOf(*x, r[0])) return false;
    if (y == x) {
        r[1] = r[0];
    } else if (!y || !SingleNumberOf(*y, r[1])) {
        return false;
    }
    const CExpressionExecuter::NumberProgram::Instruction& in = p.code[0];
    CNValue::Kind kind = CNValue::Kind::None;
    // A division by zero gives no plain number.
    return ApplyNumbers(kPairOperators[static_cast<uint8_t>(in.code)], r[in.a], r[in.b], kind, value);
}

[[gnu::always_inline]] inline bool RunPairNumbers(const CExpressionExecuter::NumberProgram& p, CNValue* result) {
    double value = 0.0;
    if (!PairValue(p, value)) return false;
    if (result) StoreScalar(*result, p.kind, value);
    return true;
}

}  // namespace script::detail

// Inside an evaluation of the tree, whose depth is checked already: the two small shapes inline
// where the walk or a call's argument runs a subtree's program.
[[gnu::always_inline]] inline bool CExpressionExecuter::SubtreeValue(const NumberProgram& p, CNValue::Kind& kind,
                                                                     double& number) {
    if (p.tiny) {
        if (!script::detail::TinyValue(p, number)) return false;
    } else if (p.pair) {
        if (!script::detail::PairValue(p, number)) return false;
    } else {
        // The general run's steps straight from here, the registers in the caller's frame.
        double r[NumberProgram::kRunRoom];
        r[0] = 0.0;  // read as the value of the stores that have none
        const NumberProgram::Step* first = p.steps.data();
        if (!first->run(first, r, p)) return false;
        number = r[p.value];
    }
    kind = p.kind;
    return true;
}
