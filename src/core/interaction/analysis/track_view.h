#pragma once
// One track's share of a run on a deck of several tracks: its seats alone,
// laid out as the results of a one-track run hold them, so that what reads a
// one-track run (the report's stress lines, the JSON's per-seat keys) reads
// each track in turn. The structure's results (supports, bearings, decks) are
// the whole structure's in every view.
#include "interaction/analysis/analysis.h"
#include "interaction/model/project.h"

namespace cwr::interaction {

// The results of one track; the case indices and names stay the run's.
InteractionResults TrackView(const InteractionResults& r, int track);

// The project as one track's: that track's rail, laws and devices, the
// structure and loads shared.
Project TrackProject(const Project& p, int track);

}  // namespace cwr::interaction
