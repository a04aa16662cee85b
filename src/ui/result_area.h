#pragma once
// The main window's client area: the splash area at start, then either the
// case view (force chart, displacement chart, report area) or the comparison
// view (the two comparison charts above the report area). The stacked blocks
// take 1/3, 1/3 x 1.1 and the rest of the height, also after a resize.
#include <QWidget>

class QChartView;

namespace cwr::ui {

struct StackedHeights {
    int top;     // height of the upper chart
    int middle;  // height of the lower chart, one tenth taller
    int bottom;  // the rest: the report area
};

StackedHeights StackedHeightsFor(int height);

class ResultArea : public QWidget {
    Q_OBJECT
  public:
    // charts: MSChart1..MSChart4; splash: Pic1; report: Picout. All become children.
    ResultArea(QWidget* splash, QChartView* const (&charts)[4], QWidget* report,
               QWidget* parent = nullptr);

    void ShowCaseCharts();
    void ShowComparisonCharts();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class View { Splash, Case, Comparison };
    void Place();

    View view_ = View::Splash;
    QWidget* splash_;
    QChartView* charts_[4];
    QWidget* report_;
};

}  // namespace cwr::ui
