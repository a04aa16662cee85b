// Force diagrams: point count and positions, slots by whole centimetre, the
// key-point rows, the mirrored two-span layouts and degenerate segments.
#include "diagrams/force_diagram.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/round_index.h"
#include "cases/expansion_stages.h"
#include "constants/study_defaults.h"
#include "diagrams/diagram_points.h"
#include "state/apply_constants.h"
#include "test_session.h"

namespace cwr {
namespace {

struct Diagram : TestSession {
    void Dimension(int upper) {
        s.RailForce = Redim(upper);
        s.RailDisp = Redim(upper);
        s.TurnPointDist = Redim(upper);
        s.TurnPointForce = Redim(upper);
        s.TurnPointDisp = Redim(upper);
    }
    // Solves spans x spanLength with the given constants.
    void Solve(double spans, double spanLength, const StudyDefaults& d) {
        ApplyStudyDefaults(s, d);
        s.SpanCount = spans;
        s.SpanLength = spanLength;
        const int n = static_cast<int>(spans);
        const ExpansionResult r = SolveExpansion(EqualSpanBridge(s, n, spanLength));
        ASSERT_EQ(r.outcome, ExpansionOutcome::kSolved);
        StoreExpansionSolution(s, r.solution, std::max(n + 1, 3));
    }
    // The two-span layouts solve one span of half the span length.
    void SolveHalfOfTwoSpans(double spanLength) {
        Solve(1, spanLength / 2, kBearingLayoutDefaults);
        s.SpanCount = 2;
        s.SpanLength = spanLength;
    }
    const std::vector<std::string>& Lines() const { return sink.Lines(); }
    double Pos(int c, int j) const { return s.DiagramPos[c][j]; }
};

std::string Field(const std::string& line, size_t from, size_t width) {
    // Fields are counted in characters; the CJK labels are 3 bytes each.
    size_t byte = 0;
    for (size_t chars = 0; chars < from; ++chars) {
        byte += (static_cast<unsigned char>(line[byte]) >= 0xE0) ? 3 : 1;
    }
    size_t end = byte;
    for (size_t chars = 0; chars < width && end < line.size(); ++chars) {
        end += (static_cast<unsigned char>(line[end]) >= 0xE0) ? 3 : 1;
    }
    return line.substr(byte, end - byte);
}

TEST(BuildForceDiagram, FiveSpansGive121PointsAnd13RowsInOrder) {
    Diagram d;
    d.Solve(5, 3200, kSpanCountDefaults);
    d.session.report.Clear();
    BuildForceDiagram(d.session, 2);

    const char* labels[] = {" 左延伸", " 支座1", " 拐点1", " 支座2", " 拐点2", " 支座3", " 拐点3",
                            " 支座4",  " 拐点4", " 支座5", " 拐点5", " 支座6", " 右延伸"};
    ASSERT_EQ(d.Lines().size(), 13u);
    for (size_t r = 0; r < 13; ++r) EXPECT_EQ(d.Lines()[r].rfind(labels[r], 0), 0u) << r;
    // Node rows state the distance from node 1, one span length further each.
    const char* nodes[] = {"L1=0.000                  ", "L2=3200.000               ",
                           "L3=6400.000               ", "L4=9600.000               ",
                           "L5=12800.000              ", "L6=16000.000              "};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Field(d.Lines()[1 + 2 * i], 9, 26), nodes[i]);
    // Both far ends show zero force and displacement.
    EXPECT_EQ(Field(d.Lines()[0], 34, 24), "0.000                   ");
    EXPECT_EQ(Field(d.Lines()[0], 58, 28), "0.000                       ");
    EXPECT_EQ(Field(d.Lines()[12], 34, 52),
              "0.000                   "
              "0.000                       ");
    EXPECT_EQ(Field(d.Lines()[12], 8, 26), "L01= +2549.194            ");
    EXPECT_EQ(Field(d.Lines()[2], 9, 26), "Lk1= +601.684             ");

