/*
 * Runs the track–bridge interaction analysis over every train position in both seasons and gathers
 * envelopes of rail force, support force and movement. RunInteraction first solves each season's
 * temperature-only state from the initial state. Each train case starts from its season's
 * temperature state, so cases are independent and are handed to worker threads in blocks. Each
 * worker collects into its own SeasonAccumulator per season; these are merged afterwards with ties
 * going to the lower case number, so the results do not depend on thread timing. Unless the run is
 * a quick look, a winter rail-break run follows; a failure or cancellation replaces the results
 * with a marker.
 */
#include "interaction/analysis/analysis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include "interaction/analysis/checks.h"
#include "interaction/model/model.h"

namespace cwr::interaction {
namespace {

// Where the train stands on the track: its two ends.
Interval TrainExtent(const TrainModel& train, const TrainCase& c) {
    // Running forward, the train trails behind its head; running backward, it extends from the
    // head toward larger x.
    return c.forward ? Interval{c.headX - train.length, c.headX}
                     : Interval{c.headX, c.headX + train.length};
}

}  // namespace

// Builds one train case's loading on top of a season's temperature loading. In a vertical-plane
// mesh the vertical load becomes nodal forces and moments; otherwise it becomes deck slopes. It
// also marks the seats under the train and applies braking or traction to the loaded seats over a
// deck.
TrainLoads MakeTrainLoads(const InteractionModel& model, const Loading& temperature,
                          const TrainCase& c) {
    const Mesh& m = model.mesh;
    const Loads& loads = model.project.loads;
    TrainLoads t{temperature, std::vector<char>(m.railX.size(), 0)};
    if (m.verticalPlane) {
        const auto nodal = model.bending.NodalLoads(m, loads.train, {c.headX, c.forward});
        // Sized to every dof and zeroed, so only the entries set below carry load.
        t.loading.deckLoad.assign(m.dofCount, 0.0);
        for (size_t n = 0; n < m.deckNodes.size(); ++n) {
            // A rail beam takes the train on its seats above the deck nodes
            // (the same element lengths) and hands it on through the seat springs.
            const int seat = m.deckNodes[n].rail;
            const int w = m.railBeam ? m.railWDof[seat] : m.deckNodes[n].wDof;
            const int rot = m.railBeam ? m.railTDof[seat] : m.deckNodes[n].tDof;
            // A negative vertical dof has no entry, so that nodal force is dropped; the rotation
            // entry is written either way.
            if (w >= 0) t.loading.deckLoad[w] = nodal[2 * n];
            t.loading.deckLoad[rot] = nodal[2 * n + 1];
        }
    } else {
        t.loading.slope = model.bending.Slopes(m, loads.train, {c.headX, c.forward});
    }
    const Interval extent = TrainExtent(loads.train, c);
    double loadedLength = 0;
    for (size_t s = 0; s < m.railX.size(); ++s) {
        // Seats exactly at either end of the train count as loaded.
        if (m.railX[s] < extent.from || m.railX[s] > extent.to) continue;
        t.loadedSeats[s] = 1;
        // Seats off the bridge are marked loaded but add no length, so they take no longitudinal
        // force below.
        if (m.seatDeckNode[s] >= 0) loadedLength += m.tributary[s];
    }
    // Braking or traction on the loaded length of the bridge, capped in total.
    const double perMetre = c.braking ? loads.braking : loads.traction;
    const double cap = c.braking ? loads.brakingMax : loads.tractionMax;
    // For example, perMetre 20 and cap 6000 over 400 m give min(20, 15) = 15, a total of 6000;
    // over 100 m they give 20. A zero loaded length gives no force instead of dividing by zero.
    const double q = loadedLength > 0 ? std::min(perMetre, cap / loadedLength) : 0.0;
    // A braking train pushes the rail the way it runs; an accelerating one the other way.
    const double sign = (c.forward == c.braking) ? 1.0 : -1.0;
    t.loading.railForce.assign(m.railX.size(), 0.0);
    for (size_t s = 0; s < m.railX.size(); ++s)
        if (t.loadedSeats[s] && m.seatDeckNode[s] >= 0)
            t.loading.railForce[s] = sign * q * m.tributary[s];
    return t;
}

namespace {

// Out-of-balance of the rail as a whole (N): track resistance, applied forces
// and the forces at its fixed far ends.
double BalanceError(const StateResults& r, const Loading& l) {
    // Should be near zero when the solution balances. The absolute value is what gets compared
    // with other cases.
    double rail = -r.farEndLeft + r.farEndRight;
    for (double f : r.resistance) rail += f;
    for (double f : l.railForce) rail += f;
    return std::fabs(rail);
}

// Bridge-seat resistance on the rail: the decks carry its opposite into the supports.
double DeckBalance(const Mesh& m, const StateResults& r) {
    double sum = 0;
    for (size_t s = 0; s < r.resistance.size(); ++s)
        if (m.seatDeckNode[s] >= 0) sum += r.resistance[s];
    for (double f : r.supportForce) sum += f;
    return std::fabs(sum);
}

// Deck nodes on each side of every joint (-1: an abutment).
std::vector<std::pair<int, int>> JointNodes(const Mesh& m) {
    // One pair before each deck and one after the last, so n decks give n + 1 joints. The first
    // pair is (-1, first node of deck 0) and the last is (last node of the last deck, -1).
    std::vector<std::pair<int, int>> joints;
    int left = -1;
    for (const auto& d : m.decks) {
        joints.push_back({left, d.firstNode});
        left = d.lastNode;
    }
    joints.push_back({left, -1});
    return joints;
}

void UpdateEnvelope(Envelope& env, const std::vector<double>& v, int trainCase) {
    for (size_t s = 0; s < v.size(); ++s) {
        // Ties go to the lower case number, so the recorded case does not depend on the order in
        // which cases arrive.
        if (v[s] > env.max[s] || (v[s] == env.max[s] && trainCase < env.maxCase[s])) {
            env.max[s] = v[s];
            env.maxCase[s] = trainCase;
        }
        if (v[s] < env.min[s] || (v[s] == env.min[s] && trainCase < env.minCase[s])) {
            env.min[s] = v[s];
            env.minCase[s] = trainCase;
        }
    }
}

Envelope EmptyEnvelope(size_t n) {
    // Starting at -inf/+inf makes the first value replace both extremes; INT32_MAX as the case
    // loses every tie.
    return {std::vector<double>(n, -INFINITY), std::vector<double>(n, INFINITY),
            std::vector<int>(n, INT32_MAX), std::vector<int>(n, INT32_MAX)};
}

// Uses the same tie rule as UpdateEnvelope, so merging per-thread envelopes gives what a single
// thread would have recorded.
void MergeEnvelope(Envelope& into, const Envelope& from) {
    for (size_t s = 0; s < into.max.size(); ++s) {
        if (from.max[s] > into.max[s] ||
            (from.max[s] == into.max[s] && from.maxCase[s] < into.maxCase[s])) {
            into.max[s] = from.max[s];
            into.maxCase[s] = from.maxCase[s];
        }
        if (from.min[s] < into.min[s] ||
            (from.min[s] == into.min[s] && from.minCase[s] < into.minCase[s])) {
            into.min[s] = from.min[s];
            into.minCase[s] = from.minCase[s];
        }
    }
}

// Largest of two extremes; on a tie the earlier case.
void MergeExtreme(Extreme& into, const Extreme& from) {
    // A negative where marks an extreme that has not been set yet, which any set one replaces.
    if (from.where < 0) return;
    if (into.where < 0 || from.value > into.value ||
        (from.value == into.value && from.trainCase < into.trainCase))
        into = from;
}

// What one worker gathers over its train cases of one season.
struct SeasonAccumulator {
    // combined holds the total rail force per seat; train holds the part above the season's
    // temperature state.
    Envelope combined, train;
    std::vector<Extreme> supportMax, supportMin, supportTrainMax, supportTrainMin;
    Extreme deckRelative, railSlip, endRotation;
    double balance = 0;
    std::vector<double> share;                // scratch: the train's share of the rail force
    std::vector<std::pair<int, int>> joints;  // the deck nodes at each joint, once known

