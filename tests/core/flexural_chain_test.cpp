// The rail chain of the loaded span, the top-flange table and the target
// displacement derived from it.
#include "flexural/flexural_chain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "constants/flexural_defaults.h"
#include "flexural/top_flange_table.h"
#include "report/number_format.h"
#include "state/apply_constants.h"
#include "test_session.h"

namespace cwr {
namespace {

struct Fixture : TestSession {
    Fixture() {
        ApplyFlexuralData(s, kFlexuralDefaults);
        s.FlangeDispTable = Redim(1600);
    }
};

TEST(TopFlangeTable, NineSectionsOfTheLoadedSpan) {
    Fixture f;
    PrintTopFlangeTable(f.session);
    const char* expected[] = {
        " 0        "
        "0.000         ",
        " 200      "
        "0.102         ",
        " 400      "
        "0.372         ",
        " 600      "
        "0.753         ",
        " 800      "
        "1.189         ",
        " 1000     "
        "1.626         ",
        " 1200     "
        "2.007         ",
        " 1400     "
        "2.276         ",
        " 1600     "
        "2.379         "};
    const auto& lines = f.sink.Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0],
              " 截面     "
              " 上翼缘⊿x     ");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[i + 1], expected[i]) << i;
    // h q L^3 / (24 E I) at the end of the span; the sections between stay unset.
    EXPECT_DOUBLE_EQ(f.s.FlangeDispTable[1600],
                     1500.0 * 240 * 1600 * 1600 * 1600 / (24 * 21000000.0 * 1230000));
    EXPECT_EQ(f.s.FlangeDispTable[100], 0);
}

TEST(FlexuralChain, EmptyLocomotiveZoneLeavesTheForceUnchanged) {
    Fixture f;
    FlexChain c;
    c.leftExtLength = 407;
    FlexChainHead(FlexuralSpanOf(f.s), c);
    EXPECT_EQ(c.F1, 68 * 407);
    EXPECT_DOUBLE_EQ(c.Y1, 68.0 * 407 * 407 / 325500000);
    EXPECT_EQ(c.F2, c.F1);
    EXPECT_EQ(c.Y2, c.Y1);
}

TEST(FlexuralChain, ZonesFollowTheirResistances) {
    Fixture f;
    f.s.LocoLengthL1 = 300;
    f.s.LocoLoadP1 = 50;
    const FlexuralSpan span = FlexuralSpanOf(f.s);
    EXPECT_EQ(span.twoEF, 325500000);
    FlexChain c;
    c.leftExtLength = 400;
    FlexChainHead(span, c);
    EXPECT_EQ(c.F2, 68 * 400 - 50 * 300);
    FlexChainToTurn(span, c, 367);
    EXPECT_EQ(c.turnDist, 367);
    // Zone 3 is L - L1 - x = 933 cm long, the force falls by P2 per cm.
    EXPECT_EQ(c.turnForce, c.F2 - 43 * 933);
    FlexChainTail(span, c);
    EXPECT_EQ(c.F3, c.turnForce + 43 * 367);
    EXPECT_DOUBLE_EQ(c.rightExtLength, std::fabs(c.F3) / 68);
    // The right extension zone relieves the displacement by F3 l / 2EF.
    EXPECT_DOUBLE_EQ(c.endMismatch, c.Y3 + c.F3 * c.rightExtLength / 325500000);

    // The state takes the chain for the diagram and the report.
    StoreFlexChain(f.s, c);
    EXPECT_EQ(f.s.RailForce, (Array{0, c.F1, c.F2, c.F3}));
    EXPECT_EQ(f.s.RailDisp, (Array{0, c.Y1, c.Y2, c.Y3}));
    EXPECT_EQ(f.s.LeftExtLength, 400);
    EXPECT_EQ(f.s.FlexTurnDist, 367);
    EXPECT_EQ(f.s.RightExtLength, c.rightExtLength);
}

TEST(FlexuralTarget, OffsetScalesTheCellStartNotTheDifference) {
    Fixture f;
    f.s.FlangeDispTable[200] = 1.0;
    f.s.FlangeDispTable[400] = 3.0;
    const FlexuralSpan span = FlexuralSpanOf(f.s);
    // 0.1 (t(a) + (t(b) - o t(a)) / 200), not 0.1 (t(a) + o (t(b) - t(a)) / 200).
    EXPECT_DOUBLE_EQ(FlexTarget(span, 2, 0), 0.1 * (1.0 + 3.0 / 200));
    EXPECT_DOUBLE_EQ(FlexTarget(span, 2, 100), 0.1 * (1.0 + (3.0 - 100.0) / 200));
    EXPECT_DOUBLE_EQ(FlexTarget(span, 1, 0), 0.1 * (0 + 1.0 / 200));
}

}  // namespace
}  // namespace cwr
