#pragma once
// The fixed bridge of the resistance-law study: five spans of 32 m, a left
// extension zone of 7461 cm, integrated in steps of 1 cm.

namespace cwr {

struct ResistanceLawDefaults {
    double tempDiff;           // degrees, printed nowhere here but kept with the study
    double resistanceP0;       // N/cm, set with the study, the law replaces it
    double twoEF;              // N
    double beamThermalStrain;  // beam displacement per cm from the fixed bearing
    double spanLength;         // cm
    double spanCount;
    double leftExtLength;   // cm
    double step;            // cm, integration step
    double sampleInterval;  // cm, one chart sample per interval
    // Guard on the right extension zone: at most this many steps (10 km).
    int rightZoneStepLimit;
};

constexpr ResistanceLawDefaults kResistanceLawDefaults{
    25,        // tempDiff
    64,        // resistanceP0
    2.76e9,    // twoEF
    0.000295,  // beamThermalStrain
    3200,      // spanLength
    5,         // spanCount
    7461,      // leftExtLength
    1,         // step
    100,       // sampleInterval
    1000000,   // rightZoneStepLimit
};

}  // namespace cwr
