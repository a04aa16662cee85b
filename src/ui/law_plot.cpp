/*
 * Draws a law as a polyline inside a framed plot. SetLaw stores the law, note, gap and memory
 * flag, clamping a negative gap to zero, and asks for a repaint. paintEvent then draws from zero
 * along the gap, through each point shifted by the gap, and on to twice the last slip. When memory
 * is on it adds a dashed unloading line. Slip is drawn in mm and force in thousandths of the
 * stored unit.
 */
#include "ui/law_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace cwr::ui {

LawPlot::LawPlot(const QString& forceUnit, QWidget* parent)
    : QWidget(parent), forceUnit_(forceUnit) {
    setMinimumSize(160, 80);
}

void LawPlot::SetLaw(const interaction::ResistanceLaw& law, const QString& emptyNote, double gap,
                     bool memory) {
    law_ = law;
    emptyNote_ = emptyNote;
    gap_ = std::max(0.0, gap);
    memory_ = memory;
    update();
}

void LawPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm = p.fontMetrics();
    // The left margin fits a label the width of "000.0" plus 6 px, the right margin is 8 px, and
    // the bottom leaves one text line for the slip label.
    const QRectF plot(fm.horizontalAdvance(QStringLiteral("000.0")) + 6, 6,
                      width() - fm.horizontalAdvance(QStringLiteral("000.0")) - 14,
                      height() - fm.height() - 12);
    p.setPen(QColor(120, 120, 120));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const auto& u = law_.slip;
    const auto& r = law_.force;
    // Empty or mismatched point lists draw only the note.
    if (u.empty() || u.size() != r.size()) {
        p.drawText(plot, Qt::AlignCenter, emptyNote_);
        return;
    }
    // Slip to twice the last point (beyond the gap), so the plastic plateau shows.
    const double gapMm = gap_ * 1e3;
    const double uMax = u.back() * 2 * 1e3 + gapMm;
    // The force axis reaches 1.15 times the largest force to leave headroom; the label at its top
    // divides that factor back out to show the largest force itself.
    const double rMax = *std::max_element(r.begin(), r.end()) * 1.15 / 1e3;
    if (!(uMax > 0) || !(rMax > 0)) return;
    auto at = [&](double slipMm, double kN) {
        return QPointF(plot.left() + slipMm / uMax * plot.width(),
                       plot.bottom() - kN / rMax * plot.height());
    };
    QPainterPath path(at(0, 0));
    path.lineTo(at(gapMm, 0));
    for (size_t i = 0; i < u.size(); ++i) path.lineTo(at(gapMm + u[i] * 1e3, r[i] / 1e3));
    path.lineTo(at(uMax, r.back() / 1e3));
    p.setPen(QPen(QColor(30, 90, 180), 2));
    p.drawPath(path);
    if (memory_ && u[0] > 0 && r[0] > 0) {
        // Unloading from the plateau's end at the initial slope: the permanent set.
        const double slope = r[0] / u[0];  // N per m
        // Example: points at 2 and 10 mm with 20 and 40 kN and no gap give uMax = 20 mm and a
        // slope of 10 kN/mm, so unloading from 40 kN ends at 16 mm.
        const double set = uMax - r.back() / slope * 1e3;
        p.setPen(QPen(QColor(30, 90, 180), 1, Qt::DashLine));
        p.drawLine(at(uMax, r.back() / 1e3), at(set, 0));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(0, plot.top() - 2, plot.left() - 4, fm.height()), Qt::AlignRight,
               QString::number(rMax / 1.15, 'g', 4));
    p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), fm.height()), Qt::AlignRight,
               QStringLiteral("%1 mm").arg(uMax, 0, 'g', 3));
    p.drawText(QRectF(plot.left() + 4, plot.top(), plot.width(), fm.height()), Qt::AlignLeft,
               forceUnit_);
}

}  // namespace cwr::ui
