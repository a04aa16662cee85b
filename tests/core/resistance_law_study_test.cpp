// The resistance-law study: the nonlinear law, its thirteen key lines, the
// samples in the case charts, and the guard on the right extension zone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "report/number_format.h"
#include "studies/resistance_law.h"
#include "studies/run_study.h"
#include "test_session.h"

namespace cwr {
namespace {

struct Fixture : TestSession {
    const std::vector<std::string>& Lines() const { return sink.Lines(); }
};

// The three fields of a key line.
struct KeyLine {
    std::string where, force, disp;
};

KeyLine Split(const std::string& line) {
    // Fields of 26, 24 and 28 characters; every text here is ASCII.
    auto field = [&line](size_t from, size_t width) {
        std::string text = line.substr(from, width);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    return {field(0, 26), field(26, 24), field(50, 28)};
}

TEST(NonlinearResistance, LawAndItsExponent) {
    EXPECT_DOUBLE_EQ(NonlinearResistance(0), 5.9);
    EXPECT_DOUBLE_EQ(NonlinearResistance(1), 68.5);
    // 8^(1/1.5) = 4; a rounded exponent of 0.667 would give 115.64.
    EXPECT_NEAR(NonlinearResistance(8), 5.9 - 35.3 * 8 + 97.9 * 4, 1e-9);
    EXPECT_DOUBLE_EQ(NonlinearResistance(0.2), 5.9 - 35.3 * 0.2 + 97.9 * std::pow(0.2, 1.0 / 1.5));
}

TEST(ResistanceLawStudy, ThirteenKeyLinesInOrder) {
    Fixture f;
    RunStudy(f.session, 3);
    const auto& lines = f.Lines();
    ASSERT_EQ(lines.size(), 13u);
    for (const auto& line : lines) EXPECT_EQ(CharCount(line), 78u) << line;
    EXPECT_EQ(lines[0],
              "L0=-7461.000              "
              "0.000                   "
              "0.000                       ");
    EXPECT_EQ(Split(lines[1]).where, "L=0.000");
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const KeyLine turn = Split(lines[2 * i]);
        const KeyLine end = Split(lines[2 * i + 1]);
        EXPECT_EQ(turn.where.rfind("LK= +", 0), 0u) << turn.where;
        const double x = std::atof(turn.where.c_str() + 5);
        EXPECT_GT(x, 0);
        EXPECT_LT(x, 3200);
        EXPECT_EQ(end.where, "L= +" + FormatFixed(3200.0 * i));
    }
    const KeyLine last = Split(lines[12]);
    EXPECT_EQ(last.where.rfind("L01= +", 0), 0u);
    EXPECT_EQ(last.force, "0.000");
    EXPECT_EQ(last.disp, "0.000");
    EXPECT_FALSE(f.session.nonConverged);
}

TEST(ResistanceLawStudy, FollowsWhatTheReportHolds) {
    Fixture f;
    ReportLine(f.session, "earlier line");
    RunStudy(f.session, 3);
    ASSERT_EQ(f.Lines().size(), 14u);
    EXPECT_EQ(f.Lines()[0], "earlier line");
    EXPECT_EQ(f.Lines()[1].rfind("L0=-7461.000", 0), 0u);
}

TEST(ResistanceLawStudy, SamplesInTheCaseCharts) {
    Fixture f;
    RunStudy(f.session, 3);
    const ChartGrid& force = f.session.caseForce;
    const ChartGrid& disp = f.session.caseDisplacement;
    ASSERT_EQ(force.ColumnCount(), 2);
    ASSERT_EQ(force.RowCount(), disp.RowCount());
    ASSERT_GT(force.RowCount(), 250);
    // The first sample already carries one step of resistance.
    EXPECT_EQ(force.Data(1, 1), "0");
    EXPECT_EQ(force.Data(1, 2), "5.9");
    // The left abutment and every span boundary appear twice.
    int abutment = 0;
    for (int r = 1; r <= force.RowCount(); ++r) abutment += force.Data(r, 1) == "7461";
    EXPECT_EQ(abutment, 2);
    for (int r = 1; r <= force.RowCount(); ++r) {
        EXPECT_EQ(force.Data(r, 1), disp.Data(r, 1));
        EXPECT_EQ(force.RowLabel(r), "");
    }
    // The displacement chart shows -100000 times the displacement y* that the
    // key line of the end of span 1 prints (the first of its two samples).
    int spanEnd = 0;
    for (int r = force.RowCount(); r >= 1; --r)
        if (force.Data(r, 1) == "10661") spanEnd = r;
    ASSERT_GT(spanEnd, 0);
    const double y = std::atof(disp.Data(spanEnd, 2).c_str()) / -100000;
    EXPECT_EQ(Split(f.Lines()[3]).disp, FormatFixed(y));
    EXPECT_EQ(Split(f.Lines()[3]).force, FormatFixed(std::atof(force.Data(spanEnd, 2).c_str())));
    // The last sample is the far end of the right zone.
    const double rightZone = std::atof(Split(f.Lines()[12]).where.c_str() + 6);
    EXPECT_EQ(std::atof(force.Data(force.RowCount(), 1).c_str()), 7461 + 16000 + rightZone);
}

TEST(ResistanceLawStudy, LeavesItsConstantsAndRunningValues) {
    Fixture f;
    f.s.ResistanceP = 12;
    RunStudy(f.session, 3);
    EXPECT_EQ(f.s.SpanCount, 5);
    EXPECT_EQ(f.s.SpanLength, 3200);
    EXPECT_EQ(f.s.LeftExtLength, 7461);
    EXPECT_EQ(f.s.TwoEF, 2.76e9);
    EXPECT_EQ(f.s.BeamThermalStrain, 0.000295);
    EXPECT_EQ(f.s.TempDiff, 25);
    EXPECT_EQ(f.s.ResistanceP0, 64);
    EXPECT_EQ(f.s.ResistanceP, 12) << "left unchanged";
    ASSERT_EQ(f.s.RailForce.size(), 4u);
    // y* is one step of the last force beyond y.
    EXPECT_DOUBLE_EQ(f.s.RailDisp[2], f.s.RailDisp[3] + 2 * f.s.RailForce[3] / 2.76e9);
}

// The study's bridge with its constants, for the integration alone.
void LoadBridge(AnalysisState& s) {
    s.TwoEF = 2.76e9;
    s.BeamThermalStrain = 0.000295;
    s.SpanLength = 3200;
    s.SpanCount = 5;
    s.LeftExtLength = 7461;
}

TEST(ResistanceLawIntegration, SampleTableGrowsBeyondTwoThousandRows) {
    Fixture f;
    LoadBridge(f.s);
    // Sampling every 10 cm gives about 2900 samples.
    const auto samples = IntegrateResistanceLaw(f.session, 1, 10, 1000000);
    ASSERT_GT(samples.size(), 2000u);
    EXPECT_EQ(f.Lines().size(), 13u);
    EXPECT_EQ(samples[1].position, 10);
    PlotResistanceLaw(f.session, samples);
    EXPECT_EQ(f.session.caseForce.RowCount(), static_cast<int>(samples.size()));
    EXPECT_EQ(f.session.caseForce.Data(2500, 1), FormatCell(samples[2499].position));
}

TEST(ResistanceLawIntegration, RightZoneStopsAtItsStepLimit) {
    Fixture f;
    LoadBridge(f.s);
    const auto samples = IntegrateResistanceLaw(f.session, 1, 100, 1000);
    EXPECT_TRUE(f.session.nonConverged);
    const auto& lines = f.Lines();
    ASSERT_EQ(lines.size(), 13u) << "twelve key lines and the failure line, no line E";
    EXPECT_EQ(lines[11].rfind("L= +16000.000", 0), 0u);
    EXPECT_NE(lines[12].find("未收敛"), std::string::npos) << lines[12];
    EXPECT_EQ(lines[12].find("L01="), std::string::npos);
    EXPECT_EQ(samples.back().position, 7461 + 16000 + 1000);
}

TEST(ResistanceLawStudy, NextRunStartsAfresh) {
    Fixture f;
    LoadBridge(f.s);
    IntegrateResistanceLaw(f.session, 1, 100, 10);
    EXPECT_TRUE(f.session.nonConverged);
    RunStudy(f.session, 3);
    EXPECT_FALSE(f.session.nonConverged) << "each run starts afresh";
    EXPECT_EQ(f.Lines().back().rfind("L01= +", 0), 0u);
}

}  // namespace
}  // namespace cwr
