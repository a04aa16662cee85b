#pragma once
// The state-dependent springs of the interaction model: the track resistance
// and the vertical seat spring at every rail seat, and the friction of movable
// bearings; evaluated at a set of unknowns from a committed history.
#include <Eigen/Core>
#include <array>
#include <vector>

#include "interaction/laws/resistance_law.h"
#include "interaction/model/model.h"
#include "interaction/solve/model_terms.h"
#include "interaction/solve/solver.h"
#include "interaction/solve/structure_forces.h"

namespace cwr::interaction {

// What the springs of one seat act on, gathered once per mesh so the passes
// over the seats need no lookups.
struct SeatTerm {
    SlipGradient slip;
    int railW = -1, deckW = -1;  // the vertical seat spring's ends (rail beam)
    const SeatSpringProperties* seatSprings = nullptr;  // its track's (rail beam)
    int slopeNode = -1;  // deck node whose prescribed slope moves the slip plane
    double eSlip = 0;    // e_s of that deck
    double tributary = 0;
    PreparedLaw base, loadedIncrement;  // unloaded track, and what a train adds
    bool loadedReplaces = false;        // the loaded law takes over from the unloaded one
    int firstDof = 0, lastDof = -1;  // the unknowns the seat's springs touch (none: first > last)
};

// The seats' terms of a model.
std::vector<SeatTerm> SeatTerms(const InteractionModel& model);

// The slip less its prescribed part: the gradient times the unknowns.
inline double LinearSlip(const SeatTerm& t, const Eigen::VectorXd& u) {
    double v = 0;
    for (int i = 0; i < 4; ++i)
        if (t.slip.dofs[i] >= 0) v += t.slip.g[i] * u[t.slip.dofs[i]];
    return v;
}

// The state-dependent springs at the seats: track resistance (rank one along
// the slip's gradient) and, for a rail beam, the vertical seat spring; and the
// friction of movable bearings.
void AddSeatTangent(const Mesh& m, const std::vector<SeatTerm>& terms,
                    const std::vector<double>& track, const std::vector<double>& vertical,
                    const std::vector<double>& friction, const EntrySink& k);

// The springs that follow a law outside the track (back walls, supports'
// laws), rank one each along its closing's gradient.
void AddLinkTangent(const Mesh& m, const std::vector<double>& tangents, const EntrySink& k);

// The state of every spring at one set of unknowns: its force, tangent and
// history from the committed history, which straight piece of its law it is
// on, and the part of its argument that is linear in the unknowns.
struct Assembly {
    Eigen::VectorXd residual;  // filled by Assemble only
    std::vector<SlipHistory> base, loadedIncrement;
    std::vector<double> track;  // N/m: tangent of each seat's track spring (tributary included)
    std::vector<double> trackForce;   // N: each seat's track force (tributary included)
    std::vector<double> trackLinear;  // m: the slip less its prescribed part (axial decks' slopes)
    std::vector<double> trackSlope;   // m: that prescribed part
    std::vector<double> vertical;     // N/m: tangent of each seat's vertical spring
    std::vector<double> seatForce;    // N: each seat's vertical spring force
    std::vector<double> gap;          // m: each seat's rail deflection over the surface below
    std::vector<SlipHistory> bearing;
    std::vector<double> friction;        // N/m: tangent of each bearing's friction
    std::vector<double> frictionForce;   // N
    std::vector<double> frictionLinear;  // m: the bearing's movement less its prescribed part
    std::vector<SlipHistory> link;       // per law link of the mesh (back walls, supports' laws)
    std::vector<double> linkTangent;     // N/m
    std::vector<double> linkForce;       // N, pressing the link closed +
    std::vector<double> linkLinear;      // m: the link's closing less its prescribed part
    // Piece of each law: base, extra and vertical per seat, then one per
    // bearing, then one per law link.
    std::vector<int> branch;
};

// Evaluates every spring at u from the committed history, into a (whose
// buffers are reused).
void EvaluateSprings(const InteractionModel& model, const std::vector<SeatTerm>& terms,
                     const SolverState& committed, const Eigen::VectorXd& u, const Loading& l,
                     Assembly& a);

// The slope of seat s's track law (per m of track) at a slip, from the
// committed history, and the pieces of its unloaded and extra law there, as
// EvaluateSprings takes them.
struct TrackPiece {
    double tangent = 0;
    int base = 0, extra = 0;
};
TrackPiece TrackPieceAt(const SeatTerm& t, const SolverState& committed, size_t s, double slip);

// Adds each spring's contribution to the internal forces: with `offsetsOnly`
// its value less tangent times the linear part of its argument (what is left
// of the spring once its tangent is in the matrix), else its full force.
void AddSpringForces(const Mesh& m, const std::vector<SeatTerm>& terms, const Assembly& a,
                     bool offsetsOnly, Eigen::VectorXd& r);

}  // namespace cwr::interaction
