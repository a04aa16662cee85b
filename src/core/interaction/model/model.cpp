#include "interaction/model/model.h"

namespace cwr::interaction {
namespace {

ResistanceLaw Extra(const ResistanceLaw& loaded, const ResistanceLaw& unloaded) {
    return loaded.slip.empty() ? ResistanceLaw{} : LawDifference(loaded, unloaded);
}

// A movable bearing's friction: rigid-plastic, taken as elastic-plastic with the
// full force reached at a tenth of a millimetre of sliding.
constexpr double kFrictionSlip = 1e-4;  // m

std::vector<ResistanceLaw> FrictionLaws(const Mesh& m) {
    std::vector<ResistanceLaw> laws;
    for (const auto& b : m.bearings)
        laws.push_back(!b.fixed && b.friction > 0 ? MakeBilinearLaw(b.friction, kFrictionSlip)
                                                  : ResistanceLaw{});
    return laws;
}

}  // namespace

InteractionModel::InteractionModel(const Project& p)
    : project(p),
      mesh(BuildMesh(p)),
      bridgeLaw(p.track.bridgeUnloaded),
      bridgeExtra(Extra(p.track.bridgeLoaded, p.track.bridgeUnloaded)),
      groundLaw(p.track.embankmentUnloaded),
      groundExtra(Extra(p.track.embankmentLoaded, p.track.embankmentUnloaded)),
      bending(mesh),
      frictionLaws(FrictionLaws(mesh)) {}

}  // namespace cwr::interaction
