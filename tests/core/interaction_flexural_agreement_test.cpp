// The interaction model against the textbook flexural computation, where the
// two describe the same thing: one span on rigid supports under a uniform load,
// the deck's bending prescribed from that load alone (axial deck model), rigid-
// plastic resistances (P2 on the loaded span, P ahead of and behind it), the
// textbook's one-rail bar (E A = E F), the load applied in one step. The
// textbook does not move its rail with the top flange it tabulates: its turning
// point meets a tenth of the table, read through a formula that is no
// interpolation. So the one thing taken from its result is the top flange's
// displacement at its turning point, which fixes the lever e_s of our deck;
// the rail forces then follow from the mechanics alone and are compared.
#include <gtest/gtest.h>

#include <cmath>

#include "flexural/flexural_study.h"
#include "interaction/analysis/analysis.h"
#include "interaction/model/model.h"
#include "interaction/solve/solver.h"
#include "interaction_fixtures.h"
#include "test_session.h"

namespace cwr::interaction {
namespace {

// The textbook's span has its fixed bearing at the right end (its top-flange
// table is read from there) and its forces are tension +.
struct TextbookFlexure {
    double leftEnd;      // N, rail force over the movable bearing
    double turn;         // N, rail force at the turning point
    double rightEnd;     // N, rail force over the fixed bearing
    double turnFromEnd;  // cm, turning point before the fixed bearing
    double turnDisp;     // cm, rail displacement at the turning point (+x)
};

bool RunTextbook(const FlexuralDefaults& d, TextbookFlexure& out) {
    TestSession t;
    t.session.constants.flexural = d;
    FlexuralStudy(t.session);
    if (t.session.nonConverged) return false;
    out = {t.s.RailForce[1], t.s.FlexTurnForce, t.s.RailForce[3], t.s.FlexTurnDist,
           t.s.FlexTurnDisp};
    return true;
}

// Top-flange displacement towards the fixed bearing per metre of lever, at x (m)
// from it, of a simply supported beam under q: the change of slope w' from there.
double FlangeShiftPerLever(double q, double span, double ei, double x) {
    return q * (6 * span * x * x - 4 * x * x * x) / (24 * ei);
}

TEST(InteractionAgreement, UniformLoadOnOneSpanReproducesTheFlexuralStudy) {
    const struct {
        double spanCm, loadNPerCm, p, p2;
    } cases[] = {
        {1600, 240, 68, 43}, {1500, 240, 68, 43}, {1560, 240, 68, 43},
        {1620, 240, 68, 43}, {1600, 240, 80, 43}, {1600, 240, 68, 50},
    };
    for (const auto& c : cases) {
        FlexuralDefaults d = kFlexuralDefaults;
        d.spanLength = c.spanCm;
        d.equivUniformLoad = c.loadNPerCm;
        d.resistanceP = c.p;
        d.locoLoadP1 = d.tenderLoadP2 = c.p2;
        TextbookFlexure tb{};
        ASSERT_TRUE(RunTextbook(d, tb)) << c.spanCm;  // spans where the textbook's search converges

        const double span = c.spanCm / 100, q = c.loadNPerCm * 100;
        const double youngs = d.elasticModulusE * 1e4, inertia = d.equivInertia * 1e-8;
        Project p =
            EqualSpans(1, span, d.elasticModulusE * d.railAreaF, c.p2 * 100, c.p * 100, 1e-6);
        p.settings.verticalPlane = false;
        p.settings.railBeam = false;
        p.settings.seatSpacing = 0.02;
        p.embankmentLeft = p.embankmentRight = 30;
        Deck& deck = p.decks[0];
        deck.youngs = youngs;
        deck.inertia = inertia;
        deck.area = 1e4;  // axially rigid, as the textbook's deck
        // The lever from the neutral axis to the slip plane that moves the deck's
        // top by the textbook's own value at its turning point; the fixed bearing
        // at the right, at that level, so that the top does not move there.
        deck.fixed = {false, true};
        deck.eSlip = tb.turnDisp / 100 /
                     FlangeShiftPerLever(q, span, youngs * inertia, tb.turnFromEnd / 100);
        deck.eBearing = -deck.eSlip;
        p.loads.trains = {{"uniform", {{0, span, q, false}}, span}};
        p.loads.braking = p.loads.traction = 0;

        const InteractionModel model(p);
        const TrainLoads loads = MakeTrainLoads(model, Loading{}, {span, true, true});
        const auto out =
            SolveStep(model, InitialState(model), Loading{}, loads.loading, loads.loadedSeats, 1);
        ASSERT_TRUE(out.converged) << c.spanCm;
        const StateResults r = Evaluate(model, out.state, loads.loading);
        const auto& dm = model.mesh.decks[0];
        const double left = r.railForce[model.mesh.deckNodes[dm.firstNode].rail];
        const double right = r.railForce[model.mesh.deckNodes[dm.lastNode].rail];
        double turn = 0;
        for (int n = dm.firstNode; n <= dm.lastNode; ++n)
            turn = std::min(turn, r.railForce[model.mesh.deckNodes[n].rail]);
        const double tolerance = 0.005 * std::fabs(tb.leftEnd);
        EXPECT_NEAR(left, tb.leftEnd, tolerance) << c.spanCm << " " << c.p << " " << c.p2;
        EXPECT_NEAR(turn, tb.turn, tolerance) << c.spanCm << " " << c.p << " " << c.p2;
        EXPECT_NEAR(right, tb.rightEnd, tolerance) << c.spanCm << " " << c.p << " " << c.p2;
    }
}

}  // namespace
}  // namespace cwr::interaction
