// Back walls behind the abutments and supports whose stiffness is a law,
// against hand checks: a deck heated against a linear wall (with and without
// a gap), a pier reaching its plateau and unloading along its initial slope.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/analysis/envelopes.h"
#include "interaction/model/model.h"
#include "interaction/solve/model_terms.h"
#include "interaction/solve/solver.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

constexpr double kSpan = 30;              // m
constexpr double kDeckEA = 34.5e9 * 6.5;  // N
constexpr double kAlpha = 1e-5;           // 1/K

// One deck on rigid abutments, fixed at one end and movable at the other,
// on a track too weak to matter (0.01 N/m at most).
Project OneDeck(bool fixedLeft, bool vertical) {
    Project p = EqualSpans(1, kSpan, 210e9 * 153.4e-4, 0.01, 0.01, 1e-3);
    MakeConcreteDecks(p);
    p.decks[0].fixed = {fixedLeft, !fixedLeft};
    p.settings.verticalPlane = p.settings.railBeam = vertical;
    return p;
}

// A law that stays linear at slope k over any movement the tests make.
ResistanceLaw Linear(double k) {
    return {{1.0}, {k}, true};
}

Loading Warm(double deckTemp) {
    Loading l;
    l.deckTemp = deckTemp;
    return l;
}

StepOutcome Heat(const InteractionModel& model, const SolverState& from, double fromTemp,
                 double toTemp) {
    return SolveStep(model, from, Warm(fromTemp), Warm(toTemp), {}, 4);
}