    // Point j of row 2: 121 points from the far end of the left zone.
    ASSERT_EQ(d.s.DiagramPos.size(), 3u);
    ASSERT_EQ(d.s.DiagramPos[2].size(), 122u);
    EXPECT_EQ(d.Pos(2, 1), 0);
    EXPECT_EQ(d.s.DiagramForce[2][0], 0);
    EXPECT_EQ(d.s.DiagramDisp[2][0], 0);
    const double zone = d.s.LeftExtLength;
    EXPECT_DOUBLE_EQ(d.Pos(2, 11), zone);
    EXPECT_DOUBLE_EQ(d.Pos(2, 21), zone + d.s.TurnPointDist[1]);
    EXPECT_DOUBLE_EQ(d.Pos(2, 111), zone + 16000);
    EXPECT_NEAR(d.Pos(2, 121), zone + 16000 + d.s.RightExtLength, 1e-9);
    // Positions grow along the rail, and each point's values sit at its slot.
    for (int j = 2; j <= 121; ++j) EXPECT_GT(d.Pos(2, j), d.Pos(2, j - 1)) << j;
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 2, d.Pos(2, 11)), d.s.RailForce[1]);
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 2, d.Pos(2, 21)), d.s.TurnPointForce[1]);
    EXPECT_DOUBLE_EQ(DispAt(d.s, 2, d.Pos(2, 31)), d.s.RailDisp[2]);
    EXPECT_NEAR(ForceAt(d.s, 2, d.Pos(2, 121)), 0, 1e-6);
    // The other cases' rows hold nothing.
    for (int c = 0; c < 2; ++c) {
        for (double v : d.s.DiagramPos[c]) EXPECT_EQ(v, 0);
        for (double v : d.s.DiagramForce[c]) EXPECT_EQ(v, 0);
    }
}

TEST(BuildForceDiagram, PointsOnTheSameCentimetreKeepTheLaterValue) {
    Diagram d;
    d.s.SpanCount = 1;
    d.s.SpanLength = 100;
    d.s.LeftExtLength = 3;  // zone points 0.3 cm apart
    d.s.RightExtLength = 50;
    d.s.TwoEF = 2760000000.0;
    d.Dimension(2);
    d.s.RailForce[1] = 300;
    d.s.RailDisp[1] = 0.003;
    d.s.TurnPointDist[1] = 40;
    d.s.TurnPointForce[1] = 1000;
    d.s.RailForce[2] = -2000;
    BuildForceDiagram(d.session, 1);
    // Points 2 (0.3 cm) and 3 (0.6 cm) round to slots 0 and 1; point 1 (0 cm)
    // was overwritten at slot 0 by point 2.
    EXPECT_EQ(RoundIndex(d.Pos(1, 2)), 0);
    EXPECT_DOUBLE_EQ(d.s.DiagramForce[1][0], 30);
    // The far-end row was printed before point 2 overwrote the slot.
    EXPECT_EQ(Field(d.Lines()[0], 34, 24), "0.000                   ");
}

TEST(BuildForceDiagram, AZeroLengthSegmentTakesItsStartValueEverywhere) {
    Diagram d;
    d.s.SpanCount = 1;
    d.s.SpanLength = 100;
    d.s.LeftExtLength = 50;
    d.s.RightExtLength = 0;  // no right zone
    d.Dimension(2);
    d.s.RailForce[1] = 3200;
    d.s.RailDisp[1] = 0.01;
    d.s.TurnPointDist[1] = 0;  // turning point on node 1
    d.s.TurnPointForce[1] = 3200;
    d.s.TurnPointDisp[1] = 0.01;
    d.s.RailForce[2] = -3600;
    d.s.RailDisp[2] = 0.02;
    BuildForceDiagram(d.session, 1);
    for (int j = 12; j <= 21; ++j) {
        EXPECT_DOUBLE_EQ(d.Pos(1, j), 50) << j;
    }
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 1, 50), 3200);
    for (int j = 32; j <= 41; ++j) EXPECT_DOUBLE_EQ(d.Pos(1, j), 150) << j;
    // The right zone's points all carry the node's values; nothing is NaN.
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 1, 150), -3600);
    EXPECT_DOUBLE_EQ(DispAt(d.s, 1, 150), 0.02);
    for (const auto& line : d.Lines()) EXPECT_EQ(line.find("NaN"), std::string::npos) << line;
    EXPECT_EQ(Field(d.Lines()[2], 9, 26), "Lk1= +0.000               ");
}

