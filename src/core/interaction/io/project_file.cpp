/*
 * Reads a project file's JSON text into a Project and refuses any text that breaks a rule.
 * ReadProject first lets JsonLines check the raw text, then parses it with nlohmann::json, then
 * hands the tree to ReadRoot. ReadRoot walks the tree through ObjectReader, with one reader per
 * object in the file; each fills its part of the Project and calls Finish once it has read every
 * key it takes. A broken rule is thrown as a Refusal holding the value's JSON pointer and what was
 * expected. ReadProject catches it, finds the key's line through JsonLines and fills
 * ProjectFileError.
 */
#include "interaction/io/project_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "interaction/io/field_io.h"
#include "interaction/io/json_lines.h"
#include "interaction/io/project_checks.h"
#include "interaction/laws/textbook_laws.h"
#include "interaction/model/analysis_size.h"
#include "interaction/model/limit_profiles.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

using Json = nlohmann::json;

// The points of a table: a list of [slip, value] pairs, each within its rule,
// forming a backbone this model takes.
struct PointRules {
    // The slip rule's key also names the list of points in the object, and its range checks the
    // first number of each pair.
    const FieldRule& slip;
    const FieldRule& value;
    // Checked against the number of points, converted to double, before any point is read.
    const FieldRule& count;
    const char* pair;  // what a point must be
};
// The default for ReadTableLaw, used by the track's "table" laws.
const PointRules kTrackPoints{rule::kTablePointSlip, rule::kTablePointResistance,
                              rule::kTablePointCount, "a list of [slip mm, resistance kN/m] pairs"};
// Thrown at "/tracks" when "tracks" is given together with any of the top-level "rail", "track" or
// device keys.
const char* const kTracksOrTopLevel =
    "either \"tracks\" or the top-level \"rail\", \"track\" and \"expansion_devices_m\", not "
    "both";
// Used by ReadForceLaw for supports and back walls, with their own ranges and key.
const PointRules kForcePoints{rule::kLawPointDisplacement, rule::kLawPointForce,
                              rule::kLawPointCount, "a list of [displacement mm, force kN] pairs"};

// The refusal key grows with depth: a bad point 3 is named "<key>/3", and its out-of-range value
// "<key>/3/1". Each number is range-checked in file units and only then converted with ToSi.
ResistanceLaw ReadTableLaw(ObjectReader& o, const PointRules& rules = kTrackPoints) {
    const Json& pts = o.Value(rules.slip.key);
    const std::string key = o.Path(rules.slip.key);
    if (!pts.is_array() || pts.empty()) throw Refusal{key, rules.pair};
    if (!rules.count.Holds(double(pts.size()))) throw Refusal{key, rules.count.expected};
    ResistanceLaw law;
    // Marks the law as read from a table, so the writer keeps even a one-point table as "table"
    // rather than "bilinear".
    law.table = true;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Json& p = pts[i];
        const std::string at = key + "/" + std::to_string(i);
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw Refusal{at, rules.pair};
        const FieldRule* parts[] = {&rules.slip, &rules.value};
        for (int k = 0; k < 2; ++k)
            if (!parts[k]->Holds(p[k].get<double>()))
                throw Refusal{at + "/" + std::to_string(k), parts[k]->expected};
        law.slip.push_back(rules.slip.ToSi(p[0].get<double>()));
        law.force.push_back(rules.value.ToSi(p[1].get<double>()));
    }
    // CheckBackbone asks for a first point with slip and resistance above zero, rising slips,
    // resistances that never fall and no segment steeper than the first; its message is reported
    // at the list's key.
    if (std::string why = CheckBackbone(law); !why.empty()) throw Refusal{key, why};
    return law;
}

// A force–displacement law of a support or a back wall: its points, and
// whether it keeps a permanent set once yielded.
ResistanceLaw ReadForceLaw(ObjectReader o, bool& memory) {
    // The points are read before "behaviour", so a bad point is reported before a bad behaviour.
    ResistanceLaw law = ReadTableLaw(o, kForcePoints);
    const std::string behaviour = o.Text("behaviour", "elastic-plastic");
    if (behaviour != "elastic-plastic" && behaviour != "elastic")
        throw Refusal{o.Path("behaviour"), "\"elastic-plastic\" or \"elastic\""};
    // memory is true only for "elastic-plastic", which is also what an absent "behaviour" gives.
    memory = behaviour == "elastic-plastic";
    o.Finish();
    return law;
}

