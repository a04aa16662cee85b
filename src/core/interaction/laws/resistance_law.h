#pragma once
// Longitudinal track resistance per unit length of track as a function of the
// slip u between the rail and the surface below it, with memory: loading
// follows the backbone, unloading and reloading run at the initial slope.
#include <cmath>
#include <string>
#include <vector>

namespace cwr::interaction {

// Backbone points (slip in m, resistance in N/m), slip ascending and > 0,
// resistance ascending; beyond the last point the resistance stays constant.
// The first point fixes the elastic slope k0 = r1 / u1; no later segment may
// be steeper (checked by MakeTableLaw).
struct ResistanceLaw {
    std::vector<double> slip;
    std::vector<double> force;
    // Entered as a table of points (a table of one point is no bilinear law to
    // the engineer, though it acts as one).
    bool table = false;
};

// Elastic up to u0, then the plastic force (the usual law).
ResistanceLaw MakeBilinearLaw(double plasticForce, double u0);

// Returns an error text (empty when the points form a backbone this model takes).
std::string CheckBackbone(const ResistanceLaw& law);

// The extra law that a loaded track adds in parallel to its unloaded law: the
// pointwise difference of the two backbones (empty when the loaded law is no
// stronger anywhere).
ResistanceLaw LawDifference(const ResistanceLaw& loaded, const ResistanceLaw& unloaded);

// History of one resistance spring: plastic slip and accumulated plastic slip.
struct SlipHistory {
    double plasticSlip = 0;
    double accumulated = 0;
};

struct ResistanceResponse {
    double force = 0;     // N/m, signed as the slip
    double tangent = 0;   // N/m per m of slip
    SlipHistory history;  // the history after this slip
    // Which straight piece of the response the slip lies on: 0 elastic, ±(k+1)
    // flowing along yield piece k in the slip's direction. From one committed
    // history the force is linear in the slip along each piece.
    int branch = 0;
};

// Resistance at slip u starting from the committed history h (return mapping of
// a one-dimensional elastic-plastic law with isotropic hardening along the backbone).
ResistanceResponse EvaluateResistance(const ResistanceLaw& law, const SlipHistory& h, double u);

// The usual law, elastic at slope k0 up to the yield force and then flat, as
// EvaluateResistance takes a one-point backbone.
inline ResistanceResponse EvaluateBilinear(double k0, double yield, const SlipHistory& h,
                                           double u) {
    const double trial = k0 * (u - h.plasticSlip);
    if (std::fabs(trial) <= yield) return {trial, k0, h, 0};
    const double sign = trial > 0 ? 1.0 : -1.0, flow = (std::fabs(trial) - yield) / k0;
    return {sign * yield, 0.0, {h.plasticSlip + sign * flow, h.accumulated + flow}, int(sign)};
}

// What a train adds to the unloaded law at a seat. Where the loaded law is the
// unloaded one scaled (the same slips, every resistance times one factor, as
// two bilinear laws of the same u0), the difference works in parallel: both
// springs yield at the same slips, so the sum is the loaded law for any slip
// history, and what the unloaded spring carries is kept. Otherwise no parallel
// law can do that (the difference falls between the two elastic slips, or its
// slope rises there), and the loaded law itself takes over, carrying at first
// what the unloaded spring carried.
struct LoadedExtra {
    ResistanceLaw law;  // the difference in parallel, or the loaded law that replaces
    bool replaces = false;
};
LoadedExtra MakeLoadedExtra(const ResistanceLaw& loaded, const ResistanceLaw& unloaded);

// The history of the extra spring when the train arrives at a seat where the
// slip is u and the unloaded spring carries `unloadedForce`: in parallel it
// starts at u carrying nothing; a replacing loaded law starts carrying that
// force elastically, with the least hardening that lets it.
SlipHistory ArrivalHistory(const LoadedExtra& extra, double u, double unloadedForce);

// A law ready for many evaluations: a one-point backbone keeps its slope and
// yield force at hand.
class PreparedLaw {
  public:
    PreparedLaw() = default;
    explicit PreparedLaw(const ResistanceLaw& law)
        : law_(&law),
          bilinear_(law.slip.size() == 1),
          k0_(bilinear_ ? law.force[0] / law.slip[0] : 0.0),
          yield_(bilinear_ ? law.force[0] : 0.0) {}
    ResistanceResponse operator()(const SlipHistory& h, double u) const {
        return bilinear_ ? EvaluateBilinear(k0_, yield_, h, u) : EvaluateResistance(*law_, h, u);
    }

  private:
    const ResistanceLaw* law_ = nullptr;
    bool bilinear_ = false;
    double k0_ = 0, yield_ = 0;
};

// One seat's track under the train, from the committed histories of the
// unloaded spring and the extra one: their sum in parallel, or the loaded law
// alone where it replaces the unloaded one (whose history then stays as it was).
struct LoadedResponse {
    double force = 0;
    double tangent = 0;
    ResistanceResponse base, extra;
};
inline LoadedResponse EvaluateLoaded(const PreparedLaw& base, const PreparedLaw& extra,
                                     bool replaces, const SlipHistory& baseHistory,
                                     const SlipHistory& extraHistory, double u) {
    LoadedResponse r;
    r.extra = extra(extraHistory, u);
    if (replaces) {
        r.base = {0.0, 0.0, baseHistory, 0};
        r.force = r.extra.force;
        r.tangent = r.extra.tangent;
        return r;
    }
    r.base = base(baseHistory, u);
    r.force = r.base.force + r.extra.force;
    r.tangent = r.base.tangent + r.extra.tangent;
    return r;
}

}  // namespace cwr::interaction
