// The interaction solver against the textbook expansion study, closed-form
// bars, force balance, and the report of a case that cannot be balanced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cases/expansion_stages.h"
#include "constants/study_defaults.h"
#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/model/model.h"
#include "interaction/solve/solver.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// Rail forces at the nodes of the textbook span march (N), nodes 1..n+1.
std::vector<double> TextbookNodeForces(int spans, double spanLengthCm) {
    const StudyDefaults& d = kSpanCountDefaults;
    const ExpansionResult r =
        SolveExpansion({std::vector<double>(static_cast<size_t>(spans), spanLengthCm),
                        d.ResistanceP, d.ResistanceP0, d.TwoEF, d.BeamThermalStrain});
    EXPECT_EQ(r.outcome, ExpansionOutcome::kSolved);
    const Array& force = r.solution.railForce;
    return std::vector<double>(force.begin() + 1, force.begin() + spans + 2);
}

TEST(InteractionAgreement, TemperatureInOneIncrementReproducesTheSpanCountStudy) {
    // The studies' bar: one rail of EF = 2EF/2 under P on the bridge and P0 on
    // the embankment (N/cm -> N/m), the deck strain the studies' free strain.
    const StudyDefaults& d = kSpanCountDefaults;
    const struct {
        int spans;
        double totalCm;
    } cases[] = {{2, 16000}, {3, 16000}, {5, 16000}, {8, 16000}, {4, 12000}, {5, 4000}, {6, 9600}};
    for (const auto& c : cases) {
        const double spanCm = c.totalCm / c.spans;
        const std::vector<double> expected = TextbookNodeForces(c.spans, spanCm);
        Project p = EqualSpans(c.spans, spanCm / 100, d.TwoEF / 2, d.ResistanceP * 100,
                               d.ResistanceP0 * 100, 1e-6);
        p.settings.seatSpacing = 0.05;
        p.settings.maxIterations = 2000;  // one increment, however many iterations
        p.settings.maxCutbacks = 0;
        for (auto& deck : p.decks) deck.alpha = d.BeamThermalStrain;
        const InteractionModel model(p);
        Loading heated;
        heated.deckTemp = 1;
        const StepOutcome out = SolveStep(model, InitialState(model), Loading{}, heated, {}, 1);
        ASSERT_TRUE(out.converged) << c.spans;
        const StateResults r = Evaluate(model, out.state, heated);
        double largest = 0;
        for (double f : expected) largest = std::max(largest, std::fabs(f));
        for (int k = 0; k <= c.spans; ++k) {
            // Node k: the first seat of deck k, or the last seat of the last deck.
            const auto& deck = model.mesh.decks[std::min(k, c.spans - 1)];
            const int node = k < c.spans ? deck.firstNode : deck.lastNode;
            const double force = r.railForce[model.mesh.deckNodes[node].rail];
            EXPECT_NEAR(force, expected[k], 0.005 * largest)
                << c.spans << " spans of " << spanCm << " cm, node " << k + 1;
        }
    }
}

