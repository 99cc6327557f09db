// The number operations that the compiled form, its number program and its property program
// share: which operators they work out, the operator on two doubles, an operand's one number,
// what counts as a plain scalar, a scalar result's store and the run of the tiny programs. Internal
// to the executer.
#pragma once

#include <cstdint>

#include "core/value.h"
#include "script/compiled_expression.h"

namespace script::detail {

// The operators that give one truth (CNValue::CompareFirst answers only these).
inline bool IsComparisonOperator(CNValue::Operator op) {
    switch (op) {
        case CNValue::Operator::Equal:
        case CNValue::Operator::NotEqual:
        case CNValue::Operator::Greater:
        case CNValue::Operator::GreaterEqual:
        case CNValue::Operator::Less:
        case CNValue::Operator::LessEqual:
            return true;
        default:
            return false;
    }
}

// The operators whose number results the tree works out itself.
inline bool IsNumberOperator(CNValue::Operator op) {
    switch (op) {
        case CNValue::Operator::Add:
        case CNValue::Operator::Subtract:
        case CNValue::Operator::Multiply:
        case CNValue::Operator::Divide:
            return true;
        default:
            return IsComparisonOperator(op);
    }
}

// a op b for two numbers as BinaryOperation gives it for one element each; false where the
// result is no plain number or bool (a division by zero leaves none). Inline: it is most of what
// an operator costs.
[[gnu::always_inline]] inline bool ApplyNumbers(CNValue::Operator op, double a, double b, CNValue::Kind& kind,
                                                double& out) {
    kind = CNValue::Kind::Bool;
    switch (op) {
        case CNValue::Operator::Add:
            kind = CNValue::Kind::Number;
            out = a + b;
            return true;
        case CNValue::Operator::Subtract:
            kind = CNValue::Kind::Number;
            out = a - b;
            return true;
        case CNValue::Operator::Multiply:
            kind = CNValue::Kind::Number;
            out = a * b;
            return true;
        case CNValue::Operator::Divide:
            if (b == 0.0) return false;
            kind = CNValue::Kind::Number;
            out = a / b;
            return true;
        case CNValue::Operator::Equal:
            out = a == b ? 1 : 0;
            return true;
        case CNValue::Operator::NotEqual:
            out = a == b ? 0 : 1;
            return true;
        case CNValue::Operator::Greater:
            out = a > b ? 1 : 0;
            return true;
        case CNValue::Operator::GreaterEqual:
            out = a >= b ? 1 : 0;
            return true;
        case CNValue::Operator::Less:
            out = a < b ? 1 : 0;
            return true;
        case CNValue::Operator::LessEqual:
            out = a <= b ? 1 : 0;
            return true;
        default:
            return false;
    }
}

// Whether the value is one plain number or bool, the same as the result of an operator: one
// element, no quality, no time, no flags.
[[gnu::always_inline]] inline bool IsPlainScalar(const CNValue& v) {
    return v.GetElementCount() == 1 && v.GetDimensionCount() == 1 && (v.IsNumberAt(0) || v.IsBoolAt(0)) &&
           v.GetQuality() == CNValue::kQualityUncertain && v.GetTimestamp() == 0 && !v.HasKeywordFlag() &&
           !v.IsMapValue();
}

// Writes a number or bool as a new operator result would arrive by a move: one element, no
// quality, no time, no flags.
[[gnu::always_inline]] inline void StoreScalar(CNValue& target, CNValue::Kind kind, double number) {
    if (kind == CNValue::Kind::Number) return target.SetPlainNumber(number);
    target.SetBool(static_cast<int32_t>(number));
    target.SetKeywordFlag(false);
}

// The operand's one number when it is a plain one; asLeft also asks for one dimension, whose
// shape an operator's result takes.
[[gnu::always_inline]] inline bool NumberOf(const CNValue* value, CNValue::Kind kind, double number, bool asLeft,
                                            double& out) {
    if (!value) {
        if (kind != CNValue::Kind::Number) return false;
        out = number;
        return true;
    }
    if (asLeft) return value->GetSingleNumber(out);
    if (value->GetElementCount() != 1 || !value->IsNumberAt(0)) return false;
    out = value->GetNumber(0);
    return true;
}

// The number of a value that is one number element in one dimension; false for any other value.
[[gnu::always_inline]] inline bool SingleNumberOf(const CNValue& v, double& out) { return v.GetSingleNumber(out); }

// The element position a number gives, as the indexing reads it: truncated, and 0 when negative,
// too large or not a number.
inline uint32_t PositionOf(double at) { return (at >= 0.0 && at <= 4294967295.0) ? static_cast<uint32_t>(at) : 0; }

// The number at position "at" of a one-dimensional array, as the programs read an element; false
// for another shape, a position past the end or an element of another kind.
[[gnu::always_inline]] inline bool ElementNumber(const CNValue& array, double at, double& out) {
    const uint32_t position = PositionOf(at);
    if (array.GetDimensionCount() != 1 || !array.IsNumberAt(position)) return false;
    out = array.GetNumber(position);
    return true;
}

// The truth of "left[at] op right[other]" for two one-dimensional arrays whose elements there
// are two numbers (compared as doubles) or two texts (by code unit), as the tree compares them;
// false for another shape, a position past the end or any other pair of kinds.
[[gnu::always_inline]] inline bool ElementsTruth(CNValue::Operator op, const CNValue& left, double at,
                                                 const CNValue& right, double other, double& out) {
    const uint32_t i = PositionOf(at);
    const uint32_t j = PositionOf(other);
    if (left.GetDimensionCount() != 1 || right.GetDimensionCount() != 1 || i >= left.GetElementCount() ||
        j >= right.GetElementCount())
        return false;
    bool truth = false;
    if (!CNValue::CompareElements(op, *left.GetElement(i), *right.GetElement(j), truth)) return false;
    out = truth ? 1 : 0;
    return true;
}

// The number at positions "at", "next" of an array, as the tree reads "a[i, j]" by the flat index
// (a position past the dimension count ignored); false for an array of more dimensions, a
// position past its size or an element of another kind.
[[gnu::always_inline]] inline bool ElementNumber(const CNValue& array, double at, double next, double& out) {
    const double positions[2] = {at, next};
    uint32_t flat = 0;
    if (!array.GetFlatIndex(2, positions, flat) || !array.IsNumberAt(flat)) return false;
    out = array.GetNumber(flat);
    return true;
}

// The number a program of the tiny shape works out from its slot: false, with nothing done, where
// the slot holds no single number or the constant divides by zero.
[[gnu::always_inline]] inline bool TinyValue(const CExpressionExecuter::NumberProgram& p, double& value) {
    const CNValue* v = *p.reads[0];
    double a = 0.0;
    if (!v || !SingleNumberOf(*v, a)) return false;
    using Code = CExpressionExecuter::NumberProgram::OpCode;
    const CExpressionExecuter::NumberProgram::Instruction& in = p.code[0];
    const double b = in.constant;
    switch (in.code) {
        case Code::AddConstant:
            value = a + b;
            break;
        case Code::SubtractConstant:
            value = a - b;
            break;
        case Code::MultiplyConstant:
            value = a * b;
            break;
        case Code::DivideConstant:
            if (b == 0.0) return false;
            value = a / b;
            break;
        case Code::EqualConstant:
            value = a == b ? 1 : 0;
            break;
        case Code::NotEqualConstant:
            value = a == b ? 0 : 1;
            break;
        case Code::GreaterConstant:
            value = a > b ? 1 : 0;
            break;
        case Code::GreaterEqualConstant:
            value = a >= b ? 1 : 0;
            break;
        case Code::LessConstant:
            value = a < b ? 1 : 0;
            break;
        default:
            value = a <= b ? 1 : 0;
            break;
    }
    return true;
}

// A program of the tiny shape run in one line: the same checks, arithmetic and store as the
// general run (CExpressionExecuter::RunNumbersNested), inline where loops run it.
[[gnu::always_inline]] inline bool RunTinyNumbers(const CExpressionExecuter::NumberProgram& p, CNValue* result) {
    double value = 0.0;
    if (!TinyValue(p, value)) return false;
    using NumberProgram = CExpressionExecuter::NumberProgram;
    const CNValue::Kind kind = p.kind;
    if (p.store == NumberProgram::Store::Result) {
        if (result) StoreScalar(*result, kind, value);
        return true;
    }
    CNValue* target = *p.target;
    if (!target) return false;
    StoreScalar(*target, kind, value);
    target->WriteBack();
    // A declaration's initializer stores into the variable that is its result.
    if (result && result != target) *result = *target;
    return true;
}

}  // namespace script::detail

// An operator on two plain numbers, as the first test of Combine finds them: the number without
// the call, for the trees whose operands are mostly numbers; false leaves out untouched.
[[gnu::always_inline]] inline bool CExpressionExecuter::CombineNumbers(CNValue::Operator op, const Operand& left,
                                                                       const Operand& right, Operand& out) {
    double a = 0.0;
    double b = 0.0;
    // ApplyNumbers declines every operator but the number ones, so no test of op comes first.
    if (!script::detail::NumberOf(left.value, left.kind, left.number, true, a) ||
        !script::detail::NumberOf(right.value, right.kind, right.number, false, b)) {
        return false;
    }
    CNValue::Kind kind = CNValue::Kind::None;
    double number = 0.0;
    if (!script::detail::ApplyNumbers(op, a, b, kind, number)) return false;
    out.value = nullptr;
    out.kind = kind;
    out.number = number;
    return true;
}
