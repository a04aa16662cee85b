#include "interaction/solver.h"

#include <Eigen/SparseCholesky>
#include <algorithm>
#include <array>
#include <cmath>

namespace cwr::interaction {
namespace {

using Matrix = Eigen::SparseMatrix<double>;
using Factor = Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<int>>;

// Where the tangent goes: the first time a list of entries that fixes the
// pattern, afterwards straight into the matrix of that pattern. Only the upper
// triangle is kept: the factorisation reads it in place, with no copy.
class Tangent {
  public:
    void Add(int row, int col, double k) {
        if (row > col) return;
        if (matrix_) {
            matrix_->valuePtr()[slots_[cursor_++]] += k;
        } else {
            entries_.emplace_back(row, col, k);
        }
    }
    // Fixes the pattern from the entries recorded so far; every later assembly
    // adds the same entries in the same order, so each goes to a known slot.
    void Freeze(Matrix& m) {
        m.setFromTriplets(entries_.begin(), entries_.end());
        slots_.clear();
        for (const auto& e : entries_)
            slots_.push_back(int(&m.coeffRef(e.row(), e.col()) - m.valuePtr()));
        entries_.clear();
    }
    void Reset(Matrix* m) {
        matrix_ = m;
        cursor_ = 0;
        entries_.clear();
        if (m) std::fill(m->valuePtr(), m->valuePtr() + m->nonZeros(), 0.0);
    }

