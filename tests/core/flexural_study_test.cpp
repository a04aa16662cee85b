// The flexural run as the menu command starts it: report, summary, charts and
// the state it leaves; and a case whose solution fails.
#include "flexural/flexural_study.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "flexural/flexural_case.h"
#include "report/number_format.h"

namespace cwr {
namespace {

// Records each window action as one letter, M for Maximize and S for ShowCaseCharts, so a test can
// check both which actions ran and in what order.
class RecordingWindow : public WindowActions {
  public:
    void Maximize() override { calls += "M"; }
    void ShowCaseCharts() override { calls += "S"; }
    std::string calls;
};

// The session is built from sink and window, which are declared before it, so they are constructed
// first because members initialize in declaration order; moving session above them would hand it
// unconstructed objects.
struct Fixture {
    LineReportSink sink;
    RecordingWindow window;
    Session session{sink, window};
    // Aliases the session's state, so values set through s are the ones FlexuralStudy and
    // FlexuralCase read, and results they store show up here.
    AnalysisState& s = session.state;
    const std::vector<std::string>& Lines() const { return sink.Lines(); }
};

// The fixed data appear as two header/value row pairs between the units line, a blank line and a
// rule: 1500, 240, 1230000, 1600 and 325500000, then 68, 43, 43 and a locomotive length of 0.
TEST(FlexuralStudy, DataBlockShowsTheFixedData) {
    Fixture f;
    FlexuralStudy(f.session);
    const auto& lines = f.Lines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], kUnitsLine);
    EXPECT_EQ(lines[1], kBlankLine);
    EXPECT_EQ(lines[2],
              " 梁高     "
              " 换算均布核载    "
              " 换算惯性矩         "
              " 作用跨长          "
              " 2EF           ");
    EXPECT_EQ(lines[3],
              " 1500     "
              " 240             "
              " 1230000            "
              " 1600              "
              " 325500000     ");
    EXPECT_EQ(lines[4],
              " 前方PP   "
              " 机车P1      "
              " 煤水车P2         "
              " 机车长L1         ");
    EXPECT_EQ(lines[5],
              " 68       "
              " 43           "
              " 43                "
              " 0                 ");
    EXPECT_EQ(lines[6], kRuleLine);
}

TEST(FlexuralStudy, ReportLayout) {
    Fixture f;
    FlexuralStudy(f.session);
    const auto& lines = f.Lines();
    // Data block 6, rule, table header and 9 sections, star line, case header,
    // five key-point rows, rule, summary header, one summary row.
    ASSERT_EQ(lines.size(), 27u);
    // Index 17 follows the seven lines of the data block (0..6) and the table header with its nine
    // section rows (7..16).
    EXPECT_EQ(lines[17], kStarLine);
    EXPECT_EQ(lines[18],
              " 位置     "
              " 离始端距离               "
              " 挠曲力                 "
              " 挠曲位移                ");
    const char* labels[] = {" 左延伸 ", " 支座1  ", " 支座2  ", " 拐点2  ", " 右延伸 "};
    // The prefixes carry the solved chain: left extension 407 written negative, turning point 367
    // past the right support, and right extension 9562 / 68 = 140.618.
    const char* prefixes[] = {"L0= -407.000", "L11=0.000", "L22=1600.000", "LK=+367.000",
                              "L01= +140.618"};
    for (int i = 0; i < 5; ++i) {
        // Key-point rows start at 19, right after the case header at 18.
        const std::string& row = lines[19 + i];
        EXPECT_EQ(row.find(labels[i]), 0u) << row;
        EXPECT_NE(row.find(prefixes[i]), std::string::npos) << row;
    }
    EXPECT_EQ(lines[24], kRuleLine);
    EXPECT_EQ(lines[25],
              " 作用跨长   "
              " 挠曲力                 "
              " 挠曲位移                ");
    // The first column is the case label 145, not the span length.
    EXPECT_EQ(lines[26],
              " 145       "
              "27676.000                  "
              "0.035                    ");
}

TEST(FlexuralStudy, SummaryOfTheCase) {
    Fixture f;
    FlexuralStudy(f.session);
    const AnalysisState& s = f.s;
    ASSERT_EQ(s.CaseKey.size(), 2u);
    EXPECT_EQ(s.CaseKey[1], 145);
    // Without a locomotive the force at the left support is P times the left zone.
    EXPECT_EQ(s.CaseRailForce[1], 68 * s.LeftExtLength);
    // The second summary value is the rail displacement at the left support, node 1.
    EXPECT_EQ(s.CaseSecondValue[1], s.RailDisp[1]);
    EXPECT_EQ(s.SpanCountList, (Array{0, 145}));
    EXPECT_EQ(s.SpanCountCaseCount, 1);
    EXPECT_EQ(s.SpanCount, 1);
}

