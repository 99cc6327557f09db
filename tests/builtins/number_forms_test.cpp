// The number forms of the function tables: every entry that has one answers, on single numbers,
// exactly the one plain number its value function gives, and declines exactly where the value
// function gives anything else (no element, several).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "builtins/builtin_dispatch.h"
#include "core/argument_stack.h"
#include "core/value.h"

namespace builtins {
namespace {

struct Form {
    std::string name;
    BuiltinFunction function;
    NumberFunction number;
    uint32_t count;
};

std::vector<Form> FormsOfBothTables() {
    std::vector<Form> forms;
    for (int32_t id = 0; id < kCommonMethodCount; ++id) {
        const CommonFunctionEntry entry = GetCommonFunction(static_cast<CommonMethod>(id));
        // Aliases answer for their group: each group once.
        if (entry.number && GetCanonicalCommonId(id) == id)
            forms.push_back({"common " + std::to_string(id), entry.function, entry.number, entry.count.min});
    }
    for (int32_t id = 0; id < kMathMethodCount; ++id) {
        const MathFunctionEntry entry = GetMathFunction(static_cast<MathMethod>(id));
        if (entry.number)
            forms.push_back({"math " + std::to_string(id), entry.function, entry.number, entry.count.min});
    }
    return forms;
}

bool SameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(NumberForms, EachAnswersAsItsValueFunctionOnEveryNumber) {
    const std::vector<Form> forms = FormsOfBothTables();
    // GetRemainder, CInt, Pow and the element-wise math functions at least.
    ASSERT_GE(forms.size(), 16u);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Among them numbers past the integer range's ends by less than one and fractions that
    // truncate to 0.
    const double numbers[] = {
        0.0,          -0.0,          1.0,  -1.0,  3.0,          -7.5,         2.5,
        0.5,          100.0,         1e10, -1e10, 2147483647.0, 2147483648.0, -2147483648.0,
        2147483647.5, -2147483648.5, 0.4,  -0.9,  kInf,         -kInf,        std::numeric_limits<double>::quiet_NaN()};
    const size_t n = std::size(numbers);
    size_t answered = 0, declined = 0;
    for (const Form& form : forms) {
        ASSERT_LE(form.count, 2u) << form.name;
        const size_t tuples = form.count == 1 ? n : n * n;
        for (size_t t = 0; t < tuples; ++t) {
            const double arguments[2] = {numbers[t % n], numbers[t / n % n]};
            // The value function with the same numbers, the first argument at the back.
            CNValue values[2] = {CNValue(arguments[0]), CNValue(arguments[1])};
            CNValue* items[2] = {&values[form.count - 1], &values[0]};
            CNArgumentStack stack(items + (2 - form.count), form.count);
            CNValue expected(true);
            ASSERT_EQ(form.function(stack, expected, nullptr), 1) << form.name;
            const bool plain = expected.GetElementCount() == 1 && expected.IsNumberAt(0) &&
                               expected.GetQuality() == CNValue::kQualityUncertain && expected.GetTimestamp() == 0;
            double got = -12345.0;
            const bool answers = form.number(arguments, got);
            EXPECT_EQ(answers, plain) << form.name << " of " << arguments[0] << ", " << arguments[1];
            if (answers && plain) {
                EXPECT_TRUE(SameNumber(got, expected.GetNumber(0)))
                    << form.name << " of " << arguments[0] << ", " << arguments[1] << ": " << got << " for "
                    << expected.GetNumber(0);
            }
            if (!answers) EXPECT_EQ(got, -12345.0) << form.name;
            ++(answers ? answered : declined);
        }
    }
    // The division by zero is the one that declines.
    EXPECT_GT(declined, 0u);
    EXPECT_GT(answered, declined);
}

}  // namespace
}  // namespace builtins
