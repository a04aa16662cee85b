#pragma once
// The two stages that solve an expansion case: the scan over trial lengths of
// the left extension zone and the bisection of the last scan step. Both leave
// the rail force and displacement at every node and turning point in the
// analysis state.
#include "state/session.h"

namespace cwr {

// Scans LeftExtLength upwards in steps of 0.1 cm until a complete span march
// gives a positive end mismatch; leaves the bracket ExtLengthLow..ExtLengthHigh.
// Returns false when no trial up to the physical limit is admissible and
// positive (beyond it the rail at node 1 outruns every beam).
bool ScanLeftExtension(Session& session);

// Bisects the bracket until the end mismatch is at most 0.0001 cm; the state
// then holds the march of the solution. Returns false when the bracket stops
// narrowing first (the case does not converge).
bool RefineLeftExtension(Session& session);

}  // namespace cwr
