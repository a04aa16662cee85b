#pragma once
// The printable report of an interaction run: an A4 PDF with the report text and
// the diagrams of rail stress with the limit lines, support forces and
// displacements.
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

std::string RenderInteractionPdf(const Project& project, const InteractionResults& results,
                                 const std::vector<std::string>& reportLines);

}  // namespace cwr::interaction
