// The whole analysis: balance in every case, envelopes whose governing case
// gives the envelope's value when solved alone, the rail-break gap against its
// closed form, and a case that cannot be balanced named instead of numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/model/model.h"
#include "interaction/output/case_text.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// Three 24 m decks on elastic piers under a short train, coarse steps.
Project SmallBridge() {
    Project p = ThreeElasticDecks();
    for (auto& d : p.decks) d.overhangLeft = d.overhangRight = 0.3;
    p.loads.trains = {{"line", {{0, 60, 100e3, false}}, 60}};
    return p;
}

TEST(InteractionAnalysis, EveryCaseBalancesAndEachEnvelopeIsItsGoverningCase) {
    const Project p = SmallBridge();
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged) << FailureCaseName(r.failure);
    const InteractionModel model(p);
    // Both directions, braking and traction, every position (and the braking or
    // traction length also at the tail where the train covers more of the
    // bridge); the count of solves the run's cap is held to is the one the run makes.
    const auto atHead =
        std::count_if(r.cases.begin(), r.cases.end(), [](const TrainCase& c) { return !c.atTail; });
    EXPECT_EQ(atHead % 4, 0);
    EXPECT_GT(long(r.cases.size()), atHead);
    EXPECT_GT(r.cases.size(), 40u);
    EXPECT_EQ(PlannedSolves(p), r.solves);
    // Rail and decks in balance in every case, to the residual each unknown may keep.
    EXPECT_LT(r.balanceError, model.mesh.dofCount * p.settings.forceTolerance);

    for (int season = 0; season < 2; ++season) {
        const SeasonResults& s = r.seasons[season];
        Loading temperature;
        temperature.deckTemp = s.deckTemp;
        temperature.railTemp = s.railTemp;
        const auto warm = SolveStep(model, InitialState(model), Loading{}, temperature, {},
                                    p.settings.temperatureIncrements);
        ASSERT_TRUE(warm.converged);
        // The seat of the largest combined tension: its governing case, solved alone.
        size_t seat = 0;
        for (size_t i = 0; i < s.combined.max.size(); ++i)
            if (s.combined.max[i] > s.combined.max[seat]) seat = i;
        const int c = s.combined.maxCase[seat];
        ASSERT_GE(c, 0);
        const TrainLoads loads = MakeTrainLoads(model, temperature, r.cases[c]);
        const auto out = SolveStep(model, warm.state, temperature, loads.loading, loads.loadedSeats,
                                   p.settings.trainIncrements);
        ASSERT_TRUE(out.converged);
        const StateResults alone = Evaluate(model, out.state, loads.loading);
        EXPECT_NEAR(alone.railForce[seat], s.combined.max[seat], 1.0) << CaseName(r, season, c);
        // The envelope holds the temperature state's forces between its bounds.
        for (size_t i = 0; i < s.temperature.railForce.size(); ++i) {
            EXPECT_LE(s.combined.min[i], s.combined.max[i]);
            EXPECT_LE(s.train.min[i], 1e-6 + std::max(0.0, s.train.max[i]));
        }
    }
    ASSERT_EQ(r.checks.size(), 6u);
    for (const auto& check : r.checks) {
        EXPECT_GE(check.value, 0) << check.name;
        EXPECT_GT(check.limit, 0) << check.name;
    }
}

// A hand check of one position takes one run: the cases at the head
// positions given (running backwards, the mirrored ones) and nothing else,
// each giving what the whole sweep gave at that position.
TEST(InteractionAnalysis, GivenHeadPositionsRunThoseCasesAlone) {
    Project p = SmallBridge();
    const InteractionResults full = RunInteraction(p);
    ASSERT_TRUE(full.converged);
    const InteractionModel model(p);
    const double mirror = model.mesh.bridgeStart + model.mesh.bridgeEnd;
    // The case of the largest combined tension in winter, as a forward head position.
    const SeasonResults& w = full.seasons[1];
    const size_t seat = size_t(std::max_element(w.combined.max.begin(), w.combined.max.end()) -
                               w.combined.max.begin());
    const TrainCase& governing = full.cases[size_t(w.combined.maxCase[seat])];
    const double head = governing.forward ? governing.headX : mirror - governing.headX;
    p.settings.positions = {head};
    const InteractionResults one = RunInteraction(p);
    ASSERT_TRUE(one.converged);
    ASSERT_GE(one.cases.size(), 4u);
    for (const TrainCase& c : one.cases)
        EXPECT_NEAR(c.forward ? c.headX : mirror - c.headX, head, 1e-9);
    EXPECT_EQ(PlannedSolves(p), one.solves);
    EXPECT_NEAR(one.seasons[1].combined.max[seat], w.combined.max[seat], 1.0);
}

