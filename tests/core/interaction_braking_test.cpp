// Braking and traction by hand: on a deck whose rail is cut at both its ends
// the track can pass the train's longitudinal force nowhere but into the deck,
// so the fixed bearing's support takes exactly what the train applies there:
// the classified intensity over the loaded length, or the classified cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/output/case_text.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

constexpr double kSpan = 24, kOverhang = 0.3;        // m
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
        p.loads.train = {"line", {{0, 60, 80e3 * c.alpha, false}}, 60, c.alpha};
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
        }
    }
}

}  // namespace
}  // namespace cwr::interaction
