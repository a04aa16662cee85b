#pragma once
// The engineer's bridge, track, loads, limits and analysis settings, in SI
// units (m, N, K) once read from the project file.
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "interaction/laws/resistance_law.h"

namespace cwr::interaction {

struct RailSection {
    // Written as the file's value times its unit, so that a file giving the same
    // value reads back bit for bit.
    double area = 2 * 76.70 * 1e-4;    // m² (two UIC 60), all rails of the track together
    double youngs = 210e9;             // Pa
    double alpha = 1.2e-5;             // 1/K
    double eRail = 0.081;              // e_r: rail centroid above the slip plane, m (rail beam)
    double inertia = 2 * 3055 * 1e-8;  // m⁴, all rails of the track about their horizontal axes
};

// One deck: simply supported on two supports or continuous over several.
struct Deck {
    std::string name;
    std::vector<double> spans;   // m, between consecutive bearing lines
    double overhangLeft = 0;     // m, deck end beyond the first bearing line
    double overhangRight = 0;    // m
    double youngs = 0;           // Pa
    double area = 0;             // m²
    double inertia = 0;          // m⁴
    double alpha = 1.0e-5;       // 1/K
    double eBearing = 0;         // e_b: neutral axis down to bearing level, m
    double eSlip = 0;            // e_s: neutral axis up to the slip plane, m
    std::vector<bool> fixed;     // per bearing line: fixed (true) or movable bearing
    double movableFriction = 0;  // N, friction force of each movable bearing (0: none)
    std::vector<int> support;    // per bearing line: the support it stands on
};

// A deck's length from end to end: its overhangs and spans.
inline double DeckLength(const Deck& d) {
    return d.overhangLeft + std::accumulate(d.spans.begin(), d.spans.end(), 0.0) + d.overhangRight;
}

// A support (abutment or pier): horizontal stiffness of pier, bearing and
// foundation together; rigid when stiffness <= 0. Where soil tests give the
// pier with its foundation as a force–displacement law, `law` holds it (force
// in N against the support's displacement in m) and `stiffness` its initial
// slope.
struct Support {
    Support() = default;
    Support(std::string n, double k) : name(std::move(n)), stiffness(k) {}
    std::string name;
    double stiffness = 0;  // N/m; 0 = rigid
    ResistanceLaw law;     // empty: linear at `stiffness`
    // With memory, the support unloads and reloads at its initial slope and
    // keeps its permanent set (elastic–plastic); without, it unloads along
    // the same curve (elastic).
    bool lawMemory = true;
};

// Whether a support moves under its load (elastic, or a law), so that its
// displacement is an unknown of the model.
inline bool MovesUnderLoad(const Support& s) {
    return s.stiffness > 0 || !s.law.slip.empty();
}

// A spring between a deck end and the abutment behind it: the back wall of an
// integral or semi-integral abutment, with the soil behind it.
struct EndSpring {
    // The last deck's end against the right abutment; else the first deck's
    // start against the left one.
    bool right = false;
    double level = 0;       // m below the slip plane where the wall bears on the deck end
    ResistanceLaw law;      // force (N) against the wall's compression (m) beyond the gap
    bool lawMemory = true;  // elastic–plastic with memory; false: elastic
    // Tied to the deck end (an integral abutment): the law acts both ways and
    // there is no gap. Else the wall only bears, once the gap has closed.
    bool tension = false;
    double gap = 0;  // m the deck end closes on the wall before it bears
};

// Vertical support of the rail at its seats per unit length of track (rail
// beam): stiff while the rail stays on its pads (pressed down, or lifted by
// less than the fastenings' clamp force holding it), soft once it lifts off.
struct SeatSprings {
    double compression = 100e6;  // N/m per m of track
    double uplift = 1e6;         // N/m per m of track
    double clamp = 60e3;  // N per m of track holding the rail down: clamp force and rail weight
};

struct TrackLaws {
    ResistanceLaw bridgeUnloaded;
    ResistanceLaw bridgeLoaded;  // empty = same as unloaded
    ResistanceLaw embankmentUnloaded;
    ResistanceLaw embankmentLoaded;
    SeatSprings seats;
    // A winter track (frozen ballast, cold fastenings) resists differently:
    // where winterBridgeUnloaded (winterEmbankmentUnloaded) is set, the pair
    // replaces the bridge's (embankment's) laws in winter and in the rail break.
    // Empty: the same laws in both seasons.
    ResistanceLaw winterBridgeUnloaded;
    ResistanceLaw winterBridgeLoaded;  // empty = same as winter unloaded
    ResistanceLaw winterEmbankmentUnloaded;
    ResistanceLaw winterEmbankmentLoaded;
};

// A distributed load (N/m) over [from, to] or a point load (N) at `from`,
// positions measured backwards from the head of the train (m, >= 0).
struct TrainLoadPart {
    double from = 0;
    double to = 0;
    double value = 0;
    bool point = false;
};

struct TrainModel {
    std::string name;                  // "LM71", "SW/0", "ZK", "user"
    std::vector<TrainLoadPart> parts;  // already multiplied by the classification factor
    double length = 300;               // m
    double alpha = 1.33;               // classification factor the parts include
};

struct Loads {
    double deckTempSummer = 35;   // K
    double deckTempWinter = -35;  // K
    double railTempSummer = 50;   // K (acts where expansion devices cut the rail)
    double railTempWinter = -50;  // K
    // Rail temperature drop of the rail-break case (K); the file's default is
    // its winter rail temperature.
    double railBreakTemp = -50;
    // The trains that run over the bridge, each through every position: one
    // for most projects (the file's "train"), several for "trains".
    std::vector<TrainModel> trains = std::vector<TrainModel>(1);
    double braking = 20e3;        // N/m
    double brakingMax = 6000e3;   // N
    double traction = 33e3;       // N/m
    double tractionMax = 1000e3;  // N
};

struct LimitProfile {
    std::string name;
    std::string source;
    double compression = 72e6;      // Pa, additional rail stress
    double tension = 92e6;          // Pa
    double relativeBraking = 5e-3;  // m, deck end to abutment or next deck under braking/traction
    double relativeBrakingWithDevices = 30e-3;
    double endRotation = 8e-3;   // m, top surface at deck ends from end rotation
    double railDeckSlip = 4e-3;  // m, rail relative to deck under braking/traction
    double breakGap = 50e-3;     // m
};

// The parts of an analysis a project may ask for, as bits of
// AnalysisSettings::groups; the file names them "temperature", "vertical",
// "braking", "traction", "combined", "rail_break".
enum AnalysisGroup : unsigned {
    kGroupTemperature = 1u << 0,
    kGroupVertical = 1u << 1,
    kGroupBraking = 1u << 2,
    kGroupTraction = 1u << 3,
    kGroupCombined = 1u << 4,
    kGroupRailBreak = 1u << 5,
};
inline constexpr unsigned kAllAnalysisGroups = (1u << 6) - 1;

struct AnalysisSettings {
    double seatSpacing = 0.65;   // m
    double positionStep = 0.65;  // m, train head step
    int temperatureIncrements = 4;
    int trainIncrements = 1;
    int maxIterations = 40;
    int maxCutbacks = 8;
    double forceTolerance = 1.0;  // N, largest residual accepted
    int threads = 0;              // 0 = as many as the machine has
    // Decks as beams in the vertical plane (axial, deflection, rotation), bent by
    // the train and by the horizontal forces at slip plane and bearing level;
    // false: axial decks moved by the train's bending as a prescribed offset.
    bool verticalPlane = true;
    // With vertical-plane decks: the rail a beam too, its centroid e_r above the
    // slip plane, on vertical seat springs; false: the rail an axial bar at the slip plane.
    bool railBeam = true;
    // Head positions of the train running forwards (m; running backwards, the
    // mirrored positions, as in the sweep): the train cases at these alone.
    // Empty: the whole sweep.
    std::vector<double> positions;
    // Which parts of the analysis run (AnalysisGroup bits): the actions alone,
    // the combination, the rail break. The file lists them by name.
    unsigned groups = kAllAnalysisGroups;
};

// One track on the deck: its rails, its track's laws and seat springs, and its
// expansion devices. The decks, supports and bearings are shared by every
// track; each track is its own rail beam tied to the deck through its own
// springs, at the deck's one slip plane.
struct TrackSpec {
    std::string name;
    RailSection rail;
    TrackLaws track;
    std::vector<double> expansionDevices;  // x, m
};

struct Project {
    int version = 1;
    std::string title;
    double embankmentLeft = 100;   // m
    double embankmentRight = 100;  // m
    double jointGap = 0.1;         // m between neighbouring deck ends (and deck to abutment)
    RailSection rail;
    std::vector<Deck> decks;
    std::vector<Support> supports;
    std::vector<EndSpring> endSprings;     // back walls at the bridge's ends (none: free deck ends)
    std::vector<double> expansionDevices;  // x of rail expansion devices, m
    TrackLaws track;
    // rail, track and expansionDevices describe the first (or only) track.
    // Where the deck carries several, trackName names the first and
    // moreTracks holds the others, in order.
    std::string trackName;
    std::vector<TrackSpec> moreTracks;
    Loads loads;
    LimitProfile limits;
    AnalysisSettings settings;
};

inline int TrackCount(const Project& p) {
    return 1 + static_cast<int>(p.moreTracks.size());
}

// Every track on the deck, the first one from the project's own fields.
inline std::vector<TrackSpec> ProjectTracks(const Project& p) {
    std::vector<TrackSpec> tracks{{p.trackName, p.rail, p.track, p.expansionDevices}};
    tracks.insert(tracks.end(), p.moreTracks.begin(), p.moreTracks.end());
    return tracks;
}

}  // namespace cwr::interaction
