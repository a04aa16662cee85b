#pragma once
// A chart view an engineer can read: hovering near a series shows the nearest
// point's position and value, dragging a rectangle over the plot zooms into
// it, a double click shows the whole chart again, a click on a legend entry
// hides or shows its series, and the context menu exports the chart.
#include <QChartView>

#include "ui/chart_export.h"
#include "ui/chart_hover.h"

class QGraphicsEllipseItem;
class QGraphicsSimpleTextItem;
class QLegendMarker;
class QMenu;

namespace cwr::ui {

class ChartView : public QChartView {
    Q_OBJECT
  public:
    explicit ChartView(QChart* chart, QWidget* parent = nullptr);

    // The context menu: export as PNG, SVG or CSV, and reset the zoom.
    QMenu* MakeContextMenu(QWidget* parent);

    // Shows the tooltip and mark of the point nearest to a viewport position;
    // returns the tooltip's text, empty when no point is near.
    QString ShowHoverAt(QPoint at);
    void ClearHover();

    // Ticks at round values inside a zoomed range, the fitted ticks otherwise,
    // labelled as often as the plot's size leaves room for.
    void UpdateTicks();

    // The quiet note "尚无计算结果" in the middle of the plot, for a chart no run has filled.
    void ShowEmptyNote(bool shown);
    bool EmptyNoteShown() const;

    // How the tooltip writes a point: what the X values are ("位置" along the
    // bridge, or the cases' key in a comparison chart), and the units.
    void SetHoverFormat(const HoverFormat& format) { hoverFormat_ = format; }

    // How near (pixels) the pointer must come to a point to show it.
    static constexpr double kHoverReach = 24;

  signals:
    void exportRequested(cwr::ui::ChartFormat format);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void PlaceEmptyNote();

    QGraphicsEllipseItem* mark_;
    QGraphicsSimpleTextItem* emptyNote_;
    HoverFormat hoverFormat_;
    QPoint pressAt_;
};

// Labels the chart's value axes at their fitted round ticks (zoomed: at round
// ticks inside the range), each tick or every 2nd, 5th, ... as the plot's
// size leaves room for; labels that do not fit would show as "...".
void RelabelValueAxes(QChart* chart);

// Connects each legend entry of the chart to ToggleSeries; call after the
// series are added (new series bring new entries).
void ConnectLegendToggles(QChart* chart);

// Hides or shows the entry's series; the entry stays, dimmed while its series is hidden.
void ToggleSeries(QLegendMarker* marker);

}  // namespace cwr::ui
