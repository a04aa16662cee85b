// The rules both front ends apply to study inputs before a run.
#include "constants/study_input_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cwr {
namespace {

// Infinities and NaN are checked as values like any other.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

// Each value is judged both as a length and as a span count.
TEST(StudyInputChecks, LengthsAndSpanCountsWithinWhatTheDiagramsTabulate) {
    using P = StudyInputProblem;
    const struct {
        double value;
        P asLength;
        P asSpanCount;
    } cases[] = {
        {1, P::kNone, P::kNone},
        {1000, P::kNone, P::kNone},
        {1001, P::kNone, P::kTooManySpans},
        {16000, P::kNone, P::kTooManySpans},
        {0.5, P::kNone, P::kNotWhole},
        {2.5, P::kNone, P::kNotWhole},
        {1'000'000, P::kNone, P::kTooManySpans},
        {1'000'000.5, P::kTooLong, P::kNotWhole},
        {0, P::kNotPositive, P::kNotWhole},
        {-3, P::kNotPositive, P::kNotWhole},
        {kNaN, P::kNotPositive, P::kNotWhole},
        {kInf, P::kNotPositive, P::kNotWhole},
        {-kInf, P::kNotPositive, P::kNotWhole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CheckTotalLength(c.value), c.asLength);
        EXPECT_EQ(CheckSpanCount(c.value), c.asSpanCount);
    }
}

TEST(StudyInputChecks, LayoutsCaseCountsAndTheLongSingleSpanAtTheirBounds) {
    // Only the whole values 1, 2 and 3 are bearing layouts. Fractions, values out of range and NaN
    // are not.
    for (double layout : {1.0, 2.0, 3.0}) EXPECT_TRUE(IsBearingLayout(layout)) << layout;
    for (double layout : {0.0, 4.0, 1.5, -1.0, kNaN})
        EXPECT_FALSE(IsBearingLayout(layout)) << layout;

    // At most 200 cases are allowed.
    EXPECT_FALSE(TooManyCases(200));
    EXPECT_TRUE(TooManyCases(201));

    // A single span is refused from 7000 on. With two spans, 16000 is still accepted.
    EXPECT_FALSE(OneSpanRefused(1, 6999.9));
    EXPECT_TRUE(OneSpanRefused(1, 7000));
    EXPECT_FALSE(OneSpanRefused(2, 16000));
}

}  // namespace
}  // namespace cwr
