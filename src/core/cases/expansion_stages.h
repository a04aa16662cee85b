#pragma once
// The two stages that solve an expansion case: the scan over trial lengths of
// the left extension zone and the bisection of the last scan step. Both are
// functions of the bridge alone; the caller copies the solution where it is
// needed (the analysis state, for the diagram and the report).
#include <vector>

#include "state/analysis_state.h"

namespace cwr {

// The bridge of one expansion case: simply supported spans, each fixed at its
// left end, between two embankments.
struct ExpansionBridge {
    std::vector<double> spanLengths;  // cm, span k (1..n) at index k - 1; each its own length
    double resistanceP = 0;           // N/cm, track on the bridge
    double resistanceP0 = 0;          // N/cm, track on the embankments
    double twoEF = 0;                 // N, both rails
    double beamThermalStrain = 0;     // free strain of the beams
};

// n equal spans of spanLength with the constants in the state.
ExpansionBridge EqualSpanBridge(const AnalysisState& s, int spanCount, double spanLength);

// Rail force and displacement at every node and turning point of one march
// over the spans. Arrays are indexed as in the analysis state: node k = 1..n+1
// (left end of span k), turning point k = 1..n; element 0 is unused.
struct ExpansionSolution {
    double leftExtLength = 0;
    // Rail force at the right end over P0; signed after the scan, its
    // magnitude after the refinement.
    double rightExtLength = 0;
    Array railForce;
    Array railDisp;
    Array turnPointDist;  // from node k to the turning point of span k
    Array turnPointForce;
    Array turnPointDisp;
    double endMismatch = 0;  // right-end compatibility residual of the march
    double extLengthLow = 0;
    double extLengthHigh = 0;
};

enum class ExpansionOutcome {
    kSolved,
    kScanLimit,         // no admissible trial with a positive end mismatch up to the limit
    kBracketExhausted,  // the bisection bracket stopped narrowing before the tolerance
    kBisectionLimit,    // the bisection ran out of passes
};

struct ExpansionResult {
    ExpansionOutcome outcome = ExpansionOutcome::kSolved;
    // After the scan: the march of the first trial with a positive end
    // mismatch and the bracket of the last scan step. After the refinement:
    // the march of the solution (or of the last pass when it failed).
    ExpansionSolution solution;
};

// Scans the left extension length upwards in steps of 0.1 cm until a complete
// span march gives a positive end mismatch. Fails with kScanLimit when no
// trial up to the physical limit does (beyond it the rail at node 1 outruns
// every beam).
ExpansionResult ScanLeftExtension(const ExpansionBridge& bridge);

// Bisects the bracket of scanned until the end mismatch is at most 0.0001 cm.
// A span whose march finds no qualifying root keeps the turning point of the
// march before, starting with the one in scanned.
ExpansionResult RefineLeftExtension(const ExpansionBridge& bridge,
                                    const ExpansionSolution& scanned);

// Both stages.
ExpansionResult SolveExpansion(const ExpansionBridge& bridge);

// Puts the solution into the state for the diagram builders and the report,
// every array dimensioned 0..upper (at least one node past the last span).
void StoreExpansionSolution(AnalysisState& s, const ExpansionSolution& solution, int upper);

}  // namespace cwr
