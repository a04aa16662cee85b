/*
 * Builds a project's interaction model: its mesh, the unloaded resistance laws of bridge and
 * embankment with what loading adds to each, and the deck beams on that mesh.
 */
#include "interaction/model.h"

namespace cwr::interaction {
namespace {

// No slip points in the loaded law means loading adds nothing: an empty law.
ResistanceLaw Extra(const ResistanceLaw& loaded, const ResistanceLaw& unloaded) {
    return loaded.slip.empty() ? ResistanceLaw{} : LawDifference(loaded, unloaded);
}

}  // namespace

InteractionModel::InteractionModel(const Project& p)
    : project(p),
      mesh(BuildMesh(p)),
      bridgeLaw(p.track.bridgeUnloaded),
      bridgeExtra(Extra(p.track.bridgeLoaded, p.track.bridgeUnloaded)),
      groundLaw(p.track.embankmentUnloaded),
      groundExtra(Extra(p.track.embankmentLoaded, p.track.embankmentUnloaded)),
      bending(mesh) {}

}  // namespace cwr::interaction
