/*
 * Turns a Project into pixel geometry and paints it. LayOutBridge maps the decks, plus one joint
 * gap per deck, to scale between two side margins. It records decks, bearings, span labels, back
 * walls and one pier per support, in plain rectangles and points. BridgeView keeps a copy of the
 * project and its layout, and rebuilds the layout whenever the project or the widget size changes.
 * paintEvent only draws from that cached layout, in a fixed back-to-front order.
 */
#include "ui/bridge_view.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numeric>

namespace cwr::ui {
namespace {

using interaction::DeckLength;
using interaction::Project;

}  // namespace

BridgeLayout LayOutBridge(const Project& p, const QRectF& area) {
    BridgeLayout out;
    double length = 0;
    // Every deck adds its length plus one joint gap; two 32 m decks with a 0.1 m gap give 64.2.
    for (const auto& d : p.decks) length += DeckLength(d) + p.jointGap;
    // Keeps an empty project from dividing by zero in the scale.
    length = std::max(length, 1.0);
    // A tenth of the width for each embankment, the bridge to scale in between.
    const double margin = area.width() * 0.08;
    // Pixels per metre. At width 500 the margin is 40 and the scale is 420 / 64.2 ≈ 6.54.
    const double scale = (area.width() - 2 * margin) / length;
    const double deckTop = area.top() + area.height() * 0.38;
    const double depth = std::max(4.0, area.height() * 0.1);
    const double bearing = std::max(3.0, depth * 0.45);
    out.railY = deckTop - 4;
    out.embankmentLeft = area.left() + margin;
    out.embankmentRight = area.right() - margin;
    // One list per support, collecting the x of every bearing line that stands on it; the piers
    // are sized from these lists afterwards.
    std::vector<std::vector<double>> lineX(p.supports.size());
    // Half a gap before the first deck; with the gaps between decks and the leftover half, this
    // uses up every gap counted in length.
    double x = out.embankmentLeft + p.jointGap / 2 * scale;
    for (const auto& d : p.decks) {
        const double w = DeckLength(d) * scale;
        out.decks.push_back(QRectF(x, deckTop, w, depth));
        // The first bearing line comes after the left overhang, and each span moves the line to
        // the next bearing.
        double line = x + d.overhangLeft * scale;
        // Every entry in fixed gives a bearing; a span label is added only where a span follows
        // that bearing.
        for (size_t b = 0; b < d.fixed.size(); ++b) {
            out.bearings.push_back({QPointF(line, deckTop + depth), bool(d.fixed[b])});
            // A negative or out-of-range support index still draws the bearing, but adds it to no
            // pier.
            if (b < d.support.size() && d.support[b] >= 0 && size_t(d.support[b]) < lineX.size())
                lineX[size_t(d.support[b])].push_back(line);
            if (b < d.spans.size()) {
                out.spanLabels.push_back(QString::number(d.spans[b], 'g', 6) + " m");
                // The label is anchored at the middle of the span, 12 px above the deck top.
                out.spanLabelAt.push_back(QPointF(line + d.spans[b] * scale / 2, deckTop - 12));
                out.spanWidth.push_back(d.spans[b] * scale);
                line += d.spans[b] * scale;
            }
        }
        // The next deck begins one scaled joint gap after this one ends.
        x += w + p.jointGap * scale;
    }
    // Back walls: a wall just beyond the deck end, a hair apart where a gap
    // must close first, touching where the end is tied to it.
    for (const auto& e : p.endSprings) {
        if (out.decks.empty()) break;
        const QRectF& deck = e.right ? out.decks.back() : out.decks.front();
        // A tied end (tension) touches its wall; otherwise the wall stands 2 px off the deck end.
        const double w = std::max(3.0, depth * 0.6), apart = e.tension ? 0.0 : 2.0;
        const double x = e.right ? deck.right() + apart : deck.left() - apart - w;
        // The wall reaches from 2 px above the deck down past the bearings.
        out.backWalls.push_back(QRectF(x, deckTop - 2, w, depth + 2 * bearing + 2));
    }
    // Piers start under the bearings and run to the bottom of the area.
    const double pierTop = deckTop + depth + bearing;
    for (const auto& lines : lineX) {
        if (lines.empty()) {
            // An empty rectangle keeps piers index-aligned with supports; paintEvent skips null
            // ones.
            out.piers.push_back(QRectF());
            continue;
        }
        const auto [lo, hi] = std::minmax_element(lines.begin(), lines.end());
        // Bearing lines at 100 and 140 give a width of 48 centred on 120; a single line gives 8
        // px.
        const double width = std::max(6.0, *hi - *lo + 8);
        out.piers.push_back(
            QRectF((*lo + *hi) / 2 - width / 2, pierTop, width, area.bottom() - pierTop));
    }
    return out;
}

BridgeView::BridgeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bridgeView"));
    // Leaves room for the deck, bearings and labels.
    setMinimumHeight(110);
}

