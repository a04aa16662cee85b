#pragma once
// Integration of the rail under the nonlinear longitudinal-resistance law.
#include <vector>

#include "constants/resistance_law_defaults.h"
#include "state/session.h"

namespace cwr {

// Resistance per cm of track (N/cm) at the relative displacement delta >= 0 (cm):
// 5.9 - 35.3 delta + 97.9 delta^(1/1.5).
double NonlinearResistance(double delta);

// One stored sample: position from the far end of the left extension zone,
// rail force, and the displacement one step further on with that force.
struct ResistanceLawSample {
    double position;
    double force;
    double disp;
};

// Integrates the rail with the constants already in the analysis state
// (SpanCount, SpanLength, LeftExtLength, TwoEF, BeamThermalStrain) from the far
// end of the left zone to the far end of the right zone, prints the key lines
// and returns the samples. step and sampleInterval in cm; the right zone stops
// after rightZoneStepLimit steps, with a line saying so, and sets
// session.nonConverged.
std::vector<ResistanceLawSample> IntegrateResistanceLaw(Session& session, double step,
                                                        double sampleInterval,
                                                        int rightZoneStepLimit);

// Puts the samples into the case charts: force, and -100000 x displacement.
void PlotResistanceLaw(Session& session, const std::vector<ResistanceLawSample>& samples);

}  // namespace cwr
