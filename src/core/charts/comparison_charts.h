#pragma once
#include <string>
#include <vector>

#include "base/study_kind.h"
#include "charts/chart_grid.h"

namespace cwr {

// The summary of a run's cases: element k (1..count) of each list is case k.
struct CaseSummary {
    const std::vector<double>& key;          // CaseKey
    const std::vector<double>& railForce;    // CaseRailForce
    const std::vector<double>& secondValue;  // CaseSecondValue: pier force or displacement
};

// Puts the case summary, one row per case, into the two comparison charts:
// rail force and pier force (secondValue x 1000000), each row labelled with
// its key. With count 0 nothing is written.
void FillComparisonCharts(ChartGrid& railChart, ChartGrid& pierChart, const CaseSummary& cases,
                          int count);

// What the X values of the comparison charts are after a run of study, as the
// summary heads its key column: "跨数", "跨度" or "作用跨长"; empty for a study
// that compares nothing.
std::string ComparisonKeyName(StudyKind study);

}  // namespace cwr
