#pragma once
// What the force-diagram builders share: the diagram arrays of one case, the
// straight segments between key points, and the key-point rows of the report.
#include <string>

#include "state/session.h"

namespace cwr {

// Re-dimensions DiagramPos to (0..c, 0..pointUpper) and DiagramForce and
// DiagramDisp to (0..c, 0..lengthUpper + 1): one slot more than the rounded
// diagram length, because the last point can round one slot past it. Only
// row c is given storage; the rows of other cases are left empty.
void RedimDiagram(AnalysisState& s, int c, int pointUpper, int lengthUpper);

// A straight segment of the diagram divided into equal steps.
struct SegmentSteps {
    double length;
    double step;  // length / number of steps
};

// A segment of the given length divided into the given number of steps.
SegmentSteps BeginSegment(double length, int steps);

// Value at point m of the segment, from a to b. A segment of zero length
// keeps its start value at every point.
double SegmentValue(const SegmentSteps& segment, double a, double b, int m);

// Stores point j of row c: its position, then force and displacement at the
// whole-centimetre slot of the position.
void StorePoint(AnalysisState& s, int c, int j, double pos, double force, double disp);

// Force and displacement stored at the slot of a position (0 where none is).
double ForceAt(const AnalysisState& s, int c, double pos);
double DispAt(const AnalysisState& s, int c, double pos);

// Key-point rows; each prints the values stored at the slot of pos.
void PrintLeftFarEndRow(Session& session, int c, double pos);
void PrintNodeRow(Session& session, int c, int node, double pos);
void PrintTurningPointRow(Session& session, int c, int span, double pos);
// zoneText is "L01= +" for the ordinary layout, "L0= +" for the symmetric ones.
void PrintRightFarEndRow(Session& session, int c, double pos, const std::string& zoneText,
                         double zoneLength);

}  // namespace cwr
