#include "cases/expansion_stages.h"

#include <cmath>

#include "cases/round_index.h"

namespace cwr {
namespace {

constexpr double kScanStep = 0.1;              // cm per trial
constexpr double kMismatchTolerance = 0.0001;  // cm
// Trials past the limit where B turns positive at node 1 are all rejected;
// the margin covers the rounding of B near that limit.
constexpr double kScanLimitMargin = 1.0;  // cm
constexpr int kMaxBisections = 400;

// Rail displacement minus beam displacement at distance s from node k is
// A s^2 + B s + C while the bridge resistance acts with +P.
void SetSlipCoefficients(AnalysisState& s, int k) {
    s.SlipCoefA = s.ResistanceP / s.TwoEF;
    s.SlipCoefB = 2 * s.RailForce[k] / s.TwoEF - s.BeamThermalStrain;
    s.SlipCoefC = s.RailDisp[k];
    s.SlipDiscriminant = s.SlipCoefB * s.SlipCoefB - 4 * s.SlipCoefA * s.SlipCoefC;
}

void StoreSlipRoots(AnalysisState& s) {
    const double root = std::sqrt(s.SlipDiscriminant);
    s.SlipRoot1 = (-s.SlipCoefB + root) / (2 * s.SlipCoefA);
    s.SlipRoot2 = (-s.SlipCoefB - root) / (2 * s.SlipCoefA);
}

bool WithinHalfSpan(double dist, double half) {
    return dist >= 0 && dist <= half;
}

// Scan rule: the turning point must lie in the first half of the span,
// otherwise the trial is inadmissible.
bool ScanTurningPoint(AnalysisState& s, int k) {
    const double half = s.SpanLength / 2;
    if (s.SlipDiscriminant < 0) return false;
    if (s.SlipDiscriminant == 0) {
        // The double root is kept even when the trial is then rejected.
        s.TurnPointDist[k] = -s.SlipCoefB / (2 * s.SlipCoefA);
        return WithinHalfSpan(s.TurnPointDist[k], half);
    }
    StoreSlipRoots(s);
    const bool firstFits = WithinHalfSpan(s.SlipRoot1, half);
    if (!firstFits && !WithinHalfSpan(s.SlipRoot2, half)) return false;
    s.TurnPointDist[k] = firstFits ? s.SlipRoot1 : s.SlipRoot2;
    return true;
}

// Refinement rule: never rejects; the smaller positive root wins, and a span
// without a qualifying root keeps the turning point it last had. A negative
// discriminant (no meeting point of rail and beam) is treated the same way.
void RefineTurningPoint(AnalysisState& s, int k) {
    if (s.SlipDiscriminant == 0) {
        s.TurnPointDist[k] = -s.SlipCoefB / (2 * s.SlipCoefA);
        return;
    }
    if (s.SlipDiscriminant < 0) return;
    StoreSlipRoots(s);
    if (s.SlipRoot1 > 0 && s.SlipRoot1 < s.SpanLength / 2) s.TurnPointDist[k] = s.SlipRoot1;
    if (s.SlipRoot2 > 0) s.TurnPointDist[k] = s.SlipRoot2;
}

// Carries force and displacement from node k over the turning point to node k+1.
void CrossSpan(AnalysisState& s, int k) {
    const double dist = s.TurnPointDist[k];
    s.TurnPointForce[k] = s.RailForce[k] + dist * s.ResistanceP;
    s.TurnPointDisp[k] = s.RailDisp[k] + dist * (s.TurnPointForce[k] + s.RailForce[k]) / s.TwoEF;
    s.RailForce[k + 1] = s.TurnPointForce[k] - (s.SpanLength - dist) * s.ResistanceP;
    s.RailDisp[k + 1] = s.TurnPointDisp[k] + (s.SpanLength - dist) *
                                                 (s.TurnPointForce[k] + s.RailForce[k + 1]) *
                                                 (1 / s.TwoEF);
}

// One pass from the left extension zone over every span for the trial
// LeftExtLength. Returns false when the scan rule rejects the trial in a span;
// the nodes beyond keep what an earlier trial left.
template <typename TurningPointRule>
bool MarchSpans(AnalysisState& s, TurningPointRule choose) {
    const double x = s.LeftExtLength;
    s.RailForce[1] = x * s.ResistanceP0;
    s.RailDisp[1] = x * x * s.ResistanceP0 / s.TwoEF;
    const int n = RoundIndex(s.SpanCount);
    for (int k = 1; k <= n; ++k) {
        SetSlipCoefficients(s, k);
        if (!choose(s, k)) return false;
        CrossSpan(s, k);
    }
    const double endForce = s.RailForce[n + 1];
    s.EndMismatch = s.RailDisp[n + 1] - endForce * endForce / (s.ResistanceP0 * s.TwoEF);
    return true;
}

// Largest trial worth making: once the left zone pulls node 1 with more than
// the force that the beam's free strain gives the rails (strain * 2EF / 2),
// the slip at node 1 only grows and no span has a turning point.
double ScanTrialLimit(const AnalysisState& s) {
    return s.BeamThermalStrain * s.TwoEF / (2 * s.ResistanceP0) + kScanLimitMargin;
}

}  // namespace

bool ScanLeftExtension(Session& session) {
    AnalysisState& s = session.state;
    const double limit = ScanTrialLimit(s);
    const int n = RoundIndex(s.SpanCount);
    // The trial before the first one: a bracket that starts at a positive
    // first trial reaches down to zero, not to a previous case's value.
    s.ExtLengthLow = 0;
    s.LeftExtLength = 0;
    while (true) {
        s.LeftExtLength += kScanStep;
        if (!(s.LeftExtLength <= limit)) return false;
        if (!MarchSpans(s, ScanTurningPoint)) continue;
        s.RightExtLength = s.RailForce[n + 1] / s.ResistanceP0;
        if (s.EndMismatch > 0) {
            s.ExtLengthHigh = s.LeftExtLength;
            return true;
        }
        s.ExtLengthLow = s.LeftExtLength;
    }
}

bool RefineLeftExtension(Session& session) {
    AnalysisState& s = session.state;
    const int n = RoundIndex(s.SpanCount);
    auto refineRule = [](AnalysisState& state, int k) {
        RefineTurningPoint(state, k);
        return true;
    };
    for (int pass = 0; pass < kMaxBisections; ++pass) {
        const double mid = (s.ExtLengthLow + s.ExtLengthHigh) / 2;
        // A midpoint equal to an end means the bracket cannot narrow any more.
        if (pass > 0 && (mid == s.ExtLengthLow || mid == s.ExtLengthHigh)) return false;
        s.LeftExtLength = mid;
        MarchSpans(s, refineRule);
        s.RightExtLength = std::fabs(s.RailForce[n + 1]) / s.ResistanceP0;
        if (std::fabs(s.EndMismatch) <= kMismatchTolerance) return true;
        if (s.EndMismatch > 0) {
            s.ExtLengthHigh = s.LeftExtLength;
        } else {
            s.ExtLengthLow = s.LeftExtLength;
        }
    }
    return false;
}

}  // namespace cwr
