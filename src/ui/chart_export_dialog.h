#pragma once
// "导出图表": which of the shown charts to export, in which format and, for
// pictures, at which size. Everything starts ticked and at the defaults, so
// that OK alone exports every shown chart as PNG.
#include <QDialog>
#include <QSize>
#include <vector>

#include "ui/chart_export.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QSpinBox;

namespace cwr::ui {

struct ChartChoice {
    int index;     // 0..3: MSChart1..MSChart4
    QString name;  // shown next to its box
};

struct ChartExportRequest {
    std::vector<int> charts;  // indexes of the ticked charts, in the order offered
    ChartFormat format = ChartFormat::Png;
    QSize size = kDefaultExportSize;
};

class ChartExportDialog : public QDialog {
    Q_OBJECT
  public:
    // Boxes are named "chart1".."chart4" after the chart they stand for.
    ChartExportDialog(const std::vector<ChartChoice>& charts, QWidget* parent = nullptr);

    ChartExportRequest Request() const;

  private:
    void Update();

    std::vector<std::pair<int, QCheckBox*>> boxes_;
    QButtonGroup* formats_;
    QSpinBox* width_;
    QSpinBox* height_;
    QPushButton* ok_;
};

}  // namespace cwr::ui