ResistanceLaw ReadLaw(ObjectReader o) {
    // With no "type" the empty default matches no branch and is refused at "/type" under this
    // object.
    const std::string type = o.Text("type", "");
    ResistanceLaw law;
    if (type == "bilinear") {
        const double f = rule::kPlastic.ToSi(o.Number(rule::kPlastic));
        // A bilinear law is a single point (u0, plastic force), as MakeBilinearLaw builds it.
        law = MakeBilinearLaw(f, rule::kU0.ToSi(o.Number(rule::kU0)));
    } else if (type == "constant") {
        // The textbook studies' constant resistance, made elastic over a tiny slip.
        const double p = rule::kConstantResistance.ToSi(o.Number(rule::kConstantResistance));
        law = MakeBilinearLaw(p, rule::kConstantU0.ToSi(o.Number(rule::kConstantU0, 0.01)));
    } else if (type == "r-delta") {
        // The resistance-law study's r(delta), elastic over a tiny slip at its start.
        law = MakeRDeltaLaw(rule::kRDeltaU0.ToSi(o.Number(rule::kRDeltaU0, 0.01)));
    } else if (type == "table") {
        // Uses kTrackPoints, so the points sit under the track table's own key.
        law = ReadTableLaw(o);
    } else {
        throw Refusal{o.Path("type"), "\"bilinear\", \"table\", \"constant\" or \"r-delta\""};
    }
    o.Finish();
    return law;
}

void ReadLaws(ObjectReader o, ResistanceLaw& unloaded, ResistanceLaw& loaded) {
    // "unloaded" is required; "loaded" is optional.
    unloaded = ReadLaw(o.Object("unloaded"));
    // An absent loaded law stays empty (no points); the writer likewise leaves out an empty loaded
    // law, so the two agree.
    loaded = o.Has("loaded") ? ReadLaw(o.Object("loaded")) : ResistanceLaw{};
    o.Finish();
}

// The winter track's own laws, replacing the bridge's and/or the embankment's.
void ReadWinterLaws(ObjectReader o, TrackLaws& t) {
    // At least one of "bridge" and "embankment" is required; a winter law that is left out keeps
    // the value already in t.
    if (!o.Has("bridge") && !o.Has("embankment")) {
        o.Finish();  // a misspelt key is named as such
        throw Refusal{o.Path("bridge"), "winter laws for the \"bridge\" and/or the \"embankment\""};
    }
    if (o.Has("bridge")) ReadLaws(o.Object("bridge"), t.winterBridgeUnloaded, t.winterBridgeLoaded);
    if (o.Has("embankment"))
        ReadLaws(o.Object("embankment"), t.winterEmbankmentUnloaded, t.winterEmbankmentLoaded);
    o.Finish();
}

void ReadTrack(ObjectReader o, TrackLaws& t) {
    // Bridge and embankment laws are required; winter laws and seat springs are optional.
    ReadLaws(o.Object("bridge"), t.bridgeUnloaded, t.bridgeLoaded);
    ReadLaws(o.Object("embankment"), t.embankmentUnloaded, t.embankmentLoaded);
    if (o.Has("winter")) ReadWinterLaws(o.Object("winter"), t);
    if (o.Has("seat_springs")) {
        ObjectReader v = o.Object("seat_springs");
        // Without "seat_springs", t.seats keeps the value it already had.
        ReadFields(v, SeatSpringFields(), t.seats);
        v.Finish();
    }
    o.Finish();
}

void ReadRail(ObjectReader o, RailSection& r) {
    ReadFields(o, RailFields(), r);
    o.Finish();
}

// One of several tracks on the deck: its name, rail, laws and devices, each
// of the shape the file's top level gives the one track.
TrackSpec ReadTrackSpec(ObjectReader o) {
    TrackSpec t;
    t.name = o.Text("name", "");
    if (o.Has("rail")) ReadRail(o.Object("rail"), t.rail);
    // An absent device list leaves t.expansionDevices as default-constructed.
    if (o.Has(rule::kDevicePosition.key)) t.expansionDevices = o.Numbers(rule::kDevicePosition, 0);
    ReadTrack(o.Object("track"), t.track);
    o.Finish();
    return t;
}

