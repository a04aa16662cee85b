/*
 * Runs the flexural study on its fixed data. The constants go into the analysis state, the case
 * arrays are sized for one case, and the data block and top-flange table are printed. The case is
 * then solved; the summary and the comparison charts follow only when it converged.
 * PrintTopFlangeTable fills the table that FlexTarget later reads through FlexuralSpanOf, so it
 * runs before FlexuralCase. The report is closed and the window shown on both paths.
 */
#include "flexural/flexural_study.h"

#include "base/round_index.h"
#include "charts/comparison_charts.h"
#include "constants/flexural_defaults.h"
#include "flexural/flexural_case.h"
#include "flexural/top_flange_table.h"
#include "report/finite_output.h"
#include "report/number_format.h"
#include "state/apply_constants.h"

namespace cwr {
namespace {

void LoadData(Session& session) {
    AnalysisState& s = session.state;
    ApplyFlexuralData(s, session.constants.flexural);
    // The case count is stored as a double and read back through RoundIndex wherever arrays are
    // sized or looped over.
    s.SpanCountCaseCount = kFlexuralCaseCount;
    // The flexural run takes over the span-count list and the case summary.
    const int cases = RoundIndex(s.SpanCountCaseCount);
    // The arrays are read at indices 1..cases, as PrintSummary's loop and the label at index 1
    // show.
    s.SpanCountList = Redim(cases);
    s.SpanCountList[1] = kFlexuralCaseLabel;
    s.CaseKey = Redim(cases);
    s.CaseRailForce = Redim(cases);
    s.CaseSecondValue = Redim(cases);
}

void PrintDataBlock(Session& session) {
    const AnalysisState& s = session.state;
    ReportLine(session, kUnitsLine);
    ReportLine(session, kBlankLine);
    ReportLine(session, PadRight(" 梁高", 8) + PadRight(" 换算均布核载", 11) +
                            PadRight(" 换算惯性矩", 15) + PadRight(" 作用跨长", 15) +
                            PadRight(" 2EF", 15));
    // The 2EF column is computed the same way FlexuralSpanOf computes twoEF, so the printed value
    // is the one the chain divides by.
    ReportLine(session, PadRight(FormatPlain(s.BeamHeight), 10) +
                            PadRight(FormatPlain(s.EquivUniformLoad), 17) +
                            PadRight(FormatPlain(s.EquivInertia), 20) +
                            PadRight(FormatPlain(s.SpanLength), 19) +
                            PadRight(FormatPlain(2 * s.ElasticModulusE * s.RailAreaF), 15));
    ReportLine(session, PadRight(" 前方PP", 8) + PadRight(" 机车P1", 11) +
                            PadRight(" 煤水车P2", 15) + PadRight(" 机车长L1", 15));
    ReportLine(session, PadRight(FormatPlain(s.ResistanceP), 10) +
                            PadRight(FormatPlain(s.LocoLoadP1), 14) +
                            PadRight(FormatPlain(s.TenderLoadP2), 19) +
                            PadRight(FormatPlain(s.LocoLengthL1), 19));
}

void PrintSummary(Session& session) {
    const AnalysisState& s = session.state;
    ReportLine(session, kRuleLine);
    ReportLine(session,
               PadRight(" 作用跨长", 8) + PadRight(" 挠曲力", 21) + PadRight(" 挠曲位移", 21));
    for (int j = 1; j <= RoundIndex(s.SpanCountCaseCount); ++j) {
        ReportLine(session, PadRight(FormatPlain(s.CaseKey[j]), 11) +
                                PadRight(FormatFixed(s.CaseRailForce[j]), 27) +
                                PadRight(FormatFixed(s.CaseSecondValue[j]), 25));
    }
}

}  // namespace

void FlexuralStudy(Session& session) {
    BeginRun(session, StudyKind::Flexural);
    ClearReport(session);
    LoadData(session);
    // The loop runs once; k is both the summary element and the chart series that the case fills.
    for (int k = 1; k <= 1; ++k) {
        // The table is sized in whole centimetres of span, since TopFlangeDisplacement stores each
        // section at RoundIndex(x).
        session.state.FlangeDispTable = Redim(RoundIndex(session.state.SpanLength));
        PrintDataBlock(session);
        ReportLine(session, kRuleLine);
        PrintTopFlangeTable(session);
        FlexuralCase(session, k);
    }
    // A case that did not converge has said why; it has no summary to show,
    // but the report with that line still comes into view.
    if (!session.nonConverged) {
        PrintSummary(session);
        const AnalysisState& s = session.state;
        FillComparisonCharts(session.compareRailForce, session.comparePierForce,
                             {s.CaseKey, s.CaseRailForce, s.CaseSecondValue}, 1,
                             StudyKind::Flexural);
    }
    // Non-finite cells are held back whether or not the case converged.
    HoldBackNonFiniteCells(session);
    EndRun(session);
    session.window.Maximize();
    session.window.ShowCaseCharts();
}

}  // namespace cwr
