#pragma once
// The three stages that solve the flexural rail chain: a scan of the left
// extension length n in whole centimetres, a bisection of the bracket it
// leaves, and a sweep of the turning point past its 200-cm grid section.
#include "flexural/flexural_chain.h"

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

// Stage 1: scans n = 1, 2, ... cm; leaves the bracket extLengthLow /
// extLengthHigh in chain (low 0 when the first trial with a turning point
// already closes with a positive end displacement).
FlexStageResult FlexScanLeftExtension(const FlexuralSpan& span, FlexChain& chain,
                                      int trialLimit = kFlexScanTrialLimit);

// Stage 2, ending with stage 3: bisects the bracket in chain and leaves the
// final chain.
FlexStageResult FlexBisectLeftExtension(const FlexuralSpan& span, FlexChain& chain,
                                        int passLimit = kFlexBisectPassLimit);

// Stage 3 for grid index K (1 = the cell starting at section 0) and the n in chain.
FlexStageResult FlexRefineTurnPoint(const FlexuralSpan& span, FlexChain& chain, int K);

// Grid search for the n in chain: the first grid index K whose section meets
// the target within tolerance, with the chain run to it; 0 when none does (the
// chain then belongs to the last section tried).
int FlexGridSearch(const FlexuralSpan& span, FlexChain& chain, double tolerance);

// Stages 1 to 3 from a fresh chain.
FlexStageResult SolveFlexChain(const FlexuralSpan& span, FlexChain& chain);

}  // namespace cwr
