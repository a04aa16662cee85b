#pragma once
#include "state/session.h"

namespace cwr {

// Puts the case summary, one row per case, into the two comparison charts:
// rail force (CaseRailForce) and pier force (CaseSecondValue x 1000000), each
// row labelled with its CaseKey. With count 0 nothing is written.
void FillComparisonCharts(Session& session, int count);

}  // namespace cwr
