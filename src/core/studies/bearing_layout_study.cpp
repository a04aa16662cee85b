/*
 * Runs the bearing-layout study on a two-span bridge. It clears the report, writes the study's
 * constants and splits the layout's total length into equal spans. It then prints the parameter
 * header and runs one case for each ticked layout, 1 to 3.
 */
#include "cases/bearing_layout_case.h"
#include "constants/study_defaults.h"
#include "report/number_format.h"
#include "state/apply_constants.h"
#include "studies/run_study.h"

namespace cwr {
namespace {

void PrintParameters(Session& session) {
    const AnalysisState& s = session.state;
    ReportLine(session, kUnitsLine);
    ReportLine(session, kBlankLine);
    ReportLine(session, PadRight(" 温差", 8) + PadRight(" 跨  数", 11) + PadRight(" 总跨长", 11) +
                            PadRight(" 每跨长度", 21) + PadRight(" 纵向阻力P", 15) +
                            PadRight(" 纵向阻力P0", 15) + PadRight(" 2EF", 15));
    ReportLine(
        session,
        PadRight(FormatPlain(s.TempDiff), 10) + PadRight(FormatPlain(s.LayoutSpanCount), 14) +
            PadRight(FormatPlain(s.LayoutTotalLength), 14) +
            PadRight(FormatFixed(s.SpanLength), 25) + PadRight(FormatPlain(s.ResistanceP), 19) +
            PadRight(FormatPlain(s.ResistanceP0), 19) + PadRight(FormatPlain(s.TwoEF), 15));
}

bool Chosen(const AnalysisState& s, int k) {
    // An index past the end of the tick list counts as unticked, and only the value 1 counts as
    // ticked.
    return static_cast<size_t>(k) < s.BearingLayoutChosen.size() && s.BearingLayoutChosen[k] == 1;
}

}  // namespace

// Expansion forces of a two-span bridge for each ticked bearing layout.
void BearingLayoutStudy(Session& session) {
    AnalysisState& s = session.state;
    ClearReport(session);
    // These overwrite whatever constants the previous run left in the state.
    ApplyStudyDefaults(s, session.constants.bearingLayout);
    // SpanCount is set first because the span length below divides by it. For example, a total of
    // 6400 over 2 spans gives 3200 per span.
    s.SpanCount = s.LayoutSpanCount;
    s.SpanLength = s.LayoutTotalLength / s.SpanCount;
    PrintParameters(session);
    for (int k = 1; k <= 3; ++k)
        if (Chosen(s, k)) BearingLayoutCase(session, k);
    session.window.Maximize();
    session.window.ShowCaseCharts();
}

}  // namespace cwr
