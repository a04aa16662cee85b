/*
 * Solves the chain for the left extension length n and the turning point. SolveFlexChain clears
 * the chain and runs the scan; the bisection narrows the bracket the scan leaves, then hands the
 * grid index it found to the refinement. FlexGridSearch is the inner step of the first two stages:
 * for a fixed n it walks the turning point over the grid sections. All stages write into the one
 * chain given, so a failure leaves the last trial in it.
 */
#include "flexural/flexural_stages.h"

#include <cmath>

#include "flexural/top_flange_table.h"

namespace cwr {

int FlexGridSearch(const FlexuralSpan& span, FlexChain& chain, double tolerance) {
    // K runs while 200·K fits in the span: a 1000-cm span tries K = 1..5, that is x = 0, 200, ...,
    // 800.
    for (int K = 1; K <= span.spanLength / kFlangeGridStep; ++K) {
        FlexChainToTurn(span, chain, kFlangeGridStep * (K - 1));
        chain.flangeTarget = FlexTarget(span, K, 0);
        if (std::fabs(chain.turnDisp - chain.flangeTarget) < tolerance) return K;
    }
    return 0;
}

FlexStageResult FlexScanLeftExtension(const FlexuralSpan& span, FlexChain& chain, int trialLimit) {
    chain.gridOffset = 0;
    chain.leftExtLength = 0;
    for (int trial = 0; trial < trialLimit; ++trial) {
        chain.leftExtLength = chain.leftExtLength + 1;
        FlexChainHead(span, chain);
        if (FlexGridSearch(span, chain, kFlexScanTolerance) == 0) continue;  // bracket unchanged
        FlexChainTail(span, chain);
        // A positive end displacement closes the bracket from above; trials that found a turning
        // point but ended at or below zero raise the low bound instead.
        if (chain.endMismatch > 0) {
            chain.extLengthHigh = chain.leftExtLength;
            return FlexStageResult::kSolved;
        }
        chain.extLengthLow = chain.leftExtLength;
    }
    return FlexStageResult::kScanLimit;
}

FlexStageResult FlexBisectLeftExtension(const FlexuralSpan& span, FlexChain& chain, int passLimit) {
    for (int pass = 0; pass < passLimit; ++pass) {
        chain.leftExtLength = (chain.extLengthLow + chain.extLengthHigh) / 2;
        FlexChainHead(span, chain);
        const int K = FlexGridSearch(span, chain, kFlexBisectTolerance);
        // Without a turning point on the span the sweep of stage 3 would run
        // past the span end and read the table beyond it: stop here instead.
        if (K == 0) return FlexStageResult::kNoTurnPoint;
        FlexChainTail(span, chain);
        if (std::fabs(chain.endMismatch) <= kFlexBisectEndBound)
            return FlexRefineTurnPoint(span, chain, K);
        if (chain.endMismatch > 0)
            chain.extLengthHigh = chain.leftExtLength;
        else
            chain.extLengthLow = chain.leftExtLength;
    }
    return FlexStageResult::kBisectLimit;
}

FlexStageResult FlexRefineTurnPoint(const FlexuralSpan& span, FlexChain& chain, int K) {
    // n stays fixed during the sweep, so the head is evaluated once; each offset then reruns only
    // the turn and the tail.
    FlexChainHead(span, chain);
    for (int offset = 1; offset <= kFlexRefineSteps; ++offset) {
        chain.gridOffset = offset;
        FlexChainToTurn(span, chain, kFlangeGridStep * (K - 1) + offset);
        chain.flangeTarget = FlexTarget(span, K, offset);
        FlexChainTail(span, chain);
        if (std::fabs(chain.endMismatch) < kFlexRefineTolerance) return FlexStageResult::kSolved;
    }
    chain.gridOffset = kFlexRefineSteps + 1;  // the loop ran out
    return FlexStageResult::kNoEndBalance;
}

FlexStageResult SolveFlexChain(const FlexuralSpan& span, FlexChain& chain) {
    chain = FlexChain{};
    const FlexStageResult scan = FlexScanLeftExtension(span, chain);
    if (scan != FlexStageResult::kSolved) return scan;
    return FlexBisectLeftExtension(span, chain);
}

}  // namespace cwr