// A rail on a uniform elastic bed (stiffness k per metre) over a rigid deck fixed
// at x = 0 and stretched by the strain e: with lambda = sqrt(k / EA) the rail
// force is EA e / 2 (1 - (1 + lambda L) exp(-lambda L)) over the fixed bearing
// and -EA e / 2 (lambda L - 1 + exp(-lambda L)) over the movable one.
TEST(InteractionClosedForm, LinearResistanceOverOneSpanWithAFixedBearing) {
    const double ea = 3.2e9, k = 1e7, strain = 3.5e-4;
    for (double span : {8.0, 24.0, 48.0}) {
        Project p = EqualSpans(1, span, ea, k * 1e3, k * 1e3, 1e3);  // elastic up to 1 m of slip
        p.settings.seatSpacing = 0.02;  // the force kinks at the deck ends; seats average
        p.embankmentLeft = p.embankmentRight = 150;
        p.decks[0].alpha = strain;
        const InteractionModel model(p);
        Loading heated;
        heated.deckTemp = 1;
        const StepOutcome out = SolveStep(model, InitialState(model), Loading{}, heated, {}, 3);
        ASSERT_TRUE(out.converged);
        const StateResults r = Evaluate(model, out.state, heated);
        const double lambda = std::sqrt(k / ea), lL = lambda * span;
        const double fixedEnd = ea * strain / 2 * (1 - (1 + lL) * std::exp(-lL));
        const double movableEnd = -ea * strain / 2 * (lL - 1 + std::exp(-lL));
        const auto& deck = model.mesh.decks[0];
        const double atFixed = r.railForce[model.mesh.deckNodes[deck.firstNode].rail];
        const double atMovable = r.railForce[model.mesh.deckNodes[deck.lastNode].rail];
        EXPECT_NEAR(atFixed, fixedEnd, 0.005 * std::fabs(fixedEnd)) << span;
        EXPECT_NEAR(atMovable, movableEnd, 0.005 * std::fabs(movableEnd)) << span;
        // The fixed bearing carries what the track puts on the deck, to within the
        // out-of-balance each deck node may keep.
        const double slack = (deck.lastNode - deck.firstNode + 1) * p.settings.forceTolerance;
        double onDeck = 0;
        for (size_t s = 0; s < r.resistance.size(); ++s)
            if (model.mesh.seatDeckNode[s] >= 0) onDeck -= r.resistance[s];
        EXPECT_NEAR(r.supportForce[0], onDeck, slack);
        EXPECT_NEAR(r.supportForce[1], 0.0, 1e-9);
    }
}

// Warming the decks and cooling them back: an elastic track returns to a
// stress-free rail, a track that slipped keeps the forces of its history.
TEST(InteractionSolver, ASlippedTrackRemembersItsHistory) {
    for (bool plastic : {false, true}) {
        Project p = EqualSpans(3, 32, 1.6e9, plastic ? 20e3 : 1e12, plastic ? 20e3 : 1e12, 2e-3);
        p.settings.seatSpacing = 0.5;
        for (auto& d : p.decks) d.alpha = 1e-5;
        const InteractionModel model(p);
        Loading heated;
        heated.deckTemp = 35;
        const auto warm = SolveStep(model, InitialState(model), Loading{}, heated, {}, 4);
        ASSERT_TRUE(warm.converged);
        const auto back = SolveStep(model, warm.state, heated, Loading{}, {}, 4);
        ASSERT_TRUE(back.converged);
        const auto hot = Evaluate(model, warm.state, heated);
        const auto cold = Evaluate(model, back.state, Loading{});
        double largest = 0, left = 0;
        for (size_t s = 0; s < hot.railForce.size(); ++s) {
            largest = std::max(largest, std::fabs(hot.railForce[s]));
            left = std::max(left, std::fabs(cold.railForce[s]));
        }
        if (plastic) {
            EXPECT_GT(left, 0.1 * largest);
        } else {
            EXPECT_LT(left, 1e-6 * largest);
        }
    }
}

// Braking on the rail over a bridge: rail and decks each in balance, whatever
// the supports' stiffness and the loaded law under the train.
TEST(InteractionSolver, ForceBalanceOfRailAndDecksUnderBraking) {
    for (int run = 0; run < 4; ++run) {
        const double pier = run % 2 ? 2e8 : 0.0;
        Project p = EqualSpans(4, 24, 3.2e9, 20e3, 20e3, 2e-3);
        p.settings.verticalPlane = run >= 2;
        p.supports[2].stiffness = pier;
        MakeConcreteDecks(p);
        p.track.bridgeLoaded = MakeBilinearLaw(60e3, 2e-3);
        const InteractionModel model(p);
        Loading heated;
        heated.deckTemp = -35;
        const auto warm = SolveStep(model, InitialState(model), Loading{}, heated, {}, 4);
        ASSERT_TRUE(warm.converged);
        Loading braking = heated;
        braking.railForce.assign(model.mesh.railX.size(), 0.0);
        std::vector<char> loaded(model.mesh.railX.size(), 0);
        double applied = 0;
        for (size_t s = 0; s < model.mesh.railX.size(); ++s)
            if (model.mesh.railX[s] > 10 && model.mesh.railX[s] < 80) {
                braking.railForce[s] = 20e3 * model.mesh.tributary[s];
                applied += braking.railForce[s];
                loaded[s] = 1;
            }
        const auto out = SolveStep(model, warm.state, heated, braking, loaded, 1);
        ASSERT_TRUE(out.converged);
        const StateResults r = Evaluate(model, out.state, braking);
        double rail = applied - r.farEndLeft + r.farEndRight, decks = 0;
        for (size_t s = 0; s < r.resistance.size(); ++s) {
            rail += r.resistance[s];
            if (model.mesh.seatDeckNode[s] >= 0) decks += r.resistance[s];
        }
        for (double f : r.supportForce) decks += f;
        const double tolerance = model.mesh.dofCount * p.settings.forceTolerance;
        EXPECT_NEAR(rail, 0.0, tolerance) << pier;
        EXPECT_NEAR(decks, 0.0, tolerance) << pier;
        EXPECT_GT(applied, 1e6);
    }
}

