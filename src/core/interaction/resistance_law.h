#pragma once
// Longitudinal track resistance per unit length of track as a function of the
// slip u between the rail and the surface below it, with memory: loading
// follows the backbone, unloading and reloading run at the initial slope.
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

}  // namespace cwr::interaction
