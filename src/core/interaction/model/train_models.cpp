#include "interaction/model/train_models.h"

#include <algorithm>

#include "interaction/model/analysis_size.h"

namespace cwr::interaction {

TrainModel Lm71(double alpha, double length) {
    TrainModel t{"LM71", {}, length, alpha};
    const double front = (length - 6.4) / 2;
    t.parts.push_back({0, front, 80e3 * alpha, false});
    for (int k = 0; k < 4; ++k) t.parts.push_back({front + 0.8 + 1.6 * k, 0, 250e3 * alpha, true});
    t.parts.push_back({front + 6.4, length, 80e3 * alpha, false});
    return t;
}

TrainModel Sw0(double alpha) {
    return {
        "SW/0", {{0, 15, 133e3 * alpha, false}, {20.3, 35.3, 133e3 * alpha, false}}, 35.3, alpha};
}

TrainModel DefaultTrain() {
    return Lm71(kDefaultClassification, kDefaultTrainLength);
}

LongitudinalAction ClassifiedAction(const Loads& loads, bool braking) {
    const double alpha = loads.train.alpha;
    return braking ? LongitudinalAction{alpha * loads.braking, alpha * loads.brakingMax}
                   : LongitudinalAction{alpha * loads.traction, alpha * loads.tractionMax};
}

TrainModel StandardTrain(const std::string& model, double alpha, double length) {
    return model == "SW/0" ? Sw0(alpha) : Lm71(alpha, length);
}

namespace {

// The length of the bridge the train stands on (m).
double LoadedBridgeLength(const Interval& train, double bridgeStart, double bridgeEnd) {
    return std::max(0.0, std::min(train.to, bridgeEnd) - std::max(train.from, bridgeStart));
}

// Loaded lengths closer than this are the same length (m).
constexpr double kSameLength = 1e-9;

}  // namespace

Interval TrainExtent(const TrainModel& train, const TrainCase& c) {
    return c.forward ? Interval{c.headX - train.length, c.headX}
                     : Interval{c.headX, c.headX + train.length};
}

bool RunsAlone(const TrainCase& c, unsigned groupBit) {
    switch (groupBit) {
        case kGroupVertical:
            return c.braking && !c.atTail;
        case kGroupBraking:
            return c.braking;
        case kGroupTraction:
            return !c.braking;
        default:
            return false;
    }
}

std::vector<TrainCase> TrainCases(const Project& p, double bridgeStart, double bridgeEnd) {
    const std::vector<double> heads = TrainHeads(p, bridgeStart, bridgeEnd);
    // Where the train covers more of the bridge than the braking (traction)
    // length, that length is placed at the head of the loaded part and, as a
    // case of its own, at its tail.
    const double brakingLength = ClassifiedAction(p.loads, true).Length();
    const double tractionLength = ClassifiedAction(p.loads, false).Length();
    std::vector<TrainCase> cases;
    for (int dir = 0; dir < 2; ++dir)
        for (double h : heads) {
            // Running backwards the head enters at the bridge end: mirror the positions.
            const TrainCase c{dir == 0 ? h : bridgeStart + bridgeEnd - h, dir == 0, true, false};
            cases.push_back(c);
            cases.push_back({c.headX, c.forward, false, false});
            const double loaded =
                LoadedBridgeLength(TrainExtent(p.loads.train, c), bridgeStart, bridgeEnd);
            if (loaded > brakingLength + kSameLength)
                cases.push_back({c.headX, c.forward, true, true});
            if (loaded > tractionLength + kSameLength)
                cases.push_back({c.headX, c.forward, false, true});
        }
    return cases;
}

}  // namespace cwr::interaction
