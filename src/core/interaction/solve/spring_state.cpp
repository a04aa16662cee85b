#include "interaction/solve/spring_state.h"

#include <algorithm>

#include "interaction/solve/law_links.h"

namespace cwr::interaction {

std::vector<SeatTerm> SeatTerms(const InteractionModel& model) {
    const Mesh& m = model.mesh;
    std::vector<SeatTerm> terms(m.railX.size());
    for (size_t s = 0; s < terms.size(); ++s) {
        SeatTerm& t = terms[s];
        const int seat = static_cast<int>(s), node = m.seatDeckNode[s];
        t.slip = SlipDofs(m, seat);
        t.tributary = m.tributary[s];
        t.base = PreparedLaw(model.BaseLaw(seat));
        t.loadedIncrement = PreparedLaw(model.Loaded(seat).law);
        t.loadedReplaces = model.Loaded(seat).replaces;
        if (m.railBeam) {
            t.railW = m.railDeflectionDof[s];
            t.seatSprings = &m.trackSeats[size_t(m.seatTrack[s])];
            t.deckW = node < 0 ? -1 : m.deckNodes[node].deflectionDof;
        }
        if (node >= 0 && m.deckNodes[node].rotationDof < 0) {
            t.slopeNode = node;
            t.eSlip = m.decks[m.deckNodes[node].deck].eSlip;
        }
        t.firstDof = m.dofCount;
        for (int d :
             {t.slip.dofs[0], t.slip.dofs[1], t.slip.dofs[2], t.slip.dofs[3], t.railW, t.deckW})
            if (d >= 0) {
                t.firstDof = std::min(t.firstDof, d);
                t.lastDof = std::max(t.lastDof, d);
            }
    }
    return terms;
}

void AddSeatTangent(const Mesh& m, const std::vector<SeatTerm>& terms,
                    const std::vector<double>& track, const std::vector<double>& vertical,
                    const std::vector<double>& friction, const EntrySink& k) {
    for (size_t i = 0; i < m.bearings.size(); ++i)
        if (HasFriction(m.bearings[i])) {
            const BearingGradient bg = BearingDofs(m, m.bearings[i]);
            k.RankOne<3>(bg.dofs, bg.g, friction.empty() ? 0.0 : friction[i]);
        }
    for (size_t s = 0; s < terms.size(); ++s) {
        const SeatTerm& t = terms[s];
        if (t.tributary <= 0) continue;
        k.RankOne<4>(t.slip.dofs, t.slip.g, track.empty() ? 0.0 : track[s]);
        if (m.railBeam)
            k.RankOne<2>({t.railW, t.deckW}, {1.0, -1.0}, vertical.empty() ? 0.0 : vertical[s]);
    }
}

void AddLinkTangent(const Mesh& m, const std::vector<double>& tangents, const EntrySink& k) {
    for (size_t i = 0; i < m.lawLinks.size(); ++i)
        k.RankOne<3>(m.lawLinks[i].dofs, m.lawLinks[i].g, tangents.empty() ? 0.0 : tangents[i]);
}

namespace {

void EvaluateLinks(const Mesh& m, const SolverState& committed, const Eigen::VectorXd& u,
                   const Loading& l, size_t firstBranch, Assembly& a) {
    const size_t n = m.lawLinks.size();
    a.link.resize(n);
    for (auto* v : {&a.linkTangent, &a.linkForce, &a.linkLinear}) v->resize(n);
    for (size_t i = 0; i < n; ++i) {
        const LawLink& k = m.lawLinks[i];
        const double linear = LinkLinear(k, u);
        const ResistanceResponse r =
            EvaluateLink(k, committed.link[i], linear + LinkPrescribed(k, l));
        a.link[i] = r.history;
        a.linkTangent[i] = r.tangent;
        a.linkForce[i] = r.force;
        a.linkLinear[i] = linear;
        a.branch[firstBranch + i] = r.branch;
    }
}

}  // namespace

namespace {

// The outputs of the seat pass, as plain pointers into the assembly's buffers.
struct SeatOutputs {
    SlipHistory *base, *extra;
    double *track, *force, *linear, *slope, *vertical, *seatForce, *gap;
    int* branch;
};

SeatOutputs SeatBuffers(Assembly& a, size_t seats, size_t beamSeats, size_t branches) {
    for (auto* v : {&a.track, &a.trackForce, &a.trackLinear, &a.trackSlope}) v->resize(seats);
    for (auto* v : {&a.vertical, &a.seatForce, &a.gap}) v->resize(beamSeats);
    a.base.resize(seats);
    a.loadedIncrement.resize(seats);
    a.branch.resize(branches);
    return {a.base.data(),        a.loadedIncrement.data(), a.track.data(),    a.trackForce.data(),
            a.trackLinear.data(), a.trackSlope.data(),      a.vertical.data(), a.seatForce.data(),
            a.gap.data(),         a.branch.data()};
}

// Every seat's track spring and, on a rail beam, its vertical seat spring.
void EvaluateSeats(const Mesh& m, const std::vector<SeatTerm>& terms, const SolverState& committed,
                   const Eigen::VectorXd& u, const Loading& l, Assembly& a) {
    const size_t seats = terms.size();
    const bool beam = m.railBeam;
    const SeatOutputs o =
        SeatBuffers(a, seats, beam ? seats : 0, 3 * seats + m.bearings.size() + m.lawLinks.size());
    const double* x = u.data();
    auto at = [x](int dof) { return dof < 0 ? 0.0 : x[dof]; };
    const SlipHistory *base = committed.base.data(), *extra = committed.loadedIncrement.data();
    const char* loaded = committed.loaded.data();
    const double* slopes = l.slope.empty() ? nullptr : l.slope.data();
    for (size_t s = 0; s < seats; ++s) {
        const SeatTerm& t = terms[s];
        int* branch = o.branch + 3 * s;
        branch[0] = branch[1] = branch[2] = 0;
        if (t.tributary <= 0) {
            o.base[s] = base[s];
            o.extra[s] = extra[s];
            o.track[s] = o.force[s] = o.linear[s] = o.slope[s] = 0;
            if (beam) o.vertical[s] = o.seatForce[s] = o.gap[s] = 0;
            continue;
        }
        double linear = 0;
        for (int i = 0; i < 4; ++i)
            if (t.slip.dofs[i] >= 0) linear += t.slip.g[i] * x[t.slip.dofs[i]];
        const double prescribed =
            t.slopeNode < 0 ? 0.0 : t.eSlip * (slopes ? slopes[t.slopeNode] : 0.0);
        const double slip = linear + prescribed;
        o.slope[s] = prescribed;
        double force = 0, tangent = 0;
        if (loaded[s]) {
            const LoadedResponse r = EvaluateLoaded(t.base, t.loadedIncrement, t.loadedReplaces,
                                                    base[s], extra[s], slip);
            force = r.force;
            tangent = r.tangent;
            o.base[s] = r.base.history;
            branch[0] = r.base.branch;
            o.extra[s] = r.extra.history;
            branch[1] = r.extra.branch;
        } else {
            const auto r = t.base(base[s], slip);
            force = r.force;
            tangent = r.tangent;
            o.base[s] = r.history;
            branch[0] = r.branch;
            o.extra[s] = extra[s];
        }
        o.linear[s] = linear;
        o.force[s] = t.tributary * force;
        o.track[s] = t.tributary * tangent;
        if (!beam) continue;
        const double gap = at(t.railW) - at(t.deckW);
        const SeatSpring spring = SeatResponse(*t.seatSprings, gap);  // its track's
        o.gap[s] = gap;
        o.seatForce[s] = t.tributary * spring.force;
        o.vertical[s] = t.tributary * spring.tangent;
        branch[2] = spring.tangent == t.seatSprings->compression ? 0 : 1;
    }
}

// The friction of every movable bearing.
void EvaluateBearings(const InteractionModel& model, const SolverState& committed,
                      const Eigen::VectorXd& u, const Loading& l, size_t firstBranch, Assembly& a) {
    const Mesh& m = model.mesh;
    a.bearing = committed.bearing;
    a.friction.assign(m.bearings.size(), 0.0);
    a.frictionForce.assign(m.bearings.size(), 0.0);
    a.frictionLinear.assign(m.bearings.size(), 0.0);
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        const Bearing& b = m.bearings[i];
        a.branch[firstBranch + i] = 0;
        if (!HasFriction(b)) continue;
        const BearingGradient bg = BearingDofs(m, b);
        const auto friction =
            EvaluateResistance(model.FrictionLaw(int(i)), committed.bearing[i],
                               BearingLevel(m, u, l, b) - UnknownAt(u, m.supportDof[b.support]));
        double linear = 0;
        for (int k = 0; k < 3; ++k) linear += bg.g[k] * UnknownAt(u, bg.dofs[k]);
        a.bearing[i] = friction.history;
        a.friction[i] = friction.tangent;
        a.frictionForce[i] = friction.force;
        a.frictionLinear[i] = linear;
        a.branch[firstBranch + i] = friction.branch;
    }
}

}  // namespace

