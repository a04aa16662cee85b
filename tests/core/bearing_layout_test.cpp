// The bearing-layout study and its case run: header lines, the three layouts
// and their chart columns, the geometry around the half-span solution.
#include <gtest/gtest.h>

#include <algorithm>

#include "cases/bearing_layout_case.h"
#include "constants/study_defaults.h"
#include "constants/study_input_checks.h"
#include "state/apply_constants.h"
#include "studies/run_study.h"
#include "test_session.h"

namespace cwr {
namespace {

// Session for the bearing-layout study with two spans over the given total length;
// BearingLayoutChosen gets four elements, indices 1 to 3 standing for the layouts, and each index
// in ticked is set to 1.
struct Layouts : TestSession {
    explicit Layouts(double totalLength, std::initializer_list<int> ticked = {}) {
        s.LayoutSpanCount = 2;
        s.LayoutTotalLength = totalLength;
        s.BearingLayoutLabel.assign(kBearingLayoutLabels.begin(), kBearingLayoutLabels.end());
        s.BearingLayoutChosen = Redim(3);
        for (int k : ticked) s.BearingLayoutChosen[k] = 1;
    }
    const std::vector<std::string>& Lines() const { return sink.Lines(); }
    // Index of the first output line equal to line, or npos, so tests can find a layout's block
    // and count the lines around it.
    size_t Find(const std::string& line) const {
        for (size_t i = 0; i < Lines().size(); ++i)
            if (Lines()[i] == line) return i;
        return std::string::npos;
    }
};

TEST(BearingLayoutStudy, ValueLineAndTheTickedLayoutsInOrder) {
    // Layouts are ticked as 3 then 2, yet the output must list layout 2 before layout 3, following
    // the layout numbers rather than the order of ticking.
    Layouts t(3200, {3, 2});
    RunStudy(t.session, 4);
    const auto& lines = t.Lines();
    EXPECT_EQ(lines[2],
              " 温差     "
              " 跨  数      "
              " 总跨长       "
              " 每跨长度                "
              " 纵向阻力P         "
              " 纵向阻力P0        "
              " 2EF           ");
    // The span-length column is the total length over the span count: 3200 / 2 = 1600.000.
    EXPECT_EQ(lines[3],
              " 25       "
              " 2            "
              " 3200         "
              "1600.000                 "
              " 68                "
              " 64                "
              " 2760000000    ");
    const size_t layout2 = t.Find("A--OO--A   ");
    const size_t layout3 = t.Find("O--AA--O   ");
    ASSERT_NE(layout2, std::string::npos);
    ASSERT_NE(layout3, std::string::npos);
    EXPECT_LT(layout2, layout3);
    EXPECT_EQ(t.Find("A--OA--0   "), std::string::npos);
    EXPECT_EQ(lines[layout2 - 2], kRuleLine);
    EXPECT_EQ(lines[layout2 - 1], " 支座类型   ");
    EXPECT_EQ(lines[layout2 + 1], kStarLine);
    EXPECT_EQ(lines[layout2 + 2],
              " 位置     "
              " 离始端距离               "
              " 伸缩力                 "
              " 伸缩位移                ");
    // Seven rows for the movable-pier layout, five for the fixed-pier one.
    EXPECT_EQ(layout3 - 2 - (layout2 + 3), 7u);
    // Layout 2's rows start three lines after its label, past the star line and the column header,
    // and end before layout 3's rule and header lines; layout 3's rows run to the end of the
    // output.
    EXPECT_EQ(lines.size() - (layout3 + 3), 5u);
    // Only layout 3 charted last: column count 6, columns 1 and 2 untouched.
    EXPECT_EQ(t.session.caseForce.ColumnCount(), 6);
    EXPECT_EQ(t.session.caseForce.RowCount(), 61);
    EXPECT_EQ(t.session.caseForce.ColumnLabel(1), "");
    // Layout k owns columns 2k - 1 and 2k, so layout 2 starts at column 3 and layout 3 ends at
    // column 6.
    EXPECT_EQ(t.session.caseForce.ColumnLabel(3), "A--OO--A");
    EXPECT_EQ(t.session.caseDisplacement.ColumnLabel(6), "O--AA--O");
    EXPECT_FALSE(t.session.compareRailForce.Touched());
    EXPECT_EQ(t.window.maximized, 1);
    EXPECT_EQ(t.window.caseCharts, 1);
}

TEST(BearingLayoutStudy, NoLayoutTickedPrintsTheHeaderOnly) {
    Layouts t(5000);
    RunStudy(t.session, 4);
    ASSERT_EQ(t.Lines().size(), 4u);
    // With no layout ticked the output stops at the value line; the span-length cell follows cells
    // of 10, 14 and 14 characters, so it starts at offset 38, and it holds 5000 / 2.
    EXPECT_EQ(t.Lines()[3].substr(38, 25), "2500.000                 ");
    EXPECT_FALSE(t.session.caseForce.Touched());
}

TEST(BearingLayoutCase, LayoutOneFillsColumnsOneAndTwoWithSixtyOneRows) {
    Layouts t(3200);
    ApplyStudyDefaults(t.s, kBearingLayoutDefaults);
    t.s.SpanCount = 2;
    t.s.SpanLength = 1600;
    ASSERT_TRUE(BearingLayoutCase(t.session, 1));
    EXPECT_EQ(t.Lines()[1], " 支座类型   ");
    EXPECT_EQ(t.Lines()[2], "A--OA--0   ");
    // Five lines before the rows, then the seven rows of layout 1.
    EXPECT_EQ(t.Lines().size(), 5u + 7u);
    const ChartGrid& force = t.session.caseForce;
    EXPECT_EQ(force.RowCount(), 61);
    EXPECT_EQ(force.ColumnCount(), 2);
    EXPECT_EQ(force.ColumnLabel(1), "A--OA--0");
    EXPECT_EQ(force.ColumnLabel(2), "A--OA--0");
    EXPECT_NE(force.Data(61, 1), "");
}

TEST(BearingLayoutCase, TheHalfSpanSolutionLeavesTheGeometryAsItWas) {
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        for (double total : {3200.0, 42000.0}) {  // the second does not converge
            Layouts t(total);
            ApplyStudyDefaults(t.s, kBearingLayoutDefaults);
            t.s.SpanCount = 2;
            t.s.SpanLength = total / 2;
            const bool converged = BearingLayoutCase(t.session, k);
            // Only the 3200 total converges, and either way the span count and span length must be
            // back at 2 and total / 2 afterwards.
            EXPECT_EQ(converged, total == 3200.0);
            EXPECT_EQ(t.session.nonConverged, !converged);
            EXPECT_EQ(t.s.SpanCount, 2);
            EXPECT_EQ(t.s.SpanLength, total / 2);
            if (converged) {
                // The stages solved a span of a quarter of the total length.
                EXPECT_NEAR(t.s.LeftExtLength, 403.450, 0.0005);
                EXPECT_EQ(t.session.caseForce.ColumnCount(), 2 * k);
            } else {
                // A case that fails ends with the layout's label and a note that the
                // expansion-zone length did not converge and the rest of the case is left out;
                // nothing reaches the charts.
                EXPECT_EQ(t.Lines().back(), std::string(" 支座类型 ") + kBearingLayoutLabels[k] +
                                                "：伸缩区长度计算不收敛，本算例其余结果从略");
                EXPECT_FALSE(t.session.caseForce.Touched());
            }
        }
    }
}

// Each run's charts hold that run's series only: neither the span-length
// cases nor the resistance-law curve before it survive in the layout charts.
TEST(BearingLayoutStudy, ChartsHoldOnlyTheLayoutsOfThisRunAfterOtherStudies) {
    Layouts t(3200, {2, 3});
    t.s.FixedSpanCount = 5;
    t.s.TotalLengthList = {0, 1200, 4000};
    t.s.TotalLengthCaseCount = 2;
    // Studies 2 and 3 fill the case charts first, so the layout run below must clear their two
    // columns rather than leave them beside its own.
    RunStudy(t.session, 2);
    RunStudy(t.session, 3);
    for (const ChartGrid* grid : {&t.session.caseForce, &t.session.caseDisplacement}) {
        EXPECT_EQ(grid->ColumnCount(), 2);
        EXPECT_EQ(grid->ColumnLabel(1), "") << "the resistance-law curve has no case label";
        EXPECT_EQ(grid->ColumnLabel(2), "");
    }
    EXPECT_FALSE(t.session.compareRailForce.Touched()) << "no span-length cases to compare";
    const int curveRows = t.session.caseForce.RowCount();

    RunStudy(t.session, 4);
    for (const ChartGrid* grid : {&t.session.caseForce, &t.session.caseDisplacement}) {
        EXPECT_EQ(grid->RowCount(), 61);
        ASSERT_EQ(grid->ColumnCount(), 6);
        // Rows up to the curve's own length are checked, so no earlier value may survive even
        // where the curve had more than 61 rows.
        for (int row = 1; row <= std::max(61, curveRows); ++row) {
            EXPECT_EQ(grid->Data(row, 1), "") << row;
            EXPECT_EQ(grid->Data(row, 2), "") << row;
        }
        EXPECT_EQ(grid->ColumnLabel(1), "");
        EXPECT_EQ(grid->ColumnLabel(3), "A--OO--A");
        EXPECT_EQ(grid->ColumnLabel(5), "O--AA--O");
    }
    EXPECT_FALSE(t.session.comparePierForce.Touched());
}

// The CSV the command line writes after layouts 2 and 3: the columns of
// layout 1 are empty, as columns never written.
TEST(BearingLayoutStudy, CsvOfLayoutsTwoAndThreeLeavesLayoutOneEmpty) {
    Layouts t(3200, {2, 3});
    RunStudy(t.session, 4);
    const std::string csv = ChartGridCsv(t.session.caseForce);
    // The header starts with the empty row-label cell, then layout 1's two unlabelled columns,
    // then each label of layouts 2 and 3 twice.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), ",,,A--OO--A,A--OO--A,O--AA--O,O--AA--O");
    size_t at = csv.find("\r\n") + 2;
    for (int row = 1; row <= 61; ++row) {
        const std::string line = csv.substr(at, csv.find("\r\n", at) - at);
        EXPECT_EQ(line.substr(0, 3), ",,,") << "row " << row << ": " << line;
        at += line.size() + 2;
    }
    // The read position landing exactly at the end shows the CSV holds the header and exactly 61
    // rows.
    EXPECT_EQ(at, csv.size());
}

}  // namespace
}  // namespace cwr
