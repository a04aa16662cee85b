#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "interaction/io/project_file.h"
#include "interaction/laws/textbook_laws.h"
#include "interaction/model/limit_profiles.h"

namespace cwr::interaction {
namespace {

using Json = nlohmann::ordered_json;

// The number to write so that the reader's conversion (toSi) gives back exactly
// si: the plain quotient, or a neighbour of it a few bits away when the
// quotient loses the last bit on the way back.
double FileValue(double si, double scale, const std::function<double(double)>& toSi) {
    const double guess = si / scale;
    if (toSi(guess) == si) return guess;
    double up = guess, down = guess;
    for (int i = 0; i < 8; ++i) {
        up = std::nextafter(up, INFINITY);
        down = std::nextafter(down, -INFINITY);
        if (toSi(up) == si) return up;
        if (toSi(down) == si) return down;
    }
    return guess;
}

// The file value v of an SI value read back as v * scale.
double Scaled(double si, double scale) {
    return FileValue(si, scale, [scale](double v) { return v * scale; });
}

Json Numbers(const std::vector<double>& v) {
    Json a = Json::array();
    for (double x : v) a.push_back(x);
    return a;
}

Json LawJson(const ResistanceLaw& law) {
    Json j;
    if (IsRDeltaLaw(law)) {
        j["type"] = "r-delta";
        j["u0_mm"] = Scaled(law.slip[0], 1e-3);
        return j;
    }
    if (law.slip.size() == 1) {
        j["type"] = "bilinear";
        j["plastic_kN_per_m"] = Scaled(law.force[0], 1e3);
        j["u0_mm"] = Scaled(law.slip[0], 1e-3);
        return j;
    }
    j["type"] = "table";
    Json points = Json::array();
    for (size_t i = 0; i < law.slip.size(); ++i)
        points.push_back({Scaled(law.slip[i], 1e-3), Scaled(law.force[i], 1e3)});
    j["points_mm_kN_per_m"] = points;
    return j;
}

Json LawsJson(const ResistanceLaw& unloaded, const ResistanceLaw& loaded) {
    Json j;
    j["unloaded"] = LawJson(unloaded);
    if (!loaded.slip.empty()) j["loaded"] = LawJson(loaded);
    return j;
}

Json DeckJson(const Deck& d) {
    Json j;
    j["name"] = d.name;
    j["spans_m"] = Numbers(d.spans);
    j["overhangs_m"] = Numbers({d.overhangLeft, d.overhangRight});
    j["E_MPa"] = Scaled(d.youngs, 1e6);
    j["A_m2"] = d.area;
    j["I_m4"] = d.inertia;
    j["alpha_per_K"] = d.alpha;
    j["e_bearing_m"] = d.bearingDepth;
    j["e_slip_m"] = d.slipHeight;
    Json bearings = Json::array();
    for (bool fixed : d.fixed) bearings.push_back(fixed ? "fixed" : "movable");
    j["bearings"] = bearings;
    if (d.movableFriction > 0) j["movable_friction"] = {{"kN", Scaled(d.movableFriction, 1e3)}};
    return j;
}

Json TrainJson(const TrainModel& t) {
    Json j;
    j["model"] = t.name;
    j["alpha"] = t.alpha;
    if (t.name == "SW/0") return j;
    j["length_m"] = t.length;
    if (t.name == "LM71") return j;
    Json parts = Json::array();
    const double alpha = t.alpha;
    const auto toSi = [alpha](double v) { return v * 1e3 * alpha; };
    for (const auto& part : t.parts) {
        Json p;
        if (part.point) {
            p["kN"] = FileValue(part.value, 1e3 * alpha, toSi);
            p["at_m"] = part.from;
        } else {
            p["kN_per_m"] = FileValue(part.value, 1e3 * alpha, toSi);
            p["from_m"] = part.from;
            p["to_m"] = part.to;
        }
        parts.push_back(p);
    }
    j["parts"] = parts;
    return j;
}

Json SeasonsJson(double summer, double winter) {
    Json j;
    j["summer"] = summer;
    j["winter"] = winter;
    return j;
}

Json LoadsJson(const Loads& l) {
    Json j;
    j["deck_temperature_K"] = SeasonsJson(l.deckTempSummer, l.deckTempWinter);
    j["rail_temperature_K"] = SeasonsJson(l.railTempSummer, l.railTempWinter);
    j["train"] = TrainJson(l.train);
    j["braking_kN_per_m"] = Scaled(l.braking, 1e3);
    j["braking_max_kN"] = Scaled(l.brakingMax, 1e3);
    j["traction_kN_per_m"] = Scaled(l.traction, 1e3);
    j["traction_max_kN"] = Scaled(l.tractionMax, 1e3);
    return j;
}

Json LimitsJson(const LimitProfile& l) {
    Json j;
    if (IsBuiltInLimitProfile(l)) {
        j["profile"] = l.name;
        return j;
    }
    j["profile"] = "user";
    j["name"] = l.name;
    j["source"] = l.source;
    j["compression_MPa"] = Scaled(l.compression, 1e6);
    j["tension_MPa"] = Scaled(l.tension, 1e6);
    j["relative_braking_mm"] = Scaled(l.relativeBraking, 1e-3);
    j["relative_braking_with_devices_mm"] = Scaled(l.relativeBrakingWithDevices, 1e-3);
    j["end_rotation_mm"] = Scaled(l.endRotation, 1e-3);
    j["rail_deck_slip_mm"] = Scaled(l.railDeckSlip, 1e-3);
    j["break_gap_mm"] = Scaled(l.breakGap, 1e-3);
    return j;
}

Json SettingsJson(const AnalysisSettings& s) {
    Json j;
    j["seat_spacing_m"] = s.seatSpacing;
    j["position_step_m"] = s.positionStep;
    j["temperature_increments"] = s.temperatureIncrements;
    j["train_increments"] = s.trainIncrements;
    j["max_iterations"] = s.maxIterations;
    j["max_cutbacks"] = s.maxCutbacks;
    j["force_tolerance_N"] = s.forceTolerance;
    j["threads"] = s.threads;
    j["deck_model"] = s.verticalPlane ? "vertical-plane" : "axial";
    j["rail_model"] = s.railBeam ? "beam" : "bar";
    return j;
}

}  // namespace

std::string WriteProject(const Project& p) {
    Json j;
    j["format"] = "cwr-bridge-interaction";
    j["version"] = p.version;
    j["title"] = p.title;
    j["embankment_left_m"] = p.embankmentLeft;
    j["embankment_right_m"] = p.embankmentRight;
    j["joint_gap_m"] = p.jointGap;
    // The built-in rail (two UIC 60) is no number of cm² times 1e-4: left out, it
    // reads back as itself.
    const RailSection standard;
    if (p.rail.area != standard.area || p.rail.youngs != standard.youngs ||
        p.rail.alpha != standard.alpha || p.rail.inertia != standard.inertia ||
        p.rail.offset != standard.offset)
        j["rail"] = {{"area_cm2", Scaled(p.rail.area, 1e-4)},
                     {"E_MPa", Scaled(p.rail.youngs, 1e6)},
                     {"alpha_per_K", p.rail.alpha},
                     {"I_cm4", Scaled(p.rail.inertia, 1e-8)},
                     {"e_rail_m", p.rail.offset}};
    j["decks"] = Json::array();
    for (const auto& d : p.decks) j["decks"].push_back(DeckJson(d));
    j["supports"] = Json::array();
    for (const auto& s : p.supports) {
        Json k;
        k["name"] = s.name;
        if (s.stiffness != 0)
            k["stiffness_kN_per_mm"] = Scaled(s.stiffness, 1e6);
        else
            k["stiffness_kN_per_mm"] = "rigid";
        j["supports"].push_back(k);
    }
    if (!p.expansionDevices.empty()) j["expansion_devices_m"] = Numbers(p.expansionDevices);
    const SeatSprings& seats = p.track.seats;
    j["track"] = {{"bridge", LawsJson(p.track.bridgeUnloaded, p.track.bridgeLoaded)},
                  {"embankment", LawsJson(p.track.embankmentUnloaded, p.track.embankmentLoaded)},
                  {"seat_springs",
                   {{"compression_kN_per_mm_per_m", Scaled(seats.compression, 1e6)},
                    {"uplift_kN_per_mm_per_m", Scaled(seats.uplift, 1e6)},
                    {"clamp_kN_per_m", Scaled(seats.preload, 1e3)}}}};
    j["loads"] = LoadsJson(p.loads);
    j["limits"] = LimitsJson(p.limits);
    j["analysis"] = SettingsJson(p.settings);
    return j.dump(2) + "\n";
}

}  // namespace cwr::interaction
