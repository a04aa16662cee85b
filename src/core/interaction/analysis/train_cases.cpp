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
void AddLongitudinalForces(const Mesh& m, const LongitudinalAction& action, const TrainCase& c,
                           const std::vector<char>& loaded, std::vector<double>& force) {
    // A braking train pushes the rail the way it runs; an accelerating one the other way.
    const double push = (c.forward == c.braking ? 1.0 : -1.0) * action.perMetre;
    // Seats are numbered along the track: the head of a forward train is at the high end.
    const bool fromHighEnd = c.forward != c.atTail;
    double left = action.Length();
    const long n = long(m.seatsPerTrack);
    for (long k = 0; k < n && left > 0; ++k) {
        const size_t s = size_t(SeatOf(m, c.track, int(fromHighEnd ? n - 1 - k : k)));
        if (!loaded[s] || m.seatDeckNode[s] < 0) continue;
        const double length = std::min(m.tributary[s], left);
        force[s] = push * length;
        left -= length;
    }
}

// The vertical load and the loaded law of one train on its track, added to t:
// on the track's rail beam (which hands it on through its seat springs), else
// on the decks.
void AddVerticalLoads(const InteractionModel& model, const TrainModel& train, const TrainCase& c,
                      TrainLoads& t) {
    const Mesh& m = model.mesh;
    const bool first = t.loading.deckLoad.empty() && t.loading.slope.empty();
    if (m.verticalPlane) {
        const auto nodal = model.bending.NodalLoads(m, train, {c.headX, c.forward});
        if (first) t.loading.deckLoad.assign(m.dofCount, 0.0);
        for (size_t n = 0; n < m.deckNodes.size(); ++n) {
            // A rail beam takes the train on its seats above the deck nodes
            // (the same element lengths) and hands it on through the seat springs.
            const int seat = SeatOf(m, c.track, m.deckNodes[n].rail);
            const int w = m.railBeam ? m.railDeflectionDof[seat] : m.deckNodes[n].deflectionDof;
            const int rot = m.railBeam ? m.railRotationDof[seat] : m.deckNodes[n].rotationDof;
            for (const auto& [dof, load] : {std::pair{w, nodal[2 * n]}, {rot, nodal[2 * n + 1]}})
                if (dof >= 0)
                    t.loading.deckLoad[size_t(dof)] =
                        first ? load : t.loading.deckLoad[size_t(dof)] + load;
        }
    } else {
        const auto slope = model.bending.Slopes(m, train, {c.headX, c.forward});
        if (first) t.loading.slope = slope;
        for (size_t n = 0; !first && n < slope.size(); ++n) t.loading.slope[n] += slope[n];
    }
    const Interval extent = TrainExtent(train, c);
    // A train's end computed as head - length lands on a seat only up to
    // round-off (-0.3 + 100 - 100 is not -0.3): a seat that close is under it,
    // whichever way the train runs.
    const double near = 1e-6 * model.project.settings.seatSpacing;
    for (int i = 0; i < m.seatsPerTrack; ++i) {
        const size_t s = size_t(SeatOf(m, c.track, i));
        if (m.railX[s] < extent.from - near || m.railX[s] > extent.to + near) continue;
        t.loadedSeats[s] = 1;
    }
}

}  // namespace

TrainLoads MakeTrainLoads(const InteractionModel& model, const Loading& temperature,
                          const TrainCase& c) {
    const Mesh& m = model.mesh;
    const Loads& loads = model.project.loads;
    const TrainModel& train = TrainOf(loads, c);
    TrainLoads t{temperature, std::vector<char>(m.railX.size(), 0)};
    AddVerticalLoads(model, train, c, t);
    const TrainCase other = c.other >= 0 ? OtherTrainCase(train, c) : TrainCase{};
    if (c.other >= 0) AddVerticalLoads(model, train, other, t);
    t.loading.railForce.assign(m.railX.size(), 0.0);
    AddLongitudinalForces(m, ClassifiedAction(loads, train, c.braking), c, t.loadedSeats,
                          t.loading.railForce);
    if (c.other >= 0)
        AddLongitudinalForces(m, ClassifiedAction(loads, train, false), other, t.loadedSeats,
                              t.loading.railForce);
    return t;
}

TrainLoads ActionLoads(const InteractionModel& model, ActionGroup group, const TrainCase& c) {
    TrainLoads t = MakeTrainLoads(model, Loading{}, c);
    if (group == ActionGroup::kVertical) t.loading.railForce.clear();
    if (group == ActionGroup::kBraking || group == ActionGroup::kTraction) {
        t.loading.slope.clear();
        t.loading.deckLoad.clear();
    }
    return t;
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
