#pragma once
// The bridge of the resistance-law study (by default five spans of 32 m with
// a left extension zone of 7461 cm) and the fixed settings of its integration.

namespace cwr {

// What the engineer may change.
struct ResistanceLawConstants {
    double tempDiff;           // degrees, printed nowhere here but kept with the study
    double twoEF;              // N
    double beamThermalStrain;  // beam displacement per cm from the fixed bearing
    double spanLength;         // cm, whole
    double spanCount;          // whole
    double leftExtLength;      // cm, whole
};

constexpr ResistanceLawConstants kResistanceLawDefaults{
    25,        // tempDiff
    2.76e9,    // twoEF
    0.000295,  // beamThermalStrain
    3200,      // spanLength
    5,         // spanCount
    7461,      // leftExtLength
};

// Set with the study although the nonlinear law takes its place.
constexpr double kResistanceLawP0 = 64;               // N/cm
constexpr double kResistanceLawStep = 1;              // cm, integration step
constexpr double kResistanceLawSampleInterval = 100;  // cm, one chart sample per interval
// Guard on the right extension zone: at most this many steps (10 km).
constexpr int kResistanceLawRightZoneStepLimit = 1000000;

}  // namespace cwr
