#include "cases/bearing_layout_case.h"

#include <algorithm>

#include "base/round_index.h"
#include "cases/expansion_stages.h"
#include "cases/non_convergence.h"
#include "diagrams/diagram_series.h"
#include "diagrams/force_diagram.h"

namespace cwr {
namespace {

std::string LayoutLabel(const AnalysisState& s, int k) {
    return static_cast<size_t>(k) < s.BearingLayoutLabel.size() ? s.BearingLayoutLabel[k]
                                                                : std::string();
}

void PrintCaseHeader(Session& session, const std::string& label) {
    ReportLine(session, kRuleLine);
    ReportLine(session, PadRight(" 支座类型", 8));
    ReportLine(session, PadRight(label, 11));
    ReportLine(session, kStarLine);
    ReportLine(session, PadRight(" 位置", 8) + PadRight(" 离始端距离", 21) +
                            PadRight(" 伸缩力", 21) + PadRight(" 伸缩位移", 21));
}

// Layout 1 is the ordinary two-span bridge. Layouts 2 and 3 are symmetric
// about the middle pier: the stages solve one span of half the span length,
// with extension zones on both sides, and the builders mirror it.
ExpansionBridge LayoutBridge(const AnalysisState& s, int k) {
    if (k == 1) return EqualSpanBridge(s, RoundIndex(s.SpanCount), s.SpanLength);
    return EqualSpanBridge(s, 1, s.SpanLength / 2);
}

}  // namespace

bool BearingLayoutCase(Session& session, int k) {
    AnalysisState& s = session.state;
    const std::string label = LayoutLabel(s, k);
    PrintCaseHeader(session, label);

    const ExpansionResult result = SolveExpansion(LayoutBridge(s, k));
    // The symmetric layouts are drawn as two spans whatever count was given.
    if (k != 1) s.SpanCount = 2;
    const bool converged = result.outcome == ExpansionOutcome::kSolved;
    if (!converged) {
        ReportLine(session, NonConvergenceLine("支座类型 " + label));
        session.nonConverged = true;
        return false;
    }
    // The symmetric builders mirror node 1 onto node 3, so the arrays reach
    // index 3 whatever the span count.
    StoreExpansionSolution(s, result.solution, std::max(RoundIndex(s.SpanCount) + 1, 3));
    if (k == 1) {
        BuildForceDiagram(session, k);
    } else if (k == 2) {
        BuildForceDiagramMovablePier(session, k);
    } else {
        BuildForceDiagramFixedPier(session, k);
    }
    ChartDiagramSeries(session, k, label);
    return true;
}

}  // namespace cwr
