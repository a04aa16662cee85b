/*
 * Cuts the results of a run down to one track's seats, which lie in blocks of seatsPerTrack, track
 * after track. Seat-indexed vectors are sliced to the track's block, and seat indices inside
 * extremes are shifted to count along that track. TrackProject builds the matching one-track
 * project from the project's track list.
 */
#include "interaction/analysis/track_view.h"

namespace cwr::interaction {
namespace {

template <class T>
std::vector<T> Slice(const std::vector<T>& v, size_t from, size_t n) {
    // A vector too short for the block, such as one not indexed by seat, is returned whole.
    if (v.size() < from + n) return v;
    return std::vector<T>(v.begin() + long(from), v.begin() + long(from + n));
}

Envelope SliceEnvelope(const Envelope& e, size_t from, size_t n) {
    return {Slice(e.max, from, n), Slice(e.min, from, n), Slice(e.maxCase, from, n),
            Slice(e.minCase, from, n)};
}

// A seat's (or rail element's) index counted along its own track.
Extreme Local(Extreme e, size_t from) {
    // Extremes with no seat (where negative) are left as they are.
    if (e.where >= 0) e.where -= int(from);
    return e;
}

void SliceState(StateResults& s, size_t from, size_t n) {
    for (auto* v :
         {&s.railForce, &s.railDisp, &s.slip, &s.resistance, &s.seatForce, &s.railRotation})
        *v = Slice(*v, from, n);
}

}  // namespace

InteractionResults TrackView(const InteractionResults& r, int track) {
    InteractionResults v = r;
    // Without track names the run has one track and the results already are its view.
    if (r.trackNames.empty()) return v;
    const size_t n = size_t(r.seatsPerTrack), from = size_t(track) * n;
    v.seatX = Slice(r.seatX, from, n);
    v.seatDeck = Slice(r.seatDeck, from, n);
    for (SeasonResults& s : v.seasons) {
        SliceState(s.temperature, from, n);
        s.combined = SliceEnvelope(s.combined, from, n);
        s.train = SliceEnvelope(s.train, from, n);
        if (size_t(track) < s.trackRailSlip.size())
            s.railSlip = Local(s.trackRailSlip[size_t(track)], from);
        for (GroupResults& g : s.groups) g.railForce = SliceEnvelope(g.railForce, from, n);
    }
    if (size_t(track) < r.trackBreaks.size()) {
        const TrackBreak& b = r.trackBreaks[size_t(track)];
        v.breakGap = Local(b.gap, from);
        v.breakX = b.x;
        v.railBreak.supportForce = b.supportForce;
    }
    return v;
}

Project TrackProject(const Project& p, int track) {
    // A project with one track is already its own track project.
    if (track == 0 && p.moreTracks.empty()) return p;
    const TrackSpec t = ProjectTracks(p)[size_t(track)];
    Project one = p;
    one.rail = t.rail;
    one.track = t.track;
    one.expansionDevices = t.expansionDevices;
    one.trackName = t.name;
    one.moreTracks.clear();
    return one;
}

}  // namespace cwr::interaction
