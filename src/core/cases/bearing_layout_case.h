#pragma once
// One case of the bearing-layout study: a two-span bridge with one of three
// arrangements of fixed ("A") and movable ("O") bearings.
#include "state/session.h"

namespace cwr {

// Layout k (1, 2 or 3). Returns false when the case did not converge (its
// report ends with a line saying so and it charts nothing). Layouts 2 and 3
// leave SpanCount at 2, converged or not.
bool BearingLayoutCase(Session& session, int k);

}  // namespace cwr
