#include "interaction/io/project_checks.h"

#include <numeric>

#include "interaction/io/field_io.h"

namespace cwr::interaction {
namespace {

void Range(std::vector<ProjectIssue>& out, const std::string& key, const FieldSpec& f, double si) {
    if (!f.HoldsSi(si)) out.push_back({key, f.expected});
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
        Range(out, key + "/" + spec::kPlastic.key, spec::kPlastic, law.force[0]);
        Range(out, key + "/" + spec::kU0.key, spec::kU0, law.slip[0]);
        return;
    }
    const std::string points = key + "/" + spec::kTablePointSlip.key;
    if (std::string why = CheckBackbone(law); !why.empty()) return out.push_back({points, why});
    for (size_t i = 0; i < law.slip.size(); ++i) {
        Range(out, Index(points, i) + "/0", spec::kTablePointSlip, law.slip[i]);
        Range(out, Index(points, i) + "/1", spec::kTablePointResistance, law.force[i]);
    }
}

void CheckDeck(std::vector<ProjectIssue>& out, const Deck& d, size_t i) {
    const std::string key = Index("/decks", i);
    const std::string spans = key + "/" + spec::kSpan.key;
    if (d.spans.empty()) out.push_back({spans, spec::kSpan.expected});
    for (size_t s = 0; s < d.spans.size(); ++s)
        Range(out, Index(spans, s), spec::kSpan, d.spans[s]);
    const std::string overhangs = key + "/" + spec::kOverhang.key;
    Range(out, overhangs + "/0", spec::kOverhang, d.overhangLeft);
    Range(out, overhangs + "/1", spec::kOverhang, d.overhangRight);
    CheckFields(out, key, DeckFields(), d);
    if (!(std::isfinite(d.movableFriction) && d.movableFriction >= 0))
        out.push_back({key + "/movable_friction/kN", spec::kFrictionForce.expected});
    if (d.fixed.size() != d.spans.size() + 1)
        out.push_back(
            {key + "/bearings", "one \"fixed\" or \"movable\" per bearing line (spans + 1)"});
}

void CheckBridge(std::vector<ProjectIssue>& out, const Project& p) {
    if (p.decks.empty()) out.push_back({"/decks", "a list of decks"});
    size_t lines = 1;
    for (size_t i = 0; i < p.decks.size(); ++i) {
        CheckDeck(out, p.decks[i], i);
        lines += p.decks[i].spans.size();
    }
    if (p.supports.size() != lines)
        out.push_back({"/supports", "one support per bearing line: " + std::to_string(lines)});
    for (size_t k = 0; k < p.supports.size(); ++k) {
        const double stiffness = p.supports[k].stiffness;  // 0: rigid
        if (stiffness != 0)
            Range(out, Index("/supports", k) + "/" + spec::kSupportStiffness.key,
                  spec::kSupportStiffness, stiffness);
    }
}

// Expansion devices must cut the rail somewhere between its fixed ends.
void CheckDevices(std::vector<ProjectIssue>& out, const Project& p) {
    if (p.decks.empty()) return;
    double length = 0;
    for (const auto& d : p.decks)
        length += d.overhangLeft + d.overhangRight +
                  std::accumulate(d.spans.begin(), d.spans.end(), 0.0) + p.jointGap;
    const double from = -p.decks.front().overhangLeft - p.jointGap - p.embankmentLeft;
    const double to = from + p.embankmentLeft + p.jointGap + length + p.embankmentRight;
    for (size_t i = 0; i < p.expansionDevices.size(); ++i)
        if (!(p.expansionDevices[i] > from && p.expansionDevices[i] < to))
            out.push_back({Index("/" + std::string(spec::kDevicePosition.key), i),
                           "a position between the fixed rail ends"});
}

void CheckTrain(std::vector<ProjectIssue>& out, const TrainModel& t) {
    Range(out, "/loads/train/alpha", FieldOf(TrainFields(), "alpha").spec, t.alpha);
    const FieldSpec& length =
        t.name == "user" ? spec::kUserTrainLength : FieldOf(TrainFields(), "length_m").spec;
    Range(out, "/loads/train/length_m", length, t.length);
}

void CheckSettings(std::vector<ProjectIssue>& out, const AnalysisSettings& s) {
    CheckFields(out, "/analysis", SettingFields(), s);
    if (s.railBeam && !s.verticalPlane)
        out.push_back({"/analysis/rail_model", "\"bar\" (the axial deck model has no rail beam)"});
    for (size_t i = 0; i < s.positions.size(); ++i)
        Range(out, Index("/analysis/positions", i), spec::kHeadPosition, s.positions[i]);
}

}  // namespace

std::vector<ProjectIssue> CheckProject(const Project& p) {
    std::vector<ProjectIssue> out;
    CheckFields(out, "", ProjectFields(), p);
    CheckFields(out, "/rail", RailFields(), p.rail);
    CheckBridge(out, p);
    CheckDevices(out, p);
    CheckLaw(out, "/track/bridge/unloaded", p.track.bridgeUnloaded, false);
    CheckLaw(out, "/track/bridge/loaded", p.track.bridgeLoaded, true);
    CheckLaw(out, "/track/embankment/unloaded", p.track.embankmentUnloaded, false);
    CheckLaw(out, "/track/embankment/loaded", p.track.embankmentLoaded, true);
    // Winter's own laws, where the track has them (empty: none).
    CheckLaw(out, "/track/winter/bridge/unloaded", p.track.winterBridgeUnloaded, true);
    CheckLaw(out, "/track/winter/bridge/loaded", p.track.winterBridgeLoaded, true);
    CheckLaw(out, "/track/winter/embankment/unloaded", p.track.winterEmbankmentUnloaded, true);
    CheckLaw(out, "/track/winter/embankment/loaded", p.track.winterEmbankmentLoaded, true);
    CheckFields(out, "/track/seat_springs", SeatSpringFields(), p.track.seats);
    CheckFields(out, "/loads", LoadFields(), p.loads);
    CheckTrain(out, p.loads.train);
    CheckFields(out, "/limits", LimitFields(), p.limits);
    CheckSettings(out, p.settings);
    return out;
}

}  // namespace cwr::interaction
