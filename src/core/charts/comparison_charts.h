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

// Puts the case summary of a run of study, one row per case, into the two
// comparison charts, each row labelled with its key: the rail force (N), and
// the second value as SecondValueScale says. With count 0 nothing is written.
void FillComparisonCharts(ChartGrid& railChart, ChartGrid& pierChart, const CaseSummary& cases,
                          int count, StudyKind study);

// What the second comparison chart holds per unit of the second value: the
// span studies' end-pier force in N (1), the flexural displacement in
// 1/1000000 cm (1000000).
double SecondValueScale(StudyKind study);

// What the X values of the comparison charts are after a run of study, as the
// summary heads its key column: "跨数", "跨度" or "作用跨长"; empty for a study
// that compares nothing.
std::string ComparisonKeyName(StudyKind study);

}  // namespace cwr
