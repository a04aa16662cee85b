#pragma once
// The three stages that solve the flexural rail chain: a scan of the left
// extension length n in whole centimetres, a bisection of the bracket it
// leaves, and a sweep of the turning point past its 200-cm grid section.
#include "state/session.h"

namespace cwr {

// Tolerances of the stages (cm).
constexpr double kFlexScanTolerance = 0.001;     // turning point on the grid, stage 1
constexpr double kFlexBisectTolerance = 0.01;    // turning point on the grid, stage 2
constexpr double kFlexBisectEndBound = 1;        // end displacement accepted by stage 2
constexpr double kFlexRefineTolerance = 0.0001;  // end displacement accepted by stage 3
constexpr int kFlexRefineSteps = 200;            // 1-cm offsets swept by stage 3

// Guards: the scan gives up beyond 10 km of left extension, the bisection after
// more halvings than a double bracket can take.
constexpr int kFlexScanTrialLimit = 1000000;
constexpr int kFlexBisectPassLimit = 200;

enum class FlexStageResult {
    kSolved,
    kScanLimit,     // stage 1: no bracket within the trial limit
    kBisectLimit,   // stage 2: the end displacement never fell within its bound
    kNoTurnPoint,   // stage 2: no grid section meets the target displacement
    kNoEndBalance,  // stage 3: no offset closes the chain at the right end
};

// Stage 1: leaves the bracket ExtLengthLow / ExtLengthHigh.
FlexStageResult FlexScanLeftExtension(Session& session, int trialLimit = kFlexScanTrialLimit);

// Stage 2, ending with stage 3: leaves the final chain.
FlexStageResult FlexBisectLeftExtension(Session& session, int passLimit = kFlexBisectPassLimit);

// Stage 3 for grid index K (1 = the cell starting at section 0).
FlexStageResult FlexRefineTurnPoint(Session& session, int K);

// Grid search for the current n: the first grid index K whose section meets the
// target within tolerance, with the chain run to it; 0 when none does (the
// chain then belongs to the last section tried).
int FlexGridSearch(AnalysisState& s, double tolerance);

}  // namespace cwr