// The tracks on the deck: the first fills the project's own fields.
void ReadTracks(ObjectReader& root, Project& p) {
    const Json& list = root.Value("tracks");
    // Between one and kMaxTracks entries; an empty list is refused too.
    if (!list.is_array() || list.empty() || list.size() > size_t(kMaxTracks))
        throw Refusal{"/tracks", kTracksExpected};
    for (size_t i = 0; i < list.size(); ++i) {
        TrackSpec t = ReadTrackSpec(ObjectReader(list[i], "/tracks/" + std::to_string(i)));
        // The first track is copied into the project's single-track fields, and every later one is
        // appended to moreTracks in file order.
        if (i > 0) {
            p.moreTracks.push_back(std::move(t));
            continue;
        }
        p.trackName = t.name;
        p.rail = t.rail;
        p.track = t.track;
        p.expansionDevices = t.expansionDevices;
    }
}

// A part of a user's train: a point load, or a line load from one place in
// the train to another, all measured back from the head.
TrainLoadPart ReadLoadPart(ObjectReader p, double length, double alpha) {
    // A copy of the position rule, so raising its bounds here leaves the shared rule alone.
    FieldRule position = rule::kPartPosition;
    // Every position must lie within the train's length, which ReadTrain reads before the parts.
    position.hi = length;
    TrainLoadPart part;
    // A part holding the point-load key is a point load; any other part is read as a line load.
    if (p.Has(rule::kPointLoad.key)) {
        part.point = true;
        // The stored value is the SI load times alpha; for example, a point load of 250 in the
        // file with alpha 1.33 is kept as ToSi(250) × 1.33.
        part.value = rule::kPointLoad.ToSi(p.Number(rule::kPointLoad)) * alpha;
        part.from = p.Number(position, "at_m");
    } else {
        part.value = rule::kLineLoad.ToSi(p.Number(rule::kLineLoad)) * alpha;
        part.from = p.Number(position, "from_m");
        // to_m is then checked against a range that starts at from_m.
        position.lo = part.from;
        position.expected = "a position after from_m, m";
        part.to = p.Number(position, "to_m");
    }
    p.Finish();
    return part;
}

TrainModel ReadTrain(ObjectReader o) {
    // An absent "model" means LM71.
    const std::string model = o.Text("model", "LM71");
    TrainModel t = DefaultTrain();
    // Alpha starts from the model's default classification and is replaced only when the file
    // gives "alpha".
    t.alpha = DefaultClassification(model);
    ReadFields(o, {FieldOf(TrainFields(), "alpha")}, t);
    if (model == "LM71" || model == "ZK") {
        ReadFields(o, {FieldOf(TrainFields(), "length_m")}, t);
        o.Finish();
        // LM71 and ZK take alpha and length only; a part list would not be read.
        return StandardTrain(model, t.alpha, t.length);
    }
    if (model == "SW/0") {
        o.Finish();
        return Sw0(t.alpha);
    }
    if (model != "user") throw Refusal{o.Path("model"), "\"LM71\", \"SW/0\", \"ZK\" or \"user\""};
    // The length is read before "parts" so that ReadLoadPart can bound each position by it.
    TrainModel user{"user", {}, o.Number(rule::kUserTrainLength), t.alpha};
    const Json& parts = o.Value("parts");
    // A user train needs at least one load part.
    if (!parts.is_array() || parts.empty()) throw Refusal{o.Path("parts"), "a list of load parts"};
    for (size_t i = 0; i < parts.size(); ++i)
        user.parts.push_back(
            ReadLoadPart(ObjectReader(parts[i], o.Path("parts") + "/" + std::to_string(i)),
                         user.length, user.alpha));
    o.Finish();
    return user;
}

// Several trains, each of them run through every position.
std::vector<TrainModel> ReadTrains(ObjectReader& o) {
    const Json& list = o.Value("trains");
    // An empty list is refused; each train is read as its own object at "<path>/trains/i".
    if (!list.is_array() || list.empty()) throw Refusal{o.Path("trains"), "a list of trains"};
    std::vector<TrainModel> trains;
    for (size_t i = 0; i < list.size(); ++i)
        trains.push_back(
            ReadTrain(ObjectReader(list[i], o.Path("trains") + "/" + std::to_string(i))));
    return trains;
}

