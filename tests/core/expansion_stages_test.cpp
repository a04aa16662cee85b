// The scan and refinement of the left extension zone: the solution of known
// cases, the march's kinematics, and the guards that stop cases which do not
// converge.
#include "cases/expansion_stages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cases/round_index.h"
#include "studies/study_defaults.h"
#include "test_session.h"

namespace cwr {
namespace {

struct Stages : TestSession {
    Stages(double spans, double spanLength, const StudyDefaults& defaults = kSpanCountDefaults) {
        ApplyStudyDefaults(s, defaults);
        s.SpanCount = spans;
        s.SpanLength = spanLength;
        const int upper = static_cast<int>(spans) + 1;
        s.RailForce = Redim(upper);
        s.RailDisp = Redim(upper);
        s.TurnPointDist = Redim(upper);
        s.TurnPointForce = Redim(upper);
        s.TurnPointDisp = Redim(upper);
    }
};

TEST(RoundIndex, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int index;
    } cases[] = {{0.5, 0},         {1.5, 2},       {2.5, 2},       {-0.5, 0},
                 {-1.5, -2},       {7918.5, 7918}, {7919.5, 7920}, {2.4999999999999996, 2},
                 {3.0000000001, 3}};
    for (const auto& c : cases) EXPECT_EQ(RoundIndex(c.value), c.index) << c.value;
    EXPECT_EQ(RoundIndex(std::nan("")), INT_MIN);
    EXPECT_EQ(RoundIndex(1e300), INT_MAX);
    EXPECT_EQ(RoundIndex(-1e300), INT_MIN);
}

TEST(ExpansionStages, FiveSpansOf3200SolveToTheKnownExtensionZones) {
    Stages t(5, 3200);
    ASSERT_TRUE(ScanLeftExtension(t.session));
    // The bracket is the last scan step: at most 0.1 cm wide.
    EXPECT_GT(t.s.ExtLengthHigh, t.s.ExtLengthLow);
    EXPECT_LT(t.s.ExtLengthHigh - t.s.ExtLengthLow, 0.1 + 1e-9);
    EXPECT_GT(t.s.EndMismatch, 0);
    // The right end is in compression: after the scan its zone length keeps the sign.
    EXPECT_LT(t.s.RightExtLength, 0);

    ASSERT_TRUE(RefineLeftExtension(t.session));
    EXPECT_LE(std::fabs(t.s.EndMismatch), 0.0001);
    EXPECT_GE(t.s.LeftExtLength, t.s.ExtLengthLow);
    EXPECT_LE(t.s.LeftExtLength, t.s.ExtLengthHigh);
    EXPECT_NEAR(t.s.LeftExtLength, 2040.897, 0.0005);
    EXPECT_NEAR(t.s.RightExtLength, 2549.194, 0.0005);
    EXPECT_GT(t.s.RightExtLength, 0);
    EXPECT_NEAR(t.s.TurnPointForce[5], -18741.179, 0.001);
    EXPECT_NEAR(t.s.RailForce[5] - t.s.RailForce[6], 71214.510, 0.001);
}

TEST(ExpansionStages, TheMarchFollowsTheRailKinematics) {
    Stages t(3, 16000.0 / 3);
    ASSERT_TRUE(ScanLeftExtension(t.session));
    ASSERT_TRUE(RefineLeftExtension(t.session));
    const AnalysisState& s = t.s;
    const double x = s.LeftExtLength;
    EXPECT_DOUBLE_EQ(s.RailForce[1], x * 64);
    EXPECT_DOUBLE_EQ(s.RailDisp[1], x * x * 64 / 2760000000.0);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const double dist = s.TurnPointDist[k];
        EXPECT_GT(dist, 0);
        EXPECT_LT(dist, s.SpanLength / 2);
        // At the turning point rail and beam have moved equally.
        EXPECT_NEAR(s.TurnPointDisp[k], s.BeamThermalStrain * dist, 1e-9);
        EXPECT_DOUBLE_EQ(s.TurnPointForce[k], s.RailForce[k] + dist * 68);
        EXPECT_DOUBLE_EQ(s.RailForce[k + 1], s.TurnPointForce[k] - (s.SpanLength - dist) * 68);
    }
}

TEST(ExpansionStages, AStaleLowerBracketOfAnEarlierCaseIsNotUsed) {
    // A span of half a millimetre: the very first trial already overshoots.
    Stages t(1, 0.05);
    t.s.ExtLengthLow = 5000;  // left by an earlier, longer case
    ASSERT_TRUE(ScanLeftExtension(t.session));
    EXPECT_DOUBLE_EQ(t.s.ExtLengthHigh, 0.1);
    EXPECT_EQ(t.s.ExtLengthLow, 0);
    ASSERT_TRUE(RefineLeftExtension(t.session));
    EXPECT_GT(t.s.LeftExtLength, 0);
    EXPECT_LT(t.s.LeftExtLength, 0.1);
}

TEST(ExpansionStages, ASingleLongSpanStopsAsNotConverged) {
    // The scan switches roots and overshoots; the refinement's bracket shrinks
    // to nothing without meeting the tolerance.
    Stages t(1, 12000);
    ASSERT_TRUE(ScanLeftExtension(t.session));
    EXPECT_FALSE(RefineLeftExtension(t.session));
    EXPECT_GT(std::fabs(t.s.EndMismatch), 0.0001);
}

TEST(ExpansionStages, ALongManySpanBridgeStopsTheScanAtItsLimit) {
    // Every trial beyond about 1993 cm is rejected in some span; without a
    // limit the scan would run for ever.
    Stages t(10, 3000);
    EXPECT_FALSE(ScanLeftExtension(t.session));
    // Beyond the limit the rail at node 1 carries more than strain * 2EF / 2.
    EXPECT_GT(t.s.LeftExtLength * 64, 0.00027 * 2760000000.0 / 2);
    EXPECT_LT(t.s.LeftExtLength, 0.00027 * 2760000000.0 / (2 * 64) + 1.2);
}

TEST(ExpansionStages, RefinementKeepsTheTurningPointWhenRailAndBeamNeverMeet) {
    // At 6000 cm the rail at node 1 is pulled further than the beam ever moves:
    // the discriminant is negative and there is no root to take.
    Stages t(1, 3000);
    t.s.ExtLengthLow = 6000;
    t.s.ExtLengthHigh = 6000;
    t.s.TurnPointDist[1] = 123;
    EXPECT_FALSE(RefineLeftExtension(t.session));
    EXPECT_LT(t.s.SlipDiscriminant, 0);
    EXPECT_EQ(t.s.TurnPointDist[1], 123);
    EXPECT_TRUE(std::isfinite(t.s.RailForce[2]));
    EXPECT_TRUE(std::isfinite(t.s.RailDisp[2]));
    EXPECT_TRUE(std::isfinite(t.s.EndMismatch));
}

}  // namespace
}  // namespace cwr
