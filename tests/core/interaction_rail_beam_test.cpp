// The rail as a beam in the vertical plane, its centroid e_r above the slip
// plane, on vertical seat springs: the limit in which it is the axial rail
// again, and the statics of the track's eccentric force on it.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/model/model.h"
#include "interaction/solve/solver.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// One 24 m deck on a rigid fixed and a movable bearing, ballasted track with a
// loaded law, the rail's centroid e_r above the slip plane.
Project OneSpan(double railOffset) {
    Project p = EqualSpans(1, 24, 2 * 210e9 * 76.7e-4, 20e3, 20e3, 2e-3);
    p.track.bridgeLoaded = p.track.embankmentLoaded = MakeBilinearLaw(60e3, 2e-3);
    p.rail.eRail = railOffset;
    p.settings.seatSpacing = 0.6;
    MakeConcreteDecks(p);
    p.loads.trains = {{"line", {{0, 300, 80e3, false}}, 300}};
    p.settings.forceTolerance = 1e-3;  // N: balance sums below stay far from the tolerance
    return p;
}

struct Solved {
    InteractionModel model;
    TrainLoads loads;
    StateResults r;
};

// Winter temperature, then the train braking with its head at `head`.
Solved BrakeAt(const Project& p, double head, bool withVerticalLoad) {
    Solved s{InteractionModel(p), {}, {}};
    Loading cold;
    cold.deckTemp = -35;
    const auto warm = SolveStep(s.model, InitialState(s.model), Loading{}, cold, {}, 4);
    EXPECT_TRUE(warm.converged);
    s.loads = MakeTrainLoads(s.model, cold, {head, true, true});
    if (!withVerticalLoad) s.loads.loading.deckLoad.clear();
    const auto out = SolveStep(s.model, warm.state, cold, s.loads.loading, s.loads.loadedSeats, 1);
    EXPECT_TRUE(out.converged);
    s.r = Evaluate(s.model, out.state, s.loads.loading);
    return s;
}

double Largest(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

// With the centroid in the slip plane and seats that neither give nor lift,
// the rail beam carries the train into the deck at the seats as the deck
// model alone does, and the track's force acts on the rail's axis: the bar.
TEST(InteractionRailBeam, CentroidInTheSlipPlaneOnRigidSeatsIsTheAxialRail) {
    for (double head : {12.0, 30.0, 200.0}) {
        Project beam = OneSpan(0.0);
        beam.track.seats.compression = beam.track.seats.uplift = 1e13;
        Project bar = beam;
        bar.settings.railBeam = false;
        const Solved a = BrakeAt(beam, head, true), b = BrakeAt(bar, head, true);
        ASSERT_EQ(a.r.railForce.size(), b.r.railForce.size());
        const double largest = Largest(b.r.railForce);
        for (size_t s = 0; s < a.r.railForce.size(); ++s)
            EXPECT_NEAR(a.r.railForce[s], b.r.railForce[s], 2e-3 * largest) << head << " " << s;
        EXPECT_NEAR(a.r.supportForce[0], b.r.supportForce[0], 2e-3 * Largest(b.r.supportForce));
    }
}

// The rail as a free body: the track's horizontal force F acts e_r below its
// centroid, so the seats must hold the moment e_r sum(F) with vertical forces
// Q: sum(Q x) = -e_r sum(F) and sum(Q) = 0 without vertical load. The fixed far
// ends hold a few newtons of shear, 112 m from x = 0: hence 0.5 % on the moment.
// A missing offset breaks the moment balance, an offset on the wrong side of
// the centroid flips its sign.
TEST(InteractionRailBeam, SeatsBalanceTheMomentOfTheTrackForceBelowTheCentroid) {
    for (double er : {0.081, 0.35}) {
        const Solved s = BrakeAt(OneSpan(er), 24.0, false);
        const auto& x = s.model.mesh.railX;
        double resistance = 0, vertical = 0, moment = 0, largestQ = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            resistance += s.r.resistance[i];
            vertical += s.r.seatForce[i];
            moment += s.r.seatForce[i] * x[i];
            largestQ = std::max(largestQ, std::fabs(s.r.seatForce[i]));
        }
        ASSERT_GT(std::fabs(er * resistance), 1e4);  // N m: braking is there to balance
        EXPECT_NEAR(moment, -er * resistance, 5e-3 * std::fabs(er * resistance)) << er;
        EXPECT_NEAR(vertical, 0.0, 1e-3 * largestQ) << er;
    }
}

// Under the train the seats carry the whole vertical load that stands on the
// rail, and the rail presses on them (compression) under the load.
TEST(InteractionRailBeam, SeatsCarryTheTrainsVerticalLoad) {
    const Solved s = BrakeAt(OneSpan(0.081), 20.0, true);
    const Mesh& m = s.model.mesh;
    double load = 0, carried = 0;
    for (size_t i = 0; i < m.railX.size(); ++i) {
        if (m.railDeflectionDof[i] >= 0) load += s.loads.loading.deckLoad[m.railDeflectionDof[i]];
        carried += s.r.seatForce[i];
    }
    ASSERT_LT(load, -1e6);  // N: the train's weight on the deck, downwards
    EXPECT_NEAR(carried, -load, 1e-4 * -load);
    const int mid = m.deckNodes[(m.decks[0].firstNode + m.decks[0].lastNode) / 2].rail;
    EXPECT_GT(s.r.seatForce[mid], 0.0);
}

}  // namespace
}  // namespace cwr::interaction
