#pragma once
// The rail chain of a loaded span, passed from the far end of the left
// extension zone (force and displacement zero) through the locomotive zone,
// the span up to the turning point, the stretch past it and the right
// extension zone. Each displacement step is the mean force of a zone times its
// length over 2EF. The chain is a value of its own; the flexural case copies
// the solution into the analysis state.
#include "state/analysis_state.h"

namespace cwr {

// The loaded span, its track and train.
struct FlexuralSpan {
    double spanLength;         // L, cm
    double locoLengthL1;       // cm
    double resistanceP;        // N/cm, track ahead of and behind the train
    double locoLoadP1;         // N/cm along the locomotive
    double tenderLoadP2;       // N/cm along the rest of the span
    double twoEF;              // N, 2 x E x F of the rails
    const Array& flangeTable;  // top-flange displacement of section x, x = 0..L
};

// The span of the data in the state, with its top-flange table.
FlexuralSpan FlexuralSpanOf(const AnalysisState& s);

// One trial of the chain: n is the left extension length, x the distance of
// the turning point before the end of the span stretch.
struct FlexChain {
    double leftExtLength = 0;                          // n
    double F1 = 0, Y1 = 0;                             // end of the left extension zone
    double F2 = 0, Y2 = 0;                             // end of the locomotive zone
    double turnDist = 0, turnForce = 0, turnDisp = 0;  // x, Fx, Yx
    double F3 = 0, Y3 = 0;                             // past the turning point
    double rightExtLength = 0;                         // l = |F3 / P|
    double endMismatch = 0;   // R, the displacement left at the far end of the right zone
    double flangeTarget = 0;  // target displacement of the section tried last
    int gridOffset = 0;       // 1-cm offset past the grid section (stage 3)
    double extLengthLow = 0;  // bracket of n left by the scan and the bisection
    double extLengthHigh = 0;
};

// F1, Y1 and F2, Y2 for chain.leftExtLength.
void FlexChainHead(const FlexuralSpan& span, FlexChain& chain);

// Fx, Yx at the turning point x cm before the end of the span stretch.
void FlexChainToTurn(const FlexuralSpan& span, FlexChain& chain, double x);

// F3, Y3 past the turning point, the right extension zone and R.
void FlexChainTail(const FlexuralSpan& span, FlexChain& chain);

// Target displacement (cm) for grid index K and offset o, derived from the
// top-flange table: the offset scales the entry at the cell start inside the
// difference, which is not a linear interpolation across the cell.
double FlexTarget(const FlexuralSpan& span, int K, double o);

// Puts the chain into the state for the diagram and the report: RailForce and
// RailDisp 1..3, the turning point, the extension zones and R.
void StoreFlexChain(AnalysisState& s, const FlexChain& chain);

}  // namespace cwr
