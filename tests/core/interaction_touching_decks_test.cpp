// Decks that touch (no joint gap): the deck-end seats of neighbouring decks
// stand at the same x, and the rail between them is a stiff tie, never an
// element of no length. The file allows the gap 0 and refuses a negative one.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/model/model.h"
#include "interaction/output/case_text.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// The three elastic decks touching one another and the abutments.
Project TouchingDecks() {
    Project p = ThreeElasticDecks();
    p.jointGap = 0;
    p.loads.trains = {{"line", {{0, 60, 100e3, false}}, 60, 1.0}};
    return p;
}

// The pairs of seats at the same x: every joint, abutments included.
std::vector<int> Ties(const Mesh& m) {
    std::vector<int> ties;
    for (size_t e = 0; e + 1 < m.railX.size(); ++e)
        if (m.railX[e + 1] == m.railX[e]) ties.push_back(int(e));
    return ties;
}

TEST(InteractionTouchingDecks, EachJointIsATieOfFiniteStiffnessThatADeviceCuts) {
    Project p = TouchingDecks();
    const Mesh m = BuildMesh(p);
    const std::vector<int> ties = Ties(m);
    ASSERT_EQ(ties.size(), 4u);  // two abutments, two joints between decks
    for (int e : ties) {
        EXPECT_TRUE(std::isfinite(m.railAxialStiffness[size_t(e)]));
        EXPECT_DOUBLE_EQ(m.railAxialStiffness[size_t(e)], m.rail.ea / kRailTieLength);
        EXPECT_EQ(RailElementAt(m, m.railX[size_t(e)]), e);
    }
    p.expansionDevices = {24.0};
    EXPECT_TRUE(BuildMesh(p).railElementOpen[size_t(ties[1])]);
}

// The whole analysis over touching decks balances, the rail stays continuous
// across every tie, and it comes out as the same bridge with 1 mm joints.
TEST(InteractionTouchingDecks, TheAnalysisRunsAndMatchesMillimetreJoints) {
    const Project touching = TouchingDecks();
    const InteractionResults r = RunInteraction(touching);
    ASSERT_TRUE(r.converged) << FailureCaseName(r.failure);
    const InteractionModel model(touching);
    EXPECT_LT(r.balanceError, model.mesh.dofCount * touching.settings.forceTolerance);
    for (int season = 0; season < 2; ++season)
        for (int e : Ties(model.mesh)) {
            const auto& u = r.seasons[season].temperature.railDisp;
            EXPECT_NEAR(u[size_t(e)], u[size_t(e) + 1], 1e-6);
        }

    Project gap = touching;
    gap.jointGap = 1e-3;
    // Head positions that never meet a seat exactly: a head on the seat
    // pair of a joint loads both seats, beside a 1 mm joint only one.
    Project a = touching;
    a.settings.positionStep = gap.settings.positionStep = 5.9;
    const InteractionResults g = RunInteraction(gap), t = RunInteraction(a);
    ASSERT_TRUE(g.converged && t.converged);
    for (int season = 0; season < 2; ++season) {
        const SeasonResults &a = t.seasons[season], &b = g.seasons[season];
        const double scale =
            std::max(*std::max_element(b.combined.max.begin(), b.combined.max.end()),
                     -*std::min_element(b.combined.min.begin(), b.combined.min.end()));
        ASSERT_EQ(a.combined.max.size(), b.combined.max.size());
        // The temperature state: the same bridge but for 1 mm per joint.
        for (size_t s = 0; s < a.temperature.railForce.size(); ++s)
            EXPECT_NEAR(a.temperature.railForce[s], b.temperature.railForce[s], 0.002 * scale);
        // The train's cases: the seats lie up to 3 mm apart relative to the
        // head positions in the two, which can move a seat in or out of a train.
        for (size_t s = 0; s < a.combined.max.size(); ++s) {
            EXPECT_NEAR(a.combined.max[s], b.combined.max[s], 0.01 * scale) << s;
            EXPECT_NEAR(a.combined.min[s], b.combined.min[s], 0.01 * scale) << s;
        }
        // A support's largest force takes the whole loaded law of the seat a
        // train's end reaches (some 0.65 m of 40 kN/m more or less): 3 %.
        for (size_t k = 0; k < a.supportMax.size(); ++k)
            EXPECT_NEAR(a.supportMax[k].value, b.supportMax[k].value,
                        0.03 * std::fabs(b.supportMax[k].value) + 1e3);
    }
    EXPECT_NEAR(r.breakGap.value, g.breakGap.value, 0.01 * g.breakGap.value);
}

TEST(InteractionTouchingDecks, TheFileAllowsNoGapAndRefusesANegativeOne) {
    const std::string text = R"({"format": "cwr-bridge-interaction", "version": 1,
  "joint_gap_m": GAP,
  "decks": [{"spans_m": [24], "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2,
             "bearings": ["fixed", "movable"]}],
  "track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
            "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}}}})";
    auto withGap = [&](const char* gap) {
        std::string t = text;
        t.replace(t.find("GAP"), 3, gap);
        return t;
    };
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(withGap("0"), p, e)) << e.expected;
    EXPECT_EQ(p.jointGap, 0.0);
    EXPECT_FALSE(ReadProject(withGap("-0.001"), p, e));
    EXPECT_EQ(e.key, "/joint_gap_m");
}

}  // namespace
}  // namespace cwr::interaction
