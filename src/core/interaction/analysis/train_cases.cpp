// The train cases of a project and the loads each puts on the model.
#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/analysis/run_parts.h"
#include "interaction/model/model.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

// Where the train stands on the track: its two ends.
Interval TrainExtent(const TrainModel& train, const TrainCase& c) {
    return c.forward ? Interval{c.headX - train.length, c.headX}
                     : Interval{c.headX, c.headX + train.length};
}

// Positions closer than this are the same position (m).
constexpr double kSamePosition = 1e-9;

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

// The length of the bridge the train stands on (m).
double LoadedBridgeLength(const Interval& train, double bridgeStart, double bridgeEnd) {
    return std::max(0.0, std::min(train.to, bridgeEnd) - std::max(train.from, bridgeStart));
}

}  // namespace

TrainLoads MakeTrainLoads(const InteractionModel& model, const Loading& temperature,
                          const TrainCase& c) {
    const Mesh& m = model.mesh;
    const Loads& loads = model.project.loads;
    TrainLoads t{temperature, std::vector<char>(m.railX.size(), 0)};
    if (m.verticalPlane) {
        const auto nodal = model.bending.NodalLoads(m, loads.train, {c.headX, c.forward});
        t.loading.deckLoad.assign(m.dofCount, 0.0);
        for (size_t n = 0; n < m.deckNodes.size(); ++n) {
            // A rail beam takes the train on its seats above the deck nodes
            // (the same element lengths) and hands it on through the seat springs.
            const int seat = m.deckNodes[n].rail;
            const int w = m.railBeam ? m.railDeflectionDof[seat] : m.deckNodes[n].deflectionDof;
            const int rot = m.railBeam ? m.railRotationDof[seat] : m.deckNodes[n].rotationDof;
            if (w >= 0) t.loading.deckLoad[w] = nodal[2 * n];
            t.loading.deckLoad[rot] = nodal[2 * n + 1];
        }
    } else {
        t.loading.slope = model.bending.Slopes(m, loads.train, {c.headX, c.forward});
    }
    const Interval extent = TrainExtent(loads.train, c);
    for (size_t s = 0; s < m.railX.size(); ++s) {
        if (m.railX[s] < extent.from || m.railX[s] > extent.to) continue;
        t.loadedSeats[s] = 1;
    }
    t.loading.railForce =
        LongitudinalForces(m, ClassifiedAction(loads, c.braking), c, t.loadedSeats);
    return t;
}

namespace {

// The forward train's head positions: the sweep, or the project's own list.
std::vector<double> HeadPositions(const Project& p, double bridgeStart, double bridgeEnd) {
    if (!p.settings.positions.empty()) return p.settings.positions;
    const double len = p.loads.train.length, step = p.settings.positionStep;
    std::vector<double> heads;
    for (double x = bridgeStart; x < bridgeEnd + len; x += step) heads.push_back(x);
    // Whole bridge loaded with the head at its end; the tail just leaving its start.
    heads.push_back(bridgeEnd);
    heads.push_back(bridgeStart + len);
    heads.push_back(bridgeEnd + len);
    return heads;
}

}  // namespace

std::vector<TrainCase> TrainCases(const Project& p, double bridgeStart, double bridgeEnd) {
    std::vector<double> heads = HeadPositions(p, bridgeStart, bridgeEnd);
    std::sort(heads.begin(), heads.end());
    heads.erase(std::unique(heads.begin(), heads.end(),
                            [](double a, double b) { return std::fabs(a - b) < kSamePosition; }),
                heads.end());
    // Where the train covers more of the bridge than the braking (traction)
    // length, that length is placed at the head of the loaded part and, as a
    // case of its own, at its tail.
    const double brakingLength = ClassifiedAction(p.loads, true).Length();
    const double tractionLength = ClassifiedAction(p.loads, false).Length();
    std::vector<TrainCase> cases;
    for (int dir = 0; dir < 2; ++dir)
        for (double h : heads) {
            // Running backwards the head enters at the bridge end: mirror the positions.
            const TrainCase c{dir == 0 ? h : bridgeStart + bridgeEnd - h, dir == 0, true, false};
            cases.push_back(c);
            cases.push_back({c.headX, c.forward, false, false});
            const double loaded =
                LoadedBridgeLength(TrainExtent(p.loads.train, c), bridgeStart, bridgeEnd);
            if (loaded > brakingLength + kSamePosition)
                cases.push_back({c.headX, c.forward, true, true});
            if (loaded > tractionLength + kSamePosition)
                cases.push_back({c.headX, c.forward, false, true});
        }
    return cases;
}

Project QuickLookProject(const Project& p, double bridgeEnd) {
    Project q = p;
    q.settings.positions = {bridgeEnd};
    return q;
}

long PlannedSolves(const Project& project) {
    const Mesh m = BuildMesh(project);
    const long cases = long(TrainCases(project, m.bridgeStart, m.bridgeEnd).size());
    return 2 + 2 * cases + long(RailBreakElements(m).size());
}

}  // namespace cwr::interaction
