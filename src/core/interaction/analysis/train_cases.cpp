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
    double loadedLength = 0;
    for (size_t s = 0; s < m.railX.size(); ++s) {
        if (m.railX[s] < extent.from || m.railX[s] > extent.to) continue;
        t.loadedSeats[s] = 1;
        if (m.seatDeckNode[s] >= 0) loadedLength += m.tributary[s];
    }
    // Braking or traction on the loaded length of the bridge, capped in total.
    const LongitudinalAction action = ClassifiedAction(loads, c.braking);
    const double q = loadedLength > 0 ? std::min(action.perMetre, action.cap / loadedLength) : 0.0;
    // A braking train pushes the rail the way it runs; an accelerating one the other way.
    const double sign = (c.forward == c.braking) ? 1.0 : -1.0;
    t.loading.railForce.assign(m.railX.size(), 0.0);
    for (size_t s = 0; s < m.railX.size(); ++s)
        if (t.loadedSeats[s] && m.seatDeckNode[s] >= 0)
            t.loading.railForce[s] = sign * q * m.tributary[s];
    return t;
}

std::vector<TrainCase> TrainCases(const Project& p, double bridgeStart, double bridgeEnd) {
    const double len = p.loads.train.length, step = p.settings.positionStep;
    std::vector<double> heads;
    for (double x = bridgeStart; x < bridgeEnd + len; x += step) heads.push_back(x);
    // Whole bridge loaded with the head at its end; the tail just leaving its start.
    heads.push_back(bridgeEnd);
    heads.push_back(bridgeStart + len);
    heads.push_back(bridgeEnd + len);
    std::sort(heads.begin(), heads.end());
    heads.erase(std::unique(heads.begin(), heads.end(),
                            [](double a, double b) { return std::fabs(a - b) < kSamePosition; }),
                heads.end());
    std::vector<TrainCase> cases;
    for (int dir = 0; dir < 2; ++dir)
        for (double h : heads) {
            // Running backwards the head enters at the bridge end: mirror the positions.
            const double head = dir == 0 ? h : bridgeStart + bridgeEnd - h;
            cases.push_back({head, dir == 0, true});
            cases.push_back({head, dir == 0, false});
        }
    return cases;
}

std::vector<TrainCase> WholeBridgeCases(const std::vector<TrainCase>& cases, double bridgeStart,
                                        double bridgeEnd) {
    std::vector<TrainCase> out;
    for (const auto& c : cases)
        if (std::fabs(c.headX - (c.forward ? bridgeEnd : bridgeStart)) < kSamePosition)
            out.push_back(c);
    return out;
}

long PlannedSolves(const Project& project) {
    const Mesh m = BuildMesh(project);
    const long cases = long(TrainCases(project, m.bridgeStart, m.bridgeEnd).size());
    return 2 + 2 * cases + long(RailBreakElements(m).size());
}

}  // namespace cwr::interaction
