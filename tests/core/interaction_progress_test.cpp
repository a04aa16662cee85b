// The progress of a run counts what the report counts as 求解次数: every solve,
// the temperature states and the rail breaks included, and ends there.
#include <gtest/gtest.h>

#include "interaction/analysis/analysis.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

TEST(InteractionProgress, EndsAtTheReportsNumberOfSolves) {
    Project p = EqualSpans(2, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    MakeConcreteDecks(p);
    p.loads.trains = {{"line", {{0, 30, 80e3, false}}, 30}};
    p.embankmentLeft = p.embankmentRight = 40;
    p.settings.positionStep = 12;
    long calls = 0, lastDone = 0, lastTotal = 0;
    bool steady = true;
    const InteractionResults r = RunInteraction(p, [&](long done, long total) {
        if (calls++ > 0 && total != lastTotal) steady = false;
        lastDone = done;
        lastTotal = total;
    });
    ASSERT_TRUE(r.converged);
    EXPECT_TRUE(steady) << "one total for the whole run";
    EXPECT_EQ(calls, r.solves);
    EXPECT_EQ(lastDone, r.solves);
    EXPECT_EQ(lastTotal, r.solves);
    EXPECT_GT(r.solves, 2 + 2 * long(r.cases.size())) << "the rail breaks are solves too";
}

}  // namespace
}  // namespace cwr::interaction
