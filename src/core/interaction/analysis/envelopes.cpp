/*
 * Gathers, over train cases, each seat's largest and smallest value and single extremes so that
 * partial results from several workers merge to the same answer however the cases were split.
 * Every comparison keeps the larger value and, on an exact tie, the lower case number, which makes
 * update and merge independent of order. The minima of Extreme vectors are kept negated so that
 * one "largest" rule serves both ways; Results and FillSeason negate them back. GroupAccumulator
 * serves an action alone, while SeasonAccumulator serves the combined train cases and splits off
 * the train's share by subtracting the season's temperature state. Both also keep the worst
 * balance error seen.
 */
#include "interaction/analysis/envelopes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace cwr::interaction {

// Max starts at -infinity and min at +infinity so the first update replaces them at every seat;
// INT32_MAX as the case loses every tie on case number.
Envelope EmptyEnvelope(size_t n) {
    return {std::vector<double>(n, -INFINITY), std::vector<double>(n, INFINITY),
            std::vector<int>(n, INT32_MAX), std::vector<int>(n, INT32_MAX)};
}

// v is indexed into env, so it must be no longer than env. On a tie the lower case wins: max 5
// from case 7, then 5 from case 3, leaves case 3.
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

// Same tie rule as UpdateEnvelope, so merging A into B gives the same envelope as updating with
// all their cases in one order; from must be at least as long as into.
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

// A negative where marks an extreme with nothing in it: an empty from changes nothing, and an
// empty into takes any from.
void MergeExtreme(Extreme& into, const Extreme& from) {
    if (from.where < 0) return;
    if (into.where < 0 || from.value > into.value ||
        (from.value == into.value && from.trainCase < into.trainCase))
        into = from;
}

// One pair per joint, abutments included: two decks give (-1, first of deck 0), (last of deck 0,
// first of deck 1), (last of deck 1, -1). With no decks the result is the single pair (-1, -1).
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
    // The left far-end force counts with the opposite sign to the right one; the absolute value
    // makes 0 a balanced rail.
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

namespace {

void MergeAll(std::vector<Extreme>& into, const std::vector<Extreme>& from) {
    // from must have at least as many entries as into.
    for (size_t k = 0; k < into.size(); ++k) MergeExtreme(into[k], from[k]);
}

// Largest each way of v over the cases so far (the smallest kept negated).
void UpdateBoth(std::vector<Extreme>& max, std::vector<Extreme>& min, const std::vector<double>& v,
                int c) {
    for (size_t k = 0; k < v.size(); ++k) {
        // The index k becomes where, so the extreme records which entry reached it. Values -3 and
        // 2 put 3 and -2 into min, whose largest, 3, stands for the smallest, -3.
        MergeExtreme(max[k], {v[k], int(k), c});
        MergeExtreme(min[k], {-v[k], int(k), c});
    }
}

// Takes its vector by value, so the caller's negated minima stay as they are.
std::vector<Extreme> Negated(std::vector<Extreme> v) {
    for (auto& e : v) e.value = -e.value;
    return v;
}

std::vector<double> Picked(const std::vector<double>& v, const std::vector<int>& at) {
    std::vector<double> out;
    // Entries come out in the order of at, so bearing k of the result is mesh bearing at[k].
    for (int i : at) out.push_back(v[size_t(i)]);
    return out;
}

}  // namespace

// Members are built in declaration order and fixed comes after the bearing vectors, so those are
// sized in the body once fixed is known.
GroupAccumulator::GroupAccumulator(const Mesh& m, size_t supports)
    : railForce(EmptyEnvelope(m.railX.size())),
      supportMax(supports),
      supportMin(supports),
      fixed(FixedBearingIndices(m)) {
    bearingMax.resize(fixed.size());
    bearingMin.resize(fixed.size());
}

void GroupAccumulator::AddRails(const StateResults& r, int c) {
    UpdateEnvelope(railForce, r.railForce, c);
}

// The rail envelope, then support and fixed-bearing forces under case c; the balance kept is the
// worst of rail and deck balance so far.
void GroupAccumulator::Add(const Mesh& m, const StateResults& r, const Loading& l, int c) {
    AddRails(r, c);
    UpdateBoth(supportMax, supportMin, r.supportForce, c);
    UpdateBoth(bearingMax, bearingMin, Picked(r.bearingForce, fixed), c);
    balance = std::max({balance, BalanceError(r, l), DeckBalance(m, r)});
}

