// The interaction solver against the textbook expansion study, closed-form
// bars, force balance, and the report of a case that cannot be balanced.
#include <gtest/gtest.h>

#include <cmath>

#include "cases/expansion_stages.h"
#include "interaction/model.h"
#include "interaction/solver.h"
#include "interaction_fixtures.h"
#include "studies/study_defaults.h"
#include "test_session.h"

namespace cwr::interaction {
namespace {

// Rail forces at the nodes of the textbook span march (N), nodes 1..n+1.
std::vector<double> TextbookNodeForces(int spans, double spanLengthCm) {
    TestSession t;
    ApplyStudyDefaults(t.s, kSpanCountDefaults);
    t.s.SpanCount = spans;
    t.s.SpanLength = spanLengthCm;
    for (auto* a : {&t.s.RailForce, &t.s.RailDisp, &t.s.TurnPointDist, &t.s.TurnPointForce,
                    &t.s.TurnPointDisp})
        *a = Redim(spans + 1);
    EXPECT_TRUE(ScanLeftExtension(t.session));
    EXPECT_TRUE(RefineLeftExtension(t.session));
    return std::vector<double>(t.s.RailForce.begin() + 1, t.s.RailForce.begin() + spans + 2);
}

TEST(InteractionAgreement, TemperatureInOneIncrementReproducesTheSpanCountStudy) {
    // The studies' bar: one rail of EF = 2EF/2 under P on the bridge and P0 on
    // the embankment (N/cm -> N/m), the deck strain the studies' free strain.
    const StudyDefaults& d = kSpanCountDefaults;
    const struct {
        int spans;
        double totalCm;
    } cases[] = {{2, 16000}, {3, 16000}, {5, 16000}, {8, 16000}, {4, 12000}, {5, 4000}, {6, 9600}};
    for (const auto& c : cases) {
        const double spanCm = c.totalCm / c.spans;
        const std::vector<double> expected = TextbookNodeForces(c.spans, spanCm);
        Project p = EqualSpans(c.spans, spanCm / 100, d.TwoEF / 2, d.ResistanceP * 100,
                               d.ResistanceP0 * 100, 1e-6);
        p.settings.seatSpacing = 0.05;
        p.settings.maxIterations = 2000;  // one increment, however many iterations
        p.settings.maxCutbacks = 0;
        for (auto& deck : p.decks) deck.alpha = d.BeamThermalStrain;
        const InteractionModel model(p);
        Loading heated;
        heated.deckTemp = 1;
        const StepOutcome out = SolveStep(model, InitialState(model), Loading{}, heated, {}, 1);
        ASSERT_TRUE(out.converged) << c.spans;
        const StateResults r = Evaluate(model, out.state, heated);
        double largest = 0;
        for (double f : expected) largest = std::max(largest, std::fabs(f));
        for (int k = 0; k <= c.spans; ++k) {
            // Node k: the first seat of deck k, or the last seat of the last deck.
            const auto& deck = model.mesh.decks[std::min(k, c.spans - 1)];
            const int node = k < c.spans ? deck.firstNode : deck.lastNode;
            const double force = r.railForce[model.mesh.deckNodes[node].rail];
            EXPECT_NEAR(force, expected[k], 0.005 * largest)
                << c.spans << " spans of " << spanCm << " cm, node " << k + 1;
        }
    }
}

}  // namespace
}  // namespace cwr::interaction
