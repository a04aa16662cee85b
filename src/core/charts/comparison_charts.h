#pragma once
#include <string>

#include "state/session.h"

namespace cwr {

// Puts the case summary, one row per case, into the two comparison charts:
// rail force (CaseRailForce) and pier force (CaseSecondValue x 1000000), each
// row labelled with its CaseKey. With count 0 nothing is written.
void FillComparisonCharts(Session& session, int count);

// What the X values of the comparison charts are after a run of study, as the
// summary heads its key column: "跨数", "跨度" or "作用跨长"; empty for a study
// that compares nothing.
std::string ComparisonKeyName(StudyKind study);

}  // namespace cwr