TEST(InteractionEndSpring, AHeatedDeckAgainstALinearWallMatchesTheClosedForm) {
    // The deck end moves freely by α·ΔT·L; beyond the gap g the wall (k) and
    // the deck between its fixed bearing and the wall (E·A/L) act in series:
    // F = (α·ΔT·L - g) / (1/k + L/EA), pressed, or pulled where the end is tied.
    constexpr double k = 5e8;  // N/m, 500 kN/mm
    const struct {
        const char* name;
        bool right, vertical, tied;
        double gap, deckTemp;
        double abutment = 0;  // N/m, the abutment behind the wall (0: rigid)
    } cases[] = {
        {"right wall, no gap", true, false, false, 0, 35},
        {"right wall, 4 mm gap", true, false, false, 4e-3, 35},
        {"gap wider than the movement", true, false, false, 12e-3, 35},
        {"wall left behind by a cooling deck", true, false, false, 0, -35},
        {"tied end pulled by a cooling deck", true, false, true, 0, -35},
        {"left wall, 4 mm gap", false, false, false, 4e-3, 35},
        {"vertical-plane deck, wall at the neutral axis", true, true, false, 4e-3, 35},
        {"right wall on an elastic abutment", true, false, false, 4e-3, 35, 1e9},
        {"left wall on an elastic abutment", false, false, false, 4e-3, 35, 1e9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = OneDeck(c.right, c.vertical);
        if (c.vertical) {
            // Bearing and wall at the neutral axis: nothing bends the deck, so the
            // wall's level below the slip plane must land exactly there.
            p.decks[0].eBearing = 0;
            p.decks[0].eSlip = 1.0;
        }
        EndSpring wall;
        wall.right = c.right;
        wall.level = 1.0;
        wall.law = Linear(k);
        wall.tension = c.tied;
        wall.gap = c.gap;
        p.endSprings = {wall};
        p.supports[c.right ? 1 : 0].stiffness = c.abutment;
        const InteractionModel model(p);
        const StepOutcome out = Heat(model, InitialState(model), 0, c.deckTemp);
        ASSERT_TRUE(out.converged);
        const StateResults r = Evaluate(model, out.state, Warm(c.deckTemp));

        const double free = kAlpha * c.deckTemp * kSpan;  // the end's movement towards the wall
        const double compliance =
            1 / k + kSpan / kDeckEA + 1 / kBearingLink + (c.abutment > 0 ? 1 / c.abutment : 0);
        double expected = 0;
        if (free > c.gap) expected = (free - c.gap) / compliance;
        if (c.tied && free < 0) expected = free / compliance;
        ASSERT_EQ(r.endSpringForce.size(), 1u);
        EXPECT_NEAR(r.endSpringForce[0], expected, 1.0);
        // The abutment behind the wall takes it, pushed away from the bridge;
        // the fixed bearing's support holds the deck against it.
        const double side = c.right ? 1.0 : -1.0;
        const size_t wallSupport = c.right ? 1 : 0, fixedSupport = 1 - wallSupport;
        EXPECT_NEAR(r.supportForce[wallSupport], side * expected, 1.0);
        EXPECT_NEAR(r.supportForce[fixedSupport], -side * expected, 1.0);
        // The deck between its fixed bearing and the wall carries it (pressed:
        // compression).
        EXPECT_NEAR(DeckAxialForces(model.mesh, r)[0], -expected, 1.0);
        // The deck end stands where the wall's force puts it.
        const int end = c.right ? model.mesh.decks[0].lastNode : model.mesh.decks[0].firstNode;
        const double abutment = c.abutment > 0 ? expected / c.abutment : 0;  // pushed away
        const double closed =
            expected == 0 ? free : expected / k + (expected > 0 ? c.gap : 0) + abutment;
        EXPECT_NEAR(side * r.deckDisp[size_t(end)], closed, 1e-7);
    }
}

TEST(InteractionEndSpring, AYieldedWallKeepsItsSetWhileTheDeckIsAway) {
    // Soil behind the right wall: 100 kN/mm up to 500 kN at 5 mm. Heated by
    // 35 K the deck (10.5 mm free) pushes it onto its plateau; cooled to 20 K
    // (6 mm) it unloads at the initial slope from the set the plateau left, or
    // stays on the plateau where the soil is elastic; at 0 K it has left the
    // wall; heated to 20 K again it finds the wall where it left it.
    constexpr double k0 = 1e8, plateau = 500e3;
    const double compliance = kSpan / kDeckEA + 1 / kBearingLink;
    auto free = [](double deckTemp) { return kAlpha * deckTemp * kSpan; };
    const double set = free(35) - plateau * compliance - plateau / k0;
    const double unloaded = k0 * (free(20) - set) / (1 + k0 * compliance);
    ASSERT_GT(unloaded, 0);
    for (bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "elastic-plastic" : "elastic");
        Project p = OneDeck(true, false);
        EndSpring wall;
        wall.right = true;
        wall.law = {{5e-3}, {plateau}, true};
        wall.lawMemory = memory;
        p.endSprings = {wall};
        const InteractionModel model(p);
        SolverState state = InitialState(model);
        double temp = 0;
        const struct {
            double deckTemp, force;
        } steps[] = {{35, plateau},
                     {20, memory ? unloaded : plateau},
                     {0, 0},
                     {20, memory ? unloaded : plateau}};
        for (const auto& step : steps) {
            const StepOutcome out = Heat(model, state, temp, step.deckTemp);
            ASSERT_TRUE(out.converged) << step.deckTemp;
            state = out.state;
            temp = step.deckTemp;
            EXPECT_NEAR(Evaluate(model, state, Warm(temp)).endSpringForce[0], step.force, 1.0)
                << temp;
        }
    }
}

TEST(InteractionEndSpring, AnAxialDecksPrescribedRotationMovesTheWallAtItsLevel) {
    // The train's bending as a prescribed rotation θ of the whole axial deck:
    // its fixed bearing, e_b below the neutral axis, stays where the rigid
    // abutment holds it, so the axis moves by -e_b·θ and the wall's level,
    // e below the slip plane, by (e - e_s - e_b)·θ: 1.7 mm towards the wall.
    constexpr double k = 5e8, theta = -1e-3;
    Project p = OneDeck(true, false);
    EndSpring wall;
    wall.right = true;
    wall.level = 0.5;
    wall.law = Linear(k);
    p.endSprings = {wall};
    const InteractionModel model(p);
    Loading bent;
    bent.slope.assign(model.mesh.deckNodes.size(), theta);
    const StepOutcome out = SolveStep(model, InitialState(model), Loading{}, bent, {}, 1);
    ASSERT_TRUE(out.converged);
    const double closing = (0.5 - 0.85 - 1.35) * theta;
    const double expected = closing / (1 / k + kSpan / kDeckEA + 1 / kBearingLink);
    EXPECT_NEAR(Evaluate(model, out.state, bent).endSpringForce[0], expected, 1.0);
}

