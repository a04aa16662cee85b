#pragma once
// The checks of an analysis against its limit profile: value, limit and where.
#include <vector>

#include "interaction/analysis.h"

namespace cwr::interaction {

// Values in report units: stresses in MPa, displacements in mm.
std::vector<Check> RunChecks(const Project& project, const InteractionResults& results);

// The built-in limit profiles by key; false when the key is unknown.
bool BuiltInLimitProfile(const std::string& key, LimitProfile& profile);
std::vector<std::string> BuiltInLimitProfileKeys();

}  // namespace cwr::interaction
