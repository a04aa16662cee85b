#include "ui/chart_view.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>

#include "charts/axis_ticks.h"
#include "ui/chart_hover.h"
#include "ui/chart_panels.h"

namespace cwr::ui {
namespace {

// A drag shorter than this is a click, not a zoom rectangle.
constexpr int kLeastDrag = 5;

QColor Dimmed(QColor colour, bool dim) {
    colour.setAlphaF(dim ? 0.35f : 1.0f);
    return colour;
}

}  // namespace

ChartView::ChartView(QChart* chart, QWidget* parent)
    : QChartView(chart, parent),
      mark_(new QGraphicsEllipseItem(-4, -4, 8, 8, chart)),
      emptyNote_(new QGraphicsSimpleTextItem(QStringLiteral("尚无计算结果"), chart)) {
    setRubberBand(QChartView::RectangleRubberBand);
    setMouseTracking(true);
    mark_->setZValue(1000);
    mark_->setBrush(Qt::white);
    mark_->hide();
    emptyNote_->setZValue(999);
    emptyNote_->setBrush(Qt::gray);
    QFont noteFont = emptyNote_->font();
    noteFont.setPointSizeF(noteFont.pointSizeF() * 1.3);
    emptyNote_->setFont(noteFont);
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        PlaceEmptyNote();
        UpdateTicks();
        // The series' point marks are not wholly inside the regions the chart
        // repaints when the plot area moves them: the whole chart is drawn
        // again (a rare event, unlike the hover's moves), so no rim of a mark
        // stays where it was. Once the series have taken their new places
        // (after this signal) every item is drawn afresh too: a mark kept
        // from the layout in between would stay cut in half.
        viewport()->update();
        QTimer::singleShot(0, this, [this] {
            for (QGraphicsItem* item : scene()->items()) item->update();
        });
    });
    PlaceEmptyNote();
}

void ChartView::ShowEmptyNote(bool shown) {
    emptyNote_->setVisible(shown);
    PlaceEmptyNote();
}

bool ChartView::EmptyNoteShown() const {
    return emptyNote_->isVisible();
}

void ChartView::PlaceEmptyNote() {
    const QRectF plot = chart()->plotArea();
    const QRectF note = emptyNote_->boundingRect();
    emptyNote_->setPos(plot.center() - QPointF(note.width() / 2, note.height() / 2));
}

QMenu* ChartView::MakeContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("chartMenu"));
    const struct {
        const char* name;
        QString caption;
        ChartFormat format;
    } entries[] = {
        {"exportPng", QStringLiteral("导出PNG图片..."), ChartFormat::Png},
        {"exportSvg", QStringLiteral("导出SVG图形..."), ChartFormat::Svg},
        {"exportCsv", QStringLiteral("导出CSV数据..."), ChartFormat::Csv},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(QString::fromLatin1(entry.name));
        const ChartFormat format = entry.format;
        connect(action, &QAction::triggered, this,
                [this, format] { emit exportRequested(format); });
    }
    menu->addSeparator();
    QAction* reset = menu->addAction(QStringLiteral("显示全图"));
    reset->setObjectName(QStringLiteral("zoomReset"));
    reset->setEnabled(chart()->isZoomed());
    connect(reset, &QAction::triggered, this, [this] {
        chart()->zoomReset();
        UpdateTicks();
    });
    return menu;
}

QString ChartView::ShowHoverAt(QPoint at) {
    const QPointF inChart = chart()->mapFromScene(mapToScene(at));
    const auto hit = HoverHitAt(chart(), inChart, kHoverReach);
    if (!hit) {
        ClearHover();
        return {};
    }
    mark_->setPen(QPen(hit->series->color(), 2));
    mark_->setPos(hit->position);
    mark_->show();
    const QString text = HoverText(hit->series->name(), hit->value, hoverFormat_);
    QToolTip::showText(viewport()->mapToGlobal(at), text, viewport());
    return text;
}

