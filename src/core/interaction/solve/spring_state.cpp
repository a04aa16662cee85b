/*
 * Evaluates the springs whose stiffness depends on the state: track resistance at each seat, the
 * vertical seat springs of a rail beam, friction at movable bearings, and law links. They are
 * evaluated at a set of unknowns from a committed history, then fed into the tangent and the
 * residual. SeatTerms gathers each seat's unknowns and laws once per mesh. EvaluateSprings fills
 * an Assembly with forces, tangents, updated histories and law pieces. AddSeatTangent and
 * AddLinkTangent place the tangents in the matrix, and AddSpringForces adds the forces to the
 * residual. Updated histories are written only into the Assembly, so the committed state passed in
 * is never changed.
 */
#include "interaction/solve/spring_state.h"

#include <algorithm>

#include "interaction/solve/law_links.h"

namespace cwr::interaction {

// One term per entry of railX. A seat with no deck node (node < 0) gets no deck deflection unknown
// and no slope node.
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
        // A prescribed slope applies only at deck nodes without a rotation unknown; where the
        // rotation is an unknown, the slope already enters through the slip gradient.
        if (node >= 0 && m.deckNodes[node].rotationDof < 0) {
            t.slopeNode = node;
            t.eSlip = m.decks[m.deckNodes[node].deck].eSlip;
        }
        // firstDof starts at dofCount and lastDof keeps its default of -1, so a seat touching no
        // unknown ends with first > last. With dofs {5, 6, -1, -1, 20, -1} the range is 5..20.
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

// An empty tangent vector passes weight 0 to the same entries, so the positions touched do not
// depend on whether tangents are supplied.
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
        // Seats with no tributary length carry no spring, matching the zeros EvaluateSprings
        // writes for them.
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

// Link branches are written after the seats' and bearings' entries, starting at firstBranch.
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

void EvaluateSprings(const InteractionModel& model, const std::vector<SeatTerm>& terms,
                     const SolverState& committed, const Eigen::VectorXd& u, const Loading& l,
                     Assembly& a) {
    const Mesh& m = model.mesh;
    const size_t seats = terms.size(), beamSeats = m.railBeam ? seats : 0;
    for (auto* v : {&a.track, &a.trackForce, &a.trackLinear, &a.trackSlope}) v->resize(seats);
    for (auto* v : {&a.vertical, &a.seatForce, &a.gap}) v->resize(beamSeats);
    a.base.resize(seats);
    a.loadedIncrement.resize(seats);
    // Branch layout is three entries per seat, then one per bearing, then one per link. With 10
    // seats, 2 bearings and 1 link the size is 33: bearings sit at 30–31 and the link at 32.
    a.branch.resize(3 * seats + m.bearings.size() + m.lawLinks.size());
    for (size_t s = 0; s < seats; ++s) {
        const SeatTerm& t = terms[s];
        // The committed histories are copied first, so a skipped seat, or the extra law of an
        // unloaded seat, keeps its committed history.
        a.base[s] = committed.base[s];
        a.loadedIncrement[s] = committed.loadedIncrement[s];
        a.branch[3 * s] = a.branch[3 * s + 1] = a.branch[3 * s + 2] = 0;
        if (t.tributary <= 0) {
            a.track[s] = a.trackForce[s] = a.trackLinear[s] = a.trackSlope[s] = 0;
            if (beamSeats) a.vertical[s] = a.seatForce[s] = a.gap[s] = 0;
            continue;
        }
        const double linear = LinearSlip(t, u);
        // The prescribed slip is the deck's eSlip times the slope the loading gives at that node.
        const double prescribed = t.slopeNode < 0 ? 0.0 : t.eSlip * SlopeAt(l, t.slopeNode);
        const double slip = linear + prescribed;
        a.trackSlope[s] = prescribed;
        double force = 0, tangent = 0;
        if (committed.loaded[s]) {
            const LoadedResponse r =
                EvaluateLoaded(t.base, t.loadedIncrement, t.loadedReplaces, committed.base[s],
                               committed.loadedIncrement[s], slip);
            force = r.force;
            tangent = r.tangent;
            a.base[s] = r.base.history;
            a.branch[3 * s] = r.base.branch;
            a.loadedIncrement[s] = r.extra.history;
            a.branch[3 * s + 1] = r.extra.branch;
        } else {
            const auto base = t.base(committed.base[s], slip);
            force = base.force;
            tangent = base.tangent;
            a.base[s] = base.history;
            a.branch[3 * s] = base.branch;
        }
        a.trackLinear[s] = linear;
        // The laws are per metre of track, so the force and tangent are scaled by the seat's
        // tributary length.
        a.trackForce[s] = t.tributary * force;
        a.track[s] = t.tributary * tangent;
        if (!beamSeats) continue;
        const double gap = UnknownAt(u, t.railW) - UnknownAt(u, t.deckW);
        const SeatSpring spring = SeatResponse(*t.seatSprings, gap);
        a.gap[s] = gap;
        a.seatForce[s] = t.tributary * spring.force;
        a.vertical[s] = t.tributary * spring.tangent;
        // The vertical piece is 0 only when the tangent equals the compression stiffness exactly,
        // and 1 for any other value.
        a.branch[3 * s + 2] = spring.tangent == t.seatSprings->compression ? 0 : 1;
    }
    // Bearings without friction keep their committed history and zero force, tangent and linear
    // part.
    a.bearing = committed.bearing;
    a.friction.assign(m.bearings.size(), 0.0);
    a.frictionForce.assign(m.bearings.size(), 0.0);
    a.frictionLinear.assign(m.bearings.size(), 0.0);
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        const Bearing& b = m.bearings[i];
        a.branch[3 * seats + i] = 0;
        if (!HasFriction(b)) continue;
        const BearingGradient bg = BearingDofs(m, b);
        const auto friction =
            EvaluateResistance(model.FrictionLaw(int(i)), committed.bearing[i],
                               BearingLevel(m, u, l, b) - UnknownAt(u, m.supportDof[b.support]));
        double linear = 0;
        // The linear part is the gradient dotted with the bearing's three unknowns, which gives
        // AddSpringForces its offset.
        for (int k = 0; k < 3; ++k) linear += bg.g[k] * UnknownAt(u, bg.dofs[k]);
        a.bearing[i] = friction.history;
        a.friction[i] = friction.tangent;
        a.frictionForce[i] = friction.force;
        a.frictionLinear[i] = linear;
        a.branch[3 * seats + i] = friction.branch;
    }
    EvaluateLinks(m, committed, u, l, 3 * seats + m.bearings.size(), a);
}

