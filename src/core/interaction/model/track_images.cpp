#include "interaction/model/track_images.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace cwr::interaction {
namespace {

bool SameLaw(const ResistanceLaw& a, const ResistanceLaw& b) {
    return a.slip == b.slip && a.force == b.force && a.table == b.table;
}

bool SameLaws(const TrackLaws& a, const TrackLaws& b) {
    const auto laws = [](const TrackLaws& t) {
        return std::vector<const ResistanceLaw*>{
            &t.bridgeUnloaded,           &t.bridgeLoaded,          &t.embankmentUnloaded,
            &t.embankmentLoaded,         &t.winterBridgeUnloaded,  &t.winterBridgeLoaded,
            &t.winterEmbankmentUnloaded, &t.winterEmbankmentLoaded};
    };
    const auto la = laws(a), lb = laws(b);
    for (size_t k = 0; k < la.size(); ++k)
        if (!SameLaw(*la[k], *lb[k])) return false;
    const SeatSprings &sa = a.seats, &sb = b.seats;
    return std::tie(sa.compression, sa.uplift, sa.clamp) ==
           std::tie(sb.compression, sb.uplift, sb.clamp);
}

// For each track, the first track alike to it.
std::vector<int> FirstAlike(const std::vector<TrackSpec>& tracks) {
    std::vector<int> first(tracks.size());
    for (size_t t = 0; t < tracks.size(); ++t) {
        first[t] = int(t);
        for (size_t u = 0; u < t; ++u)
            if (SameTrack(tracks[u], tracks[t])) {
                first[t] = int(u);
                break;
            }
    }
    return first;
}

// The tracks a case on (track, other) is solved on: the first of track's kind,
// and for the other the first of its kind not already taken.
std::pair<int, int> SolvedOn(const std::vector<int>& first, int track, int other) {
    const int a = first[size_t(track)];
    if (other < 0) return {a, -1};
    for (size_t u = 0; u < first.size(); ++u)
        if (first[u] == first[size_t(other)] && int(u) != a) return {a, int(u)};
    return {a, other};  // not reached: other is itself of its kind and differs from track
}

// The source's track each track takes its results from: the case's tracks
// from the solved ones, every other track from the one left of its kind.
std::vector<int> TrackMap(const std::vector<int>& first, int track, int other, int a, int b) {
    const size_t n = first.size();
    std::vector<int> from(n, -1);
    std::vector<char> used(n, 0);
    from[size_t(track)] = a;
    used[size_t(a)] = 1;
    if (other >= 0) {
        from[size_t(other)] = b;
        used[size_t(b)] = 1;
    }
    for (size_t u = 0; u < n; ++u) {
        if (from[u] >= 0) continue;
        for (size_t v = 0; v < n; ++v)
            if (!used[v] && first[v] == first[u]) {
                from[u] = int(v);
                used[v] = 1;
                break;
            }
    }
    return from;
}

}  // namespace

bool SameTrack(const TrackSpec& a, const TrackSpec& b) {
    const RailSection &ra = a.rail, &rb = b.rail;
    return std::tie(ra.area, ra.youngs, ra.alpha, ra.eRail, ra.inertia) ==
               std::tie(rb.area, rb.youngs, rb.alpha, rb.eRail, rb.inertia) &&
           a.expansionDevices == b.expansionDevices && SameLaws(a.track, b.track);
}

std::vector<CaseImage> CaseImages(const Project& p, const std::vector<TrainCase>& cases) {
    if (TrackCount(p) < 2) return {};
    const std::vector<int> first = FirstAlike(ProjectTracks(p));
    // Cases differing only in their tracks share the rest of this key.
    using Key = std::tuple<int, int, int, bool, bool, bool, double>;
    auto key = [](const TrainCase& c, int track, int other) {
        return Key{c.train, track, other, c.forward, c.braking, c.atTail, c.headX};
    };
    std::map<Key, int> index;
    for (size_t c = 0; c < cases.size(); ++c)
        index.emplace(key(cases[c], cases[c].track, cases[c].other), int(c));
    std::vector<CaseImage> images(cases.size());
    for (size_t c = 0; c < cases.size(); ++c) {
        const TrainCase& tc = cases[c];
        const auto [a, b] = SolvedOn(first, tc.track, tc.other);
        const auto found = index.find(key(tc, a, b));
        if (found == index.end() || found->second == int(c)) {
            images[c].source = int(c);
            continue;
        }
        images[c] = {found->second, TrackMap(first, tc.track, tc.other, a, b)};
    }
    return images;
}

}  // namespace cwr::interaction