    SeasonAccumulator(size_t seats, size_t supports)
        : combined(EmptyEnvelope(seats)),
          train(EmptyEnvelope(seats)),
          supportMax(supports),
          supportMin(supports),
          supportTrainMax(supports),
          supportTrainMin(supports) {}

    // Records one converged case c against its season's temperature results. Every quantity except
    // the totals and the balance is taken as the change caused by the train.
    void Add(const InteractionModel& model, const StateResults& temp, const StateResults& r,
             const Loading& l, int c) {
        const Mesh& m = model.mesh;
        UpdateEnvelope(combined, r.railForce, c);
        share.resize(r.railForce.size());
        for (size_t s = 0; s < share.size(); ++s) share[s] = r.railForce[s] - temp.railForce[s];
        UpdateEnvelope(train, share, c);
        for (size_t k = 0; k < r.supportForce.size(); ++k) {
            const double f = r.supportForce[k], ft = f - temp.supportForce[k];
            MergeExtreme(supportMax[k], {f, int(k), c});
            // Minima are kept as maxima of the negated value, so MergeExtreme serves both;
            // FillSeason negates them back.
            MergeExtreme(supportMin[k], {-f, int(k), c});
            MergeExtreme(supportTrainMax[k], {ft, int(k), c});
            MergeExtreme(supportTrainMin[k], {-ft, int(k), c});
        }
        // Built on the first Add and reused for every later case.
        if (joints.empty()) joints = JointNodes(m);
        for (size_t j = 0; j < joints.size(); ++j) {
            auto shift = [&](int node) {
                // An abutment (node -1) counts as not moving.
                return node < 0 ? 0.0 : r.deckDisp[node] - temp.deckDisp[node];
            };
            // The train's share of the slip plane's movement from end rotation.
            auto top = [&](int node) {
                // A rotation change moves the slip plane, slipHeight from the node, by -slipHeight
                // times that change.
                return node < 0 ? 0.0
                                : -m.decks[m.deckNodes[node].deck].slipHeight *
                                      (r.deckRotation[node] - temp.deckRotation[node]);
            };
            const auto [a, b] = joints[j];
            // The joint index j is stored as the extreme's location.
            MergeExtreme(deckRelative, {std::fabs(shift(b) - shift(a)), int(j), c});
            MergeExtreme(endRotation, {std::fabs(top(b) - top(a)), int(j), c});
        }
        // Slip is taken only at seats over a deck.
        for (size_t s = 0; s < r.slip.size(); ++s)
            if (m.seatDeckNode[s] >= 0)
                MergeExtreme(railSlip, {std::fabs(r.slip[s] - temp.slip[s]), int(s), c});
        balance = std::max({balance, BalanceError(r, l), DeckBalance(m, r)});
    }