void ReadLoads(ObjectReader o, Loads& l) {
    // The plain fields come first, so the winter rail temperature is known when the break
    // temperature falls back to it.
    ReadFields(o, LoadFields(), l);
    // The rail breaks in the winter's cold unless the file says otherwise.
    if (!o.Has("rail_break_K")) l.railBreakTemp = l.railTempWinter;
    // "train" and "trains" are exclusive; with neither, l.trains keeps the default train ReadRoot
    // put there.
    if (o.Has("train") && o.Has("trains"))
        throw Refusal{o.Path("trains"), "either \"train\" or \"trains\", not both"};
    if (o.Has("train")) l.trains = {ReadTrain(o.Object("train"))};
    if (o.Has("trains")) l.trains = ReadTrains(o);
    o.Finish();
}

LimitProfile ReadLimits(ObjectReader o) {
    const std::string key = o.Text("profile", kDefaultLimitProfile);
    LimitProfile p;
    // A built-in profile takes its values from BuiltInLimitProfile; only "user" reads name, source
    // and limit fields from the file.
    if (key != "user") {
        if (!BuiltInLimitProfile(key, p))
            throw Refusal{o.Path("profile"),
                          "\"en1991-2-ballasted\", \"en1991-2-ballastless\", \"uic774-3\" or "
                          "\"user\""};
        o.Finish();
        return p;
    }
    p.name = o.Text("name", "user");
    p.source = o.Text("source", "");
    ReadFields(o, LimitFields(), p);
    o.Finish();
    return p;
}

// The parts of the analysis the file asks for, by name, each at most once.
unsigned ReadGroups(ObjectReader& o) {
    const Json& list = o.Value("groups");
    const std::string path = o.Path("groups");
    if (!list.is_array() || list.empty()) throw Refusal{path, kAnalysisGroupsExpected};
    unsigned groups = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& name = list[i];
        const auto* found = std::find_if(
            std::begin(kAnalysisGroupKeys), std::end(kAnalysisGroupKeys),
            [&](const AnalysisGroupKey& g) { return name.is_string() && name == g.key; });
        if (found == std::end(kAnalysisGroupKeys) || (groups & found->bit))
            throw Refusal{path + "/" + std::to_string(i), kAnalysisGroupsExpected};
        groups |= found->bit;
    }
    return groups;
}

void ReadSettings(ObjectReader o, AnalysisSettings& s) {
    ReadFields(o, SettingFields(), s);
    // "deck_model" defaults to "vertical-plane".
    const std::string model = o.Text("deck_model", "vertical-plane");
    if (model != "axial" && model != "vertical-plane")
        throw Refusal{o.Path("deck_model"), "\"axial\" or \"vertical-plane\""};
    s.verticalPlane = model == "vertical-plane";
    // The rail model defaults to "beam" on a vertical-plane deck and to "bar" on an axial one;
    // "beam" is refused with the axial deck.
    const std::string rail = o.Text("rail_model", s.verticalPlane ? "beam" : "bar");
    if (rail != "bar" && (rail != "beam" || !s.verticalPlane))
        throw Refusal{o.Path("rail_model"),
                      s.verticalPlane ? "\"beam\" or \"bar\""
                                      : "\"bar\" (the axial deck model has no rail beam)"};
    s.railBeam = rail == "beam";
    if (o.Has(rule::kHeadPosition.key)) s.positions = o.Numbers(rule::kHeadPosition, 0);
    // Without "groups", s.groups keeps its prior value.
    if (o.Has("groups")) s.groups = ReadGroups(o);
    o.Finish();
}

// Friction of the deck's movable bearings: a force, or a coefficient times the
// vertical reaction each movable bearing carries.
void ReadFriction(ObjectReader& o, Deck& d) {
    // Without "movable_friction", d.movableFriction keeps its prior value.
    if (!o.Has("movable_friction")) return;
    ObjectReader f = o.Object("movable_friction");
    // A given force is used, and the coefficient is then never read; otherwise the force is mu
    // times the reaction, e.g. mu 0.03 gives 0.03 × ToSi(reaction). The writer always writes a
    // force back.
    if (f.Has(rule::kFrictionForce.key)) {
        d.movableFriction = rule::kFrictionForce.ToSi(f.Number(rule::kFrictionForce));
    } else {
        const double mu = f.Number(rule::kFrictionCoefficient);
        d.movableFriction = mu * rule::kFrictionReaction.ToSi(f.Number(rule::kFrictionReaction));
    }
    f.Finish();
}

