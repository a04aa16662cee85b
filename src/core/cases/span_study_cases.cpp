/*
 * Runs one case of a span study on the session's shared AnalysisState. The two public entry points
 * build a SpanCase from the case lists. RunSpanCase writes the span count and per-span length into
 * the state, prints the header and solves the equal-span expansion problem. On success it stores
 * the solution, records case k's summary values, and emits the table heading, force diagram and
 * chart series. On failure it prints one line and marks the session non-converged.
 */
#include "cases/span_study_cases.h"

#include <cmath>

#include "base/round_index.h"
#include "cases/expansion_stages.h"
#include "cases/non_convergence.h"
#include "diagrams/diagram_series.h"
#include "diagrams/force_diagram.h"
#include "report/number_format.h"

namespace cwr {
namespace {

// What distinguishes the two kinds of span-study case.
struct SpanCase {
    double spanCount;
    double totalLength;
    double key;              // shown in the header, CaseKey, series label
    const char* keyHeading;  // " 跨数" or " 总跨长"
};

void PrintCaseHeader(Session& session, const SpanCase& c) {
    const AnalysisState& s = session.state;
    ReportLine(session, kRuleLine);
    ReportLine(session, PadRight(c.keyHeading, 8) + PadRight(" 每跨长度", 21));
    ReportLine(session, PadRight(FormatPlain(c.key), 11) + PadRight(FormatFixed(s.SpanLength), 25));
    ReportLine(session, kStarLine);
}

void PrintTableHeader(Session& session) {
    ReportLine(session, PadRight(" 位置", 8) + PadRight(" 离始端距离", 21) +
                            PadRight(" 伸缩力", 21) + PadRight(" 伸缩位移", 21));
}

bool RunSpanCase(Session& session, int k, const SpanCase& c) {
    AnalysisState& s = session.state;
    s.SpanCount = c.spanCount;
    // The per-span length comes from the total, e.g. 3 spans over 9600 cm gives 3200 cm, which the
    // header then prints.
    s.SpanLength = c.totalLength / s.SpanCount;
    PrintCaseHeader(session, c);

    const int n = RoundIndex(s.SpanCount);
    // CaseKey is written before solving, so a case that does not converge still leaves its key.
    s.CaseKey[k] = c.key;
    const ExpansionResult result = SolveExpansion(EqualSpanBridge(s, n, s.SpanLength));
    if (result.outcome != ExpansionOutcome::kSolved) {
        ReportLine(session,
                   NonConvergenceLine(std::string(c.keyHeading + 1) + " " + FormatCell(c.key)));
        session.nonConverged = true;
        return false;
    }
    StoreExpansionSolution(s, result.solution, n + 1);

    // The rail-force summary is the magnitude of the turn-point force at entry n, where n is the
    // span count rounded by RoundIndex. The second value is the drop in rail force from entry n to
    // n + 1.
    s.CaseRailForce[k] = std::fabs(s.TurnPointForce[n]);
    s.CaseSecondValue[k] = s.RailForce[n] - s.RailForce[n + 1];
    PrintTableHeader(session);
    BuildForceDiagram(session, k);
    ChartDiagramSeries(session, k, FormatCell(c.key));
    return true;
}

}  // namespace

bool SpanCountCase(Session& session, int k) {
    const AnalysisState& s = session.state;
    const double spanCount = s.SpanCountList[k];
    return RunSpanCase(session, k, {spanCount, s.TotalLength, spanCount, " 跨数"});
}

bool SpanLengthCase(Session& session, int k) {
    const AnalysisState& s = session.state;
    const double totalLength = s.TotalLengthList[k];
    return RunSpanCase(session, k, {s.FixedSpanCount, totalLength, totalLength, " 总跨长"});
}

}  // namespace cwr
