#pragma once
// The JSON of each action alone and of the decks themselves: per season
// `groups` (the groups that ran), `deck_ends`, `fixed_bearings` and
// `deck_axial_force`; at the top level the list of `fixed_bearings` and the
// rail break's `supports`. Parts the run does not hold are left out.
#include <nlohmann/json.hpp>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

void AddSeasonActionsJson(const Project& p, const InteractionResults& r, int season,
                          nlohmann::ordered_json& seasonJson);

void AddActionsJson(const Project& p, const InteractionResults& r, nlohmann::ordered_json& json);

}  // namespace cwr::interaction