Deck ReadDeck(ObjectReader o, int index) {
    Deck d;
    // The default name counts from one: deck 0 is "D1".
    d.name = o.Text("name", "D" + std::to_string(index + 1));
    d.spans = o.Numbers(rule::kSpan, 1);
    if (o.Has(rule::kOverhang.key)) {
        const auto oh = o.Numbers(rule::kOverhang, 2);
        // The overhang must be exactly two numbers, the left one and then the right one.
        if (oh.size() != 2) throw Refusal{o.Path(rule::kOverhang.key), rule::kOverhang.expected};
        d.overhangLeft = oh[0];
        d.overhangRight = oh[1];
    }
    ReadFields(o, DeckFields(), d);
    ReadFriction(o, d);
    const Json& bearings = o.Value("bearings");
    const std::string what = "one \"fixed\" or \"movable\" per bearing line (spans + 1)";
    // There must be one bearing per bearing line, which is one more than the number of spans:
    // three spans need four entries.
    if (!bearings.is_array() || bearings.size() != d.spans.size() + 1)
        throw Refusal{o.Path("bearings"), what};
    for (size_t i = 0; i < bearings.size(); ++i) {
        const Json& b = bearings[i];
        if (b != "fixed" && b != "movable")
            throw Refusal{o.Path("bearings") + "/" + std::to_string(i), what};
        d.fixed.push_back(b == "fixed");
    }
    o.Finish();
    return d;
}

Support ReadSupport(ObjectReader s, size_t i) {
    // Stiffness 0 stands for a rigid support, which is also what a support without the key gets.
    Support sup{s.Text("name", "S" + std::to_string(i)), 0};
    const char* key = rule::kSupportStiffness.key;
    if (s.Has(key)) {
        const Json& k = s.Value(key);
        if (k.is_object()) {
            // Pier, foundation and bearings as a law; its first slope stands
            // for the stiffness wherever one number is asked for.
            sup.law = ReadForceLaw(s.Object(key), sup.lawMemory);
            // The backbone check has already made the first slip greater than zero, so this slope
            // is finite.
            sup.stiffness = sup.law.force[0] / sup.law.slip[0];
        } else if (k == "rigid")
            sup.stiffness = 0;
        else if (k.is_number() && rule::kSupportStiffness.Holds(k.get<double>()))
            sup.stiffness = rule::kSupportStiffness.ToSi(k.get<double>());
        else
            throw Refusal{s.Path(key), RangeExpected(rule::kSupportStiffness)};
    }
    s.Finish();
    return sup;
}

// A back wall behind one end of the bridge.
EndSpring ReadEndSpring(ObjectReader o) {
    EndSpring e;
    const std::string side = o.Text("side", "");
    // "side" has no valid default, so it must be given.
    if (side != "left" && side != "right") throw Refusal{o.Path("side"), "\"left\" or \"right\""};
    e.right = side == "right";
    ReadFields(o, EndSpringFields(), e);
    // "acts" defaults to "compression"; only "both" sets tension.
    const std::string acts = o.Text("acts", "compression");
    if (acts != "compression" && acts != "both")
        throw Refusal{o.Path("acts"), "\"compression\" or \"both\""};
    e.tension = acts == "both";
    e.law = ReadForceLaw(o.Object("law"), e.lawMemory);
    o.Finish();
    return e;
}

void ReadEndSprings(ObjectReader& root, Project& p) {
    // The key is optional, and an empty list is taken.
    if (!root.Has("end_springs")) return;
    const Json& list = root.Value("end_springs");
    if (!list.is_array()) throw Refusal{"/end_springs", "a list of end springs"};
    for (size_t i = 0; i < list.size(); ++i)
        p.endSprings.push_back(
            ReadEndSpring(ObjectReader(list[i], "/end_springs/" + std::to_string(i))));
}

