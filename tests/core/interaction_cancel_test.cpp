// A run asked to stop: it stops between solves and says it was cancelled,
// whether asked before it starts or while it works; unasked it runs to the end.
#include <gtest/gtest.h>

#include <atomic>

#include "interaction/analysis.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

Project ShortBridge() {
    Project p = EqualSpans(3, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    p.loads.train = {"line", {{0, 60, 100e3, false}}, 60};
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
    const InteractionResults before = RunInteraction(p, {}, &stop);
    EXPECT_TRUE(before.cancelled);
    EXPECT_TRUE(before.checks.empty());
    EXPECT_LT(before.solves, 2);

    // Asked to stop after a tenth of the cases: the workers stop soon after.
    std::atomic<bool> midway{false};
    long seenAtStop = 0;
    const InteractionResults during = RunInteraction(
        p,
        [&](long done, long total) {
            if (!midway && done * 10 >= total) {
                seenAtStop = done;
                midway = true;
            }
        },
        &midway);
    EXPECT_TRUE(during.cancelled);
    EXPECT_GT(seenAtStop, 0);
    EXPECT_LT(during.solves, full.solves / 2);
}

}  // namespace
}  // namespace cwr::interaction
