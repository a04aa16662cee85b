#include "ui/track_results.h"

#include "ui/track_edits.h"

namespace cwr::ui {
namespace {

using interaction::Envelope;
using interaction::InteractionResults;

// Keeps the seats [first, first + n) of a seat array; any other array is left.
template <class T>
void Keep(std::vector<T>& v, size_t first, size_t n, size_t seats) {
    if (v.size() != seats) return;
    v = std::vector<T>(v.begin() + long(first), v.begin() + long(first + n));
}

void KeepEnvelope(Envelope& e, size_t first, size_t n, size_t seats) {
    Keep(e.max, first, n, seats);
    Keep(e.min, first, n, seats);
    Keep(e.maxCase, first, n, seats);
    Keep(e.minCase, first, n, seats);
}

}  // namespace

TrackShare TrackResults(const interaction::Project& p, const InteractionResults& r, int track) {
    TrackShare share{p, r};
    const int tracks = int(r.trackNames.size());
    if (tracks < 2 || track < 0 || track >= tracks || r.seatsPerTrack <= 0) return share;
    interaction::Project& q = share.project;
    q.rail = RailOf(p, track);
    q.track = LawsOf(p, track);
    q.expansionDevices = DevicesOf(p, track);
    q.trackName = NameOf(p, track);
    const size_t seats = r.seatX.size();
    const size_t n = size_t(r.seatsPerTrack), first = size_t(track) * n;
    if (first + n > seats) return share;
    InteractionResults& out = share.results;
    Keep(out.seatX, first, n, seats);
    Keep(out.seatDeck, first, n, seats);
    for (auto& season : out.seasons) {
        auto& t = season.temperature;
        for (auto* v :
             {&t.railForce, &t.railDisp, &t.slip, &t.resistance, &t.seatForce, &t.railRotation})
            Keep(*v, first, n, seats);
        KeepEnvelope(season.combined, first, n, seats);
        KeepEnvelope(season.train, first, n, seats);
        for (auto& group : season.groups) KeepEnvelope(group.railForce, first, n, seats);
    }
    return share;
}

int TrackOfSeat(const InteractionResults& r, int seat) {
    if (r.trackNames.size() < 2 || r.seatsPerTrack <= 0 || seat < 0) return 0;
    return std::min(seat / r.seatsPerTrack, int(r.trackNames.size()) - 1);
}

}  // namespace cwr::ui
