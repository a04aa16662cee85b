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
// (α·ΔT)²·E·A / r; the break runs with the winter laws at its own temperature drop.
std::vector<std::string> BreakGapAdvice(const Project& p) {
    const TrackLaws& t = p.track;
    const double r = HoldingResistance(
        t.winterBridgeUnloaded.slip.empty() ? t.bridgeUnloaded : t.winterBridgeUnloaded);
    return {" 断轨缝超限原因: 断缝约按 (α·ΔT)²·E·A / r 增大, ΔT 为断轨轨温降 (" +
                FormatFixed(std::fabs(p.loads.railBreakTemp)) +
                " K), r 为阻止断轨回缩的桥上无载线路纵向阻力 (" +
                FormatFixed(rule::kPlastic.ToFile(r)) + " kN/m)",
            " 可采取: 提高冬季线路纵向阻力 (如冻结道床), 减小冬季轨温降, 或设置钢轨伸缩调节器"};
}

}  // namespace

std::vector<std::string> CheckAdvice(const Project& p, const InteractionResults& r) {
    std::vector<std::string> lines;
    for (const Check& c : r.checks)
        // Each track's gap check begins with the name, "断轨缝(线1)".
        if (c.name.rfind(kBreakGapCheck, 0) == 0 && !c.met()) lines = BreakGapAdvice(p);
    return lines;
}

}  // namespace cwr::interaction