namespace {

// Every how many ticks a label fits: labels a line high on the vertical axis,
// as wide as the widest one (and a gap) on the horizontal one.
int LabelEvery(QValueAxis* axis, double step, double pixels) {
    const double range = axis->max() - axis->min();
    if (!(range > 0) || !(pixels > 0)) return 1;
    const QFontMetricsF metrics(axis->labelsFont());
    const int decimals = TickDecimals(step);
    // Qt cuts a vertical axis's labels to "…" once they stand closer than
    // about one and a half of their height.
    double room = metrics.height() * 1.6;
    if (axis->orientation() == Qt::Horizontal) {
        room = 12;
        for (double end : {axis->min(), axis->max()})
            room = std::max(
                room,
                metrics.horizontalAdvance(QString::fromStdString(TickText(end, decimals))) + 12);
    }
    const double perTick = pixels * step / range;
    for (int every : {1, 2, 5, 10, 20, 50})
        if (perTick * every >= room) return every;
    return 100;
}

}  // namespace

void ChartView::UpdateTicks() {
    RelabelValueAxes(chart());
}

void RelabelValueAxes(QChart* chart) {
    static const char* const kRelabelling = "cwrRelabelling";
    // Relabelling moves the plot area, which asks again.
    if (chart->property(kRelabelling).toBool()) return;
    chart->setProperty(kRelabelling, true);
    const bool zoomed = chart->isZoomed();
    const QRectF plot = chart->plotArea();
    for (QAbstractAxis* axis : chart->axes()) {
        auto* value = qobject_cast<QValueAxis*>(axis);
        if (!value) continue;
        double step = value->property(kFittedStep).toDouble();
        // A zoomed range has odd ends; label it at round values inside it instead.
        if (zoomed) {
            const AxisTicks ticks = TicksWithin(value->min(), value->max());
            step = ticks.onSteps ? ticks.step : 0;
        }
        if (!(step > 0)) continue;
        const double pixels = value->orientation() == Qt::Vertical ? plot.height() : plot.width();
        LabelTicks(value, step, LabelEvery(value, step, pixels));
    }
    chart->setProperty(kRelabelling, false);
}

void ChartView::ClearHover() {
    mark_->hide();
    QToolTip::hideText();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position().toPoint();
    ClearHover();
    QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton) ShowHoverAt(event->position().toPoint());
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    // The right button opens the context menu; it does not zoom out.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QRubberBand* band = findChild<QRubberBand*>();
    const bool dragging = event->button() == Qt::LeftButton && band && band->isVisible();
    if (dragging && (event->position().toPoint() - pressAt_).manhattanLength() < kLeastDrag) {
        band->hide();  // a click: no zoom into a sliver of the plot
        return QChartView::mouseReleaseEvent(event);
    }
    QChartView::mouseReleaseEvent(event);
    if (dragging) UpdateTicks();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QChartView::mouseDoubleClickEvent(event);
    if (auto* band = findChild<QRubberBand*>()) band->hide();
    chart()->zoomReset();
    UpdateTicks();
    event->accept();
}

void ChartView::leaveEvent(QEvent* event) {
    ClearHover();
    QChartView::leaveEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    ClearHover();
    QMenu* menu = MakeContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void ConnectLegendToggles(QChart* chart) {
    static const char* const kConnected = "cwrToggles";
    for (QLegendMarker* marker : chart->legend()->markers()) {
        if (marker->property(kConnected).toBool()) continue;  // one toggle per click
        marker->setProperty(kConnected, true);
        QObject::connect(marker, &QLegendMarker::clicked, marker,
                         [marker] { ToggleSeries(marker); });
    }
}

void ToggleSeries(QLegendMarker* marker) {
    QAbstractSeries* series = marker->series();
    series->setVisible(!series->isVisible());
    // Hiding a series hides its entry too; keep the entry so it can be clicked again.
    marker->setVisible(true);
    const bool dim = !series->isVisible();
    QColor colour = marker->brush().color();
    if (auto* xy = qobject_cast<QXYSeries*>(series)) colour = xy->color();
    marker->setBrush(Dimmed(colour, dim));
    marker->setPen(QPen(Dimmed(colour, dim)));
    marker->setLabelBrush(Dimmed(marker->labelBrush().color(), dim));
}

}  // namespace cwr::ui
