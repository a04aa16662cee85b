/*
 * Draws a fixed side view of a beam bridge into a pixmap of any size. DrawBridgePicture works out
 * one Frame of proportions from the size. It then paints in layers from back to front: sky and
 * water, embankments, beams with piers and bearings, then the track. Each later layer covers the
 * earlier ones. The helpers share only the Frame and the painter, and each one sets its own pen
 * and brush before drawing.
 */
#include "ui/bridge_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace cwr::ui {
namespace {

// All values are in pixels, measured from the top-left corner, with y growing downward.
struct Frame {
    double width;
    double height;
    double deckTop;  // top of the beams
    double beamDepth;
    double groundTop;   // river bank level under the piers
    double embankment;  // width of each embankment
};

void DrawSky(QPainter& p, const Frame& f) {
    QLinearGradient sky(0, 0, 0, f.height);
    sky.setColorAt(0, QColor(150, 196, 235));
    sky.setColorAt(1, QColor(225, 240, 250));
    p.fillRect(QRectF(0, 0, f.width, f.height), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 170));
    p.drawRect(QRectF(0, f.groundTop + f.height * 0.08, f.width, f.height));  // water
}

void DrawEmbankments(QPainter& p, const Frame& f) {
    p.setPen(QPen(QColor(90, 70, 40), 1));
    p.setBrush(QColor(150, 120, 70));
    const double bottom = f.height;
    QPainterPath left;
    left.moveTo(0, f.deckTop);
    left.lineTo(f.embankment, f.deckTop);
    left.lineTo(f.embankment + f.embankment * 0.6, bottom);
    left.lineTo(0, bottom);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(f.width, f.deckTop);
    right.lineTo(f.width - f.embankment, f.deckTop);
    right.lineTo(f.width - f.embankment * 1.6, bottom);
    right.lineTo(f.width, bottom);
    right.closeSubpath();
    p.drawPath(right);
}

void DrawSpans(QPainter& p, const Frame& f, int spanCount) {
    const double start = f.embankment;
    // The space between the embankments is split evenly. For example, width 600, embankment 60 and
    // 3 spans give (600-120)/3 = 160 px each, and gap = max(1, 3.2) = 3.2.
    const double span = (f.width - 2 * f.embankment) / spanCount;
    const double gap = std::max(1.0, span * 0.02);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (int k = 0; k < spanCount; ++k) {
        const double x = start + k * span;
        p.setBrush(QColor(200, 200, 195));
        // Each beam is inset by the gap on both sides, so the joints between neighbouring beams
        // show.
        p.drawRect(QRectF(x + gap, f.deckTop, span - 2 * gap, f.beamDepth));  // beam
        // Piers stand only at inner joints, so n spans get n-1 piers; the two outer ends rest on
        // the embankments.
        if (k > 0) {
            // For a 160 px span this is max(3, 12.8) = 12.8 px, centred on the joint and reaching
            // the bottom of the picture.
            const double pierWidth = std::max(3.0, span * 0.08);
            p.setBrush(QColor(170, 165, 155));
            p.drawRect(QRectF(x - pierWidth / 2, f.deckTop + f.beamDepth, pierWidth,
                              f.height - f.deckTop - f.beamDepth));
        }
        // Fixed bearing (triangle) at the left end of each beam, movable (circle) at the right.
        const double bearing = std::max(2.0, f.beamDepth * 0.25);
        const double y = f.deckTop + f.beamDepth;
        p.setBrush(QColor(40, 40, 40));
        QPolygonF fixed;
        // The triangle's apex touches the underside of the beam one bearing size in from the inset
        // end, and its base is 2 * bearing wide, one bearing size lower.
        fixed << QPointF(x + gap + bearing, y) << QPointF(x + gap, y + bearing)
              << QPointF(x + gap + 2 * bearing, y + bearing);
        p.drawPolygon(fixed);
        // The circle's diameter equals the bearing size, and its top touches the beam near the
        // right end.
        p.drawEllipse(QPointF(x + span - gap - bearing, y + bearing / 2), bearing / 2, bearing / 2);
    }
}

void DrawTrack(QPainter& p, const Frame& f) {
    // Both sizes follow the height with a pixel floor; at height 300 the sleepers are 3.6 px and
    // the rail 4.5 px.
    const double sleeper = std::max(1.0, f.height * 0.012);
    const double rail = std::max(1.5, f.height * 0.015);
    // The rail lies on the sleepers, which lie on the deck.
    const double railTop = f.deckTop - sleeper - rail / 2;
    // This gives about 60 sleepers across the picture, but never closer than 6 px. Each sleeper is
    // drawn half a step long.
    const double sleeperStep = std::max(6.0, f.width / 60);
    p.setPen(QPen(QColor(110, 80, 50), sleeper));
    for (double x = sleeperStep / 2; x < f.width; x += sleeperStep)
        p.drawLine(QPointF(x, f.deckTop - sleeper / 2),
                   QPointF(x + sleeperStep * 0.5, f.deckTop - sleeper / 2));
    p.setPen(QPen(QColor(30, 30, 30), rail));
    p.drawLine(QPointF(0, railTop), QPointF(f.width, railTop));
    // A thinner grey line along the rail's top edge.
    p.setPen(QPen(QColor(120, 120, 120), std::max(1.0, f.height * 0.01)));
    p.drawLine(QPointF(0, railTop - rail / 2), QPointF(f.width, railTop - rail / 2));
}

}  // namespace

QPixmap DrawBridgePicture(QSize size, int spanCount) {
    QPixmap picture(size);
    const double w = size.width();
    const double h = size.height();
    // Deck top at 42% of the height, beams 12% deep, bank at 72%, each embankment 10% of the
    // width. At 400x300 that is deckTop 126, beamDepth 36, groundTop 216, embankment 40.
    const Frame f{w, h, h * 0.42, h * 0.12, h * 0.72, w * 0.1};
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSky(p, f);
    DrawEmbankments(p, f);
    // At least one span, so DrawSpans never divides by zero or by a negative count.
    DrawSpans(p, f, std::max(1, spanCount));
    DrawTrack(p, f);
    return picture;
}

}  // namespace cwr::ui
