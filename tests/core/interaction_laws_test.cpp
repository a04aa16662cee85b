// Track resistance with memory, and the decks' bending under the train.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/laws/resistance_law.h"
#include "interaction/laws/textbook_laws.h"
#include "interaction/model/deck_bending.h"
#include "interaction/model/mesh.h"
#include "interaction_fixtures.h"
#include "studies/resistance_law.h"

namespace cwr::interaction {
namespace {

// A slip history walked step by step: each row the slip reached and the force expected there.
TEST(ResistanceLaw, BilinearLawLoadsOnTheBackboneAndUnloadsAtTheElasticSlope) {
    const ResistanceLaw law = MakeBilinearLaw(20e3, 2e-3);  // k0 = 1e7 N/m per m
    const struct {
        double slip, force, tangent;
        int branch;
    } path[] = {
        {1e-3, 10e3, 1e7, 0},    // elastic
        {2e-3, 20e3, 1e7, 0},    // on the elastic limit
        {5e-3, 20e3, 0, 1},      // plastic, 3 mm of plastic slip
        {4e-3, 10e3, 1e7, 0},    // unloading at k0 from the plastic slip
        {0.5e-3, -20e3, 0, -1},  // through to the opposite plateau: plastic slip 2.5 mm
        {3.5e-3, 10e3, 1e7, 0},  // reloading from the new plastic slip
    };
    SlipHistory h;
    for (const auto& p : path) {
        const ResistanceResponse r = EvaluateResistance(law, h, p.slip);
        EXPECT_NEAR(r.force, p.force, 1e-6) << p.slip;
        EXPECT_NEAR(r.tangent, p.tangent, 1e-6) << p.slip;
        EXPECT_EQ(r.branch, p.branch) << p.slip;
        h = r.history;
    }
}

// The solver takes a Newton step as exact while every spring stays on the
// piece it was on: from one history the force must be a straight line of the
// slip over all slips that report the same piece, and each piece its own code.
TEST(ResistanceLaw, EachPieceIsStraightAndNamedApart) {
    const ResistanceLaw table{{0.5e-3, 3e-3, 4e-3}, {10e3, 20e3, 22e3}};
    const SlipHistory after{1e-3, 0.6e-3};  // slipped forward once, hardened a little
    for (const ResistanceLaw& law : {table, MakeBilinearLaw(20e3, 2e-3)})
        for (const SlipHistory& h : {SlipHistory{}, after}) {
            std::vector<int> seen;
            for (double u = -8e-3; u <= 8e-3; u += 0.05e-3) {
                const auto a = EvaluateResistance(law, h, u);
                const auto b = EvaluateResistance(law, h, u + 0.02e-3);
                const auto c = EvaluateResistance(law, h, u + 0.04e-3);
                if (a.branch != c.branch) continue;  // a corner between
                EXPECT_EQ(b.branch, a.branch) << u;
                EXPECT_NEAR(b.force, 0.5 * (a.force + c.force), 1e-6) << u << " " << a.branch;
                EXPECT_NEAR(c.force - a.force, a.tangent * 0.04e-3, 1e-6) << u;
                if (seen.empty() || seen.back() != a.branch) seen.push_back(a.branch);
            }
            // Loading back and forth over the whole range meets each piece once, in order.
            const std::vector<int> pieces = law.slip.size() == 1
                                                ? std::vector<int>{-1, 0, 1}
                                                : std::vector<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4};
            for (int code : seen)
                EXPECT_NE(std::find(pieces.begin(), pieces.end(), code), pieces.end()) << code;
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
            EXPECT_EQ(seen.front(), -int(law.slip.size()));
            EXPECT_EQ(seen.back(), int(law.slip.size()));
        }
}

// The resistance-law study's r(delta) as a track law: elastic to 0.01 mm, then
// on the study's curve (N/cm at cm of slip) up to its peak, flat beyond.
TEST(ResistanceLaw, TextbookRDeltaLawFollowsTheStudysCurveUpToItsPeak) {
    const ResistanceLaw law = MakeRDeltaLaw(1e-5);
    ASSERT_EQ(CheckBackbone(law), "");
    EXPECT_TRUE(IsRDeltaLaw(law));
    EXPECT_FALSE(IsRDeltaLaw(MakeBilinearLaw(20e3, 2e-3)));
    double peak = 0;
    for (double d = 0.01; d < 20; d += 0.01) peak = std::max(peak, NonlinearResistance(d));
    const double k0 = law.force[0] / law.slip[0];
    for (double slip : {5e-6, 1e-4, 1e-3, 5e-3, 0.02, 0.06, 0.1, 0.15}) {
        const ResistanceResponse r = EvaluateResistance(law, SlipHistory{}, slip);
        const double expected = slip <= 1e-5              ? k0 * slip
                                : slip >= law.slip.back() ? peak * 100
                                                          : NonlinearResistance(slip * 100) * 100;
        EXPECT_NEAR(r.force, expected, 0.01 * expected) << slip;  // chords of a concave curve
    }
    EXPECT_NEAR(law.force.back(), peak * 100, 0.001 * peak * 100);
}

TEST(ResistanceLaw, TableLawFollowsItsBackboneAndHardensOnTheWayBack) {
    // 10 kN/m at 0.5 mm, 20 kN/m at 3 mm, then flat.
    const ResistanceLaw law{{0.5e-3, 3e-3}, {10e3, 20e3}};
    ASSERT_EQ(CheckBackbone(law), "");
    SlipHistory h;
    for (double u : {0.25e-3, 1.75e-3, 3e-3, 6e-3}) {
        const double expected = u <= 0.5e-3 ? 2e7 * u : std::min(20e3, 10e3 + 4e6 * (u - 0.5e-3));
        const auto r = EvaluateResistance(law, h, u);
        EXPECT_NEAR(r.force, expected, 1e-6) << u;
        h = r.history;
    }
    // Back by 1 mm at the initial slope, then reversed: the yield force has grown to 20 kN/m.
    EXPECT_NEAR(EvaluateResistance(law, h, 5.5e-3).force, 10e3, 1e-6);
    EXPECT_NEAR(EvaluateResistance(law, h, 0).force, -20e3, 1e-6);
}

TEST(ResistanceLaw, BackbonesThisModelCannotTakeAreNamed) {
    const struct {
        ResistanceLaw law;
        const char* why;
    } bad[] = {
        {{{}, {}}, "at least one point (slip, resistance)"},
        {{{0.0}, {10e3}}, "a first point with slip > 0 and resistance > 0"},
        {{{1e-3, 0.5e-3}, {10e3, 12e3}}, "slips in ascending order"},
        {{{1e-3, 2e-3}, {10e3, 8e3}}, "resistances that do not fall"},
        {{{1e-3, 2e-3}, {10e3, 30e3}}, "no segment steeper than the first"},
    };
    for (const auto& b : bad) EXPECT_EQ(CheckBackbone(b.law), b.why);
}

TEST(ResistanceLaw, LoadedLawAddsTheDifferenceInParallel) {
    const ResistanceLaw extra =
        LawDifference(MakeBilinearLaw(60e3, 2e-3), MakeBilinearLaw(20e3, 2e-3));
    ASSERT_EQ(extra.slip.size(), 1u);
    EXPECT_DOUBLE_EQ(extra.slip[0], 2e-3);
    EXPECT_DOUBLE_EQ(extra.force[0], 40e3);
    // A loaded law no stronger than the unloaded one adds nothing.
    EXPECT_TRUE(
        LawDifference(MakeBilinearLaw(20e3, 2e-3), MakeBilinearLaw(20e3, 2e-3)).slip.empty());
}

// End slopes of a simply supported beam: q L^3 / (24 EI) under a line load over
// the whole span; P a b (L + b) / (6 L EI) at the near end under a point load.
TEST(DeckBending, SimplySupportedEndSlopesMatchTheBeamFormulas) {
    Project p = EqualSpans(1, 24, 1e9, 20e3, 20e3, 2e-3);
    p.decks[0].youngs = 34.5e9;
    p.decks[0].inertia = 6.2;
    p.settings.seatSpacing = 0.5;
    const Mesh mesh = BuildMesh(p);
    const DeckBending bending(mesh);
    const double ei = 34.5e9 * 6.2, l = 24;
    const auto& deck = mesh.decks[0];

    TrainModel line{"line", {{0, 1000, 100e3, false}}, 1000};
    auto slopes = bending.Slopes(mesh, line, {500, true});
    const double q = 100e3 * l * l * l / (24 * ei);
    EXPECT_NEAR(slopes[deck.firstNode], -q, 1e-6 * q);  // the deck sags: falls from its left end
    EXPECT_NEAR(slopes[deck.lastNode], q, 1e-6 * q);

    const double a = 7.3, b = l - a;  // a point load off the seats
    TrainModel point{"point", {{0, 0, 250e3, true}}, 1};
    slopes = bending.Slopes(mesh, point, {a, true});
    const double left = 250e3 * a * b * (l + b) / (6 * l * ei);
    EXPECT_NEAR(slopes[deck.firstNode], -left, 1e-6 * left);
    // Off the deck the train bends nothing.
    slopes = bending.Slopes(mesh, point, {-5, true});
    for (double s : slopes) EXPECT_EQ(s, 0.0);
}

}  // namespace
}  // namespace cwr::interaction
