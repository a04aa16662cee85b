#pragma once
// Comparisons of two analyses that must agree: the same bridge reached by
// two ways of solving it (cases solved or had from others).
#include <gtest/gtest.h>

#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

inline void ExpectSameExtremes(const std::vector<Extreme>& a, const std::vector<Extreme>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k].value, b[k].value, 1e-3) << k;
}

inline void ExpectSameEnvelope(const Envelope& a, const Envelope& b) {
    ASSERT_EQ(a.max.size(), b.max.size());
    for (size_t s = 0; s < a.max.size(); ++s) {
        EXPECT_NEAR(a.max[s], b.max[s], 1e-3) << s;
        EXPECT_NEAR(a.min[s], b.min[s], 1e-3) << s;
    }
}

// Every envelope, support force and check of two runs (forces in N, to a
// thousandth of a newton).
inline void ExpectSameResults(const InteractionResults& r, const InteractionResults& s) {
    for (int season = 0; season < 2; ++season) {
        SCOPED_TRACE(season);
        const SeasonResults &a = r.seasons[season], &b = s.seasons[season];
        ExpectSameEnvelope(a.combined, b.combined);
        ExpectSameEnvelope(a.train, b.train);
        ExpectSameExtremes(a.supportMax, b.supportMax);
        ExpectSameExtremes(a.supportMin, b.supportMin);
        ExpectSameExtremes(a.bearingMax, b.bearingMax);
        for (size_t g = 0; g < size_t(kActionGroups); ++g) {
            ExpectSameEnvelope(a.groups[g].railForce, b.groups[g].railForce);
            ExpectSameExtremes(a.groups[g].supportMax, b.groups[g].supportMax);
            ExpectSameExtremes(a.groups[g].supportMin, b.groups[g].supportMin);
        }
    }
    ASSERT_EQ(r.checks.size(), s.checks.size());
    for (size_t k = 0; k < r.checks.size(); ++k)
        EXPECT_NEAR(r.checks[k].value, s.checks[k].value, 1e-9) << r.checks[k].name;
}

}  // namespace cwr::interaction
