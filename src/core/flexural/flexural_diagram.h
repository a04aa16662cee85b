#pragma once
#include "state/session.h"

namespace cwr {

// Points of a flexural diagram: 11 in the left extension zone, 10 in each of
// the four other segments.
constexpr int kFlexDiagramPoints = 51;

// Turns the solved chain into row c of the diagram arrays (51 points, force and
// displacement stored at the whole-centimetre slot of each point) and prints
// the five key-point rows: left far end, left support, right support, turning
// point, right far end.
void BuildFlexuralDiagram(Session& session, int c);

}  // namespace cwr
