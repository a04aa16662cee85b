// Each action alone: the temperature state, the vertical train load, braking
// and traction on the loaded track. In the linear range the combination is
// their sum case by case; the run's envelopes of each action hold what each
// of its cases gives; a project may ask for some parts of the analysis only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/model/model.h"
#include "interaction/output/case_text.h"
#include "interaction/output/interaction_report.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// Three 24 m concrete decks on elastic piers, a 60 m train, a few positions.
Project ThreeDecks(double u0) {
    Project p = EqualSpans(3, 24, 210e9 * 77.45e-4, 15e3, 15e3, u0);
    MakeConcreteDecks(p);
    p.jointGap = 0.1;
    for (auto& s : p.supports) s.stiffness = 300e6;
    p.supports.front().stiffness = p.supports.back().stiffness = 0;
    p.embankmentLeft = p.embankmentRight = 40;
    p.loads.trains = {{"user", {{0, 60, 80e3, false}, {20, 20, 250e3, true}}, 60, 1.0}};
    p.settings.positions = {20, 45, 90};
    p.settings.threads = 2;
    return p;
}

StateResults Solve(const InteractionModel& model, const SolverState& start, const Loading& from,
                   const TrainLoads& to) {
    const StepOutcome o = SolveStep(model, start, from, to.loading, to.loadedSeats, 1);
    EXPECT_TRUE(o.converged);
    return Evaluate(model, o.state, to.loading);
}

double Largest(const std::vector<double>& v) {
    double largest = 0;
    for (double f : v) largest = std::max(largest, std::fabs(f));
    return largest;
}

ActionGroup Longitudinal(const TrainCase& c) {
    return c.braking ? ActionGroup::kBraking : ActionGroup::kTraction;
}

// Elastic laws (the plastic slip far beyond any slip here) and the same law
// loaded and unloaded: every case of the combination is the temperature state
// plus the vertical load alone plus braking or traction alone.
TEST(InteractionActionsAlone, InTheLinearRangeTheCombinationIsTheSumOfTheActions) {
    Project p = ThreeDecks(1.0);
    p.track.bridgeUnloaded = p.track.embankmentUnloaded = MakeBilinearLaw(15e6, 1.0);
    p.loads.deckTempSummer = 3;
    p.loads.railTempSummer = 5;
    const InteractionModel model(p);
    const Mesh& m = model.mesh;
    Loading temperature;
    temperature.deckTemp = 3;
    temperature.railTemp = 5;
    const StepOutcome t = SolveStep(model, InitialState(model), Loading{}, temperature, {}, 1);
    ASSERT_TRUE(t.converged);
    const StateResults temp = Evaluate(model, t.state, temperature);
    const SolverState rest = InitialState(model);
    for (const TrainCase& c : TrainCases(p, m.bridgeStart, m.bridgeEnd)) {
        const std::string name = CaseName(0, c);
        const StateResults both =
            Solve(model, t.state, temperature, MakeTrainLoads(model, temperature, c));
        const StateResults vertical =
            Solve(model, rest, Loading{}, ActionLoads(model, ActionGroup::kVertical, c));
        const StateResults alone =
            Solve(model, rest, Loading{}, ActionLoads(model, Longitudinal(c), c));
        const double largest = Largest(both.railForce);
        ASSERT_GT(largest, 1e4) << name;
        for (size_t s = 0; s < both.railForce.size(); ++s)
            ASSERT_NEAR(both.railForce[s] - temp.railForce[s],
                        vertical.railForce[s] + alone.railForce[s], 1e-6 * largest)
                << name << ", seat " << s;
        for (size_t k = 0; k < both.supportForce.size(); ++k)
            ASSERT_NEAR(both.supportForce[k] - temp.supportForce[k],
                        vertical.supportForce[k] + alone.supportForce[k], 1e-6 * largest)
                << name << ", support " << k;
        // Each action does something of its own here.
        EXPECT_GT(Largest(vertical.railForce), 1e3) << name;
        EXPECT_GT(Largest(alone.railForce), 1e3) << name;
    }
}

