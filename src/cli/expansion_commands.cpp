/*
 * Runs one of the three expansion-force studies from a parsed request. It fills the analysis state
 * the way the dialog page for that study would, then calls RunStudy with that page's number as the
 * tab. A study the switch does not list is refused before any state is touched. A case that fails
 * to converge is turned into its own exit status.
 */
#include "cases/bearing_layout_case.h"
#include "constants/study_input_checks.h"
#include "state/analysis_state.h"
#include "studies/run_study.h"
#include "study_request.h"

namespace cwr::cli {
namespace {

// A list as the dialog leaves it: entries 1..size in the order given.
Array CaseList(const std::vector<double>& values) {
    // values[i] is stored at list[i + 1], so the first case sits at entry 1.
    Array list = Redim(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) list[i + 1] = values[i];
    return list;
}

// The dialog's page 4: two spans (read-only there), the total length and the ticks.
void SetBearingLayoutInputs(const StudyRequest& request, AnalysisState& s) {
    s.LayoutSpanCount = 2;
    s.LayoutTotalLength = request.totalLength;
    s.BearingLayoutLabel.assign(kBearingLayoutLabels.begin(), kBearingLayoutLabels.end());
    s.BearingLayoutChosen = Redim(3);
    // Layout numbers outside 1..3 are skipped. A repeated number only sets the same tick again.
    for (int k : request.layouts)
        if (k >= 1 && k <= 3) s.BearingLayoutChosen[k] = 1;
}

}  // namespace

RunOutcome RunExpansionStudy(const StudyRequest& request, Session& session) {
    AnalysisState& s = session.state;
    // RunStudy receives the dialog's page number: 1 span count, 2 span length, 4 bearing layout.
    int tab = 0;
    switch (request.study) {
        case Study::SpanCount:
            s.TotalLength = request.totalLength;
            s.SpanCountList = CaseList(request.spans);
            s.SpanCountCaseCount = static_cast<double>(request.spans.size());
            tab = 1;
            break;
        case Study::SpanLength:
            s.FixedSpanCount = request.spanCount;
            s.TotalLengthList = CaseList(request.totalLengths);
            s.TotalLengthCaseCount = static_cast<double>(request.totalLengths.size());
            tab = 2;
            break;
        case Study::BearingLayout:
            SetBearingLayoutInputs(request, s);
            tab = 4;
            break;
        default:
            // Other studies return here without changing the state or running anything.
            return {kExitRefused, "not an expansion-force study"};
    }
    RunStudy(session, tab);
    // RunStudy reports non-convergence through the session rather than by a return value.
    if (session.nonConverged)
        return {kExitNotConverged, "a case did not converge; the report names it"};
    return {};
}

}  // namespace cwr::cli
