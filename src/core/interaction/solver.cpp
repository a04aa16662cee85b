#include "interaction/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "interaction/profile_ldlt.h"
#include "interaction/twisted_ldlt.h"

namespace cwr::interaction {
namespace {

// Stiffness tying a fixed bearing to its support: stiff enough to act as rigid.
constexpr double kBearingLink = 1e13;  // N/m

Loading Blend(const Loading& a, const Loading& b, double t) {
    Loading l;
    l.deckTemp = a.deckTemp + t * (b.deckTemp - a.deckTemp);
    l.railTemp = a.railTemp + t * (b.railTemp - a.railTemp);
    auto mix = [t](const std::vector<double>& x, const std::vector<double>& y) {
        if (x.empty() && y.empty()) return std::vector<double>{};
        const size_t n = std::max(x.size(), y.size());
        std::vector<double> r(n);
        for (size_t i = 0; i < n; ++i) {
            const double xi = i < x.size() ? x[i] : 0.0, yi = i < y.size() ? y[i] : 0.0;
            r[i] = xi + t * (yi - xi);
        }
        return r;
    };
    l.slope = mix(a.slope, b.slope);
    l.railForce = mix(a.railForce, b.railForce);
    l.deckLoad = mix(a.deckLoad, b.deckLoad);
    l.cutElements = b.cutElements;
    return l;
}

double At(const Eigen::VectorXd& u, int dof) {
    return dof < 0 ? 0.0 : u[dof];
}
double SlopeAt(const Loading& l, int node) {
    return l.slope.empty() ? 0.0 : l.slope[node];
}

// Rotation w' of deck node n: an unknown of a vertical-plane deck, else
// prescribed by the train's bending.
double Rotation(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, int node) {
    const int t = m.deckNodes[node].tDof;
    return t >= 0 ? u[t] : SlopeAt(l, node);
}

void AddForce(Eigen::VectorXd& r, int dof, double f) {
    if (dof >= 0) r[dof] += f;
}

bool ElementOpen(const Mesh& m, const Loading& l, int e) {
    return m.railElementOpen[e] ||
           std::find(l.cutElements.begin(), l.cutElements.end(), e) != l.cutElements.end();
}

// Axial force of rail element e (N, tension +), its full value including the
// rail's own temperature.
double RailElementForce(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, int e) {
    const double stretch = At(u, m.railDof[e + 1]) - At(u, m.railDof[e]);
    return m.railAxial[e] * stretch - m.railEA * m.railAlpha * l.railTemp;
}

// Slip of the rail over the surface below, at the slip plane: the rail's
// centroid lies e_r above it (rail beam), the deck's neutral axis e_s below it.
double SlipAt(const InteractionModel& model, const Eigen::VectorXd& u, const Loading& l, int seat) {
    const Mesh& m = model.mesh;
    const int node = m.seatDeckNode[seat];
    const double surface =
        node < 0 ? 0.0
                 : u[m.deckNodes[node].dof] -
                       m.decks[m.deckNodes[node].deck].slipHeight * Rotation(m, u, l, node);
    const double rail =
        At(u, m.railDof[seat]) + (m.railBeam ? m.railOffset * At(u, m.railTDof[seat]) : 0.0);
    return rail - surface;
}

// Beam element stiffness (cubic deflection) over (w_a, w'_a, w_b, w'_b).
std::array<std::array<double, 4>, 4> BeamStiffness(double ei, double l) {
    const double c = ei / (l * l * l);
    return {{{c * 12, c * 6 * l, -c * 12, c * 6 * l},
             {c * 6 * l, c * 4 * l * l, -c * 6 * l, c * 2 * l * l},
             {-c * 12, -c * 6 * l, c * 12, -c * 6 * l},
             {c * 6 * l, c * 2 * l * l, -c * 6 * l, c * 4 * l * l}}};
}

// End forces of a beam element at u: the stiffness above (c = E·I/l³) times
// (w_a, w'_a, w_b, w'_b), written out.
inline void AddBeamForces(Eigen::VectorXd& r, const Eigen::VectorXd& u, double c, double l,
                          const std::array<int, 4>& d) {
    const double wa = At(u, d[0]), ta = l * At(u, d[1]), wb = At(u, d[2]), tb = l * At(u, d[3]);
    const double shear = c * (12 * (wa - wb) + 6 * (ta + tb));
    AddForce(r, d[0], shear);
    AddForce(r, d[1], c * l * (6 * (wa - wb) + 4 * ta + 2 * tb));
    AddForce(r, d[2], -shear);
    AddForce(r, d[3], c * l * (6 * (wa - wb) + 2 * ta + 4 * tb));
}

// Where the entries of a symmetric matrix go: recorded to fix the profile, or
// added into a matrix of that profile.
struct Sink {
    ProfileMatrix* matrix = nullptr;
    std::vector<std::pair<int, int>>* pattern = nullptr;
    // Entries in rows outside fromRow..toRow are left alone.
    int fromRow = 0;
    int toRow = std::numeric_limits<int>::max();

