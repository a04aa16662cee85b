#pragma once
// What the unknowns of the interaction model mean along the track, for the
// solver's passes: displacements where an unknown may be fixed (-1), the
// rail's element forces, the slip at a seat and its gradient, the seat
// springs, the bearings. Used by the solver's files only.
#include <Eigen/Core>
#include <algorithm>
#include <array>

#include "interaction/model/mesh.h"
#include "interaction/model/model.h"
#include "interaction/solve/solver.h"

namespace cwr::interaction {

// Stiffness tying a fixed bearing to its support: stiff enough to act as rigid.
constexpr double kBearingLink = 1e13;  // N/m

inline double UnknownAt(const Eigen::VectorXd& u, int dof) {
    return dof < 0 ? 0.0 : u[dof];
}
inline double SlopeAt(const Loading& l, int node) {
    return l.slope.empty() ? 0.0 : l.slope[node];
}

// Rotation w' of deck node n: an unknown of a vertical-plane deck, else
// prescribed by the train's bending.
inline double Rotation(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, int node) {
    const int t = m.deckNodes[node].rotationDof;
    return t >= 0 ? u[t] : SlopeAt(l, node);
}

inline void AddForce(Eigen::VectorXd& r, int dof, double f) {
    if (dof >= 0) r[dof] += f;
}

inline bool ElementOpen(const Mesh& m, const Loading& l, int e) {
    return m.railElementOpen[e] ||
           std::find(l.cutElements.begin(), l.cutElements.end(), e) != l.cutElements.end();
}

// Axial force of rail element e (N, tension +), its full value including the
// rail's own temperature.
inline double RailElementForce(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, int e) {
    const double stretch = UnknownAt(u, m.railDof[e + 1]) - UnknownAt(u, m.railDof[e]);
    const RailProperties& rail = RailAt(m, e);
    return m.railAxialStiffness[e] * stretch - rail.ea * rail.alpha * l.railTemp;
}

// Beam element stiffness (cubic deflection) over (w_a, w'_a, w_b, w'_b).
inline std::array<std::array<double, 4>, 4> BeamStiffness(double ei, double l) {
    const double c = ei / (l * l * l);
    return {{{c * 12, c * 6 * l, -c * 12, c * 6 * l},
             {c * 6 * l, c * 4 * l * l, -c * 6 * l, c * 2 * l * l},
             {-c * 12, -c * 6 * l, c * 12, -c * 6 * l},
             {c * 6 * l, c * 2 * l * l, -c * 6 * l, c * 4 * l * l}}};
}

inline std::array<int, 4> RailBeamDofs(const Mesh& m, int e) {
    return {m.railDeflectionDof[e], m.railRotationDof[e], m.railDeflectionDof[e + 1],
            m.railRotationDof[e + 1]};
}
inline std::array<int, 4> DeckBeamDofs(const DeckNode& p, const DeckNode& q) {
    return {p.deflectionDof, p.rotationDof, q.deflectionDof, q.rotationDof};
}

// The slip's unknowns and its gradient: slip = (u_r + e_r w'_r) - (u_d - e_s w'_d).
struct SlipGradient {
    std::array<int, 4> dofs;
    std::array<double, 4> g;
};
inline SlipGradient SlipDofs(const Mesh& m, int seat) {
    const int node = m.seatDeckNode[seat];
    const int rt = m.railBeam ? m.railRotationDof[seat] : -1;
    const double eRail = RailAt(m, seat).eRail;
    if (node < 0) return {{m.railDof[seat], rt, -1, -1}, {1.0, eRail, 0.0, 0.0}};
    const DeckNode& d = m.deckNodes[node];
    return {{m.railDof[seat], rt, d.dof, d.rotationDof}, {1.0, eRail, -1.0, m.decks[d.deck].eSlip}};
}

// Slip of the rail over the surface below, at the slip plane: the gradient
// times the unknowns, and the slip plane's prescribed movement on an axial deck.
inline double SlipAt(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, int seat) {
    const SlipGradient sg = SlipDofs(m, seat);
    double slip = 0;
    for (int i = 0; i < 4; ++i)
        if (sg.dofs[i] >= 0) slip += sg.g[i] * u[sg.dofs[i]];
    const int node = m.seatDeckNode[seat];
    if (node >= 0 && m.deckNodes[node].rotationDof < 0)
        slip += m.decks[m.deckNodes[node].deck].eSlip * SlopeAt(l, node);
    return slip;
}

// Rail deflection over the surface below at a seat (negative: pressed down).
inline double SeatGap(const Mesh& m, const Eigen::VectorXd& u, int seat) {
    const int node = m.seatDeckNode[seat];
    return UnknownAt(u, m.railDeflectionDof[seat]) -
           (node < 0 ? 0.0 : UnknownAt(u, m.deckNodes[node].deflectionDof));
}

// The vertical seat spring per m of track (N/m, pulling the rail down when the
// gap is positive) and its slope: stiff while the fastenings' clamp force holds
// the rail on its pad, soft once the rail lifts off against it.
struct SeatSpring {
    double force;
    double tangent;
};
inline SeatSpring SeatResponse(const SeatSpringProperties& k, double gap) {
    if (gap <= k.liftOff) return {k.compression * gap, k.compression};
    return {k.clamp + k.uplift * (gap - k.liftOff), k.uplift};
}
// The first track's.
inline SeatSpring SeatResponse(const Mesh& m, double gap) {
    return SeatResponse(m.seatSprings, gap);
}

// A movable bearing's friction acts between the deck's bearing level and its
// support: the unknowns and the gradient of their relative displacement.
struct BearingGradient {
    std::array<int, 3> dofs;
    std::array<double, 3> g;
};
inline BearingGradient BearingDofs(const Mesh& m, const Bearing& b) {
    const auto& node = m.deckNodes[b.deckNode];
    return {{node.dof, node.rotationDof, m.supportDof[b.support]},
            {1.0, m.decks[b.deck].eBearing, -1.0}};
}
// Displacement of a deck's bearing level, e_b below its neutral axis.
inline double BearingLevel(const Mesh& m, const Eigen::VectorXd& u, const Loading& l,
                           const Bearing& b) {
    return u[m.deckNodes[b.deckNode].dof] +
           m.decks[b.deck].eBearing * Rotation(m, u, l, b.deckNode);
}

inline bool HasFriction(const Bearing& b) {
    return !b.fixed && b.friction > 0;
}

}  // namespace cwr::interaction
