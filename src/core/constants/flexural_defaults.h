#pragma once
// The bridge, track and train data of the flexural computation; by default a
// loaded span of 16 m under the equivalent uniform load, rails 2EF = 2 x 21000000 x 7.75.
namespace cwr {

struct FlexuralDefaults {
    double beamHeight;        // h
    double equivUniformLoad;  // q
    double equivInertia;      // I
    double resistanceP;       // N/cm, track ahead of and behind the train
    double elasticModulusE;   // N/cm2, beam and rail
    double railAreaF;         // cm2, rail area in the product 2EF
    double locoLengthL1;      // cm; 0 leaves the locomotive zone empty
    double spanLength;        // cm, loaded span
    double locoLoadP1;        // N/cm along the locomotive
    double tenderLoadP2;      // N/cm along the rest of the span
};

constexpr FlexuralDefaults kFlexuralDefaults{
    1500,      // beamHeight
    240,       // equivUniformLoad
    1230000,   // equivInertia
    68,        // resistanceP
    21000000,  // elasticModulusE
    7.75,      // railAreaF
    0,         // locoLengthL1
    1600,      // spanLength
    43,        // locoLoadP1
    43,        // tenderLoadP2
};

constexpr double kFlexuralCaseCount = 1;    // one flexural case
constexpr double kFlexuralCaseLabel = 145;  // label of the summary row and the comparison charts

}  // namespace cwr
