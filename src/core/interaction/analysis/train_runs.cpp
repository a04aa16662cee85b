// The train cases of both seasons on a pool of threads.
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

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
    void Add(double head, Eigen::VectorXd&& u) {
        std::swap(u0_, u1_);
        u1_ = std::move(u);
        head0_ = head1_;
        head1_ = head;
        count_ = std::min(count_ + 1, 2);
    }
    // A position solved as the last one was: the next guess goes on from that
    // solution unchanged.
    void Repeat(double head) {
        if (count_ == 0) return;
        u0_ = u1_;
        head0_ = head1_;
        head1_ = head;
        count_ = 2;
    }

  private:
    Eigen::VectorXd u0_, u1_;
    double head0_ = 0, head1_ = 0;
    int count_ = 0;
};

// The rails' results of a case had from another's: each track's seats take
// the rail forces and slips of the source's track it maps to. Its decks,
// supports and bearings are the source's own, already gathered under the
// source's earlier number (which an exact tie names), so only these are filled.
void ImageRails(const StateResults& r, const std::vector<int>& from, size_t perTrack,
                StateResults& image) {
    for (auto field : {&StateResults::railForce, &StateResults::slip}) {
        const std::vector<double>& source = r.*field;
        std::vector<double>& target = image.*field;
        target.resize(source.size());
        for (size_t u = 0; u < from.size(); ++u)
            std::copy_n(source.begin() + std::ptrdiff_t(size_t(from[u]) * perTrack), perTrack,
                        target.begin() + std::ptrdiff_t(u * perTrack));
    }
}

// Whether two cases put the same loads on the model: the same forces on the
// same unknowns and the loaded law on the same seats. From the same state
// they come to the same balance (a train longer than the bridge covers it
// alike over many positions).
bool SameLoads(const TrainLoads& a, const TrainLoads& b) {
    const Loading &x = a.loading, &y = b.loading;
    return a.loadedSeats == b.loadedSeats && x.deckLoad == y.deckLoad &&
           x.railForce == y.railForce && x.slope == y.slope && x.deckTemp == y.deckTemp &&
           x.railTemp == y.railTemp && x.cutElements == y.cutElements;
}

// Per case, the cases had from its results (none where every case is solved).
std::vector<std::vector<int>> ImagesOf(const std::vector<CaseImage>& images, size_t cases) {
    std::vector<std::vector<int>> of(cases);
    for (size_t c = 0; c < images.size(); ++c)
        if (images[c].source != int(c)) of[size_t(images[c].source)].push_back(int(c));
    return of;
}

int ThreadCount(const AnalysisSettings& s) {
    const int threads = s.threads > 0 ? s.threads : int(std::thread::hardware_concurrency());
    return std::max(1, std::min(threads, 64));
}

// A failed train case, naming its train when the run has several.
CaseFailure TrainFailure(const InteractionResults& out, int season, const TrainCase& c) {
    CaseFailure f;
    f.kind = CaseFailure::Kind::kTrain;
    f.season = season;
    f.trainCase = c;
    if (!out.trainNames.empty()) f.train = out.trainNames[size_t(c.train)];
    f.tracks = out.trackNames;
    f.step = 2;
    return f;
}

CaseFailure TrainFailure(const InteractionResults& out, int season, const TrainCase& c,
                         const StepOutcome& o) {
    CaseFailure f = TrainFailure(out, season, c);
    f.factorReached = o.factorReached;
    f.residual = o.residual;
    return f;
}

// The loads of a case of a family: the combination's on top of the
// temperature loading, or one action alone.
TrainLoads FamilyLoads(CaseAction action, const InteractionModel& model, const Loading& start,
                       const TrainCase& c) {
    return action == CaseAction::kCombined ? MakeTrainLoads(model, start, c)
                                           : ActionLoads(model, GroupOf(action), c);
}

// Where a job lies: its family and its case.
struct JobPlace {
    size_t family;
    int trainCase;
};
JobPlace PlaceOf(const std::vector<CaseFamily>& families, long job) {
    size_t f = 0;
    while (job >= long(families[f].cases.size())) job -= long(families[f++].cases.size());
    return {f, families[f].cases[size_t(job)]};
}

// Where each family starts: the temperature state (the combination) or the
// stress-free state of its season's model.
struct FamilyStarts {
    const TemperatureStates& t;
    SolverState rest[2];
    const SolverState& State(const CaseFamily& f) const {
        return f.action == CaseAction::kCombined ? t.state[f.season] : rest[f.season];
    }
    const Loading& StartLoading(const CaseFamily& f) const {
        static const Loading none;
        return f.action == CaseAction::kCombined ? t.loading[f.season] : none;
    }
};

