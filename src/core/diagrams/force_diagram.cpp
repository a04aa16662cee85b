/*
 * Fills row c of the diagram arrays from a solved case's node and turning-point values,
 * interpolating straight between them: the left zone from its far end to node 1, each span in
 * pieces, then the right zone back to zero. Points follow one numbering in all three layouts,
 * 1..11 for the left zone, 20i-8..20i+11 for span i and 20n+12..20n+21 for the right zone. Each
 * key-point row is printed right after its point is stored, because the rows read their values
 * back from the diagram slots.
 */
#include "diagrams/force_diagram.h"

#include "base/round_index.h"
#include "diagrams/diagram_points.h"

namespace cwr {
namespace {

constexpr int kZoneSteps = 10;

// Left extension zone, points 1..11 from the far end (0) to node 1. With
// negate, force and displacement change sign.
void FillLeftZone(Session& session, int c, bool negateForce, bool negateDisp) {
    AnalysisState& s = session.state;
    const double zone = s.LeftExtLength;
    const SegmentSteps segment = BeginSegment(zone, kZoneSteps);
    for (int j = 1; j <= 11; ++j) {
        const int m = j - 1;
        const double pos = segment.step * m;
        const double force = SegmentValue(segment, 0, s.RailForce[1], m);
        const double disp = SegmentValue(segment, 0, s.RailDisp[1], m);
        StorePoint(s, c, j, pos, negateForce ? -force : force, negateDisp ? -disp : disp);
        if (j == 1) PrintLeftFarEndRow(session, c, pos);
        if (j == 11) PrintNodeRow(session, c, 1, pos);
    }
}

// One straight segment of steps points after the point firstJ - 1, from
// (force a, disp y) to (force b, disp z), starting at position start.
struct Segment {
    int firstJ;
    double start;
    double length;
    int steps;
    double forceFrom, forceTo, dispFrom, dispTo;
    bool negateForce = false;
    bool negateDisp = false;
};

// Fills the segment; returns the position of its last point.
double FillSegment(AnalysisState& s, int c, const Segment& g) {
    const SegmentSteps segment = BeginSegment(g.length, g.steps);
    double pos = g.start;
    for (int m = 1; m <= g.steps; ++m) {
        pos = g.start + segment.step * m;
        const double force = SegmentValue(segment, g.forceFrom, g.forceTo, m);
        const double disp = SegmentValue(segment, g.dispFrom, g.dispTo, m);
        StorePoint(s, c, g.firstJ + m - 1, pos, g.negateForce ? -force : force,
                   g.negateDisp ? -disp : disp);
    }
    return pos;
}

int SpanCountOf(const AnalysisState& s) {
    return RoundIndex(s.SpanCount);
}

}  // namespace

void BuildForceDiagram(Session& session, int c) {
    AnalysisState& s = session.state;
    const int n = SpanCountOf(s);
    const double spanLength = s.SpanLength;
    const double zone = s.LeftExtLength;
    // Left zone plus spans plus right zone, rounded: 7461 + 5 x 3200 + 7461 = 30922, so the force
    // and displacement rows get storage up to slot 30923.
    RedimDiagram(s, c, 20 * n + 21,
                 RoundIndex((zone + s.SpanCount * spanLength) + s.RightExtLength));
    FillLeftZone(session, c, false, false);
    for (int i = 1; i <= n; ++i) {
        const double spanStart = zone + (i - 1) * spanLength;
        const double turn = s.TurnPointDist[i];
        // For span 2 the first piece starts at zone + 3200 and fills points 32..41 up to the
        // turning point; the second fills 42..51 and ends at node 3.
        double pos = FillSegment(s, c,
                                 {20 * i - 9 + 1, spanStart, turn, kZoneSteps, s.RailForce[i],
                                  s.TurnPointForce[i], s.RailDisp[i], s.TurnPointDisp[i]});
        PrintTurningPointRow(session, c, i, pos);
        pos = FillSegment(
            s, c,
            {20 * i + 1 + 1, spanStart + turn, spanLength - turn, kZoneSteps, s.TurnPointForce[i],
             s.RailForce[i + 1], s.TurnPointDisp[i], s.RailDisp[i + 1]});
        PrintNodeRow(session, c, i + 1, pos);
    }
    const double pos =
        FillSegment(s, c,
                    {20 * n + 11 + 1, zone + s.SpanCount * spanLength, s.RightExtLength, kZoneSteps,
                     s.RailForce[n + 1], 0, s.RailDisp[n + 1], 0});
    PrintRightFarEndRow(session, c, pos, "L01= +", s.RightExtLength);
}

void BuildForceDiagramMovablePier(Session& session, int c) {
    AnalysisState& s = session.state;
    const int n = 2;
    const double spanLength = s.SpanLength;
    const double zone = s.LeftExtLength;
    // The right zone is taken as long as the left one, keeping the layout symmetric about node 2.
    RedimDiagram(s, c, 20 * n + 21, RoundIndex((zone + s.SpanCount * spanLength) + zone));
    FillLeftZone(session, c, false, false);

    // Span 1 as in the ordinary layout.
    const double turn1 = s.TurnPointDist[1];
    double pos = FillSegment(s, c,
                             {12, zone, turn1, kZoneSteps, s.RailForce[1], s.TurnPointForce[1],
                              s.RailDisp[1], s.TurnPointDisp[1]});
    PrintTurningPointRow(session, c, 1, pos);
    pos = FillSegment(s, c,
                      {22, zone + turn1, spanLength - turn1, kZoneSteps, s.TurnPointForce[1],
                       s.RailForce[2], s.TurnPointDisp[1], s.RailDisp[2]});
    PrintNodeRow(session, c, 2, pos);

    // The right half mirrors the left one.
    s.TurnPointForce[2] = s.TurnPointForce[1];
    s.TurnPointDisp[2] = s.TurnPointDisp[1];
    s.TurnPointDist[2] = s.TurnPointDist[1];
    s.RailForce[3] = s.RailForce[1];
    s.RailDisp[3] = s.RailDisp[1];

    // Span 2 backwards: its turning point lies s(2) before node 3.
    const double turn2 = s.TurnPointDist[2];
    // The first piece of span 2 is spanLength minus turn2 long, so its turning point sits turn2
    // before node 3; force keeps its sign while displacement is negated from here to the right far
    // end.
    Segment toTurn{32,
                   zone + 1 * spanLength,
                   spanLength - turn2,
                   kZoneSteps,
                   s.RailForce[2],
                   s.TurnPointForce[2],
                   s.RailDisp[2],
                   s.TurnPointDisp[2]};
    toTurn.negateDisp = true;
    pos = FillSegment(s, c, toTurn);
    PrintTurningPointRow(session, c, 2, pos);
    Segment toNode{42,
                   (zone + 2 * spanLength) - turn2,
                   turn2,
                   kZoneSteps,
                   s.TurnPointForce[2],
                   s.RailForce[3],
                   s.TurnPointDisp[2],
                   s.RailDisp[3]};
    toNode.negateDisp = true;
    pos = FillSegment(s, c, toNode);
    PrintNodeRow(session, c, 3, pos);

    Segment rightZone{52, zone + 2 * spanLength, zone, kZoneSteps, s.RailForce[3],
                      0,  s.RailDisp[3],         0};
    rightZone.negateDisp = true;
    pos = FillSegment(s, c, rightZone);
    PrintRightFarEndRow(session, c, pos, "L0= +", zone);
}

void BuildForceDiagramFixedPier(Session& session, int c) {
    AnalysisState& s = session.state;
    const int n = 2;
    // One straight piece of 20 steps per span covers the same point numbers as two 10-step halves:
    // span 1 fills 12..31, span 2 fills 32..51.
    constexpr int kSpanSteps = 20;
    const double spanLength = s.SpanLength;
    const double zone = s.LeftExtLength;
    RedimDiagram(s, c, 20 * n + 21, RoundIndex((zone + s.SpanCount * spanLength) + zone));
    // Force is negated over the whole diagram; displacement only from the left far end to node 2,
    // so the right half's displacement has the opposite sign.
    FillLeftZone(session, c, true, true);

    Segment span1{
        12,           zone, spanLength, kSpanSteps, s.RailForce[1], s.RailForce[2], s.RailDisp[1],
        s.RailDisp[2]};
    span1.negateForce = true;
    span1.negateDisp = true;
    double pos = FillSegment(s, c, span1);
    PrintNodeRow(session, c, 2, pos);

    // The right half mirrors the left one.
    s.RailForce[3] = s.RailForce[1];
    s.RailDisp[3] = s.RailDisp[1];

    Segment span2{32,
                  zone + spanLength,
                  spanLength,
                  kSpanSteps,
                  s.RailForce[2],
                  s.RailForce[3],
                  s.RailDisp[2],
                  s.RailDisp[3]};
    span2.negateForce = true;
    pos = FillSegment(s, c, span2);
    PrintNodeRow(session, c, 3, pos);

    Segment rightZone{52, zone + 2 * spanLength, zone, kZoneSteps, s.RailForce[3],
                      0,  s.RailDisp[3],         0};
    rightZone.negateForce = true;
    pos = FillSegment(s, c, rightZone);
    PrintRightFarEndRow(session, c, pos, "L0= +", zone);
}

}  // namespace cwr
