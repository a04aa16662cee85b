#pragma once
// The CSV tables of each action alone and of the decks themselves, beside the
// combination's: per season and group the rail stress envelope
// (rail-stress-summer-braking.csv), the support forces of every group and of
// the rail break (group-reactions.csv), the deck ends (deck-ends.csv), the
// fixed bearings (fixed-bearings.csv) and the decks' axial forces
// (deck-axial-force.csv). A table is given only when the run holds it.
#include <string>
#include <utility>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

// Every name a run can give, in the order ActionsCsv gives them.
std::vector<std::string> ActionsCsvNames();

std::vector<std::pair<std::string, std::string>> ActionsCsv(const Project& p,
                                                            const InteractionResults& r);

}  // namespace cwr::interaction
