#pragma once
// The engineer's bridge drawn to scale from the project: decks over their
// supports, fixed bearings as triangles and movable ones as circles, the rail
// running over it from embankment to embankment, as in the splash picture;
// a back wall stands behind a deck end where the project has one.
#include <QRectF>
#include <QWidget>
#include <vector>

#include "interaction/model/project.h"

namespace cwr::ui {

struct BridgeLayout {
    struct Bearing {
        QPointF at;  // top of the bearing, under the deck
        bool fixed;
    };
    std::vector<QRectF> decks;
    std::vector<QRectF> piers;      // one per support, under its bearing lines
    std::vector<QRectF> backWalls;  // one per end spring, beyond its deck end
    std::vector<Bearing> bearings;
    std::vector<QString> spanLabels;  // "32 m" over each span
    std::vector<QPointF> spanLabelAt;
    std::vector<double> spanWidth;  // on the picture, so that a label too wide is left out
    double railY = 0;
    double embankmentLeft = 0;  // x where the bridge starts and ends on the picture
    double embankmentRight = 0;
};

// Where everything goes inside area; the whole bridge plus a stretch of each
// embankment fills its width.
BridgeLayout LayOutBridge(const interaction::Project& project, const QRectF& area);

class BridgeView : public QWidget {
    Q_OBJECT
  public:
    explicit BridgeView(QWidget* parent = nullptr);
    void SetProject(const interaction::Project& project);
    const BridgeLayout& Layout() const { return layout_; }
    QSize sizeHint() const override { return {480, 140}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    interaction::Project project_;
    BridgeLayout layout_;
};

}  // namespace cwr::ui
