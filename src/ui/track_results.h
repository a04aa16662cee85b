#pragma once
// One track's share of an interaction run on a deck carrying several: its
// rail's seats follow the track before's in every seat array, seatsPerTrack
// of them. The charts of the rail (stress, displacement) show one track at a
// time; the deck's lines and the support forces belong to the structure.
#include "interaction/analysis/analysis.h"
#include "interaction/model/project.h"

namespace cwr::ui {

struct TrackShare {
    interaction::Project project;  // with the track's rail, laws and devices as its first
    interaction::InteractionResults results;  // the track's seats alone
};

// The project and results as the rail charts draw track `track`; for a run of
// one track, the run as it is.
TrackShare TrackResults(const interaction::Project& p, const interaction::InteractionResults& r,
                        int track);

// The track the seat belongs to (0 for a run of one track).
int TrackOfSeat(const interaction::InteractionResults& r, int seat);

}  // namespace cwr::ui
