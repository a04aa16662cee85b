#pragma once
// Puts the diagram of case k into the two case charts as series k.
#include <string>

#include "state/session.h"

namespace cwr {

// Column 2k - 1 takes the positions, column 2k the force (caseForce) or the
// displacement in 1/1,000,000 cm with its sign reversed (caseDisplacement);
// both columns are labelled label. Row and column counts are set for every
// point, so the last case decides the number of rows.
void ChartDiagramSeries(Session& session, int k, const std::string& label);

}  // namespace cwr
