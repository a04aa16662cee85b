// The 51-point flexural diagram and its five key-point rows.
#include "flexural/flexural_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

#include "diagrams/diagram_points.h"
#include "test_session.h"

namespace cwr {
namespace {

// A chain with round numbers: n = 100, L = 1000, L1 = 200, x = 300, l = 50.
struct Fixture : TestSession {
    Fixture() {
        s.LeftExtLength = 100;
        s.SpanLength = 1000;
        s.LocoLengthL1 = 200;
        s.FlexTurnDist = 300;
        s.RightExtLength = 50;
        s.RailForce = {0, 1000, 800, 400};
        s.RailDisp = {0, 0.1, 0.2, 0.05};
        s.FlexTurnForce = -500;
        s.FlexTurnDisp = 0.3;
    }
    double Force(int c, int j) const { return s.DiagramForce[c][std::lround(s.DiagramPos[c][j])]; }
    double Disp(int c, int j) const { return s.DiagramDisp[c][std::lround(s.DiagramPos[c][j])]; }
};

TEST(FlexuralDiagram, PointsOfTheFiveSegments) {
    Fixture f;
    BuildFlexuralDiagram(f.session, 1);
    struct Point {
        int j;
        double pos, force, disp;
    };
    const Point points[] = {
        {1, 0, 0, 0},           {6, 50, 500, 0.05},    {11, 100, 1000, 0.1},   {12, 120, 800, 0.2},
        {21, 300, 800, 0.2},                            // locomotive: end values throughout
        {26, 700, 150, 0.25},   {31, 1100, -500, 0.3},  // drawn up to the right support
        {36, 1250, -50, 0.175}, {41, 1400, 400, 0.05}, {46, 1425, 200, 0.025}, {51, 1450, 0, 0},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.j);
        EXPECT_DOUBLE_EQ(f.s.DiagramPos[1][p.j], p.pos);
        EXPECT_NEAR(f.Force(1, p.j), p.force, 1e-9);
        EXPECT_NEAR(f.Disp(1, p.j), p.disp, 1e-12);
    }
    EXPECT_EQ(f.s.DiagramPos[1].size(), 52u);
    EXPECT_EQ(f.s.DiagramPos[1][0], 0);
}

TEST(FlexuralDiagram, FiveKeyPointRows) {
    Fixture f;
    BuildFlexuralDiagram(f.session, 1);
    const std::vector<std::string> expected = {
        " 左延伸    "
        "L0= -100.000              "
        "0.000                   "
        "0.000                       ",
        " 支座1     "
        "L11=0.000                 "
        "P1=1000.000             "
        "Y1=0.100                    ",
        // The right support shows the turning-point values that its segment runs to.
        " 支座2     "
        "L22=1000.000              "
        "PK=-500.000             "
        "YK=0.300                    ",
        " 拐点2     "
        "LK=+300.000               "
        "P3=400.000              "
        "Y3=0.050                    ",
        " 右延伸    "
        "L01= +50.000              "
        "0.000                   "
        "0.000                       ",
    };
    EXPECT_EQ(f.sink.Lines(), expected);
}

TEST(FlexuralDiagram, LaterPointWinsASharedSlot) {
    Fixture f;
    f.s.LocoLengthL1 = 0;  // points 11..21 all lie at the left support
    f.s.RailForce[2] = 700;
    BuildFlexuralDiagram(f.session, 1);
    // The left-support row was printed with point 11's own value; the slot
    // ends up with the locomotive zone's end value.
    EXPECT_EQ(f.sink.Lines()[1],
              " 支座1     "
              "L11=0.000                 "
              "P1=1000.000             "
              "Y1=0.100                    ");
    EXPECT_EQ(f.s.DiagramForce[1][100], 700);
    for (int j = 11; j <= 21; ++j) EXPECT_EQ(f.s.DiagramPos[1][j], 100) << j;
}

TEST(FlexuralDiagram, ZeroLengthSegmentsKeepTheirStartValue) {
    Fixture f;
    f.s.FlexTurnDist = 0;
    f.s.RightExtLength = 0;
    f.s.RailForce[3] = 0;
    f.s.RailDisp[3] = 0;
    BuildFlexuralDiagram(f.session, 1);
    for (int j = 32; j <= 51; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(f.s.DiagramPos[1][j], 1100);
        EXPECT_TRUE(std::isfinite(f.Force(1, j)));
        EXPECT_TRUE(std::isfinite(f.Disp(1, j)));
    }
    for (double v : f.s.DiagramForce[1]) ASSERT_FALSE(std::isnan(v));
    EXPECT_EQ(f.sink.Lines()[3],
              " 拐点2     "
              "LK=+0.000                 "
              "P3=0.000                "
              "Y3=0.000                    ");
    EXPECT_EQ(f.sink.Lines()[4],
              " 右延伸    "
              "L01= +0.000               "
              "0.000                   "
              "0.000                       ");
}

TEST(FlexuralDiagram, PointsBeforeTheFarEndAreDrawnButNotStored) {
    // A left zone of negative length puts points 2..21 before position 0,
    // where no slot is: they keep their positions and store no value.
    Fixture f;
    f.s.LeftExtLength = -300;
    BuildFlexuralDiagram(f.session, 1);
    EXPECT_EQ(f.s.DiagramPos[1][6], -150);
    EXPECT_EQ(ForceAt(f.s, 1, -150), 0);
    EXPECT_EQ(DispAt(f.s, 1, -150), 0);
    // The span beyond position 0 is stored as usual.
    EXPECT_DOUBLE_EQ(f.s.DiagramPos[1][31], 700);
    EXPECT_NEAR(ForceAt(f.s, 1, 700), -500, 1e-9);
    EXPECT_EQ(f.sink.Lines().size(), 5u);
}

TEST(FlexuralDiagram, OnlyTheRowOfTheCaseHoldsData) {
    Fixture f;
    BuildFlexuralDiagram(f.session, 1);
    BuildFlexuralDiagram(f.session, 2);
    ASSERT_EQ(f.s.DiagramPos.size(), 3u);
    for (double v : f.s.DiagramPos[1]) EXPECT_EQ(v, 0);
    for (double v : f.s.DiagramForce[1]) EXPECT_EQ(v, 0);
    EXPECT_EQ(f.s.DiagramPos[2][51], 1450);
    // Slots reach the rounded total length.
    EXPECT_GE(f.s.DiagramForce[2].size(), 1451u);
}

}  // namespace
}  // namespace cwr
