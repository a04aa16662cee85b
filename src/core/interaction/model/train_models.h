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

// ZK, the standard load of Chinese lines: four 200 kN axles 1.6 m apart in
// the middle of the train, 64 kN/m on both sides (LM71's diagram times 0.8).
// It knows no classification factor: a project names one only to scale it.
inline constexpr double kZkClassification = 1.0;
TrainModel Zk(double alpha, double length);

// The names that tell a project's trains apart: each one's own, followed by
// its place in the list ("user #3") where two trains share a name.
std::vector<std::string> TrainNames(const std::vector<TrainModel>& trains);

// The train a project runs when it names none: LM71 at the default factor and length.
TrainModel DefaultTrain();

// The classification factor a standard train gets when the file names none:
// 1.0 for ZK, the project default for the others.
double DefaultClassification(const std::string& model);

// Braking or traction as it acts on the rail: the file's characteristic
// intensity and cap, both times the classification factor of the train that
// brakes or accelerates, as its vertical loads are.
struct LongitudinalAction {
    double perMetre = 0;  // N/m
    double cap = 0;       // N, the most the train applies in all
    // The length the full intensity acts on (m): cap / intensity.
    double Length() const { return perMetre > 0 ? cap / perMetre : 0.0; }
};
LongitudinalAction ClassifiedAction(const Loads& loads, const TrainModel& train, bool braking);

// A standard train by the name the file gives it ("LM71", "SW/0", "ZK"); SW/0
// has its own length.
TrainModel StandardTrain(const std::string& model, double alpha, double length);

// One train case: which of the project's trains, where its head stands,
// which way it runs, whether it brakes or accelerates, and whether that force
// stands at the tail of the loaded part of the bridge rather than at its head.
//
// On a deck of several tracks the train stands on `track`; with `other` set a
// second train of the same model stands on that track over the same stretch,
// running the other way and accelerating while the first brakes (as on a
// double-track line, where both push the deck the same way).
struct TrainCase {
    double headX = 0;
    bool forward = true;
    bool braking = true;
    bool atTail = false;
    int train = 0;   // index into Loads::trains
    int track = 0;   // the track the (braking) train stands on
    int other = -1;  // the track of the accelerating train beside it (-1: none)
};

// The case of the accelerating train on the other track of a case with two
// trains: the same stretch, the other way, accelerating.
TrainCase OtherTrainCase(const TrainModel& train, const TrainCase& c);

// The train of a case.
inline const TrainModel& TrainOf(const Loads& loads, const TrainCase& c) {
    return loads.trains[size_t(c.train)];
}

// Where the train stands on the track: its two ends.
Interval TrainExtent(const TrainModel& train, const TrainCase& c);

// Whether an action alone (kGroupVertical, kGroupBraking, kGroupTraction) runs
// case c: the vertical load takes each position once per direction (the
// braking case at the head, its braking left off), braking and traction their
// own cases.
bool RunsAlone(const TrainCase& c, unsigned groupBit);

// Every train case of the project, in the order the analysis numbers them:
// train by train, each head position of TrainHeads both ways, braking and
// accelerating, and the tail placements where the train covers more of the
// bridge than the action's length. On several tracks, per train: the train
// on each track alone, then on each ordered pair of tracks, braking on the
// first and accelerating on the second (the vertical load on both), each
// arrangement through every position.
std::vector<TrainCase> TrainCases(const Project& project, double bridgeStart, double bridgeEnd);

}  // namespace cwr::interaction
