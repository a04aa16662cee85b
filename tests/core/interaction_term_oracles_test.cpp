// Small oracles, each on one term of the model, so that a fault in it fails a
// test that names it rather than only a whole report: the slip plane's lever
// e_s, the loaded law under the train, the braking direction, the clamp force.
#include <gtest/gtest.h>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/solve/model_terms.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

Project ConcreteSpan() {
    Project p = EqualSpans(1, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    MakeConcreteDecks(p);
    p.track.bridgeLoaded = MakeBilinearLaw(60e3, 2e-3);
    p.loads.trains = {{"line", {{0, 30, 80e3, false}}, 30}};
    p.settings.seatSpacing = 1;
    return p;
}

// A deck that rotates by θ at a seat moves its slip plane by -e_s θ, so the
// rail above it slips by +e_s θ over it; its bearing level moves by +e_b θ.
TEST(TermOracles, ARotatedDeckMovesItsSlipPlaneByESlipTimesTheRotation) {
    const Project p = ConcreteSpan();
    const InteractionModel model(p);
    const Mesh& m = model.mesh;
    const DeckMesh& deck = m.decks[0];
    const int node = deck.lastNode;
    const int seat = m.deckNodes[size_t(node)].rail;
    const double theta = 1e-3;
    SolverState s = InitialState(model);
    s.u[m.deckNodes[size_t(node)].rotationDof] = theta;
    EXPECT_DOUBLE_EQ(SlipAt(m, s.u, Loading{}, seat), 0.85 * theta);
    const Bearing& movable = m.bearings[1];
    ASSERT_EQ(movable.deckNode, node);
    EXPECT_DOUBLE_EQ(BearingLevel(m, s.u, Loading{}, movable), 1.35 * theta);
    const StateResults r = Evaluate(model, s, Loading{});
    EXPECT_DOUBLE_EQ(r.slip[size_t(seat)], 0.85 * theta);
    EXPECT_DOUBLE_EQ(r.deckTopDisp[size_t(node)], -0.85 * theta);
}

// Under the train, from a track at rest, every loaded seat on the bridge
// resists with the loaded law at its slip (the unloaded law plus the loaded
// law's increment), not with the unloaded law alone.
TEST(TermOracles, ALoadedSeatResistsWithTheLoadedLaw) {
    Project p = ConcreteSpan();
    p.loads.deckTempSummer = p.loads.deckTempWinter = 0;
    p.loads.railTempSummer = p.loads.railTempWinter = 0;
    const InteractionModel model(p);
    const TrainLoads loads = MakeTrainLoads(model, Loading{}, {24, true, true});
    const StepOutcome o =
        SolveStep(model, InitialState(model), Loading{}, loads.loading, loads.loadedSeats, 1);
    ASSERT_TRUE(o.converged);
    const StateResults r = Evaluate(model, o.state, loads.loading);
    int checked = 0;
    for (size_t s = 0; s < r.slip.size(); ++s) {
        if (!loads.loadedSeats[s] || model.mesh.seatDeckNode[s] < 0 || model.mesh.tributary[s] <= 0)
            continue;
        const double law = EvaluateResistance(p.track.bridgeLoaded, {}, r.slip[s]).force;
        EXPECT_NEAR(-r.resistance[s] / model.mesh.tributary[s], law, 1e-6 * 60e3) << s;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // The seats slip enough for the two laws to differ clearly (the loaded
    // law is three times as stiff as the unloaded one).
    double most = 0;
    for (size_t s = 0; s < r.slip.size(); ++s)
        if (loads.loadedSeats[s] && model.mesh.seatDeckNode[s] >= 0)
            most = std::max(most, std::fabs(r.resistance[s]) / model.mesh.tributary[s]);
    EXPECT_GT(most, 5e3);
}

// A braking train pushes the rail the way it runs; an accelerating one the
// other way.
TEST(TermOracles, BrakingPushesTheRailTheWayTheTrainRuns) {
    const Project p = ConcreteSpan();
    const InteractionModel model(p);
    struct Case {
        bool forward, braking;
        double sign;
    } const cases[] = {{true, true, 1}, {false, true, -1}, {true, false, -1}, {false, false, 1}};
    for (const Case& c : cases) {
        const TrainLoads t =
            MakeTrainLoads(model, Loading{}, {c.forward ? 24.0 : 0.0, c.forward, c.braking});
        double sum = 0;
        for (double f : t.loading.railForce) {
            EXPECT_GE(c.sign * f, 0);
            sum += f;
        }
        EXPECT_GT(c.sign * sum, 0) << c.forward << c.braking;
    }
}

// The file's clamp force (kN per m of track) reaches the seat springs in
// newtons: the rail lifts off its pads at clamp / compression and the spring
// then holds it down with the clamp force.
TEST(TermOracles, TheClampForceReachesTheSeatSpringsInNewtons) {
    const std::string text = R"({"format": "cwr-bridge-interaction", "version": 1,
      "decks": [{"spans_m": [24], "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2,
                 "bearings": ["fixed", "movable"]}],
      "track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
                "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
                "seat_springs": {"compression_kN_per_mm_per_m": 100, "clamp_kN_per_m": 50}}})";
    Project p;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(text, p, error)) << error.Text();
    const Mesh m = BuildMesh(p);
    EXPECT_DOUBLE_EQ(m.seatSprings.liftOff, 0.5e-3);
    EXPECT_DOUBLE_EQ(SeatResponse(m, m.seatSprings.liftOff).force, 50e3);
    EXPECT_DOUBLE_EQ(SeatResponse(m, -1e-3).force, -100e3);
}

}  // namespace
}  // namespace cwr::interaction