void EvaluateSprings(const InteractionModel& model, const std::vector<SeatTerm>& terms,
                     const SolverState& committed, const Eigen::VectorXd& u, const Loading& l,
                     Assembly& a) {
    const Mesh& m = model.mesh;
    const size_t seats = terms.size();
    EvaluateSeats(m, terms, committed, u, l, a);
    EvaluateBearings(model, committed, u, l, 3 * seats, a);
    EvaluateLinks(m, committed, u, l, 3 * seats + m.bearings.size(), a);
}

TrackPiece TrackPieceAt(const SeatTerm& t, const SolverState& committed, size_t s, double slip) {
    if (!committed.loaded[s]) {
        const auto r = t.base(committed.base[s], slip);
        return {r.tangent, r.branch, 0};
    }
    const LoadedResponse r = EvaluateLoaded(t.base, t.loadedIncrement, t.loadedReplaces,
                                            committed.base[s], committed.loadedIncrement[s], slip);
    return {r.tangent, r.base.branch, r.extra.branch};
}

namespace {

// Adds (Sign 1) or subtracts (Sign -1) each spring's force or offset. A
// subtracted term is the added one negated, so the sum of negated terms is
// the negated sum, to the bit.
template <bool kOffsetsOnly, int kSign>
void ScatterSpringForces(const Mesh& m, const std::vector<SeatTerm>& terms, const Assembly& a,
                         Eigen::VectorXd& r) {
    constexpr double sign = kSign;
    double* x = r.data();
    auto add = [x](int dof, double f) {
        if (dof >= 0) x[dof] += sign * f;
    };
    const bool beam = m.railBeam;
    for (size_t s = 0; s < terms.size(); ++s) {
        const SeatTerm& t = terms[s];
        if (t.tributary <= 0) continue;
        // The track's force acts on the rail and the deck at the slip plane.
        const double f = a.trackForce[s] - (kOffsetsOnly ? a.track[s] * a.trackLinear[s] : 0.0);
        for (int i = 0; i < 4; ++i) add(t.slip.dofs[i], t.slip.g[i] * f);
        if (!beam) continue;
        const double v = a.seatForce[s] - (kOffsetsOnly ? a.vertical[s] * a.gap[s] : 0.0);
        add(t.railW, v);
        add(t.deckW, -v);
    }
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        if (!HasFriction(m.bearings[i])) continue;
        const BearingGradient bg = BearingDofs(m, m.bearings[i]);
        const double f =
            a.frictionForce[i] - (kOffsetsOnly ? a.friction[i] * a.frictionLinear[i] : 0.0);
        for (int k = 0; k < 3; ++k) add(bg.dofs[k], bg.g[k] * f);
    }
    for (size_t i = 0; i < m.lawLinks.size(); ++i) {
        const LawLink& k = m.lawLinks[i];
        const double f = a.linkForce[i] - (kOffsetsOnly ? a.linkTangent[i] * a.linkLinear[i] : 0.0);
        for (size_t j = 0; j < 3; ++j) add(k.dofs[j], k.g[j] * f);
    }
}

}  // namespace

void AddSpringForces(const Mesh& m, const std::vector<SeatTerm>& terms, const Assembly& a,
                     bool offsetsOnly, Eigen::VectorXd& r) {
    if (offsetsOnly)
        ScatterSpringForces<true, 1>(m, terms, a, r);
    else
        ScatterSpringForces<false, 1>(m, terms, a, r);
}

void SubtractSpringOffsets(const Mesh& m, const std::vector<SeatTerm>& terms, const Assembly& a,
                           Eigen::VectorXd& r) {
    ScatterSpringForces<true, -1>(m, terms, a, r);
}

}  // namespace cwr::interaction
