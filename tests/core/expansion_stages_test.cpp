// The scan and refinement of the left extension zone: equal spans solve bit
// for bit as before, a mixed span list satisfies the rail's equations at every
// node, and the guards stop cases which do not converge.
#include "cases/expansion_stages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "constants/study_defaults.h"
#include "expansion_pinned_solutions.h"

namespace cwr {
namespace {

ExpansionBridge Bridge(std::vector<double> spanLengths,
                       const StudyDefaults& d = kSpanCountDefaults) {
    return {std::move(spanLengths), d.ResistanceP, d.ResistanceP0, d.TwoEF, d.BeamThermalStrain};
}

ExpansionBridge EqualSpans(int spans, double spanLength,
                           const StudyDefaults& d = kSpanCountDefaults) {
    return Bridge(std::vector<double>(static_cast<size_t>(spans), spanLength), d);
}

// Elements 1..count of an array indexed as the analysis state's.
std::vector<double> From1(const Array& a, int count) {
    return std::vector<double>(a.begin() + 1, a.begin() + 1 + count);
}

TEST(ExpansionStages, EqualSpansSolveBitForBitAsTheStateMarchDid) {
    for (const PinnedExpansion& p : kPinnedExpansions) {
        SCOPED_TRACE(std::to_string(p.spans) + " x " + std::to_string(p.spanLength));
        const ExpansionResult r = SolveExpansion(EqualSpans(p.spans, p.spanLength, p.constants));
        ASSERT_EQ(r.outcome, ExpansionOutcome::kSolved);
        const ExpansionSolution& m = r.solution;
        EXPECT_EQ(m.extLengthLow, p.extLengthLow);
        EXPECT_EQ(m.extLengthHigh, p.extLengthHigh);
        EXPECT_EQ(m.leftExtLength, p.leftExtLength);
        EXPECT_EQ(m.rightExtLength, p.rightExtLength);
        EXPECT_EQ(m.endMismatch, p.endMismatch);
        EXPECT_EQ(From1(m.railForce, p.spans + 1), p.railForce);
        EXPECT_EQ(From1(m.railDisp, p.spans + 1), p.railDisp);
        EXPECT_EQ(From1(m.turnPointDist, p.spans), p.turnPointDist);
        EXPECT_EQ(From1(m.turnPointForce, p.spans), p.turnPointForce);
        EXPECT_EQ(From1(m.turnPointDisp, p.spans), p.turnPointDisp);
    }
}

// The rail's equations, written apart from the solver: dN/ds = +P where the
// rail has moved further than the beam and -P where the beam has (P0 on the
// embankments), dy/ds = N / EF with EF = 2EF / 2, and each beam moving
// strain * s from its fixed bearing at the left end of its span. The solution's
// values at the nodes and turning points must follow from one another.
void ExpectRailEquationsHold(const ExpansionBridge& b, const ExpansionSolution& m) {
    const double EF = b.twoEF / 2;
    const double P = b.resistanceP, P0 = b.resistanceP0;
    // Rounding only: a relative tolerance on the size of the values compared.
    const auto tol = [](double scale) { return 1e-9 * (std::fabs(scale) + 1); };
    // Left embankment: from zero at the far end to node 1.
    const double x = m.leftExtLength;
    EXPECT_NEAR(m.railForce[1], P0 * x, tol(P0 * x));
    EXPECT_NEAR(m.railDisp[1], P0 * x * x / 2 / EF, tol(m.railDisp[1]));
    for (size_t i = 0; i < b.spanLengths.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        SCOPED_TRACE("span " + std::to_string(k));
        const double L = b.spanLengths[i];
        const double d = m.turnPointDist[k];
        ASSERT_GE(d, 0);
        ASSERT_LE(d, L);
        const double N0 = m.railForce[k], Nt = m.turnPointForce[k], N1 = m.railForce[k + 1];
        const double y0 = m.railDisp[k], yt = m.turnPointDisp[k], y1 = m.railDisp[k + 1];
        const double forceScale = std::fabs(N0) + std::fabs(Nt) + P * L;
        // Force balance over the two stretches of the span.
        EXPECT_NEAR(Nt - N0, P * d, tol(forceScale));
        EXPECT_NEAR(N1 - Nt, -P * (L - d), tol(forceScale));
        // Displacement continuity: the integral of a linear N / EF.
        const double dispScale = std::fabs(y0) + std::fabs(yt) + std::fabs(y1);
        EXPECT_NEAR(yt - y0, d * (N0 + Nt) / 2 / EF, tol(dispScale));
        EXPECT_NEAR(y1 - yt, (L - d) * (Nt + N1) / 2 / EF, tol(dispScale));
        // At the turning point rail and beam have moved equally; before it the
        // rail leads (resistance +P), after it the beam does (-P).
        EXPECT_NEAR(yt, b.beamThermalStrain * d, tol(dispScale));
        for (double f : {0.25, 0.5, 0.75}) {
            const double s = f * d;
            EXPECT_GE(y0 + (N0 * s + P * s * s / 2) / EF - b.beamThermalStrain * s, -1e-9) << s;
            const double t = d + f * (L - d);
            const double u = t - d;
            EXPECT_LE(yt + (Nt * u - P * u * u / 2) / EF - b.beamThermalStrain * t, 1e-9) << t;
        }
    }
    // Right embankment: from node n+1 down to zero force at its far end, where
    // the rail stands still; the zone is |N| / P0 long.
    const int n = static_cast<int>(b.spanLengths.size());
    const double N = m.railForce[n + 1];
    const double l = m.rightExtLength;
    EXPECT_NEAR(l, std::fabs(N) / P0, tol(l));
    EXPECT_NEAR(m.railDisp[n + 1], -N * l / 2 / EF, 0.0001);
}

TEST(ExpansionStages, AMixedSpanListSatisfiesTheRailEquationsAtEveryNode) {
    const std::vector<std::vector<double>> lists = {{3200, 2400, 4000},
                                                    {800, 1600, 1200, 2000, 800},
                                                    {3200, 500},
                                                    {500, 3200},
                                                    {2000},
                                                    {16000.0 / 3, 16000.0 / 3, 16000.0 / 3}};
    for (const auto& spans : lists) {
        const ExpansionBridge bridge = Bridge(spans);
        SCOPED_TRACE(::testing::PrintToString(spans));
        const ExpansionResult r = SolveExpansion(bridge);
        ASSERT_EQ(r.outcome, ExpansionOutcome::kSolved);
        ExpectRailEquationsHold(bridge, r.solution);
    }
}

TEST(ExpansionStages, TheOrderOfMixedSpansMatters) {
    // A long span first pulls the left zone further than a short one does.
    const ExpansionResult longFirst = SolveExpansion(Bridge({3200, 500}));
    const ExpansionResult shortFirst = SolveExpansion(Bridge({500, 3200}));
    ASSERT_EQ(longFirst.outcome, ExpansionOutcome::kSolved);
    ASSERT_EQ(shortFirst.outcome, ExpansionOutcome::kSolved);
    EXPECT_NE(longFirst.solution.leftExtLength, shortFirst.solution.leftExtLength);
}

TEST(ExpansionStages, TheScanLeavesTheLastStepAsBracket) {
    const ExpansionResult scan = ScanLeftExtension(EqualSpans(5, 3200));
    ASSERT_EQ(scan.outcome, ExpansionOutcome::kSolved);
    const ExpansionSolution& m = scan.solution;
    EXPECT_GT(m.extLengthHigh, m.extLengthLow);
    EXPECT_LT(m.extLengthHigh - m.extLengthLow, 0.1 + 1e-9);
    EXPECT_EQ(m.leftExtLength, m.extLengthHigh);
    EXPECT_GT(m.endMismatch, 0);
    // The right end is in compression: after the scan its zone length keeps the sign.
    EXPECT_LT(m.rightExtLength, 0);
}

TEST(ExpansionStages, ABridgeShorterThanTheFirstStepBracketsFromZero) {
    // A span of half a millimetre: the very first trial already overshoots.
    const ExpansionBridge bridge = EqualSpans(1, 0.05);
    const ExpansionResult scan = ScanLeftExtension(bridge);
    ASSERT_EQ(scan.outcome, ExpansionOutcome::kSolved);
    EXPECT_DOUBLE_EQ(scan.solution.extLengthHigh, 0.1);
    EXPECT_EQ(scan.solution.extLengthLow, 0);
    const ExpansionResult refined = RefineLeftExtension(bridge, scan.solution);
    ASSERT_EQ(refined.outcome, ExpansionOutcome::kSolved);
    EXPECT_GT(refined.solution.leftExtLength, 0);
    EXPECT_LT(refined.solution.leftExtLength, 0.1);
}

TEST(ExpansionStages, CasesBeyondTheMethodStopWithTheirReason) {
    const struct {
        const char* what;
        ExpansionBridge bridge;
        ExpansionOutcome outcome;
    } cases[] = {
        // The scan switches roots and overshoots; the bracket shrinks to
        // nothing without meeting the tolerance.
        {"one span of 12000", EqualSpans(1, 12000), ExpansionOutcome::kBracketExhausted},
        // Every trial beyond about 1993 cm is rejected in some span.
        {"ten spans of 3000", EqualSpans(10, 3000), ExpansionOutcome::kScanLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ExpansionResult r = SolveExpansion(c.bridge);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_GT(std::fabs(r.solution.endMismatch), 0.0001);
    }
    // Beyond the scan's limit the rail at node 1 carries more than strain * 2EF / 2.
    const ExpansionResult scan = ScanLeftExtension(EqualSpans(10, 3000));
    EXPECT_GT(scan.solution.leftExtLength * 64, 0.00027 * 2760000000.0 / 2);
    EXPECT_LT(scan.solution.leftExtLength, 0.00027 * 2760000000.0 / (2 * 64) + 1.2);
}

TEST(ExpansionStages, RefinementKeepsTheTurningPointWhenRailAndBeamNeverMeet) {
    // At 6000 cm the rail at node 1 is pulled further than the beam ever moves
    // (2 x 64 x 6000 / 2EF > strain): the slip has no root to take.
    const ExpansionBridge bridge = EqualSpans(1, 3000);
    ExpansionSolution start;
    for (Array* a : {&start.railForce, &start.railDisp, &start.turnPointDist, &start.turnPointForce,
                     &start.turnPointDisp})
        *a = Redim(2);
    start.extLengthLow = start.extLengthHigh = 6000;
    start.turnPointDist[1] = 123;
    const ExpansionResult r = RefineLeftExtension(bridge, start);
    EXPECT_EQ(r.outcome, ExpansionOutcome::kBracketExhausted);
    EXPECT_EQ(r.solution.turnPointDist[1], 123);
    EXPECT_TRUE(std::isfinite(r.solution.railForce[2]));
    EXPECT_TRUE(std::isfinite(r.solution.railDisp[2]));
    EXPECT_TRUE(std::isfinite(r.solution.endMismatch));
}

TEST(ExpansionStages, TheStateTakesTheSolutionWithRoomForTheMirroredNode) {
    const ExpansionResult r = SolveExpansion(EqualSpans(1, 800, kBearingLayoutDefaults));
    ASSERT_EQ(r.outcome, ExpansionOutcome::kSolved);
    AnalysisState s;
    s.RailForce = Redim(9);
    s.RailForce[3] = 12.5;  // left by an earlier, longer case
    StoreExpansionSolution(s, r.solution, 3);
    EXPECT_EQ(s.RailForce.size(), 4u);
    EXPECT_EQ(s.TurnPointDisp.size(), 4u);
    EXPECT_EQ(s.RailForce[2], r.solution.railForce[2]);
    EXPECT_EQ(s.RailForce[3], 0) << "node 3 is fresh, for the mirrored layouts to fill";
    EXPECT_EQ(s.LeftExtLength, r.solution.leftExtLength);
    EXPECT_EQ(s.RightExtLength, r.solution.rightExtLength);
}

}  // namespace
}  // namespace cwr
