// The train cases of a project and the loads each puts on the model.
#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/analysis/run_parts.h"
#include "interaction/model/model.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

// Braking or traction at every seat (N): the full intensity on the seats of
// the loaded part of the bridge, over at most the action's length, starting
// from the end of that part nearer the train's head (or its tail); the seat
// where the length ends takes the share of its tributary length still left,
// so the total is exactly the cap once the loaded length exceeds the length.
std::vector<double> LongitudinalForces(const Mesh& m, const LongitudinalAction& action,
                                       const TrainCase& c, const std::vector<char>& loaded) {
    std::vector<double> force(m.railX.size(), 0.0);
    // A braking train pushes the rail the way it runs; an accelerating one the other way.
    const double push = (c.forward == c.braking ? 1.0 : -1.0) * action.perMetre;
    // Seats are numbered along the track: the head of a forward train is at the high end.
    const bool fromHighEnd = c.forward != c.atTail;
    double left = action.Length();
    const long n = long(m.railX.size());
    for (long k = 0; k < n && left > 0; ++k) {
        const size_t s = size_t(fromHighEnd ? n - 1 - k : k);
        if (!loaded[s] || m.seatDeckNode[s] < 0) continue;
        const double length = std::min(m.tributary[s], left);
        force[s] = push * length;
        left -= length;
    }
    return force;
}

// The train's vertical loads (a vertical-plane model) or the decks' slopes
// under it (an axial one).
void AddBending(const InteractionModel& model, const TrainModel& train, const TrainCase& c,
                Loading& loading) {
    const Mesh& m = model.mesh;
    if (!m.verticalPlane) {
        loading.slope = model.bending.Slopes(m, train, {c.headX, c.forward});
        return;
    }
    const auto nodal = model.bending.NodalLoads(m, train, {c.headX, c.forward});
    loading.deckLoad.assign(m.dofCount, 0.0);
    for (size_t n = 0; n < m.deckNodes.size(); ++n) {
        // A rail beam takes the train on its seats above the deck nodes
        // (the same element lengths) and hands it on through the seat springs.
        const int seat = m.deckNodes[n].rail;
        const int w = m.railBeam ? m.railDeflectionDof[seat] : m.deckNodes[n].deflectionDof;
        const int rot = m.railBeam ? m.railRotationDof[seat] : m.deckNodes[n].rotationDof;
        if (w >= 0) loading.deckLoad[w] = nodal[2 * n];
        if (rot >= 0) loading.deckLoad[rot] = nodal[2 * n + 1];
    }
}

// The loads of a case on top of `base`: the vertical loads and the seats under
// the train always, the bending and the longitudinal force where asked.
TrainLoads TrainLoadsOf(const InteractionModel& model, const Loading& base, const TrainCase& c,
                        bool bending, bool longitudinal) {
    const Mesh& m = model.mesh;
    const Loads& loads = model.project.loads;
    const TrainModel& train = TrainOf(loads, c);
    TrainLoads t{base, std::vector<char>(m.railX.size(), 0)};
    if (bending) AddBending(model, train, c, t.loading);
    const Interval extent = TrainExtent(train, c);
    // A train's end computed as head - length lands on a seat only up to
    // round-off (-0.3 + 100 - 100 is not -0.3): a seat that close is under it,
    // whichever way the train runs.
    const double near = 1e-6 * model.project.settings.seatSpacing;
    for (size_t s = 0; s < m.railX.size(); ++s) {
        if (m.railX[s] < extent.from - near || m.railX[s] > extent.to + near) continue;
        t.loadedSeats[s] = 1;
    }
    if (longitudinal)
        t.loading.railForce =
            LongitudinalForces(m, ClassifiedAction(loads, train, c.braking), c, t.loadedSeats);
    return t;
}

}  // namespace

TrainLoads MakeTrainLoads(const InteractionModel& model, const Loading& temperature,
                          const TrainCase& c) {
    return TrainLoadsOf(model, temperature, c, true, true);
}

// An action alone builds only the loads it keeps: the vertical load no
// braking or traction, braking and traction no bending.
TrainLoads ActionLoads(const InteractionModel& model, ActionGroup group, const TrainCase& c) {
    const bool vertical = group == ActionGroup::kVertical;
    const bool longitudinal = group == ActionGroup::kBraking || group == ActionGroup::kTraction;
    return TrainLoadsOf(model, Loading{}, c, !longitudinal, !vertical);
}

Project QuickLookProject(const Project& p, double bridgeEnd) {
    Project q = p;
    q.settings.positions = {bridgeEnd};
    return q;
}

long PlannedSolves(const Project& project) {
    const Mesh m = BuildMesh(project);
    const long trainSolves = TrainSolves(project, TrainCases(project, m.bridgeStart, m.bridgeEnd));
    const long railBreak =
        project.settings.groups & kGroupRailBreak ? long(RailBreakElements(m).size()) : 0;
    return 2 + trainSolves + railBreak;
}

}  // namespace cwr::interaction