// One worker: takes blocks of jobs until none is left, a job before it
// failed or the run is stopped.
class Worker {
  public:
    // current: the job being solved, for the failure of one that throws.
    Worker(const SeasonModels& models, const InteractionResults& out,
           const std::vector<CaseFamily>& families, const std::vector<CaseImage>& images,
           const FamilyStarts& starts, FailureSlot& failures, const Tick& tick,
           const std::atomic<bool>* cancel, long& current)
        : models_(models),
          out_(out),
          families_(families),
          images_(images),
          imagesOf_(ImagesOf(images, out.cases.size())),
          starts_(starts),
          failures_(failures),
          tick_(tick),
          cancel_(cancel),
          current_(current) {}

    void Run(std::atomic<long>& nextBlock, CaseRunResults& acc, std::atomic<long>& solves) {
        const long jobs = JobCount(families_);
        for (long block = nextBlock++; block * kBlock < jobs; block = nextBlock++) {
            // Each block factorises afresh, so the factors (and their
            // round-off) do not depend on which thread ran the block before.
            StartAfresh();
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
                    Solve(job, acc, solves);
                }
        }
    }

  private:
    void StartAfresh() {
        for (auto& w : workspace_) w.ForgetFactors();
        previous_.assign(kKinds, Predictor());
        solvedLoads_.assign(kKinds, std::nullopt);
        for (auto& s : source_) s = {CaseAction::kCombined, -1, 0, -1};
    }

    int KindOf(long job) const {
        const TrainCase& tc = out_.cases[size_t(PlaceOf(families_, job).trainCase)];
        return 4 * int(tc.atTail) + 2 * int(tc.forward) + int(tc.braking);
    }

    void Solve(long job, CaseRunResults& acc, std::atomic<long>& solves) {
        const JobPlace at = PlaceOf(families_, job);
        const CaseFamily& family = families_[at.family];
        const TrainCase& tc = out_.cases[size_t(at.trainCase)];
        // One workspace per kind of case, so the factorised tangent each
        // solve starts from is that of the neighbouring position of its kind;
        // a neighbour of another action or another train is no guess for it.
        const int kind = KindOf(job);
        const Source source{family.action, tc.train, tc.track, tc.other};
        if (source_[kind] != source) {
            workspace_[kind].ForgetFactors();
            previous_[size_t(kind)] = Predictor();
            solvedLoads_[size_t(kind)].reset();
            source_[kind] = source;
        }
        const InteractionModel& model = models_[family.season];
        const Loading& start = starts_.StartLoading(family);
        TrainLoads loads = FamilyLoads(family.action, model, start, tc);
        Predictor& predictor = previous_[size_t(kind)];
        // The same loads as the last position of its kind: the same results,
        // which the envelopes already hold under that earlier case (a tie
        // names the earlier one), so neither a solve nor a pass over the seats.
        std::optional<TrainLoads>& solved = solvedLoads_[size_t(kind)];
        if (solved && SameLoads(loads, *solved)) {
            predictor.Repeat(tc.headX);
            tick_(false);
            return;
        }
        const Eigen::VectorXd guess = predictor.Guess(tc.headX);
        StepOutcome o = SolveStep(model, starts_.State(family), start, loads.loading,
                                  loads.loadedSeats, model.project.settings.trainIncrements,
                                  guess.size() ? &guess : nullptr, &workspace_[kind], &results_);
        ++solves;
        if (!o.converged) {
            failures_.Offer(2 + job, TrainFailure(out_, family.season, tc, o));
            return;
        }
        predictor.Add(tc.headX, std::move(o.state.u));
        const bool combined = family.action == CaseAction::kCombined;
        const StateResults& temperature = starts_.t.results[family.season];
        if (combined)
            acc.combined[size_t(family.season)].Add(model, temperature, results_, loads.loading,
                                                    at.trainCase);
        else
            acc.groups[at.family].Add(model.mesh, results_, loads.loading, at.trainCase);
        for (int c : imagesOf_[size_t(at.trainCase)]) {
            ImageRails(results_, images_[size_t(c)].tracks, size_t(out_.seatsPerTrack), image_);
            if (combined)
                acc.combined[size_t(family.season)].AddRails(model.mesh, temperature, image_, c);
            else
                acc.groups[at.family].AddRails(image_, c);
        }
        solved = std::move(loads);
        tick_(true);
    }

    const SeasonModels& models_;
    const InteractionResults& out_;
    const std::vector<CaseFamily>& families_;
    const std::vector<CaseImage>& images_;
    const std::vector<std::vector<int>> imagesOf_;
    const FamilyStarts& starts_;
    FailureSlot& failures_;
    const Tick& tick_;
    const std::atomic<bool>* cancel_;
    long& current_;
    // What each kind's workspace last solved: the action, the train and the
    // tracks it stands on.
    using Source = std::tuple<CaseAction, int, int, int>;
    Source source_[kKinds];
    std::vector<Predictor> previous_;
    std::vector<std::optional<TrainLoads>> solvedLoads_;  // each kind's last solved loads
    SolveWorkspace workspace_[kKinds];
    StateResults results_;  // each case's, in the same buffers
    StateResults image_;    // the rails of a case had from it
};

