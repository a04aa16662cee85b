/*
 * Holds one case's diagram in three rows of the analysis state. DiagramPos lists the numbered
 * points' positions, while DiagramForce and DiagramDisp are indexed by the rounded
 * whole-centimetre slot of each position, so values are read back by position alone. Builders size
 * the rows with RedimDiagram, write each point through StorePoint, and the report rows and charts
 * read values back through ForceAt and DispAt.
 */
#include "diagrams/diagram_points.h"

#include "base/round_index.h"
#include "report/number_format.h"

namespace cwr {
namespace {

// Slots past the planned length are added as needed, up to this bound; a
// position beyond it (or before the far end of the left zone) is not stored.
constexpr int kMaxDiagramSlot = 1 << 24;

// A slot past the row's end grows the row, zero-filling the gap, so a last point rounding beyond
// the planned length is kept; a negative slot or one above kMaxDiagramSlot gives null and the
// values are dropped.
double* SlotFor(Array& row, double pos) {
    const int slot = RoundIndex(pos);
    if (slot < 0 || slot > kMaxDiagramSlot) return nullptr;
    if (static_cast<size_t>(slot) >= row.size()) row.resize(static_cast<size_t>(slot) + 1, 0.0);
    return &row[static_cast<size_t>(slot)];
}

// A case index outside the rows, a negative slot or a slot the row never reached reads as 0.
double ValueAt(const Array2& rows, int c, double pos) {
    const int slot = RoundIndex(pos);
    if (c < 0 || static_cast<size_t>(c) >= rows.size() || slot < 0) return 0;
    const Array& row = rows[static_cast<size_t>(c)];
    return static_cast<size_t>(slot) < row.size() ? row[static_cast<size_t>(slot)] : 0;
}

// Replacing the whole array drops every earlier case's row, so ForceAt and DispAt give 0 for those
// cases once another case is dimensioned.
Array2 RowsWithStorageAt(int c, int upper) {
    Array2 rows(static_cast<size_t>(c) + 1);
    rows[static_cast<size_t>(c)] = Redim(upper);
    return rows;
}

// A whole number in a label, without the blank of the plain form.
std::string Whole(int value) {
    return std::to_string(value);
}

std::string Row(const std::string& label, int labelWidth, const std::string& dist,
                const std::string& force, const std::string& disp) {
    return PadRight(label, labelWidth) + PadRight(dist, 26) + PadRight(force, 24) +
           PadRight(disp, 28);
}

}  // namespace

void RedimDiagram(AnalysisState& s, int c, int pointUpper, int lengthUpper) {
    s.DiagramForce = RowsWithStorageAt(c, lengthUpper + 1);
    s.DiagramDisp = RowsWithStorageAt(c, lengthUpper + 1);
    s.DiagramPos = RowsWithStorageAt(c, pointUpper);
}

SegmentSteps BeginSegment(double length, int steps) {
    return {length, length / steps};
}

// With step = length / steps this is a + (b - a) * m / steps: from 0 to 10 over 10 steps, point 3
// is 3. A zero length would give 0/0, hence the guard.
double SegmentValue(const SegmentSteps& segment, double a, double b, int m) {
    if (segment.length == 0) return a;
    return a + ((b - a) * segment.step * m) / segment.length;
}

// DiagramPos is indexed directly, so j must lie within the pointUpper given to RedimDiagram; two
// points rounding to one slot share it and the later wins.
void StorePoint(AnalysisState& s, int c, int j, double pos, double force, double disp) {
    s.DiagramPos[static_cast<size_t>(c)][static_cast<size_t>(j)] = pos;
    if (double* slot = SlotFor(s.DiagramForce[static_cast<size_t>(c)], pos)) *slot = force;
    if (double* slot = SlotFor(s.DiagramDisp[static_cast<size_t>(c)], pos)) *slot = disp;
}

double ForceAt(const AnalysisState& s, int c, double pos) {
    return ValueAt(s.DiagramForce, c, pos);
}

double DispAt(const AnalysisState& s, int c, double pos) {
    return ValueAt(s.DiagramDisp, c, pos);
}

void PrintLeftFarEndRow(Session& session, int c, double pos) {
    const AnalysisState& s = session.state;
    ReportLine(session, Row(" 左延伸", 8, "L0= -" + FormatFixed(s.LeftExtLength),
                            FormatFixed(ForceAt(s, c, pos)), FormatFixed(DispAt(s, c, pos))));
}

// The distance is measured from node 1, because positions start at the left zone's far end: with a
// zone of 7461 and pos 10661 it prints L2=3200.
void PrintNodeRow(Session& session, int c, int node, double pos) {
    const AnalysisState& s = session.state;
    const std::string k = Whole(node);
    ReportLine(session, Row(" 支座" + k, 9, "L" + k + "=" + FormatFixed(pos - s.LeftExtLength),
                            "P" + k + "=" + FormatFixed(ForceAt(s, c, pos)),
                            "Y" + k + "=" + FormatFixed(DispAt(s, c, pos))));
}

void PrintTurningPointRow(Session& session, int c, int span, double pos) {
    const AnalysisState& s = session.state;
    const std::string i = Whole(span);
    ReportLine(session, Row(" 拐点" + i, 9, "Lk" + i + "= +" + FormatFixed(s.TurnPointDist[span]),
                            "Pk" + i + "=" + FormatFixed(ForceAt(s, c, pos)),
                            "Yk" + i + "=" + FormatFixed(DispAt(s, c, pos))));
}

void PrintRightFarEndRow(Session& session, int c, double pos, const std::string& zoneText,
                         double zoneLength) {
    const AnalysisState& s = session.state;
    ReportLine(session, Row(" 右延伸", 8, zoneText + FormatFixed(zoneLength),
                            FormatFixed(ForceAt(s, c, pos)), FormatFixed(DispAt(s, c, pos))));
}

}  // namespace cwr
