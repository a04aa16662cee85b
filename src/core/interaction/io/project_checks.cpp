#include "interaction/io/project_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <set>
#include <utility>

#include "interaction/io/field_io.h"
#include "interaction/model/analysis_size.h"

namespace cwr::interaction {

const char* const kTracksExpected = "a list of 1 to 8 tracks";
static_assert(kMaxTracks == 8, "kTracksExpected names the limit");

namespace {

const char* const kTrackNameExpected = "a track name, not empty and unlike the other tracks' names";
const char* const kDeckNameExpected = "a deck name, not empty and unlike the other decks' names";
const char* const kDeckHeldExpected =
    "a fixed bearing, friction of the movable bearings or a back wall (expansion devices cut "
    "the rails on both sides of this deck, so nothing else holds it lengthwise)";
const char* const kSupportNameExpected =
    "a support name, not empty and unlike the other supports' names";

void Range(std::vector<ProjectIssue>& out, const std::string& key, const FieldRule& f, double si) {
    if (!f.HoldsSi(si)) out.push_back({key, RangeExpected(f)});
}

std::string Index(const std::string& key, size_t i) {
    return key + "/" + std::to_string(i);
}

// A bilinear law by its plateau and elastic slip, a table by its points,
// each under the key the file gives it.
void CheckLaw(std::vector<ProjectIssue>& out, const std::string& key, const ResistanceLaw& law,
              bool optional) {
    if (optional && law.slip.empty()) return;
    if (!law.table && law.slip.size() == 1 && law.force.size() == 1) {
        Range(out, key + "/" + rule::kPlastic.key, rule::kPlastic, law.force[0]);
        Range(out, key + "/" + rule::kU0.key, rule::kU0, law.slip[0]);
        return;
    }
    const std::string points = key + "/" + rule::kTablePointSlip.key;
    if (!rule::kTablePointCount.Holds(double(law.slip.size())))
        return out.push_back({points, rule::kTablePointCount.expected});
    if (std::string why = CheckBackbone(law); !why.empty()) return out.push_back({points, why});
    for (size_t i = 0; i < law.slip.size(); ++i) {
        Range(out, Index(points, i) + "/0", rule::kTablePointSlip, law.slip[i]);
        Range(out, Index(points, i) + "/1", rule::kTablePointResistance, law.force[i]);
    }
}

// A support's or a back wall's force–displacement law, by its points.
void CheckForceLaw(std::vector<ProjectIssue>& out, const std::string& key,
                   const ResistanceLaw& law) {
    const std::string points = key + "/" + rule::kLawPointDisplacement.key;
    if (!rule::kLawPointCount.Holds(double(law.slip.size())))
        return out.push_back({points, rule::kLawPointCount.expected});
    if (std::string why = CheckBackbone(law); !why.empty()) return out.push_back({points, why});
    for (size_t i = 0; i < law.slip.size(); ++i) {
        Range(out, Index(points, i) + "/0", rule::kLawPointDisplacement, law.slip[i]);
        Range(out, Index(points, i) + "/1", rule::kLawPointForce, law.force[i]);
    }
}

// Titles and names reach the terminal, the report and the PDF as they are:
// no control character (a terminal escape, a carriage return, a NUL) may ride
// along. C0, DEL and the C1 controls (U+0080..U+009F) are refused.
void PlainText(std::vector<ProjectIssue>& out, const std::string& key, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1)
            return out.push_back({key, "a text without control characters"});
    }
}

void CheckDeck(std::vector<ProjectIssue>& out, const Deck& d, size_t i) {
    const std::string key = Index("/decks", i);
    PlainText(out, key + "/name", d.name);
    const std::string spans = key + "/" + rule::kSpan.key;
    if (d.spans.empty()) out.push_back({spans, rule::kSpan.expected});
    for (size_t s = 0; s < d.spans.size(); ++s)
        Range(out, Index(spans, s), rule::kSpan, d.spans[s]);
    const std::string overhangs = key + "/" + rule::kOverhang.key;
    Range(out, overhangs + "/0", rule::kOverhang, d.overhangLeft);
    Range(out, overhangs + "/1", rule::kOverhang, d.overhangRight);
    CheckFields(out, key, DeckFields(), d);
    if (!(std::isfinite(d.movableFriction) && d.movableFriction >= 0))
        out.push_back({key + "/movable_friction/kN", rule::kFrictionForce.expected});
    if (d.fixed.size() != d.spans.size() + 1)
        out.push_back(
            {key + "/bearings", "one \"fixed\" or \"movable\" per bearing line (spans + 1)"});
}

