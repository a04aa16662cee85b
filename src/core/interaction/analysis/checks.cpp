#include "interaction/analysis/checks.h"

#include "interaction/model/units.h"

namespace cwr::interaction {
namespace {

// A check's name, with its track's where the deck carries several: "钢轨附加压应力(线1)".
std::string Named(const InteractionResults& r, const char* name, int track) {
    return r.trackNames.empty() ? name
                                : std::string(name) + "(" + r.trackNames[size_t(track)] + ")";
}

// The largest additional compression (sign = -1) or tension (+1) of a track's
// rail over both seasons.
Check StressCheck(const Project& p, const InteractionResults& r, int sign, int track) {
    Check c{Named(r, sign < 0 ? "钢轨附加压应力" : "钢轨附加拉应力", track),
            0,
            Megapascals(sign < 0 ? p.limits.compression : p.limits.tension),
            "MPa",
            CheckChart::kRailStress,
            {}};
    const double area = ProjectTracks(p)[size_t(track)].rail.area;
    const size_t first = size_t(track) * size_t(r.seatsPerTrack);
    for (int season = 0; season < 2; ++season) {
        const Envelope& env = r.seasons[season].combined;
        for (size_t s = first; s < first + size_t(r.seatsPerTrack); ++s) {
            const double stress = RailStress(sign < 0 ? -env.min[s] : env.max[s], area);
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

// The rail's slip over the deck under braking and traction, of one track
// (or of the only one).
Check SlipCheck(const Project& p, const InteractionResults& r, int track) {
    const bool one = r.trackNames.empty();
    auto slipOf = [&](int season) {
        const SeasonResults& s = r.seasons[season];
        return one || s.trackRailSlip.empty() ? s.railSlip : s.trackRailSlip[size_t(track)];
    };
    const int slipSeason = slipOf(1).value > slipOf(0).value ? 1 : 0;
    const Extreme slip = slipOf(slipSeason);
    Check rel{Named(r, "钢轨与梁相对位移(制动/牵引)", track),
              Millimetres(slip.value),
              Millimetres(p.limits.railDeckSlip),
              "mm",
              CheckChart::kDisplacement,
              {}};
    if (slip.where >= 0)
        rel.place = {PlaceKind::kSeat, r.seatX[size_t(slip.where)], slip.where, slipSeason,
                     slip.trainCase};
    return rel;
}

// The checks of the combination (temperature and train): each track's rail,
// the joints of the structure once, each track's slip.
void CombinationChecks(const Project& p, const InteractionResults& r, std::vector<Check>& checks) {
    const int tracks = TrackCount(p);
    for (int t = 0; t < tracks; ++t) {
        checks.push_back(StressCheck(p, r, -1, t));
        checks.push_back(StressCheck(p, r, 1, t));
    }
    const int worse = r.seasons[1].deckRelative.value > r.seasons[0].deckRelative.value ? 1 : 0;
    // The larger limit only where every track's rail has expansion devices.
    bool devices = true;
    for (const TrackSpec& t : ProjectTracks(p)) devices = devices && !t.expansionDevices.empty();
    const double relLimit =
        devices ? p.limits.relativeBrakingWithDevices : p.limits.relativeBraking;
    checks.push_back(
        JointCheck(r, "梁端相对位移(制动/牵引)", relLimit, r.seasons[worse].deckRelative, worse));
    checks.push_back(
        JointCheck(r, "梁端转角引起的顶面位移", p.limits.endRotation, r.endRotation, 0));
    for (int t = 0; t < tracks; ++t) checks.push_back(SlipCheck(p, r, t));
}

Check GapCheck(const Project& p, const InteractionResults& r, int track) {
    const bool one = r.trackNames.empty() || size_t(track) >= r.trackBreaks.size();
    const Extreme& e = one ? r.breakGap : r.trackBreaks[size_t(track)].gap;
    const double x = one ? r.breakX : r.trackBreaks[size_t(track)].x;
    Check gap{Named(r, "断轨缝", track),      Millimetres(e.value),
              Millimetres(p.limits.breakGap), "mm",
              CheckChart::kDisplacement,      {}};
    if (e.where >= 0) gap.place = {PlaceKind::kBreak, x, e.where, 1, -1};
    return gap;
}

}  // namespace

std::vector<Check> RunChecks(const Project& p, const InteractionResults& r) {
    std::vector<Check> checks;
    if (r.groups & kGroupCombined) CombinationChecks(p, r, checks);
    // A first look runs no rail break but keeps its line, to be filled by the complete run.
    if (!(p.settings.groups & kGroupRailBreak)) return checks;
    for (int t = 0; t < TrackCount(p); ++t) checks.push_back(GapCheck(p, r, t));
    return checks;
}

}  // namespace cwr::interaction
