#pragma once
// The whole analysis of a project: the temperature state of summer and winter,
// then the train at every position in both directions, braking and
// accelerating, from that state; the rail-break gap in winter; envelopes with
// their governing cases; the checks against the limit profile.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "interaction/model/analysis_size.h"
#include "interaction/model/project.h"
#include "interaction/model/train_models.h"
#include "interaction/solve/solver.h"

namespace cwr::interaction {

// An extreme value with where it occurs (a seat, support or joint index) and
// the train case that governs it (-1: the temperature state alone).
struct Extreme {
    double value = 0;
    int where = -1;
    int trainCase = -1;
};

// Largest and smallest value at every seat, with the governing train case.
struct Envelope {
    std::vector<double> max, min;
    std::vector<int> maxCase, minCase;
};

// The actions the analysis also runs alone, in the order the report and the
// JSON list them: the temperature state (伸缩), the vertical train load alone
// (挠曲: no braking, no temperature), braking alone and traction alone (制动,
// 牵引: on the loaded track, without vertical load and temperature).
enum class ActionGroup { kTemperature, kVertical, kBraking, kTraction };
inline constexpr int kActionGroups = 4;

// One action alone in one season. Cases are indices into
// InteractionResults::cases (-1: the temperature state); the vertical group
// runs the braking cases at the head without their braking.
struct GroupResults {
    bool ran = false;
    Envelope railForce;                           // N, additional rail force (tension +)
    std::vector<Extreme> supportMax, supportMin;  // N, force on each support
    std::vector<Extreme> bearingMax, bearingMin;  // N, force on each fixed bearing's support
};

// How a deck end moves (m, +x towards the right abutment): in the
// temperature state, and the train's share of the combination largest each
// way with its case; at the slip plane and at bearing level.
struct DeckEndMovement {
    double temperatureSlip = 0, temperatureBearing = 0;
    Extreme trainSlipMax, trainSlipMin, trainBearingMax, trainBearingMin;
};

struct SeasonResults {
    bool summer = true;
    double deckTemp = 0;
    double railTemp = 0;
    StateResults temperature;
    Envelope combined;  // additional rail force, temperature and train, N
    Envelope train;     // the train's share (combined less temperature), N
    std::vector<Extreme> supportMax, supportMin;            // combined support force, N
    std::vector<Extreme> supportTrainMax, supportTrainMin;  // the train's share, N
    Extreme deckRelative;  // |relative deck-end displacement| under braking/traction, m (joint)
    Extreme railSlip;      // |rail relative to deck| under braking/traction, m (seat)
    std::vector<Extreme> trackRailSlip;  // the same per track
    // Combination (temperature and train), per fixed bearing: the force the
    // bearing passes to its support, N.
    std::vector<Extreme> bearingMax, bearingMin;
    // Per deck, the axial force in the deck beside its fixed bearing (the
    // larger side), tension +, N.
    std::vector<Extreme> deckAxialMax, deckAxialMin;
    // Per deck end: the deck's start and end, deck by deck.
    std::vector<DeckEndMovement> deckEnds;
    GroupResults groups[kActionGroups];
};

// A fixed bearing: the deck it holds, the support it stands on, where.
struct FixedBearing {
    int deck = -1;
    int support = -1;
    double x = 0;
};

// The rail break with its forces on the supports (N), where the gap is widest.
struct RailBreakResults {
    bool ran = false;
    std::vector<double> supportForce;
};

// The rail break of one track: its widest gap (where = the rail element
// broken), where, and the forces on the supports then (N).
struct TrackBreak {
    Extreme gap;
    double x = 0;
    std::vector<double> supportForce;
};

// Where a check's value occurs: a rail seat, a joint (deck end to deck end
// or abutment) or the rail break; in which season and train case.
enum class PlaceKind { kNone, kSeat, kJoint, kBreak };
struct CheckPlace {
    PlaceKind kind = PlaceKind::kNone;
    double x = 0;        // m along the track
    int index = -1;      // the seat, joint or broken rail element
    int season = -1;     // 0 summer, 1 winter
    int trainCase = -1;  // -1: no train case (a temperature state, the rail break)
};

// The diagram a check's place is shown on.
enum class CheckChart { kRailStress, kDisplacement };

struct Check {
    std::string name;  // as the report prints it (naming its track where there are several)
    double value = 0;
    double limit = 0;
    std::string unit;
    CheckChart chart = CheckChart::kDisplacement;
    CheckPlace place;
    bool met() const { return value <= limit; }
};

// A case that could not be balanced: which one, in which step, how far out.
struct CaseFailure {
    // kModel: the run as a whole broke off before any case (out of memory).
    enum class Kind { kTemperature, kTrain, kRailBreak, kModel } kind = Kind::kTemperature;
    int season = 0;
    TrainCase trainCase;              // the train case that failed (kTrain)
    std::string train;                // with several trains, the name of the failed case's one
    std::vector<std::string> tracks;  // with several tracks, their names
    double breakX = 0;                // m, the cut that failed (kRailBreak)
    int step = 0;                     // 1 temperature, 2 train
    bool error = false;               // the solve broke off (out of memory): no residual
    double factorReached = 0;
    double residual = 0;  // N
};

struct InteractionResults {
    bool converged = true;
    bool cancelled = false;  // stopped on request: nothing else in it is meaningful
    CaseFailure failure;
    std::vector<double> seatX;
    std::vector<int> seatDeck;  // deck under each seat, -1 on the embankments
    std::vector<double> supportX;
    std::vector<double> jointX;  // joints: left abutment, between decks, right abutment
    std::vector<TrainCase> cases;
    // The names the cases give their trains (by TrainCase::train), when the
    // project runs several; empty for one train, whose cases name none.
    std::vector<std::string> trainNames;
    // The tracks' names where the deck carries several (empty for one track,
    // whose cases name none); each track's seats follow the one before's,
    // seatsPerTrack of them.
    std::vector<std::string> trackNames;
    int seatsPerTrack = 0;
    SeasonResults seasons[2];  // summer, winter
    Extreme endRotation;       // |relative top-surface displacement from end rotation|, m (joint)
    Extreme breakGap;          // m; where = rail element broken
    double breakX = 0;         // x of the break, m
    RailBreakResults railBreak;
    std::vector<TrackBreak> trackBreaks;  // per track (the widest of all is breakGap)
    unsigned groups = 0;                  // the parts of the analysis that ran (AnalysisGroup bits)
    std::vector<FixedBearing> fixedBearings;
    std::vector<double> deckEndX;  // m, each deck's start and end, deck by deck
    std::vector<Check> checks;
    double balanceError = 0;  // N, largest out-of-balance of rail and decks over all cases
    long solves = 0;
};

// Called with the cases done and the cases in all; may come from worker threads
// (one at a time).
using Progress = std::function<void(long done, long total)>;

// How a run goes, besides the project.
struct RunControl {
    // The run stops soon after *cancel becomes true (checked between solves)
    // and returns results with only `cancelled` set.
    const std::atomic<bool>* cancel = nullptr;
    // A first look: the temperature states and the train over the whole bridge
    // only (head at the far end, both ways, braking and accelerating), no rail
    // break; the envelopes and checks cover those cases alone.
    bool quickLook = false;
};

InteractionResults RunInteraction(const Project& project, const Progress& progress = {},
                                  const RunControl& control = {});

struct InteractionModel;

// The loads of a train case on top of the temperature loading: the decks' slopes
// under the train, braking or traction on the loaded length of the bridge, and
// the seats under the train, where the loaded law acts.
struct TrainLoads {
    Loading loading;
    std::vector<char> loadedSeats;
};
TrainLoads MakeTrainLoads(const InteractionModel& model, const Loading& temperature,
                          const TrainCase& c);

// The loads of an action alone (kVertical, kBraking or kTraction) in case c,
// on the stress-free model: the vertical load without braking or traction, or
// braking or traction on the loaded track without the decks' bending.
TrainLoads ActionLoads(const InteractionModel& model, ActionGroup group, const TrainCase& c);

// The solves a whole analysis of the project plans: two temperature states, every
// train case in both seasons, and the rail-break cases (a position whose loads
// repeat the last one's takes none, so a run makes at most this many); and the most a run is
// allowed (kMaxSolves: a step of a few centimetres on a long bridge would run
// for hours).
long PlannedSolves(const Project& project);

}  // namespace cwr::interaction
