#pragma once
// Finding the data point under the pointer: nearest in screen pixels, since
// the two axes carry different units (cm along the bridge, N or mm across).
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class QChart;
class QXYSeries;

namespace cwr::ui {

struct PointHit {
    int series = -1;  // index into the lists given
    int index = -1;   // index of the point in its series
    double distance = 0;
};

// The point nearest to at among the series' points (all in pixels); none when
// every point lies farther than maxDistance. A tie keeps the earlier point.
std::optional<PointHit> NearestPoint(const std::vector<QList<QPointF>>& pixels, QPointF at,
                                     double maxDistance);

struct HoverHit {
    QXYSeries* series = nullptr;
    QPointF value;     // the data point (position, value)
    QPointF position;  // where it is drawn, in chart coordinates
};

// The visible data point of the chart nearest to at (chart coordinates) within
// maxDistance pixels; only points inside the plot area (not zoomed out of it) count.
std::optional<HoverHit> HoverHitAt(QChart* chart, QPointF at, double maxDistance);

// How a chart's tooltip writes a point: what its X value is and the unit of
// each value, with the digits after the point the printed report gives it.
struct HoverFormat {
    QString xName = QStringLiteral("位置");  // or the cases' key: 跨数, 跨度, 作用跨长
    QString xUnit;                           // empty: none
    int xDecimals = 3;
    QString yUnit;
    int yDecimals = 3;
};

// The tooltip: series name (when there is one), the X value and the value,
// each with its unit (C locale).
QString HoverText(const QString& seriesName, QPointF value, const HoverFormat& format = {});

}  // namespace cwr::ui
