#pragma once
// Everything a solve needs that does not change from case to case: the mesh,
// the resistance laws of each seat, the movable bearings' friction and the
// factorised deck beams.
#include <vector>

#include "interaction/model/deck_bending.h"
#include "interaction/model/mesh.h"
#include "interaction/model/project.h"

namespace cwr::interaction {

struct InteractionModel {
    Project project;
    Mesh mesh;
    ResistanceLaw bridgeLaw;
    ResistanceLaw bridgeExtra;  // added in parallel under the train
    ResistanceLaw groundLaw;
    ResistanceLaw groundExtra;
    DeckBending bending;
    std::vector<ResistanceLaw> frictionLaws;  // per mesh bearing; empty: no friction

    explicit InteractionModel(const Project& p);
    const ResistanceLaw& BaseLaw(int seat) const {
        return mesh.seatDeckNode[seat] < 0 ? groundLaw : bridgeLaw;
    }
    const ResistanceLaw& ExtraLaw(int seat) const {
        return mesh.seatDeckNode[seat] < 0 ? groundExtra : bridgeExtra;
    }
    const ResistanceLaw& FrictionLaw(int bearing) const { return frictionLaws[bearing]; }
};

}  // namespace cwr::interaction
