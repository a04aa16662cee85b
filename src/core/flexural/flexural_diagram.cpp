#include "flexural/flexural_diagram.h"

#include "base/round_index.h"
#include "report/number_format.h"

namespace cwr {
namespace {

// One straight segment of the diagram: from (force, displacement) a to b over
// SegmentLength, points spaced SegmentStep apart.
struct Segment {
    double startPos;
    double forceA, forceB;
    double dispA, dispB;
};

// Value of the m-th point; a segment of length zero keeps its start value
// everywhere instead of dividing zero by zero.
double Interpolate(const AnalysisState& s, double a, double b, int m) {
    if (s.SegmentLength == 0) return a;
    return a + (b - a) * s.SegmentStep * m / s.SegmentLength;
}

// Stores point j (position, then force, then displacement); returns its position.
double StorePoint(AnalysisState& s, int c, int j, double pos, double force, double disp) {
    s.DiagramPos[c][j] = pos;
    s.DiagramForce[c][RoundIndex(pos)] = force;
    s.DiagramDisp[c][RoundIndex(pos)] = disp;
    return pos;
}

void SetSegment(AnalysisState& s, double length) {
    s.SegmentLength = length;
    s.SegmentStep = length / 10;
}

// Points firstPoint+1 .. firstPoint+10 of an interpolated segment; returns the
// position of the last one.
double FillSegment(AnalysisState& s, int c, int firstPoint, const Segment& seg) {
    double pos = seg.startPos;
    for (int m = 1; m <= 10; ++m) {
        pos = StorePoint(s, c, firstPoint + m, seg.startPos + s.SegmentStep * m,
                         Interpolate(s, seg.forceA, seg.forceB, m),
                         Interpolate(s, seg.dispA, seg.dispB, m));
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

double ForceAt(const AnalysisState& s, int c, double pos) {
    return s.DiagramForce[c][RoundIndex(pos)];
}
double DispAt(const AnalysisState& s, int c, double pos) {
    return s.DiagramDisp[c][RoundIndex(pos)];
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

    // One spare slot: the last point, at its own rounded position, may round
    // one centimetre past the rounded total length.
    const int slots = RoundIndex(((n + L) + x) + l) + 1;
    s.DiagramForce = Redim2(c, slots);
    s.DiagramDisp = Redim2(c, slots);
    s.DiagramPos = Redim2(c, kFlexDiagramPoints);

    // Left extension zone: points 1..11, from the far end to the left support.
    SetSegment(s, n);
    for (int j = 1; j <= 11; ++j) {
        const int m = j - 1;
        const double p = StorePoint(s, c, j, s.SegmentStep * m, Interpolate(s, 0, F1, m),
                                    Interpolate(s, 0, Y1, m));
        if (j == 1)
            PrintRow(session, " 左延伸", 8, "L0= -" + Fixed(n), Fixed(ForceAt(s, c, p)),
                     Fixed(DispAt(s, c, p)));
        if (j == 11)
            PrintRow(session, " 支座1", 9, "L11=" + Fixed(p - n), "P1=" + Fixed(ForceAt(s, c, p)),
                     "Y1=" + Fixed(DispAt(s, c, p)));
    }

    // Locomotive zone: points 12..21 all carry the values at its end.
    SetSegment(s, L1);
    for (int m = 1; m <= 10; ++m) StorePoint(s, c, 11 + m, n + s.SegmentStep * m, F2, Y2);

    // Rest of the span, drawn up to the right support with the turning-point values.
    SetSegment(s, L - L1);
    double p = FillSegment(s, c, 21, {n + L1, F2, Fx, Y2, Yx});
    PrintRow(session, " 支座2", 9, "L22=" + Fixed(p - n), "PK=" + Fixed(ForceAt(s, c, p)),
             "YK=" + Fixed(DispAt(s, c, p)));

    // Past the turning point, drawn beyond the right support.
    SetSegment(s, x);
    FillSegment(s, c, 31, {n + L, Fx, F3, Yx, Y3});
    PrintRow(session, " 拐点2", 9, "LK=+" + Fixed(x), "P3=" + Fixed(F3), "Y3=" + Fixed(Y3));

    // Right extension zone, down to zero at its far end.
    SetSegment(s, l);
    p = FillSegment(s, c, 41, {(n + L) + x, F3, 0, Y3, 0});
    PrintRow(session, " 右延伸", 8, "L01= +" + Fixed(l), Fixed(ForceAt(s, c, p)),
             Fixed(DispAt(s, c, p)));
}

}  // namespace cwr