TEST(BuildForceDiagram, ALastPointRoundingPastTheDiagramLengthIsKept) {
    // (L0 + L) + Lr is exactly 7918.5 and rounds to 7918; the last point lies
    // a hair beyond and rounds to 7919.
    Diagram d;
    d.s.SpanCount = 1;
    d.s.SpanLength = 4000;
    d.s.LeftExtLength = 1048.488;
    d.s.RightExtLength = 2870.012;
    d.Dimension(2);
    d.s.TurnPointDist[1] = 1000;
    d.s.RailForce[2] = -183680.768;
    d.s.RailDisp[2] = 0.25;
    ASSERT_EQ(RoundIndex((1048.488 + 4000.0) + 2870.012), 7918);
    BuildForceDiagram(d.session, 1);
    const double last = d.Pos(1, 41);
    ASSERT_EQ(RoundIndex(last), 7919);
    EXPECT_GE(d.s.DiagramForce[1].size(), 7920u);
    // The far-end row reads the last point from its own slot.
    const SegmentSteps zone = BeginSegment(2870.012, 10);
    EXPECT_EQ(ForceAt(d.s, 1, last), SegmentValue(zone, -183680.768, 0, 10));
    EXPECT_EQ(d.Lines().back().find(" 右延伸    L01= +2870.012"), 0u);
}

TEST(BuildForceDiagramMovablePier, MirrorsTheHalfSpanSolutionOverTwoSpans) {
    Diagram d;
    d.SolveHalfOfTwoSpans(1600);
    const double f1 = d.s.RailForce[1];
    const double y1 = d.s.RailDisp[1];
    d.s.RailForce[3] = 99;  // whatever the stages left there is replaced
    BuildForceDiagramMovablePier(d.session, 2);

    ASSERT_EQ(d.Lines().size(), 7u);
    const char* labels[] = {" 左延伸", " 支座1", " 拐点1", " 支座2", " 拐点2", " 支座3", " 右延伸"};
    for (size_t r = 0; r < 7; ++r) EXPECT_EQ(d.Lines()[r].rfind(labels[r], 0), 0u) << r;
    EXPECT_EQ(Field(d.Lines()[6], 8, 26), "L0= +403.450              ");
    EXPECT_EQ(Field(d.Lines()[0], 8, 26), "L0= -403.450              ");
    EXPECT_EQ(Field(d.Lines()[4], 9, 26), Field(d.Lines()[2], 9, 26).replace(2, 1, "2"));

    EXPECT_EQ(d.s.RailForce[3], f1);
    EXPECT_EQ(d.s.RailDisp[3], y1);
    EXPECT_EQ(d.s.TurnPointDist[2], d.s.TurnPointDist[1]);
    // Force symmetric, displacement antisymmetric about node 2.
    const double zone = d.s.LeftExtLength;
    const double end = 2 * zone + 2 * 1600;
    EXPECT_NEAR(d.Pos(2, 61), end, 1e-9);
    for (int j = 1; j <= 30; ++j) {
        SCOPED_TRACE(j);
        const double left = d.Pos(2, j);
        const double right = d.Pos(2, 62 - j);
        EXPECT_NEAR(left + right, end, 1e-6);
        EXPECT_NEAR(ForceAt(d.s, 2, left), ForceAt(d.s, 2, right), 1e-6);
        EXPECT_NEAR(DispAt(d.s, 2, left), -DispAt(d.s, 2, right), 1e-12);
    }
}

TEST(BuildForceDiagramFixedPier, StraightNegatedSpansWithFiveRows) {
    Diagram d;
    d.SolveHalfOfTwoSpans(1600);
    const double f1 = d.s.RailForce[1];
    const double f2 = d.s.RailForce[2];
    const double y1 = d.s.RailDisp[1];
    BuildForceDiagramFixedPier(d.session, 3);

    ASSERT_EQ(d.Lines().size(), 5u);
    const char* labels[] = {" 左延伸", " 支座1", " 支座2", " 支座3", " 右延伸"};
    for (size_t r = 0; r < 5; ++r) EXPECT_EQ(d.Lines()[r].rfind(labels[r], 0), 0u) << r;
    EXPECT_EQ(d.s.RailForce[3], f1);
    EXPECT_EQ(d.s.RailDisp[3], y1);
    const double zone = d.s.LeftExtLength;
    EXPECT_DOUBLE_EQ(d.Pos(3, 31), zone + 1600);
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 3, zone), -f1);
    EXPECT_DOUBLE_EQ(DispAt(d.s, 3, zone), -y1);
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 3, d.Pos(3, 31)), -f2);
    // Node 3 mirrors node 1: same force, opposite displacement.
    EXPECT_DOUBLE_EQ(ForceAt(d.s, 3, d.Pos(3, 51)), -f1);
    EXPECT_DOUBLE_EQ(DispAt(d.s, 3, d.Pos(3, 51)), y1);
    // Spans are straight: 20 equal steps of L / 20.
    for (int j = 12; j <= 31; ++j) EXPECT_NEAR(d.Pos(3, j) - d.Pos(3, j - 1), 80, 1e-9) << j;
}

}  // namespace
}  // namespace cwr