    void Merge(const SeasonAccumulator& o) {
        MergeEnvelope(combined, o.combined);
        MergeEnvelope(train, o.train);
        for (size_t k = 0; k < supportMax.size(); ++k) {
            MergeExtreme(supportMax[k], o.supportMax[k]);
            MergeExtreme(supportMin[k], o.supportMin[k]);
            MergeExtreme(supportTrainMax[k], o.supportTrainMax[k]);
            MergeExtreme(supportTrainMin[k], o.supportTrainMin[k]);
        }
        MergeExtreme(deckRelative, o.deckRelative);
        MergeExtreme(railSlip, o.railSlip);
        MergeExtreme(endRotation, o.endRotation);
        balance = std::max(balance, o.balance);
    }
};

// A starting point for the iterations of a train case: the solutions of the
// two previous positions of the same kind, extrapolated linearly in the head's
// position (the history of every case still comes from the temperature state).
class Predictor {
  public:
    // An empty vector means no guess yet; the caller then passes no start. For example, solutions
    // at heads 10 and 12 give, at 14, u1 + (2 / 2)(u1 - u0) = 2u1 - u0.
    Eigen::VectorXd Guess(double head) const {
        if (count_ == 0) return {};
        // Equal heads would divide by zero, so the last solution is used as it is.
        if (count_ == 1 || head1_ == head0_) return u1_;
        return u1_ + ((head - head1_) / (head1_ - head0_)) * (u1_ - u0_);
    }
    void Add(double head, const Eigen::VectorXd& u) {
        // The swap turns the older latest solution into u0, and u1 is then overwritten.
        std::swap(u0_, u1_);
        u1_ = u;
        head0_ = head1_;
        head1_ = head;
        count_ = std::min(count_ + 1, 2);
    }

