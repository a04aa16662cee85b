// Braking and traction by hand: on a deck whose rail is cut at both its ends
// the track can pass the train's longitudinal force nowhere but into the deck,
// so the fixed bearing's support takes exactly what the train applies there:
// the classified intensity over the loaded length, or the classified cap.
// Above the cap the full intensity acts over cap / intensity of the loaded
// bridge, at the head or the tail of the loaded part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/model/model.h"
#include "interaction/output/case_text.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

constexpr double kSpan = 24, kOverhang = 0.3;          // m
constexpr double kDeckLength = kSpan + 2 * kOverhang;  // m of track the deck's seats stand for

// One 24 m span on rigid supports, fixed at the left; expansion devices in
// both joint gaps leave the rail on the deck to the deck alone.
Project CutDeck() {
    Project p = EqualSpans(1, kSpan, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    p.jointGap = 0.1;
    p.decks[0].overhangLeft = p.decks[0].overhangRight = kOverhang;
    p.expansionDevices = {-kOverhang - 0.05, kSpan + kOverhang + 0.05};
    p.decks[0].youngs = 34.5e9;
    p.decks[0].area = 6.5;
    p.decks[0].inertia = 6.2;
    p.decks[0].eBearing = 1.35;
    p.decks[0].eSlip = 0.85;
    p.track.bridgeLoaded = p.track.embankmentLoaded = MakeBilinearLaw(60e3, 2e-3);
    p.embankmentLeft = p.embankmentRight = 40;
    p.settings.positionStep = 2;
    p.settings.threads = 2;
    return p;
}

struct ActionCase {
    const char* what;
    double alpha;
    double braking, brakingMax, traction, tractionMax;  // characteristic: kN/m, kN
    double expectedKN;  // what the train passes to the fixed support at most
};

TEST(InteractionBraking, TheFixedSupportTakesTheClassifiedForceOnTheDeck) {
    const ActionCase cases[] = {
        {"braking, alpha 1.33", 1.33, 20, 6000, 0, 0, 1.33 * 20 * kDeckLength},
        {"braking, alpha 1", 1.0, 20, 6000, 0, 0, 20 * kDeckLength},
        {"braking at its classified cap", 1.33, 20, 100, 0, 0, 1.33 * 100},
        {"traction, alpha 1.33", 1.33, 0, 0, 33, 1000, 1.33 * 33 * kDeckLength},
        {"traction at its classified cap", 1.33, 0, 0, 33, 500, 1.33 * 500},
    };
    for (const auto& c : cases) {
        Project p = CutDeck();
        p.loads.trains = {{"line", {{0, 60, 80e3 * c.alpha, false}}, 60, c.alpha}};
        p.loads.braking = c.braking * 1e3;
        p.loads.brakingMax = c.brakingMax * 1e3;
        p.loads.traction = c.traction * 1e3;
        p.loads.tractionMax = c.tractionMax * 1e3;
        const InteractionResults r = RunInteraction(p);
        ASSERT_TRUE(r.converged) << c.what << ": " << FailureCaseName(r.failure);
        for (int season = 0; season < 2; ++season) {
            const SeasonResults& s = r.seasons[season];
            // The free rail on the deck passes nothing to the deck from temperature.
            EXPECT_NEAR(s.temperature.supportForce[0], 0, 5) << c.what;
            // The train runs both ways: the same force, either sign.
            EXPECT_NEAR(s.supportTrainMax[0].value, c.expectedKN * 1e3, 5) << c.what;
            EXPECT_NEAR(s.supportTrainMin[0].value, -c.expectedKN * 1e3, 5) << c.what;
            EXPECT_NEAR(s.supportTrainMax[1].value, 0, 1e-6) << c.what;  // movable
            // The force on the support: a train braking towards +x, or one
            // accelerating towards -x, pushes the rail, the deck and the
            // support towards +x.
            const int most = s.supportTrainMax[0].trainCase;
            ASSERT_GE(most, 0) << c.what;
            EXPECT_EQ(r.cases[size_t(most)].forward, r.cases[size_t(most)].braking) << c.what;
        }
    }
}

// Ten 32 m decks, 320 m of bridge, under a 400 m train that covers it all.
Project LongBridge() {
    Project p = EqualSpans(10, 32, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    p.jointGap = 0.1;
    p.loads.trains = {{"line", {{0, 400, 80e3 * 1.33, false}}, 400, 1.33}};
    p.embankmentLeft = p.embankmentRight = 50;
    return p;
}

struct Placement {
    bool forward, braking, atTail;
    bool fromHighEnd;  // the length starts at the loaded bridge's end of highest x
};

TEST(InteractionBraking, TheFullIntensityActsOverTheCapsLengthAtTheHeadOrTheTail) {
    const Project p = LongBridge();
    const InteractionModel model(p);
    const Mesh& m = model.mesh;
    const Placement placements[] = {
        {true, true, false, true},    {true, true, true, false},  {false, true, false, false},
        {false, true, true, true},    {true, false, false, true}, {true, false, true, false},
        {false, false, false, false}, {false, false, true, true},
    };
    for (const auto& pl : placements) {
        // The whole bridge loaded: the head beyond it by 40 m either way.
        const double head = pl.forward ? m.bridgeEnd + 40 : m.bridgeStart - 40;
        const TrainCase c{head, pl.forward, pl.braking, pl.atTail};
        const TrainLoads t = MakeTrainLoads(model, Loading{}, c);
        const double q = 1.33 * (pl.braking ? 20e3 : 33e3);
        const double cap = 1.33 * (pl.braking ? 6000e3 : 1000e3);
        const double length = cap / q;  // 300 m braking, 30.3 m traction
        const double sign = pl.forward == pl.braking ? 1.0 : -1.0;
        double total = 0, covered = 0;
        double near = 1e9, far = 0;  // of the loaded seats, from the end the length starts at
        for (size_t s = 0; s < m.railX.size(); ++s) {
            const double f = t.loading.railForce[s];
            if (f == 0) continue;
            ASSERT_GE(m.seatDeckNode[s], 0) << "braking on the embankment at x=" << m.railX[s];
            EXPECT_GT(f * sign, 0);
            // Full intensity: q times the seat's tributary length (less at the last seat).
            EXPECT_LE(std::fabs(f), q * m.tributary[s] * (1 + 1e-12));
            total += f;
            covered += std::fabs(f) / q;
            const double d = pl.fromHighEnd ? m.bridgeEnd - m.railX[s] : m.railX[s] - m.bridgeStart;
            near = std::min(near, d);
            far = std::max(far, d);
        }
        const std::string what = std::string(pl.braking ? "braking" : "traction") +
                                 (pl.forward ? " forward" : " backward") +
                                 (pl.atTail ? " at the tail" : " at the head");
        EXPECT_NEAR(total, sign * cap, 1e-6 * cap) << what;
        EXPECT_NEAR(covered, length, 1e-9 * length) << what;
        EXPECT_LT(near, 1e-9) << what;
        // Within the length, a joint gap for each deck end it crosses and the
        // seat where it ends.
        EXPECT_LT(far, length + 10 * p.jointGap + p.settings.seatSpacing) << what;
        EXPECT_GT(far, length - 1.0) << what;
    }
}

TEST(InteractionBraking, ATrainShorterThanTheLengthIsLoadedWhollyAndHasNoTailCase) {
    Project p = LongBridge();
    p.loads.trains = {{"line", {{0, 200, 80e3 * 1.33, false}}, 200, 1.33}};
    const InteractionModel model(p);
    const Mesh& m = model.mesh;
    const TrainCase head{m.bridgeEnd - 10, true, true, false};
    const TrainLoads t = MakeTrainLoads(model, Loading{}, head);
    double total = 0, loaded = 0;
    for (size_t s = 0; s < m.railX.size(); ++s) {
        total += t.loading.railForce[s];
        if (t.loadedSeats[s] && m.seatDeckNode[s] >= 0) loaded += m.tributary[s];
    }
    EXPECT_NEAR(total, 1.33 * 20e3 * loaded, 1e-6);
    // Braking (300 m) never has a tail case under a 200 m train; traction
    // (30.3 m) has one wherever more than 30.3 m of the bridge is loaded.
    int brakingTail = 0, tractionTail = 0, tractionHead = 0;
    for (const TrainCase& c : TrainCases(p, m.bridgeStart, m.bridgeEnd)) {
        if (!c.atTail) {
            tractionHead += !c.braking;
            continue;
        }
        (c.braking ? brakingTail : tractionTail)++;
        const TrainLoads tail = MakeTrainLoads(model, Loading{}, c);
        double onBridge = 0;
        for (size_t s = 0; s < m.railX.size(); ++s)
            if (tail.loadedSeats[s] && m.seatDeckNode[s] >= 0) onBridge += m.tributary[s];
        EXPECT_GT(onBridge, 1000e3 / 33e3 - 1.0) << c.headX;
    }
    EXPECT_EQ(brakingTail, 0);
    EXPECT_GT(tractionTail, tractionHead / 2);
    EXPECT_LT(tractionTail, tractionHead);
}

}  // namespace
}  // namespace cwr::interaction
