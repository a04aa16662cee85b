/*
 * ResultArea adopts a splash widget, four chart views and a report widget as its children, and
 * shows either the splash, charts 0 and 1 with the report (the case view), or charts 2 and 3 (the
 * comparison view). Each switch and each resize calls Place, which gives the splash the whole area
 * and stacks the two charts of the current view over the report using StackedHeightsFor.
 */
#include "ui/result_area.h"

#include <QChartView>
#include <cmath>

namespace cwr::ui {

// For a height of 600: third is 200, so top 200, middle 220 and bottom 180; for 100: top 33,
// middle 37, bottom 30. The bottom is clamped at 0.
StackedHeights StackedHeightsFor(int height) {
    const double third = height / 3.0;
    const int top = static_cast<int>(std::lround(third));
    const int middle = static_cast<int>(std::lround(third * 1.1));
    return {top, middle, std::max(0, height - top - middle)};
}

ResultArea::ResultArea(QWidget* splash, QChartView* const (&charts)[4], QWidget* report,
                       QWidget* parent)
    : QWidget(parent),
      splash_(splash),
      charts_{charts[0], charts[1], charts[2], charts[3]},
      report_(report) {
    setObjectName(QStringLiteral("ResultArea"));
    splash_->setParent(this);
    report_->setParent(this);
    for (QChartView* chart : charts_) {
        chart->setParent(this);
        chart->hide();
    }
    report_->hide();
    splash_->show();
}

void ResultArea::ShowCaseCharts() {
    charts_[2]->hide();
    charts_[3]->hide();
    charts_[1]->show();
    charts_[0]->show();
    report_->show();
    splash_->hide();  // never shown again
    view_ = View::Case;
    Place();
}

void ResultArea::ShowComparisonCharts() {
    charts_[0]->hide();
    charts_[1]->hide();
    charts_[2]->show();
    charts_[3]->show();
    // Before any study the comparison charts lie over the top of the splash area.
    charts_[2]->raise();
    charts_[3]->raise();
    view_ = View::Comparison;
    Place();
}

void ResultArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

void ResultArea::Place() {
    const StackedHeights h = StackedHeightsFor(height());
    const int w = width();
    splash_->setGeometry(0, 0, w, height());
    // Outside the comparison view, charts 0 and 1 get the two upper slots, even while the splash
    // still covers them.
    const int upper = view_ == View::Comparison ? 2 : 0;
    charts_[upper]->setGeometry(0, 0, w, h.top);
    charts_[upper + 1]->setGeometry(0, h.top, w, h.middle);
    report_->setGeometry(0, h.top + h.middle, w, h.bottom);
}

}  // namespace cwr::ui
