#include "interaction/io/project_checks.h"

#include <cmath>
#include <numeric>

namespace cwr::interaction {
namespace {

// The file's units turned into SI lose the last bit now and then: a value on
// a bound of the file's range stays inside it.
bool Within(double v, double lo, double hi) {
    if (!std::isfinite(v)) return false;
    const double slack = 1e-9;
    return v >= lo - slack * std::fabs(lo) && v <= hi + slack * std::fabs(hi);
}

class Issues {
  public:
    // v (in file units) must lie in [lo, hi].
    void Range(const std::string& key, double v, double lo, double hi, const std::string& what) {
        if (!Within(v, lo, hi)) Add(key, what);
    }
    void Add(const std::string& key, const std::string& what) { list.push_back({key, what}); }
    std::vector<ProjectIssue> list;
};

std::string Index(const std::string& key, size_t i) {
    return key + "/" + std::to_string(i);
}

void CheckLaw(Issues& out, const std::string& key, const ResistanceLaw& law, bool optional) {
    if (optional && law.slip.empty()) return;
    if (law.slip.size() == 1 && law.force.size() == 1) {
        out.Range(key + "/plastic_kN_per_m", law.force[0] / 1e3, 1e-6, 1e12,
                  "a resistance > 0 in kN/m");
        out.Range(key + "/u0_mm", law.slip[0] * 1e3, 1e-6, 1e3, "a slip > 0 in mm");
        return;
    }
    if (std::string why = CheckBackbone(law); !why.empty())
        out.Add(key + "/points_mm_kN_per_m", why);
}

void CheckDeck(Issues& out, const Deck& d, size_t i) {
    const std::string key = Index("/decks", i);
    if (d.spans.empty()) out.Add(key + "/spans_m", "a list of spans of 0.5..1000 m");
    for (size_t s = 0; s < d.spans.size(); ++s)
        out.Range(Index(key + "/spans_m", s), d.spans[s], 0.5, 1000,
                  "a list of spans of 0.5..1000 m");
    out.Range(key + "/overhangs_m/0", d.overhangLeft, 0, 50, "two overhangs of 0..50 m");
    out.Range(key + "/overhangs_m/1", d.overhangRight, 0, 50, "two overhangs of 0..50 m");
    out.Range(key + "/E_MPa", d.youngs / 1e6, 1, 1e7, "a modulus > 0 in MPa");
    out.Range(key + "/A_m2", d.area, 1e-6, 1e4, "an area > 0 in m2");
    out.Range(key + "/I_m4", d.inertia, 1e-9, 1e6, "a second moment > 0 in m4");
    out.Range(key + "/alpha_per_K", d.alpha, 0, 1e-3, "an expansion coefficient 0..1e-3 per K");
    out.Range(key + "/e_bearing_m", d.bearingDepth, 0, 50, "a distance of 0..50 m");
    out.Range(key + "/e_slip_m", d.slipHeight, 0, 50, "a distance of 0..50 m");
    if (!(std::isfinite(d.movableFriction) && d.movableFriction >= 0))
        out.Add(key + "/movable_friction/kN", "a force >= 0 in kN");
    if (d.fixed.size() != d.spans.size() + 1)
        out.Add(key + "/bearings", "one \"fixed\" or \"movable\" per bearing line (spans + 1)");
}

void CheckBridge(Issues& out, const Project& p) {
    if (p.decks.empty()) out.Add("/decks", "a list of decks");
    size_t lines = 1;
    for (size_t i = 0; i < p.decks.size(); ++i) {
        CheckDeck(out, p.decks[i], i);
        lines += p.decks[i].spans.size();
    }
    if (p.supports.size() != lines)
        out.Add("/supports", "one support per bearing line: " + std::to_string(lines));
    for (size_t k = 0; k < p.supports.size(); ++k)
        if (!(std::isfinite(p.supports[k].stiffness) && p.supports[k].stiffness >= 0))
            out.Add(Index("/supports", k) + "/stiffness_kN_per_mm",
                    "a stiffness > 0 in kN/mm or \"rigid\"");
}

// Expansion devices must cut the rail somewhere between its fixed ends.
void CheckDevices(Issues& out, const Project& p) {
    if (p.decks.empty()) return;
    double length = 0;
    for (const auto& d : p.decks)
        length += d.overhangLeft + d.overhangRight +
                  std::accumulate(d.spans.begin(), d.spans.end(), 0.0) + p.jointGap;
    const double from = -p.decks.front().overhangLeft - p.jointGap - p.embankmentLeft;
    const double to = from + p.embankmentLeft + p.jointGap + length + p.embankmentRight;
    for (size_t i = 0; i < p.expansionDevices.size(); ++i)
        if (!(p.expansionDevices[i] > from && p.expansionDevices[i] < to))
            out.Add(Index("/expansion_devices_m", i), "a position between the fixed rail ends");
}

void CheckSeasons(Issues& out, const std::string& key, double summer, double winter) {
    out.Range(key + "/summer", summer, 0, 200, "a warming of 0..200 K");
    out.Range(key + "/winter", winter, -200, 0, "a cooling of -200..0 K");
}

void CheckLoads(Issues& out, const Loads& l) {
    CheckSeasons(out, "/loads/deck_temperature_K", l.deckTempSummer, l.deckTempWinter);
    CheckSeasons(out, "/loads/rail_temperature_K", l.railTempSummer, l.railTempWinter);
    out.Range("/loads/train/alpha", l.train.alpha, 0.1, 10, "a classification factor 0.1..10");
    if (l.train.name == "LM71")
        out.Range("/loads/train/length_m", l.train.length, 10, 5000,
                  "a train length of 10..5000 m");
    else
        out.Range("/loads/train/length_m", l.train.length, 0.1, 5000,
                  "a train length of 0.1..5000 m");
    const std::string perM = "a force >= 0 in kN/m", total = "a force >= 0 in kN";
    out.Range("/loads/braking_kN_per_m", l.braking / 1e3, 0, 1e12, perM);
    out.Range("/loads/braking_max_kN", l.brakingMax / 1e3, 0, 1e12, total);
    out.Range("/loads/traction_kN_per_m", l.traction / 1e3, 0, 1e12, perM);
    out.Range("/loads/traction_max_kN", l.tractionMax / 1e3, 0, 1e12, total);
}

void CheckLimits(Issues& out, const LimitProfile& l) {
    const std::string mpa = "a stress > 0 in MPa", mm = "a displacement > 0 in mm";
    out.Range("/limits/compression_MPa", l.compression / 1e6, 1e-6, 1e4, mpa);
    out.Range("/limits/tension_MPa", l.tension / 1e6, 1e-6, 1e4, mpa);
    out.Range("/limits/relative_braking_mm", l.relativeBraking * 1e3, 1e-6, 1e4, mm);
    out.Range("/limits/relative_braking_with_devices_mm", l.relativeBrakingWithDevices * 1e3, 1e-6,
              1e4, mm);
    out.Range("/limits/end_rotation_mm", l.endRotation * 1e3, 1e-6, 1e4, mm);
    out.Range("/limits/rail_deck_slip_mm", l.railDeckSlip * 1e3, 1e-6, 1e4, mm);
    out.Range("/limits/break_gap_mm", l.breakGap * 1e3, 1e-6, 1e4, mm);
}

void CheckSettings(Issues& out, const AnalysisSettings& s) {
    out.Range("/analysis/seat_spacing_m", s.seatSpacing, 0.01, 10, "a spacing of 0.01..10 m");
    out.Range("/analysis/position_step_m", s.positionStep, 0.01, 1000, "a step of 0.01..1000 m");
    out.Range("/analysis/temperature_increments", s.temperatureIncrements, 1, 1000,
              "a whole number 1..1000");
    out.Range("/analysis/train_increments", s.trainIncrements, 1, 1000, "a whole number 1..1000");
    out.Range("/analysis/max_iterations", s.maxIterations, 1, 100000, "a whole number 1..100000");
    out.Range("/analysis/max_cutbacks", s.maxCutbacks, 0, 30, "a whole number 0..30");
    out.Range("/analysis/force_tolerance_N", s.forceTolerance, 1e-6, 1e6, "a force > 0 in N");
    out.Range("/analysis/threads", s.threads, 0, 64, "a whole number 0..64 (0: all cores)");
    if (s.railBeam && !s.verticalPlane)
        out.Add("/analysis/rail_model", "\"bar\" (the axial deck model has no rail beam)");
}

}  // namespace

std::vector<ProjectIssue> CheckProject(const Project& p) {
    Issues out;
    out.Range("/embankment_left_m", p.embankmentLeft, 1, 10000, "a length of 1..10000 m");
    out.Range("/embankment_right_m", p.embankmentRight, 1, 10000, "a length of 1..10000 m");
    out.Range("/joint_gap_m", p.jointGap, 0.001, 2, "a gap of 0.001..2 m");
    out.Range("/rail/area_cm2", p.rail.area * 1e4, 1e-3, 1e5,
              "an area > 0 in cm2 (all rails of the track)");
    out.Range("/rail/E_MPa", p.rail.youngs / 1e6, 1, 1e7, "a modulus > 0 in MPa");
    out.Range("/rail/alpha_per_K", p.rail.alpha, 0, 1e-3, "an expansion coefficient 0..1e-3 per K");
    out.Range("/rail/I_cm4", p.rail.inertia * 1e8, 1e-3, 1e7,
              "a second moment > 0 in cm4 (all rails of the track)");
    out.Range("/rail/e_rail_m", p.rail.offset, 0, 5, "a distance of 0..5 m");
    CheckBridge(out, p);
    CheckDevices(out, p);
    CheckLaw(out, "/track/bridge/unloaded", p.track.bridgeUnloaded, false);
    CheckLaw(out, "/track/bridge/loaded", p.track.bridgeLoaded, true);
    CheckLaw(out, "/track/embankment/unloaded", p.track.embankmentUnloaded, false);
    CheckLaw(out, "/track/embankment/loaded", p.track.embankmentLoaded, true);
    const std::string stiffness = "a stiffness > 0 in kN/mm per m of track";
    out.Range("/track/seat_springs/compression_kN_per_mm_per_m", p.track.seats.compression / 1e6,
              1e-6, 1e9, stiffness);
    out.Range("/track/seat_springs/uplift_kN_per_mm_per_m", p.track.seats.uplift / 1e6, 1e-6, 1e9,
              stiffness);
    out.Range("/track/seat_springs/clamp_kN_per_m", p.track.seats.preload / 1e3, 0, 1e6,
              "a force >= 0 in kN per m of track");
    CheckLoads(out, p.loads);
    CheckLimits(out, p.limits);
    CheckSettings(out, p.settings);
    return out.list;
}

}  // namespace cwr::interaction