// Both accumulators must come from the same mesh and support count, since every vector is merged
// entry by entry.
void GroupAccumulator::Merge(const GroupAccumulator& o) {
    MergeEnvelope(railForce, o.railForce);
    MergeAll(supportMax, o.supportMax);
    MergeAll(supportMin, o.supportMin);
    MergeAll(bearingMax, o.bearingMax);
    MergeAll(bearingMin, o.bearingMin);
    balance = std::max(balance, o.balance);
}

GroupResults GroupAccumulator::Results() const {
    // The leading true marks the group as run, which MergeSeasons tests before copying summer's
    // group into winter.
    return {true, railForce, supportMax, Negated(supportMin), bearingMax, Negated(bearingMin)};
}

// Deck-end vectors hold two entries per deck, its start and its end.
SeasonAccumulator::SeasonAccumulator(const Mesh& m, size_t supports)
    : combined(EmptyEnvelope(m.railX.size())),
      train(EmptyEnvelope(m.railX.size())),
      supportMax(supports),
      supportMin(supports),
      supportTrainMax(supports),
      supportTrainMin(supports),
      deckAxialMax(m.decks.size()),
      deckAxialMin(m.decks.size()),
      endSlipMax(2 * m.decks.size()),
      endSlipMin(2 * m.decks.size()),
      endBearingMax(2 * m.decks.size()),
      endBearingMin(2 * m.decks.size()),
      fixed(FixedBearingIndices(m)),
      trackSlip(size_t(m.trackCount)) {
    // As in GroupAccumulator, fixed is built after the bearing vectors, so their sizes are set
    // here.
    bearingMax.resize(fixed.size());
    bearingMin.resize(fixed.size());
}

// Bearing and deck axial forces enter as totals; deck-end movements enter as the train's share,
// the case's value minus the temperature state's.
void SeasonAccumulator::AddDecks(const Mesh& m, const StateResults& temp, const StateResults& r,
                                 int c) {
    UpdateBoth(bearingMax, bearingMin, Picked(r.bearingForce, fixed), c);
    UpdateBoth(deckAxialMax, deckAxialMin, DeckAxialForces(m, r), c);
    // v is taken by value so the subtraction works on a copy of the case's movements.
    auto share = [](std::vector<double> v, const std::vector<double>& base) {
        for (size_t k = 0; k < v.size(); ++k) v[k] -= base[k];
        return v;
    };
    // An end that slips 12 mm under the case and 9 mm in the temperature state enters as 3 mm.
    UpdateBoth(endSlipMax, endSlipMin, share(DeckEndSlipPlane(m, r), DeckEndSlipPlane(m, temp)), c);
    UpdateBoth(endBearingMax, endBearingMin,
               share(DeckEndBearingLevel(m, r), DeckEndBearingLevel(m, temp)), c);
}

void SeasonAccumulator::AddRails(const Mesh& m, const StateResults& temp, const StateResults& r,
                                 int c) {
    // combined holds total rail forces; train holds the case minus the temperature state, computed
    // in the reused share vector.
    UpdateEnvelope(combined, r.railForce, c);
    share.resize(r.railForce.size());
    for (size_t s = 0; s < share.size(); ++s) share[s] = r.railForce[s] - temp.railForce[s];
    UpdateEnvelope(train, share, c);
    // Slip is kept only at seats on a deck, as the absolute change from the temperature state,
    // once overall and once for the seat's track.
    for (size_t s = 0; s < r.slip.size(); ++s)
        if (m.seatDeckNode[s] >= 0) {
            const Extreme slip{std::fabs(r.slip[s] - temp.slip[s]), int(s), c};
            MergeExtreme(railSlip, slip);
            MergeExtreme(trackSlip[size_t(m.seatTrack[s])], slip);
        }
}