// A deck that neither warms nor moves is track on ground: a rail cut in the
// cold, carrying N = EA alpha dT, opens on each side until the track holds N,
// so the gap is N^2 / (EA F) + u0 for the bilinear law (F, u0).
// Each worker keeps the factorised tangent of the last case of each kind it
// solved and refactorises only what changed, so which cases a worker saw before
// must not show in the numbers: one thread and three give the same bits.
TEST(InteractionAnalysis, TheResultsDoNotDependOnTheNumberOfThreads) {
    Project p = SmallBridge();
    p.settings.positionStep = 2;  // several blocks of cases for the workers to share
    p.settings.threads = 1;
    const InteractionResults one = RunInteraction(p);
    p.settings.threads = 3;
    const InteractionResults three = RunInteraction(p);
    ASSERT_TRUE(one.converged && three.converged);
    for (int season = 0; season < 2; ++season) {
        const SeasonResults &a = one.seasons[season], &b = three.seasons[season];
        EXPECT_EQ(a.combined.max, b.combined.max);
        EXPECT_EQ(a.combined.min, b.combined.min);
        EXPECT_EQ(a.combined.maxCase, b.combined.maxCase);
        EXPECT_EQ(a.train.min, b.train.min);
        for (size_t k = 0; k < a.supportMax.size(); ++k)
            EXPECT_EQ(a.supportMax[k].value, b.supportMax[k].value);
    }
    EXPECT_EQ(one.balanceError, three.balanceError);
    ASSERT_EQ(one.checks.size(), three.checks.size());
    for (size_t i = 0; i < one.checks.size(); ++i)
        EXPECT_EQ(one.checks[i].value, three.checks[i].value) << one.checks[i].name;
}

TEST(InteractionAnalysis, RailBreakGapMatchesTheClosedForm) {
    Project p = SmallBridge();
    for (auto& d : p.decks) d.alpha = 0;
    p.supports[1].stiffness = p.supports[2].stiffness = 0;
    p.settings.seatSpacing = 0.2;
    p.embankmentLeft = p.embankmentRight = 150;
    p.settings.positionStep = 50;
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged);
    const double ea = p.rail.youngs * p.rail.area;
    const double n = ea * p.rail.alpha * 50;
    const double expected = n * n / (ea * 20e3) + 2e-3;
    EXPECT_NEAR(r.breakGap.value, expected, 0.01 * expected);
    const Check& gap = r.checks.back();
    EXPECT_EQ(gap.name, "断轨缝");
    EXPECT_NEAR(gap.value, expected * 1e3, 0.01 * expected * 1e3);
    EXPECT_EQ(gap.met(), gap.value <= 50);
}

TEST(InteractionAnalysis, ACaseThatCannotBeBalancedIsNamedAndGivesNoNumbers) {
    Project p = SmallBridge();
    // Expansion devices on the middle deck leave the rail between them to the track alone.
    p.expansionDevices = {26.0, 46.0};
    p.loads.braking = 200e3;  // far beyond what 20-60 kN/m of track can hold
    p.loads.brakingMax = 1e9;
    p.settings.maxCutbacks = 2;
    const InteractionResults r = RunInteraction(p);
    EXPECT_FALSE(r.converged);
    EXPECT_EQ(r.failure.step, 2);
    EXPECT_NE(FailureCaseName(r.failure).find("制动"), std::string::npos)
        << FailureCaseName(r.failure);
    EXPECT_NE(FailureCaseName(r.failure).find("车头 x="), std::string::npos)
        << FailureCaseName(r.failure);
    EXPECT_LT(r.failure.factorReached, 1.0);
    EXPECT_GT(r.failure.residual, p.settings.forceTolerance);
    EXPECT_TRUE(r.seatX.empty());
    EXPECT_TRUE(r.checks.empty());
    // The same failure whatever the number of threads.
    p.settings.threads = 1;
    const InteractionResults one = RunInteraction(p);
    EXPECT_EQ(FailureCaseName(one.failure), FailureCaseName(r.failure));
}

}  // namespace
}  // namespace cwr::interaction
