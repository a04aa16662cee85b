#include "interaction/analysis/envelopes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace cwr::interaction {

Envelope EmptyEnvelope(size_t n) {
    return {std::vector<double>(n, -INFINITY), std::vector<double>(n, INFINITY),
            std::vector<int>(n, INT32_MAX), std::vector<int>(n, INT32_MAX)};
}

void UpdateEnvelope(Envelope& env, const std::vector<double>& v, int trainCase) {
    for (size_t s = 0; s < v.size(); ++s) {
        if (v[s] > env.max[s] || (v[s] == env.max[s] && trainCase < env.maxCase[s])) {
            env.max[s] = v[s];
            env.maxCase[s] = trainCase;
        }
        if (v[s] < env.min[s] || (v[s] == env.min[s] && trainCase < env.minCase[s])) {
            env.min[s] = v[s];
            env.minCase[s] = trainCase;
        }
    }
}

void MergeEnvelope(Envelope& into, const Envelope& from) {
    for (size_t s = 0; s < into.max.size(); ++s) {
        if (from.max[s] > into.max[s] ||
            (from.max[s] == into.max[s] && from.maxCase[s] < into.maxCase[s])) {
            into.max[s] = from.max[s];
            into.maxCase[s] = from.maxCase[s];
        }
        if (from.min[s] < into.min[s] ||
            (from.min[s] == into.min[s] && from.minCase[s] < into.minCase[s])) {
            into.min[s] = from.min[s];
            into.minCase[s] = from.minCase[s];
        }
    }
}

void MergeExtreme(Extreme& into, const Extreme& from) {
    if (from.where < 0) return;
    if (into.where < 0 || from.value > into.value ||
        (from.value == into.value && from.trainCase < into.trainCase))
        into = from;
}

std::vector<std::pair<int, int>> JointNodes(const Mesh& m) {
    std::vector<std::pair<int, int>> joints;
    int left = -1;
    for (const auto& d : m.decks) {
        joints.push_back({left, d.firstNode});
        left = d.lastNode;
    }
    joints.push_back({left, -1});
    return joints;
}

double BalanceError(const StateResults& r, const Loading& l) {
    double rail = -r.farEndLeft + r.farEndRight;
    for (double f : r.resistance) rail += f;
    for (double f : l.railForce) rail += f;
    return std::fabs(rail);
}

// Bridge-seat resistance on the rail: the decks carry its opposite into the supports.
double DeckBalance(const Mesh& m, const StateResults& r) {
    double sum = 0;
    for (size_t s = 0; s < r.resistance.size(); ++s)
        if (m.seatDeckNode[s] >= 0) sum += r.resistance[s];
    for (double f : r.supportForce) sum += f;
    return std::fabs(sum);
}

SeasonAccumulator::SeasonAccumulator(size_t seats, size_t supports)
    : combined(EmptyEnvelope(seats)),
      train(EmptyEnvelope(seats)),
      supportMax(supports),
      supportMin(supports),
      supportTrainMax(supports),
      supportTrainMin(supports) {}

void SeasonAccumulator::Add(const InteractionModel& model, const StateResults& temp,
                            const StateResults& r, const Loading& l, int c) {
    const Mesh& m = model.mesh;
    UpdateEnvelope(combined, r.railForce, c);
    share.resize(r.railForce.size());
    for (size_t s = 0; s < share.size(); ++s) share[s] = r.railForce[s] - temp.railForce[s];
    UpdateEnvelope(train, share, c);
    for (size_t k = 0; k < r.supportForce.size(); ++k) {
        const double f = r.supportForce[k], ft = f - temp.supportForce[k];
        MergeExtreme(supportMax[k], {f, int(k), c});
        MergeExtreme(supportMin[k], {-f, int(k), c});
        MergeExtreme(supportTrainMax[k], {ft, int(k), c});
        MergeExtreme(supportTrainMin[k], {-ft, int(k), c});
    }
    if (joints.empty()) joints = JointNodes(m);
    for (size_t j = 0; j < joints.size(); ++j) {
        auto shift = [&](int node) {
            return node < 0 ? 0.0 : r.deckDisp[node] - temp.deckDisp[node];
        };
        // The train's share of the slip plane's movement from end rotation.
        auto top = [&](int node) {
            return node < 0 ? 0.0
                            : -m.decks[m.deckNodes[node].deck].eSlip *
                                  (r.deckRotation[node] - temp.deckRotation[node]);
        };
        const auto [a, b] = joints[j];
        MergeExtreme(deckRelative, {std::fabs(shift(b) - shift(a)), int(j), c});
        MergeExtreme(endRotation, {std::fabs(top(b) - top(a)), int(j), c});
    }
    for (size_t s = 0; s < r.slip.size(); ++s)
        if (m.seatDeckNode[s] >= 0)
            MergeExtreme(railSlip, {std::fabs(r.slip[s] - temp.slip[s]), int(s), c});
    balance = std::max({balance, BalanceError(r, l), DeckBalance(m, r)});
}

void SeasonAccumulator::Merge(const SeasonAccumulator& o) {
    MergeEnvelope(combined, o.combined);
    MergeEnvelope(train, o.train);
    for (size_t k = 0; k < supportMax.size(); ++k) {
        MergeExtreme(supportMax[k], o.supportMax[k]);
        MergeExtreme(supportMin[k], o.supportMin[k]);
        MergeExtreme(supportTrainMax[k], o.supportTrainMax[k]);
        MergeExtreme(supportTrainMin[k], o.supportTrainMin[k]);
    }
    MergeExtreme(deckRelative, o.deckRelative);
    MergeExtreme(railSlip, o.railSlip);
    MergeExtreme(endRotation, o.endRotation);
    balance = std::max(balance, o.balance);
}

void SeasonAccumulator::FillSeason(SeasonResults& s) {
    s.combined = std::move(combined);
    s.train = std::move(train);
    s.supportMax = supportMax;
    s.supportMin = supportMin;
    s.supportTrainMax = supportTrainMax;
    s.supportTrainMin = supportTrainMin;
    for (auto* v : {&s.supportMin, &s.supportTrainMin})
        for (auto& e : *v) e.value = -e.value;
    s.deckRelative = deckRelative;
    s.railSlip = railSlip;
}

}  // namespace cwr::interaction