// A deck fixed on a rigid abutment and on a pier whose law is a table: 600 kN
// at 2 mm (initial slope 300 kN/mm), 1000 kN from 10 mm on.
TEST(InteractionSupportLaw, APierReachesItsPlateauAndUnloadsAsItsBehaviourSays) {
    const ResistanceLaw pier{{2e-3, 10e-3}, {600e3, 1000e3}, true};
    // The deck and its two fixed bearings' links between the abutment and the pier.
    const double k0 = 3e8, plateau = 1000e3, flexibility = kSpan / kDeckEA + 2 / kBearingLink;
    for (bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "elastic-plastic" : "elastic");
        Project p = OneDeck(true, false);
        p.decks[0].fixed = {true, true};
        p.supports[1].law = pier;
        p.supports[1].lawMemory = memory;
        const InteractionModel model(p);
        const StepOutcome hot = Heat(model, InitialState(model), 0, 35);
        ASSERT_TRUE(hot.converged);
        // 10.5 mm of free elongation push the pier beyond 10 mm: the plateau.
        const StateResults rh = Evaluate(model, hot.state, Warm(35));
        EXPECT_NEAR(rh.supportForce[1], plateau, 1.0);
        EXPECT_NEAR(rh.supportForce[0], -plateau, 1.0);

        // Cooled back to 20 K (6 mm of free elongation).
        const StepOutcome back = Heat(model, hot.state, 35, 20);
        ASSERT_TRUE(back.converged);
        const double free = kAlpha * 20 * kSpan;
        double expected = 0;
        if (memory) {
            // Unloading at the initial slope from the permanent set p the
            // plateau left: F = k0·(free - p) / (1 + k0·L/EA).
            const double reached = kAlpha * 35 * kSpan - plateau * flexibility;
            const double set = reached - plateau / k0;
            expected = k0 * (free - set) / (1 + k0 * flexibility);
            EXPECT_LT(expected, 0);  // the pier now pulls the deck back
        } else {
            // Back down the curve: on its second piece (slope 50 kN/mm from 2 mm).
            const double slope = 400e3 / 8e-3;
            expected = (600e3 + slope * (free - 2e-3)) / (1 + slope * flexibility);
        }
        EXPECT_NEAR(Evaluate(model, back.state, Warm(20)).supportForce[1], expected, 1.0);
    }
}

TEST(InteractionSupportLaw, ALinearLawActsAsItsStiffness) {
    // The three spans on 300 kN/mm piers, once with the number and once with a
    // law straight up to a metre: the same temperature state.
    Project number = ExampleProject(CWR_EXAMPLES_DIR, "three-spans-24-32-24m");
    ASSERT_EQ(number.supports.size(), 4u);
    Project law = number;
    for (size_t s : {size_t(1), size_t(2)}) {
        law.supports[s].law = Linear(number.supports[s].stiffness);
        law.supports[s].lawMemory = s == 1;
    }
    Loading warm;
    warm.deckTemp = number.loads.deckTempSummer;
    std::vector<StateResults> results;
    for (const Project* p : {&number, &law}) {
        const InteractionModel model(*p);
        const StepOutcome out = SolveStep(model, InitialState(model), Loading{}, warm, {}, 4);
        ASSERT_TRUE(out.converged);
        results.push_back(Evaluate(model, out.state, warm));
    }
    for (size_t s = 0; s < 4; ++s)
        EXPECT_NEAR(results[1].supportForce[s], results[0].supportForce[s], 1.0) << s;
    for (size_t i = 0; i < results[0].railForce.size(); ++i)
        ASSERT_NEAR(results[1].railForce[i], results[0].railForce[i], 1.0) << i;
}

}  // namespace
}  // namespace cwr::interaction