  private:
    Eigen::VectorXd u0_, u1_;
    double head0_ = 0, head1_ = 0;
    int count_ = 0;
};

// The first failure by job number, so the report does not depend on threads.
struct FailureSlot {
    std::mutex lock;
    // Workers compare against it to stop early; Offer changes it only under the lock.
    std::atomic<long> job{-1};  // read by the workers without the lock
    CaseFailure failure;
    void Offer(long j, CaseFailure f) {
        std::lock_guard<std::mutex> g(lock);
        // Only a lower job number replaces the stored failure, so the reported one is the earliest
        // regardless of which thread found it.
        if (job < 0 || j < job) {
            job = j;
            failure = std::move(f);
        }
    }
};

std::string SeasonName(int season) {
    // Season 0 is the summer one, matching s.summer in RunInteraction.
    return season == 0 ? "夏季" : "冬季";
}

std::string Metres(double x) {
    char buf[32];
    // Two decimals, for positions in case names.
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return buf;
}

// Where the rail may break: the rail elements across each joint and at each
// fixed bearing.
std::vector<int> RailBreakElements(const Mesh& m) {
    std::vector<int> candidates;
    // Element e joins seats e and e + 1. It is a joint when exactly one of the two seats is over a
    // deck, or when they are over different decks.
    for (size_t e = 0; e + 1 < m.railX.size(); ++e) {
        const int a = m.seatDeckNode[e], b = m.seatDeckNode[e + 1];
        const bool joint =
            (a < 0) != (b < 0) || (a >= 0 && b >= 0 && m.deckNodes[a].deck != m.deckNodes[b].deck);
        if (joint) candidates.push_back(int(e));
    }
    for (const auto& b : m.bearings)
        if (b.fixed) candidates.push_back(m.deckNodes[b.deckNode].rail);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

bool Cancelled(const std::atomic<bool>* cancel) {
    // A null pointer means the run cannot be cancelled.
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Cuts each candidate rail element in turn and solves the winter temperature state from the
// initial state. It keeps the widest opening across the cut and the element's midpoint. Job
// numbers continue after the train jobs, so a failure here ranks behind all of them.
void RunRailBreak(const InteractionModel& model, InteractionResults& out, FailureSlot& failures,
                  long jobBase, const std::atomic<bool>* cancel) {
    const Mesh& m = model.mesh;
    const std::vector<int> candidates = RailBreakElements(m);
    const Loads& loads = model.project.loads;
    long job = jobBase;
    for (int e : candidates) {
        if (Cancelled(cancel)) return;
        Loading cold;
        cold.deckTemp = loads.deckTempWinter;
        cold.railTemp = loads.railTempWinter;
        cold.cutElements = {e};
        const StepOutcome o = SolveStep(model, InitialState(model), Loading{}, cold, {},
                                        model.project.settings.temperatureIncrements);
        ++out.solves;
        if (!o.converged) {
            failures.Offer(
                job, {"冬季 断轨 x=" + Metres(m.railX[e]) + " m", 1, o.factorReached, o.residual});
            // The first unconverged break ends the rail-break run.
            return;
        }
        const StateResults r = Evaluate(model, o.state, cold);
        const double gap = r.railDisp[e + 1] - r.railDisp[e];
        // Train case -1 marks that no train is involved.
        MergeExtreme(out.breakGap, {gap, e, -1});
        // Moved only when this element now holds the largest gap; an equal later gap keeps the
        // earlier element.
        if (out.breakGap.where == e) out.breakX = 0.5 * (m.railX[e] + m.railX[e + 1]);
        ++job;
    }
}

void FillSeason(SeasonResults& s, SeasonAccumulator& acc) {
    s.combined = std::move(acc.combined);
    s.train = std::move(acc.train);
    s.supportMax = acc.supportMax;
    s.supportMin = acc.supportMin;
    s.supportTrainMax = acc.supportTrainMax;
    s.supportTrainMin = acc.supportTrainMin;
    // Turns the negated minima kept by the accumulator back into signed values.
    for (auto* v : {&s.supportMin, &s.supportTrainMin})
        for (auto& e : *v) e.value = -e.value;
    s.deckRelative = acc.deckRelative;
    s.railSlip = acc.railSlip;
}

}  // namespace

// Steps the head from the bridge start until the tail has left the bridge end, adds three key
// positions, then sorts and drops near-duplicates. For example, start 0, end 100, length 30 and
// step 40 give 0, 40, 80, 120, then add 100, 30 and 130, for 0, 30, 40, 80, 100, 120, 130.
std::vector<TrainCase> TrainCases(const Project& p, double bridgeStart, double bridgeEnd) {
    const double len = p.loads.train.length, step = p.settings.positionStep;
    std::vector<double> heads;
    for (double x = bridgeStart; x < bridgeEnd + len; x += step) heads.push_back(x);
    // Whole bridge loaded with the head at its end; the tail just leaving its start.
    heads.push_back(bridgeEnd);
    heads.push_back(bridgeStart + len);
    heads.push_back(bridgeEnd + len);
    std::sort(heads.begin(), heads.end());
    heads.erase(std::unique(heads.begin(), heads.end(),
                            [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
                heads.end());
    std::vector<TrainCase> cases;
    // Every forward case comes first, then every backward one; for each head, braking comes before
    // traction. A case's index is its number in envelopes and names.
    for (int dir = 0; dir < 2; ++dir)
        for (double h : heads) {
            // Running backwards the head enters at the bridge end: mirror the positions.
            const double head = dir == 0 ? h : bridgeStart + bridgeEnd - h;
            cases.push_back({head, dir == 0, true});
            cases.push_back({head, dir == 0, false});
        }
    return cases;
}

long PlannedSolves(const Project& project) {
    const Mesh m = BuildMesh(project);
    const long cases = long(TrainCases(project, m.bridgeStart, m.bridgeEnd).size());
    // Two temperature solves, one per case in each season, and one per rail-break candidate.
    return 2 + 2 * cases + long(RailBreakElements(m).size());
}

std::string CaseName(const InteractionResults& r, int season, int c) {
    std::string name = SeasonName(season);
    // A case number outside the list names the season's temperature state.
    if (c < 0 || c >= int(r.cases.size())) return name + " 温度";
    const TrainCase& t = r.cases[c];
    return name + (t.forward ? " 正向" : " 反向") + (t.braking ? " 制动" : " 牵引") +
           " 车头 x=" + Metres(t.headX) + " m";
}

namespace {

// The cases of a first look: the whole bridge loaded, running either way.
std::vector<TrainCase> WholeBridgeCases(const std::vector<TrainCase>& cases, double bridgeStart,
                                        double bridgeEnd) {
    // Keeps the cases whose head stands at the end it runs toward, which gives one braking and one
    // traction case per direction.
    std::vector<TrainCase> out;
    for (const auto& c : cases)
        if (std::fabs(c.headX - (c.forward ? bridgeEnd : bridgeStart)) < 1e-9) out.push_back(c);
    return out;
}

}  // namespace

InteractionResults RunInteraction(const Project& project, const Progress& progress,
                                  const RunControl& control) {
    const std::atomic<bool>* cancel = control.cancel;
    const InteractionModel model(project);
    const Mesh& m = model.mesh;
    InteractionResults out;
    out.seatX = m.railX;
    // -1 marks a seat that is not over a deck.
    for (int node : m.seatDeckNode) out.seatDeck.push_back(node < 0 ? -1 : m.deckNodes[node].deck);
    out.supportX.assign(project.supports.size(), 0.0);
    // Supports without a bearing keep x = 0; a support with several bearings takes the last one's
    // node.
    for (const auto& b : m.bearings) out.supportX[b.support] = m.deckNodes[b.deckNode].x;
    // At an abutment the joint is at the deck's end node; between decks it is midway between the
    // two end nodes.
    for (const auto& [a, b] : JointNodes(m))
        out.jointX.push_back(a < 0   ? m.deckNodes[b].x
                             : b < 0 ? m.deckNodes[a].x
                                     : 0.5 * (m.deckNodes[a].x + m.deckNodes[b].x));
    out.cases = TrainCases(project, m.bridgeStart, m.bridgeEnd);
    if (control.quickLook) out.cases = WholeBridgeCases(out.cases, m.bridgeStart, m.bridgeEnd);
    const long perSeason = long(out.cases.size());
    // Progress counts the temperature and train solves only; the rail-break solves are not ticked.
    const long total = 2 + 2 * perSeason;
    std::atomic<long> done{0};
    std::mutex progressLock;
    // The count is atomic, and the callback runs under a lock, so calls from different threads
    // never overlap.
    auto tick = [&] {
        const long d = ++done;
        if (progress) {
            std::lock_guard<std::mutex> g(progressLock);
            progress(d, total);
        }
    };
    FailureSlot failures;

    SolverState tempState[2];
    Loading tempLoading[2];
    StateResults tempResults[2];
    // Seasons are solved in order on this thread, and the train cases need both temperature states
    // before any of them starts.
    for (int season = 0; season < 2 && !Cancelled(cancel); ++season) {
        SeasonResults& s = out.seasons[season];
        s.summer = season == 0;
        s.deckTemp = s.summer ? project.loads.deckTempSummer : project.loads.deckTempWinter;
        s.railTemp = s.summer ? project.loads.railTempSummer : project.loads.railTempWinter;
        tempLoading[season].deckTemp = s.deckTemp;
        tempLoading[season].railTemp = s.railTemp;
        const StepOutcome o = SolveStep(model, InitialState(model), Loading{}, tempLoading[season],
                                        {}, project.settings.temperatureIncrements);
        ++out.solves;
        tick();
        if (!o.converged) {
            // Temperature failures take job numbers 0 and 1, below every train job, so they are
            // always the one reported.
            failures.Offer(season, {CaseName(out, season, -1), 1, o.factorReached, o.residual});
            break;
        }
        tempState[season] = o.state;
        tempResults[season] = Evaluate(model, o.state, tempLoading[season]);
        s.temperature = tempResults[season];
        out.balanceError =
            std::max({out.balanceError, BalanceError(tempResults[season], tempLoading[season]),
                      DeckBalance(m, tempResults[season])});
    }

    if (failures.job < 0) {
        int threads = project.settings.threads > 0 ? project.settings.threads
                                                   : int(std::thread::hardware_concurrency());
        // hardware_concurrency may return 0, and the clamp then gives one thread.
        threads = std::max(1, std::min(threads, 64));
        std::vector<std::vector<SeasonAccumulator>> acc(
            threads, std::vector<SeasonAccumulator>(
                         2, SeasonAccumulator(m.railX.size(), project.supports.size())));
        // Jobs go out in blocks of neighbouring positions, so each case can start
        // from the solution of the one before it (same season, direction and force).
        constexpr long kBlock = 512;
        std::atomic<long> nextBlock{0};
        std::atomic<long> solves{0};
        auto work = [&](int t) {
            // One workspace per kind of case, so the factorised tangent each
            // solve starts from is that of the neighbouring position of its kind.
            SolveWorkspace workspace[4];
            StateResults results;  // each case's, in the same buffers
            // Blocks are claimed through the shared counter. Job j belongs to season j / perSeason
            // and case j % perSeason.
            for (long block = nextBlock++; block * kBlock < 2 * perSeason; block = nextBlock++) {
                // Each block factorises afresh, so the factors (and their
                // round-off) do not depend on which thread ran the block before.
                for (auto& w : workspace) w.ForgetFactors();
                std::vector<Predictor> previous(4);
                const long end = std::min(2 * perSeason, (block + 1) * kBlock);
                for (long job = block * kBlock; job < end; ++job) {
                    // A job after a recorded failure cannot displace it, so it is skipped; earlier
                    // jobs still run in case one of them fails first.
                    if (failures.job >= 0 && job + 2 > failures.job) return;
                    if (Cancelled(cancel)) return;
                    const int season = int(job / perSeason), c = int(job % perSeason);
                    const TrainCase& tc = out.cases[c];
                    const TrainLoads loads = MakeTrainLoads(model, tempLoading[season], tc);
                    // Kinds 0 to 3 come from direction and force. Only cases of the same kind
                    // share a predictor and a workspace.
                    const int kind = 2 * int(tc.forward) + int(tc.braking);
                    Predictor& predictor = previous[kind];
                    const Eigen::VectorXd guess = predictor.Guess(tc.headX);
                    const StepOutcome o =
                        SolveStep(model, tempState[season], tempLoading[season], loads.loading,
                                  loads.loadedSeats, project.settings.trainIncrements,
                                  guess.size() ? &guess : nullptr, &workspace[kind], &results);
                    ++solves;
                    if (!o.converged) {
                        failures.Offer(2 + job,
                                       {CaseName(out, season, c), 2, o.factorReached, o.residual});
                        return;
                    }
                    // Only converged states feed the next guess.
                    predictor.Add(tc.headX, o.state.u);
                    acc[t][season].Add(model, tempResults[season], results, loads.loading, c);
                    tick();
                }
            }
        };
        std::vector<std::thread> pool;
        // The calling thread works as worker 0 alongside the pool.
        for (int t = 1; t < threads; ++t) pool.emplace_back(work, t);
        work(0);
        for (auto& th : pool) th.join();
        out.solves += solves;
        for (int season = 0; season < 2; ++season) {
            // Merged in thread order into worker 0's accumulators. The tie rules make the outcome
            // the same whatever the split.
            for (int t = 1; t < threads; ++t) acc[0][season].Merge(acc[t][season]);
            FillSeason(out.seasons[season], acc[0][season]);
            out.balanceError = std::max(out.balanceError, acc[0][season].balance);
        }
        // End rotation is reported once over both seasons rather than per season.
        MergeExtreme(acc[0][0].endRotation, acc[0][1].endRotation);
        out.endRotation = acc[0][0].endRotation;
    }
    // The rail-break jobs are numbered after every train job of both seasons.
    if (failures.job < 0 && !control.quickLook)
        RunRailBreak(model, out, failures, 2 + 2 * perSeason, cancel);
    // A cancelled run returns only the solve count, even if some results were gathered.
    if (Cancelled(cancel)) {
        InteractionResults stopped;
        stopped.cancelled = true;
        stopped.solves = out.solves;
        return stopped;
    }

    if (failures.job >= 0) {
        InteractionResults failed;
        failed.converged = false;
        failed.failure = failures.failure;
        failed.solves = out.solves;
        return failed;
    }
    out.checks = RunChecks(project, out);
    return out;
}

}  // namespace cwr::interaction
