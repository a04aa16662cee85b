/*
 * Runs one flexural case: solves the flex chain of the span FlexuralSpanOf gives and stores it in
 * the analysis state. On success it records the case summary, prints the diagram header, builds
 * the diagram and plots it as series k of both case charts; a failed stage prints its own line and
 * marks the session non-converged instead.
 */
#include "flexural/flexural_case.h"

#include <cmath>

#include "diagrams/diagram_points.h"
#include "flexural/flexural_diagram.h"
#include "report/number_format.h"

namespace cwr {
namespace {

// Only magnitudes are kept, of the rail force at node 1 and the displacement at node 2, keyed by
// the case's entry in SpanCountList.
void StoreSummary(AnalysisState& s, int k) {
    s.CaseKey[k] = s.SpanCountList[k];
    s.CaseRailForce[k] = std::fabs(s.RailForce[1]);
    s.CaseSecondValue[k] = std::fabs(s.RailDisp[2]);
}

// Series k of a case chart: column 2k-1 the positions, column 2k the values.
// The two charts store their series labels in a different order (label
// before or after the X column); exports and the CSV rely on each order.
void PlotPoint(ChartGrid& chart, int k, int j, double pos, double value, const std::string& yLabel,
               bool labelBeforeX) {
    const std::string kText = FormatCell(k);
    chart.plotOption = false;
    chart.SetRowCount(kFlexDiagramPoints);
    chart.SetColumnCount(2 * k);
    chart.SetRow(j);
    chart.SetColumn(2 * k - 1);
    if (labelBeforeX) chart.SetColumnLabel(kText);
    chart.SetData(FormatCell(pos));
    if (!labelBeforeX) chart.SetColumnLabel(kText);
    chart.SetColumn(2 * k);
    chart.SetColumnLabel(yLabel);
    chart.SetData(FormatCell(value));
}

void PlotDiagram(Session& session, int k) {
    const AnalysisState& s = session.state;
    for (int j = 1; j <= kFlexDiagramPoints; ++j) {
        const double pos = s.DiagramPos[k][j];
        PlotPoint(session.caseForce, k, j, pos, ForceAt(s, k, pos), FormatCell(k), false);
        // The displacement's Y column is labelled with SpanCount, which FlexuralCase has set to 1.
        PlotPoint(session.caseDisplacement, k, j, pos, -DispAt(s, k, pos) * 1000000,
                  FormatCell(s.SpanCount), true);
    }
}

}  // namespace

std::string FlexFailureLine(FlexStageResult result) {
    switch (result) {
        case FlexStageResult::kSolved:
            return {};
        case FlexStageResult::kScanLimit:
            return " 挠曲力计算未收敛：左延伸长度超过搜索上限，计算中止";
        case FlexStageResult::kBisectLimit:
            return " 挠曲力计算未收敛：左延伸长度二分超过次数上限，计算中止";
        case FlexStageResult::kNoTurnPoint:
            return " 挠曲力计算未收敛：跨内找不到拐点，计算中止";
        case FlexStageResult::kNoEndBalance:
            return " 挠曲力计算未收敛：拐点调整后右端位移不为零，计算中止";
    }
    // Reached only for a value outside the listed enumerators, which also yields no line.
    return {};
}

void FlexuralCase(Session& session, int k) {
    AnalysisState& s = session.state;
    s.SpanCount = 1;
    ReportLine(session, kStarLine);
    FlexChain chain;
    const FlexStageResult result = SolveFlexChain(FlexuralSpanOf(s), chain);
    // The chain is stored before the result is checked, so the state keeps whatever the solver
    // reached even when the case fails.
    StoreFlexChain(s, chain);
    if (result != FlexStageResult::kSolved) {
        ReportLine(session, FlexFailureLine(result));
        session.nonConverged = true;
        return;
    }
    StoreSummary(s, k);
    ReportLine(session, PadRight(" 位置", 8) + PadRight(" 离始端距离", 21) +
                            PadRight(" 挠曲力", 21) + PadRight(" 挠曲位移", 21));
    BuildFlexuralDiagram(session, k);
    PlotDiagram(session, k);
}

}  // namespace cwr
