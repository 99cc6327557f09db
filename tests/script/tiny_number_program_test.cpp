// The one-slot-and-a-constant number program ("i < n", "i = i + 1") worked out on the doubles,
// against the values' own operators: every operator of that shape over the numbers where
// arithmetic and comparisons are easy to get wrong (equal, zeros of both signs, infinities, NaN).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/value.h"
#include "script/compiled_expression.h"
#include "script/number_operations.h"

namespace {

using Code = CExpressionExecuter::NumberProgram::OpCode;
using Op = CNValue::Operator;

TEST(TinyNumberProgram, EachOperatorGivesWhatTheValuesGive) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double numbers[] = {-inf, -2.5, -1.0, -0.0, 0.0, 0.5, 1.0, 3.0, inf, nan};
    const struct {
        Code code;
        Op op;
    } operators[] = {
        {Code::AddConstant, Op::Add},           {Code::SubtractConstant, Op::Subtract},
        {Code::MultiplyConstant, Op::Multiply}, {Code::DivideConstant, Op::Divide},
        {Code::EqualConstant, Op::Equal},       {Code::NotEqualConstant, Op::NotEqual},
        {Code::GreaterConstant, Op::Greater},   {Code::GreaterEqualConstant, Op::GreaterEqual},
        {Code::LessConstant, Op::Less},         {Code::LessEqualConstant, Op::LessEqual},
    };
    for (const auto& o : operators) {
        for (const double a : numbers) {
            for (const double b : numbers) {
                CNValue slot(a);
                CNValue* held = &slot;
                CExpressionExecuter::NumberProgram p;
                p.tiny = true;
                p.reads = {&held};
                CExpressionExecuter::NumberProgram::Instruction in;
                in.code = o.code;
                in.constant = b;
                p.code = {in};
                double value = -7.0;
                const bool ran = script::detail::TinyValue(p, value);
                const auto where = ::testing::Message() << static_cast<int>(o.code) << " " << a << " " << b;
                if (o.code == Code::DivideConstant && b == 0.0) {
                    EXPECT_FALSE(ran) << where;
                    continue;
                }
                ASSERT_TRUE(ran) << where;
                CNValue expected;
                CNValue::BinaryOperation(o.op, expected, CNValue(a), CNValue(b));
                const double want = expected.GetNumber();
                EXPECT_EQ(std::isnan(value), std::isnan(want)) << where;
                if (!std::isnan(want)) {
                    EXPECT_EQ(value, want) << where;
                    EXPECT_EQ(std::signbit(value), std::signbit(want)) << where;
                }
            }
        }
    }
}

}  // namespace