// Between two rail expansion devices on a deck only the track holds the rail:
// braking beyond its plastic resistance has no balance. The step stops and
// says how far it came and how large the out-of-balance force is.
TEST(InteractionSolver, BrakingBeyondTheTracksStrengthIsReportedNotSolved) {
    Project p = EqualSpans(1, 20, 3.2e9, 20e3, 20e3, 2e-3);
    p.expansionDevices = {2.0, 18.0};
    p.settings.maxCutbacks = 3;
    const InteractionModel model(p);
    for (double perMetre : {10e3, 30e3}) {  // below and above the 20 kN/m the track holds
        Loading braking;
        braking.railForce.assign(model.mesh.railX.size(), 0.0);
        for (size_t s = 0; s < model.mesh.railX.size(); ++s)
            if (model.mesh.seatDeckNode[s] >= 0)
                braking.railForce[s] = perMetre * model.mesh.tributary[s];
        const auto out = SolveStep(model, InitialState(model), Loading{}, braking, {}, 1);
        if (perMetre < 20e3) {
            EXPECT_TRUE(out.converged);
            continue;
        }
        EXPECT_FALSE(out.converged);
        EXPECT_LT(out.factorReached, 1.0);
        EXPECT_GT(out.residual, p.settings.forceTolerance);
    }
}

// Decks in the vertical plane: under the train alone, on a track that holds
// next to nothing, the end rotations are the beam's, q L^3 / (24 EI).
TEST(InteractionVerticalPlane, TheTrainBendsTheDeckAsABeam) {
    Project p = EqualSpans(1, 24, 3.2e9, 1e-3, 1e-3, 1);
    p.settings.verticalPlane = true;
    p.settings.seatSpacing = 0.5;
    MakeConcreteDecks(p);
    const InteractionModel model(p);
    Loading train;
    const TrainModel line{"line", {{0, 1000, 100e3, false}}, 1000};
    const auto nodal = model.bending.NodalLoads(model.mesh, line, {500, true});
    train.deckLoad.assign(model.mesh.dofCount, 0.0);
    for (size_t n = 0; n < model.mesh.deckNodes.size(); ++n) {
        const auto& node = model.mesh.deckNodes[n];
        if (node.deflectionDof >= 0) train.deckLoad[node.deflectionDof] = nodal[2 * n];
        train.deckLoad[node.rotationDof] = nodal[2 * n + 1];
    }
    const auto out = SolveStep(model, InitialState(model), Loading{}, train, {}, 1);
    ASSERT_TRUE(out.converged);
    const StateResults r = Evaluate(model, out.state, train);
    const double q = 100e3 * 24 * 24 * 24 / (24 * 34.5e9 * 6.2);
    const auto& deck = model.mesh.decks[0];
    EXPECT_NEAR(r.deckRotation[deck.firstNode], -q, 1e-4 * q);
    EXPECT_NEAR(r.deckRotation[deck.lastNode], q, 1e-4 * q);
    // The slip plane at the movable end moves back by e_s times the rotation.
    EXPECT_NEAR(r.deckTopDisp[deck.lastNode] - r.deckDisp[deck.lastNode], -0.85 * q, 1e-4 * q);
}

