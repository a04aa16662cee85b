/*
 * Drives the span-count and span-length studies. It clears the report, applies the constants,
 * prints the header, sorts the case list and sizes the summary arrays. Each case then runs in turn
 * and its convergence is recorded. The summary shows every case, with non-converged ones marked.
 * The comparison charts get only the converged cases, closed up to the front of the arrays.
 */
#include "studies/span_study_driver.h"

#include <algorithm>
#include <vector>

#include "base/round_index.h"
#include "charts/comparison_charts.h"
#include "report/number_format.h"
#include "state/apply_constants.h"

namespace cwr {
namespace {

void PrintParameters(Session& session, const SpanStudy& study) {
    const AnalysisState& s = session.state;
    ReportLine(session, kUnitsLine);
    ReportLine(session, kBlankLine);
    ReportLine(session, PadRight(" 温差", 8) + PadRight(study.secondLabel, 11) +
                            PadRight(" 纵向阻力P", 15) + PadRight(" 纵向阻力P0", 15) +
                            PadRight(" 2EF", 15));
    ReportLine(session, PadRight(FormatPlain(s.TempDiff), 10) +
                            PadRight(FormatPlain(study.secondValue), 14) +
                            PadRight(FormatPlain(s.ResistanceP), 19) +
                            PadRight(FormatPlain(s.ResistanceP0), 19) +
                            PadRight(FormatPlain(s.TwoEF), 15));
}

void PrintSummary(Session& session, const SpanStudy& study, int count,
                  const std::vector<bool>& converged) {
    const AnalysisState& s = session.state;
    ReportLine(session, kRuleLine);
    ReportLine(session, PadRight(study.keyHeading, 8) + PadRight(" 钢轨伸缩力", 21) +
                            PadRight(" 墩台伸缩力", 21));
    for (int k = 1; k <= count; ++k) {
        const std::string key = PadRight(FormatPlain(s.CaseKey[k]), 11);
        // The vector is indexed 1..count like the case arrays, and entry 0 is unused.
        if (!converged[k]) {
            ReportLine(session, key + "未收敛");
            continue;
        }
        ReportLine(session, key + PadRight(FormatFixed(s.CaseRailForce[k]), 27) +
                                PadRight(FormatFixed(s.CaseSecondValue[k]), 25));
    }
}

// A case that did not converge has no forces to compare: the summary arrays
// are closed up over the converged cases before they are charted.
int KeepConvergedCases(AnalysisState& s, int count, const std::vector<bool>& converged) {
    // Entries are compacted in place. kept never exceeds k, so no entry is overwritten before it
    // is read. For example, with converged = {_, true, false, true}, entry 3 moves to 2 and the
    // function returns 2.
    int kept = 0;
    for (int k = 1; k <= count; ++k) {
        if (!converged[k]) continue;
        ++kept;
        s.CaseKey[kept] = s.CaseKey[k];
        s.CaseRailForce[kept] = s.CaseRailForce[k];
        s.CaseSecondValue[kept] = s.CaseSecondValue[k];
    }
    return kept;
}

}  // namespace

void SortCaseList(Array& list, int count) {
    // For 3,1,2: at i=1, 3 is exchanged with 1 to give 1,3,2. At i=2, 3 is exchanged with 2 to
    // give 1,2,3.
    for (int i = 1; i <= count; ++i) {
        double candidate = list[i];
        for (int j = i + 1; j <= count; ++j) {
            if (candidate > list[j]) {
                list[i] = list[j];
                list[j] = candidate;
                candidate = list[i];
            }
        }
    }
}

void RunSpanStudy(Session& session, const SpanStudy& study) {
    AnalysisState& s = session.state;
    ClearReport(session);
    ApplyStudyDefaults(s, study.defaults);
    PrintParameters(session, study);

    // The list holds entries 1..count; a count beyond it runs the entries there are.
    const int listed = static_cast<int>(study.caseList.size()) - 1;
    // The count is rounded and then clamped to 0..listed. For example, a count of 5 with a list of
    // size 4 (entries 1..3) runs 3 cases.
    const int count = std::max(0, std::min(RoundIndex(study.caseCount), listed));
    // caseList refers to the state's own list, so the sort changes the list itself.
    SortCaseList(study.caseList, count);
    s.CaseKey = Redim(count);
    s.CaseRailForce = Redim(count);
    s.CaseSecondValue = Redim(count);

    // Entry 0 is unused. Cases are marked converged until their run says otherwise.
    std::vector<bool> converged(static_cast<size_t>(count) + 1, true);
    for (int k = 1; k <= count; ++k) converged[k] = study.runCase(session, k);

    PrintSummary(session, study, count, converged);
    // The charts read only the first kept entries. Entries past kept still hold values left over
    // from the compaction and are not charted.
    FillComparisonCharts(session.compareRailForce, session.comparePierForce,
                         {s.CaseKey, s.CaseRailForce, s.CaseSecondValue},
                         KeepConvergedCases(s, count, converged), session.lastStudy);
}

}  // namespace cwr
