#pragma once
// The size of the model and of the analysis a project asks for, counted from
// its geometry and settings without building the mesh, so that a project too
// large to compute is refused before anything is allocated for it: the checks
// on a project (the file reader and the desktop program) and the analysis
// count alike.
#include <vector>

#include "interaction/model/project.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {

// The most a model may hold and an analysis may take. A seat costs about two
// kilobytes of model and state; the work (solves × increments × unknowns) of
// the ten 32 m spans, 7.7·10⁷, takes a few seconds on two cores, so the
// work's limit is a few minutes. The solves' limit stops a step far finer
// than the sleepers on a short bridge, and leaves a viaduct of a few
// kilometres at the default step to the work's (the hundred 32 m decks ask
// for 1.1·10⁵ solves and 3.6·10⁹ of work).
inline constexpr long kMaxSeats = 100000;
// Tracks on one deck: every track's rail adds its unknowns to each station,
// so the factors' rows widen with the tracks and a solve's cost per unknown
// grows with them (eight tracks: about six times one track's). Bridges
// carry one to four; eight leaves room for a station's throat.
inline constexpr int kMaxTracks = 8;
inline constexpr long kMaxSolves = 200000;
inline constexpr double kMaxWork = 5e9;

// x of the first and of the last deck end, as the mesh places them.
struct BridgeEnds {
    double start = 0;
    double end = 0;
};
BridgeEnds BridgeEndsOf(const Project& project);

// A train's head positions of one running direction, ascending: every
// position step from the bridge start until the train has left, and the
// positions where the train covers the whole bridge or has just left it.
std::vector<double> TrainHeads(const Project& project, const TrainModel& train, double bridgeStart,
                               double bridgeEnd);

struct AnalysisSize {
    long seats = 0;
    long unknowns = 0;
    long trainCases = 0;         // trains × positions × directions × braking/traction
    long temperatureSolves = 0;  // the two seasons and the rail-break cuts (at most)
    long trainSolves = 0;        // the combination in both seasons and each action alone
    long solves = 0;             // temperatureSolves + trainSolves
    // solves × their load increments × unknowns, the unknowns of several
    // tracks weighted by a station's unknowns against one track's
    double work = 0;
};
// Counted as the mesh and the analysis divide the project; the rail-break cuts
// are counted before the expansion devices take any of them.
AnalysisSize SizeOf(const Project& project);

// The solves the train cases take: the combination in both seasons, each
// action alone the project asks for once, or in both seasons where winter has
// laws of its own.
long TrainSolves(const Project& project, const std::vector<TrainCase>& cases);

}  // namespace cwr::interaction
