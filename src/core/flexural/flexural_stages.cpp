#include "flexural/flexural_stages.h"

#include <cmath>

#include "flexural/flexural_chain.h"
#include "flexural/top_flange_table.h"

namespace cwr {

int FlexGridSearch(AnalysisState& s, double tolerance) {
    for (int K = 1; K <= s.SpanLength / kFlangeGridStep; ++K) {
        FlexChainToTurn(s, kFlangeGridStep * (K - 1));
        s.FlexFlangeTarget = FlexTarget(s, K, 0);
        if (std::fabs(s.FlexTurnDisp - s.FlexFlangeTarget) < tolerance) return K;
    }
    return 0;
}

FlexStageResult FlexScanLeftExtension(Session& session, int trialLimit) {
    AnalysisState& s = session.state;
    s.FlexGridOffset = 0;
    s.LeftExtLength = 0;
    for (int trial = 0; trial < trialLimit; ++trial) {
        s.LeftExtLength = s.LeftExtLength + 1;
        FlexChainHead(s);
        if (FlexGridSearch(s, kFlexScanTolerance) == 0) continue;  // bracket unchanged
        FlexChainTail(s);
        if (s.EndMismatch > 0) {
            s.ExtLengthHigh = s.LeftExtLength;
            return FlexStageResult::kSolved;
        }
        s.ExtLengthLow = s.LeftExtLength;
    }
    return FlexStageResult::kScanLimit;
}

FlexStageResult FlexBisectLeftExtension(Session& session, int passLimit) {
    AnalysisState& s = session.state;
    for (int pass = 0; pass < passLimit; ++pass) {
        s.LeftExtLength = (s.ExtLengthLow + s.ExtLengthHigh) / 2;
        FlexChainHead(s);
        const int K = FlexGridSearch(s, kFlexBisectTolerance);
        // Without a turning point on the span the sweep of stage 3 would run
        // past the span end and read the table beyond it: stop here instead.
        if (K == 0) return FlexStageResult::kNoTurnPoint;
        FlexChainTail(s);
        if (std::fabs(s.EndMismatch) <= kFlexBisectEndBound) return FlexRefineTurnPoint(session, K);
        if (s.EndMismatch > 0)
            s.ExtLengthHigh = s.LeftExtLength;
        else
            s.ExtLengthLow = s.LeftExtLength;
    }
    return FlexStageResult::kBisectLimit;
}

FlexStageResult FlexRefineTurnPoint(Session& session, int K) {
    AnalysisState& s = session.state;
    FlexChainHead(s);
    for (int offset = 1; offset <= kFlexRefineSteps; ++offset) {
        s.FlexGridOffset = offset;
        FlexChainToTurn(s, kFlangeGridStep * (K - 1) + offset);
        s.FlexFlangeTarget = FlexTarget(s, K, offset);
        FlexChainTail(s);
        if (std::fabs(s.EndMismatch) < kFlexRefineTolerance) return FlexStageResult::kSolved;
    }
    s.FlexGridOffset = kFlexRefineSteps + 1;  // the loop ran out
    return FlexStageResult::kNoEndBalance;
}

}  // namespace cwr