// Names the report, the tables and the checks tell apart: each given, none twice.
template <class T>
void UniqueNames(std::vector<ProjectIssue>& out, const std::string& list,
                 const std::vector<T>& items, const char* expected) {
    std::set<std::string> seen;  // a file may list many thousands
    for (size_t i = 0; i < items.size(); ++i)
        if (!seen.insert(items[i].name).second || items[i].name.empty())
            out.push_back({Index(list, i) + "/name", expected});
}

void CheckBridge(std::vector<ProjectIssue>& out, const Project& p) {
    if (p.decks.empty()) out.push_back({"/decks", "a list of decks"});
    size_t lines = 1;
    for (size_t i = 0; i < p.decks.size(); ++i) {
        CheckDeck(out, p.decks[i], i);
        lines += p.decks[i].spans.size();
    }
    UniqueNames(out, "/decks", p.decks, kDeckNameExpected);
    UniqueNames(out, "/supports", p.supports, kSupportNameExpected);
    if (p.supports.size() != lines)
        out.push_back({"/supports", "one support per bearing line: " + std::to_string(lines)});
    for (size_t k = 0; k < p.supports.size(); ++k) {
        PlainText(out, Index("/supports", k) + "/name", p.supports[k].name);
        const double stiffness = p.supports[k].stiffness;  // 0: rigid
        if (!p.supports[k].law.slip.empty())
            CheckForceLaw(out, Index("/supports", k) + "/" + rule::kSupportStiffness.key,
                          p.supports[k].law);
        else if (stiffness != 0)
            Range(out, Index("/supports", k) + "/" + rule::kSupportStiffness.key,
                  rule::kSupportStiffness, stiffness);
    }
}

// Back walls: where the wall bears, its gap (a tied end has none) and its law.
void CheckEndSprings(std::vector<ProjectIssue>& out, const Project& p) {
    for (size_t i = 0; i < p.endSprings.size(); ++i) {
        const EndSpring& e = p.endSprings[i];
        const std::string key = Index("/end_springs", i);
        CheckFields(out, key, EndSpringFields(), e);
        if (e.tension && e.gap != 0)
            out.push_back({key + "/gap_mm", "no gap where the end is tied (\"acts\": \"both\")"});
        CheckForceLaw(out, key + "/law", e.law);
    }
}

// Expansion devices must cut the rail somewhere between its fixed ends.
void CheckDevices(std::vector<ProjectIssue>& out, const Project& p, const std::string& prefix,
                  const std::vector<double>& devices) {
    if (p.decks.empty()) return;
    double length = 0;
    for (const auto& d : p.decks)
        length += d.overhangLeft + d.overhangRight +
                  std::accumulate(d.spans.begin(), d.spans.end(), 0.0) + p.jointGap;
    const double from = -p.decks.front().overhangLeft - p.jointGap - p.embankmentLeft;
    const double to = from + p.embankmentLeft + p.jointGap + length + p.embankmentRight;
    for (size_t i = 0; i < devices.size(); ++i)
        if (!(devices[i] > from && devices[i] < to))
            out.push_back({Index(prefix + "/" + rule::kDevicePosition.key, i),
                           "a position between the fixed rail ends"});
}

// One track's laws, winter's own where it has them, and its seat springs.
void CheckTrackLaws(std::vector<ProjectIssue>& out, const std::string& key, const TrackLaws& t) {
    CheckLaw(out, key + "/bridge/unloaded", t.bridgeUnloaded, false);
    CheckLaw(out, key + "/bridge/loaded", t.bridgeLoaded, true);
    CheckLaw(out, key + "/embankment/unloaded", t.embankmentUnloaded, false);
    CheckLaw(out, key + "/embankment/loaded", t.embankmentLoaded, true);
    CheckLaw(out, key + "/winter/bridge/unloaded", t.winterBridgeUnloaded, true);
    CheckLaw(out, key + "/winter/bridge/loaded", t.winterBridgeLoaded, true);
    CheckLaw(out, key + "/winter/embankment/unloaded", t.winterEmbankmentUnloaded, true);
    CheckLaw(out, key + "/winter/embankment/loaded", t.winterEmbankmentLoaded, true);
    CheckFields(out, key + "/seat_springs", SeatSpringFields(), t.seats);
}

