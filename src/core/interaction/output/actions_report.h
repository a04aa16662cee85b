#pragma once
// The report's sections on each action alone and on the decks themselves,
// after the combination's: what sizes expansion joints and bearings. Each
// section is there only when the analysis ran what it shows, so a run without
// them prints the report as before.
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

// Whether a run holds what a section shows, whole (a season's group, its
// deck ends, fixed-bearing forces, deck axial forces): the report, the JSON
// and the CSV show a part only then.
bool GroupShown(const InteractionResults& r, const GroupResults& g);
// The combination of a season (its envelopes and support forces), which a run
// asked for some groups alone may not hold; the rail break, unless the run
// says it was not asked for.
bool CombinationShown(const InteractionResults& r, const SeasonResults& s);
bool RailBreakShown(const InteractionResults& r);
bool AnyGroupShown(const InteractionResults& r, const SeasonResults& s);
bool DeckEndsShown(const Project& p, const SeasonResults& s);
bool BearingsShown(const InteractionResults& r, const SeasonResults& s);
bool GroupBearingsShown(const InteractionResults& r, const GroupResults& g);
bool DeckAxialShown(const Project& p, const SeasonResults& s);

// Per season "各作用单独": for every group that ran (伸缩, 挠曲, 制动, 牵引),
// the rail stress extremes with place and case and the support forces.
void ActionGroupLines(const Project& p, const InteractionResults& r, std::vector<std::string>& out);

// Per season the deck-end movements (temperature, and the train's share each
// way with its case; at the slip plane and at bearing level), the forces of
// the fixed bearings for the combination and each group, and each deck's
// axial force at its fixed bearing.
void DeckLines(const Project& p, const InteractionResults& r, std::vector<std::string>& out);

// The forces the rail break puts on the supports, under its gap line.
void RailBreakSupportLines(const Project& p, const InteractionResults& r,
                           std::vector<std::string>& out);

}  // namespace cwr::interaction
