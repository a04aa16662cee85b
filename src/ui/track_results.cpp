/*
 * Hands the rail charts one track's share of a run, or the run unchanged when it has one track, a
 * bad index, or seat arrays not seatsPerTrack times the track count long.
 */
#include "ui/track_results.h"

#include <algorithm>

#include "interaction/analysis/track_view.h"

namespace cwr::ui {

TrackShare TrackResults(const interaction::Project& p, const interaction::InteractionResults& r,
                        int track) {
    const int tracks = int(r.trackNames.size());
    const bool whole =
        size_t(std::max(0, r.seatsPerTrack)) * size_t(std::max(0, tracks)) == r.seatX.size();
    if (tracks < 2 || track < 0 || track >= tracks || r.seatsPerTrack <= 0 || !whole) return {p, r};
    return {interaction::TrackProject(p, track), interaction::TrackView(r, track)};
}

int TrackOfSeat(const interaction::InteractionResults& r, int seat) {
    if (r.trackNames.size() < 2 || r.seatsPerTrack <= 0 || seat < 0) return 0;
    // Seats past the last block fall to the last track: with 3 tracks of 10 seats, seat 35 gives
    // min(3, 2) = 2.
    return std::min(seat / r.seatsPerTrack, int(r.trackNames.size()) - 1);
}

}  // namespace cwr::ui
