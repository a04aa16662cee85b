#include "interaction/io/project_file.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "interaction/io/json_lines.h"
#include "interaction/io/project_checks.h"
#include "interaction/laws/textbook_laws.h"
#include "interaction/model/limit_profiles.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

using Json = nlohmann::json;

struct Refusal {
    std::string key;
    std::string expected;
};

// Reads one JSON object, knowing the pointer of each value for refusals and
// refusing keys it was not asked about.
class ObjectReader {
  public:
    ObjectReader(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw Refusal{path_, "an object"};
    }

    bool Has(const std::string& key) const { return j_.contains(key); }
    std::string Path(const std::string& key) const { return path_ + "/" + key; }

    const Json& Value(const std::string& key) {
        seen_.insert(key);
        if (!j_.contains(key)) throw Refusal{Path(key), "this key (it is missing)"};
        return j_.at(key);
    }

    // A finite number in [lo, hi]; `what` describes the value for the refusal.
    double Number(const std::string& key, double lo, double hi, const std::string& what) {
        const Json& v = Value(key);
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo ||
            v.get<double>() > hi)
            throw Refusal{Path(key), what};
        return v.get<double>();
    }
    double Number(const std::string& key, double lo, double hi, const std::string& what,
                  double fallback) {
        return Has(key) ? Number(key, lo, hi, what) : (seen_.insert(key), fallback);
    }
    int Whole(const std::string& key, int lo, int hi, const std::string& what, int fallback) {
        if (!Has(key)) return fallback;
        const Json& v = Value(key);
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
            throw Refusal{Path(key), what};
        return int(v.get<long long>());
    }
    std::string Text(const std::string& key, const std::string& fallback) {
        if (!Has(key)) return fallback;
        const Json& v = Value(key);
        if (!v.is_string()) throw Refusal{Path(key), "a text"};
        return v.get<std::string>();
    }
    // A list of numbers, each in [lo, hi].
    std::vector<double> Numbers(const std::string& key, double lo, double hi,
                                const std::string& what, size_t minCount) {
        const Json& v = Value(key);
        if (!v.is_array() || v.size() < minCount) throw Refusal{Path(key), what};
        std::vector<double> out;
        for (size_t i = 0; i < v.size(); ++i) {
            const Json& x = v[i];
            if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < lo ||
                x.get<double>() > hi)
                throw Refusal{Path(key) + "/" + std::to_string(i), what};
            out.push_back(x.get<double>());
        }
        return out;
    }
    ObjectReader Object(const std::string& key) { return ObjectReader(Value(key), Path(key)); }

    // Refuses the first key nobody asked for (a misspelt key is never silently ignored).
    void Finish() const {
        for (const auto& item : j_.items())
            if (!seen_.count(item.key())) throw Refusal{Path(item.key()), "no such key here"};
    }

  private:
    const Json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

constexpr double kBig = 1e12;

