#include "interaction/solve/structure_forces.h"

#include <algorithm>

#include "interaction/solve/model_terms.h"

namespace cwr::interaction {
namespace {

// End forces of a beam element at u: the stiffness above (c = E·I/l³) times
// (w_a, w'_a, w_b, w'_b), written out.
inline void AddBeamForces(Eigen::VectorXd& r, const Eigen::VectorXd& u, double c, double l,
                          const std::array<int, 4>& d) {
    const double wa = UnknownAt(u, d[0]), ta = l * UnknownAt(u, d[1]), wb = UnknownAt(u, d[2]),
                 tb = l * UnknownAt(u, d[3]);
    const double shear = c * (12 * (wa - wb) + 6 * (ta + tb));
    AddForce(r, d[0], shear);
    AddForce(r, d[1], c * l * (6 * (wa - wb) + 4 * ta + 2 * tb));
    AddForce(r, d[2], -shear);
    AddForce(r, d[3], c * l * (6 * (wa - wb) + 2 * ta + 4 * tb));
}

}  // namespace

void AddLinearTangent(const Mesh& m, const Loading& l, const EntrySink& k) {
    for (int e = 0; e + 1 < static_cast<int>(m.railX.size()); ++e) {
        const bool open = ElementOpen(m, l, e);  // still takes its (empty) place in the profile
        const double len = RailElementLength(m, e);
        k.Pair(m.railDof[e], m.railDof[e + 1], open ? 0.0 : m.railAxialStiffness[size_t(e)]);
        if (!m.railBeam) continue;
        const auto kb = BeamStiffness(open ? 0.0 : RailAt(m, e).ei, len);
        k.Block<4>(RailBeamDofs(m, e), kb);
    }
    for (const auto& deck : m.decks)
        for (int i = deck.firstNode; i < deck.lastNode; ++i) {
            const auto &p = m.deckNodes[i], &q = m.deckNodes[i + 1];
            k.Pair(p.dof, q.dof, deck.ea / (q.x - p.x));
            if (!m.verticalPlane) continue;
            const auto kb = BeamStiffness(deck.ei, q.x - p.x);
            k.Block<4>(DeckBeamDofs(p, q), kb);
        }
    for (const auto& b : m.bearings) {
        if (!b.fixed) continue;
        const auto& node = m.deckNodes[b.deckNode];
        k.RankOne<3>({node.dof, node.rotationDof, m.supportDof[b.support]},
                     {1.0, m.decks[b.deck].eBearing, -1.0}, kBearingLink);
    }
    for (size_t s = 0; s < m.supportDof.size(); ++s)
        if (m.supportDof[s] >= 0) k.Add(m.supportDof[s], m.supportDof[s], m.supportStiffness[s]);
}

void AddStructureForces(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, bool atRest,
                        Eigen::VectorXd& r) {
    const int seats = static_cast<int>(m.railX.size());
    const bool cuts = !l.cutElements.empty();  // only the rail-break cases have any
    const bool railBending = m.railBeam && !atRest, deckBending = m.verticalPlane && !atRest;
    const double* x = u.data();
    auto at = [x](int dof) { return dof < 0 ? 0.0 : x[dof]; };
    // Each track's rail (its seats follow each other) takes off its own
    // restrained temperature force, as RailElementForce does.
    const int perTrack = std::max(1, m.seatsPerTrack);
    for (int first = 0; first + 1 < seats; first += perTrack) {
        const RailProperties& rail = RailAt(m, first);
        const double railThermal = rail.ea * rail.alpha * l.railTemp;
        for (int e = first; e < std::min(first + perTrack, seats - 1); ++e) {
            if (m.railElementOpen[e] || (cuts && ElementOpen(m, l, e))) continue;
            const int a = m.railDof[e], b = m.railDof[e + 1];
            const double n = m.railAxialStiffness[e] * (at(b) - at(a)) - railThermal;
            AddForce(r, a, -n);
            AddForce(r, b, n);
            if (railBending)
                AddBeamForces(r, u, m.railBendingStiffness[e], RailElementLength(m, e),
                              RailBeamDofs(m, e));
        }
    }
    for (const auto& deck : m.decks) {
        const double thermal = deck.ea * deck.alpha * l.deckTemp;
        for (int i = deck.firstNode; i < deck.lastNode; ++i) {
            const auto &p = m.deckNodes[i], &q = m.deckNodes[i + 1];
            const double n = m.deckAxialStiffness[i] * (x[q.dof] - x[p.dof]) - thermal;
            AddForce(r, p.dof, -n);
            AddForce(r, q.dof, n);
            if (deckBending)
                AddBeamForces(r, u, m.deckBendingStiffness[i], q.x - p.x, DeckBeamDofs(p, q));
        }
    }
    for (const Bearing& b : m.bearings) {
        if (!b.fixed) continue;
        const auto& node = m.deckNodes[b.deckNode];
        const double eb = m.decks[b.deck].eBearing;
        const int sDof = m.supportDof[b.support];
        const double f = kBearingLink * (BearingLevel(m, u, l, b) - UnknownAt(u, sDof));
        AddForce(r, node.dof, f);
        AddForce(r, node.rotationDof, eb * f);
        AddForce(r, sDof, -f);
    }
    for (size_t s = 0; s < m.supportDof.size(); ++s) {
        const int dof = m.supportDof[s];
        if (dof >= 0) r[dof] += m.supportStiffness[s] * u[dof];
    }
}

// Takes the train's forces on the rail and its vertical loads off r.
void SubtractAppliedLoads(const Mesh& m, const Loading& l, Eigen::VectorXd& r) {
    if (!l.railForce.empty())
        for (size_t s = 0; s < m.railX.size(); ++s) AddForce(r, m.railDof[s], -l.railForce[s]);
    if (!l.deckLoad.empty()) r -= Eigen::Map<const Eigen::VectorXd>(l.deckLoad.data(), m.dofCount);
}

void RestLessApplied(const Mesh& m, const Loading& l, const Eigen::VectorXd& rest,
                     Eigen::VectorXd& r) {
    if (l.deckLoad.empty())
        r = rest;
    else
        r = rest - Eigen::Map<const Eigen::VectorXd>(l.deckLoad.data(), m.dofCount);
    // The rail's own unknowns take no vertical load, so the order of the two
    // subtractions is that of SubtractAppliedLoads to the bit; a force of zero
    // changes nothing.
    if (!l.railForce.empty())
        for (size_t s = 0; s < m.railX.size(); ++s)
            if (l.railForce[s] != 0.0) AddForce(r, m.railDof[s], -l.railForce[s]);
}

// The internal forces of the state-independent parts less the applied loads.
void AddLinearForces(const Mesh& m, const Eigen::VectorXd& u, const Loading& l,
                     Eigen::VectorXd& r) {
    AddStructureForces(m, u, l, false, r);
    SubtractAppliedLoads(m, l, r);
}

}  // namespace cwr::interaction
