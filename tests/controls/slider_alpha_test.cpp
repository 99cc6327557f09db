// AlphaToByte over the fractions the label and chart objects keep, and values beyond them.
#include <limits>

#include <gtest/gtest.h>

#include "controls/alpha_byte.h"

namespace {

TEST(AlphaToByteTest, ConvertsOpacityFractions) {
    const struct {
        double opacity;
        int expected;
    } cases[] = {
        {0.0, 0},
        {0.5, 127},
        {1.0, 255},
        {0.999, 254},  // truncated, not rounded
        {2.0, 254},    // 510 keeps its low eight bits
        {-0.5, 129},   // -127 keeps its low eight bits
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlphaToByte(c.opacity), c.expected) << c.opacity;
    }
}

}  // namespace