void SeasonAccumulator::Add(const InteractionModel& model, const StateResults& temp,
                            const StateResults& r, const Loading& l, int c) {
    const Mesh& m = model.mesh;
    AddRails(m, temp, r, c);
    for (size_t k = 0; k < r.supportForce.size(); ++k) {
        // f is the total support force, ft the train's share of it; each enters both ways, minima
        // negated.
        const double f = r.supportForce[k], ft = f - temp.supportForce[k];
        MergeExtreme(supportMax[k], {f, int(k), c});
        MergeExtreme(supportMin[k], {-f, int(k), c});
        MergeExtreme(supportTrainMax[k], {ft, int(k), c});
        MergeExtreme(supportTrainMin[k], {-ft, int(k), c});
    }
    // The joints depend only on the mesh, so they are found on the first Add and kept.
    if (joints.empty()) joints = JointNodes(m);
    for (size_t j = 0; j < joints.size(); ++j) {
        auto shift = [&](int node) {
            // An abutment side (node -1) does not move, so the relative shift there is the deck's
            // own.
            return node < 0 ? 0.0 : r.deckDisp[node] - temp.deckDisp[node];
        };
        // The train's share of the slip plane's movement from end rotation.
        auto top = [&](int node) {
            // Rotation change times the deck's eSlip, negated, gives the slip plane's shift at
            // that node.
            return node < 0 ? 0.0
                            : -m.decks[m.deckNodes[node].deck].eSlip *
                                  (r.deckRotation[node] - temp.deckRotation[node]);
        };
        const auto [a, b] = joints[j];
        // where is the joint index j, not a seat.
        MergeExtreme(deckRelative, {std::fabs(shift(b) - shift(a)), int(j), c});
        MergeExtreme(endRotation, {std::fabs(top(b) - top(a)), int(j), c});
    }
    AddDecks(m, temp, r, c);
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
    // Pointer pairs let the eight per-entry merges share one loop.
    for (auto [into, from] : {std::pair{&bearingMax, &o.bearingMax},
                              {&bearingMin, &o.bearingMin},
                              {&deckAxialMax, &o.deckAxialMax},
                              {&deckAxialMin, &o.deckAxialMin},
                              {&endSlipMax, &o.endSlipMax},
                              {&endSlipMin, &o.endSlipMin},
                              {&endBearingMax, &o.endBearingMax},
                              {&endBearingMin, &o.endBearingMin}})
        MergeAll(*into, *from);
    MergeExtreme(deckRelative, o.deckRelative);
    MergeExtreme(railSlip, o.railSlip);
    MergeAll(trackSlip, o.trackSlip);
    MergeExtreme(endRotation, o.endRotation);
    balance = std::max(balance, o.balance);
}

// combined and train are moved out, so FillSeason is meant to be called once, with the accumulator
// unused afterwards; the rest is copied.
void SeasonAccumulator::FillSeason(SeasonResults& s) {
    s.combined = std::move(combined);
    s.train = std::move(train);
    s.supportMax = supportMax;
    s.supportMin = supportMin;
    s.supportTrainMax = supportTrainMax;
    s.supportTrainMin = supportTrainMin;
    // Both negated minima are turned back into plain values in place.
    for (auto* v : {&s.supportMin, &s.supportTrainMin})
        for (auto& e : *v) e.value = -e.value;
    s.deckRelative = deckRelative;
    s.railSlip = railSlip;
    s.trackRailSlip = trackSlip;
    s.bearingMax = bearingMax;
    s.bearingMin = Negated(bearingMin);
    s.deckAxialMax = deckAxialMax;
    s.deckAxialMin = Negated(deckAxialMin);
    // resize keeps the temperatureSlip and temperatureBearing fields already set for existing
    // entries and adds only the train's share.
    s.deckEnds.resize(endSlipMax.size());
    for (size_t k = 0; k < s.deckEnds.size(); ++k) {
        DeckEndMovement& e = s.deckEnds[k];
        e.trainSlipMax = endSlipMax[k];
        // The minimum is rebuilt with its value negated back and its seat and case kept.
        e.trainSlipMin = {-endSlipMin[k].value, endSlipMin[k].where, endSlipMin[k].trainCase};
        e.trainBearingMax = endBearingMax[k];
        e.trainBearingMin = {-endBearingMin[k].value, endBearingMin[k].where,
                             endBearingMin[k].trainCase};
    }
}

}  // namespace cwr::interaction
