#pragma once
// Lines under the checks that say why a check is not met and what would help,
// for the checks whose cause lies in one or two inputs of the project.
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

// Empty when every such check is met.
std::vector<std::string> CheckAdvice(const Project& p, const InteractionResults& r);

}  // namespace cwr::interaction
