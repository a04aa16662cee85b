#pragma once
#include <string>

#include "flexural/flexural_stages.h"
#include "state/session.h"

namespace cwr {

// Runs flexural case k with the data in the analysis state: solves the chain,
// stores the case summary (element k), prints the case block with its five
// key-point rows and plots the diagram as series k of the case charts.
// When the solution fails, prints one line saying so, sets
// session.nonConverged and stops before the summary, the rows and the charts.
void FlexuralCase(Session& session, int k);

// The report line for a failed solution; empty for kSolved.
std::string FlexFailureLine(FlexStageResult result);

}  // namespace cwr
