#pragma once
// Force and displacement diagrams of a solved expansion case: 20 points per
// span and 10 per extension zone, each stored at its whole-centimetre
// position, and one report row per key point.
#include "state/session.h"

namespace cwr {

// Ordinary layout: every span fixed at its left end ("A--OA--0"). Row c of
// the diagram arrays; 2n + 3 key-point rows.
void BuildForceDiagram(Session& session, int c);

// Two spans, both movable bearings on the middle pier ("A--OO--A"): the
// single-span solution mirrored about node 2. Seven key-point rows.
void BuildForceDiagramMovablePier(Session& session, int c);

// Two spans, both fixed bearings on the middle pier ("O--AA--O"): straight
// spans without turning points. Five key-point rows.
void BuildForceDiagramFixedPier(Session& session, int c);

}  // namespace cwr
