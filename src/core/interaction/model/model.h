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

struct InteractionModel {
    // Tells models apart for the workspaces that keep one model's terms: every
    // model built gets its own (a copy shares it, as it holds the same).
    std::uint64_t generation;
    Project project;
    Mesh mesh;
    ResistanceLaw bridgeLaw;
    LoadedExtra bridgeLoaded;  // what the train adds (in parallel, or replacing)
    ResistanceLaw groundLaw;
    LoadedExtra groundLoaded;
    DeckBending bending;
    std::vector<ResistanceLaw> frictionLaws;  // per mesh bearing; empty: no friction

    // The model of summer, or with winter set, of winter and the rail break:
    // the track's winter laws where it has any.
    explicit InteractionModel(const Project& p, bool winter = false);
    const ResistanceLaw& BaseLaw(int seat) const {
        return mesh.seatDeckNode[seat] < 0 ? groundLaw : bridgeLaw;
    }
    const LoadedExtra& Loaded(int seat) const {
        return mesh.seatDeckNode[seat] < 0 ? groundLoaded : bridgeLoaded;
    }
    const ResistanceLaw& FrictionLaw(int bearing) const { return frictionLaws[bearing]; }

  private:
    InteractionModel(const Project& p, const TrackLaws& laws);
};

// The laws of a season: winter's own where the track gives them, else the
// laws of the whole year.
TrackLaws SeasonLaws(const TrackLaws& track, bool winter);

// Whether the track has laws of its own for winter.
inline bool HasWinterLaws(const TrackLaws& t) {
    return !t.winterBridgeUnloaded.slip.empty() || !t.winterEmbankmentUnloaded.slip.empty();
}

}  // namespace cwr::interaction