ResistanceLaw ReadLaw(ObjectReader o) {
    const std::string type = o.Text("type", "");
    ResistanceLaw law;
    if (type == "bilinear") {
        const double f = o.Number("plastic_kN_per_m", 1e-6, kBig, "a resistance > 0 in kN/m");
        const double u0 = o.Number("u0_mm", 1e-6, 1e3, "a slip > 0 in mm");
        law = MakeBilinearLaw(f * 1e3, u0 * 1e-3);
    } else if (type == "constant") {
        // The textbook studies' constant resistance, made elastic over a tiny slip.
        const double p = o.Number("resistance_N_per_cm", 1e-6, kBig, "a resistance > 0 in N/cm");
        const double u0 = o.Number("u0_mm", 1e-6, 1e3, "a slip > 0 in mm", 0.01);
        law = MakeBilinearLaw(p * 100, u0 * 1e-3);
    } else if (type == "r-delta") {
        // The resistance-law study's r(delta), elastic over a tiny slip at its start.
        law = MakeRDeltaLaw(o.Number("u0_mm", 1e-6, 1, "a slip of 1e-6..1 mm", 0.01) * 1e-3);
    } else if (type == "table") {
        const Json& pts = o.Value("points_mm_kN_per_m");
        const std::string key = o.Path("points_mm_kN_per_m");
        const std::string pair = "a list of [slip mm, resistance kN/m] pairs";
        if (!pts.is_array() || pts.empty()) throw Refusal{key, pair};
        for (size_t i = 0; i < pts.size(); ++i) {
            const Json& p = pts[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw Refusal{key + "/" + std::to_string(i), pair};
            law.slip.push_back(p[0].get<double>() * 1e-3);
            law.force.push_back(p[1].get<double>() * 1e3);
        }
        if (std::string why = CheckBackbone(law); !why.empty()) throw Refusal{key, why};
    } else {
        throw Refusal{o.Path("type"), "\"bilinear\", \"table\", \"constant\" or \"r-delta\""};
    }
    o.Finish();
    return law;
}

void ReadLaws(ObjectReader o, ResistanceLaw& unloaded, ResistanceLaw& loaded) {
    unloaded = ReadLaw(o.Object("unloaded"));
    loaded = o.Has("loaded") ? ReadLaw(o.Object("loaded")) : ResistanceLaw{};
    o.Finish();
}

void ReadTrack(ObjectReader o, TrackLaws& t) {
    ReadLaws(o.Object("bridge"), t.bridgeUnloaded, t.bridgeLoaded);
    ReadLaws(o.Object("embankment"), t.embankmentUnloaded, t.embankmentLoaded);
    if (o.Has("seat_springs")) {
        ObjectReader v = o.Object("seat_springs");
        const std::string what = "a stiffness > 0 in kN/mm per m of track";
        t.seats.compression = v.Number("compression_kN_per_mm_per_m", 1e-6, 1e9, what, 100) * 1e6;
        t.seats.uplift = v.Number("uplift_kN_per_mm_per_m", 1e-6, 1e9, what, 1) * 1e6;
        t.seats.preload =
            v.Number("clamp_kN_per_m", 0, 1e6, "a force >= 0 in kN per m of track", 60) * 1e3;
        v.Finish();
    }
    o.Finish();
}

TrainModel ReadTrain(ObjectReader o) {
    const std::string model = o.Text("model", "LM71");
    const double alpha = o.Number("alpha", 0.1, 10, "a classification factor 0.1..10", 1.33);
    if (model == "LM71") {
        const double length = o.Number("length_m", 10, 5000, "a train length of 10..5000 m", 300);
        o.Finish();
        return Lm71(alpha, length);
    }
    if (model == "SW/0") {
        o.Finish();
        return Sw0(alpha);
    }
    if (model != "user") throw Refusal{o.Path("model"), "\"LM71\", \"SW/0\" or \"user\""};
    TrainModel t{
        "user", {}, o.Number("length_m", 0.1, 5000, "a train length of 0.1..5000 m"), alpha};
    const Json& parts = o.Value("parts");
    if (!parts.is_array() || parts.empty()) throw Refusal{o.Path("parts"), "a list of load parts"};
    for (size_t i = 0; i < parts.size(); ++i) {
        ObjectReader p(parts[i], o.Path("parts") + "/" + std::to_string(i));
        TrainLoadPart part;
        if (p.Has("kN")) {
            part.point = true;
            part.value = p.Number("kN", 0, kBig, "a point load >= 0 in kN") * 1e3 * alpha;
            part.from = p.Number("at_m", 0, t.length, "a position within the train, m");
        } else {
            part.value = p.Number("kN_per_m", 0, kBig, "a line load >= 0 in kN/m") * 1e3 * alpha;
            part.from = p.Number("from_m", 0, t.length, "a position within the train, m");
            part.to = p.Number("to_m", part.from, t.length, "a position after from_m, m");
        }
        p.Finish();
        t.parts.push_back(part);
    }
    o.Finish();
    return t;
}

void ReadSeasons(ObjectReader o, double& summer, double& winter) {
    summer = o.Number("summer", 0, 200, "a warming of 0..200 K", summer);
    winter = o.Number("winter", -200, 0, "a cooling of -200..0 K", winter);
    o.Finish();
}

void ReadLoads(ObjectReader o, Loads& l) {
    if (o.Has("deck_temperature_K"))
        ReadSeasons(o.Object("deck_temperature_K"), l.deckTempSummer, l.deckTempWinter);
    if (o.Has("rail_temperature_K"))
        ReadSeasons(o.Object("rail_temperature_K"), l.railTempSummer, l.railTempWinter);
    l.train = o.Has("train") ? ReadTrain(o.Object("train")) : Lm71(1.33, 300);
    const std::string perM = "a force >= 0 in kN/m", total = "a force >= 0 in kN";
    l.braking = o.Number("braking_kN_per_m", 0, kBig, perM, 20) * 1e3;
    l.brakingMax = o.Number("braking_max_kN", 0, kBig, total, 6000) * 1e3;
    l.traction = o.Number("traction_kN_per_m", 0, kBig, perM, 33) * 1e3;
    l.tractionMax = o.Number("traction_max_kN", 0, kBig, total, 1000) * 1e3;
    o.Finish();
}

LimitProfile ReadLimits(ObjectReader o) {
    const std::string key = o.Text("profile", "en1991-2-ballasted");
    LimitProfile p;
    if (key != "user") {
        if (!BuiltInLimitProfile(key, p))
            throw Refusal{o.Path("profile"),
                          "\"en1991-2-ballasted\", \"en1991-2-ballastless\", \"uic774-3\" or "
                          "\"user\""};
        o.Finish();
        return p;
    }
    const std::string mpa = "a stress > 0 in MPa", mm = "a displacement > 0 in mm";
    p.name = o.Text("name", "user");
    p.source = o.Text("source", "");
    p.compression = o.Number("compression_MPa", 1e-6, 1e4, mpa) * 1e6;
    p.tension = o.Number("tension_MPa", 1e-6, 1e4, mpa) * 1e6;
    p.relativeBraking = o.Number("relative_braking_mm", 1e-6, 1e4, mm) * 1e-3;
    p.relativeBrakingWithDevices =
        o.Number("relative_braking_with_devices_mm", 1e-6, 1e4, mm) * 1e-3;
    p.endRotation = o.Number("end_rotation_mm", 1e-6, 1e4, mm) * 1e-3;
    p.railDeckSlip = o.Number("rail_deck_slip_mm", 1e-6, 1e4, mm) * 1e-3;
    p.breakGap = o.Number("break_gap_mm", 1e-6, 1e4, mm) * 1e-3;
    o.Finish();
    return p;
}

void ReadSettings(ObjectReader o, AnalysisSettings& s) {
    s.seatSpacing = o.Number("seat_spacing_m", 0.01, 10, "a spacing of 0.01..10 m", 0.65);
    s.positionStep = o.Number("position_step_m", 0.01, 1000, "a step of 0.01..1000 m", 0.65);
    s.temperatureIncrements =
        o.Whole("temperature_increments", 1, 1000, "a whole number 1..1000", 4);
    s.trainIncrements = o.Whole("train_increments", 1, 1000, "a whole number 1..1000", 1);
    s.maxIterations = o.Whole("max_iterations", 1, 100000, "a whole number 1..100000", 40);
    s.maxCutbacks = o.Whole("max_cutbacks", 0, 30, "a whole number 0..30", 8);
    s.forceTolerance = o.Number("force_tolerance_N", 1e-6, 1e6, "a force > 0 in N", 1.0);
    s.threads = o.Whole("threads", 0, 64, "a whole number 0..64 (0: all cores)", 0);
    const std::string model = o.Text("deck_model", "vertical-plane");
    if (model != "axial" && model != "vertical-plane")
        throw Refusal{o.Path("deck_model"), "\"axial\" or \"vertical-plane\""};
    s.verticalPlane = model == "vertical-plane";
    const std::string rail = o.Text("rail_model", s.verticalPlane ? "beam" : "bar");
    if (rail != "bar" && (rail != "beam" || !s.verticalPlane))
        throw Refusal{o.Path("rail_model"),
                      s.verticalPlane ? "\"beam\" or \"bar\""
                                      : "\"bar\" (the axial deck model has no rail beam)"};
    s.railBeam = rail == "beam";
    o.Finish();
}

// Friction of the deck's movable bearings: a force, or a coefficient times the
// vertical reaction each movable bearing carries.
void ReadFriction(ObjectReader& o, Deck& d) {
    if (!o.Has("movable_friction")) return;
    ObjectReader f = o.Object("movable_friction");
    if (f.Has("kN")) {
        d.movableFriction = f.Number("kN", 0, kBig, "a force >= 0 in kN") * 1e3;
    } else {
        const double mu = f.Number("coefficient", 0, 1, "a friction coefficient 0..1");
        d.movableFriction =
            mu * f.Number("reaction_kN", 0, kBig, "a vertical reaction >= 0 in kN") * 1e3;
    }
    f.Finish();
}

Deck ReadDeck(ObjectReader o, int index) {
    Deck d;
    d.name = o.Text("name", "D" + std::to_string(index + 1));
    d.spans = o.Numbers("spans_m", 0.5, 1000, "a list of spans of 0.5..1000 m", 1);
    if (o.Has("overhangs_m")) {
        const auto oh = o.Numbers("overhangs_m", 0, 50, "two overhangs of 0..50 m", 2);
        if (oh.size() != 2) throw Refusal{o.Path("overhangs_m"), "two overhangs of 0..50 m"};
        d.overhangLeft = oh[0];
        d.overhangRight = oh[1];
    }
    d.youngs = o.Number("E_MPa", 1, 1e7, "a modulus > 0 in MPa") * 1e6;
    d.area = o.Number("A_m2", 1e-6, 1e4, "an area > 0 in m2");
    d.inertia = o.Number("I_m4", 1e-9, 1e6, "a second moment > 0 in m4");
    d.alpha = o.Number("alpha_per_K", 0, 1e-3, "an expansion coefficient 0..1e-3 per K", 1e-5);
    d.bearingDepth = o.Number("e_bearing_m", 0, 50, "a distance of 0..50 m", 0);
    d.slipHeight = o.Number("e_slip_m", 0, 50, "a distance of 0..50 m", 0);
    ReadFriction(o, d);
    const Json& bearings = o.Value("bearings");
    const std::string what = "one \"fixed\" or \"movable\" per bearing line (spans + 1)";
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

void ReadBridge(ObjectReader& root, Project& p) {
    const Json& decks = root.Value("decks");
    if (!decks.is_array() || decks.empty()) throw Refusal{"/decks", "a list of decks"};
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
        for (size_t i = 0; i < count; ++i) p.supports.push_back({"S" + std::to_string(i), 0});
        return;
    }
    const Json& supports = root.Value("supports");
    if (!supports.is_array() || supports.size() != count)
        throw Refusal{"/supports", "one support per bearing line: " + std::to_string(count)};
    for (size_t i = 0; i < count; ++i) {
        ObjectReader s(supports[i], "/supports/" + std::to_string(i));
        Support sup{s.Text("name", "S" + std::to_string(i)), 0};
        if (s.Has("stiffness_kN_per_mm")) {
            const Json& k = s.Value("stiffness_kN_per_mm");
            if (k == "rigid") {
                sup.stiffness = 0;
            } else if (k.is_number() && std::isfinite(k.get<double>()) && k.get<double>() > 0) {
                sup.stiffness = k.get<double>() * 1e6;  // kN/mm = 1e6 N/m
            } else {
                throw Refusal{s.Path("stiffness_kN_per_mm"),
                              "a stiffness > 0 in kN/mm or \"rigid\""};
            }
        }
        s.Finish();
        p.supports.push_back(sup);
    }
}

void ReadRail(ObjectReader o, RailSection& r) {
    r.area =
        o.Number("area_cm2", 1e-3, 1e5, "an area > 0 in cm2 (all rails of the track)", 2 * 76.70) *
        1e-4;
    r.youngs = o.Number("E_MPa", 1, 1e7, "a modulus > 0 in MPa", 210000) * 1e6;
    r.alpha = o.Number("alpha_per_K", 0, 1e-3, "an expansion coefficient 0..1e-3 per K", 1.2e-5);
    r.inertia = o.Number("I_cm4", 1e-3, 1e7, "a second moment > 0 in cm4 (all rails of the track)",
                         2 * 3055) *
                1e-8;
    r.offset = o.Number("e_rail_m", 0, 5, "a distance of 0..5 m", 0.081);
    o.Finish();
}

void ReadRoot(const Json& j, Project& p) {
    ObjectReader root(j, "");
    if (root.Text("format", "") != "cwr-bridge-interaction")
        throw Refusal{"/format", "\"cwr-bridge-interaction\""};
    p.version = root.Whole("version", 1, kProjectFileVersion,
                           "version " + std::to_string(kProjectFileVersion) + " or lower", -1);
    if (p.version < 0) root.Value("version");  // refuses the missing key
    p.title = root.Text("title", "");
    p.embankmentLeft = root.Number("embankment_left_m", 1, 10000, "a length of 1..10000 m", 100);
    p.embankmentRight = root.Number("embankment_right_m", 1, 10000, "a length of 1..10000 m", 100);
    p.jointGap = root.Number("joint_gap_m", 0.001, 2, "a gap of 0.001..2 m", 0.1);
    if (root.Has("rail")) ReadRail(root.Object("rail"), p.rail);
    ReadBridge(root, p);
    if (root.Has("expansion_devices_m"))
        p.expansionDevices = root.Numbers("expansion_devices_m", -1e5, 1e5, "positions x in m", 0);
    ReadTrack(root.Object("track"), p.track);
    if (root.Has("loads")) {
        ReadLoads(root.Object("loads"), p.loads);
    } else {
        p.loads.train = Lm71(1.33, 300);
    }
    p.limits = root.Has("limits") ? ReadLimits(root.Object("limits")) : LimitProfile{};
    if (!root.Has("limits")) BuiltInLimitProfile("en1991-2-ballasted", p.limits);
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
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = {"", lines.LineAt(e.byte > 0 ? e.byte - 1 : 0), "well-formed JSON"};
        return false;
    } catch (const Json::exception&) {  // e.g. a number beyond the range of a double
        error = {"", lines.ErrorLine(), "well-formed JSON with numbers a double can hold"};
        return false;
    }
    try {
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