// Every track's devices and laws, and with several tracks their rails: one
// track under the file's top-level keys, several under "tracks", each named,
// no two alike.
void CheckTracks(std::vector<ProjectIssue>& out, const Project& p) {
    const std::vector<TrackSpec> tracks = ProjectTracks(p);
    if (tracks.size() > size_t(kMaxTracks)) return out.push_back({"/tracks", kTracksExpected});
    const bool several = tracks.size() > 1;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string prefix = several ? Index("/tracks", i) : "";
        const TrackSpec& t = tracks[i];
        if (several) {
            bool repeated = false;
            for (size_t k = 0; k < i; ++k) repeated = repeated || tracks[k].name == t.name;
            if (t.name.empty() || repeated) out.push_back({prefix + "/name", kTrackNameExpected});
            PlainText(out, prefix + "/name", t.name);
        }
        if (several) CheckFields(out, prefix + "/rail", RailFields(), t.rail);
        CheckDevices(out, p, prefix, t.expansionDevices);
        CheckTrackLaws(out, prefix + "/track", t.track);
    }
}

// A user train's load parts within the train, as the reader takes them.
void CheckParts(std::vector<ProjectIssue>& out, const std::string& key, const TrainModel& t) {
    if (t.parts.empty()) return out.push_back({key + "/parts", "a list of load parts"});
    for (size_t i = 0; i < t.parts.size(); ++i) {
        const TrainLoadPart& part = t.parts[i];
        const std::string at = Index(key + "/parts", i);
        FieldRule position = rule::kPartPosition;
        position.hi = t.length;
        Range(out, at + (part.point ? "/at_m" : "/from_m"), position, part.from);
        if (!part.point) {
            position.lo = part.from;
            position.expected = "a position after from_m, m";
            Range(out, at + "/to_m", position, part.to);
        }
        const FieldRule& load = part.point ? rule::kPointLoad : rule::kLineLoad;
        Range(out, at + "/" + load.key, load, part.value / t.alpha);
    }
}

void CheckTrain(std::vector<ProjectIssue>& out, const std::string& key, const TrainModel& t) {
    Range(out, key + "/alpha", FieldOf(TrainFields(), "alpha").rule, t.alpha);
    const FieldRule& length =
        t.name == "user" ? rule::kUserTrainLength : FieldOf(TrainFields(), "length_m").rule;
    Range(out, key + "/length_m", length, t.length);
    if (t.name == "user") CheckParts(out, key, t);
}

// One train stands in the file as "train", several as "trains".
void CheckTrains(std::vector<ProjectIssue>& out, const std::vector<TrainModel>& trains) {
    if (trains.empty()) return out.push_back({"/loads/trains", "a list of trains"});
    if (trains.size() == 1) return CheckTrain(out, "/loads/train", trains.front());
    for (size_t k = 0; k < trains.size(); ++k)
        CheckTrain(out, Index("/loads/trains", k), trains[k]);
}

void CheckSettings(std::vector<ProjectIssue>& out, const AnalysisSettings& s) {
    CheckFields(out, "/analysis", SettingFields(), s);
    if (s.railBeam && !s.verticalPlane)
        out.push_back({"/analysis/rail_model", "\"bar\" (the axial deck model has no rail beam)"});
    for (size_t i = 0; i < s.positions.size(); ++i)
        Range(out, Index("/analysis/positions", i), rule::kHeadPosition, s.positions[i]);
}

// Decks, the ground and the rails' pieces between expansion devices, joined
// where one holds the other lengthwise.
class Holds {
  public:
    explicit Holds(size_t parts) : parent_(parts) {
        std::iota(parent_.begin(), parent_.end(), size_t(0));
    }
    size_t Root(size_t a) {
        while (parent_[a] != a) a = parent_[a] = parent_[parent_[a]];
        return a;
    }
    void Join(size_t a, size_t b) { parent_[Root(a)] = Root(b); }

  private:
    std::vector<size_t> parent_;
};

