/*
 * Turns an interaction run's results into chart series, chart styling and table rows.
 * RailStressShown takes the envelope series from interaction::RailStressSeries and appends two
 * one-point place series built by Extreme. LinesOf turns any GridSeries list into ChartLine
 * points, and StyleRailStress later styles the drawn chart by matching its series, in order, to
 * the roles of that same list. FillChecksTable writes one row per check, and PlaceOfCheck maps a
 * check to a chart index and x. MarkPlace and ClearPlaceMark add and remove a vertical line found
 * by its object name "controlPlace".
 */
#include "ui/interaction_charts.h"

#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>

#include "charts/axis_ticks.h"
#include "interaction/output/case_text.h"
#include "interaction/output/result_grids.h"
#include "report/number_format.h"
#include "ui/chart_names.h"
#include "ui/chart_panels.h"
#include "ui/chart_view.h"
#include "ui/reactions_chart.h"

namespace cwr::ui {
namespace {

using interaction::InteractionResults;
using interaction::Project;

using interaction::GridSeries;

// The seat of the largest value of sign * the shown envelope over both seasons.
GridSeries Extreme(const Project& p, const InteractionResults& r, int shown, int sign,
                   const char* label) {
    // One factor for every seat: each value is divided by the area times 1e6, so with an area of
    // 0.0077 a value of 770000 becomes 100.
    const double mpa = 1 / (p.rail.area * 1e6);
    GridSeries s{label, {}, {}, interaction::SeriesRole::kPlace};
    double best = 0;
    for (int season = 0; season < 2; ++season) {
        const interaction::Envelope* e = interaction::ShownEnvelope(r, season, shown);
        if (!e) continue;
        const auto& v = sign > 0 ? e->max : e->min;
        // Seats run to the shorter of the envelope and seatX. The first seat is always taken, so a
        // place exists even when no value has the wanted sign. Later seats replace it only when
        // strictly larger, so of equal values the earlier one is kept.
        for (size_t i = 0; i < v.size() && i < r.seatX.size(); ++i)
            if (s.x.empty() || sign * v[i] > best) {
                best = sign * v[i];
                s.x = {r.seatX[i]};
                s.y = {v[i] * mpa};
            }
    }
    // x and y are empty when neither season has a shown envelope.
    return s;
}

}  // namespace

std::vector<GridSeries> RailStressShown(const Project& p, const InteractionResults& r, int shown) {
    std::vector<GridSeries> series = interaction::RailStressSeries(p, r, shown);
    series.push_back(Extreme(p, r, shown, 1, "最大拉应力处"));
    series.push_back(Extreme(p, r, shown, -1, "最大压应力处"));
    return series;
}

std::vector<ChartLine> LinesOf(const std::vector<GridSeries>& series) {
    std::vector<ChartLine> lines;
    for (const GridSeries& s : series) {
        ChartLine line{QString::fromStdString(s.label), {}};
        line.points.reserve(qsizetype(s.x.size()));
        // Pairs stop at the shorter of x and y.
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i)
            line.points.append({s.x[i], s.y[i]});
        lines.push_back(std::move(line));
    }
    return lines;
}

QString StressShownName(int shown) {
    if (shown == interaction::kCombinationShown) return QStringLiteral("组合");
    // Any other number is taken as an ActionGroup and named by GroupName.
    return QString::fromStdString(interaction::GroupName(interaction::ActionGroup(shown)));
}

std::vector<ChartLine> DisplacementLines(const InteractionResults& r) {
    return LinesOf(interaction::DisplacementSeries(r));
}

void ClearInteractionChart(QChartView* view) {
    // Views that are not a ChartView are cleared by ClearReactions instead.
    if (!qobject_cast<ChartView*>(view)) return ClearReactions(view);
    DrawChartGrid(view, ChartGrid{});  // no series, axes by the rule, the note "尚无计算结果"
    // Nothing of the old drawing may stay on screen: pieces of point markers
    // outside the region Qt repaints for the removed series.
    view->viewport()->update();
}

void ShortenLegend(QChart* chart) {
    // Side by side under a narrow chart the entries share its width: the
    // season and what distinguishes them within the chart's title is enough.
    for (QLegendMarker* marker : chart->legend()->markers()) {
        QString label = marker->label();
        label.remove(QStringLiteral("位移"));
        label.replace(QStringLiteral("轨梁相对"), QStringLiteral("轨梁"));
        marker->setLabel(label);
    }
}

