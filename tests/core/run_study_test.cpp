// What every study that clears the report does when it runs again: the second
// report replaces the first line for line, and nothing of an earlier run (its
// lines, its non-convergence) is left.
#include "studies/run_study.h"

#include <gtest/gtest.h>

#include <functional>

#include "constants/study_input_checks.h"
#include "flexural/flexural_study.h"
#include "test_session.h"

namespace cwr {
namespace {

// The case lists are indexed from 1, and entry 0 is never a case. This gives two span-count cases,
// 5 and 3, over a total length of 16000.
void SpanCountInputs(AnalysisState& s) {
    s.TotalLength = 16000;
    s.SpanCountList = {0, 5, 3};
    s.SpanCountCaseCount = 2;
}

// This gives five spans in every case, with two total lengths in entries 1 and 2: 4000 and 1200.
void SpanLengthInputs(AnalysisState& s) {
    s.FixedSpanCount = 5;
    s.TotalLengthList = {0, 4000, 1200};
    s.TotalLengthCaseCount = 2;
}

// Two spans over 3200. All three entries from 1 to 3 of BearingLayoutChosen are set to 1.
void BearingLayoutInputs(AnalysisState& s) {
    s.LayoutSpanCount = 2;
    s.LayoutTotalLength = 3200;
    s.BearingLayoutLabel.assign(kBearingLayoutLabels.begin(), kBearingLayoutLabels.end());
    s.BearingLayoutChosen = {0, 1, 1, 1};
}

// Each study runs twice on one session, and the second report must equal the first.
TEST(RunStudy, ASecondRunReplacesTheFirstReport) {
    const struct {
        const char* study;
        std::function<void(AnalysisState&)> inputs;
        std::function<void(Session&)> run;
    } studies[] = {
        {"span count", SpanCountInputs, [](Session& s) { RunStudy(s, 1); }},
        {"span length", SpanLengthInputs, [](Session& s) { RunStudy(s, 2); }},
        {"bearing layout", BearingLayoutInputs, [](Session& s) { RunStudy(s, 4); }},
        {"flexural", [](AnalysisState&) {}, FlexuralStudy},
    };
    for (const auto& study : studies) {
        SCOPED_TRACE(study.study);
        TestSession t;
        // An earlier line and a raised non-convergence flag are planted before the first run. The
        // first run must then remove both.
        ReportLine(t.session, "an earlier report line");
        t.session.nonConverged = true;
        study.inputs(t.s);
        study.run(t.session);
        // This is a copy, because the sink's lines change when the study runs again.
        const std::vector<std::string> first = t.sink.Lines();
        // A frame alone is six lines, as the empty-list span test shows. More than six means at
        // least one case was reported.
        ASSERT_GT(first.size(), 6u);
        EXPECT_EQ(first[0], kUnitsLine);
        EXPECT_FALSE(t.session.nonConverged);
        ASSERT_EQ(t.session.reportedStudies.size(), 1u);

        // The span studies sort their case lists in place. Setting the inputs again makes the
        // second run start from the same input.
        study.inputs(t.s);
        study.run(t.session);
        // An equal list shows the earlier report was replaced, not appended to.
        EXPECT_EQ(t.sink.Lines(), first);
        EXPECT_EQ(t.session.reportedStudies.size(), 1u);
    }
}

}  // namespace
}  // namespace cwr
