#include "interaction/analysis/checks.h"

#include <cmath>
#include <cstdio>

namespace cwr::interaction {
namespace {

std::string At(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "x=%.2f m", x);
    return buf;
}

// The largest additional compression (sign = -1) or tension (+1) over both seasons.
Check RailStress(const Project& p, const InteractionResults& r, int sign) {
    Check c{sign < 0 ? "钢轨附加压应力" : "钢轨附加拉应力", 0,
            (sign < 0 ? p.limits.compression : p.limits.tension) / 1e6, "MPa", "-"};
    const double area = p.rail.area;
    for (int season = 0; season < 2; ++season) {
        const Envelope& env = r.seasons[season].combined;
        for (size_t s = 0; s < r.seatX.size(); ++s) {
            const double force = sign < 0 ? -env.min[s] : env.max[s];
            const double stress = force / area / 1e6;
            if (stress > c.value) {
                c.value = stress;
                c.where = CaseName(r, season, sign < 0 ? env.minCase[s] : env.maxCase[s]) + "，" +
                          At(r.seatX[s]);
            }
        }
    }
    return c;
}

Check JointCheck(const InteractionResults& r, const char* name, double limit, const Extreme& e,
                 int season) {
    Check c{name, e.value * 1e3, limit * 1e3, "mm", "-"};
    if (e.where >= 0)
        c.where = CaseName(r, season, e.trainCase) + "，梁缝 " + At(r.jointX[e.where]);
    return c;
}

}  // namespace

std::vector<Check> RunChecks(const Project& p, const InteractionResults& r) {
    std::vector<Check> checks{RailStress(p, r, -1), RailStress(p, r, 1)};
    const int worse = r.seasons[1].deckRelative.value > r.seasons[0].deckRelative.value ? 1 : 0;
    const double relLimit =
        p.expansionDevices.empty() ? p.limits.relativeBraking : p.limits.relativeBrakingWithDevices;
    checks.push_back(
        JointCheck(r, "梁端相对位移(制动/牵引)", relLimit, r.seasons[worse].deckRelative, worse));
    checks.push_back(
        JointCheck(r, "梁端转角引起的顶面位移", p.limits.endRotation, r.endRotation, 0));
    const int slipSeason = r.seasons[1].railSlip.value > r.seasons[0].railSlip.value ? 1 : 0;
    const Extreme& slip = r.seasons[slipSeason].railSlip;
    Check rel{"钢轨与梁相对位移(制动/牵引)", slip.value * 1e3, p.limits.railDeckSlip * 1e3, "mm",
              "-"};
    if (slip.where >= 0)
        rel.where = CaseName(r, slipSeason, slip.trainCase) + "，" + At(r.seatX[slip.where]);
    checks.push_back(rel);
    Check gap{"断轨缝", r.breakGap.value * 1e3, p.limits.breakGap * 1e3, "mm", "-"};
    if (r.breakGap.where >= 0) gap.where = "冬季，" + At(r.breakX);
    checks.push_back(gap);
    return checks;
}

}  // namespace cwr::interaction
