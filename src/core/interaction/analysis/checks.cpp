#include "interaction/analysis/checks.h"

#include "interaction/model/units.h"

namespace cwr::interaction {
namespace {

// The largest additional compression (sign = -1) or tension (+1) over both seasons.
Check StressCheck(const Project& p, const InteractionResults& r, int sign) {
    Check c{sign < 0 ? "钢轨附加压应力" : "钢轨附加拉应力",
            0,
            Megapascals(sign < 0 ? p.limits.compression : p.limits.tension),
            "MPa",
            CheckChart::kRailStress,
            {}};
    for (int season = 0; season < 2; ++season) {
        const Envelope& env = r.seasons[season].combined;
        for (size_t s = 0; s < r.seatX.size(); ++s) {
            const double stress = RailStress(sign < 0 ? -env.min[s] : env.max[s], p.rail.area);
            if (stress > c.value) {
                c.value = stress;
                c.place = {PlaceKind::kSeat, r.seatX[s], int(s), season,
                           sign < 0 ? env.minCase[s] : env.maxCase[s]};
            }
        }
    }
    return c;
}

Check JointCheck(const InteractionResults& r, const char* name, double limit, const Extreme& e,
                 int season) {
    Check c{name, Millimetres(e.value), Millimetres(limit), "mm", CheckChart::kDisplacement, {}};
    if (e.where >= 0)
        c.place = {PlaceKind::kJoint, r.jointX[size_t(e.where)], e.where, season, e.trainCase};
    return c;
}

// The checks of the combination (temperature and train).
void CombinationChecks(const Project& p, const InteractionResults& r, std::vector<Check>& checks) {
    checks.push_back(StressCheck(p, r, -1));
    checks.push_back(StressCheck(p, r, 1));
    const int worse = r.seasons[1].deckRelative.value > r.seasons[0].deckRelative.value ? 1 : 0;
    const double relLimit =
        p.expansionDevices.empty() ? p.limits.relativeBraking : p.limits.relativeBrakingWithDevices;
    checks.push_back(
        JointCheck(r, "梁端相对位移(制动/牵引)", relLimit, r.seasons[worse].deckRelative, worse));
    checks.push_back(
        JointCheck(r, "梁端转角引起的顶面位移", p.limits.endRotation, r.endRotation, 0));
    const int slipSeason = r.seasons[1].railSlip.value > r.seasons[0].railSlip.value ? 1 : 0;
    const Extreme& slip = r.seasons[slipSeason].railSlip;
    Check rel{"钢轨与梁相对位移(制动/牵引)",      Millimetres(slip.value),
              Millimetres(p.limits.railDeckSlip), "mm",
              CheckChart::kDisplacement,          {}};
    if (slip.where >= 0)
        rel.place = {PlaceKind::kSeat, r.seatX[size_t(slip.where)], slip.where, slipSeason,
                     slip.trainCase};
    checks.push_back(rel);
}

}  // namespace

std::vector<Check> RunChecks(const Project& p, const InteractionResults& r) {
    std::vector<Check> checks;
    if (r.groups & kGroupCombined) CombinationChecks(p, r, checks);
    // A first look runs no rail break but keeps its line, to be filled by the complete run.
    if (!(p.settings.groups & kGroupRailBreak)) return checks;
    Check gap{"断轨缝", Millimetres(r.breakGap.value), Millimetres(p.limits.breakGap),
              "mm",     CheckChart::kDisplacement,     {}};
    if (r.breakGap.where >= 0) gap.place = {PlaceKind::kBreak, r.breakX, r.breakGap.where, 1, -1};
    checks.push_back(gap);
    return checks;
}

}  // namespace cwr::interaction
