#include "charts/comparison_charts.h"

#include <gtest/gtest.h>

#include "test_session.h"

namespace cwr {
namespace {

struct Fixture : TestSession {
    Fixture() {
        auto& s = session.state;
        s.CaseKey = {0, 3, 5};
        s.CaseRailForce = {0, 15860.131, 18741.1785};
        s.CaseSecondValue = {0, 0.5, -71214.5};
    }
};

TEST(ComparisonCharts, OneRowPerCaseLabelledByItsKey) {
    Fixture f;
    FillComparisonCharts(f.session, 2);
    const ChartGrid& rail = f.session.compareRailForce;
    const ChartGrid& pier = f.session.comparePierForce;
    ASSERT_EQ(rail.RowCount(), 2);
    ASSERT_EQ(rail.ColumnCount(), 2);
    EXPECT_EQ(ChartGridCsv(rail), ",,\r\n3,3,15860.131\r\n5,5,18741.1785\r\n");
    // Pier force scaled by 1e6 and charted with its sign.
    EXPECT_EQ(ChartGridCsv(pier), ",,\r\n3,3,500000\r\n5,5,-71214500000\r\n");
    EXPECT_FALSE(rail.plotOption);
}

TEST(ComparisonCharts, RowsBeyondTheCountAreDropped) {
    Fixture f;
    FillComparisonCharts(f.session, 2);
    FillComparisonCharts(f.session, 1);
    EXPECT_EQ(f.session.compareRailForce.RowCount(), 1);
    EXPECT_EQ(f.session.compareRailForce.Data(2, 2), "");
}

TEST(ComparisonCharts, CountZeroKeepsWhatTheChartsHold) {
    Fixture f;
    FillComparisonCharts(f.session, 0);
    EXPECT_FALSE(f.session.compareRailForce.Touched());
    FillComparisonCharts(f.session, 2);
    FillComparisonCharts(f.session, 0);
    EXPECT_EQ(f.session.comparePierForce.RowCount(), 2);
}

}  // namespace
}  // namespace cwr