  private:
    Matrix* matrix_ = nullptr;
    std::vector<Eigen::Triplet<double>> entries_;
    std::vector<int> slots_;
    size_t cursor_ = 0;
};
using Triplets = Tangent;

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

// Adds k g g^T for the gradient g over the given unknowns (fixed ones skipped).
template <size_t N>
void AddGradient(Triplets* t, const std::array<int, N>& dofs, const std::array<double, N>& g,
                 double k) {
    if (!t) return;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j < N; ++j)
            if (dofs[i] >= 0 && dofs[j] >= 0) t->Add(dofs[i], dofs[j], k * g[i] * g[j]);
}

// Adds a two-node spring of stiffness k between dofs a and b (either may be fixed).
void AddPair(Triplets* t, int a, int b, double k) {
    if (!t) return;
    if (a >= 0) t->Add(a, a, k);
    if (b >= 0) t->Add(b, b, k);
    if (a >= 0 && b >= 0) {
        t->Add(a, b, -k);
        t->Add(b, a, -k);
    }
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
    const double len = m.railX[e + 1] - m.railX[e];
    const double strain = (At(u, m.railDof[e + 1]) - At(u, m.railDof[e])) / len;
    return m.railEA * (strain - m.railAlpha * l.railTemp);
}

double SlipAt(const InteractionModel& model, const Eigen::VectorXd& u, const Loading& l, int seat) {
    const Mesh& m = model.mesh;
    const int node = m.seatDeckNode[seat];
    const double surface =
        node < 0 ? 0.0
                 : u[m.deckNodes[node].dof] -
                       m.decks[m.deckNodes[node].deck].slipHeight * Rotation(m, u, l, node);
    return At(u, m.railDof[seat]) - surface;
}

// Bending of a deck element (cubic deflection): its end forces and stiffness.
void AddBeamElement(Eigen::VectorXd& r, Triplets* t, const Eigen::VectorXd& u, double ei, double l,
                    const DeckNode& p, const DeckNode& q) {
    const double c = ei / (l * l * l);
    const double k[4][4] = {{12, 6 * l, -12, 6 * l},
                            {6 * l, 4 * l * l, -6 * l, 2 * l * l},
                            {-12, -6 * l, 12, -6 * l},
                            {6 * l, 2 * l * l, -6 * l, 4 * l * l}};
    const int d[4] = {p.wDof, p.tDof, q.wDof, q.tDof};
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = At(u, d[i]);
    for (int i = 0; i < 4; ++i) {
        double f = 0;
        for (int j = 0; j < 4; ++j) f += c * k[i][j] * v[j];
        AddForce(r, d[i], f);
        if (t)
            for (int j = 0; j < 4; ++j)
                if (d[i] >= 0 && d[j] >= 0) t->Add(d[i], d[j], c * k[i][j]);
    }
}

struct Assembly {
    Eigen::VectorXd residual;
    std::vector<SlipHistory> base, extra;
};

// Out-of-balance forces (internal minus external) at u, and the tangent when t is given.
Assembly Assemble(const InteractionModel& model, const SolverState& committed,
                  const Eigen::VectorXd& u, const Loading& l, Triplets* t) {
    const Mesh& m = model.mesh;
    Assembly a{Eigen::VectorXd::Zero(m.dofCount), committed.base, committed.extra};
    Eigen::VectorXd& r = a.residual;
    for (int e = 0; e + 1 < static_cast<int>(m.railX.size()); ++e) {
        // An open joint still takes its (empty) place in the tangent's pattern.
        const bool open = ElementOpen(m, l, e);
        const double n = open ? 0.0 : RailElementForce(m, u, l, e);
        AddForce(r, m.railDof[e], -n);
        AddForce(r, m.railDof[e + 1], n);
        AddPair(t, m.railDof[e], m.railDof[e + 1],
                open ? 0.0 : m.railEA / (m.railX[e + 1] - m.railX[e]));
    }
    for (const auto& deck : m.decks)
        for (int i = deck.firstNode; i < deck.lastNode; ++i) {
            const auto &p = m.deckNodes[i], &q = m.deckNodes[i + 1];
            const double len = q.x - p.x;
            const double n = deck.ea * ((u[q.dof] - u[p.dof]) / len - deck.alpha * l.deckTemp);
            AddForce(r, p.dof, -n);
            AddForce(r, q.dof, n);
            AddPair(t, p.dof, q.dof, deck.ea / len);
            if (m.verticalPlane) AddBeamElement(r, t, u, deck.ei, len, p, q);
        }
    for (int s = 0; s < static_cast<int>(m.railX.size()); ++s) {
        if (m.tributary[s] <= 0) continue;
        const double slip = SlipAt(model, u, l, s);
        const auto base = EvaluateResistance(model.BaseLaw(s), committed.base[s], slip);
        double force = base.force, tangent = base.tangent;
        a.base[s] = base.history;
        if (committed.loaded[s]) {
            const auto extra = EvaluateResistance(model.ExtraLaw(s), committed.extra[s], slip);
            force += extra.force;
            tangent += extra.tangent;
            a.extra[s] = extra.history;
        }
        const int node = m.seatDeckNode[s];
        const int deckDof = node < 0 ? -1 : m.deckNodes[node].dof;
        const int tDof = node < 0 ? -1 : m.deckNodes[node].tDof;
        const double es = node < 0 ? 0.0 : m.decks[m.deckNodes[node].deck].slipHeight;
        // slip = rail - (deck - e_s w'): the force acts on the deck at the slip plane.
        AddForce(r, m.railDof[s], m.tributary[s] * force);
        AddForce(r, deckDof, -m.tributary[s] * force);
        AddForce(r, tDof, es * m.tributary[s] * force);
        AddGradient<3>(t, {m.railDof[s], deckDof, tDof}, {1.0, -1.0, es}, m.tributary[s] * tangent);
    }
    for (const auto& b : m.bearings) {
        if (!b.fixed) continue;
        const auto& node = m.deckNodes[b.deckNode];
        const double eb = m.decks[b.deck].bearingDepth;
        const double level = u[node.dof] + eb * Rotation(m, u, l, b.deckNode);
        const int sDof = m.supportDof[b.support];
        const double f = kBearingLink * (level - At(u, sDof));
        AddForce(r, node.dof, f);
        AddForce(r, node.tDof, eb * f);
        AddForce(r, sDof, -f);
        AddGradient<3>(t, {node.dof, node.tDof, sDof}, {1.0, eb, -1.0}, kBearingLink);
    }
    for (size_t s = 0; s < m.supportDof.size(); ++s) {
        const int dof = m.supportDof[s];
        if (dof < 0) continue;
        r[dof] += m.supportStiffness[s] * u[dof];
        AddPair(t, dof, -1, m.supportStiffness[s]);
    }
    if (!l.railForce.empty())
        for (size_t s = 0; s < m.railX.size(); ++s) AddForce(r, m.railDof[s], -l.railForce[s]);
    if (!l.deckLoad.empty()) r -= Eigen::Map<const Eigen::VectorXd>(l.deckLoad.data(), m.dofCount);
    return a;
}

struct Scratch {
    Tangent tangent;
    Matrix k;
    Factor solver;
    bool analysed = false;
    const Mesh* mesh = nullptr;
};

class Newton {
  public:
    Newton(const InteractionModel& model, Scratch& scratch)
        : model_(model),
          tangent_(scratch.tangent),
          k_(scratch.k),
          solver_(scratch.solver),
          analysed_(scratch.analysed) {
        if (scratch.mesh != &model.mesh) analysed_ = false;
        scratch.mesh = &model.mesh;
    }

