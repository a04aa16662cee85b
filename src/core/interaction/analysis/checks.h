#pragma once
// The checks of an analysis against its limit profile: value, limit and where.
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

// Values in report units: stresses in MPa, displacements in mm.
std::vector<Check> RunChecks(const Project& project, const InteractionResults& results);

}  // namespace cwr::interaction
