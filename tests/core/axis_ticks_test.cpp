// The axis rule of every chart: data ranges and the axes drawn over them.
#include "charts/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cwr {
namespace {

std::vector<std::string> Labels(const AxisTicks& axis) {
    std::vector<std::string> labels;
    for (int i = 0; i <= axis.intervals; ++i)
        labels.push_back(TickText(TickValue(axis, i), axis.decimals));
    return labels;
}

bool RoundStep(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    for (double round : {1.0, 2.0, 2.5, 5.0})
        if (std::abs(mantissa - round) < 1e-9) return true;
    return false;
}

TEST(AxisOver, DataRangesGiveRoundAxesWithLittleEmptySpace) {
    const struct {
        double low, high;
        double axisLow, axisHigh, step;
    } cases[] = {
        {-208630, 208630, -250000, 250000, 50000},  // span-count rail force
        {0, 2530, 0, 3000, 500},                    // flexural positions
        {0, 232747.971, 0, 250000, 50000},
        {-216918.239, 232747.971, -250000, 250000, 50000},
        {0, 21857.49, 0, 25000, 5000},
        {1200, 4000, 1000, 4000, 500},  // span-length keys
        {3, 5, 3, 5, 0.5},              // span-count keys
        {0, 6458.56, 0, 8000, 2000},
        {0.3, 0.9, 0.2, 0.9, 0.1},
        {0, 4e11, 0, 4e11, 1e11},     // pier forces x 1000000
        {145, 145, 130, 160, 5},      // one value: a band around it
        {0, 0, -1, 1, 0.5},           // zero
        {1, 0, 0, 1, 0.25},           // no data
        {-1e308, 1e308, 0, 1, 0.25},  // a range beyond a double
    };
    for (const auto& c : cases) {
        const AxisTicks axis = AxisOver(c.low, c.high);
        const std::string name = std::to_string(c.low) + ".." + std::to_string(c.high);
        EXPECT_DOUBLE_EQ(axis.low, c.axisLow) << name;
        EXPECT_DOUBLE_EQ(axis.high, c.axisHigh) << name;
        EXPECT_DOUBLE_EQ(axis.step, c.step) << name;
        EXPECT_TRUE(axis.onSteps) << name;
        EXPECT_DOUBLE_EQ(TickValue(axis, axis.intervals), axis.high) << name;
        // The same data give the same axis again.
        const AxisTicks again = AxisOver(c.low, c.high);
        EXPECT_EQ(again.low, axis.low);
        EXPECT_EQ(again.intervals, axis.intervals);
    }
}

// Over many ranges: round steps, 4 to 12 intervals, ends on the first ticks at
// or beyond the data, about a fifth of the axis empty at most.
TEST(AxisOver, RuleHoldsOverManyRanges) {
    double worstEmpty = 0;
    for (int a = -40; a <= 40; ++a) {
        for (int e = -3; e <= 9; ++e) {
            for (double width : {1.0, 1.3, 1.7, 2.2, 3.1, 4.4, 6.3, 8.9}) {
                const double low = a * 0.37 * std::pow(10.0, e) / 10;
                const double high = low + width * std::pow(10.0, e);
                const AxisTicks axis = AxisOver(low, high);
                ASSERT_TRUE(axis.onSteps);
                EXPECT_TRUE(RoundStep(axis.step)) << axis.step;
                EXPECT_GE(axis.intervals, 4);
                EXPECT_LE(axis.intervals, 12);
                EXPECT_LE(axis.low, low);
                EXPECT_GE(axis.high, high);
                EXPECT_GT(axis.low + axis.step, low) << "the first tick below the data";
                EXPECT_LT(axis.high - axis.step, high) << "the first tick above the data";
                worstEmpty = std::max(worstEmpty, 1 - (high - low) / (axis.high - axis.low));
            }
        }
    }
    EXPECT_LE(worstEmpty, 0.25);
}

TEST(AxisOver, LabelsArePlainNumbersWithThousandsSeparated) {
    EXPECT_EQ(
        Labels(AxisOver(-208630, 208630)),
        (std::vector<std::string>{"-250,000", "-200,000", "-150,000", "-100,000", "-50,000", "0",
                                  "50,000", "100,000", "150,000", "200,000", "250,000"}));
    EXPECT_EQ(Labels(AxisOver(0, 4e11)),
              (std::vector<std::string>{"0", "100,000,000,000", "200,000,000,000",
                                        "300,000,000,000", "400,000,000,000"}));
    // Every label of an axis with as many decimals as its step; ticks are
    // computed, not summed, so zero is exactly zero.
    EXPECT_EQ(Labels(AxisOver(-0.3, 0.9)),
              (std::vector<std::string>{"-0.50", "-0.25", "0.00", "0.25", "0.50", "0.75", "1.00"}));
    EXPECT_EQ(Labels(AxisOver(0.3, 0.9)),
              (std::vector<std::string>{"0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}));
    EXPECT_EQ(TickText(-0.0001, 2), "0.00");
    EXPECT_EQ(TickText(-1234567.5, 1), "-1,234,567.5");
    EXPECT_EQ(TickText(999, 0), "999");
}

TEST(TicksWithin, ZoomedRangeKeepsItsEndsWithRoundTicksInside) {
    const AxisTicks zoomed = TicksWithin(1234.5, 2987.1);
    EXPECT_EQ(zoomed.low, 1234.5);
    EXPECT_EQ(zoomed.high, 2987.1);
    EXPECT_TRUE(RoundStep(zoomed.step));
    EXPECT_GE(TickValue(zoomed, 0), 1234.5);
    EXPECT_LE(TickValue(zoomed, zoomed.intervals), 2987.1);
    EXPECT_GE(zoomed.intervals, 4);
    EXPECT_LE(zoomed.intervals, 12);
    EXPECT_EQ(TicksWithin(0, 1000).step, 250);
    // Too narrow for round steps at its magnitude: divided evenly, still increasing.
    const AxisTicks narrow = AxisOver(1e20, 1e20 + 2e5);
    EXPECT_GT(narrow.high, narrow.low);
    EXPECT_GE(narrow.intervals, 1);
}

}  // namespace
}  // namespace cwr
