// The whole analysis: temperature states, train cases, rail break, checks.
#include <algorithm>
#include <exception>
#include <memory>

#include "interaction/analysis/checks.h"
#include "interaction/analysis/run_parts.h"

namespace cwr::interaction {

void FailureSlot::Offer(long j, CaseFailure f) {
    std::lock_guard<std::mutex> g(lock);
    if (job < 0 || j < job) {
        job = j;
        failure = std::move(f);
    }
}

void RunTemperatureStates(const SeasonModels& models, InteractionResults& out, TemperatureStates& t,
                          FailureSlot& failures, const Tick& tick,
                          const std::atomic<bool>* cancel) {
    const Project& project = models[0].project;
    for (int season = 0; season < 2 && !Cancelled(cancel); ++season) {
        const InteractionModel& model = models[season];
        SeasonResults& s = out.seasons[season];
        s.summer = season == 0;
        s.deckTemp = s.summer ? project.loads.deckTempSummer : project.loads.deckTempWinter;
        s.railTemp = s.summer ? project.loads.railTempSummer : project.loads.railTempWinter;
        t.loading[season].deckTemp = s.deckTemp;
        t.loading[season].railTemp = s.railTemp;
        const StepOutcome o = SolveStep(model, InitialState(model), Loading{}, t.loading[season],
                                        {}, project.settings.temperatureIncrements);
        ++out.solves;
        tick();
        if (!o.converged) {
            CaseFailure f;
            f.season = season;
            f.step = 1;
            f.factorReached = o.factorReached;
            f.residual = o.residual;
            failures.Offer(season, f);
            return;
        }
        t.state[season] = o.state;
        t.results[season] = Evaluate(model, o.state, t.loading[season]);
        s.temperature = t.results[season];
        out.balanceError =
            std::max({out.balanceError, BalanceError(t.results[season], t.loading[season]),
                      DeckBalance(model.mesh, t.results[season])});
    }
}

namespace {

// Where each seat, support and joint lies, and the train cases of the run.
void SetPlaces(const InteractionModel& model, bool quickLook, InteractionResults& out) {
    const Mesh& m = model.mesh;
    out.seatX = m.railX;
    for (int node : m.seatDeckNode) out.seatDeck.push_back(node < 0 ? -1 : m.deckNodes[node].deck);
    out.supportX.assign(model.project.supports.size(), 0.0);
    for (const auto& b : m.bearings) out.supportX[size_t(b.support)] = m.deckNodes[b.deckNode].x;
    for (const auto& [a, b] : JointNodes(m))
        out.jointX.push_back(a < 0   ? m.deckNodes[b].x
                             : b < 0 ? m.deckNodes[a].x
                                     : 0.5 * (m.deckNodes[a].x + m.deckNodes[b].x));
    const Project& p = model.project;
    out.cases =
        TrainCases(quickLook ? QuickLookProject(p, m.bridgeEnd) : p, m.bridgeStart, m.bridgeEnd);
    if (p.loads.trains.size() > 1) out.trainNames = TrainNames(p.loads.trains);
}

void MergeSeasons(std::vector<SeasonAccumulator>& acc, InteractionResults& out) {
    for (int season = 0; season < 2; ++season) {
        acc[size_t(season)].FillSeason(out.seasons[season]);
        out.balanceError = std::max(out.balanceError, acc[size_t(season)].balance);
    }
    MergeExtreme(acc[0].endRotation, acc[1].endRotation);
    out.endRotation = acc[0].endRotation;
}

InteractionResults Ended(const InteractionResults& out, bool cancelled, const FailureSlot& f) {
    InteractionResults ended;
    ended.cancelled = cancelled;
    ended.converged = cancelled;
    if (!cancelled) ended.failure = f.failure;
    ended.solves = out.solves;
    return ended;
}

}  // namespace

InteractionResults RunInteraction(const Project& project, const Progress& progress,
                                  const RunControl& control) {
    const std::atomic<bool>* cancel = control.cancel;
    const InteractionModel model(project);
    // Winter's own model only where the track resists differently in winter.
    std::unique_ptr<const InteractionModel> winterModel;
    if (HasWinterLaws(project.track))
        winterModel = std::make_unique<InteractionModel>(project, true);
    const SeasonModels models{{&model, winterModel ? winterModel.get() : &model}};
    InteractionResults out;
    SetPlaces(model, control.quickLook, out);
    const long trainTotal = 2 + 2 * long(out.cases.size());
    // Every solve the report counts (求解次数), the rail breaks' included.
    const long total =
        trainTotal + (control.quickLook ? 0 : long(RailBreakElements(model.mesh).size()));
    std::atomic<long> done{0};
    std::mutex progressLock;
    const Tick tick = [&] {
        const long d = ++done;
        if (!progress) return;
        std::lock_guard<std::mutex> g(progressLock);
        progress(d, total);
    };
    FailureSlot failures;
    TemperatureStates temperature;
    RunTemperatureStates(models, out, temperature, failures, tick, cancel);
    if (!failures.Failed() && !Cancelled(cancel)) {
        auto acc = RunTrainCases(models, out, temperature, failures, tick, cancel, out.solves);
        MergeSeasons(acc, out);
    }
    if (!failures.Failed() && !control.quickLook)
        RunRailBreak(models[1], out, failures, trainTotal, tick, cancel);
    if (Cancelled(cancel) || failures.Failed()) return Ended(out, Cancelled(cancel), failures);
    out.checks = RunChecks(project, out);
    return out;
}

}  // namespace cwr::interaction