// The cases an action alone solves.
std::vector<int> GroupCases(const InteractionResults& out, const std::vector<CaseImage>& images,
                            unsigned groupBit) {
    std::vector<int> cases;
    for (size_t c = 0; c < out.cases.size(); ++c)
        if (RunsAlone(out.cases[c], groupBit) && IsSolved(images, c)) cases.push_back(int(c));
    return cases;
}

}  // namespace

std::vector<CaseFamily> CaseFamilies(const SeasonModels& models, const InteractionResults& out,
                                     const std::vector<CaseImage>& images, unsigned groups) {
    std::vector<int> all;
    for (size_t c = 0; c < out.cases.size(); ++c)
        if (IsSolved(images, c)) all.push_back(int(c));
    std::vector<CaseFamily> families;
    if (groups & kGroupCombined)
        for (int season = 0; season < 2; ++season)
            families.push_back({CaseAction::kCombined, season, all});
    const int seasons = models.models[0] == models.models[1] ? 1 : 2;
    const std::pair<unsigned, CaseAction> alone[] = {{kGroupVertical, CaseAction::kVertical},
                                                     {kGroupBraking, CaseAction::kBraking},
                                                     {kGroupTraction, CaseAction::kTraction}};
    for (const auto& [bit, action] : alone)
        if (groups & bit)
            for (int season = 0; season < seasons; ++season)
                families.push_back({action, season, GroupCases(out, images, bit)});
    return families;
}

long JobCount(const std::vector<CaseFamily>& families) {
    long jobs = 0;
    for (const auto& f : families) jobs += long(f.cases.size());
    return jobs;
}

CaseRunResults RunTrainCases(const SeasonModels& models, const InteractionResults& out,
                             const std::vector<CaseImage>& images, const TemperatureStates& t,
                             const std::vector<CaseFamily>& families, FailureSlot& failures,
                             const Tick& tick, const std::atomic<bool>* cancel, long& solves) {
    const InteractionModel& model = models[0];
    const int threads = ThreadCount(model.project.settings);
    const size_t supports = model.project.supports.size();
    CaseRunResults empty{std::vector<SeasonAccumulator>(2, SeasonAccumulator(model.mesh, supports)),
                         {}};
    for (const auto& f : families)
        empty.groups.push_back(f.action == CaseAction::kCombined
                                   ? GroupAccumulator()
                                   : GroupAccumulator(model.mesh, supports));
    std::vector<CaseRunResults> acc(size_t(threads), empty);
    const FamilyStarts starts{t, {InitialState(models[0]), InitialState(models[1])}};
    std::atomic<long> nextBlock{0}, done{0};
    auto work = [&](int k) {
        long job = 0;
        try {
            Worker(models, out, families, images, starts, failures, tick, cancel, job)
                .Run(nextBlock, acc[size_t(k)], done);
        } catch (const std::exception&) {
            // A solve that could not get its memory (or met another fault) ends
            // the run as a failed case, not the process.
            const JobPlace at = PlaceOf(families, job);
            CaseFailure f =
                TrainFailure(out, families[at.family].season, out.cases[size_t(at.trainCase)]);
            f.error = true;
            failures.Offer(2 + job, f);
        }
    };
    std::vector<std::thread> pool;
    for (int k = 1; k < threads; ++k) pool.emplace_back(work, k);
    work(0);
    for (auto& th : pool) th.join();
    solves += done;
    for (int k = 1; k < threads; ++k) {
        for (int season = 0; season < 2; ++season)
            acc[0].combined[size_t(season)].Merge(acc[size_t(k)].combined[size_t(season)]);
        for (size_t f = 0; f < families.size(); ++f)
            if (families[f].action != CaseAction::kCombined)
                acc[0].groups[f].Merge(acc[size_t(k)].groups[f]);
    }
    return std::move(acc[0]);
}

}  // namespace cwr::interaction
