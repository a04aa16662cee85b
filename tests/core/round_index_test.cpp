// Conversion of computed values to array indexes.
#include "base/round_index.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cwr {
namespace {

// Exact halves round to the even neighbour, so 7918.5 gives 7918 and 7919.5 gives 7920; values
// just off a half round to the nearest whole number.
TEST(RoundIndex, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int index;
    } cases[] = {{0.5, 0},         {1.5, 2},       {2.5, 2},       {-0.5, 0},
                 {-1.5, -2},       {7918.5, 7918}, {7919.5, 7920}, {2.4999999999999996, 2},
                 {3.0000000001, 3}};
    for (const auto& c : cases) EXPECT_EQ(RoundIndex(c.value), c.index) << c.value;
    // NaN and values below the int range give INT_MIN; values above it give INT_MAX.
    EXPECT_EQ(RoundIndex(std::nan("")), INT_MIN);
    EXPECT_EQ(RoundIndex(1e300), INT_MAX);
    EXPECT_EQ(RoundIndex(-1e300), INT_MIN);
}

}  // namespace
}  // namespace cwr
