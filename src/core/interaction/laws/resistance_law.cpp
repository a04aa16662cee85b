#include "interaction/laws/resistance_law.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cwr::interaction {
namespace {

double ElasticSlope(const ResistanceLaw& law) {
    return law.force[0] / law.slip[0];
}

// Plastic slip at backbone point i: the slip less its elastic part.
double PlasticSlipAt(const ResistanceLaw& law, size_t i, double k0) {
    return law.slip[i] - law.force[i] / k0;
}

// Value and slope of the yield force as a function of accumulated plastic slip
// kappa, and where the current linear piece ends (infinity on the last plateau).
struct YieldPiece {
    double value;
    double slope;
    double end;
    int index;
};

YieldPiece YieldAt(const ResistanceLaw& law, double k0, double kappa) {
    const size_t n = law.slip.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const double p0 = PlasticSlipAt(law, i, k0);
        const double p1 = PlasticSlipAt(law, i + 1, k0);
        if (kappa < p1 && p1 > p0) {
            const double slope = (law.force[i + 1] - law.force[i]) / (p1 - p0);
            return {law.force[i] + slope * (std::max(kappa, p0) - p0), slope, p1, int(i)};
        }
    }
    return {law.force[n - 1], 0.0, INFINITY, int(n - 1)};
}

double LawAt(const ResistanceLaw& law, double u) {
    if (law.slip.empty()) return 0;
    if (u <= law.slip[0]) return law.force[0] * u / law.slip[0];
    for (size_t i = 0; i + 1 < law.slip.size(); ++i)
        if (u <= law.slip[i + 1])
            return law.force[i] + (law.force[i + 1] - law.force[i]) * (u - law.slip[i]) /
                                      (law.slip[i + 1] - law.slip[i]);
    return law.force.back();
}

}  // namespace

ResistanceLaw MakeBilinearLaw(double plasticForce, double u0) {
    return {{u0}, {plasticForce}};
}

std::string CheckBackbone(const ResistanceLaw& law) {
    if (law.slip.empty() || law.slip.size() != law.force.size())
        return "at least one point (slip, resistance)";
    if (!(law.slip[0] > 0) || !(law.force[0] > 0))
        return "a first point with slip > 0 and resistance > 0";
    const double k0 = ElasticSlope(law);
    for (size_t i = 1; i < law.slip.size(); ++i) {
        const double du = law.slip[i] - law.slip[i - 1];
        const double dr = law.force[i] - law.force[i - 1];
        if (!(du > 0)) return "slips in ascending order";
        if (!(dr >= 0)) return "resistances that do not fall";
        if (dr > k0 * du * (1 + 1e-12)) return "no segment steeper than the first";
    }
    return {};
}

ResistanceLaw LawDifference(const ResistanceLaw& loaded, const ResistanceLaw& unloaded) {
    std::vector<double> slips = loaded.slip;
    slips.insert(slips.end(), unloaded.slip.begin(), unloaded.slip.end());
    std::sort(slips.begin(), slips.end());
    slips.erase(std::unique(slips.begin(), slips.end()), slips.end());
    ResistanceLaw diff;
    for (double u : slips) {
        const double r = std::max(0.0, LawAt(loaded, u) - LawAt(unloaded, u));
        if (!diff.force.empty() && r < diff.force.back()) continue;  // keep a backbone
        if (r <= 0) continue;
        diff.slip.push_back(u);
        diff.force.push_back(r);
    }
    return diff;
}

namespace {

// The same slips and every resistance the unloaded one's times one factor.
bool ScaledLaw(const ResistanceLaw& loaded, const ResistanceLaw& unloaded) {
    if (loaded.slip.size() != unloaded.slip.size()) return false;
    const double factor = loaded.force[0] / unloaded.force[0];
    constexpr double kSame = 1e-12;  // relative
    for (size_t i = 0; i < loaded.slip.size(); ++i) {
        if (std::fabs(loaded.slip[i] - unloaded.slip[i]) > kSame * unloaded.slip[i]) return false;
        if (std::fabs(loaded.force[i] - factor * unloaded.force[i]) > kSame * loaded.force[i])
            return false;
    }
    return true;
}

// The least accumulated plastic slip at which the yield force reaches f.
double HardeningFor(const ResistanceLaw& law, double k0, double f) {
    double kappa = 0;
    for (YieldPiece piece = YieldAt(law, k0, kappa); piece.value < f;
         piece = YieldAt(law, k0, kappa)) {
        if (!std::isfinite(piece.end)) return kappa;  // beyond the plateau: it carries no more
        const double reach = piece.slope > 0 ? kappa + (f - piece.value) / piece.slope : INFINITY;
        if (reach <= piece.end) return reach;
        kappa = piece.end;
    }
    return kappa;
}

}  // namespace

LoadedExtra MakeLoadedExtra(const ResistanceLaw& loaded, const ResistanceLaw& unloaded) {
    if (loaded.slip.empty()) return {};
    if (ScaledLaw(loaded, unloaded)) return {LawDifference(loaded, unloaded), false};
    return {loaded, true};
}

SlipHistory ArrivalHistory(const LoadedExtra& extra, double u, double unloadedForce) {
    if (!extra.replaces || extra.law.slip.empty()) return {u, 0.0};
    const double k0 = ElasticSlope(extra.law);
    // A force beyond the loaded plateau (a loaded law weaker than the unloaded
    // one) is carried as the plateau: the loaded law holds no more.
    const double plateau = extra.law.force.back();
    const double f = std::clamp(unloadedForce, -plateau, plateau);
    return {u - f / k0, HardeningFor(extra.law, k0, std::fabs(f))};
}

ResistanceResponse EvaluateResistance(const ResistanceLaw& law, const SlipHistory& h, double u) {
    if (law.slip.empty()) return {0.0, 0.0, h, 0};
    const double k0 = ElasticSlope(law);
    if (law.slip.size() == 1) return EvaluateBilinear(k0, law.force[0], h, u);
    const double trial = k0 * (u - h.plasticSlip);
    YieldPiece piece = YieldAt(law, k0, h.accumulated);
    if (std::fabs(trial) <= piece.value) return {trial, k0, h, 0};

    // Plastic flow: walk the yield pieces until the trial force, relaxed at the
    // elastic slope, meets the yield force.
    const double sign = trial > 0 ? 1.0 : -1.0;
    double kappa = h.accumulated;
    for (;;) {
        const double excess = std::fabs(trial) - k0 * (kappa - h.accumulated) - piece.value;
        const double step = excess / (k0 + piece.slope);
        if (kappa + step <= piece.end) {
            kappa += step;
            break;
        }
        kappa = piece.end;
        piece = YieldAt(law, k0, kappa);
    }
    piece = YieldAt(law, k0, kappa);
    SlipHistory next{h.plasticSlip + sign * (kappa - h.accumulated), kappa};
    const double tangent = k0 * piece.slope / (k0 + piece.slope);
    return {sign * piece.value, tangent, next, int(sign) * (piece.index + 1)};
}

}  // namespace cwr::interaction
