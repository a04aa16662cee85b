// The train cases of both seasons on a pool of threads.
#include <algorithm>
#include <exception>
#include <new>
#include <thread>

#include "interaction/analysis/run_parts.h"

namespace cwr::interaction {
namespace {

// Jobs go out in blocks of neighbouring positions, so each case can start
// from the solution of the one before it (same season, direction and force).
constexpr long kBlock = 512;

// Kinds of case: direction, braking or traction, the length at the head or the tail.
constexpr int kKinds = 8;

// A starting point for the iterations of a train case: the solutions of the
// two previous positions of the same kind, extrapolated linearly in the head's
// position (the history of every case still comes from the temperature state).
class Predictor {
  public:
    Eigen::VectorXd Guess(double head) const {
        if (count_ == 0) return {};
        if (count_ == 1 || head1_ == head0_) return u1_;
        return u1_ + ((head - head1_) / (head1_ - head0_)) * (u1_ - u0_);
    }
    void Add(double head, const Eigen::VectorXd& u) {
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

int ThreadCount(const AnalysisSettings& s) {
    const int threads = s.threads > 0 ? s.threads : int(std::thread::hardware_concurrency());
    return std::max(1, std::min(threads, 64));
}

CaseFailure TrainFailure(int season, const TrainCase& c, const StepOutcome& o) {
    CaseFailure f;
    f.kind = CaseFailure::Kind::kTrain;
    f.season = season;
    f.trainCase = c;
    f.step = 2;
    f.factorReached = o.factorReached;
    f.residual = o.residual;
    return f;
}

// One worker: takes blocks of jobs until none is left, a job before it
// failed or the run is stopped.
class Worker {
  public:
    // current: the job being solved, for the failure of one that throws.
    Worker(const SeasonModels& models, const InteractionResults& out, const TemperatureStates& t,
           FailureSlot& failures, const Tick& tick, const std::atomic<bool>* cancel, long& current)
        : models_(models),
          out_(out),
          t_(t),
          failures_(failures),
          tick_(tick),
          cancel_(cancel),
          current_(current) {}

    void Run(std::atomic<long>& nextBlock, std::vector<SeasonAccumulator>& acc,
             std::atomic<long>& solves) {
        const long jobs = 2 * long(out_.cases.size());
        for (long block = nextBlock++; block * kBlock < jobs; block = nextBlock++) {
            // Each block factorises afresh, so the factors (and their
            // round-off) do not depend on which thread ran the block before.
            for (auto& w : workspace_) w.ForgetFactors();
            std::vector<Predictor> previous(kKinds);
            const long end = std::min(jobs, (block + 1) * kBlock);
            // One kind of case at a time: each kind's workspace sees the same
            // solves in the same order, and its factors stay in the cache. A
            // failure skips only the later jobs, so the first failing job by
            // number is still found.
            for (int kind = 0; kind < kKinds; ++kind)
                for (long job = block * kBlock; job < end; ++job) {
                    if (KindOf(job) != kind) continue;
                    if (failures_.Failed() && job + 2 > failures_.job) continue;
                    if (Cancelled(cancel_)) return;
                    current_ = job;
                    Solve(job, previous, acc, solves);
                }
        }
    }

  private:
    int KindOf(long job) const {
        const TrainCase& tc = out_.cases[size_t(job % long(out_.cases.size()))];
        return 4 * int(tc.atTail) + 2 * int(tc.forward) + int(tc.braking);
    }

    void Solve(long job, std::vector<Predictor>& previous, std::vector<SeasonAccumulator>& acc,
               std::atomic<long>& solves) {
        const long perSeason = long(out_.cases.size());
        const int season = int(job / perSeason), c = int(job % perSeason);
        const TrainCase& tc = out_.cases[size_t(c)];
        const InteractionModel& model = models_[season];
        const TrainLoads loads = MakeTrainLoads(model, t_.loading[season], tc);
        // One workspace per kind of case, so the factorised tangent each
        // solve starts from is that of the neighbouring position of its kind.
        const int kind = KindOf(job);
        Predictor& predictor = previous[size_t(kind)];
        const Eigen::VectorXd guess = predictor.Guess(tc.headX);
        const StepOutcome o =
            SolveStep(model, t_.state[season], t_.loading[season], loads.loading, loads.loadedSeats,
                      model.project.settings.trainIncrements, guess.size() ? &guess : nullptr,
                      &workspace_[kind], &results_);
        ++solves;
        if (!o.converged) {
            failures_.Offer(2 + job, TrainFailure(season, tc, o));
            return;
        }
        predictor.Add(tc.headX, o.state.u);
        acc[size_t(season)].Add(model, t_.results[season], results_, loads.loading, c);
        tick_();
    }

    const SeasonModels& models_;
    const InteractionResults& out_;
    const TemperatureStates& t_;
    FailureSlot& failures_;
    const Tick& tick_;
    const std::atomic<bool>* cancel_;
    long& current_;
    SolveWorkspace workspace_[kKinds];
    StateResults results_;  // each case's, in the same buffers
};

}  // namespace

std::vector<SeasonAccumulator> RunTrainCases(const SeasonModels& models,
                                             const InteractionResults& out,
                                             const TemperatureStates& t, FailureSlot& failures,
                                             const Tick& tick, const std::atomic<bool>* cancel,
                                             long& solves) {
    const InteractionModel& model = models[0];
    const int threads = ThreadCount(model.project.settings);
    const SeasonAccumulator empty(model.mesh.railX.size(), model.project.supports.size());
    std::vector<std::vector<SeasonAccumulator>> acc(size_t(threads),
                                                    std::vector<SeasonAccumulator>(2, empty));
    std::atomic<long> nextBlock{0}, done{0};
    const long perSeason = long(out.cases.size());
    auto work = [&](int k) {
        long job = 0;
        try {
            Worker(models, out, t, failures, tick, cancel, job)
                .Run(nextBlock, acc[size_t(k)], done);
        } catch (const std::exception&) {
            // A solve that could not get its memory (or met another fault) ends
            // the run as a failed case, not the process.
            CaseFailure f;
            f.kind = CaseFailure::Kind::kTrain;
            f.season = int(job / perSeason);
            f.trainCase = out.cases[size_t(job % perSeason)];
            f.step = 2;
            f.error = true;
            failures.Offer(2 + job, f);
        }
    };
    std::vector<std::thread> pool;
    for (int k = 1; k < threads; ++k) pool.emplace_back(work, k);
    work(0);
    for (auto& th : pool) th.join();
    solves += done;
    for (int season = 0; season < 2; ++season)
        for (int k = 1; k < threads; ++k)
            acc[0][size_t(season)].Merge(acc[size_t(k)][size_t(season)]);
    return std::move(acc[0]);
}

}  // namespace cwr::interaction