// The run's envelope of an action alone is, at every seat and support, the
// largest and smallest of what its cases give solved one by one; winter runs
// its own where its laws differ.
TEST(InteractionActionsAlone, EachEnvelopeHoldsWhatItsCasesGive) {
    Project p = ThreeDecks(2e-3);
    p.track.winterBridgeUnloaded = MakeBilinearLaw(30e3, 1e-3);
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged) << FailureCaseName(r.failure);
    EXPECT_EQ(r.solves, PlannedSolves(p));
    for (int season = 0; season < 2; ++season) {
        const InteractionModel model(p, season == 1);
        const SeasonResults& s = r.seasons[season];
        // The temperature state alone is the season's temperature state.
        const GroupResults& temperature = s.groups[size_t(ActionGroup::kTemperature)];
        ASSERT_TRUE(temperature.ran);
        EXPECT_EQ(temperature.railForce.max, s.temperature.railForce);
        EXPECT_EQ(temperature.supportMax[1].value, s.temperature.supportForce[1]);
        for (const ActionGroup g :
             {ActionGroup::kVertical, ActionGroup::kBraking, ActionGroup::kTraction}) {
            const GroupResults& group = s.groups[size_t(g)];
            ASSERT_TRUE(group.ran);
            const size_t seats = r.seatX.size(), supports = r.supportX.size();
            std::vector<double> max(seats, -INFINITY), min(seats, INFINITY);
            std::vector<double> supportMax(supports, -INFINITY), supportMin(supports, INFINITY);
            for (size_t c = 0; c < r.cases.size(); ++c) {
                const TrainCase& tc = r.cases[c];
                const bool runs =
                    g == ActionGroup::kVertical ? tc.braking && !tc.atTail : Longitudinal(tc) == g;
                if (!runs) continue;
                const StateResults one =
                    Solve(model, InitialState(model), Loading{}, ActionLoads(model, g, tc));
                for (size_t k = 0; k < seats; ++k) {
                    max[k] = std::max(max[k], one.railForce[k]);
                    min[k] = std::min(min[k], one.railForce[k]);
                }
                for (size_t k = 0; k < supports; ++k) {
                    supportMax[k] = std::max(supportMax[k], one.supportForce[k]);
                    supportMin[k] = std::min(supportMin[k], one.supportForce[k]);
                }
            }
            // Solved from another starting guess, to the force tolerance.
            for (size_t k = 0; k < seats; ++k) {
                ASSERT_NEAR(group.railForce.max[k], max[k], 20) << int(g) << " seat " << k;
                ASSERT_NEAR(group.railForce.min[k], min[k], 20) << int(g) << " seat " << k;
                const TrainCase& governing = r.cases[size_t(group.railForce.maxCase[k])];
                EXPECT_TRUE(g == ActionGroup::kVertical ? governing.braking && !governing.atTail
                                                        : Longitudinal(governing) == g)
                    << int(g) << " seat " << k;
            }
            for (size_t k = 0; k < supports; ++k) {
                EXPECT_NEAR(group.supportMax[k].value, supportMax[k], 20) << int(g);
                EXPECT_NEAR(group.supportMin[k].value, supportMin[k], 20) << int(g);
            }
        }
    }
    // Winter's stiffer, earlier-yielding track passes braking on differently.
    const auto& summerBraking = r.seasons[0].groups[size_t(ActionGroup::kBraking)];
    const auto& winterBraking = r.seasons[1].groups[size_t(ActionGroup::kBraking)];
    EXPECT_GT(std::fabs(summerBraking.supportMax[1].value - winterBraking.supportMax[1].value),
              1e3);
}

TEST(InteractionActionsAlone, WithTheSameLawsInBothSeasonsEachActionRunsOnce) {
    const Project p = ThreeDecks(2e-3);
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged);
    EXPECT_EQ(r.solves, PlannedSolves(p));
    for (const ActionGroup g :
         {ActionGroup::kVertical, ActionGroup::kBraking, ActionGroup::kTraction}) {
        EXPECT_EQ(r.seasons[0].groups[size_t(g)].railForce.max,
                  r.seasons[1].groups[size_t(g)].railForce.max);
    }
}

// A project asking for some parts of the analysis gets those alone.
TEST(InteractionActionsAlone, AProjectRunsThePartsItAsksFor) {
    struct Asked {
        unsigned groups;
        bool combined, railBreak;
    };
    const Asked asked[] = {
        {kGroupBraking, false, false},
        {kGroupCombined, true, false},
        {kGroupRailBreak | kGroupVertical, false, true},
        {kAllAnalysisGroups, true, true},
    };
    for (const Asked& a : asked) {
        Project p = ThreeDecks(2e-3);
        p.settings.groups = a.groups;
        const InteractionResults r = RunInteraction(p);
        ASSERT_TRUE(r.converged);
        EXPECT_EQ(r.groups, a.groups);
        EXPECT_EQ(r.solves, PlannedSolves(p)) << a.groups;
        const std::pair<ActionGroup, unsigned> bits[] = {
            {ActionGroup::kTemperature, kGroupTemperature},
            {ActionGroup::kVertical, kGroupVertical},
            {ActionGroup::kBraking, kGroupBraking},
            {ActionGroup::kTraction, kGroupTraction}};
        for (int season = 0; season < 2; ++season)
            for (const auto& [g, bit] : bits)
                EXPECT_EQ(r.seasons[season].groups[size_t(g)].ran, (a.groups & bit) != 0)
                    << a.groups;
        EXPECT_EQ(r.seasons[0].combined.max.empty(), !a.combined) << a.groups;
        EXPECT_EQ(r.railBreak.ran, a.railBreak) << a.groups;
        // The combination's five checks and the rail-break gap, each where it ran.
        EXPECT_EQ(r.checks.size(), (a.combined ? 5u : 0u) + (a.railBreak ? 1u : 0u)) << a.groups;
        // No check made is no check met.
        EXPECT_EQ(VerdictText(r) == "结论: 本次计算未含检算项", r.checks.empty()) << a.groups;
        if (a.railBreak) {
            double sum = 0;
            for (double f : r.railBreak.supportForce) sum += f;
            EXPECT_GT(std::fabs(sum), 1e3);  // the broken rail's pull lands on the supports
        }
    }
}

