#pragma once
// The shared values of every computation: study inputs, study constants, the
// solution of the current case, its diagram and the per-case summary.
// Lengths in cm, forces in N, displacements in cm unless a comment says otherwise.
// An unset value reads as 0; re-dimensioning an array gives fresh unset (0) elements.

#include <string>
#include <vector>

namespace cwr {

using Array = std::vector<double>;
using Array2 = std::vector<std::vector<double>>;  // indexed (row, column)

// Fresh array with indexes 0..upper, every element unset.
inline Array Redim(int upper) {
    return Array(upper < 0 ? 0 : static_cast<size_t>(upper) + 1, 0.0);
}

struct AnalysisState {
    // Study constants.
    double TempDiff = 0;      // degrees, printed only
    double ResistanceP0 = 0;  // N/cm, track on the embankment (extension zones)
    double ResistanceP = 0;   // N/cm, track on the bridge; ahead of the train in the flexural run
    double TwoEF = 0;         // N, axial stiffness of the two rails
    double BeamThermalStrain = 0;  // displacement per cm from a beam's fixed bearing
    double ElasticModulusE = 0;    // N/cm2
    double RailAreaF = 0;          // cm2

    // Bridge geometry of the case being computed.
    double SpanCount = 0;
    double SpanLength = 0;

    // Study inputs (written by the study-parameter dialog or the command line).
    double MaxSpanCount = 0;
    double TotalLength = 0;
    Array SpanCountList;  // entries 1..SpanCountCaseCount
    double SpanCountCaseCount = 0;
    double PickedTotalLength = 0;
    Array TotalLengthList;  // entries 1..TotalLengthCaseCount
    double TotalLengthCaseCount = 0;
    double FixedSpanCount = 0;
    double LayoutSpanCount = 0;
    double LayoutTotalLength = 0;
    std::vector<std::string> BearingLayoutLabel;  // entries 1..3
    Array BearingLayoutChosen;                    // entry k = 1 when layout k is ticked

    // Expansion solution (reused by the flexural stages).
    double LeftExtLength = 0;
    double RightExtLength = 0;
    Array RailForce;  // node k = left end of span k, k = 1..SpanCount+1
    Array RailDisp;
    Array TurnPointDist;  // from node k to the turning point of span k
    Array TurnPointForce;
    Array TurnPointDisp;
    double EndMismatch = 0;  // right-end compatibility residual of the last march
    double ExtLengthLow = 0;
    double ExtLengthHigh = 0;

    // Diagram of the last case.
    Array2 DiagramPos;    // (case, point): from the far end of the left extension zone
    Array2 DiagramForce;  // (case, whole-cm position)
    Array2 DiagramDisp;   // (case, whole-cm position)

    // Case summary, elements 1..number of cases.
    Array CaseKey;
    Array CaseRailForce;
    Array CaseSecondValue;

    // Flexural data.
    double BeamHeight = 0;
    double EquivUniformLoad = 0;
    double EquivInertia = 0;
    double LocoLoadP1 = 0;    // N/cm
    double TenderLoadP2 = 0;  // N/cm
    double LocoLengthL1 = 0;
    Array FlangeDispTable;  // top-flange displacement of section x, x = 0..SpanLength
    double FlexTurnDist = 0;
    double FlexTurnForce = 0;
    double FlexTurnDisp = 0;
};

}  // namespace cwr
