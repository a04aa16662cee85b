/*
 * Builds everything a solve reuses for one project and season. It meshes the project, picks each
 * track's summer or winter laws, pairs each loaded law with its unloaded one, and sets up the deck
 * beams from the mesh. Movable bearings get a friction law, and each model gets its own generation
 * number from a process-wide counter.
 */
#include "interaction/model/model.h"

#include <atomic>

namespace cwr::interaction {
namespace {

// A movable bearing's friction: rigid-plastic, taken as elastic-plastic with the
// full force reached at a tenth of a millimetre of sliding.
constexpr double kFrictionSlip = 1e-4;  // m

// One law per mesh bearing, in bearing order, so FrictionLaw(bearing) indexes straight in; fixed
// bearings and zero friction get an empty law.
std::vector<ResistanceLaw> FrictionLaws(const Mesh& m) {
    std::vector<ResistanceLaw> laws;
    for (const auto& b : m.bearings)
        laws.push_back(!b.fixed && b.friction > 0 ? MakeBilinearLaw(b.friction, kFrictionSlip)
                                                  : ResistanceLaw{});
    return laws;
}

// The atomic increment gives every model a distinct number even when built on several threads; the
// first is 1.
std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

TrackLaws SeasonLaws(const TrackLaws& track, bool winter) {
    TrackLaws t = track;
    if (!winter) return t;
    // Only the unloaded law being set decides the swap; the winter loaded law comes along with it,
    // even when empty.
    if (!t.winterBridgeUnloaded.slip.empty()) {
        t.bridgeUnloaded = t.winterBridgeUnloaded;
        t.bridgeLoaded = t.winterBridgeLoaded;
    }
    if (!t.winterEmbankmentUnloaded.slip.empty()) {
        t.embankmentUnloaded = t.winterEmbankmentUnloaded;
        t.embankmentLoaded = t.winterEmbankmentLoaded;
    }
    return t;
}

InteractionModel::InteractionModel(const Project& p, bool winter)
    : InteractionModel(p, SeasonLaws(p.track, winter), winter) {}

// Initialisation follows declaration order: bending and frictionLaws read mesh, and trackLaws
// copies the four laws above, so those members must stay declared before them.
InteractionModel::InteractionModel(const Project& p, const TrackLaws& t, bool winter)
    : generation(NextGeneration()),
      project(p),
      mesh(BuildMesh(p)),
      bridgeLaw(t.bridgeUnloaded),
      bridgeLoaded(MakeLoadedExtra(t.bridgeLoaded, t.bridgeUnloaded)),
      groundLaw(t.embankmentUnloaded),
      groundLoaded(MakeLoadedExtra(t.embankmentLoaded, t.embankmentUnloaded)),
      trackLaws{{bridgeLaw, bridgeLoaded, groundLaw, groundLoaded}},
      bending(mesh),
      frictionLaws(FrictionLaws(mesh)) {
    // Appended after the first track, so a seat's track number indexes trackLaws directly.
    for (const TrackSpec& track : p.moreTracks) {
        const TrackLaws laws = SeasonLaws(track.track, winter);
        trackLaws.push_back({laws.bridgeUnloaded,
                             MakeLoadedExtra(laws.bridgeLoaded, laws.bridgeUnloaded),
                             laws.embankmentUnloaded,
                             MakeLoadedExtra(laws.embankmentLoaded, laws.embankmentUnloaded)});
    }
}

}  // namespace cwr::interaction
