#pragma once
// The resistance-law study's nonlinear law r(delta) as a track law of the
// interaction model, for comparing the two.
#include "interaction/laws/resistance_law.h"

namespace cwr::interaction {

// The study's r(delta) (per cm of track, N/cm, at a slip delta in cm) as a
// backbone in SI units: elastic from zero up to elasticSlip (m), since the law
// itself starts at 5.9 N/cm at no slip; then the curve, sampled finely, up to
// its peak (at about 6.3 cm of slip), where it stays: the curve falls beyond,
// which an elastic-plastic backbone cannot follow.
ResistanceLaw MakeRDeltaLaw(double elasticSlip);

// Whether a backbone is that law (the report names it rather than list its points).
bool IsRDeltaLaw(const ResistanceLaw& law);

}  // namespace cwr::interaction