// Every deck held lengthwise: by a fixed bearing, its movable bearings'
// friction, a back wall, or a rail that runs on to such a deck or to an
// embankment. Where expansion devices cut the rails on both sides of a deck
// that has none of these, nothing balances a force along it and its
// movement has no answer.
void CheckDecksHeld(std::vector<ProjectIssue>& out, const Project& p) {
    const size_t ground = 0, decks = p.decks.size();
    Holds holds(decks + 1);
    std::vector<std::pair<double, double>> extent;
    double x = BridgeEndsOf(p).start;
    for (size_t i = 0; i < decks; ++i) {
        const Deck& d = p.decks[i];
        extent.push_back({x, x + DeckLength(d)});
        x += DeckLength(d) + p.jointGap;
        const bool fixed = std::find(d.fixed.begin(), d.fixed.end(), true) != d.fixed.end();
        if (fixed || d.movableFriction > 0) holds.Join(i + 1, ground);
    }
    for (const EndSpring& e : p.endSprings) holds.Join(e.right ? decks : 1, ground);
    // The embankments begin at the abutments' faces, a joint gap beyond the deck ends.
    const double start = extent.front().first - p.jointGap;
    const double end = extent.back().second + p.jointGap;
    for (const TrackSpec& t : ProjectTracks(p)) {
        std::vector<double> cuts = t.expansionDevices;
        std::sort(cuts.begin(), cuts.end());
        cuts.insert(cuts.begin(), -HUGE_VAL);
        cuts.push_back(HUGE_VAL);
        for (size_t s = 0; s + 1 < cuts.size(); ++s) {
            const double a = cuts[s], b = cuts[s + 1];
            // The piece's own part of the model: the ground where it reaches an embankment.
            size_t piece = a < start || b > end ? ground : SIZE_MAX;
            // The decks lie in order along x: from the first that ends beyond a.
            size_t i =
                size_t(std::upper_bound(extent.begin(), extent.end(), a,
                                        [](double x, const auto& e) { return x < e.second; }) -
                       extent.begin());
            for (; i < decks && extent[i].first < b; ++i) {
                if (!(std::max(a, extent[i].first) < std::min(b, extent[i].second))) continue;
                if (piece == SIZE_MAX) piece = i + 1;
                holds.Join(i + 1, piece);
            }
        }
    }
    for (size_t i = 0; i < decks; ++i)
        if (holds.Root(i + 1) != holds.Root(ground))
            out.push_back({Index("/decks", i) + "/bearings", kDeckHeldExpected});
}

std::string Count(double v) {
    char text[32];
    std::snprintf(text, sizeof text, v < 1e9 ? "%.0f" : "%.3g", v);
    return text;
}

// The model and the analysis within what a run can hold and finish: the seats
// by the seat spacing, the solves by the train's position step, and the work
// (solves × load increments × unknowns) by whichever of the increments or
// the step drives it. Counted on a project that meets every other rule.
void CheckSize(std::vector<ProjectIssue>& out, const Project& p) {
    const AnalysisSize s = SizeOf(p);
    const AnalysisSettings& a = p.settings;
    if (s.seats > kMaxSeats)
        return out.push_back({"/analysis/seat_spacing_m",
                              "a spacing that keeps the model within " + Count(kMaxSeats) +
                                  " seats (this one makes " + Count(double(s.seats)) + ")"});
    // The project's own list of head positions, where it gives one, sets the
    // solves; else the step does.
    if (s.solves > kMaxSolves && !a.positions.empty())
        return out.push_back({"/analysis/positions",
                              "fewer positions, to keep the analysis within " + Count(kMaxSolves) +
                                  " solves (these ask for " + Count(double(s.solves)) + ")"});
    if (s.solves > kMaxSolves)
        return out.push_back(
            {"/analysis/position_step_m",
             "a step that keeps the analysis within " + Count(kMaxSolves) +
                 " solves (this one asks for " + Count(double(s.solves)) +
                 ": trains x positions x directions x braking/traction x seasons, and each "
                 "action alone)"});
    if (s.work <= kMaxWork) return;
    const double temperatureWork = double(s.temperatureSolves) * a.temperatureIncrements;
    const double trainWork = double(s.trainSolves) * a.trainIncrements;
    const char* key = temperatureWork > trainWork ? "/analysis/temperature_increments"
                      : a.trainIncrements > 1     ? "/analysis/train_increments"
                      : a.positions.empty()       ? "/analysis/position_step_m"
                                                  : "/analysis/positions";
    out.push_back({key, "settings that keep the work within " + Count(kMaxWork) +
                            " (solves x load increments x unknowns; this one asks for " +
                            Count(s.work) + ")"});
}

}  // namespace

std::vector<ProjectIssue> CheckProject(const Project& p) {
    std::vector<ProjectIssue> out;
    PlainText(out, "/title", p.title);
    CheckFields(out, "", ProjectFields(), p);
    if (p.moreTracks.empty()) CheckFields(out, "/rail", RailFields(), p.rail);
    CheckBridge(out, p);
    CheckEndSprings(out, p);
    CheckTracks(out, p);
    CheckFields(out, "/loads", LoadFields(), p.loads);
    CheckTrains(out, p.loads.trains);
    CheckFields(out, "/limits", LimitFields(), p.limits);
    PlainText(out, "/limits/name", p.limits.name);
    PlainText(out, "/limits/source", p.limits.source);
    CheckSettings(out, p.settings);
    if (out.empty()) CheckDecksHeld(out, p);
    if (out.empty()) CheckSize(out, p);
    return out;
}

}  // namespace cwr::interaction
