#pragma once
// Everything a solve needs that does not change from case to case: the mesh,
// the resistance laws of each seat, the movable bearings' friction and the
// factorised deck beams.
#include <cstdint>
#include <vector>

#include "interaction/model/deck_bending.h"
#include "interaction/model/mesh.h"
#include "interaction/model/project.h"

namespace cwr::interaction {

// One track's resistance laws in one season, on the bridge and the ground.
struct SeatLaws {
    ResistanceLaw bridge;
    LoadedExtra bridgeLoaded;  // what the train adds (in parallel, or replacing)
    ResistanceLaw ground;
    LoadedExtra groundLoaded;
};

struct InteractionModel {
    // Tells models apart for the workspaces that keep one model's terms: every
    // model built gets its own (a copy shares it, as it holds the same).
    std::uint64_t generation;
    Project project;
    Mesh mesh;
    // The first track's laws.
    ResistanceLaw bridgeLaw;
    LoadedExtra bridgeLoaded;  // what the train adds (in parallel, or replacing)
    ResistanceLaw groundLaw;
    LoadedExtra groundLoaded;
    std::vector<SeatLaws> trackLaws;  // every track's, the first included
    DeckBending bending;
    std::vector<ResistanceLaw> frictionLaws;  // per mesh bearing; empty: no friction

    // The model of summer, or with winter set, of winter and the rail break:
    // each track's winter laws where it has any.
    explicit InteractionModel(const Project& p, bool winter = false);
    const ResistanceLaw& BaseLaw(int seat) const {
        const SeatLaws& t = trackLaws[size_t(mesh.seatTrack[size_t(seat)])];
        return mesh.seatDeckNode[seat] < 0 ? t.ground : t.bridge;
    }
    const LoadedExtra& Loaded(int seat) const {
        const SeatLaws& t = trackLaws[size_t(mesh.seatTrack[size_t(seat)])];
        return mesh.seatDeckNode[seat] < 0 ? t.groundLoaded : t.bridgeLoaded;
    }
    const ResistanceLaw& FrictionLaw(int bearing) const { return frictionLaws[bearing]; }

  private:
    InteractionModel(const Project& p, const TrackLaws& laws, bool winter);
};

// The laws of a season: winter's own where the track gives them, else the
// laws of the whole year.
TrackLaws SeasonLaws(const TrackLaws& track, bool winter);

// Whether the track has laws of its own for winter.
inline bool HasWinterLaws(const TrackLaws& t) {
    return !t.winterBridgeUnloaded.slip.empty() || !t.winterEmbankmentUnloaded.slip.empty();
}
// Whether any track of the project has.
inline bool HasWinterLaws(const Project& p) {
    bool any = HasWinterLaws(p.track);
    for (const TrackSpec& t : p.moreTracks) any = any || HasWinterLaws(t.track);
    return any;
}

}  // namespace cwr::interaction
