#pragma once
// The parts of a whole analysis, in the order RunInteraction takes them: the
// temperature states of both seasons, the train cases on a pool of threads,
// the rail break; and the slot where the first failing case is kept.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "interaction/analysis/analysis.h"
#include "interaction/analysis/envelopes.h"
#include "interaction/model/model.h"
#include "interaction/model/track_images.h"

namespace cwr::interaction {

// The first failure by job number, so the report does not depend on threads.
struct FailureSlot {
    std::mutex lock;
    std::atomic<long> job{-1};  // read by the workers without the lock
    CaseFailure failure;
    void Offer(long j, CaseFailure f);
    bool Failed() const { return job >= 0; }
};

inline bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// The model of each season: winter's differs where the track has winter laws.
struct SeasonModels {
    const InteractionModel* models[2];
    const InteractionModel& operator[](int season) const { return *models[season]; }
};

// Called once per planned solve as it ends (from any thread): true when it
// was solved, false when it was not needed (its loads repeated another's).
using Tick = std::function<void(bool solved)>;

// The temperature state of each season from the stress-free state.
struct TemperatureStates {
    SolverState state[2];
    Loading loading[2];
    StateResults results[2];
};
void RunTemperatureStates(const SeasonModels& models, InteractionResults& out, TemperatureStates& t,
                          FailureSlot& failures, const Tick& tick, const std::atomic<bool>* cancel);

// What a family of train solves applies and where it starts: the combination
// from the season's temperature state; an action alone (the vertical load, or
// braking or traction on the loaded track) from the stress-free state.
enum class CaseAction { kCombined, kVertical, kBraking, kTraction };
// The group of an action alone.
inline ActionGroup GroupOf(CaseAction a) {
    return a == CaseAction::kVertical  ? ActionGroup::kVertical
           : a == CaseAction::kBraking ? ActionGroup::kBraking
                                       : ActionGroup::kTraction;
}

struct CaseFamily {
    CaseAction action = CaseAction::kCombined;
    int season = 0;
    std::vector<int> cases;  // indices into InteractionResults::cases
};

// The families a run takes, in job order: the combination of both seasons
// first, then each action alone, in winter only where its laws differ. A
// case had from its image on alike tracks (images: CaseImages of the run's
// cases) is in none: its source brings its results.
std::vector<CaseFamily> CaseFamilies(const SeasonModels& models, const InteractionResults& out,
                                     const std::vector<CaseImage>& images, unsigned groups);
long JobCount(const std::vector<CaseFamily>& families);

// What the workers gathered: the combination per season, each action alone
// per family (empty for the combination's families).
struct CaseRunResults {
    std::vector<SeasonAccumulator> combined;
    std::vector<GroupAccumulator> groups;
};

// Every job of the families on `threads` threads; job numbers follow the two
// temperature states. Each worker catches what a solve throws (out of memory)
// and reports it as the failure of its case.
CaseRunResults RunTrainCases(const SeasonModels& models, const InteractionResults& out,
                             const std::vector<CaseImage>& images, const TemperatureStates& t,
                             const std::vector<CaseFamily>& families, FailureSlot& failures,
                             const Tick& tick, const std::atomic<bool>* cancel, long& solves);

// The project of a first look: the head only where the whole bridge is
// loaded (at its end running forwards, at its start running backwards).
Project QuickLookProject(const Project& p, double bridgeEnd);

// Where the rail may break: the rail elements across each joint and at each
// fixed bearing.
std::vector<int> RailBreakElements(const Mesh& m);

// The winter rail break at each candidate in turn, with the winter model and
// the rail-break temperature; the largest opening is the gap.
void RunRailBreak(const InteractionModel& winter, InteractionResults& out, FailureSlot& failures,
                  long jobBase, const Tick& tick, const std::atomic<bool>* cancel);

}  // namespace cwr::interaction
