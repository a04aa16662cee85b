#include "charts/comparison_charts.h"

#include <gtest/gtest.h>

namespace cwr {
namespace {

struct Fixture {
    std::vector<double> key{0, 3, 5};
    std::vector<double> railForce{0, 15860.131, 18741.1785};
    std::vector<double> secondValue{0, 0.5, -71214.5};
    ChartGrid rail, pier;

    void Fill(int count) { FillComparisonCharts(rail, pier, {key, railForce, secondValue}, count); }
};

TEST(ComparisonCharts, OneRowPerCaseLabelledByItsKey) {
    Fixture f;
    f.Fill(2);
    const ChartGrid& rail = f.rail;
    const ChartGrid& pier = f.pier;
    ASSERT_EQ(rail.RowCount(), 2);
    ASSERT_EQ(rail.ColumnCount(), 2);
    EXPECT_EQ(ChartGridCsv(rail), ",,\r\n3,3,15860.131\r\n5,5,18741.1785\r\n");
    // Pier force scaled by 1e6 and charted with its sign.
    EXPECT_EQ(ChartGridCsv(pier), ",,\r\n3,3,500000\r\n5,5,-71214500000\r\n");
    EXPECT_FALSE(rail.plotOption);
}

TEST(ComparisonCharts, RowsBeyondTheCountAreDropped) {
    Fixture f;
    f.Fill(2);
    f.Fill(1);
    EXPECT_EQ(f.rail.RowCount(), 1);
    EXPECT_EQ(f.rail.Data(2, 2), "");
}

TEST(ComparisonCharts, CountZeroKeepsWhatTheChartsHold) {
    Fixture f;
    f.Fill(0);
    EXPECT_FALSE(f.rail.Touched());
    f.Fill(2);
    f.Fill(0);
    EXPECT_EQ(f.pier.RowCount(), 2);
}

}  // namespace
}  // namespace cwr
