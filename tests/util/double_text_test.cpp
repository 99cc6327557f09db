// A number's short text written into the caller's buffer against the general formatter: numbers
// of every length of whole part and of fraction, on both sides of the fast way's limits.
#include "util/double_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/string.h"
#include "platform/string_format.h"

namespace {

// "%.8f" through the formatter, trailing fraction zeros and '.' cut, "-0" read as "0".
std::u16string Reference(double value) {
    std::u16string text = platform::Format(u"%.8f", value).str();
    if (text.find(u'.') != std::u16string::npos) {
        while (text.back() == u'0') text.pop_back();
        if (text.back() == u'.') text.pop_back();
    }
    return text == u"-0" ? std::u16string(u"0") : text;
}

std::string Utf8(std::u16string_view text) { return platform::String(text).ToUtf8(); }

TEST(DoubleText, AgreesWithTheEightDecimalFormat) {
    std::vector<double> values = {
        0.0,  -0.0,     NAN,          -NAN,         INFINITY,     -INFINITY,      1e-9,        -1e-9,
        5e-9, -4e-9,    0.5,          -0.5,         16777216.0,   16777216.5,     16777215.5,  999999999999999.0,
        1e15, 1e15 + 2, -1e15,        1e16,         1e22,         -1.7e308,       4.9e-324,    0.1,
        0.7,  2.675,    4294967295.0, 4294967296.0, 4294967296.5, -4294967295.25, 4294967395.0};
    // Whole parts of 1 to 16 digits, each with no fraction, halves, quarters, eighths and one to
    // eight decimals, both signs.
    double whole = 7;
    for (int digits = 1; digits <= 16; ++digits, whole = whole * 10 + (digits % 10)) {
        for (const double fraction : {0.0, 0.5, 0.25, 0.125, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001, 0.0000001,
                                      0.00000001, 0.12345678, 0.9, 0.99999999, 0.10000001}) {
            values.push_back(whole + fraction);
            values.push_back(-(whole + fraction));
        }
    }
    for (int i = 0; i < 1000; ++i) {
        values.push_back(i * 0.5);
        values.push_back(i + 0.37);
        values.push_back(-i / 8.0);
    }
    for (const double value : values) {
        util::DoubleText buffer;
        EXPECT_EQ(Utf8(util::FormatDoubleText(value, buffer)), Utf8(Reference(value))) << value;
    }
}

}  // namespace
