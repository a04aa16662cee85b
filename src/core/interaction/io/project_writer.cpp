/*
 * Turns a Project into the project file's text, which ReadProject reads back into the same
 * project. It uses nlohmann::ordered_json so keys come out in the order they are set, with one
 * builder per file object mirroring the reader's and FileNumber and WriteFields converting back to
 * file units. Parts the reader would supply on its own (the standard rail, an empty loaded or
 * winter law, all analysis groups, zero friction) are left out. One track is written under the
 * top-level "rail", "track" and device keys, and several under "tracks".
 */
#include <nlohmann/json.hpp>

#include "interaction/io/field_io.h"
#include "interaction/io/project_file.h"
#include "interaction/laws/textbook_laws.h"
#include "interaction/model/limit_profiles.h"

namespace cwr::interaction {
namespace {

using Json = nlohmann::ordered_json;

// The values are copied as they stand, with no unit conversion.
Json Numbers(const std::vector<double>& v) {
    Json a = Json::array();
    for (double x : v) a.push_back(x);
    return a;
}

Json LawJson(const ResistanceLaw& law) {
    Json j;
    // The r-delta law is recognised first, and only its first slip is written, as the u0 ReadLaw
    // builds it from.
    if (IsRDeltaLaw(law)) {
        j["type"] = "r-delta";
        j[rule::kRDeltaU0.key] = FileNumber(rule::kRDeltaU0, law.slip[0]);
        return j;
    }
    // A single point not read from a table is written as "bilinear"; every other law becomes a
    // table in file units.
    if (law.slip.size() == 1 && !law.table) {
        j["type"] = "bilinear";
        j[rule::kPlastic.key] = FileNumber(rule::kPlastic, law.force[0]);
        j[rule::kU0.key] = FileNumber(rule::kU0, law.slip[0]);
        return j;
    }
    j["type"] = "table";
    Json points = Json::array();
    for (size_t i = 0; i < law.slip.size(); ++i)
        points.push_back({FileNumber(rule::kTablePointSlip, law.slip[i]),
                          FileNumber(rule::kTablePointResistance, law.force[i])});
    j[rule::kTablePointSlip.key] = points;
    return j;
}

Json LawsJson(const ResistanceLaw& unloaded, const ResistanceLaw& loaded) {
    Json j;
    j["unloaded"] = LawJson(unloaded);
    // An empty loaded law is left out, matching ReadLaws' empty default.
    if (!loaded.slip.empty()) j["loaded"] = LawJson(loaded);
    return j;
}

Json DeckJson(const Deck& d) {
    Json j;
    j["name"] = d.name;
    j[rule::kSpan.key] = Numbers(d.spans);
    j[rule::kOverhang.key] = Numbers({d.overhangLeft, d.overhangRight});
    WriteFields(j, DeckFields(), d);
    Json bearings = Json::array();
    for (bool fixed : d.fixed) bearings.push_back(fixed ? "fixed" : "movable");
    j["bearings"] = bearings;
    // Friction is written only when positive and always as a force, so a coefficient in the source
    // file comes back as the force it gave.
    if (d.movableFriction > 0)
        j["movable_friction"] = {
            {rule::kFrictionForce.key, FileNumber(rule::kFrictionForce, d.movableFriction)}};
    return j;
}

Json TrainJson(const TrainModel& t) {
    Json j;
    j["model"] = t.name;
    j["alpha"] = t.alpha;
    // SW/0 carries only alpha, and LM71 and ZK only alpha and length, as ReadTrain reads them.
    if (t.name == "SW/0") return j;
    j["length_m"] = t.length;
    if (t.name == "LM71" || t.name == "ZK") return j;
    Json parts = Json::array();
    for (const auto& part : t.parts) {
        // The parts hold the loads times the classification factor.
        const FieldRule& load = part.point ? rule::kPointLoad : rule::kLineLoad;
        Json p;
        // Alpha is passed along because ReadLoadPart multiplied the file's load by it.
        p[load.key] = FileNumber(load, part.value, t.alpha);
        if (part.point) {
            p["at_m"] = part.from;
        } else {
            p["from_m"] = part.from;
            p["to_m"] = part.to;
        }
        parts.push_back(p);
    }
    j["parts"] = parts;
    return j;
}

Json LoadsJson(const Loads& l) {
    Json j;
    WriteFields(j, LoadFields(), l);
    // One train under "train", as a file of one train has it; several as "trains".
    if (l.trains.size() == 1) {
        j["train"] = TrainJson(l.trains.front());
        return j;
    }
    j["trains"] = Json::array();
    for (const auto& t : l.trains) j["trains"].push_back(TrainJson(t));
    return j;
}

Json LimitsJson(const LimitProfile& l) {
    Json j;
    // A built-in profile is written by name only; ReadLimits rebuilds its values.
    if (IsBuiltInLimitProfile(l)) {
        j["profile"] = l.name;
        return j;
    }
    j["profile"] = "user";
    j["name"] = l.name;
    j["source"] = l.source;
    WriteFields(j, LimitFields(), l);
    return j;
}

Json SettingsJson(const AnalysisSettings& s) {
    Json j;
    WriteFields(j, SettingFields(), s);
    j["deck_model"] = s.verticalPlane ? "vertical-plane" : "axial";
    j["rail_model"] = s.railBeam ? "beam" : "bar";
    if (!s.positions.empty()) j[rule::kHeadPosition.key] = Numbers(s.positions);
    // "groups" is left out when every group is on; otherwise the set bits are listed in
    // kAnalysisGroupKeys order.
    if (s.groups != kAllAnalysisGroups) {
        j["groups"] = Json::array();
        for (const auto& g : kAnalysisGroupKeys)
            if (s.groups & g.bit) j["groups"].push_back(g.key);
    }
    return j;
}

// A force–displacement law: its points in mm and kN, and its behaviour.
Json ForceLawJson(const ResistanceLaw& law, bool memory) {
    Json j;
    Json points = Json::array();
    for (size_t i = 0; i < law.slip.size(); ++i)
        points.push_back({FileNumber(rule::kLawPointDisplacement, law.slip[i]),
                          FileNumber(rule::kLawPointForce, law.force[i])});
    j[rule::kLawPointDisplacement.key] = points;
    j["behaviour"] = memory ? "elastic-plastic" : "elastic";
    return j;
}

Json EndSpringJson(const EndSpring& e) {
    Json j;
    j["side"] = e.right ? "right" : "left";
    WriteFields(j, EndSpringFields(), e);
    j["acts"] = e.tension ? "both" : "compression";
    j["law"] = ForceLawJson(e.law, e.lawMemory);
    return j;
}

Json SupportJson(const Support& s) {
    Json k;
    k["name"] = s.name;
    // A law is written when it has points; otherwise a nonzero stiffness is written as a number
    // and zero as "rigid", as ReadSupport reads them.
    if (!s.law.slip.empty())
        k[rule::kSupportStiffness.key] = ForceLawJson(s.law, s.lawMemory);
    else if (s.stiffness != 0)
        k[rule::kSupportStiffness.key] = FileNumber(rule::kSupportStiffness, s.stiffness);
    else
        k[rule::kSupportStiffness.key] = "rigid";
    return k;
}

// The built-in rail (two UIC 60) is left out: it reads back as itself.
bool IsStandardRail(const RailSection& r) {
    // Compared field by field with a default-constructed RailSection.
    const RailSection standard;
    return r.area == standard.area && r.youngs == standard.youngs && r.alpha == standard.alpha &&
           r.inertia == standard.inertia && r.eRail == standard.eRail;
}

Json TrackJson(const TrackLaws& t) {
    Json j = {{"bridge", LawsJson(t.bridgeUnloaded, t.bridgeLoaded)},
              {"embankment", LawsJson(t.embankmentUnloaded, t.embankmentLoaded)}};
    // Seat springs are always written, even when they hold their default values.
    WriteFields(j["seat_springs"], SeatSpringFields(), t.seats);
    // Winter laws are written only when their unloaded law has points.
    if (!t.winterBridgeUnloaded.slip.empty())
        j["winter"]["bridge"] = LawsJson(t.winterBridgeUnloaded, t.winterBridgeLoaded);
    if (!t.winterEmbankmentUnloaded.slip.empty())
        j["winter"]["embankment"] = LawsJson(t.winterEmbankmentUnloaded, t.winterEmbankmentLoaded);
    return j;
}

}  // namespace

std::string WriteProject(const Project& p) {
    Json j;
    j["format"] = "cwr-bridge-interaction";
    j["version"] = p.version;
    j["title"] = p.title;
    WriteFields(j, ProjectFields(), p);
    // Several tracks means moreTracks is not empty.
    const bool several = !p.moreTracks.empty();
    // The top-level rail is written only for a single track whose rail differs from the standard
    // one.
    if (!several && !IsStandardRail(p.rail)) WriteFields(j["rail"], RailFields(), p.rail);
    j["decks"] = Json::array();
    for (const auto& d : p.decks) j["decks"].push_back(DeckJson(d));
    j["supports"] = Json::array();
    for (const auto& s : p.supports) j["supports"].push_back(SupportJson(s));
    if (!p.endSprings.empty()) {
        j["end_springs"] = Json::array();
        for (const auto& e : p.endSprings) j["end_springs"].push_back(EndSpringJson(e));
    }
    if (several) {
        // Several tracks under "tracks"; one track keeps the file's top-level keys.
        j["tracks"] = Json::array();
        for (const TrackSpec& t : ProjectTracks(p)) {
            Json track;
            track["name"] = t.name;
            if (!IsStandardRail(t.rail)) WriteFields(track["rail"], RailFields(), t.rail);
            if (!t.expansionDevices.empty())
                track[rule::kDevicePosition.key] = Numbers(t.expansionDevices);
            track["track"] = TrackJson(t.track);
            j["tracks"].push_back(track);
        }
    } else {
        if (!p.expansionDevices.empty()) j[rule::kDevicePosition.key] = Numbers(p.expansionDevices);
        j["track"] = TrackJson(p.track);
    }
    j["loads"] = LoadsJson(p.loads);
    j["limits"] = LimitsJson(p.limits);
    j["analysis"] = SettingsJson(p.settings);
    // Two-space indentation and a closing newline give the canonical layout.
    return j.dump(2) + "\n";
}

}  // namespace cwr::interaction
