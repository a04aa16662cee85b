/*
 * Evaluates the rail chain of a loaded span zone by zone. FlexuralSpanOf takes the span data and
 * 2EF from the state. FlexChainHead, FlexChainToTurn and FlexChainTail must run in that order on
 * one chain, each starting from the force and displacement the one before left in it.
 * StoreFlexChain copies a finished chain back into the state for the diagram and the report.
 */
#include "flexural/flexural_chain.h"

#include <cmath>

#include "base/round_index.h"
#include "flexural/top_flange_table.h"

namespace cwr {

FlexuralSpan FlexuralSpanOf(const AnalysisState& s) {
    return {s.SpanLength,     s.LocoLengthL1, s.ResistanceP,
            s.LocoLoadP1,     s.TenderLoadP2, 2 * (s.ElasticModulusE * s.RailAreaF),
            s.FlangeDispTable};
}

void FlexChainHead(const FlexuralSpan& span, FlexChain& c) {
    const double n = c.leftExtLength;
    const double L1 = span.locoLengthL1;
    c.F1 = span.resistanceP * n;
    // Y1 = P·n²/2EF, the zone's end forces 0 and F1 summed and times n over 2EF; with P = 1 N/cm,
    // n = 100 cm and 2EF = 1000 N this gives F1 = 100 N and Y1 = 10 cm.
    c.Y1 = span.resistanceP * (n * n) / span.twoEF;
    c.F2 = c.F1 - span.locoLoadP1 * L1;
    c.Y2 = c.Y1 + (c.F1 + c.F2) * L1 / span.twoEF;
}

void FlexChainToTurn(const FlexuralSpan& span, FlexChain& c, double x) {
    const double zone3 = span.spanLength - span.locoLengthL1 - x;
    c.turnDist = x;
    c.turnForce = c.F2 - span.tenderLoadP2 * zone3;
    c.turnDisp = c.Y2 + (c.F2 + c.turnForce) * zone3 / span.twoEF;
}

void FlexChainTail(const FlexuralSpan& span, FlexChain& c) {
    const double x = c.turnDist;
    const double Fx = c.turnForce;
    c.F3 = Fx + span.tenderLoadP2 * x;
    c.Y3 = c.turnDisp + (Fx + c.F3) * x / span.twoEF;
    c.rightExtLength = std::fabs(c.F3 / span.resistanceP);
    c.endMismatch = c.Y3 + c.F3 * c.rightExtLength / span.twoEF;
}

double FlexTarget(const FlexuralSpan& span, int K, double o) {
    const Array& table = span.flangeTable;
    // K = 1 reads the entries of sections 0 and 200.
    const double atA = table[RoundIndex(kFlangeGridStep * (K - 1))];
    const double atB = table[RoundIndex(kFlangeGridStep * K)];
    return 0.1 * (atA + (atB - o * atA) / kFlangeGridStep);
}

void StoreFlexChain(AnalysisState& s, const FlexChain& c) {
    s.LeftExtLength = c.leftExtLength;
    s.RailForce = {0, c.F1, c.F2, c.F3};
    s.RailDisp = {0, c.Y1, c.Y2, c.Y3};
    s.FlexTurnDist = c.turnDist;
    s.FlexTurnForce = c.turnForce;
    s.FlexTurnDisp = c.turnDisp;
    s.RightExtLength = c.rightExtLength;
    s.EndMismatch = c.endMismatch;
    s.ExtLengthLow = c.extLengthLow;
    s.ExtLengthHigh = c.extLengthHigh;
}

}  // namespace cwr
