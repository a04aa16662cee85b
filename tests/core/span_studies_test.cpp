// The span-count and span-length studies: header and summary lines, case
// order, summary values, charts, and cases that do not converge.
#include <gtest/gtest.h>

#include "cases/span_study_cases.h"
#include "report/number_format.h"
#include "studies/run_study.h"
#include "studies/span_study_driver.h"
#include "test_session.h"

namespace cwr {
namespace {

// The helpers fill the 1-based lists: Redim(n) makes room, and value i goes into entry i + 1. The
// case count is stored as a double.
struct Study : TestSession {
    void SpanCounts(double totalLength, std::vector<double> spans) {
        s.TotalLength = totalLength;
        s.SpanCountList = Redim(static_cast<int>(spans.size()));
        for (size_t i = 0; i < spans.size(); ++i) s.SpanCountList[i + 1] = spans[i];
        s.SpanCountCaseCount = static_cast<double>(spans.size());
    }
    void TotalLengths(double spanCount, std::vector<double> lengths) {
        s.FixedSpanCount = spanCount;
        s.TotalLengthList = Redim(static_cast<int>(lengths.size()));
        for (size_t i = 0; i < lengths.size(); ++i) s.TotalLengthList[i + 1] = lengths[i];
        s.TotalLengthCaseCount = static_cast<double>(lengths.size());
    }
    const std::vector<std::string>& Lines() const { return sink.Lines(); }
    // This returns the index of the first line equal to the text at or after from, or npos when no
    // line matches.
    size_t Find(const std::string& line, size_t from = 0) const {
        for (size_t i = from; i < Lines().size(); ++i)
            if (Lines()[i] == line) return i;
        return std::string::npos;
    }
};

// Only entries 1 to count are sorted, ascending, and entry 0 stays as it is.
TEST(SortCaseList, AscendingWithoutExchangingEqualEntries) {
    const struct {
        Array list;
        Array sorted;
    } cases[] = {
        {{0, 5, 3}, {0, 3, 5}},
        {{0, 15, 3, 7, 3, 1}, {0, 1, 3, 3, 7, 15}},
        {{0, 4000, 1200, 4800, 1800}, {0, 1200, 1800, 4000, 4800}},
        {{0, 2}, {0, 2}},
        {{0}, {0}},
    };
    // Each case is taken by value, so the sort works on a copy of the table entry.
    for (auto c : cases) {
        // The count leaves out entry 0. For the list {0}, the count is 0 and nothing moves.
        SortCaseList(c.list, static_cast<int>(c.list.size()) - 1);
        EXPECT_EQ(c.list, c.sorted);
    }
    // Only entries 1..count take part.
    Array partial = {9, 5, 3, 1};
    SortCaseList(partial, 2);
    // With count 2, entries 1 and 2 (5 and 3) are exchanged. The 9 in entry 0 and the 1 in entry 3
    // are untouched.
    EXPECT_EQ(partial, (Array{9, 3, 5, 1}));
}

TEST(SpanCountStudy, HeaderCasesInSortedOrderAndSummary) {
    Study t;
    t.SpanCounts(16000, {5, 3});
    RunStudy(t.session, 1);
    const auto& lines = t.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], kUnitsLine);
    EXPECT_EQ(lines[1], kBlankLine);
    EXPECT_EQ(lines[2],
              " 温差     "
              " 总跨长       "
              " 纵向阻力P         "
              " 纵向阻力P0        "
              " 2EF           ");
    // The parameter line in fixed-width fields holds: temperature difference 15, total length
    // 16000, P 68, P0 64, and 2EF 2760000000.
    EXPECT_EQ(lines[3], " 15" + std::string(7, ' ') + " 16000" + std::string(8, ' ') + " 68" +
                            std::string(16, ' ') + " 64" + std::string(16, ' ') + " 2760000000" +
                            std::string(4, ' '));
    // Case 1 is the 3-span case.
    EXPECT_EQ(lines[5],
              " 跨数     "
              " 每跨长度                ");
    // The cases are sorted, so the 3-span case comes first: 16000 / 3 = 5333.333, printed with
    // three decimals.
    EXPECT_EQ(lines[6],
              " 3         "
              "5333.333                 ");
    EXPECT_EQ(lines[7], kStarLine);
    // The 5-span case: 16000 / 5 = 3200.000.
    const size_t second = t.Find(
        " 5         "
        "3200.000                 ");
    ASSERT_NE(second, std::string::npos);
    // A later case opens with a rule line. Its column header lies between that rule and its
    // span-length row.
    EXPECT_EQ(lines[second - 2], kRuleLine);

