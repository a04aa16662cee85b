// A run asked to stop: it stops between solves and says it was cancelled,
// whether asked before it starts or while it works; unasked it runs to the end.
#include <gtest/gtest.h>

#include <atomic>

#include "interaction/analysis/analysis.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

Project ShortBridge() {
    Project p = EqualSpans(3, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    p.loads.trains = {{"line", {{0, 60, 100e3, false}}, 60}};
    p.embankmentLeft = p.embankmentRight = 60;
    p.settings.positionStep = 3;
    p.settings.threads = 2;
    return p;
}

TEST(InteractionCancel, StopsBetweenSolvesAndSaysSo) {
    const Project p = ShortBridge();
    const InteractionResults full = RunInteraction(p);
    ASSERT_TRUE(full.converged);
    ASSERT_FALSE(full.cancelled);

    std::atomic<bool> stop{true};
    const InteractionResults before = RunInteraction(p, {}, {&stop});
    EXPECT_TRUE(before.cancelled);
    EXPECT_TRUE(before.checks.empty());
    EXPECT_LT(before.solves, 2);

    // Asked to stop after a tenth of the cases: the workers stop soon after.
    std::atomic<bool> midway{false};
    long seenAtStop = 0;
    const InteractionResults during = RunInteraction(p,
                                                     [&](long done, long total) {
                                                         if (!midway && done * 10 >= total) {
                                                             seenAtStop = done;
                                                             midway = true;
                                                         }
                                                     },
                                                     {&midway});
    EXPECT_TRUE(during.cancelled);
    EXPECT_GT(seenAtStop, 0);
    EXPECT_LT(during.solves, full.solves / 2);
}

// The first look: the whole bridge loaded both ways, braking and accelerating,
// each case giving exactly what the full analysis gives for it; no rail break.
TEST(InteractionCancel, QuickLookRunsTheWholeBridgeCasesAlone) {
    const Project p = ShortBridge();
    const InteractionResults full = RunInteraction(p);
    RunControl quick;
    quick.quickLook = true;
    const InteractionResults look = RunInteraction(p, {}, quick);
    ASSERT_TRUE(look.converged);
    // Both ways, braking and traction; the traction length (30.3 m) also at
    // the tail of the loaded bridge, which is longer.
    ASSERT_EQ(look.cases.size(), 6u);
    for (const auto& c : look.cases) EXPECT_TRUE(!c.atTail || !c.braking);
    for (const auto& c : look.cases) EXPECT_NEAR(c.headX, c.forward ? 72.0 : 0.0, 0.01);
    EXPECT_EQ(look.breakGap.where, -1);
    EXPECT_LT(look.solves, full.solves / 4);
    // The temperature states are the full analysis's; each envelope lies within the full one.
    for (int season = 0; season < 2; ++season) {
        EXPECT_EQ(look.seasons[season].temperature.railForce,
                  full.seasons[season].temperature.railForce);
        for (size_t s = 0; s < look.seatX.size(); ++s) {
            EXPECT_LE(look.seasons[season].combined.max[s],
                      full.seasons[season].combined.max[s] + 1e-6);
            EXPECT_GE(look.seasons[season].combined.min[s],
                      full.seasons[season].combined.min[s] - 1e-6);
        }
    }
}

}  // namespace
}  // namespace cwr::interaction
