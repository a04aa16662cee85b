/*
 * Checks that a new AnalysisState starts at zero and empty, and that Redim(n) and Redim2(a, b)
 * return fresh zeroed arrays of n + 1 and (a + 1) × (b + 1) elements.
 */
#include "state/analysis_state.h"

#include <gtest/gtest.h>

namespace cwr {
namespace {

TEST(AnalysisState, StartsUnset) {
    AnalysisState s;
    EXPECT_EQ(s.SpanCountCaseCount, 0);
    EXPECT_EQ(s.TotalLength, 0);
    EXPECT_TRUE(s.SpanCountList.empty());
    EXPECT_TRUE(s.DiagramForce.empty());
}

TEST(AnalysisState, RedimensionGivesFreshUnsetElements) {
    AnalysisState s;
    s.RailForce = Redim(4);
    s.RailForce[3] = 12.5;
    // Old values are not carried over: after shrinking and growing again, index 3 still reads
    // zero.
    s.RailForce = Redim(2);
    ASSERT_EQ(s.RailForce.size(), 3u);
    EXPECT_EQ(s.RailForce[2], 0);
    s.RailForce = Redim(5);
    EXPECT_EQ(s.RailForce.size(), 6u);
    EXPECT_EQ(s.RailForce[3], 0);
    EXPECT_TRUE(Redim(-1).empty());

    s.DiagramForce = Redim2(2, 10);
    s.DiagramForce[2][10] = 1;
    s.DiagramForce = Redim2(2, 10);
    ASSERT_EQ(s.DiagramForce.size(), 3u);
    ASSERT_EQ(s.DiagramForce[2].size(), 11u);
    EXPECT_EQ(s.DiagramForce[2][10], 0);
}

}  // namespace
}  // namespace cwr
