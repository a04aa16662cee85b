#include "cases/span_study_cases.h"
#include "studies/run_study.h"
#include "studies/span_study_driver.h"

namespace cwr {

// Expansion forces of one total length spread over each listed span count.
void SpanCountStudy(Session& session) {
    AnalysisState& s = session.state;
    RunSpanStudy(session, {session.constants.span, " 总跨长", s.TotalLength, s.SpanCountList,
                           s.SpanCountCaseCount, SpanCountCase, " 跨数"});
    session.window.ShowCaseCharts();
}

}  // namespace cwr
