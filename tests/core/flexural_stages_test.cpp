// The three stages of the flexural solution and their guards.
#include "flexural/flexural_stages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flexural/flexural_study.h"

namespace cwr {
namespace {

// The analysis state as the flexural run leaves it: fixed data and top-flange
// table; the stages work on a chain of their own over its span.
AnalysisState SolvedState() {
    LineReportSink sink;
    WindowActions window;
    Session session(sink, window);
    FlexuralStudy(session);
    return session.state;
}

struct Fixture {
    AnalysisState s = SolvedState();
    FlexChain chain;
    FlexuralSpan Span() const { return FlexuralSpanOf(s); }
};

TEST(FlexuralStages, FixedDataSolution) {
    Fixture f;
    const FlexuralSpan span = f.Span();
    ASSERT_EQ(FlexScanLeftExtension(span, f.chain), FlexStageResult::kSolved);
    // Trials without a turning point on the grid leave the bracket alone, so it
    // spans several centimetres.
    EXPECT_EQ(f.chain.extLengthLow, 403);
    EXPECT_EQ(f.chain.extLengthHigh, 411);
    EXPECT_EQ(f.chain.gridOffset, 0);
    ASSERT_EQ(FlexBisectLeftExtension(span, f.chain), FlexStageResult::kSolved);
    // Stage 2 takes its first midpoint; stage 3 moves the turning point 167 cm
    // past section 200.
    EXPECT_EQ(f.chain.leftExtLength, 407);
    EXPECT_EQ(f.chain.gridOffset, 167);
    EXPECT_EQ(f.chain.turnDist, 367);
    EXPECT_LT(std::fabs(f.chain.endMismatch), 0.0001);
    EXPECT_EQ(f.chain.F3, -9562);
    EXPECT_NEAR(f.chain.rightExtLength, 9562.0 / 68, 1e-9);
}

TEST(FlexuralStages, TheSolutionIsTheOneTheRunLeavesInTheState) {
    Fixture f;
    ASSERT_EQ(SolveFlexChain(f.Span(), f.chain), FlexStageResult::kSolved);
    EXPECT_EQ(f.chain.leftExtLength, f.s.LeftExtLength);
    EXPECT_EQ(f.chain.F1, f.s.RailForce[1]);
    EXPECT_EQ(f.chain.Y2, f.s.RailDisp[2]);
    EXPECT_EQ(f.chain.turnDisp, f.s.FlexTurnDisp);
    EXPECT_EQ(f.chain.endMismatch, f.s.EndMismatch);
}

TEST(FlexuralStages, ScanRecordsTheLastNonPositiveTrial) {
    Fixture f;
    ASSERT_EQ(FlexScanLeftExtension(f.Span(), f.chain), FlexStageResult::kSolved);
    // The chain at the high end of the bracket closes with a positive end displacement.
    EXPECT_EQ(f.chain.leftExtLength, f.chain.extLengthHigh);
    EXPECT_GT(f.chain.endMismatch, 0);
}

// Data under which an unguarded stage of the search would loop for ever or
// give a chain that is not a solution.
struct Failure {
    const char* what;
    double resistanceP;  // N/cm ahead of the train
    double flangeScale;  // factor on the top-flange table
    int scanTrialLimit;
    FlexStageResult expected;
};

const Failure kFailures[] = {
    {"scan limit reached", 68, 1, 100, FlexStageResult::kScanLimit},
    {"weak track: the bisection never gets within 1 cm", 1, 1, kFlexScanTrialLimit,
     FlexStageResult::kBisectLimit},
    {"weak track, larger table", 5, 2, kFlexScanTrialLimit, FlexStageResult::kBisectLimit},
    {"no grid section meets the target", 68, 10, kFlexScanTrialLimit,
     FlexStageResult::kNoTurnPoint},
    {"no offset closes the chain", 68, 2, kFlexScanTrialLimit, FlexStageResult::kNoEndBalance},
};

TEST(FlexuralStages, GuardsStopFailingSearches) {
    for (const Failure& c : kFailures) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.s.ResistanceP = c.resistanceP;
        for (double& v : f.s.FlangeDispTable) v *= c.flangeScale;
        const FlexuralSpan span = f.Span();
        FlexStageResult result = FlexScanLeftExtension(span, f.chain, c.scanTrialLimit);
        if (result == FlexStageResult::kSolved) result = FlexBisectLeftExtension(span, f.chain);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(std::isfinite(f.chain.leftExtLength));
    }
}

TEST(FlexuralStages, RefineThatRunsOutKeepsTheLastOffset) {
    Fixture f;
    f.chain.leftExtLength = 407;
    // The cell starting at section 0 holds no solution for this n.
    EXPECT_EQ(FlexRefineTurnPoint(f.Span(), f.chain, 1), FlexStageResult::kNoEndBalance);
    EXPECT_EQ(f.chain.gridOffset, 201);
    EXPECT_EQ(f.chain.turnDist, 200);
    EXPECT_GE(std::fabs(f.chain.endMismatch), 0.0001);
}

TEST(FlexuralStages, BisectWithoutGridPointStopsBeforeLeavingTheSpan) {
    Fixture f;
    f.chain.extLengthLow = 1;
    f.chain.extLengthHigh = 3;
    EXPECT_EQ(FlexBisectLeftExtension(f.Span(), f.chain), FlexStageResult::kNoTurnPoint);
    // The chain of the last grid section tried, inside the span.
    EXPECT_EQ(f.chain.turnDist, 1400);
}

}  // namespace
}  // namespace cwr
