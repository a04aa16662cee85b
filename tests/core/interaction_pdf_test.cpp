// The printed interaction report draws the rail stress limits as the screen
// does: dark, dashed, in the limit's own colour, in the chart and its legend.
#include "interaction/output/interaction_pdf.h"

#include <gtest/gtest.h>

#include "interaction/output/interaction_report.h"
#include "interaction/output/result_grids.h"
#include "interaction_fixtures.h"
#include "pdf/pdf_objects.h"

namespace cwr::interaction {
namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(InteractionPdf, LimitLinesAreDarkAndDashed) {
    Project p = EqualSpans(1, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    MakeConcreteDecks(p);
    p.loads.trains = {{"line", {{0, 30, 80e3, false}}, 30}};
    p.embankmentLeft = p.embankmentRight = 40;
    p.settings.positionStep = 12;
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged);
    const std::string pdf = RenderInteractionPdf(p, r, InteractionReport(p, r));
    for (SeriesRole role : {SeriesRole::kCompressionLimit, SeriesRole::kTensionLimit}) {
        const LimitInk ink = LimitLineInk(role);
        const std::string stroke =
            pdf::Num(ink.r) + " " + pdf::Num(ink.g) + " " + pdf::Num(ink.b) + " RG\n[4 3] 0 d\n";
        EXPECT_EQ(Count(pdf, stroke), 2u) << stroke;
    }
    EXPECT_EQ(Count(pdf, "[4 3] 0 d\n"), 4u) << "no other series is dashed";
}

}  // namespace
}  // namespace cwr::interaction
