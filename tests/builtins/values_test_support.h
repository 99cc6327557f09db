// Test helpers of the value and math built-ins: the two families installed in the dispatcher,
// values written as script literals, tables by column, a math call by name, and element readers.
// Not here: the argument lists and common calls (builtins_test_support.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "builtins/math_builtins.h"
#include "builtins/value_builtins.h"
#include "builtins_test_support.h"

namespace builtins::test {

// Makes sure the value and math families answer by name (installing them again is harmless once
// the dispatcher lists them itself).
inline void InstallValueAndMathFamilies() {
    for (const CommonFunctionEntry& entry : GetValueFunctions()) SetCommonFunction(entry);
    for (const MathFunctionEntry& entry : GetMathFunctions()) SetMathFunction(entry);
}

// A value written as the script writes it: 5, "a", T, #N/A#, c(1,2), c(c(1,2),c(3,4)).
inline CNValue Lit(std::u16string_view literal) {
    CNValue v;
    v.ParseLiteral(literal, CNValue::LiteralEscape::Plain);
    return v;
}

// A table given column by column: dimension 0 the column, dimension 1 the row.
inline CNValue Table(const std::vector<std::vector<double>>& columns) {
    const uint32_t sizes[2] = {static_cast<uint32_t>(columns.size()),
                               columns.empty() ? 0u : static_cast<uint32_t>(columns[0].size())};
    CNValue v;
    v.SetDimensions(2, sizes);
    for (uint32_t c = 0; c < sizes[0]; ++c)
        for (uint32_t r = 0; r < sizes[1]; ++r) v.SetNumberAt(columns[c][r], c * sizes[1] + r);
    return v;
}

// A call by name through ExecuteMathMethod; the result starts as the bool true.
inline CallOutcome CallMath(std::u16string_view name, Args& args) {
    CallOutcome outcome;
    outcome.handled = ExecuteMathMethod(name, args.List(), outcome.result);
    return outcome;
}

// Every element as a number; NaN stands for a none element.
inline std::vector<double> NumbersOf(const CNValue& v) {
    std::vector<double> numbers;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) numbers.push_back(v.IsNoneAt(i) ? NAN : v.GetNumber(i));
    return numbers;
}

// Every element's display text.
inline std::vector<std::u16string> TextsOf(const CNValue& v) {
    std::vector<std::u16string> texts;
    for (uint32_t i = 0; i < v.GetElementCount(); ++i) texts.push_back(TextAt(v, i));
    return texts;
}

// The dimension sizes.
inline std::vector<uint32_t> ShapeOf(const CNValue& v) {
    std::vector<uint32_t> sizes;
    for (uint16_t d = 0; d < v.GetDimensionCount(); ++d) sizes.push_back(v.GetDimensionSize(d));
    return sizes;
}

// Numbers equal within a relative tolerance, NaN (none) only against NaN.
inline void ExpectNumbersNear(const std::vector<double>& actual, const std::vector<double>& expected,
                              const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_TRUE(std::isnan(actual[i])) << what << " element " << i;
        } else if (std::isinf(expected[i])) {
            EXPECT_EQ(actual[i], expected[i]) << what << " element " << i;
        } else {
            EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i])))
                << what << " element " << i;
        }
    }
}

inline std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

}  // namespace builtins::test