    // Iterates to balance at loading l from the committed state; on success the
    // state holds the new unknowns and histories.
    bool Solve(SolverState& state, const Loading& l, double& residual, int& iterations,
               const Eigen::VectorXd* guess) {
        const auto& settings = model_.project.settings;
        Eigen::VectorXd u = guess ? *guess : state.u;
        Tangent& t = tangent_;
        t.Reset(analysed_ ? &k_ : nullptr);
        Assembly a = Assemble(model_, state, u, l, &t);
        double norm = a.residual.lpNorm<Eigen::Infinity>();
        for (int it = 0; it < settings.maxIterations; ++it) {
            residual = norm;
            if (norm <= settings.forceTolerance) return Commit(state, u, a);
            if (!analysed_) {
                k_.resize(model_.mesh.dofCount, model_.mesh.dofCount);
                t.Freeze(k_);
                solver_.analyzePattern(k_);
                analysed_ = true;
            }
            solver_.factorize(k_);
            if (solver_.info() != Eigen::Success) return false;
            const Eigen::VectorXd du = solver_.solve(-a.residual);
            if (!du.allFinite()) return false;
            ++iterations;
            // Backtracking: take the full step unless a shorter one balances better.
            double step = 1.0;
            for (int tries = 0; tries < 6; ++tries, step *= 0.5) {
                t.Reset(&k_);
                Assembly trial = Assemble(model_, state, u + step * du, l, &t);
                const double trialNorm = trial.residual.lpNorm<Eigen::Infinity>();
                if (trialNorm < norm || tries == 5) {
                    u += step * du;
                    a = std::move(trial);
                    norm = trialNorm;
                    break;
                }
            }
            if (norm <= settings.forceTolerance) {
                residual = norm;
                return Commit(state, u, a);
            }
        }
        residual = norm;
        return false;
    }

  private:
    static bool Commit(SolverState& state, const Eigen::VectorXd& u, Assembly& a) {
        state.u = u;
        state.base = std::move(a.base);
        state.extra = std::move(a.extra);
        return true;
    }

    const InteractionModel& model_;
    Tangent& tangent_;
    Matrix& k_;
    Factor& solver_;
    bool& analysed_;
};

}  // namespace

struct SolveWorkspace::Impl : Scratch {};
SolveWorkspace::SolveWorkspace() : impl(std::make_unique<Impl>()) {}
SolveWorkspace::~SolveWorkspace() = default;

SolverState InitialState(const InteractionModel& model) {
    const size_t seats = model.mesh.railX.size();
    return {Eigen::VectorXd::Zero(model.mesh.dofCount), std::vector<SlipHistory>(seats),
            std::vector<SlipHistory>(seats), std::vector<char>(seats, 0)};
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
        if (newton.Solve(state, Blend(from, to, next), residual, out.iterations,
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

StateResults Evaluate(const InteractionModel& model, const SolverState& state, const Loading& l) {
    const Mesh& m = model.mesh;
    const size_t seats = m.railX.size();
    StateResults r;
    const double restrained = m.railEA * m.railAlpha * l.railTemp;
    std::vector<double> element(seats - 1, 0.0);
    std::vector<char> open(seats - 1, 0);
    for (size_t e = 0; e + 1 < seats; ++e) {
        open[e] = ElementOpen(m, l, static_cast<int>(e));
        if (!open[e])
            element[e] = RailElementForce(m, state.u, l, static_cast<int>(e)) + restrained;
    }
    r.railForce.resize(seats);
    for (size_t s = 0; s < seats; ++s) {
        const bool left = s > 0 && !open[s - 1], right = s + 1 < seats && !open[s];
        const double sum = (left ? element[s - 1] : 0.0) + (right ? element[s] : 0.0);
        const int count = int(left) + int(right);
        r.railForce[s] = count ? sum / count : restrained;
        r.railDisp.push_back(At(state.u, m.railDof[s]));
        const double slip = SlipAt(model, state.u, l, static_cast<int>(s));
        r.slip.push_back(slip);
        double f =
            EvaluateResistance(model.BaseLaw(static_cast<int>(s)), state.base[s], slip).force;
        if (state.loaded[s])
            f +=
                EvaluateResistance(model.ExtraLaw(static_cast<int>(s)), state.extra[s], slip).force;
        r.resistance.push_back(-m.tributary[s] * f);
    }
    for (size_t n = 0; n < m.deckNodes.size(); ++n) {
        const auto& node = m.deckNodes[n];
        r.deckDisp.push_back(state.u[node.dof]);
        r.deckRotation.push_back(Rotation(m, state.u, l, static_cast<int>(n)));
        r.deckTopDisp.push_back(state.u[node.dof] -
                                m.decks[node.deck].slipHeight * r.deckRotation.back());
    }
    r.supportForce.assign(m.supportDof.size(), 0.0);
    for (const auto& b : m.bearings) {
        if (!b.fixed) continue;
        const auto& node = m.deckNodes[b.deckNode];
        const double level =
            state.u[node.dof] + m.decks[b.deck].bearingDepth * Rotation(m, state.u, l, b.deckNode);
        r.supportForce[b.support] += kBearingLink * (level - At(state.u, m.supportDof[b.support]));
    }
    r.farEndLeft = open.front() ? 0.0 : element.front() - restrained;
    r.farEndRight = open.back() ? 0.0 : element.back() - restrained;
    return r;
}

}  // namespace cwr::interaction
