#pragma once
// The charts of an interaction run, drawn from its results: the additional
// rail stress along the track (envelopes of summer and winter, the limit lines
// and the places of the largest compression and tension), the horizontal
// forces on the supports (bars per support) and the displacements of the
// temperature state; and the checks table beside them.
#include <QString>

#include "charts/chart_grid.h"
#include "interaction/analysis/analysis.h"
#include "interaction/output/result_grids.h"
#include "ui/chart_panels.h"
#include "ui/reactions_chart.h"

class QChart;
class QChartView;
class QTableWidget;

namespace cwr::ui {

// The series of the rail-stress chart: the envelopes (the combination's or
// one action's alone, interaction::kCombinationShown or an ActionGroup's
// number), the limits and the places of the largest tension and compression
// of what is shown, each with its role.
std::vector<interaction::GridSeries> RailStressShown(const interaction::Project& p,
                                                     const interaction::InteractionResults& r,
                                                     int shown = interaction::kCombinationShown);
// The series as the charts draw them (DrawChartLines), in numbers.
std::vector<ChartLine> LinesOf(const std::vector<interaction::GridSeries>& series);

// The selector's name of what the rail-stress chart shows: 组合, 伸缩, 挠曲, 制动, 牵引.
QString StressShownName(int shown);
std::vector<ChartLine> DisplacementLines(const interaction::InteractionResults& r);

// Styles the rail-stress chart drawn from RailStressShown: the limits dashed
// and dark, each place of the largest stress in the colour of the envelope it
// lies on.
void StyleRailStress(QChart* chart, const std::vector<interaction::GridSeries>& shown);

// Shortens the legend entries of the narrow displacement chart to the season
// and the quantity: "夏季钢轨", "冬季轨梁" (rail against deck); the series
// keep their full names for the tooltips. (The support-force bars are named
// short: "夏季最大".)
void ShortenLegend(QChart* chart);

// Empties the charts (a run that did not converge, or input that does not run).
void ClearInteractionChart(QChartView* view);

// The check's row: name, value, limit, unit, utilisation, 满足/不满足 (green or
// red), where.
void FillChecksTable(QTableWidget* table, const interaction::InteractionResults& r);
inline constexpr int kVerdictColumn = 5;

// Where a check's governing value occurs: the chart that shows it (0 rail
// stress, 2 displacements) and x along the track; false when it names no place.
struct ChartPlace {
    int chart = 0;
    double x = 0;
};
bool PlaceOfCheck(const interaction::Check& check, ChartPlace& place);

// A vertical line "控制位置" at x over the whole height of the chart, replacing
// the one shown before.
void MarkPlace(QChartView* view, double x, const QString& label);
// Takes the chart's "控制位置" line away.
void ClearPlaceMark(QChartView* view);

}  // namespace cwr::ui
