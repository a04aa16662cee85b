#include "flexural/flexural_chain.h"

#include <cmath>

#include "base/round_index.h"
#include "flexural/top_flange_table.h"

namespace cwr {

double FlexTwoEF(const AnalysisState& s) {
    return 2 * (s.ElasticModulusE * s.RailAreaF);
}

void FlexChainHead(AnalysisState& s) {
    const double twoEF = FlexTwoEF(s);
    const double n = s.LeftExtLength;
    const double L1 = s.LocoLengthL1;
    double& F1 = s.RailForce[1];
    double& Y1 = s.RailDisp[1];
    F1 = s.ResistanceP * n;
    Y1 = s.ResistanceP * (n * n) / twoEF;
    s.RailForce[2] = F1 - s.LocoLoadP1 * L1;
    s.RailDisp[2] = Y1 + (F1 + s.RailForce[2]) * L1 / twoEF;
}

void FlexChainToTurn(AnalysisState& s, double x) {
    const double F2 = s.RailForce[2];
    const double zone3 = s.SpanLength - s.LocoLengthL1 - x;
    s.FlexTurnDist = x;
    s.FlexTurnForce = F2 - s.TenderLoadP2 * zone3;
    s.FlexTurnDisp = s.RailDisp[2] + (F2 + s.FlexTurnForce) * zone3 / FlexTwoEF(s);
}

void FlexChainTail(AnalysisState& s) {
    const double twoEF = FlexTwoEF(s);
    const double x = s.FlexTurnDist;
    const double Fx = s.FlexTurnForce;
    double& F3 = s.RailForce[3];
    F3 = Fx + s.TenderLoadP2 * x;
    s.RailDisp[3] = s.FlexTurnDisp + (Fx + F3) * x / twoEF;
    s.RightExtLength = std::fabs(F3 / s.ResistanceP);
    s.EndMismatch = s.RailDisp[3] + F3 * s.RightExtLength / twoEF;
}

double FlexTarget(const AnalysisState& s, int K, double o) {
    const double atA = s.FlangeDispTable[RoundIndex(kFlangeGridStep * (K - 1))];
    const double atB = s.FlangeDispTable[RoundIndex(kFlangeGridStep * K)];
    return 0.1 * (atA + (atB - o * atA) / kFlangeGridStep);
}

}  // namespace cwr
