#pragma once
// The material and track constants of the expansion studies, and their
// defaults: the span-count and span-length studies share one set, the
// bearing-layout study has its own.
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

}  // namespace cwr