void ReadBridge(ObjectReader& root, Project& p) {
    const Json& decks = root.Value("decks");
    if (!decks.is_array() || decks.empty()) throw Refusal{"/decks", "a list of decks"};
    // Bearing lines are numbered across all decks; a deck's first line shares the previous deck's
    // last. For example, decks of 2 and 3 spans use supports 0–2 and 2–5, so count is 6.
    int support = 0;
    for (size_t i = 0; i < decks.size(); ++i) {
        Deck d = ReadDeck(ObjectReader(decks[i], "/decks/" + std::to_string(i)), int(i));
        // Neighbouring decks stand on the same pier; the bearing lines run along the supports.
        for (size_t b = 0; b <= d.spans.size(); ++b) d.support.push_back(support + int(b));
        support += int(d.spans.size());
        p.decks.push_back(d);
    }
    const size_t count = size_t(support) + 1;
    if (!root.Has("supports")) {
        // Without "supports", every line gets a rigid support named "S0", "S1" and so on.
        for (size_t i = 0; i < count; ++i) p.supports.push_back({"S" + std::to_string(i), 0});
        return;
    }
    const Json& supports = root.Value("supports");
    // The list must have exactly one entry per bearing line, as counted from the decks above.
    if (!supports.is_array() || supports.size() != count)
        throw Refusal{"/supports", "one support per bearing line: " + std::to_string(count)};
    for (size_t i = 0; i < count; ++i)
        p.supports.push_back(
            ReadSupport(ObjectReader(supports[i], "/supports/" + std::to_string(i)), i));
}

void ReadRoot(const Json& j, Project& p) {
    ObjectReader root(j, "");
    if (root.Text("format", "") != "cwr-bridge-interaction")
        throw Refusal{"/format", "\"cwr-bridge-interaction\""};
    // The version must be a whole number from 1 to kProjectFileVersion, as its expected text says.
    const FieldRule version{"version", 1,    1,     double(kProjectFileVersion),
                            false,     true, false, "version 1 (a whole number)",
                            "",        "",   "",    ""};
    p.version = int(root.Number(version));
    p.title = root.Text("title", "");
    ReadFields(root, ProjectFields(), p);
    const bool tracks = root.Has("tracks");
    // A file with "tracks" must not also give the top-level rail, track or devices.
    if (tracks)
        for (const char* key : {"rail", "track", rule::kDevicePosition.key})
            if (root.Has(key)) throw Refusal{"/tracks", kTracksOrTopLevel};
    if (!tracks && root.Has("rail")) ReadRail(root.Object("rail"), p.rail);
    // The decks and supports are read before the tracks.
    ReadBridge(root, p);
    ReadEndSprings(root, p);
    if (tracks) {
        ReadTracks(root, p);
    } else {
        if (root.Has(rule::kDevicePosition.key))
            p.expansionDevices = root.Numbers(rule::kDevicePosition, 0);
        ReadTrack(root.Object("track"), p.track);
    }
    // The default train is set first, so a "loads" object without "train" or "trains" keeps it.
    p.loads.trains = {DefaultTrain()};
    if (root.Has("loads")) ReadLoads(root.Object("loads"), p.loads);
    // An absent "limits" gives DefaultLimitProfile.
    p.limits = root.Has("limits") ? ReadLimits(root.Object("limits")) : DefaultLimitProfile();
    if (root.Has("analysis")) ReadSettings(root.Object("analysis"), p.settings);
    root.Finish();
}

}  // namespace

std::string ProjectFileError::Text() const {
    return "line " + std::to_string(line) + ": " + (key.empty() ? "/" : key) + ": expected " +
           expected;
}

bool ReadProject(const std::string& text, Project& project, ProjectFileError& error) {
    const JsonLines lines(text);
    // JsonLines' own check of the text comes before parsing, and its problem is reported as it
    // stands.
    if (const JsonLines::Problem* problem = lines.TextProblem()) {
        error = {problem->key, problem->line, problem->expected};
        return false;
    }
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // nlohmann's byte is one-based, so one is taken off to get an offset; byte 0 is taken as
        // offset 0.
        error = {"", lines.LineAt(e.byte > 0 ? e.byte - 1 : 0), "well-formed JSON"};
        return false;
    } catch (const Json::exception&) {  // e.g. a number beyond the range of a double
        error = {"", lines.ErrorLine(), "well-formed JSON with numbers a double can hold"};
        return false;
    }
    try {
        // The project is built in a local, so a refused text leaves the caller's project
        // untouched.
        Project p;
        ReadRoot(j, p);
        // What the value itself must meet (devices inside the track, counts, ranges).
        if (const auto issues = CheckProject(p); !issues.empty())
            throw Refusal{issues.front().key, issues.front().expected};
        project = p;
        return true;
    } catch (const Refusal& r) {
        error = {r.key, lines.LineOf(r.key), r.expected};
        return false;
    }
}

}  // namespace cwr::interaction
