/*
 * Finds the chart point under the pointer and writes its tooltip. HoverHitAt maps each visible XY
 * series to pixels, marks points outside the plot area as NaN and hands the lists to NearestPoint.
 * NearestPoint picks the closest point within reach. The hit's indexes lead back to the series and
 * its data point. HoverText writes the series name, the X value and the value, each with its
 * decimals and unit.
 */
#include "ui/chart_hover.h"

#include <QChart>
#include <QXYSeries>
#include <cmath>

#include "report/number_format.h"

namespace cwr::ui {

std::optional<PointHit> NearestPoint(const std::vector<QList<QPointF>>& pixels, QPointF at,
                                     double maxDistance) {
    std::optional<PointHit> best;
    for (int s = 0; s < int(pixels.size()); ++s) {
        for (int i = 0; i < int(pixels[s].size()); ++i) {
            const QPointF d = pixels[s][i] - at;
            const double distance = std::hypot(d.x(), d.y());
            if (!(distance <= maxDistance)) continue;  // also drops NaN
            // Strict less-than keeps the earlier point when two are equally near.
            if (!best || distance < best->distance) best = PointHit{s, i, distance};
        }
    }
    return best;
}

std::optional<HoverHit> HoverHitAt(QChart* chart, QPointF at, double maxDistance) {
    const QRectF plot = chart->plotArea();
    // Points on the plot's border are reached from just outside it too.
    if (!plot.adjusted(-maxDistance, -maxDistance, maxDistance, maxDistance).contains(at))
        return std::nullopt;
    std::vector<QXYSeries*> candidates;
    std::vector<QList<QPointF>> pixels;
    for (QAbstractSeries* abstract : chart->series()) {
        auto* series = qobject_cast<QXYSeries*>(abstract);
        if (!series || !series->isVisible()) continue;
        QList<QPointF> mapped;
        for (const QPointF& point : series->points()) {
            const QPointF p = chart->mapToPosition(point, series);
            // Points zoomed out of the plot area are not on screen.
            mapped << (plot.contains(p) ? p : QPointF(qQNaN(), qQNaN()));
        }
        // candidates and pixels are built side by side, so hit->series indexes both.
        candidates.push_back(series);
        pixels.push_back(mapped);
    }
    const auto hit = NearestPoint(pixels, at, maxDistance);
    if (!hit) return std::nullopt;
    QXYSeries* series = candidates[hit->series];
    // mapped has one entry for each point of the series, so hit->index is also the point's index
    // in the series.
    return HoverHit{series, series->at(hit->index), pixels[hit->series][hit->index]};
}

namespace {

// The report's fixed form at three decimals, else plain decimals.
QString Number(double value, int decimals, const QString& unit) {
    // Only three decimals use the report's fixed form; any other count uses plain fixed decimals.
    QString text = decimals == 3 ? QString::fromStdString(FormatFixed(value))
                                 : QString::number(value, 'f', decimals);
    if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
    return text;
}

}  // namespace

QString HoverText(const QString& seriesName, QPointF value, const HoverFormat& format) {
    QString text;
    // The series name goes on its own first line, and is left out when empty.
    if (!seriesName.isEmpty()) text = seriesName + QLatin1Char('\n');
    text += format.xName + QStringLiteral("：") + Number(value.x(), format.xDecimals, format.xUnit);
    text += QStringLiteral("\n数值：") + Number(value.y(), format.yDecimals, format.yUnit);
    return text;
}

}  // namespace cwr::ui
