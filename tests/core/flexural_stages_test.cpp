// The three stages of the flexural solution and their guards.
#include "flexural/flexural_stages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flexural/flexural_study.h"
#include "test_session.h"

namespace cwr {
namespace {

// The analysis state as the flexural run leaves it: fixed data and top-flange table.
AnalysisState SolvedState() {
    LineReportSink sink;
    WindowActions window;
    Session session(sink, window);
    FlexuralStudy(session);
    return session.state;
}

struct Fixture : TestSession {
    Fixture() { s = SolvedState(); }
};

TEST(FlexuralStages, FixedDataSolution) {
    Fixture f;
    ASSERT_EQ(FlexScanLeftExtension(f.session), FlexStageResult::kSolved);
    // Trials without a turning point on the grid leave the bracket alone, so it
    // spans several centimetres.
    EXPECT_EQ(f.s.ExtLengthLow, 403);
    EXPECT_EQ(f.s.ExtLengthHigh, 411);
    EXPECT_EQ(f.s.FlexGridOffset, 0);
    ASSERT_EQ(FlexBisectLeftExtension(f.session), FlexStageResult::kSolved);
    // Stage 2 takes its first midpoint; stage 3 moves the turning point 167 cm
    // past section 200.
    EXPECT_EQ(f.s.LeftExtLength, 407);
    EXPECT_EQ(f.s.FlexGridOffset, 167);
    EXPECT_EQ(f.s.FlexTurnDist, 367);
    EXPECT_LT(std::fabs(f.s.EndMismatch), 0.0001);
    EXPECT_EQ(f.s.RailForce[3], -9562);
    EXPECT_NEAR(f.s.RightExtLength, 9562.0 / 68, 1e-9);
}

TEST(FlexuralStages, ScanRecordsTheLastNonPositiveTrial) {
    Fixture f;
    ASSERT_EQ(FlexScanLeftExtension(f.session), FlexStageResult::kSolved);
    // The chain at the high end of the bracket closes with a positive end displacement.
    EXPECT_EQ(f.s.LeftExtLength, f.s.ExtLengthHigh);
    EXPECT_GT(f.s.EndMismatch, 0);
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
        FlexStageResult result = FlexScanLeftExtension(f.session, c.scanTrialLimit);
        if (result == FlexStageResult::kSolved) result = FlexBisectLeftExtension(f.session);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(std::isfinite(f.s.LeftExtLength));
    }
}

TEST(FlexuralStages, RefineThatRunsOutKeepsTheLastOffset) {
    Fixture f;
    f.s.LeftExtLength = 407;
    // The cell starting at section 0 holds no solution for this n.
    EXPECT_EQ(FlexRefineTurnPoint(f.session, 1), FlexStageResult::kNoEndBalance);
    EXPECT_EQ(f.s.FlexGridOffset, 201);
    EXPECT_EQ(f.s.FlexTurnDist, 200);
    EXPECT_GE(std::fabs(f.s.EndMismatch), 0.0001);
}

TEST(FlexuralStages, BisectWithoutGridPointStopsBeforeLeavingTheSpan) {
    Fixture f;
    f.s.ExtLengthLow = 1;
    f.s.ExtLengthHigh = 3;
    EXPECT_EQ(FlexBisectLeftExtension(f.session), FlexStageResult::kNoTurnPoint);
    // The chain of the last grid section tried, inside the span.
    EXPECT_EQ(f.s.FlexTurnDist, 1400);
}

}  // namespace
}  // namespace cwr
