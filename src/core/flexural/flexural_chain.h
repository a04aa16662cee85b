#pragma once
// The rail chain of a loaded span, passed from the far end of the left
// extension zone (force and displacement zero) through the locomotive zone,
// the span up to the turning point, the stretch past it and the right
// extension zone. Each displacement step is the mean force of a zone times its
// length over 2EF. Every value is left in the analysis state.
#include "state/analysis_state.h"

namespace cwr {

// 2EF of the two rails from E and F.
double FlexTwoEF(const AnalysisState& s);

// F1, Y1 (end of the left extension zone, length LeftExtLength) and
// F2, Y2 (end of the locomotive zone).
void FlexChainHead(AnalysisState& s);

// Fx, Yx at the turning point x cm before the end of the span stretch; stores x
// in FlexTurnDist.
void FlexChainToTurn(AnalysisState& s, double x);

// F3, Y3 past the turning point, the right extension zone l = |F3 / P| and the
// displacement R left at its far end (EndMismatch).
void FlexChainTail(AnalysisState& s);

// Target displacement (cm) for grid index K and offset o, derived from the
// top-flange table: the offset scales the entry at the cell start inside the
// difference, which is not a linear interpolation across the cell.
double FlexTarget(const AnalysisState& s, int K, double o);

}  // namespace cwr
