#pragma once
// The standard load models of the vertical traffic, as the project file names
// them: their load parts measured back from the head, times the
// classification factor.
#include <string>
#include <vector>

#include "interaction/model/deck_bending.h"
#include "interaction/model/project.h"

namespace cwr::interaction {

// The classification factor and train length a project gets when it names none.
inline constexpr double kDefaultClassification = 1.33;
inline constexpr double kDefaultTrainLength = 300;  // m

// LM71: four 250 kN axles 1.6 m apart in the middle of the train, 80 kN/m on both sides.
TrainModel Lm71(double alpha, double length);

// SW/0: 133 kN/m over 15 m, a 5.3 m gap, 133 kN/m over 15 m.
TrainModel Sw0(double alpha);

// The train a project runs when it names none: LM71 at the default factor and length.
TrainModel DefaultTrain();

// Braking or traction as it acts on the rail: the file's characteristic
// intensity and cap, both times the train's classification factor, as the
// vertical loads are.
struct LongitudinalAction {
    double perMetre = 0;  // N/m
    double cap = 0;       // N, the most the train applies in all
    // The length the full intensity acts on (m): cap / intensity.
    double Length() const { return perMetre > 0 ? cap / perMetre : 0.0; }
};
LongitudinalAction ClassifiedAction(const Loads& loads, bool braking);

// A standard train by the name the file gives it ("LM71", "SW/0"); SW/0 has its own length.
TrainModel StandardTrain(const std::string& model, double alpha, double length);

// One train case: where the head stands, which way the train runs, whether it
// brakes or accelerates, and whether that force stands at the tail of the
// loaded part of the bridge rather than at its head.
struct TrainCase {
    double headX = 0;
    bool forward = true;
    bool braking = true;
    bool atTail = false;
};

// Where the train stands on the track: its two ends.
Interval TrainExtent(const TrainModel& train, const TrainCase& c);

// Whether an action alone (kGroupVertical, kGroupBraking, kGroupTraction) runs
// case c: the vertical load takes each position once per direction (the
// braking case at the head, its braking left off), braking and traction their
// own cases.
bool RunsAlone(const TrainCase& c, unsigned groupBit);

// Every train case of the project, in the order the analysis numbers them:
// each head position of TrainHeads both ways, braking and accelerating, and
// the tail placements where the train covers more of the bridge than the
// action's length.
std::vector<TrainCase> TrainCases(const Project& project, double bridgeStart, double bridgeEnd);

}  // namespace cwr::interaction
