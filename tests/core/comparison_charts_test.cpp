/*
 * Checks FillComparisonCharts, which writes one row per case into a rail grid and a pier grid from
 * a key series and two value series, and ChartTitlesOf, which titles each chart's axes by study
 * kind. Each test builds a fresh Fixture, calls Fill with a row count, and reads the grids back
 * through ChartGridCsv, RowCount and Data.
 */
#include "charts/comparison_charts.h"

#include <gtest/gtest.h>

#include "charts/chart_titles.h"

namespace cwr {
namespace {

// The series are read from index 1 and index 0 never shows in a row, so a count of 2 charts keys 3
// and 5, each key labelling its row and filling its first column.
struct Fixture {
    std::vector<double> key{0, 3, 5};
    std::vector<double> railForce{0, 15860.131, 18741.1785};
    // Chosen so the flexural scaling by 1000000 turns 0.5 into 500000 and -71214.5 into
    // -71214500000, sign kept.
    std::vector<double> secondValue{0, 0.5, -71214.5};
    ChartGrid rail, pier;

    void Fill(int count, StudyKind study = StudyKind::SpanCount) {
        FillComparisonCharts(rail, pier, {key, railForce, secondValue}, count, study);
    }
};

TEST(ComparisonCharts, OneRowPerCaseLabelledByItsKey) {
    Fixture f;
    f.Fill(2);
    const ChartGrid& rail = f.rail;
    // RowCount counts case rows only; the CSV also opens with an empty header line ",,".
    ASSERT_EQ(rail.RowCount(), 2);
    ASSERT_EQ(rail.ColumnCount(), 2);
    EXPECT_EQ(ChartGridCsv(rail), ",,\r\n3,3,15860.131\r\n5,5,18741.1785\r\n");
    EXPECT_FALSE(rail.plotOption);
}

// The span studies chart the end-pier force in N, as their report prints it;
// only the flexural displacement is charted in 1/1000000 cm. Either with its sign.
TEST(ComparisonCharts, SecondChartHoldsThePierForceInNewtonsAndTheDisplacementScaled) {
    const struct {
        StudyKind study;
        const char* csv;
    } cases[] = {
        {StudyKind::SpanCount, ",,\r\n3,3,0.5\r\n5,5,-71214.5\r\n"},
        {StudyKind::SpanLength, ",,\r\n3,3,0.5\r\n5,5,-71214.5\r\n"},
        {StudyKind::Flexural, ",,\r\n3,3,500000\r\n5,5,-71214500000\r\n"},
    };
    // A fresh Fixture for each study, so no grid carries rows over from the case before.
    for (const auto& c : cases) {
        Fixture f;
        f.Fill(2, c.study);
        EXPECT_EQ(ChartGridCsv(f.pier), c.csv) << static_cast<int>(c.study);
        // The rail chart is the same for every study; only the pier chart depends on it.
        EXPECT_EQ(ChartGridCsv(f.rail), ",,\r\n3,3,15860.131\r\n5,5,18741.1785\r\n");
    }
}

// Each axis is titled by what it holds, with its unit.
TEST(ComparisonCharts, AxisTitlesNameWhatTheAxesHold) {
    // Indices 0 and 1 share one x title whatever the study; the x title of 2 and 3 follows the
    // study, and only index 3 of the flexural study leaves newtons.
    EXPECT_EQ(ChartTitlesOf(0, StudyKind::SpanCount).xTitle, "位置(cm，以左延伸为起始点)");
    EXPECT_EQ(ChartTitlesOf(1, StudyKind::Flexural).xTitle, "位置(cm，以左延伸为起始点)");
    EXPECT_EQ(ChartTitlesOf(2, StudyKind::SpanCount).xTitle, "跨数");
    EXPECT_EQ(ChartTitlesOf(3, StudyKind::SpanLength).xTitle, "跨度(cm)");
    EXPECT_EQ(ChartTitlesOf(2, StudyKind::Flexural).xTitle, "作用跨长(cm)");
    EXPECT_EQ(ChartTitlesOf(3, StudyKind::SpanCount).yTitle, "单位：牛顿");
    EXPECT_EQ(ChartTitlesOf(3, StudyKind::SpanLength).yTitle, "单位：牛顿");
    EXPECT_EQ(ChartTitlesOf(3, StudyKind::Flexural).yTitle, "单位：1/1000000CM");
    EXPECT_EQ(ChartTitlesOf(2, StudyKind::Flexural).yTitle, "单位：牛顿");
}

TEST(ComparisonCharts, RowsBeyondTheCountAreDropped) {
    Fixture f;
    f.Fill(2);
    // Refilling with fewer cases shrinks the grid, and the dropped row reads back as an empty
    // string.
    f.Fill(1);
    EXPECT_EQ(f.rail.RowCount(), 1);
    EXPECT_EQ(f.rail.Data(2, 2), "");
}

TEST(ComparisonCharts, CountZeroKeepsWhatTheChartsHold) {
    Fixture f;
    // A count of zero writes nothing: a fresh grid stays untouched and a filled one keeps its
    // rows.
    f.Fill(0);
    EXPECT_FALSE(f.rail.Touched());
    f.Fill(2);
    f.Fill(0);
    EXPECT_EQ(f.pier.RowCount(), 2);
}

}  // namespace
}  // namespace cwr
