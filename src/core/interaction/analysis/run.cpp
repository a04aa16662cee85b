// The whole analysis: temperature states, train cases, rail break, checks.
#include <algorithm>
#include <exception>
#include <memory>

#include "interaction/analysis/checks.h"
#include "interaction/analysis/run_parts.h"

namespace cwr::interaction {

// The lowest job number wins whichever thread offers first; job -1 means no failure yet.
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
    // Season 0 is summer and 1 winter; their job numbers are 0 and 1, ahead of every train job.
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
        tick(true);
        // A summer failure returns before winter is solved.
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
        // Both rail balance and deck balance of the temperature state enter the run's worst error.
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
    // Each bearing sets its support's x; a support without a bearing stays at 0.
    for (const auto& b : m.bearings) out.supportX[size_t(b.support)] = m.deckNodes[b.deckNode].x;
    for (const auto& [a, b] : JointNodes(m))
        out.jointX.push_back(a < 0   ? m.deckNodes[b].x
                             : b < 0 ? m.deckNodes[a].x
                                     : 0.5 * (m.deckNodes[a].x + m.deckNodes[b].x));
    for (const int i : FixedBearingIndices(m)) {
        const Bearing& b = m.bearings[size_t(i)];
        out.fixedBearings.push_back({b.deck, b.support, m.deckNodes[b.deckNode].x});
    }
    for (const DeckMesh& d : m.decks)
        for (int node : {d.firstNode, d.lastNode}) out.deckEndX.push_back(m.deckNodes[node].x);
    const Project& p = model.project;
    out.cases =
        TrainCases(quickLook ? QuickLookProject(p, m.bridgeEnd) : p, m.bridgeStart, m.bridgeEnd);
    if (p.loads.trains.size() > 1) out.trainNames = TrainNames(p.loads.trains);
    out.seatsPerTrack = m.seatsPerTrack;
    // Track names are set only with more than one track; TrackView takes an empty list as a
    // single-track run.
    if (TrackCount(p) > 1)
        for (const TrackSpec& t : ProjectTracks(p)) out.trackNames.push_back(t.name);
}

void MergeSeasons(CaseRunResults& acc, const std::vector<CaseFamily>& families,
                  InteractionResults& out) {
    if (out.groups & kGroupCombined) {
        std::vector<SeasonAccumulator>& combined = acc.combined;
        for (int season = 0; season < 2; ++season) {
            combined[size_t(season)].FillSeason(out.seasons[season]);
            out.balanceError = std::max(out.balanceError, combined[size_t(season)].balance);
        }
        // Winter's joint rotation is merged into summer's, so endRotation is the worst of both
        // seasons.
        MergeExtreme(combined[0].endRotation, combined[1].endRotation);
        out.endRotation = combined[0].endRotation;
    }
    for (size_t f = 0; f < families.size(); ++f) {
        if (families[f].action == CaseAction::kCombined) continue;
        const size_t g = size_t(GroupOf(families[f].action));
        // acc.groups is indexed by family, not by group; the combination's families have no group
        // result.
        out.seasons[families[f].season].groups[g] = acc.groups[f].Results();
        out.balanceError = std::max(out.balanceError, acc.groups[f].balance);
    }
    // An action alone runs once where both seasons have the same laws.
    for (size_t g = size_t(ActionGroup::kVertical); g < size_t(kActionGroups); ++g)
        if (!out.seasons[1].groups[g].ran) out.seasons[1].groups[g] = out.seasons[0].groups[g];
}

// The temperature state alone, and how it moves the deck ends.
void FillTemperature(const InteractionModel& model, const TemperatureStates& t,
                     InteractionResults& out) {
    const Mesh& m = model.mesh;
    for (int season = 0; season < 2; ++season) {
        SeasonResults& s = out.seasons[season];
        const StateResults& r = t.results[season];
        if (out.groups & kGroupTemperature) {
            GroupAccumulator acc(m, model.project.supports.size());
            // The temperature state enters as one case numbered -1.
            acc.Add(m, r, t.loading[season], -1);
            s.groups[size_t(ActionGroup::kTemperature)] = acc.Results();
        }
        const auto slip = DeckEndSlipPlane(m, r), bearing = DeckEndBearingLevel(m, r);
        // The deck ends are sized and filled here, before MergeSeasons adds the train's share to
        // the same entries.
        s.deckEnds.resize(slip.size());
        for (size_t k = 0; k < slip.size(); ++k) {
            s.deckEnds[k].temperatureSlip = slip[k];
            s.deckEnds[k].temperatureBearing = bearing[k];
        }
    }
}

InteractionResults Ended(const InteractionResults& out, bool cancelled, const FailureSlot& f) {
    InteractionResults ended;
    ended.cancelled = cancelled;
    // An ended run reports converged only when it was cancelled; a failing run carries its failure
    // and the count of solves so far.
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
    // Without winter laws both seasons share the one model.
    if (HasWinterLaws(project)) winterModel = std::make_unique<InteractionModel>(project, true);
    const SeasonModels models{{&model, winterModel ? winterModel.get() : &model}};
    InteractionResults out;
    SetPlaces(model, control.quickLook, out);
    // A first look takes the combination alone (and the temperature state it starts from).
    out.groups = project.settings.groups &
                 (control.quickLook ? kGroupCombined | kGroupTemperature : kAllAnalysisGroups);
    // Cases on tracks alike to earlier ones are had from those, unsolved.
    const std::vector<CaseImage> images = CaseImages(project, out.cases);
    const std::vector<CaseFamily> families = CaseFamilies(models, out, images, out.groups);
    // The 2 counts the temperature states; train jobs follow them and the rail break's jobs start
    // at trainTotal.
    const long trainTotal = 2 + JobCount(families);
    const bool railBreak = (out.groups & kGroupRailBreak) != 0;
    // Every solve the report counts (求解次数), the rail breaks' included.
    const long total = trainTotal + (railBreak ? long(RailBreakElements(model.mesh).size()) : 0);
    // A planned solve found not needed takes itself off the total, so the
    // count ends at the solves made.
    std::atomic<long> done{0}, planned{total};
    std::mutex progressLock;
    // Solved cases raise done, unneeded ones lower planned: 50 planned with one skipped ends at 49
    // of 49. The counters are atomic; the lock keeps progress calls from overlapping.
    const Tick tick = [&](bool solved) {
        if (solved)
            ++done;
        else
            --planned;
        if (!progress) return;
        std::lock_guard<std::mutex> g(progressLock);
        progress(done, planned);
    };
    FailureSlot failures;
    TemperatureStates temperature;
    RunTemperatureStates(models, out, temperature, failures, tick, cancel);
    // Train cases start only from temperature states that both converged.
    if (!failures.Failed() && !Cancelled(cancel)) {
        FillTemperature(model, temperature, out);
        auto acc = RunTrainCases(models, out, images, temperature, families, failures, tick, cancel,
                                 out.solves);
        MergeSeasons(acc, families, out);
    }
    if (!failures.Failed() && railBreak)
        RunRailBreak(models[1], out, failures, trainTotal, tick, cancel);
    // Checks run only on a complete, uncancelled run.
    if (Cancelled(cancel) || failures.Failed()) return Ended(out, Cancelled(cancel), failures);
    out.checks = RunChecks(project, out);
    return out;
}

}  // namespace cwr::interaction
