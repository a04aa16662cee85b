#pragma once
// The material and track constants of the expansion studies, and their
// defaults: the span-count and span-length studies share one set, the
// bearing-layout study has its own.
#include "state/analysis_state.h"

namespace cwr {

struct StudyDefaults {
    double TempDiff;           // degrees, printed only
    double ResistanceP0;       // N/cm, embankment
    double ResistanceP;        // N/cm, bridge
    double TwoEF;              // N, both rails
    double BeamThermalStrain;  // free strain of the beams for TempDiff
};

inline constexpr StudyDefaults kSpanCountDefaults{15, 64, 68, 2760000000.0, 0.00027};
inline constexpr StudyDefaults kBearingLayoutDefaults{25, 64, 68, 2760000000.0, 0.000295};

// Writes the constants into the state in the order the studies set them.
inline void ApplyStudyDefaults(AnalysisState& s, const StudyDefaults& d) {
    s.TempDiff = d.TempDiff;
    s.ResistanceP0 = d.ResistanceP0;
    s.ResistanceP = d.ResistanceP;
    s.TwoEF = d.TwoEF;
    s.BeamThermalStrain = d.BeamThermalStrain;
}

}  // namespace cwr
