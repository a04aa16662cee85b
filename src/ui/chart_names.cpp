#include "ui/chart_names.h"

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPointer>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <vector>

namespace cwr::ui {
namespace {

// Between a name and what it names, in pixels.
constexpr qreal kGap = 4;
// How many lines a name may move up or down to keep clear of the others.
constexpr int kTries = 4;

// One name on the chart: a text item that keeps itself beside its series' point.
class ChartName : public QGraphicsSimpleTextItem {
  public:
    ChartName(QXYSeries* series, int point, NameSide side, QChart* chart)
        : QGraphicsSimpleTextItem(series->name(), chart),
          series_(series),
          point_(point),
          side_(side) {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        setFont(small);
        setZValue(998);  // over the curves, under the hover's mark
    }

    const QXYSeries* Series() const { return series_; }

    // Beside its point in the plot as it is now; hidden where the point is
    // outside it (zoomed away) or the series is hidden.
    void Place(QChart* chart, std::vector<QRectF>& taken) {
        if (!series_ || series_->chart() != chart || point_ >= series_->count() ||
            !series_->isVisible())
            return hide();
        const QRectF plot = chart->plotArea();
        const QPointF at = chart->mapToPosition(series_->at(point_), series_);
        const QRectF box = boundingRect();
        QPointF pos;
        if (side_ == NameSide::kBesidePoint) {
            if (!plot.contains(at)) return hide();
            // Clear of the point's mark, drawn larger than its size with its pen.
            const qreal clear = series_->markerSize() + kGap;
            const qreal right = at.x() + clear;
            pos = {right + box.width() <= plot.right() ? right : at.x() - clear - box.width(),
                   at.y() - box.height() / 2};
        } else {
            if (at.y() < plot.top() || at.y() > plot.bottom()) return hide();
            // From where the line starts, or the plot's edge where it starts further left.
            pos = {std::max(plot.left(), at.x()) + kGap,
                   side_ == NameSide::kUnderLine ? at.y() + 1 : at.y() - 1 - box.height()};
        }
        // Clear of the names placed before it: the nearest free place above or
        // below, none where the plot has no room left.
        const qreal low = plot.top(), high = std::max(low, plot.bottom() - box.height());
        pos.setY(std::clamp(pos.y(), low, high));
        for (int k = 0; k < 2 * kTries; ++k) {
            const qreal shift = (k % 2 ? -1 : 1) * ((k + 1) / 2) * (box.height() + 1);
            const QRectF spot{QPointF(pos.x(), std::clamp(pos.y() + shift, low, high)), box.size()};
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const QRectF& r) { return r.intersects(spot); })) {
                setBrush(series_->color().darker(130));
                setPos(spot.topLeft());
                taken.push_back(spot);
                return show();
            }
        }
        hide();
    }

  private:
    QPointer<QXYSeries> series_;
    int point_;
    NameSide side_;
};

// Places every name of the chart, in the order they were written.
void PlaceNames(QChart* chart) {
    std::vector<QRectF> taken;
    for (QGraphicsItem* item : chart->childItems())
        if (auto* name = dynamic_cast<ChartName*>(item)) name->Place(chart, taken);
}

// The chart places its names whenever the plot or an axis range moves, once per chart.
void KeepNamesPlaced(QChart* chart) {
    static const char* const kPlacing = "cwrNamesPlaced";
    if (chart->property(kPlacing).toBool()) return;
    chart->setProperty(kPlacing, true);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart] { PlaceNames(chart); });
    for (QAbstractAxis* axis : chart->axes())
        if (auto* value = qobject_cast<QValueAxis*>(axis))
            QObject::connect(value, &QValueAxis::rangeChanged, chart,
                             [chart] { PlaceNames(chart); });
}

}  // namespace

void NameOnChart(QXYSeries* series, int point, NameSide side) {
    QChart* chart = series->chart();
    if (!chart) return;
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    bool named = false;
    for (QGraphicsItem* item : chart->childItems())
        if (auto* name = dynamic_cast<ChartName*>(item); name && name->Series() == series)
            named = true;
    if (!named) {
        auto* name = new ChartName(series, point, side, chart);
        // Goes with its series (a new drawing, or the mark of another check).
        QObject::connect(series, &QObject::destroyed, chart, [name] { delete name; });
        QObject::connect(series, &QXYSeries::pointsReplaced, chart, [chart] { PlaceNames(chart); });
        QObject::connect(series, &QXYSeries::pointReplaced, chart, [chart] { PlaceNames(chart); });
    }
    KeepNamesPlaced(chart);
    PlaceNames(chart);
}

}  // namespace cwr::ui