void StyleRailStress(QChart* chart, const std::vector<GridSeries>& shown) {
    using interaction::SeriesRole;
    const QList<QAbstractSeries*> all = chart->series();
    // The chart holds the series in the order they were handed over.
    auto roleOf = [&](int k) {
        // Series past the end of shown count as plain values.
        return k < int(shown.size()) ? shown[size_t(k)].role : SeriesRole::kValue;
    };
    QList<QXYSeries*> curves;
    for (int k = 0; k < all.size(); ++k) {
        auto* series = qobject_cast<QXYSeries*>(all[k]);
        if (!series) continue;
        const SeriesRole role = roleOf(k);
        if (role == SeriesRole::kCompressionLimit || role == SeriesRole::kTensionLimit) {
            // A limit is a line across the track, not two measured points.
            const interaction::LimitInk ink = interaction::LimitLineInk(role);
            QPen pen(QColor::fromRgbF(float(ink.r), float(ink.g), float(ink.b)), 1.5, Qt::DashLine);
            series->setPen(pen);
            series->setPointsVisible(false);
            // Named inside the plot, where the line leaves room for it.
            NameOnChart(
                series, 0,
                role == SeriesRole::kTensionLimit ? NameSide::kUnderLine : NameSide::kOverLine);
        } else if (role == SeriesRole::kValue) {
            curves << series;
        }
    }
    // A place of the largest stress takes the colour of the envelope it lies on.
    for (int k = 0; k < all.size(); ++k) {
        auto* mark = qobject_cast<QXYSeries*>(all[k]);
        // Only one-point place series are styled, so an empty one from Extreme is skipped.
        if (!mark || roleOf(k) != SeriesRole::kPlace || mark->count() != 1) continue;
        for (QXYSeries* curve : curves)
            if (curve->points().contains(mark->at(0))) {
                mark->setColor(curve->color());
                break;
            }
        mark->setMarkerSize(9);
        NameOnChart(mark, 0, NameSide::kBesidePoint);
    }
}

void FillChecksTable(QTableWidget* table, const InteractionResults& r) {
    table->setRowCount(int(r.checks.size()));
    for (int row = 0; row < int(r.checks.size()); ++row) {
        const auto& c = r.checks[size_t(row)];
        // Utilisation in percent: a value of 45 with a limit of 60 gives 75.0%. A limit of zero or
        // less shows 0.
        const double use = c.limit > 0 ? c.value / c.limit * 100 : 0;
        const QString texts[] = {QString::fromStdString(c.name),
                                 QString::number(c.value, 'f', 2),
                                 QString::number(c.limit, 'f', 2),
                                 QString::fromStdString(c.unit),
                                 QString::number(use, 'f', 1) + QLatin1Char('%'),
                                 c.met() ? QStringLiteral("满足") : QStringLiteral("不满足"),
                                 QString::fromStdString(interaction::PlaceText(r, c.place))};
        for (int col = 0; col < 7; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            // Without ItemIsEditable the cells can be selected but not typed into.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // The value, limit, unit and utilisation columns (1 to 4) align right.
            if (col >= 1 && col <= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, col, item);
        }
        // Index 5 of texts is the verdict, matching kVerdictColumn.
        QTableWidgetItem* verdict = table->item(row, kVerdictColumn);
        verdict->setForeground(c.met() ? QColor(0, 128, 0) : QColor(200, 0, 0));
        verdict->setBackground(c.met() ? QColor(220, 245, 220) : QColor(255, 220, 220));
    }
}

bool PlaceOfCheck(const interaction::Check& check, ChartPlace& place) {
    if (check.place.kind == interaction::PlaceKind::kNone) return false;
    place.x = check.place.x;
    // Every chart other than rail stress maps to 2. place is left untouched when false is
    // returned.
    place.chart = check.chart == interaction::CheckChart::kRailStress ? 0 : 2;
    return true;
}

void ClearPlaceMark(QChartView* view) {
    QChart* chart = view->chart();
    // QChart::series() returns a copy of the list, so removing series in the loop does not disturb
    // it. Every series with this name is removed.
    for (QAbstractSeries* s : chart->series())
        if (s->objectName() == QStringLiteral("controlPlace")) {
            chart->removeSeries(s);
            delete s;
        }
}

void MarkPlace(QChartView* view, double x, const QString& label) {
    // The old line goes first, so a chart without value axes ends with no mark at all.
    ClearPlaceMark(view);
    QChart* chart = view->chart();
    const auto vertical = chart->axes(Qt::Vertical);
    const auto horizontal = chart->axes(Qt::Horizontal);
    auto* y = vertical.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(vertical.first());
    auto* xAxis = horizontal.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(horizontal.first());
    if (!y || !xAxis) return;
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("controlPlace"));
    line->setName(label);
    // The line spans the vertical axis range as it stands at this call.
    line->append(x, y->min());
    line->append(x, y->max());
    QPen pen(QColor(220, 0, 0));
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    chart->addSeries(line);
    line->attachAxis(xAxis);
    line->attachAxis(y);
    NameOnChart(line, 1, NameSide::kBesidePoint);  // at the top of the plot
}

}  // namespace cwr::ui
