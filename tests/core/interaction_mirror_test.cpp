// A bridge and its mirror image carry the same rail forces at mirrored seats:
// the analysis treats both running directions alike, also where a train's end
// stands on a deck end only up to round-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/model/train_models.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// Three unequal decks on unequal piers, fixed bearings on either side, under a
// 100 m train whose tail just leaving the bridge start lands on the deck end
// (-0.3 + 100 - 100 is not -0.3 in floating point).
Project Asymmetric() {
    Project p = ExampleProject(CWR_EXAMPLES_DIR, "three-spans-24-32-24m");
    EXPECT_FALSE(p.decks.empty());
    p.decks[2].spans = {20};
    p.decks[1].fixed = {false, true};
    p.decks[2].overhangRight = 0.5;
    p.supports[1].stiffness = 200e6;
    p.supports[2].stiffness = 600e6;
    p.embankmentLeft = 40;
    p.embankmentRight = 50;
    p.loads.trains = {Lm71(1.33, 100)};
    p.settings.positionStep = 3;
    p.settings.threads = 2;
    return p;
}

Project Mirrored(const Project& p) {
    Project m = p;
    std::reverse(m.decks.begin(), m.decks.end());
    std::reverse(m.supports.begin(), m.supports.end());
    std::swap(m.embankmentLeft, m.embankmentRight);
    int line = 0;
    for (auto& d : m.decks) {
        std::reverse(d.spans.begin(), d.spans.end());
        std::reverse(d.fixed.begin(), d.fixed.end());
        std::swap(d.overhangLeft, d.overhangRight);
        d.support.clear();
        for (size_t b = 0; b <= d.spans.size(); ++b) d.support.push_back(line + int(b));
        line += int(d.spans.size());
    }
    return m;
}

TEST(InteractionMirror, ABridgeAndItsMirrorGiveMirroredEnvelopes) {
    const Project p = Asymmetric();
    const InteractionResults a = RunInteraction(p);
    const InteractionResults b = RunInteraction(Mirrored(p));
    ASSERT_TRUE(a.converged && b.converged);
    const size_t n = a.seatX.size();
    ASSERT_EQ(b.seatX.size(), n);
    const double length = a.seatX.back() - a.seatX.front();
    for (size_t i = 0; i < n; ++i)
        ASSERT_NEAR(a.seatX[i] - a.seatX.front(), length - (b.seatX[n - 1 - i] - b.seatX.front()),
                    1e-9);
    for (int season = 0; season < 2; ++season) {
        const SeasonResults& sa = a.seasons[season];
        const SeasonResults& sb = b.seasons[season];
        for (const auto& [ea, eb] :
             {std::pair{&sa.combined, &sb.combined}, {&sa.train, &sb.train}}) {
            double scale = 0;
            for (double v : ea->max) scale = std::max(scale, std::fabs(v));
            for (double v : ea->min) scale = std::max(scale, std::fabs(v));
            for (size_t i = 0; i < n; ++i) {
                EXPECT_NEAR(ea->max[i], eb->max[n - 1 - i], 1e-7 * scale)
                    << season << " seat " << i;
                EXPECT_NEAR(ea->min[i], eb->min[n - 1 - i], 1e-7 * scale)
                    << season << " seat " << i;
            }
        }
    }
}

}  // namespace
}  // namespace cwr::interaction
