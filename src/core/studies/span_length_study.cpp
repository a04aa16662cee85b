#include "cases/span_study_cases.h"
#include "studies/run_study.h"
#include "studies/span_study_driver.h"

namespace cwr {

// Expansion forces of a fixed span count over each listed total length.
void SpanLengthStudy(Session& session) {
    AnalysisState& s = session.state;
    RunSpanStudy(session, {session.constants.span, " 跨  数", s.FixedSpanCount, s.TotalLengthList,
                           s.TotalLengthCaseCount, SpanLengthCase, " 跨度"});
    session.window.Maximize();
    session.window.ShowCaseCharts();
}

}  // namespace cwr