    // Summary in sorted order: key, |rail force at the last turning point|,
    // end-pier force with its sign (about 71,214 N for 5 spans).
    EXPECT_EQ(t.s.SpanCountList, (Array{0, 3, 5}));
    EXPECT_EQ(t.s.CaseKey, (Array{0, 3, 5}));
    EXPECT_NEAR(t.s.CaseSecondValue[2], 71214.51, 0.01);
    EXPECT_GT(t.s.CaseRailForce[2], 0);
    // The report ends with four lines: a rule, the summary header, then one row per case in sorted
    // order (3 at n - 2, 5 at n - 1).
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 4], kRuleLine);
    EXPECT_EQ(lines[n - 3],
              " 跨数     "
              " 钢轨伸缩力               "
              " 墩台伸缩力               ");
    EXPECT_EQ(lines[n - 1],
              " 5         "
              "18741.179                  "
              "71214.510                ");
    // The case charts are shown once per run, and this study never maximizes the window.
    EXPECT_EQ(t.window.caseCharts, 1);
    EXPECT_EQ(t.window.maximized, 0);
}

TEST(SpanCountStudy, ChartsCarryOneSeriesPerCase) {
    Study t;
    t.SpanCounts(16000, {5, 3});
    RunStudy(t.session, 1);
    for (const ChartGrid* chart : {&t.session.caseForce, &t.session.caseDisplacement}) {
        // There are 121 rows and two columns per case. Columns 1 and 2 belong to the 3-span case,
        // columns 3 and 4 to the 5-span case.
        EXPECT_EQ(chart->RowCount(), 121);
        EXPECT_EQ(chart->ColumnCount(), 4);
        EXPECT_FALSE(chart->plotOption);
        const char* labels[] = {"3", "3", "5", "5"};
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(chart->ColumnLabel(c), labels[c - 1]) << c;
        EXPECT_EQ(chart->Data(1, 1), "0");
        EXPECT_EQ(chart->Data(1, 2), "0");
        // The 3-span series has 81 points; the rows after it stay empty.
        EXPECT_NE(chart->Data(81, 1), "");
        EXPECT_EQ(chart->Data(82, 1), "");
        EXPECT_NE(chart->Data(121, 3), "");
    }
    // Node 1 of the 5-span case: point 11, force and displacement there.
    const AnalysisState& s = t.s;
    // Row 11 of the 5-span series is node 1. Column 3 holds its diagram position, and column 4
    // holds the rail force, or the displacement scaled by -1000000.
    EXPECT_EQ(t.session.caseForce.Data(11, 3), FormatCell(s.DiagramPos[2][11]));
    EXPECT_EQ(t.session.caseForce.Data(11, 4), FormatCell(s.RailForce[1]));
    EXPECT_EQ(t.session.caseDisplacement.Data(11, 4), FormatCell(-1000000 * s.RailDisp[1]));
    // Comparison charts: one row per case, labelled by the span count.
    EXPECT_EQ(t.session.compareRailForce.RowCount(), 2);
    EXPECT_EQ(t.session.compareRailForce.RowLabel(1), "3");
    // The end-pier force in N, as the summary prints it.
    EXPECT_EQ(t.session.comparePierForce.Data(2, 2), FormatCell(s.CaseSecondValue[2]));
}

TEST(SpanCountStudy, AnEmptyListPrintsOnlyTheFrameAndLeavesNoCharts) {
    Study t;
    // The first run with one case marks the charts. The empty run after it must clear them.
    t.SpanCounts(16000, {5});
    RunStudy(t.session, 1);
    ASSERT_TRUE(t.session.compareRailForce.Touched());
    t.SpanCounts(16000, {});
    RunStudy(t.session, 1);
    // With no cases, only the six-line frame is printed, with a rule at index 4.
    ASSERT_EQ(t.Lines().size(), 6u);
    EXPECT_EQ(t.Lines()[4], kRuleLine);
    EXPECT_FALSE(t.session.compareRailForce.Touched());
    EXPECT_FALSE(t.session.caseForce.Touched());
    // The case charts are still shown for the empty run, so the count reaches 2 over the two runs.
    EXPECT_EQ(t.window.caseCharts, 2);
}

