#include "interaction/output/check_advice.h"

#include <algorithm>
#include <cmath>

#include "interaction/io/field_table.h"
#include "report/number_format.h"

namespace cwr::interaction {
namespace {

const char kBreakGapCheck[] = "断轨缝";

// The resistance that holds the broken rail on the bridge in winter: the
// unloaded law's largest force (its plastic force for a bilinear law).
double HoldingResistance(const ResistanceLaw& law) {
    return law.force.empty() ? 0 : *std::max_element(law.force.begin(), law.force.end());
}

// Both ends of the broken rail shorten by α·ΔT over the length the resistance
// needs to take up the rail's force α·ΔT·E·A, so the gap grows as
// (α·ΔT)²·E·A / r; the break runs with the winter laws at its own temperature
// drop. `check` names the gap check the line is about.
std::string BreakGapCause(const Project& p, const TrackLaws& t, const std::string& check) {
    const double r = HoldingResistance(
        t.winterBridgeUnloaded.slip.empty() ? t.bridgeUnloaded : t.winterBridgeUnloaded);
    return " " + check + "超限原因: 断缝约按 (α·ΔT)²·E·A / r 增大, ΔT 为断轨轨温降 (" +
           FormatFixed(std::fabs(p.loads.railBreakTemp)) +
           " K), r 为阻止断轨回缩的桥上无载线路纵向阻力 (" + FormatFixed(rule::kPlastic.ToFile(r)) +
           " kN/m)";
}

}  // namespace

std::vector<std::string> CheckAdvice(const Project& p, const InteractionResults& r) {
    // Each track's gap check begins with the name, "断轨缝(线1)"; each track
    // breaks with its own laws.
    const std::vector<TrackSpec> tracks = ProjectTracks(p);
    std::vector<std::string> causes;
    for (size_t t = 0; t < tracks.size(); ++t) {
        const std::string name = r.trackNames.empty() || t >= r.trackNames.size()
                                     ? std::string(kBreakGapCheck)
                                     : std::string(kBreakGapCheck) + "(" + r.trackNames[t] + ")";
        for (const Check& c : r.checks)
            if (c.name == name && !c.met())
                causes.push_back(BreakGapCause(p, tracks[t].track, name));
    }
    if (causes.empty()) return {};
    // Tracks that break alike share one line, said of the check as such.
    const std::string alike = BreakGapCause(p, tracks[0].track, kBreakGapCheck);
    bool same = true;
    for (size_t t = 0; t < tracks.size(); ++t)
        same = same && BreakGapCause(p, tracks[t].track, kBreakGapCheck) == alike;
    if (same) causes = {alike};
    causes.push_back(
        " 可采取: 提高冬季线路纵向阻力 (如冻结道床), 减小冬季轨温降, 或设置钢轨伸缩调节器");
    return causes;
}

}  // namespace cwr::interaction