// Without eccentricity the two deck models are one; with it, the horizontal
// forces at slip plane and bearing level bend the vertical-plane decks and the
// rail forces under braking move.
TEST(InteractionVerticalPlane, AgreesWithTheAxialModelOnlyWithoutEccentricity) {
    for (double e : {0.0, 1.5}) {
        double largest[2] = {0, 0}, diff = 0;
        std::vector<double> forces[2];
        for (int vertical = 0; vertical < 2; ++vertical) {
            Project p = EqualSpans(3, 32, 3.2e9, 20e3, 20e3, 2e-3);
            p.settings.verticalPlane = vertical;
            p.supports[1].stiffness = p.supports[2].stiffness = 3e8;
            for (auto& d : p.decks) {
                d.youngs = 34.5e9;
                d.area = 7.8;
                d.inertia = 11.5;
                d.alpha = 1e-5;
                d.eBearing = e;
                d.eSlip = e;
            }
            const InteractionModel model(p);
            Loading warm;
            warm.deckTemp = 35;
            const auto t = SolveStep(model, InitialState(model), Loading{}, warm, {}, 4);
            ASSERT_TRUE(t.converged);
            Loading braking = warm;
            braking.railForce.assign(model.mesh.railX.size(), 0.0);
            for (size_t s = 0; s < model.mesh.railX.size(); ++s)
                if (model.mesh.seatDeckNode[s] >= 0)
                    braking.railForce[s] = 20e3 * model.mesh.tributary[s];
            const auto b = SolveStep(model, t.state, warm, braking, {}, 1);
            ASSERT_TRUE(b.converged);
            forces[vertical] = Evaluate(model, b.state, braking).railForce;
            for (double f : forces[vertical])
                largest[vertical] = std::max(largest[vertical], std::fabs(f));
        }
        ASSERT_EQ(forces[0].size(), forces[1].size());
        for (size_t s = 0; s < forces[0].size(); ++s)
            diff = std::max(diff, std::fabs(forces[0][s] - forces[1][s]));
        if (e == 0) {
            EXPECT_LT(diff, 1e-4 * largest[0]);
        } else {
            EXPECT_GT(diff, 1e-3 * largest[0]);
            EXPECT_LT(diff, 0.2 * largest[0]);
        }
    }
}

// A deck on a fixed and a movable bearing with friction, on a track that holds
// next to nothing: warmed, the deck slides on its movable bearing, which passes
// the friction force on to its support and the fixed bearing the opposite;
// cooled back, it slides back and the friction turns round.
TEST(InteractionSolver, MovableBearingFrictionSlidesAndRemembersItsDirection) {
    const double friction = 150e3;  // N
    Project p = EqualSpans(1, 24, 3.2e9, 1, 1, 2e-3);
    p.decks[0].alpha = 1e-5;
    p.decks[0].youngs = 34.5e9;
    p.decks[0].area = 6.5;
    p.decks[0].movableFriction = friction;
    const InteractionModel model(p);
    Loading warm;
    warm.deckTemp = 35;
    const auto hot = SolveStep(model, InitialState(model), Loading{}, warm, {}, 4);
    ASSERT_TRUE(hot.converged);
    const StateResults r = Evaluate(model, hot.state, warm);
    EXPECT_NEAR(r.supportForce[1], friction, 1e-3 * friction);
    EXPECT_NEAR(r.supportForce[0], -friction, 1e-3 * friction);
    const auto back = SolveStep(model, hot.state, warm, Loading{}, {}, 4);
    ASSERT_TRUE(back.converged);
    const StateResults c = Evaluate(model, back.state, Loading{});
    EXPECT_NEAR(c.supportForce[1], -friction, 1e-3 * friction);
    // Without friction the movable bearing passes nothing.
    p.decks[0].movableFriction = 0;
    const InteractionModel free(p);
    const auto slid = SolveStep(free, InitialState(free), Loading{}, warm, {}, 4);
    ASSERT_TRUE(slid.converged);
    EXPECT_EQ(Evaluate(free, slid.state, warm).supportForce[1], 0.0);
}

