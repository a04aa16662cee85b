#pragma once
// The four line charts of the main window, drawn from the core's chart grids.
#include <QList>
#include <QPointF>
#include <QString>
#include <vector>

#include "base/study_kind.h"
#include "charts/chart_grid.h"

class QValueAxis;
#include "ui/chart_view.h"

namespace cwr::ui {

struct ChartTitles {
    const char* name;  // objectName of the view
    QString title;
    QString xTitle;
    QString yTitle;
};

// The titles of MSChart1..MSChart4 (index 0..3) after a run of study: the
// axes name what they hold, which depends on the study.
ChartTitles ChartTitlesOf(int index, StudyKind study = StudyKind::None);

// How the tooltip of study chart index (0..3) writes a point after a run of
// study: positions in cm, forces in N to the report's three decimals,
// displacements in the chart's units, the comparison charts' keys by name.
HoverFormat StudyHoverFormat(int index, StudyKind study);

// Gives the chart's two axes the titles' axis titles.
void SetAxisTitles(QChartView* view, const ChartTitles& titles);

// A chart view with its title, axis titles and no series yet; it zooms, shows
// the point under the pointer and toggles series from the legend.
ChartView* MakeChartView(const ChartTitles& titles, QWidget* parent = nullptr);

// Every axis's tick labels and title in a font `factor` times as large: a
// short chart keeps room for them (Qt cuts them to "..." where it has none).
void ShrinkAxisFonts(QChart* chart, qreal factor);

// Replaces the chart's series with the grid's: column pair (2k-1, 2k) becomes
// series k, named by its column label, X from the odd column and Y from the
// even one; rows where either cell is empty or not a number are left out, and
// a pair with no point and no label is no series. Series of few points show
// their points. The axes are fitted to the points by the shared axis rule (the
// new series start unzoomed) and the legend entries toggle their series. A
// chart left without series says so in its middle.
void DrawChartGrid(QChartView* view, const ChartGrid& grid);

// One series to draw from numbers: its name and its points in order.
struct ChartLine {
    QString name;
    QList<QPointF> points;
};
// As DrawChartGrid, from series already in numbers (a long viaduct's charts
// hold tens of thousands of points, which the window need not write as
// text and read back). Points with a coordinate that is not finite are left out.
void DrawChartLines(QChartView* view, const std::vector<ChartLine>& lines);

// Whether the chart shows any point: an empty chart is not exported.
bool ChartHasData(QChartView* view);

// The colour of a chart's series k (0-based), each its own, as the printed report has them.
QColor SeriesColour(int k);

// The value-axis label format showing decimals digits after the point.
QString TickLabelFormat(int decimals);

// The axis property holding the tick step of the fitted, unzoomed range; 0
// when its ticks divide the range evenly instead.
inline constexpr char kFittedStep[] = "cwrFittedStep";

// The axis over [low, high] by the rule the exports and the printed report
// share: round ticks, ends at the first ticks beyond the data.
void FitAxis(QValueAxis* axis, double low, double high);

// Ticks every step (multiples of it), labelled on the multiples of every x step
// only: a short axis labels every second or fifth tick rather than crowd them.
void LabelTicks(QValueAxis* axis, double step, int every);

}  // namespace cwr::ui
