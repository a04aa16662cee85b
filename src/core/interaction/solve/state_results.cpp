#include "interaction/solve/state_results.h"

#include <cmath>

#include "interaction/solve/model_terms.h"
#include "interaction/solve/solver.h"
#include "interaction/solve/spring_state.h"

namespace cwr::interaction {

StateResults Evaluate(const InteractionModel& model, const SolverState& state, const Loading& l) {
    Assembly springs;
    EvaluateSprings(model, SeatTerms(model), state, state.u, l, springs);
    StateResults r;
    EvaluateWithSprings(model, state, l, springs, r);
    return r;
}

void EvaluateWithSprings(const InteractionModel& model, const SolverState& state, const Loading& l,
                         const Assembly& springs, StateResults& r) {
    const Mesh& m = model.mesh;
    const size_t seats = m.railX.size(), nodes = m.deckNodes.size();
    for (auto* v :
         {&r.railForce, &r.railDisp, &r.slip, &r.resistance, &r.seatForce, &r.railRotation})
        v->resize(seats);
    for (auto* v : {&r.deckDisp, &r.deckRotation, &r.deckTopDisp}) v->resize(nodes);
    // The force of the fully restrained rail, of the track of seat s.
    auto restrainedAt = [&](size_t s) {
        const RailProperties& rail = RailAt(m, int(s));
        return rail.ea * rail.alpha * l.railTemp;
    };
    double restrained = restrainedAt(0);
    const bool cuts = !l.cutElements.empty();
    // Axial force of element e, full (with the rail's restrained temperature force); open: none.
    auto element = [&](size_t e, bool& open) {
        open = m.railElementOpen[e] || (cuts && ElementOpen(m, l, static_cast<int>(e)));
        return open ? 0.0 : RailElementForce(m, state.u, l, static_cast<int>(e)) + restrainedAt(e);
    };
    bool leftOpen = true, rightOpen = true;
    double left = 0, right = element(0, rightOpen);
    // Every track's rail is fixed at both far ends: what the ends of all
    // tracks hold together.
    const size_t perTrack = size_t(m.seatsPerTrack);
    r.farEndLeft = r.farEndRight = 0;
    for (size_t s = 0; s < seats; ++s) {
        const int seat = static_cast<int>(s);
        restrained = restrainedAt(s);
        if (s > 0) {
            left = right;
            leftOpen = rightOpen;
            right = s + 1 < seats ? element(s, rightOpen) : 0.0;
            if (s + 1 == seats) rightOpen = true;
        }
        // The mean of the elements on either side (halving is exact: no division needed).
        const double sum = (leftOpen ? 0.0 : left) + (rightOpen ? 0.0 : right);
        r.railForce[s] = leftOpen && rightOpen   ? restrained
                         : leftOpen || rightOpen ? sum
                                                 : 0.5 * sum;
        r.railDisp[s] = UnknownAt(state.u, m.railDof[s]);
        r.railRotation[s] = m.railBeam ? UnknownAt(state.u, m.railRotationDof[s]) : 0.0;
        if (s % perTrack == 0) r.farEndLeft += rightOpen ? 0.0 : right - restrained;
        if ((s + 2) % perTrack == 0) r.farEndRight += rightOpen ? 0.0 : right - restrained;
        if (m.tributary[s] > 0) {
            r.slip[s] = springs.trackLinear[s] + springs.trackSlope[s];
            r.resistance[s] = -springs.trackForce[s];
            r.seatForce[s] = m.railBeam ? -springs.seatForce[s] : 0.0;
        } else {  // a seat that stands for no track (none of its elements on its surface)
            r.slip[s] = SlipAt(m, state.u, l, seat);
            r.resistance[s] = 0.0;
            r.seatForce[s] = 0.0;
        }
    }
    for (size_t n = 0; n < nodes; ++n) {
        const auto& node = m.deckNodes[n];
        r.deckDisp[n] = state.u[node.dof];
        r.deckRotation[n] = Rotation(m, state.u, l, static_cast<int>(n));
        r.deckTopDisp[n] = state.u[node.dof] - m.decks[node.deck].eSlip * r.deckRotation[n];
    }
    r.supportForce.assign(m.supportDof.size(), 0.0);
    r.bearingForce.assign(m.bearings.size(), 0.0);
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        const Bearing& b = m.bearings[i];
        if (!b.fixed && !HasFriction(b)) continue;
        const double relative =
            BearingLevel(m, state.u, l, b) - UnknownAt(state.u, m.supportDof[b.support]);
        r.bearingForce[i] = b.fixed ? kBearingLink * relative : springs.frictionForce[i];
        r.supportForce[b.support] += r.bearingForce[i];
    }
    // The back walls push their abutments; a support's own law reaches its
    // support through the bearings above.
    r.endSpringForce.assign(model.project.endSprings.size(), 0.0);
    for (size_t i = 0; i < m.lawLinks.size(); ++i) {
        const LawLink& k = m.lawLinks[i];
        if (k.endSpring < 0) continue;
        r.endSpringForce[size_t(k.endSpring)] = springs.linkForce[i];
        r.supportForce[size_t(k.support)] += k.supportShare * springs.linkForce[i];
    }
}

}  // namespace cwr::interaction