TEST(SpanCountStudy, ASingleLongSpanReportsNonConvergenceAndTheNextCaseRuns) {
    Study t;
    // One span across 12000 is a length the input checks refuse (OneSpanRefused at 7000 and more),
    // but RunStudy is called with it directly.
    t.SpanCounts(12000, {1, 4});
    // The unguarded search never ends here; CTest's time-out catches that.
    RunStudy(t.session, 1);
    EXPECT_TRUE(t.session.nonConverged);
    const size_t failed = t.Find(" 跨数 1：伸缩区长度计算不收敛，本算例其余结果从略");
    ASSERT_NE(failed, std::string::npos);
    // The failed case stops after its header; the next case follows at once.
    EXPECT_EQ(t.Lines()[failed - 1], kStarLine);
    EXPECT_EQ(t.Lines()[failed + 1], kRuleLine);
    EXPECT_EQ(t.Lines()[failed + 3],
              " 4         "
              "3000.000                 ");
    const size_t n = t.Lines().size();
    // The summary row of a failed case prints 未收敛 in place of its two forces.
    EXPECT_EQ(t.Lines()[n - 2],
              " 1         "
              "未收敛");
    EXPECT_EQ(t.Lines()[n - 1],
              " 4         "
              "18076.712                  "
              "70944.746                ");
    // Only the converged case is compared; its series stays in columns 3 and 4.
    EXPECT_EQ(t.session.compareRailForce.RowCount(), 1);
    EXPECT_EQ(t.session.compareRailForce.RowLabel(1), "4");
    // The columns follow the case index. The failed first case leaves columns 1 and 2 unlabelled,
    // and the converged case keeps columns 3 and 4.
    EXPECT_EQ(t.session.caseForce.ColumnCount(), 4);
    EXPECT_EQ(t.session.caseForce.ColumnLabel(1), "");
    EXPECT_EQ(t.session.caseForce.ColumnLabel(3), "4");

    // The flag belongs to one run.
    t.SpanCounts(16000, {5});
    RunStudy(t.session, 1);
    EXPECT_FALSE(t.session.nonConverged);
}

TEST(SpanLengthStudy, CasesDivideTheirTotalLengthByTheFixedSpanCount) {
    Study t;
    // Five spans are fixed. The total lengths 4000 and 1200 are sorted, so 1200 is the first case.
    t.TotalLengths(5, {4000, 1200});
    RunStudy(t.session, 2);
    const auto& lines = t.Lines();
    EXPECT_EQ(lines[2],
              " 温差     "
              " 跨  数      "
              " 纵向阻力P         "
              " 纵向阻力P0        "
              " 2EF           ");
    EXPECT_EQ(lines[3].substr(0, 24),
              " 15       "
              " 5            ");
    // The per-span length is the total length divided by 5: 1200 gives 240.000, and 4000 gives
    // 800.000.
    EXPECT_EQ(lines[5],
              " 总跨长    "
              " 每跨长度                ");
    EXPECT_EQ(lines[6],
              " 1200      "
              "240.000                  ");
    EXPECT_NE(t.Find(" 4000      "
                     "800.000                  "),
              std::string::npos);
    const size_t n = lines.size();
    // This study's summary header is three lines from the end. The rows after it are keyed by
    // total length, in sorted order.
    EXPECT_EQ(lines[n - 3],
              " 跨度     "
              " 钢轨伸缩力               "
              " 墩台伸缩力               ");
    EXPECT_EQ(lines[n - 2].substr(0, 11), " 1200      ");
    EXPECT_EQ(lines[n - 1].substr(0, 11), " 4000      ");
    EXPECT_EQ(t.session.caseForce.ColumnLabel(3), "4000");
    // Unlike the span-count study, this one maximizes the window once.
    EXPECT_EQ(t.window.maximized, 1);
    EXPECT_EQ(t.window.caseCharts, 1);
}

TEST(SpanLengthStudy, ValidInputsBeyondTheDialogComputeOrReportNonConvergence) {
    const struct {
        double spans;
        std::vector<double> lengths;
        bool converges;
    } cases[] = {
        {5, {5000}, true},
        {12, {16000}, true},
        {1, {12000}, false},
        {10, {30000}, false},
    };
    // Five spans over 5000 and twelve over 16000 converge; one over 12000 and ten over 30000 do
    // not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spans);
        Study t;
        t.TotalLengths(c.spans, c.lengths);
        RunStudy(t.session, 2);
        // The session flag and a printed 不收敛 line must agree for each case.
        EXPECT_EQ(t.session.nonConverged, !c.converges);
        bool reported = false;
        for (const auto& line : t.Lines()) reported |= line.find("不收敛") != std::string::npos;
        EXPECT_EQ(reported, !c.converges);
    }
}

}  // namespace
}  // namespace cwr
