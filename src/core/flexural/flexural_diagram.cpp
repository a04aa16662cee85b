#include "flexural/flexural_diagram.h"

#include "base/round_index.h"
#include "diagrams/diagram_points.h"
#include "report/number_format.h"

namespace cwr {
namespace {

// One straight segment of the diagram, ten steps from (force, displacement)
// a to b.
struct Segment {
    double startPos;
    double forceA, forceB;
    double dispA, dispB;
};

// Points firstPoint+1 .. firstPoint+10 of a segment of the given length;
// returns the position of the last one.
double FillSegment(AnalysisState& s, int c, int firstPoint, double length, const Segment& seg) {
    const SegmentSteps steps = BeginSegment(length, 10);
    double pos = seg.startPos;
    for (int m = 1; m <= 10; ++m) {
        pos = seg.startPos + steps.step * m;
        StorePoint(s, c, firstPoint + m, pos, SegmentValue(steps, seg.forceA, seg.forceB, m),
                   SegmentValue(steps, seg.dispA, seg.dispB, m));
    }
    return pos;
}

std::string Fixed(double v) {
    return FormatFixed(v);
}

void PrintRow(Session& session, const std::string& label, int labelWidth, const std::string& dist,
              const std::string& force, const std::string& disp) {
    ReportLine(session, PadRight(label, labelWidth) + PadRight(dist, 26) + PadRight(force, 24) +
                            PadRight(disp, 28));
}

}  // namespace

void BuildFlexuralDiagram(Session& session, int c) {
    AnalysisState& s = session.state;
    const double n = s.LeftExtLength;
    const double L = s.SpanLength;
    const double L1 = s.LocoLengthL1;
    const double x = s.FlexTurnDist;
    const double l = s.RightExtLength;
    const double F1 = s.RailForce[1], Y1 = s.RailDisp[1];
    const double F2 = s.RailForce[2], Y2 = s.RailDisp[2];
    const double F3 = s.RailForce[3], Y3 = s.RailDisp[3];
    const double Fx = s.FlexTurnForce, Yx = s.FlexTurnDisp;

    RedimDiagram(s, c, kFlexDiagramPoints, RoundIndex(((n + L) + x) + l));

    // Left extension zone: points 1..11, from the far end to the left support.
    const SegmentSteps zone = BeginSegment(n, 10);
    for (int j = 1; j <= 11; ++j) {
        const int m = j - 1;
        const double p = zone.step * m;
        StorePoint(s, c, j, p, SegmentValue(zone, 0, F1, m), SegmentValue(zone, 0, Y1, m));
        if (j == 1)
            PrintRow(session, " 左延伸", 8, "L0= -" + Fixed(n), Fixed(ForceAt(s, c, p)),
                     Fixed(DispAt(s, c, p)));
        if (j == 11)
            PrintRow(session, " 支座1", 9, "L11=" + Fixed(p - n), "P1=" + Fixed(ForceAt(s, c, p)),
                     "Y1=" + Fixed(DispAt(s, c, p)));
    }

    // Locomotive zone: points 12..21 all carry the values at its end.
    const SegmentSteps loco = BeginSegment(L1, 10);
    for (int m = 1; m <= 10; ++m) StorePoint(s, c, 11 + m, n + loco.step * m, F2, Y2);

    // Rest of the span, drawn up to the right support with the turning-point values.
    double p = FillSegment(s, c, 21, L - L1, {n + L1, F2, Fx, Y2, Yx});
    PrintRow(session, " 支座2", 9, "L22=" + Fixed(p - n), "PK=" + Fixed(ForceAt(s, c, p)),
             "YK=" + Fixed(DispAt(s, c, p)));

    // Past the turning point, drawn beyond the right support.
    FillSegment(s, c, 31, x, {n + L, Fx, F3, Yx, Y3});
    PrintRow(session, " 拐点2", 9, "LK=+" + Fixed(x), "P3=" + Fixed(F3), "Y3=" + Fixed(Y3));

    // Right extension zone, down to zero at its far end.
    p = FillSegment(s, c, 41, l, {(n + L) + x, F3, 0, Y3, 0});
    PrintRow(session, " 右延伸", 8, "L01= +" + Fixed(l), Fixed(ForceAt(s, c, p)),
             Fixed(DispAt(s, c, p)));
}

}  // namespace cwr