// Each Newton step solves the linear system of the pieces its springs are on,
// and a step is accepted without summing its out-of-balance forces along the
// way. Summed afresh from the state, every unknown must balance: to round-off
// for train cases started from a neighbour, within the tolerance everywhere.
TEST(InteractionSolver, EverySolvedStateBalancesAtEveryUnknown) {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/three-spans-24-32-24m.json");
    std::stringstream text;
    text << in.rdbuf();
    Project base;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(text.str(), base, error)) << error.Text();
    for (int variant = 0; variant < 4; ++variant) {
        Project p = base;
        p.settings.railBeam = variant != 1;       // 1: bar rail
        p.settings.verticalPlane = variant != 2;  // 2: axial
        if (variant == 3)                         // friction on the movable bearings
            for (auto& d : p.decks) d.movableFriction = 200e3;
        const InteractionModel model(p);
        const double tolerance = p.settings.forceTolerance;
        Loading cold;
        cold.deckTemp = p.loads.deckTempWinter;
        cold.railTemp = p.loads.railTempWinter;
        const StepOutcome winter = SolveStep(model, InitialState(model), Loading{}, cold, {}, 4);
        ASSERT_TRUE(winter.converged) << variant;
        EXPECT_LE(LargestOutOfBalance(model, winter.state, cold), tolerance) << variant;

        SolveWorkspace workspace;
        Eigen::VectorXd guess;
        for (double head = 10; head < 200; head += 0.65) {  // braking trains entering
            const TrainLoads t = MakeTrainLoads(model, cold, {head, true, true});
            const StepOutcome o = SolveStep(model, winter.state, cold, t.loading, t.loadedSeats, 1,
                                            guess.size() ? &guess : nullptr, &workspace);
            ASSERT_TRUE(o.converged) << variant << " " << head;
            EXPECT_LE(LargestOutOfBalance(model, o.state, t.loading), 1e-3)
                << variant << " " << head;
            guess = o.state.u;
        }

        Loading broken = cold;
        broken.cutElements = {RailElementAt(model.mesh, 0.0)};
        const StepOutcome gap = SolveStep(model, InitialState(model), Loading{}, broken, {}, 4);
        ASSERT_TRUE(gap.converged) << variant;
        EXPECT_LE(LargestOutOfBalance(model, gap.state, broken), tolerance) << variant;
    }
}

// Far from the train, seats that yielded in the temperature state sit on the
// kink of their law, and round-off puts them on one piece or the other from
// one Newton step to the next without moving any force. Such a case is
// balanced: it must settle in a few steps, not run through its steps and
// start again with the damped ones.
TEST(InteractionSolver, SeatsOnTheKinkOfTheirLawDoNotKeepACaseIterating) {
    Project p = ExampleProject(CWR_EXAMPLES_DIR, "ten-spans-32m-elastic-piers");
    for (const bool axial : {false, true}) {
        p.settings.verticalPlane = !axial;
        const InteractionModel model(p);
        Loading cold;
        cold.deckTemp = p.loads.deckTempWinter;
        cold.railTemp = p.loads.railTempWinter;
        const StepOutcome winter = SolveStep(model, InitialState(model), Loading{}, cold, {}, 4);
        ASSERT_TRUE(winter.converged);
        SolveWorkspace workspace;
        Eigen::VectorXd guess;
        int most = 0;
        for (double head = -0.35; head < 640; head += 0.65) {  // braking trains crossing
            const TrainLoads t = MakeTrainLoads(model, cold, {head, true, true});
            const StepOutcome o = SolveStep(model, winter.state, cold, t.loading, t.loadedSeats, 1,
                                            guess.size() ? &guess : nullptr, &workspace);
            ASSERT_TRUE(o.converged) << axial << " " << head;
            EXPECT_LE(LargestOutOfBalance(model, o.state, t.loading), 1e-3) << axial << " " << head;
            most = std::max(most, o.iterations);
            guess = o.state.u;
        }
        EXPECT_LE(most, 6) << axial;
    }
}

}  // namespace
}  // namespace cwr::interaction