TEST(FlexuralStudy, ChartsOfTheCaseAndTheComparison) {
    Fixture f;
    FlexuralStudy(f.session);
    const AnalysisState& s = f.s;
    const ChartGrid& force = f.session.caseForce;
    const ChartGrid& disp = f.session.caseDisplacement;
    ASSERT_EQ(force.RowCount(), 51);
    ASSERT_EQ(force.ColumnCount(), 2);
    ASSERT_EQ(disp.RowCount(), 51);
    for (const ChartGrid* chart : {&force, &disp}) {
        EXPECT_EQ(chart->ColumnLabel(1), "1");
        EXPECT_EQ(chart->ColumnLabel(2), "1");
        EXPECT_FALSE(chart->plotOption);
    }
    // The last diagram point lies at the far end of the right zone, about 407 + 1600 + 367 +
    // 140.618.
    const double total = s.LeftExtLength + s.SpanLength + s.FlexTurnDist + s.RightExtLength;
    EXPECT_EQ(force.Data(1, 1), "0");
    EXPECT_NEAR(std::atof(force.Data(51, 1).c_str()), total, 1e-9);
    for (int j = 1; j <= 51; ++j) {
        SCOPED_TRACE(j);
        // Each point's values are read from the slot at its position rounded to the nearest
        // centimetre.
        const int slot = static_cast<int>(std::nearbyint(s.DiagramPos[1][j]));
        EXPECT_EQ(force.Data(j, 1), disp.Data(j, 1));
        EXPECT_EQ(force.Data(j, 2), FormatCell(s.DiagramForce[1][slot]));
        // The displacement chart shows the stored displacement negated and scaled by 1000000.
        EXPECT_EQ(disp.Data(j, 2), FormatCell(-s.DiagramDisp[1][slot] * 1000000));
    }
    // Points 11..21 share the slot of the left support.
    EXPECT_EQ(force.Data(11, 2), "27676");
    EXPECT_EQ(force.Data(21, 2), "27676");

    // The comparison charts hold one row per case, labelled with the case key 145.
    ASSERT_EQ(f.session.compareRailForce.RowCount(), 1);
    EXPECT_EQ(ChartGridCsv(f.session.compareRailForce), ",,\r\n145,145,27676\r\n");
    EXPECT_EQ(f.session.comparePierForce.RowLabel(1), "145");
    EXPECT_NEAR(std::atof(f.session.comparePierForce.Data(1, 2).c_str()),
                s.CaseSecondValue[1] * 1000000, 1e-6);
    // Maximize runs once and then ShowCaseCharts once, in that order.
    EXPECT_EQ(f.window.calls, "MS");
}

TEST(FlexuralCase, FailedSolutionStopsWithALine) {
    Fixture f;
    FlexuralStudy(f.session);
    f.sink.Clear();
    f.window.calls.clear();
    // A copy taken before the failing run lets the test show the case chart is left as it was.
    const ChartGrid chartBefore = f.session.caseForce;
    // A track resistance of 1 N/cm ahead of the train: the bisection of the
    // left extension never gets within its bound.
    f.s.ResistanceP = 1;
    // A sentinel of -1 shows whether the failed case writes a summary value over it.
    f.s.CaseRailForce[1] = -1;
    FlexuralCase(f.session, 1);
    EXPECT_TRUE(f.session.nonConverged);
    // Only the star line and the failure line are written; no key-point rows or summary follow.
    ASSERT_EQ(f.Lines().size(), 2u);
    EXPECT_EQ(f.Lines()[0], kStarLine);
    EXPECT_EQ(f.Lines()[1], FlexFailureLine(FlexStageResult::kBisectLimit));
    EXPECT_NE(f.Lines()[1].find("未收敛"), std::string::npos);
    EXPECT_EQ(f.s.CaseRailForce[1], -1) << "no summary for a failed case";
    EXPECT_EQ(ChartGridCsv(f.session.caseForce), ChartGridCsv(chartBefore));
}

// Each failing stage result must map to a line that names non-convergence and differs from every
// other failure's line; kSolved maps to an empty line.
TEST(FlexuralCase, EveryFailureHasItsOwnLine) {
    const FlexStageResult failures[] = {FlexStageResult::kScanLimit, FlexStageResult::kBisectLimit,
                                        FlexStageResult::kNoTurnPoint,
                                        FlexStageResult::kNoEndBalance};
    std::vector<std::string> seen;
    for (FlexStageResult r : failures) {
        const std::string line = FlexFailureLine(r);
        EXPECT_NE(line.find("未收敛"), std::string::npos) << line;
        // Compares the new line with each line kept so far, so any two equal lines fail.
        for (const auto& other : seen) EXPECT_NE(line, other);
        seen.push_back(line);
    }
    EXPECT_EQ(FlexFailureLine(FlexStageResult::kSolved), "");
}

}  // namespace
}  // namespace cwr
