/*
 * Turns interaction results into labelled x–y series and lays them into chart grids. The series
 * builders use ShownEnvelope to pick only envelopes that exist, and convert units with Scaled: N
 * to MPa over the rail area, N to kN, m to mm. Limit lines are tagged with a SeriesRole so that
 * charts style them by role, with LimitLineInk giving their colour. SeriesGrid then puts each
 * series into its own pair of columns.
 */
#include "interaction/output/result_grids.h"

#include <algorithm>

#include "interaction/output/actions_report.h"
#include "interaction/output/case_text.h"
#include "report/number_format.h"

namespace cwr::interaction {
namespace {

std::vector<double> Scaled(const std::vector<double>& v, double f) {
    std::vector<double> out;
    out.reserve(v.size());
    for (double x : v) out.push_back(x * f);
    return out;
}

}  // namespace

LimitInk LimitLineInk(SeriesRole role) {
    // 110 / 255 is about 0.43. Tension gets a red of that strength; every other role gets a blue
    // of that strength.
    const double dark = 110.0 / 255;
    return role == SeriesRole::kTensionLimit ? LimitInk{dark, 0, 0} : LimitInk{0, 0, dark};
}

ChartGrid SeriesGrid(const std::vector<GridSeries>& series) {
    ChartGrid g;
    size_t rows = 0;
    // The grid is as tall as the longest series; shorter series leave their lower rows unset.
    for (const auto& s : series) rows = std::max(rows, s.x.size());
    g.SetRowCount(int(rows));
    g.SetColumnCount(int(2 * series.size()));
    for (size_t k = 0; k < series.size(); ++k) {
        // Series k fills columns 2k+1 and 2k+2, e.g. k = 1 takes columns 3 and 4. Both columns
        // carry the series' label.
        const int cx = int(2 * k + 1);
        for (int c : {cx, cx + 1}) {
            g.SetColumn(c);
            g.SetColumnLabel(series[k].label);
        }
        // y[i] is read for every x, so y must hold at least as many values as x.
        for (size_t i = 0; i < series[k].x.size(); ++i) {
            g.SetRow(int(i + 1));
            g.SetColumn(cx);
            g.SetData(FormatCell(series[k].x[i]));
            g.SetColumn(cx + 1);
            g.SetData(FormatCell(series[k].y[i]));
        }
    }
    return g;
}

const Envelope* ShownEnvelope(const InteractionResults& r, int season, int shown) {
    const SeasonResults& s = r.seasons[season];
    // The combination is offered only where CombinationShown allows it for that season.
    if (shown == kCombinationShown) return CombinationShown(r, s) ? &s.combined : nullptr;
    // A number outside the action groups, or a group GroupShown rejects, gives null just like a
    // group that did not run.
    if (shown < 0 || shown >= kActionGroups || !GroupShown(r, s.groups[shown])) return nullptr;
    return &s.groups[shown].railForce;
}

std::vector<int> ShowableStress(const InteractionResults& r) {
    std::vector<int> shown;
    // Starting at kCombinationShown (-1) lists the combination first, then groups 0 to 3. A group
    // is kept if either season shows it.
    for (int g = kCombinationShown; g < kActionGroups; ++g)
        if (ShownEnvelope(r, 0, g) || ShownEnvelope(r, 1, g)) shown.push_back(g);
    return shown;
}

std::vector<GridSeries> RailStressSeries(const Project& p, const InteractionResults& r, int shown) {
    // Multiplying N by this factor gives MPa.
    const double mpa = 1 / (p.rail.area * 1e6);
    const std::string what = shown == kCombinationShown ? "组合" : GroupName(ActionGroup(shown));
    std::vector<GridSeries> series;
    for (int season = 0; season < 2; ++season)
        if (const Envelope* e = ShownEnvelope(r, season, shown)) {
            series.push_back({SeasonName(season) + what + "最大", r.seatX, Scaled(e->max, mpa)});
            series.push_back({SeasonName(season) + what + "最小", r.seatX, Scaled(e->min, mpa)});
        }
    // The limit lines run from the first seat to the last, so seatX must hold at least one seat.
    const std::vector<double> ends{r.seatX.front(), r.seatX.back()};
    // Limits in Pa become MPa, with compression negated to sit below the axis, e.g. a compression
    // limit of 1.2e8 gives a line at -120.
    const double c = -p.limits.compression / 1e6, t = p.limits.tension / 1e6;
    series.push_back({"压应力限值", ends, {c, c}, SeriesRole::kCompressionLimit});
    series.push_back({"拉应力限值", ends, {t, t}, SeriesRole::kTensionLimit});
    return series;
}

std::vector<GridSeries> SupportForceSeries(const InteractionResults& r) {
    auto kN = [](const std::vector<Extreme>& e) {
        std::vector<double> v;
        for (const auto& x : e) v.push_back(x.value / 1e3);
        return v;
    };
    std::vector<GridSeries> series;
    for (int season = 0; season < 2; ++season) {
        const SeasonResults& s = r.seasons[season];
        // A season without the combination adds no support series.
        if (!CombinationShown(r, s)) continue;
        series.push_back({SeasonName(season) + "组合最大", r.supportX, kN(s.supportMax)});
        series.push_back({SeasonName(season) + "组合最小", r.supportX, kN(s.supportMin)});
    }
    return series;
}

std::vector<GridSeries> DisplacementSeries(const InteractionResults& r) {
    const auto& su = r.seasons[0];
    const auto& wi = r.seasons[1];
    // Season 0 is labelled summer and season 1 winter. Both temperature states are always shown,
    // converted from m to mm.
    return {{"夏季钢轨位移", r.seatX, Scaled(su.temperature.railDisp, 1e3)},
            {"冬季钢轨位移", r.seatX, Scaled(wi.temperature.railDisp, 1e3)},
            {"夏季轨梁相对位移", r.seatX, Scaled(su.temperature.slip, 1e3)},
            {"冬季轨梁相对位移", r.seatX, Scaled(wi.temperature.slip, 1e3)}};
}

}  // namespace cwr::interaction