// Evaluates the same law as EvaluateSprings without storing histories. For an unloaded seat the
// extra piece is reported as 0.
TrackPiece TrackPieceAt(const SeatTerm& t, const SolverState& committed, size_t s, double slip) {
    if (!committed.loaded[s]) {
        const auto r = t.base(committed.base[s], slip);
        return {r.tangent, r.branch, 0};
    }
    const LoadedResponse r = EvaluateLoaded(t.base, t.loadedIncrement, t.loadedReplaces,
                                            committed.base[s], committed.loadedIncrement[s], slip);
    return {r.tangent, r.base.branch, r.extra.branch};
}

void AddSpringForces(const Mesh& m, const std::vector<SeatTerm>& terms, const Assembly& a,
                     bool offsetsOnly, Eigen::VectorXd& r) {
    for (size_t s = 0; s < terms.size(); ++s) {
        const SeatTerm& t = terms[s];
        if (t.tributary <= 0) continue;
        // The track's force acts on the rail and the deck at the slip plane.
        const double f = a.trackForce[s] - (offsetsOnly ? a.track[s] * a.trackLinear[s] : 0.0);
        for (int i = 0; i < 4; ++i) AddForce(r, t.slip.dofs[i], t.slip.g[i] * f);
        if (!m.railBeam) continue;
        // The gap is wholly linear in the unknowns, so the offset is the seat force less tangent
        // times gap.
        const double v = a.seatForce[s] - (offsetsOnly ? a.vertical[s] * a.gap[s] : 0.0);
        // The vertical force acts equally and oppositely on the rail and the deck.
        AddForce(r, t.railW, v);
        AddForce(r, t.deckW, -v);
    }
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        if (!HasFriction(m.bearings[i])) continue;
        const BearingGradient bg = BearingDofs(m, m.bearings[i]);
        const double f =
            a.frictionForce[i] - (offsetsOnly ? a.friction[i] * a.frictionLinear[i] : 0.0);
        for (int k = 0; k < 3; ++k) AddForce(r, bg.dofs[k], bg.g[k] * f);
    }
    for (size_t i = 0; i < m.lawLinks.size(); ++i) {
        const LawLink& k = m.lawLinks[i];
        // Link forces follow the same full-or-offset rule along each link's three-entry gradient.
        const double f = a.linkForce[i] - (offsetsOnly ? a.linkTangent[i] * a.linkLinear[i] : 0.0);
        for (size_t j = 0; j < 3; ++j) AddForce(r, k.dofs[j], k.g[j] * f);
    }
}

}  // namespace cwr::interaction