// The project is copied so the view can re-lay it out on later resizes, then a repaint is
// scheduled.
void BridgeView::SetProject(const Project& project) {
    project_ = project;
    layout_ = LayOutBridge(project_, rect());
    update();
}

void BridgeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout is computed only here and in SetProject; paintEvent never lays out.
    layout_ = LayOutBridge(project_, rect());
}

void BridgeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(0, 0, 0, r.height());
    sky.setColorAt(0, QColor(150, 196, 235));
    sky.setColorAt(1, QColor(225, 240, 250));
    p.fillRect(r, sky);
    const BridgeLayout& l = layout_;
    // With no decks, only the sky is shown.
    if (l.decks.empty()) return;
    const double deckTop = l.decks.front().top();
    // Embankments, sloping down towards the river.
    p.setPen(QPen(QColor(90, 70, 40), 1));
    p.setBrush(QColor(150, 120, 70));
    QPainterPath left;
    left.moveTo(0, deckTop);
    left.lineTo(l.embankmentLeft, deckTop);
    // Each bank slopes down by 4% of the widget's width, beyond the bridge's start and end.
    left.lineTo(l.embankmentLeft + r.width() * 0.04, r.bottom());
    left.lineTo(0, r.bottom());
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(r.right(), deckTop);
    right.lineTo(l.embankmentRight, deckTop);
    right.lineTo(l.embankmentRight - r.width() * 0.04, r.bottom());
    right.lineTo(r.right(), r.bottom());
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(170, 165, 155));
    // Drawing order: piers, decks, walls, bearings, rail, labels; each later one covers the
    // earlier.
    for (const QRectF& pier : l.piers)
        if (!pier.isNull()) p.drawRect(pier);
    p.setBrush(QColor(200, 200, 195));
    for (const QRectF& deck : l.decks) p.drawRect(deck);
    p.setBrush(QColor(110, 100, 90));
    for (const QRectF& wall : l.backWalls) p.drawRect(wall);
    // Bearings: fixed a triangle, movable a circle.
    const double b = std::max(3.0, l.decks.front().height() * 0.45);
    p.setBrush(QColor(40, 40, 40));
    for (const auto& bearing : l.bearings) {
        const QPointF at = bearing.at;
        if (bearing.fixed) {
            QPolygonF t;
            // The apex sits at the bearing point under the deck.
            t << at << QPointF(at.x() - b / 1.6, at.y() + b)
              << QPointF(at.x() + b / 1.6, at.y() + b);
            p.drawPolygon(t);
        } else {
            p.drawEllipse(QPointF(at.x(), at.y() + b / 2), b / 2, b / 2);
        }
    }
    // The rail over everything, and the span lengths above it.
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(0, l.railY), QPointF(r.right(), l.railY));
    p.setPen(QColor(20, 20, 60));
    for (size_t i = 0; i < l.spanLabels.size(); ++i) {
        // "32 m", or "32" where the span is short on the picture, or nothing.
        QString label = l.spanLabels[i];
        // chop(2) drops the " m" unit. For example, "32 m" at 30 px plus 4 over a 28 px span
        // becomes "32"; if that is still too wide, the label is skipped.
        if (p.fontMetrics().horizontalAdvance(label) + 4 > l.spanWidth[i]) label.chop(2);
        if (p.fontMetrics().horizontalAdvance(label) + 4 > l.spanWidth[i]) continue;
        // An 80x14 box centred on the anchor, its bottom 2 px above it.
        const QRectF box(l.spanLabelAt[i].x() - 40, l.spanLabelAt[i].y() - 16, 80, 14);
        p.drawText(box, Qt::AlignCenter, label);
    }
}

}  // namespace cwr::ui
