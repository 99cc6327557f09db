// Tests of the power-factor scales of CQGlobal: the conversions on the range 0 to 1, their round
// trips, the cell number type names and the DAO error-code accessors beside them in util.
#include <gtest/gtest.h>

#include "util/dao_error.h"
#include "util/global.h"

namespace {

using platform::String;

TEST(PowerFactorTest, LinearToPowerFactor) {
    const struct {
        double value;
        bool clamp;
        double pf05;
        double pf00;
    } cases[] = {
        {0, true, -0.5, 0}, {0.25, true, -0.75, -0.5}, {0.5, true, 1, 1},   {0.75, true, 0.75, 0.5},
        {1, true, 0.5, 0},  {1.5, true, 0.5, 0},       {1.5, false, 0, -1}, {-0.5, true, -0.5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor05(c.value, 1, 0, c.clamp), c.pf05) << c.value;
        EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor00(c.value, 1, 0, c.clamp), c.pf00) << c.value;
    }
    // Another range: L gives the scale's end, M unity.
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor05(10, 30, 10, false), -0.5);
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor05(20, 30, 10, false), 1);
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor00(20, 30, 10, false), 1);
}

TEST(PowerFactorTest, PowerFactorToLinear) {
    const struct {
        double pf;
        double from05;
        double from00;
    } cases[] = {
        {1, 0.5, 0.5},   {-1, 0.5, 0.5}, {0.75, 0.75, 0.625}, {-0.75, 0.25, 0.375}, {0.5, 1, 0.75},
        {-0.5, 0, 0.25}, {0.2, 1, 0.9},  {0, 1, 1},           {1.2, 1, 1},          {-1.2, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CQGlobal::PowerFactor05ToLinear(c.pf, 1, 0), c.from05) << c.pf;
        EXPECT_DOUBLE_EQ(CQGlobal::PowerFactor00ToLinear(c.pf, 1, 0), c.from00) << c.pf;
    }
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactor00PercentToLinear(-50, 1, 0), 0.25);
}

TEST(PowerFactorTest, RoundTripsOverTheRange) {
    for (int i = 0; i <= 100; ++i) {
        const double v = 10 + i * 0.2;  // the range 10 to 30
        EXPECT_NEAR(CQGlobal::PowerFactor05ToLinear(CQGlobal::LinearToPowerFactor05(v, 30, 10, true), 30, 10), v, 1e-9)
            << v;
        const double back = CQGlobal::PowerFactor00ToLinear(CQGlobal::LinearToPowerFactor00(v, 30, 10, true), 30, 10);
        // L maps to 0, and 0 back to U.
        EXPECT_NEAR(back, i == 0 ? 30 : v, 1e-9) << v;
    }
}

TEST(PowerFactorTest, CellNumberTypes) {
    const struct {
        const char16_t* name;
        int32_t code;
    } cases[] = {
        {u"number", 0},
        {u"powerfactor00r", 1},
        {u"PowerFactor05R", 2},
        {u"POWERFACTOR00RP", 3},
        {u"PowerFactor05RP", 4},
        {u"meter", 0},
        {u"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CQGlobal::GetCellNumberType(c.name), c.code) << String(c.name).ToUtf8();
    EXPECT_EQ(CQGlobal::GetCellNumberTypeName(0), String(u"number"));
    EXPECT_EQ(CQGlobal::GetCellNumberTypeName(4), String(u"powerfactor05rp"));
    EXPECT_TRUE(CQGlobal::GetCellNumberTypeName(5).IsEmpty());
    EXPECT_TRUE(CQGlobal::GetCellNumberTypeName(-1).IsEmpty());
}

TEST(PowerFactorTest, ByCellNumberType) {
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(3, 50), CQGlobal::PowerFactor00ToLinear(0.5, 1, 0));
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(3, 50), 0.75);
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(1, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(2, -0.75), 0.25);
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(4, -75), 0.25);
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(0, 42), 42);
    EXPECT_DOUBLE_EQ(CQGlobal::PowerFactorToLinear(9, 42), 42);

    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor(1, 0.75), 0.5);
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor(2, 0.25), -0.75);
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor(3, 0.75), 50);
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor(4, 1.5), 50);  // clamped to 1
    EXPECT_DOUBLE_EQ(CQGlobal::LinearToPowerFactor(0, 1.5), 1.5);
}

TEST(DaoErrorCodeTest, SetReplacesAndGetReads) {
    util::DaoErrorState dao;
    EXPECT_EQ(GetDaoErrorCode(dao), -1);
    SetDaoErrorCode(dao, 19);
    EXPECT_EQ(GetDaoErrorCode(dao), 19);
    SetDaoErrorCode(dao, 3);
    EXPECT_EQ(GetDaoErrorCode(dao), 3);
}

}  // namespace