// A deck fixed at one end passes the forces on it into its fixed bearing: the
// axial force there is the bearing's force, with the sign of a tension when
// the deck is fixed at its left and pulled towards +x. Under
// temperature alone on a track that hardly resists, the free end moves α·ΔT·L.
TEST(InteractionActionsAlone, DeckForcesAndMovementsByHand) {
    for (const bool fixedLeft : {true, false}) {
        Project p = ThreeDecks(2e-3);
        p.decks.resize(1);
        p.supports.resize(2);
        p.supports[1].stiffness = 0;  // rigid
        p.decks[0].fixed = {fixedLeft, !fixedLeft};
        p.settings.groups = kGroupCombined | kGroupTemperature;
        const InteractionResults r = RunInteraction(p);
        ASSERT_TRUE(r.converged);
        ASSERT_EQ(r.fixedBearings.size(), 1u);
        EXPECT_EQ(r.fixedBearings[0].support, fixedLeft ? 0 : 1);
        // A track that hardly resists leaves the deck free to expand.
        p.track.bridgeUnloaded = MakeBilinearLaw(1.0, 2e-3);  // 1 N/m
        const InteractionResults free = RunInteraction(p);
        ASSERT_TRUE(free.converged);
        for (int season = 0; season < 2; ++season) {
            const SeasonResults& s = r.seasons[season];
            // To the solve's force tolerance (1 N).
            EXPECT_NEAR(s.deckAxialMax[0].value,
                        fixedLeft ? s.bearingMax[0].value : -s.bearingMin[0].value, 2);
            EXPECT_NEAR(s.deckAxialMin[0].value,
                        fixedLeft ? s.bearingMin[0].value : -s.bearingMax[0].value, 2);
            EXPECT_GT(s.deckAxialMax[0].value - s.deckAxialMin[0].value, 100e3);
            const double sign = fixedLeft ? 1 : -1;
            const double expected = 1e-5 * s.deckTemp * 24;
            const auto& ends = free.seasons[season].deckEnds;
            ASSERT_EQ(ends.size(), 2u);
            const DeckEndMovement& moving = ends[fixedLeft ? 1 : 0];
            const DeckEndMovement& held = ends[fixedLeft ? 0 : 1];
            EXPECT_NEAR(moving.temperatureBearing, sign * expected, 1e-3 * std::fabs(expected));
            EXPECT_NEAR(held.temperatureBearing, 0, 1e-7);
            // The train bends the deck: its moving end's slip plane moves.
            EXPECT_GT(std::max(moving.trainSlipMax.value, -moving.trainSlipMin.value), 1e-4);
            EXPECT_GE(moving.trainSlipMax.value, moving.trainSlipMin.value);
        }
    }
}

TEST(InteractionActionsAlone, TheFileNamesThePartsToRun) {
    const std::string base = WriteProject(ThreeDecks(2e-3));
    auto withGroups = [&](const std::string& list) {
        std::string text = base;
        const size_t at = text.find("\"deck_model\"");
        return text.insert(at, "\"groups\": " + list + ",\n    ");
    };
    Project read;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(withGroups(R"(["braking", "rail_break"])"), read, error))
        << error.Text();
    EXPECT_EQ(read.settings.groups, kGroupBraking | kGroupRailBreak);
    Project again;
    ASSERT_TRUE(ReadProject(WriteProject(read), again, error)) << error.Text();
    EXPECT_EQ(again.settings.groups, read.settings.groups);
    ASSERT_TRUE(ReadProject(base, read, error));
    EXPECT_EQ(read.settings.groups, kAllAnalysisGroups);
    EXPECT_EQ(WriteProject(read).find("\"groups\""), std::string::npos);
    const std::pair<const char*, const char*> refused[] = {
        {R"([])", "/analysis/groups"},
        {R"("braking")", "/analysis/groups"},
        {R"(["braking", "brakes"])", "/analysis/groups/1"},
        {R"(["vertical", "vertical"])", "/analysis/groups/1"},
        {R"([1])", "/analysis/groups/0"},
    };
    for (const auto& [list, key] : refused) {
        EXPECT_FALSE(ReadProject(withGroups(list), read, error)) << list;
        EXPECT_EQ(error.key, key) << list;
    }
}

}  // namespace
}  // namespace cwr::interaction
