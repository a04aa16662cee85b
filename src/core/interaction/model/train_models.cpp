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

TrainModel Zk(double alpha, double length) {
    TrainModel t = Lm71(alpha, length);
    t.name = "ZK";
    for (auto& part : t.parts) part.value *= 0.8;
    return t;
}

TrainModel DefaultTrain() {
    return Lm71(kDefaultClassification, kDefaultTrainLength);
}

std::vector<std::string> TrainNames(const std::vector<TrainModel>& trains) {
    std::vector<std::string> names;
    for (size_t k = 0; k < trains.size(); ++k) {
        const std::string& name = trains[k].name;
        const auto same = std::count_if(trains.begin(), trains.end(),
                                        [&](const TrainModel& t) { return t.name == name; });
        names.push_back(same > 1 ? name + " #" + std::to_string(k + 1) : name);
    }
    return names;
}

double DefaultClassification(const std::string& model) {
    return model == "ZK" ? kZkClassification : kDefaultClassification;
}

LongitudinalAction ClassifiedAction(const Loads& loads, const TrainModel& train, bool braking) {
    const double alpha = train.alpha;
    return braking ? LongitudinalAction{alpha * loads.braking, alpha * loads.brakingMax}
                   : LongitudinalAction{alpha * loads.traction, alpha * loads.tractionMax};
}

TrainModel StandardTrain(const std::string& model, double alpha, double length) {
    if (model == "SW/0") return Sw0(alpha);
    return model == "ZK" ? Zk(alpha, length) : Lm71(alpha, length);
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

TrainCase OtherTrainCase(const TrainModel& train, const TrainCase& c) {
    TrainCase o = c;
    // The same extent, entered from the other end: the head where this train's tail is.
    o.headX = c.forward ? c.headX - train.length : c.headX + train.length;
    o.forward = !c.forward;
    o.braking = false;
    o.track = c.other;
    o.other = -1;
    return o;
}

std::vector<TrainCase> TrainCases(const Project& p, double bridgeStart, double bridgeEnd) {
    std::vector<TrainCase> cases;
    // The train on each track alone, then on each ordered pair of tracks.
    const int tracks = TrackCount(p);
    std::vector<std::pair<int, int>> arrangements;
    for (int a = 0; a < tracks; ++a) arrangements.push_back({a, -1});
    for (int a = 0; a < tracks; ++a)
        for (int b = 0; b < tracks; ++b)
            if (a != b) arrangements.push_back({a, b});
    for (size_t k = 0; k < p.loads.trains.size(); ++k) {
        const TrainModel& train = p.loads.trains[k];
        const std::vector<double> heads = TrainHeads(p, train, bridgeStart, bridgeEnd);
        // Where the train covers more of the bridge than the braking (traction)
        // length, that length is placed at the head of the loaded part and, as a
        // case of its own, at its tail.
        const double brakingLength = ClassifiedAction(p.loads, train, true).Length();
        const double tractionLength = ClassifiedAction(p.loads, train, false).Length();
        const int t = int(k);
        for (const auto& [track, other] : arrangements)
            for (int dir = 0; dir < 2; ++dir)
                for (double h : heads) {
                    // Running backwards the head enters at the bridge end: mirror the positions.
                    const TrainCase c{dir == 0 ? h : bridgeStart + bridgeEnd - h,
                                      dir == 0,
                                      true,
                                      false,
                                      t,
                                      track,
                                      other};
                    const double loaded =
                        LoadedBridgeLength(TrainExtent(train, c), bridgeStart, bridgeEnd);
                    TrainCase tail = c;
                    tail.atTail = true;
                    if (other >= 0) {
                        // Braking on one track with traction on the other: each at
                        // its own train's head, and both at their tails.
                        cases.push_back(c);
                        if (loaded > std::min(brakingLength, tractionLength) + kSameLength)
                            cases.push_back(tail);
                        continue;
                    }
                    TrainCase accelerating = c;
                    accelerating.braking = false;
                    cases.push_back(c);
                    cases.push_back(accelerating);
                    if (loaded > brakingLength + kSameLength) cases.push_back(tail);
                    accelerating.atTail = true;
                    if (loaded > tractionLength + kSameLength) cases.push_back(accelerating);
                }
    }
    return cases;
}

}  // namespace cwr::interaction
