#include "interaction/solve/solver.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "interaction/linalg/twisted_ldlt.h"
#include "interaction/solve/model_terms.h"
#include "interaction/solve/spring_state.h"
#include "interaction/solve/structure_forces.h"

namespace cwr::interaction {
namespace {

// A spring that moved less than this (m) between two Newton steps moved by
// round-off: one sitting on the kink of its law (a seat that yielded in the
// temperature state, far from the train) may change its piece by it from step
// to step, changing its force by a ten-thousandth of a newton at most. On a
// long bridge some such seat does so at nearly every step, and the steps
// would run out.
constexpr double kRoundOffMove = 1e-12;

// A damped step is halved at most this often before it is taken as it is.
constexpr int kHalvings = 5;
// A step carried to within this share of its end is carried whole.
constexpr double kWholeStep = 1e-12;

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

// Whether every spring stays on the piece it was on in `before`, or moved
// from it by round-off alone.
bool PiecesSettled(const Assembly& now, const Assembly& before) {
    if (now.branch == before.branch) return true;
    // The pieces: three per seat, then one per bearing, then one per law link.
    const size_t seats = now.track.size(), bearings = 3 * seats + now.frictionLinear.size();
    auto moved = [](const std::vector<double>& a, const std::vector<double>& b, size_t i) {
        return std::fabs(a[i] - b[i]) > kRoundOffMove;
    };
    for (size_t i = 0; i < now.branch.size(); ++i) {
        if (now.branch[i] == before.branch[i]) continue;
        const size_t k = i / 3;
        const bool moves = i >= bearings ? moved(now.linkLinear, before.linkLinear, i - bearings)
                           : i >= 3 * seats
                               ? moved(now.frictionLinear, before.frictionLinear, i - 3 * seats)
                           : i % 3 == 2 ? moved(now.gap, before.gap, k)
                                        : moved(now.trackLinear, before.trackLinear, k);
        if (moves) return false;
    }
    return true;
}

// Where `slope` (N/m, tributary included) is the slope of seat s's track law
// just beside the slip `at` holds, a round-off move to either side, the seat
// is on a kink of its law: `at` takes that slope and the pieces it belongs
// to, so that its offset, the factors and the next step's check of the pieces
// all see the same straight piece. True when it did.
bool TakeSlopeOnKink(const SeatTerm& t, const SolverState& committed, size_t s, Assembly& at,
                     double slope) {
    const double slip = at.trackLinear[s] + at.trackSlope[s];
    for (const double side : {-kRoundOffMove, kRoundOffMove}) {
        const TrackPiece piece = TrackPieceAt(t, committed, s, slip + side);
        if (t.tributary * piece.tangent != slope) continue;
        at.track[s] = slope;
        at.branch[3 * s] = piece.base;
        at.branch[3 * s + 1] = piece.extra;
        return true;
    }
    return false;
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
// assembled; a new tangent takes in only the changes of the springs whose
// slope changed since the last factorisation and refactorises only between
// their rows (the factors on either side depend on nothing there), and not at
// all when none did. Also the structure's forces at rest, per temperature.
struct TangentWorkspace {
    std::uint64_t model = 0;  // the generation of the model the terms are of
    std::vector<SeatTerm> terms;
    ProfileMatrix linear;  // the state-independent part, for cutFor
    std::vector<int> cutFor;
    TwistedLdlt factors;
    bool factorsValid = false;
    std::vector<double> track, vertical, friction, links;  // the spring tangents the factors hold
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
        if (this->model != model.generation) {
            terms = SeatTerms(model);
            std::vector<std::pair<int, int>> pattern;
            EntrySink record{nullptr, &pattern};
            AddLinearTangent(m, l, record);
            AddSeatTangent(m, terms, {}, {}, {}, record);
            AddLinkTangent(m, {}, record);
            linear.SetPattern(m.dofCount, pattern);
            factors.SetPattern(m.dofCount, pattern);
            this->model = model.generation;
            cutFor = {-1};  // not yet assembled
            rest.resize(0);
        }
        if (cutFor != l.cutElements) {
            linear.Zero();
            AddLinearTangent(m, l, EntrySink{&linear});
            cutFor = l.cutElements;
            factorsValid = false;
        }
    }

    // Adds to the assembled tangent what changed in the springs between the
    // factors and `at`, and returns the rows that changed (from > to: none).
    // A seat on the kink of its law (within round-off of it) keeps the slope
    // the factors hold, the slope on its other side.
    std::pair<int, int> AddChanges(const Mesh& m, const SolverState& committed, Assembly& at) {
        ProfileMatrix& k = factors.Matrix();
        const EntrySink sink{&k};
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
        for (size_t i = 0; i < at.linkTangent.size(); ++i) {
            const double dk = at.linkTangent[i] - links[i];
            if (dk == 0) continue;
            const LawLink& link = m.lawLinks[i];
            sink.RankOne<3>(link.dofs, link.g, dk);
            for (int d : link.dofs)
                if (d >= 0) touch(d, d);
        }
        for (size_t s = 0; s < at.track.size(); ++s) {
            const SeatTerm& t = terms[s];
            if (at.track[s] != track[s]) TakeSlopeOnKink(t, committed, s, at, track[s]);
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
    bool Factorize(const Mesh& m, const SolverState& committed, Assembly& at) {
        int from = 0, to = m.dofCount - 1;
        if (factorsValid && track.size() == at.track.size() &&
            vertical.size() == at.vertical.size() && friction.size() == at.friction.size() &&
            links.size() == at.linkTangent.size()) {
            std::tie(from, to) = AddChanges(m, committed, at);
            if (from > to) return true;
        } else {
            factors.Invalidate();
            ProfileMatrix& k = factors.Matrix();
            k.CopyRows(linear, from, to + 1);
            AddSeatTangent(m, terms, at.track, at.vertical, at.friction, EntrySink{&k});
            AddLinkTangent(m, at.linkTangent, EntrySink{&k});
        }
        track = at.track;
        vertical = at.vertical;
        friction = at.friction;
        links = at.linkTangent;
        factorsValid = factors.Factorize(from, to);
        return factorsValid;
    }
};

class Newton {
  public:
    Newton(const InteractionModel& model, TangentWorkspace& scratch) : model_(model), s_(scratch) {}

    // Iterates to balance at loading l from the committed state; on success the
    // state holds the new unknowns and histories.
    bool Solve(SolverState& state, const Loading& l, double& residual, int& iterations,
               const Eigen::VectorXd* guess) {
        s_.Prepare(model_, l);
        int budget = model_.project.settings.maxIterations;
        switch (PieceSteps(state, l, guess ? *guess : state.u, iterations, budget)) {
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
    // The first step starts from u0; each step's unknowns go to s_.u.
    Settled PieceSteps(const SolverState& state, const Loading& l, const Eigen::VectorXd& u0,
                       int& iterations, int& budget) {
        constexpr int kMostSteps = 12;  // then the damped steps take over
        const Mesh& m = model_.mesh;
        s_.RestForces(m, l);
        RestLessApplied(m, l, s_.rest, s_.loads);  // the structure's forces less the loads at u = 0
        EvaluateSprings(model_, s_.terms, state, u0, l, s_.a);
        for (int step = 0; step < kMostSteps && budget > 0; ++step, --budget) {
            // A mechanism at the start is the damped steps' too; one met on the
            // way may be a full step's overshoot, which they avoid.
            if (!s_.Factorize(m, state, s_.a))
                return step == 0 ? Settled::kMechanism : Settled::kNot;
            Eigen::VectorXd& next = s_.du;  // -(loads + the springs' offsets)
            next = -s_.loads;
            SubtractSpringOffsets(m, s_.terms, s_.a, next);
            s_.factors.Solve(next.data());
            if (!std::isfinite(next.sum())) return Settled::kNot;  // any inf or NaN
            ++iterations;
            std::swap(s_.u, next);
            EvaluateSprings(model_, s_.terms, state, s_.u, l, s_.trial);
            std::swap(s_.a, s_.trial);
            if (!PiecesSettled(s_.a, s_.trial)) continue;
            // The sum proves it: a tangent near a mechanism balances nothing,
            // and a spring that changed its piece by round-off changed no force.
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
            if (!s_.Factorize(m, state, s_.a)) return false;
            Eigen::VectorXd& du = s_.du;
            du = -s_.a.residual;
            s_.factors.Solve(du.data());
            if (!du.allFinite()) return false;
            ++iterations;
            double step = 1.0;
            for (int tries = 0; tries <= kHalvings; ++tries, step *= 0.5) {
                Assemble(model_, s_.terms, state, u + step * du, l, s_.trial);
                const double trialNorm = s_.trial.residual.lpNorm<Eigen::Infinity>();
                if (trialNorm < norm || tries == kHalvings) {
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

    // Hands the solved unknowns and histories to the state by swapping: the
    // workspace's buffers are filled afresh by the next evaluation.
    static bool Commit(SolverState& state, Eigen::VectorXd& u, Assembly& a) {
        state.u.swap(u);
        state.base.swap(a.base);
        state.loadedIncrement.swap(a.loadedIncrement);
        state.bearing.swap(a.bearing);
        state.link.swap(a.link);
        return true;
    }

    const InteractionModel& model_;
    TangentWorkspace& s_;
};
}  // namespace

struct SolveWorkspace::Impl : TangentWorkspace {};
SolveWorkspace::SolveWorkspace() : impl(std::make_unique<Impl>()) {}
SolveWorkspace::~SolveWorkspace() = default;
void SolveWorkspace::ForgetFactors() {
    impl->factorsValid = false;
}

SolverState InitialState(const InteractionModel& model) {
    const size_t seats = model.mesh.railX.size();
    return {Eigen::VectorXd::Zero(model.mesh.dofCount),
            std::vector<SlipHistory>(seats),
            std::vector<SlipHistory>(seats),
            std::vector<char>(seats, 0),
            std::vector<SlipHistory>(model.mesh.bearings.size()),
            std::vector<SlipHistory>(model.mesh.lawLinks.size())};
}

StepOutcome SolveStep(const InteractionModel& model, const SolverState& start, const Loading& from,
                      const Loading& to, const std::vector<char>& loadedSeats, int increments,
                      const Eigen::VectorXd* guess, SolveWorkspace* workspace,
                      StateResults* results) {
    StepOutcome out;
    SolverState& state = out.state;
    // A guessed single increment starts from the guess and commits its own
    // unknowns: it takes the start's histories only, and its unknowns if it fails.
    const bool guessedWhole = guess && increments == 1;
    if (!guessedWhole) state.u = start.u;
    state.base = start.base;
    state.loadedIncrement = start.loadedIncrement;
    state.loaded = start.loaded;
    state.bearing = start.bearing;
    state.link = start.link;
    // The loaded law starts at the current slip, carrying nothing extra yet
    // (in parallel), or what the unloaded spring carries there (replacing it).
    for (size_t s = 0; s < loadedSeats.size(); ++s)
        if (loadedSeats[s] && !state.loaded[s]) {
            state.loaded[s] = 1;
            const int seat = static_cast<int>(s);
            const double slip = SlipAt(model.mesh, start.u, from, seat);
            const LoadedExtra& extra = model.Loaded(seat);
            const double carried =
                extra.replaces ? EvaluateResistance(model.BaseLaw(seat), state.base[s], slip).force
                               : 0.0;
            state.loadedIncrement[s] = ArrivalHistory(extra, slip, carried);
        }
    std::unique_ptr<SolveWorkspace> local;  // only when the caller keeps none
    if (!workspace) workspace = (local = std::make_unique<SolveWorkspace>()).get();
    TangentWorkspace& scratch = *workspace->impl;
    Newton newton(model, scratch);
    const int maxCuts = model.project.settings.maxCutbacks;
    const double base = 1.0 / std::max(1, increments);
    double reached = 0, size = base;
    int cuts = 0;
    while (reached < 1.0 - kWholeStep) {
        const double next = std::min(1.0, reached + size);
        double residual = 0;
        const bool guessed = guess && increments == 1 && reached == 0 && next >= 1.0;
        const bool last = next >= 1.0;
        if (!guessed && state.u.size() != start.u.size()) state.u = start.u;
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
    out.converged = reached >= 1.0 - kWholeStep;
    if (state.u.size() != start.u.size()) state.u = start.u;  // failed at once: where it started
    if (results && out.converged) EvaluateWithSprings(model, state, to, scratch.a, *results);
    return out;
}

double LargestOutOfBalance(const InteractionModel& model, const SolverState& state,
                           const Loading& loading) {
    Assembly a;
    Assemble(model, SeatTerms(model), state, state.u, loading, a);
    return a.residual.lpNorm<Eigen::Infinity>();
}

}  // namespace cwr::interaction