    // Each symmetric pair is added once; fixed unknowns (-1) are skipped.
    void Add(int a, int b, double k) const {
        if (a < 0 || b < 0) return;
        if (pattern) pattern->emplace_back(a, b);
        const int row = std::max(a, b);
        if (matrix && row >= fromRow && row <= toRow) matrix->Add(a, b, k);
    }
    void Pair(int a, int b, double k) const {
        Add(a, a, k);
        Add(b, b, k);
        Add(a, b, -k);
    }
    template <size_t N>
    void Block(const std::array<int, N>& d, const std::array<std::array<double, N>, N>& k) const {
        for (size_t i = 0; i < N; ++i)
            for (size_t j = i; j < N; ++j) Add(d[i], d[j], k[i][j]);
    }
    // k g g^T over the unknowns d.
    template <size_t N>
    void RankOne(const std::array<int, N>& d, const std::array<double, N>& g, double k) const {
        for (size_t i = 0; i < N; ++i)
            for (size_t j = i; j < N; ++j) Add(d[i], d[j], k * g[i] * g[j]);
    }
};

std::array<int, 4> RailBeamDofs(const Mesh& m, int e) {
    return {m.railWDof[e], m.railTDof[e], m.railWDof[e + 1], m.railTDof[e + 1]};
}
std::array<int, 4> DeckBeamDofs(const DeckNode& p, const DeckNode& q) {
    return {p.wDof, p.tDof, q.wDof, q.tDof};
}

// The slip's unknowns and its gradient: slip = (u_r + e_r w'_r) - (u_d - e_s w'_d).
struct SlipGradient {
    std::array<int, 4> dofs;
    std::array<double, 4> g;
};
SlipGradient SlipDofs(const Mesh& m, int seat) {
    const int node = m.seatDeckNode[seat];
    const int rt = m.railBeam ? m.railTDof[seat] : -1;
    if (node < 0) return {{m.railDof[seat], rt, -1, -1}, {1.0, m.railOffset, 0.0, 0.0}};
    const DeckNode& d = m.deckNodes[node];
    return {{m.railDof[seat], rt, d.dof, d.tDof},
            {1.0, m.railOffset, -1.0, m.decks[d.deck].slipHeight}};
}

// Rail deflection over the surface below at a seat (negative: pressed down).
double SeatGap(const Mesh& m, const Eigen::VectorXd& u, int seat) {
    const int node = m.seatDeckNode[seat];
    return At(u, m.railWDof[seat]) - (node < 0 ? 0.0 : At(u, m.deckNodes[node].wDof));
}

// The vertical seat spring per m of track (N/m, pulling the rail down when the
// gap is positive) and its slope: stiff while the fastenings' clamp force holds
// the rail on its pad, soft once the rail lifts off against it.
struct SeatSpring {
    double force;
    double tangent;
};
SeatSpring SeatResponse(const Mesh& m, double gap) {
    if (gap <= m.seatLiftOff) return {m.seatCompression * gap, m.seatCompression};
    return {m.seatPreload + m.seatUplift * (gap - m.seatLiftOff), m.seatUplift};
}

// A movable bearing's friction acts between the deck's bearing level and its
// support: the unknowns and the gradient of their relative displacement.
struct BearingGradient {
    std::array<int, 3> dofs;
    std::array<double, 3> g;
};
BearingGradient BearingDofs(const Mesh& m, const Bearing& b) {
    const auto& node = m.deckNodes[b.deckNode];
    return {{node.dof, node.tDof, m.supportDof[b.support]},
            {1.0, m.decks[b.deck].bearingDepth, -1.0}};
}
bool HasFriction(const Bearing& b) {
    return !b.fixed && b.friction > 0;
}

// What the springs of one seat act on, gathered once per mesh so the passes
// over the seats need no lookups.
struct SeatTerm {
    SlipGradient slip;
    int railW = -1, deckW = -1;  // the vertical seat spring's ends (rail beam)
    int slopeNode = -1;          // deck node whose prescribed slope moves the slip plane
    double slipHeight = 0;       // e_s of that deck
    double tributary = 0;
    PreparedLaw base, extra;         // unloaded track, and what a train adds
    int firstDof = 0, lastDof = -1;  // the unknowns the seat's springs touch (none: first > last)
    int reach = -1;                  // the highest unknown this or an earlier seat touches
};

std::vector<SeatTerm> SeatTerms(const InteractionModel& model) {
    const Mesh& m = model.mesh;
    std::vector<SeatTerm> terms(m.railX.size());
    for (size_t s = 0; s < terms.size(); ++s) {
        SeatTerm& t = terms[s];
        const int seat = static_cast<int>(s), node = m.seatDeckNode[s];
        t.slip = SlipDofs(m, seat);
        t.tributary = m.tributary[s];
        t.base = PreparedLaw(model.BaseLaw(seat));
        t.extra = PreparedLaw(model.ExtraLaw(seat));
        if (m.railBeam) {
            t.railW = m.railWDof[s];
            t.deckW = node < 0 ? -1 : m.deckNodes[node].wDof;
        }
        if (node >= 0 && m.deckNodes[node].tDof < 0) {
            t.slopeNode = node;
            t.slipHeight = m.decks[m.deckNodes[node].deck].slipHeight;
        }
        t.firstDof = m.dofCount;
        for (int d :
             {t.slip.dofs[0], t.slip.dofs[1], t.slip.dofs[2], t.slip.dofs[3], t.railW, t.deckW})
            if (d >= 0) {
                t.firstDof = std::min(t.firstDof, d);
                t.lastDof = std::max(t.lastDof, d);
            }
        t.reach = std::max(t.lastDof, s > 0 ? terms[s - 1].reach : -1);
    }
    return terms;
}

// The slip less its prescribed part: the gradient times the unknowns.
double LinearSlip(const SeatTerm& t, const Eigen::VectorXd& u) {
    double v = 0;
    for (int i = 0; i < 4; ++i)
        if (t.slip.dofs[i] >= 0) v += t.slip.g[i] * u[t.slip.dofs[i]];
    return v;
}

// The parts of the tangent that do not depend on the state: rail and decks
// as bars and beams, bearing links, supports. The cut rail elements of l carry nothing.
void AddLinearTangent(const Mesh& m, const Loading& l, const Sink& k) {
    for (int e = 0; e + 1 < static_cast<int>(m.railX.size()); ++e) {
        const bool open = ElementOpen(m, l, e);  // still takes its (empty) place in the profile
        const double len = m.railX[e + 1] - m.railX[e];
        k.Pair(m.railDof[e], m.railDof[e + 1], open ? 0.0 : m.railEA / len);
        if (!m.railBeam) continue;
        const auto kb = BeamStiffness(open ? 0.0 : m.railEI, len);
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
        k.RankOne<3>({node.dof, node.tDof, m.supportDof[b.support]},
                     {1.0, m.decks[b.deck].bearingDepth, -1.0}, kBearingLink);
    }
    for (size_t s = 0; s < m.supportDof.size(); ++s)
        if (m.supportDof[s] >= 0) k.Add(m.supportDof[s], m.supportDof[s], m.supportStiffness[s]);
}

// The state-dependent springs at the seats: track resistance (rank one along
// the slip's gradient) and, for a rail beam, the vertical seat spring; and the
// friction of movable bearings.
void AddSeatTangent(const Mesh& m, const std::vector<SeatTerm>& terms,
                    const std::vector<double>& track, const std::vector<double>& vertical,
                    const std::vector<double>& friction, const Sink& k) {
    for (size_t i = 0; i < m.bearings.size(); ++i)
        if (HasFriction(m.bearings[i])) {
            const BearingGradient bg = BearingDofs(m, m.bearings[i]);
            k.RankOne<3>(bg.dofs, bg.g, friction.empty() ? 0.0 : friction[i]);
        }
    // Seats are numbered along the track with their unknowns: skip to the first
    // one reaching the rows asked for.
    auto first = std::partition_point(terms.begin(), terms.end(),
                                      [&](const SeatTerm& t) { return t.reach < k.fromRow; });
    for (auto t = first; t != terms.end(); ++t) {
        if (t->firstDof > k.toRow) break;
        if (t->tributary <= 0) continue;
        const size_t s = size_t(t - terms.begin());
        k.RankOne<4>(t->slip.dofs, t->slip.g, track.empty() ? 0.0 : track[s]);
        if (m.railBeam)
            k.RankOne<2>({t->railW, t->deckW}, {1.0, -1.0}, vertical.empty() ? 0.0 : vertical[s]);
    }
}

// The state of every spring at one set of unknowns: its force, tangent and
// history from the committed history, which straight piece of its law it is
// on, and the part of its argument that is linear in the unknowns.
struct Assembly {
    Eigen::VectorXd residual;  // filled by Assemble only
    std::vector<SlipHistory> base, extra;
    std::vector<double> track;  // N/m: tangent of each seat's track spring (tributary included)
    std::vector<double> trackForce;   // N: each seat's track force (tributary included)
    std::vector<double> trackLinear;  // m: the slip less its prescribed part (axial decks' slopes)
    std::vector<double> vertical;     // N/m: tangent of each seat's vertical spring
    std::vector<double> seatForce;    // N: each seat's vertical spring force
    std::vector<double> gap;          // m: each seat's rail deflection over the surface below
    std::vector<SlipHistory> bearing;
    std::vector<double> friction;        // N/m: tangent of each bearing's friction
    std::vector<double> frictionForce;   // N
    std::vector<double> frictionLinear;  // m: the bearing's movement less its prescribed part
    // Piece of each law: base, extra and vertical per seat, then one per bearing.
    std::vector<int> branch;
};

// Evaluates every spring at u from the committed history, into a (whose
// buffers are reused).
void EvaluateSprings(const InteractionModel& model, const std::vector<SeatTerm>& terms,
                     const SolverState& committed, const Eigen::VectorXd& u, const Loading& l,
                     Assembly& a) {
    const Mesh& m = model.mesh;
    const size_t seats = terms.size(), beamSeats = m.railBeam ? seats : 0;
    for (auto* v : {&a.track, &a.trackForce, &a.trackLinear}) v->resize(seats);
    for (auto* v : {&a.vertical, &a.seatForce, &a.gap}) v->resize(beamSeats);
    a.base.resize(seats);
    a.extra.resize(seats);
    a.branch.resize(3 * seats + m.bearings.size());
    for (size_t s = 0; s < seats; ++s) {
        const SeatTerm& t = terms[s];
        a.base[s] = committed.base[s];
        a.extra[s] = committed.extra[s];
        a.branch[3 * s] = a.branch[3 * s + 1] = a.branch[3 * s + 2] = 0;
        if (t.tributary <= 0) {
            a.track[s] = a.trackForce[s] = a.trackLinear[s] = 0;
            if (beamSeats) a.vertical[s] = a.seatForce[s] = a.gap[s] = 0;
            continue;
        }
        const double linear = LinearSlip(t, u);
        const double slip =
            linear + (t.slopeNode < 0 ? 0.0 : t.slipHeight * SlopeAt(l, t.slopeNode));
        const auto base = t.base(committed.base[s], slip);
        double force = base.force, tangent = base.tangent;
        a.base[s] = base.history;
        a.branch[3 * s] = base.branch;
        if (committed.loaded[s]) {
            const auto extra = t.extra(committed.extra[s], slip);
            force += extra.force;
            tangent += extra.tangent;
            a.extra[s] = extra.history;
            a.branch[3 * s + 1] = extra.branch;
        }
        a.trackLinear[s] = linear;
        a.trackForce[s] = t.tributary * force;
        a.track[s] = t.tributary * tangent;
        if (!beamSeats) continue;
        const double gap = At(u, t.railW) - At(u, t.deckW);
        const SeatSpring spring = SeatResponse(m, gap);
        a.gap[s] = gap;
        a.seatForce[s] = t.tributary * spring.force;
        a.vertical[s] = t.tributary * spring.tangent;
        a.branch[3 * s + 2] = spring.tangent == m.seatCompression ? 0 : 1;
    }
    a.bearing = committed.bearing;
    a.friction.assign(m.bearings.size(), 0.0);
    a.frictionForce.assign(m.bearings.size(), 0.0);
    a.frictionLinear.assign(m.bearings.size(), 0.0);
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        const Bearing& b = m.bearings[i];
        a.branch[3 * seats + i] = 0;
        if (!HasFriction(b)) continue;
        const BearingGradient bg = BearingDofs(m, b);
        const auto& node = m.deckNodes[b.deckNode];
        const double level =
            u[node.dof] + m.decks[b.deck].bearingDepth * Rotation(m, u, l, b.deckNode);
        const auto friction = EvaluateResistance(model.FrictionLaw(int(i)), committed.bearing[i],
                                                 level - At(u, m.supportDof[b.support]));
        double linear = 0;
        for (int k = 0; k < 3; ++k) linear += bg.g[k] * At(u, bg.dofs[k]);
        a.bearing[i] = friction.history;
        a.friction[i] = friction.tangent;
        a.frictionForce[i] = friction.force;
        a.frictionLinear[i] = linear;
        a.branch[3 * seats + i] = friction.branch;
    }
}

// Adds each spring's contribution to the internal forces: with `offsetsOnly`
// its value less tangent times the linear part of its argument (what is left
// of the spring once its tangent is in the matrix), else its full force.
void AddSpringForces(const Mesh& m, const std::vector<SeatTerm>& terms, const Assembly& a,
                     bool offsetsOnly, Eigen::VectorXd& r) {
    for (size_t s = 0; s < terms.size(); ++s) {
        const SeatTerm& t = terms[s];
        if (t.tributary <= 0) continue;
        // The track's force acts on the rail and the deck at the slip plane.
        const double f = a.trackForce[s] - (offsetsOnly ? a.track[s] * a.trackLinear[s] : 0.0);
        for (int i = 0; i < 4; ++i) AddForce(r, t.slip.dofs[i], t.slip.g[i] * f);
        if (!m.railBeam) continue;
        const double v = a.seatForce[s] - (offsetsOnly ? a.vertical[s] * a.gap[s] : 0.0);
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
}

// Adds the internal forces of the parts that do not depend on the state (rail
// and decks as bars and beams, fixed bearings, supports), their temperature
// and the decks' prescribed slopes included. `atRest`: u is zero, so the
// beams' bending carries nothing and is skipped.
void AddStructureForces(const Mesh& m, const Eigen::VectorXd& u, const Loading& l, bool atRest,
                        Eigen::VectorXd& r) {
    const int seats = static_cast<int>(m.railX.size());
    const bool cuts = !l.cutElements.empty();  // only the rail-break cases have any
    for (int e = 0; e + 1 < seats; ++e) {
        if (m.railElementOpen[e] || (cuts && ElementOpen(m, l, e))) continue;
        const double n = RailElementForce(m, u, l, e);
        AddForce(r, m.railDof[e], -n);
        AddForce(r, m.railDof[e + 1], n);
        if (m.railBeam && !atRest)
            AddBeamForces(r, u, m.railBending[e], m.railX[e + 1] - m.railX[e], RailBeamDofs(m, e));
    }
    for (const auto& deck : m.decks)
        for (int i = deck.firstNode; i < deck.lastNode; ++i) {
            const auto &p = m.deckNodes[i], &q = m.deckNodes[i + 1];
            const double n =
                m.deckAxial[i] * (u[q.dof] - u[p.dof]) - deck.ea * deck.alpha * l.deckTemp;
            AddForce(r, p.dof, -n);
            AddForce(r, q.dof, n);
            if (m.verticalPlane && !atRest)
                AddBeamForces(r, u, m.deckBending[i], q.x - p.x, DeckBeamDofs(p, q));
        }
    for (const Bearing& b : m.bearings) {
        if (!b.fixed) continue;
        const auto& node = m.deckNodes[b.deckNode];
        const double eb = m.decks[b.deck].bearingDepth;
        const double level = u[node.dof] + eb * Rotation(m, u, l, b.deckNode);
        const int sDof = m.supportDof[b.support];
        const double f = kBearingLink * (level - At(u, sDof));
        AddForce(r, node.dof, f);
        AddForce(r, node.tDof, eb * f);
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

// The internal forces of the state-independent parts less the applied loads.
void AddLinearForces(const Mesh& m, const Eigen::VectorXd& u, const Loading& l,
                     Eigen::VectorXd& r) {
    AddStructureForces(m, u, l, false, r);
    SubtractAppliedLoads(m, l, r);
}

// Out-of-balance forces (internal minus external) at u, whose springs a holds.
double OutOfBalance(const Mesh& m, const std::vector<SeatTerm>& terms, const Eigen::VectorXd& u,
                    const Loading& l, Assembly& a) {
    a.residual.setZero(m.dofCount);
    AddLinearForces(m, u, l, a.residual);
    AddSpringForces(m, terms, a, false, a.residual);
    return a.residual.lpNorm<Eigen::Infinity>();
}

// Out-of-balance forces (internal minus external) at u and the springs' state.
void Assemble(const InteractionModel& model, const std::vector<SeatTerm>& terms,
              const SolverState& committed, const Eigen::VectorXd& u, const Loading& l,
              Assembly& a) {
    EvaluateSprings(model, terms, committed, u, l, a);
    OutOfBalance(model.mesh, terms, u, l, a);
}

// The factorised tangent of one thread. The state-independent part is kept
// assembled; a new tangent reassembles only the rows whose seat springs
// changed since the last factorisation and refactorises only between them
// (the factors on either side depend on nothing there), and not at all when
// none did.
struct Scratch {
    const Mesh* mesh = nullptr;
    size_t seats = 0;
    std::vector<SeatTerm> terms;
    ProfileMatrix linear;  // the state-independent part, for cutFor
    std::vector<int> cutFor;
    TwistedLdlt factors;
    bool factorsValid = false;
    std::vector<double> track, vertical, friction;  // the spring tangents the factors hold
    Assembly a, trial;
    Eigen::VectorXd du, u, loads;
    // The structure's forces at rest (temperature, prescribed slopes) and what they are for.
    Eigen::VectorXd rest;
    double restDeckTemp = NAN, restRailTemp = NAN;
    std::vector<int> restCuts;

    void RestForces(const Mesh& m, const Loading& l) {
        const bool same = l.slope.empty() && rest.size() == m.dofCount &&
                          restDeckTemp == l.deckTemp && restRailTemp == l.railTemp &&
                          restCuts == l.cutElements;
        if (same) return;
        const Eigen::VectorXd zero = Eigen::VectorXd::Zero(m.dofCount);
        rest.setZero(m.dofCount);
        AddStructureForces(m, zero, l, true, rest);
        restDeckTemp = l.slope.empty() ? l.deckTemp : NAN;  // slopes change from case to case
        restRailTemp = l.railTemp;
        restCuts = l.cutElements;
    }

    // A workspace serves the solves of one model (it keeps the model's laws at hand).
    void Prepare(const InteractionModel& model, const Loading& l) {
        const Mesh& m = model.mesh;
        if (mesh != &m || linear.Size() != m.dofCount || seats != m.railX.size()) {
            seats = m.railX.size();
            terms = SeatTerms(model);
            std::vector<std::pair<int, int>> pattern;
            Sink record{nullptr, &pattern};
            AddLinearTangent(m, l, record);
            AddSeatTangent(m, terms, {}, {}, {}, record);
            linear.SetPattern(m.dofCount, pattern);
            factors.SetPattern(m.dofCount, pattern);
            mesh = &m;
            cutFor = {-1};  // not yet assembled
            rest.resize(0);
        }
        if (cutFor != l.cutElements) {
            linear.Zero();
            AddLinearTangent(m, l, Sink{&linear});
            cutFor = l.cutElements;
            factorsValid = false;
        }
    }

    // Adds to the assembled tangent what changed in the springs between the
    // factors and `at`, and returns the rows that changed (from > to: none).
    std::pair<int, int> AddChanges(const Mesh& m, const Assembly& at) {
        ProfileMatrix& k = factors.Matrix();
        const Sink sink{&k};
        int from = m.dofCount, to = -1;
        auto touch = [&](int first, int last) {
            from = std::min(from, first);
            to = std::max(to, last);
        };
        for (size_t i = 0; i < at.friction.size(); ++i) {
            if (at.friction[i] == friction[i]) continue;
            const BearingGradient bg = BearingDofs(m, m.bearings[i]);
            sink.RankOne<3>(bg.dofs, bg.g, at.friction[i] - friction[i]);
            for (int d : bg.dofs)
                if (d >= 0) touch(d, d);
        }
        for (size_t s = 0; s < at.track.size(); ++s) {
            const SeatTerm& t = terms[s];
            const double dt = at.track[s] - track[s];
            const double dv = vertical.empty() ? 0.0 : at.vertical[s] - vertical[s];
            if ((dt == 0 && dv == 0) || t.firstDof > t.lastDof) continue;
            if (dt != 0) sink.RankOne<4>(t.slip.dofs, t.slip.g, dt);
            if (dv != 0) sink.RankOne<2>({t.railW, t.deckW}, {1.0, -1.0}, dv);
            touch(t.firstDof, t.lastDof);
        }
        return {from, to};
    }

    // Factorises the tangent of the seat springs in `at`; false for a mechanism.
    // A tangent that follows a factorised one takes only the springs' changes
    // (its rounding then depends on the tangents before it, which the
    // analysis keeps the same on any number of threads).
    bool Factorize(const Mesh& m, const Assembly& at) {
        int from = 0, to = m.dofCount - 1;
        if (factorsValid && track.size() == at.track.size() &&
            vertical.size() == at.vertical.size() && friction.size() == at.friction.size()) {
            std::tie(from, to) = AddChanges(m, at);
            if (from > to) return true;
        } else {
            factors.Invalidate();
            ProfileMatrix& k = factors.Matrix();
            k.CopyRows(linear, from, to + 1);
            AddSeatTangent(m, terms, at.track, at.vertical, at.friction, Sink{&k});
        }
        track = at.track;
        vertical = at.vertical;
        friction = at.friction;
        factorsValid = factors.Factorize(from, to);
        return factorsValid;
    }
};

class Newton {
  public:
    Newton(const InteractionModel& model, Scratch& scratch) : model_(model), s_(scratch) {}

    // Iterates to balance at loading l from the committed state; on success the
    // state holds the new unknowns and histories.
    bool Solve(SolverState& state, const Loading& l, double& residual, int& iterations,
               const Eigen::VectorXd* guess) {
        s_.Prepare(model_, l);
        int budget = model_.project.settings.maxIterations;
        s_.u = guess ? *guess : state.u;
        switch (PieceSteps(state, l, iterations, budget)) {
            case Settled::kBalanced:
                residual = s_.a.residual.lpNorm<Eigen::Infinity>();
                return Commit(state, s_.u, s_.a);
            case Settled::kMechanism:
                return false;
            case Settled::kNot:
                break;
        }
        s_.u = guess ? *guess : state.u;
        return DampedSteps(state, l, residual, iterations, budget);
    }

  private:
    enum class Settled { kBalanced, kMechanism, kNot };

    // Every law is straight piecewise, so a Newton step from any point lands on
    // the exact balance of the pieces its tangent was taken on: u = K⁻¹(loads −
    // the springs' offsets), with no out-of-balance force to sum on the way.
    // When the springs are still on those pieces there, only round-off is left
    // out of balance, which one sum confirms; else the next step starts from
    // the pieces found there.
    Settled PieceSteps(const SolverState& state, const Loading& l, int& iterations, int& budget) {
        constexpr int kMostSteps = 12;  // then the damped steps take over
        const Mesh& m = model_.mesh;
        s_.RestForces(m, l);
        s_.loads = s_.rest;
        SubtractAppliedLoads(m, l, s_.loads);  // the structure's forces less the loads at u = 0
        EvaluateSprings(model_, s_.terms, state, s_.u, l, s_.a);
        for (int step = 0; step < kMostSteps && budget > 0; ++step, --budget) {
            if (!s_.Factorize(m, s_.a)) return Settled::kMechanism;
            Eigen::VectorXd& next = s_.du;
            next = s_.loads;
            AddSpringForces(m, s_.terms, s_.a, true, next);
            next = -next;
            s_.factors.Solve(next.data());
            if (!std::isfinite(next.sum())) return Settled::kNot;  // any inf or NaN
            ++iterations;
            std::swap(s_.u, next);
            EvaluateSprings(model_, s_.terms, state, s_.u, l, s_.trial);
            std::swap(s_.a, s_.trial);
            if (s_.a.branch != s_.trial.branch) continue;
            // The sum proves it: a tangent near a mechanism balances nothing.
            const double norm = OutOfBalance(m, s_.terms, s_.u, l, s_.a);
            return norm <= model_.project.settings.forceTolerance ? Settled::kBalanced
                                                                  : Settled::kNot;
        }
        return Settled::kNot;
    }

    // Newton's steps from s_.u, each backtracked when a shorter step leaves
    // less out of balance: for a load whose pieces do not settle.
    bool DampedSteps(SolverState& state, const Loading& l, double& residual, int& iterations,
                     int budget) {
        const auto& settings = model_.project.settings;
        const Mesh& m = model_.mesh;
        Eigen::VectorXd& u = s_.u;
        Assemble(model_, s_.terms, state, u, l, s_.a);
        double norm = s_.a.residual.lpNorm<Eigen::Infinity>();
        for (int it = 0; it < budget; ++it) {
            residual = norm;
            if (norm <= settings.forceTolerance) return Commit(state, u, s_.a);
            if (!s_.Factorize(m, s_.a)) return false;
            Eigen::VectorXd& du = s_.du;
            du = -s_.a.residual;
            s_.factors.Solve(du.data());
            if (!du.allFinite()) return false;
            ++iterations;
            double step = 1.0;
            for (int tries = 0; tries < 6; ++tries, step *= 0.5) {
                Assemble(model_, s_.terms, state, u + step * du, l, s_.trial);
                const double trialNorm = s_.trial.residual.lpNorm<Eigen::Infinity>();
                if (trialNorm < norm || tries == 5) {
                    u += step * du;
                    std::swap(s_.a, s_.trial);
                    norm = trialNorm;
                    break;
                }
            }
            if (norm <= settings.forceTolerance) {
                residual = norm;
                return Commit(state, u, s_.a);
            }
        }
        residual = norm;
        return false;
    }

    static bool Commit(SolverState& state, const Eigen::VectorXd& u, const Assembly& a) {
        state.u = u;
        state.base = a.base;
        state.extra = a.extra;
        state.bearing = a.bearing;
        return true;
    }

    const InteractionModel& model_;
    Scratch& s_;
};
}  // namespace

struct SolveWorkspace::Impl : Scratch {};
SolveWorkspace::SolveWorkspace() : impl(std::make_unique<Impl>()) {}
SolveWorkspace::~SolveWorkspace() = default;
void SolveWorkspace::ForgetFactors() {
    impl->factorsValid = false;
}

SolverState InitialState(const InteractionModel& model) {
    const size_t seats = model.mesh.railX.size();
    return {Eigen::VectorXd::Zero(model.mesh.dofCount), std::vector<SlipHistory>(seats),
            std::vector<SlipHistory>(seats), std::vector<char>(seats, 0),
            std::vector<SlipHistory>(model.mesh.bearings.size())};
}

StepOutcome SolveStep(const InteractionModel& model, const SolverState& start, const Loading& from,
                      const Loading& to, const std::vector<char>& loadedSeats, int increments,
                      const Eigen::VectorXd* guess, SolveWorkspace* workspace) {
    StepOutcome out;
    out.state = start;
    SolverState& state = out.state;
    // The loaded law starts at the current slip, carrying nothing extra yet.
    for (size_t s = 0; s < loadedSeats.size(); ++s)
        if (loadedSeats[s] && !state.loaded[s]) {
            state.loaded[s] = 1;
            const double slip = SlipAt(model, state.u, from, static_cast<int>(s));
            state.extra[s] = SlipHistory{slip, 0.0};
        }
    SolveWorkspace local;
    Newton newton(model, workspace ? *workspace->impl : *local.impl);
    const int maxCuts = model.project.settings.maxCutbacks;
    const double base = 1.0 / std::max(1, increments);
    double reached = 0, size = base;
    int cuts = 0;
    while (reached < 1.0 - 1e-12) {
        const double next = std::min(1.0, reached + size);
        double residual = 0;
        const bool guessed = guess && increments == 1 && reached == 0 && next >= 1.0;
        const bool last = next >= 1.0;
        if (newton.Solve(state, last ? to : Blend(from, to, next), residual, out.iterations,
                         guessed ? guess : nullptr)) {
            reached = next;
            out.residual = residual;
            size = std::min(base, size * 2);  // grow back after a cut
            continue;
        }
        out.residual = residual;
        if (++cuts > maxCuts * std::max(1, increments)) break;
        size *= 0.5;
        if (size < base / std::ldexp(1.0, maxCuts)) break;
    }
    out.factorReached = reached;
    out.converged = reached >= 1.0 - 1e-12;
    return out;
}

double LargestOutOfBalance(const InteractionModel& model, const SolverState& state,
                           const Loading& loading) {
    Assembly a;
    Assemble(model, SeatTerms(model), state, state.u, loading, a);
    return a.residual.lpNorm<Eigen::Infinity>();
}

StateResults Evaluate(const InteractionModel& model, const SolverState& state, const Loading& l) {
    StateResults r;
    Evaluate(model, state, l, r);
    return r;
}

void Evaluate(const InteractionModel& model, const SolverState& state, const Loading& l,
              StateResults& r) {
    const Mesh& m = model.mesh;
    const size_t seats = m.railX.size(), nodes = m.deckNodes.size();
    for (auto* v :
         {&r.railForce, &r.railDisp, &r.slip, &r.resistance, &r.seatForce, &r.railRotation})
        v->resize(seats);
    for (auto* v : {&r.deckDisp, &r.deckRotation, &r.deckTopDisp}) v->resize(nodes);
    const double restrained = m.railEA * m.railAlpha * l.railTemp;
    const PreparedLaw base[2] = {PreparedLaw(model.groundLaw), PreparedLaw(model.bridgeLaw)};
    const PreparedLaw extra[2] = {PreparedLaw(model.groundExtra), PreparedLaw(model.bridgeExtra)};
    const bool cuts = !l.cutElements.empty();
    // Axial force of element e, full (with the rail's restrained temperature force); open: none.
    auto element = [&](size_t e, bool& open) {
        open = m.railElementOpen[e] || (cuts && ElementOpen(m, l, static_cast<int>(e)));
        return open ? 0.0 : RailElementForce(m, state.u, l, static_cast<int>(e)) + restrained;
    };
    bool leftOpen = true, rightOpen = true;
    double left = 0, right = element(0, rightOpen);
    r.farEndLeft = rightOpen ? 0.0 : right - restrained;
    for (size_t s = 0; s < seats; ++s) {
        const int seat = static_cast<int>(s);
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
        r.railDisp[s] = At(state.u, m.railDof[s]);
        const double slip = SlipAt(model, state.u, l, seat);
        r.slip[s] = slip;
        const int onBridge = m.seatDeckNode[s] >= 0;
        double f = base[onBridge](state.base[s], slip).force;
        if (state.loaded[s]) f += extra[onBridge](state.extra[s], slip).force;
        r.resistance[s] = -m.tributary[s] * f;
        const double gap = m.railBeam ? SeatGap(m, state.u, seat) : 0.0;
        r.seatForce[s] = m.railBeam ? -m.tributary[s] * SeatResponse(m, gap).force : 0.0;
        r.railRotation[s] = m.railBeam ? At(state.u, m.railTDof[s]) : 0.0;
        if (s + 2 == seats) r.farEndRight = rightOpen ? 0.0 : right - restrained;
    }
    for (size_t n = 0; n < nodes; ++n) {
        const auto& node = m.deckNodes[n];
        r.deckDisp[n] = state.u[node.dof];
        r.deckRotation[n] = Rotation(m, state.u, l, static_cast<int>(n));
        r.deckTopDisp[n] = state.u[node.dof] - m.decks[node.deck].slipHeight * r.deckRotation[n];
    }
    r.supportForce.assign(m.supportDof.size(), 0.0);
    for (size_t i = 0; i < m.bearings.size(); ++i) {
        const Bearing& b = m.bearings[i];
        if (!b.fixed && !HasFriction(b)) continue;
        const auto& node = m.deckNodes[b.deckNode];
        const double level =
            state.u[node.dof] + m.decks[b.deck].bearingDepth * Rotation(m, state.u, l, b.deckNode);
        const double relative = level - At(state.u, m.supportDof[b.support]);
        r.supportForce[b.support] +=
            b.fixed
                ? kBearingLink * relative
                : EvaluateResistance(model.FrictionLaw(int(i)), state.bearing[i], relative).force;
    }
}

}  // namespace cwr::interaction
