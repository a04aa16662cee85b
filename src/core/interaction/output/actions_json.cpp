/*
 * Writes the per-action results into nlohmann ordered_json objects, the JSON counterpart of the
 * CSV tables: per season the shown groups with their rail stress envelopes, support forces and
 * fixed bearings, the deck ends, the combination's fixed bearings and the decks' axial forces, and
 * once per run the fixed bearings' positions and the rail break's support forces. ordered_json
 * keeps keys in the order they are assigned, so the assignment order here is the key order of the
 * output. Sections that are not shown are left out as keys rather than written empty, by the same
 * *Shown predicates the CSV output uses.
 */
#include "interaction/output/actions_json.h"

#include "interaction/output/actions_report.h"
#include "interaction/output/case_text.h"

namespace cwr::interaction {
namespace {

using Json = nlohmann::ordered_json;

// Divides each value by f; with f the rail area in m² times 1e6, a force in N becomes a stress in
// MPa.
std::vector<double> Scaled(const std::vector<double>& v, double f) {
    std::vector<double> out;
    out.reserve(v.size());
    for (double x : v) out.push_back(x / f);
    return out;
}

// A largest and smallest value (kN) with their cases, added to an object.
void AddForces(Json& o, const Extreme& max, const Extreme& min, const std::string& maxCase,
               const std::string& minCase) {
    // Forces go from N to kN; the case names are written as given.
    o["max_kN"] = max.value / 1e3;
    o["min_kN"] = min.value / 1e3;
    o["max_case"] = maxCase;
    o["min_case"] = minCase;
}

// One object per group: stresses per seat, the governing case per seat, the support forces and,
// when shown, the fixed bearings.
Json GroupJson(const Project& p, const InteractionResults& r, int season, ActionGroup g) {
    const GroupResults& gr = r.seasons[season].groups[int(g)];
    auto name = [&](int c) { return GroupCaseName(r, season, g, c); };
    Json j;
    j["rail_stress_max_MPa"] = Scaled(gr.railForce.max, p.rail.area * 1e6);
    j["rail_stress_min_MPa"] = Scaled(gr.railForce.min, p.rail.area * 1e6);
    std::vector<std::string> gmax, gmin;
    // Names run parallel to the stress arrays; a seat beyond a case list is named as case -1.
    for (size_t i = 0; i < gr.railForce.max.size(); ++i) {
        gmax.push_back(name(i < gr.railForce.maxCase.size() ? gr.railForce.maxCase[i] : -1));
        gmin.push_back(name(i < gr.railForce.minCase.size() ? gr.railForce.minCase[i] : -1));
    }
    j["governing_max"] = gmax;
    j["governing_min"] = gmin;
    Json supports = Json::array();
    // When the support lists differ in length from the project's supports, the "supports" key is
    // still written, holding an empty array.
    if (gr.supportMax.size() == p.supports.size() && gr.supportMin.size() == p.supports.size())
        for (size_t k = 0; k < p.supports.size(); ++k) {
            Json s{{"name", p.supports[k].name}};
            AddForces(s, gr.supportMax[k], gr.supportMin[k], name(gr.supportMax[k].trainCase),
                      name(gr.supportMin[k].trainCase));
            supports.push_back(s);
        }
    j["supports"] = supports;
    // The "fixed_bearings" key appears only when this group's bearing results are shown.
    if (GroupBearingsShown(r, gr)) {
        Json bearings = Json::array();
        for (size_t b = 0; b < r.fixedBearings.size(); ++b) {
            const FixedBearing& f = r.fixedBearings[b];
            Json o{{"deck", p.decks[size_t(f.deck)].name},
                   {"support", p.supports[size_t(f.support)].name}};
            AddForces(o, gr.bearingMax[b], gr.bearingMin[b], name(gr.bearingMax[b].trainCase),
                      name(gr.bearingMin[b].trainCase));
            bearings.push_back(o);
        }
        j["fixed_bearings"] = bearings;
    }
    return j;
}

Json DeckEndsJson(const Project& p, const InteractionResults& r, int season) {
    const SeasonResults& s = r.seasons[season];
    auto mm = [](double m) { return m * 1e3; };
    auto name = [&](const Extreme& e) { return CaseName(r, season, e.trainCase); };
    Json ends = Json::array();
    for (size_t e = 0; e < s.deckEnds.size(); ++e) {
        const DeckEndMovement& m = s.deckEnds[e];
        // Deck ends come in pairs per deck: even e is the left end and odd e the right end of deck
        // e/2.
        Json o{{"deck", p.decks[e / 2].name}, {"end", e % 2 ? "right" : "left"}};
        // The key is left out, not written empty, when deckEndX has no entry for this end.
        if (e < r.deckEndX.size()) o["x_m"] = r.deckEndX[e];
        o["temperature_slip_mm"] = mm(m.temperatureSlip);
        o["temperature_bearing_mm"] = mm(m.temperatureBearing);
        // The train's share is part of the combination: without it, the temperature alone.
        if (!CombinationShown(r, s)) {
            ends.push_back(o);
            continue;
        }
        o["train_slip_max_mm"] = mm(m.trainSlipMax.value);
        o["train_slip_max_case"] = name(m.trainSlipMax);
        o["train_slip_min_mm"] = mm(m.trainSlipMin.value);
        o["train_slip_min_case"] = name(m.trainSlipMin);
        o["train_bearing_max_mm"] = mm(m.trainBearingMax.value);
        o["train_bearing_max_case"] = name(m.trainBearingMax);
        o["train_bearing_min_mm"] = mm(m.trainBearingMin.value);
        o["train_bearing_min_case"] = name(m.trainBearingMin);
        ends.push_back(o);
    }
    return ends;
}

// Reads s.bearingMax and s.bearingMin at every bearing index, so it is called only when
// BearingsShown holds for the season.
Json BearingsJson(const Project& p, const InteractionResults& r, int season) {
    const SeasonResults& s = r.seasons[season];
    Json bearings = Json::array();
    for (size_t b = 0; b < r.fixedBearings.size(); ++b) {
        const FixedBearing& f = r.fixedBearings[b];
        Json o{{"deck", p.decks[size_t(f.deck)].name},
               {"support", p.supports[size_t(f.support)].name}};
        AddForces(o, s.bearingMax[b], s.bearingMin[b],
                  CaseName(r, season, s.bearingMax[b].trainCase),
                  CaseName(r, season, s.bearingMin[b].trainCase));
        bearings.push_back(o);
    }
    return bearings;
}

Json DeckAxialJson(const Project& p, const InteractionResults& r, int season) {
    const SeasonResults& s = r.seasons[season];
    Json decks = Json::array();
    // Loops over the axial results and names each deck from p.decks at the same index.
    for (size_t d = 0; d < s.deckAxialMax.size(); ++d) {
        Json o{{"deck", p.decks[d].name}};
        AddForces(o, s.deckAxialMax[d], s.deckAxialMin[d],
                  CaseName(r, season, s.deckAxialMax[d].trainCase),
                  CaseName(r, season, s.deckAxialMin[d].trainCase));
        decks.push_back(o);
    }
    return decks;
}

}  // namespace

// Adds only the shown sections to js, leaving it untouched for a season with nothing shown.
void AddSeasonActionsJson(const Project& p, const InteractionResults& r, int season, Json& js) {
    const SeasonResults& s = r.seasons[season];
    if (AnyGroupShown(r, s)) {
        Json groups;
        for (int g = 0; g < kActionGroups; ++g)
            if (GroupShown(r, s.groups[g]))
                groups[GroupKey(ActionGroup(g))] = GroupJson(p, r, season, ActionGroup(g));
        js["groups"] = groups;
    }
    if (DeckEndsShown(p, s)) js["deck_ends"] = DeckEndsJson(p, r, season);
    if (BearingsShown(r, s)) js["fixed_bearings"] = BearingsJson(p, r, season);
    if (DeckAxialShown(p, s)) js["deck_axial_force"] = DeckAxialJson(p, r, season);
}

void AddActionsJson(const Project& p, const InteractionResults& r, Json& j) {
    // The bearing positions are written once for the run, apart from the seasons that hold their
    // forces.
    if (!r.fixedBearings.empty()) {
        Json bearings = Json::array();
        for (const FixedBearing& f : r.fixedBearings)
            bearings.push_back({{"deck", p.decks[size_t(f.deck)].name},
                                {"support", p.supports[size_t(f.support)].name},
                                {"x_m", f.x}});
        j["fixed_bearings"] = bearings;
    }
    const RailBreakResults& b = r.railBreak;
    // The same condition the CSV applies to its rail-break rows; each support's force is written
    // in kN beside its name and position.
    if (b.ran && b.supportForce.size() == p.supports.size()) {
        Json supports = Json::array();
        for (size_t k = 0; k < p.supports.size(); ++k)
            supports.push_back({{"name", p.supports[k].name},
                                {"x_m", r.supportX[k]},
                                {"force_kN", b.supportForce[k] / 1e3}});
        j["rail_break"]["supports"] = supports;
    }
}

}  // namespace cwr::interaction
