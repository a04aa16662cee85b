#pragma once
// The horizontal springs that follow a law with memory outside the track: an
// abutment's back wall against a deck end (closing after its gap, bearing
// only when pressed unless tied) and a support whose stiffness is a law.
#include <Eigen/Core>

#include "interaction/laws/resistance_law.h"
#include "interaction/model/mesh.h"
#include "interaction/solve/model_terms.h"
#include "interaction/solve/solver.h"

namespace cwr::interaction {

// The link's closing less its prescribed part: g times the unknowns.
inline double LinkLinear(const LawLink& k, const Eigen::VectorXd& u) {
    double v = 0;
    for (int i = 0; i < 3; ++i) v += k.g[size_t(i)] * UnknownAt(u, k.dofs[size_t(i)]);
    return v;
}

// The prescribed part: an axial deck end's rotation from the train's bending.
inline double LinkPrescribed(const LawLink& k, const Loading& l) {
    return k.slopeNode < 0 ? 0.0 : k.slopeLever * SlopeAt(l, k.slopeNode);
}

// Force (N, pressing the link closed +), tangent and history at a closing c
// from the committed history h. The branch tells the straight pieces apart:
// the law's piece, and whether the link is open (in its gap, or a wall the
// deck has left), closed pressed or closed pulled.
ResistanceResponse EvaluateLink(const LawLink& k, const SlipHistory& h, double closing);

}  // namespace cwr::interaction
