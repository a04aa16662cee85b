#include "cases/expansion_stages.h"

#include <algorithm>
#include <cmath>

namespace cwr {
namespace {

constexpr double kScanStep = 0.1;              // cm per trial
constexpr double kMismatchTolerance = 0.0001;  // cm
// Trials past the limit where B turns positive at node 1 are all rejected;
// the margin covers the rounding of B near that limit.
constexpr double kScanLimitMargin = 1.0;  // cm
constexpr int kMaxBisections = 400;

// Rail displacement minus beam displacement at distance d from node k is
// a d^2 + b d + c while the bridge resistance acts with +P.
struct Slip {
    double a, b, c, discriminant;
    double root1 = 0, root2 = 0;

    void FindRoots() {
        const double root = std::sqrt(discriminant);
        root1 = (-b + root) / (2 * a);
        root2 = (-b - root) / (2 * a);
    }
    double DoubleRoot() const { return -b / (2 * a); }
};

Slip SlipAt(const ExpansionBridge& bridge, const ExpansionSolution& m, int k) {
    Slip slip{};
    slip.a = bridge.resistanceP / bridge.twoEF;
    slip.b = 2 * m.railForce[k] / bridge.twoEF - bridge.beamThermalStrain;
    slip.c = m.railDisp[k];
    slip.discriminant = slip.b * slip.b - 4 * slip.a * slip.c;
    return slip;
}

bool WithinHalfSpan(double dist, double half) {
    return dist >= 0 && dist <= half;
}

// Scan rule: the turning point must lie in the first half of the span,
// otherwise the trial is inadmissible.
bool ScanTurningPoint(Slip slip, double spanLength, double& dist) {
    const double half = spanLength / 2;
    if (slip.discriminant < 0) return false;
    if (slip.discriminant == 0) {
        // The double root is kept even when the trial is then rejected.
        dist = slip.DoubleRoot();
        return WithinHalfSpan(dist, half);
    }
    slip.FindRoots();
    const bool firstFits = WithinHalfSpan(slip.root1, half);
    if (!firstFits && !WithinHalfSpan(slip.root2, half)) return false;
    dist = firstFits ? slip.root1 : slip.root2;
    return true;
}

// Refinement rule: never rejects; the smaller positive root wins, and a span
// without a qualifying root keeps the turning point it last had. A negative
// discriminant (no meeting point of rail and beam) is treated the same way.
bool RefineTurningPoint(Slip slip, double spanLength, double& dist) {
    if (slip.discriminant == 0) {
        dist = slip.DoubleRoot();
        return true;
    }
    if (slip.discriminant < 0) return true;
    slip.FindRoots();
    if (slip.root1 > 0 && slip.root1 < spanLength / 2) dist = slip.root1;
    if (slip.root2 > 0) dist = slip.root2;
    return true;
}

// Carries force and displacement from node k over the turning point to node k+1.
void CrossSpan(const ExpansionBridge& bridge, ExpansionSolution& m, int k) {
    const double spanLength = bridge.spanLengths[static_cast<size_t>(k - 1)];
    const double dist = m.turnPointDist[k];
    m.turnPointForce[k] = m.railForce[k] + dist * bridge.resistanceP;
    m.turnPointDisp[k] =
        m.railDisp[k] + dist * (m.turnPointForce[k] + m.railForce[k]) / bridge.twoEF;
    m.railForce[k + 1] = m.turnPointForce[k] - (spanLength - dist) * bridge.resistanceP;
    m.railDisp[k + 1] = m.turnPointDisp[k] + (spanLength - dist) *
                                                 (m.turnPointForce[k] + m.railForce[k + 1]) *
                                                 (1 / bridge.twoEF);
}

int SpanCount(const ExpansionBridge& bridge) {
    return static_cast<int>(bridge.spanLengths.size());
}

// One pass from the left extension zone over every span for the trial
// m.leftExtLength. Returns false when the rule rejects the trial in a span;
// the nodes beyond keep what an earlier trial left.
template <typename TurningPointRule>
bool MarchSpans(const ExpansionBridge& bridge, ExpansionSolution& m, TurningPointRule choose) {
    const double x = m.leftExtLength;
    m.railForce[1] = x * bridge.resistanceP0;
    m.railDisp[1] = x * x * bridge.resistanceP0 / bridge.twoEF;
    const int n = SpanCount(bridge);
    for (int k = 1; k <= n; ++k) {
        const double spanLength = bridge.spanLengths[static_cast<size_t>(k - 1)];
        if (!choose(SlipAt(bridge, m, k), spanLength, m.turnPointDist[k])) return false;
        CrossSpan(bridge, m, k);
    }
    const double endForce = m.railForce[n + 1];
    m.endMismatch = m.railDisp[n + 1] - endForce * endForce / (bridge.resistanceP0 * bridge.twoEF);
    return true;
}

// Largest trial worth making: once the left zone pulls node 1 with more than
// the force that the beam's free strain gives the rails (strain * 2EF / 2),
// the slip at node 1 only grows and no span has a turning point.
double ScanTrialLimit(const ExpansionBridge& bridge) {
    return bridge.beamThermalStrain * bridge.twoEF / (2 * bridge.resistanceP0) + kScanLimitMargin;
}

ExpansionSolution EmptyMarch(const ExpansionBridge& bridge) {
    const int n = SpanCount(bridge);
    ExpansionSolution m;
    for (Array* a :
         {&m.railForce, &m.railDisp, &m.turnPointDist, &m.turnPointForce, &m.turnPointDisp})
        *a = Redim(n + 1);
    return m;
}

}  // namespace

ExpansionBridge EqualSpanBridge(const AnalysisState& s, int spanCount, double spanLength) {
    ExpansionBridge bridge;
    bridge.spanLengths.assign(static_cast<size_t>(std::max(spanCount, 0)), spanLength);
    bridge.resistanceP = s.ResistanceP;
    bridge.resistanceP0 = s.ResistanceP0;
    bridge.twoEF = s.TwoEF;
    bridge.beamThermalStrain = s.BeamThermalStrain;
    return bridge;
}

ExpansionResult ScanLeftExtension(const ExpansionBridge& bridge) {
    ExpansionResult result{ExpansionOutcome::kScanLimit, EmptyMarch(bridge)};
    ExpansionSolution& m = result.solution;
    const double limit = ScanTrialLimit(bridge);
    const int n = SpanCount(bridge);
    // The trial before the first one: a bracket that starts at a positive
    // first trial reaches down to zero.
    m.extLengthLow = 0;
    m.leftExtLength = 0;
    while (true) {
        m.leftExtLength += kScanStep;
        if (!(m.leftExtLength <= limit)) return result;
        if (!MarchSpans(bridge, m, ScanTurningPoint)) continue;
        m.rightExtLength = m.railForce[n + 1] / bridge.resistanceP0;
        if (m.endMismatch > 0) {
            m.extLengthHigh = m.leftExtLength;
            result.outcome = ExpansionOutcome::kSolved;
            return result;
        }
        m.extLengthLow = m.leftExtLength;
    }
}

ExpansionResult RefineLeftExtension(const ExpansionBridge& bridge,
                                    const ExpansionSolution& scanned) {
    ExpansionResult result{ExpansionOutcome::kBisectionLimit, scanned};
    ExpansionSolution& m = result.solution;
    const int n = SpanCount(bridge);
    for (int pass = 0; pass < kMaxBisections; ++pass) {
        const double mid = (m.extLengthLow + m.extLengthHigh) / 2;
        // A midpoint equal to an end means the bracket cannot narrow any more.
        if (pass > 0 && (mid == m.extLengthLow || mid == m.extLengthHigh)) {
            result.outcome = ExpansionOutcome::kBracketExhausted;
            return result;
        }
        m.leftExtLength = mid;
        MarchSpans(bridge, m, RefineTurningPoint);
        m.rightExtLength = std::fabs(m.railForce[n + 1]) / bridge.resistanceP0;
        if (std::fabs(m.endMismatch) <= kMismatchTolerance) {
            result.outcome = ExpansionOutcome::kSolved;
            return result;
        }
        if (m.endMismatch > 0) {
            m.extLengthHigh = m.leftExtLength;
        } else {
            m.extLengthLow = m.leftExtLength;
        }
    }
    return result;
}

ExpansionResult SolveExpansion(const ExpansionBridge& bridge) {
    const ExpansionResult scan = ScanLeftExtension(bridge);
    if (scan.outcome != ExpansionOutcome::kSolved) return scan;
    return RefineLeftExtension(bridge, scan.solution);
}

void StoreExpansionSolution(AnalysisState& s, const ExpansionSolution& solution, int upper) {
    const auto store = [upper](Array& to, const Array& from) {
        to = Redim(upper);
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    };
    s.LeftExtLength = solution.leftExtLength;
    s.RightExtLength = solution.rightExtLength;
    store(s.RailForce, solution.railForce);
    store(s.RailDisp, solution.railDisp);
    store(s.TurnPointDist, solution.turnPointDist);
    store(s.TurnPointForce, solution.turnPointForce);
    store(s.TurnPointDisp, solution.turnPointDisp);
    s.EndMismatch = solution.endMismatch;
    s.ExtLengthLow = solution.extLengthLow;
    s.ExtLengthHigh = solution.extLengthHigh;
}

}  // namespace cwr
