// Exporting charts: one chart from its context menu, or the shown charts from
// "导出图表..." after a short dialog. One Save As answer names every file;
// with several charts each file takes the chosen name plus the chart's title.
#include <QChartView>
#include <QDir>
#include <QFileInfo>

#include "app/main_window.h"
#include "charts/comparison_charts.h"
#include "ui/chart_export.h"
#include "ui/chart_export_dialog.h"
#include "ui/chart_panels.h"
#include "ui/chart_view.h"

namespace cwr::app {
namespace {

struct ExportJob {
    QChartView* view;
    const ChartGrid* grid;
    QString path;
    ui::ChartTitles titles;
    QString keyName;  // what the rows are of: the cases' key, or nothing
};

QByteArray ExportBytes(const ExportJob& job, ui::ChartFormat format, QSize size) {
    switch (format) {
        case ui::ChartFormat::Png:
            return ui::ChartPng(job.view, size);
        case ui::ChartFormat::Svg:
            return ui::ChartSvg(job.view, size);
        default:  // cwr-bridge-cli --csv's grid under the names of its columns
            return ui::ChartCsv(*job.grid, job.titles.title, job.titles.xTitle, job.titles.yTitle,
                                job.keyName);
    }
}

// The file of each chart: one chart takes the chosen name (with the format's
// suffix added when it is missing), several take it plus their titles.
QString ExportPath(const QString& chosen, const QString& suffix, const QString& chartName) {
    const QString dotted = QLatin1Char('.') + suffix;
    const bool suffixed = chosen.endsWith(dotted, Qt::CaseInsensitive);
    if (chartName.isEmpty()) return suffixed ? chosen : chosen + dotted;
    return (suffixed ? chosen.chopped(dotted.size()) : chosen) + '-' + chartName + dotted;
}

}  // namespace

void MainWindow::ConnectChartExport() {
    for (int i = 0; i < 4; ++i) {
        auto* view = qobject_cast<ui::ChartView*>(charts_[i]);
        if (!view) continue;
        connect(view, &ui::ChartView::exportRequested, this, [this, i](ui::ChartFormat format) {
            ExportChartFiles({i}, format, ui::kDefaultExportSize);
        });
    }
}

void MainWindow::ExportCharts() {
    // Only charts holding a result are offered.
    std::vector<ui::ChartChoice> shown;
    for (int i = 0; i < 4; ++i)
        if (charts_[i]->isVisible() && ui::ChartHasData(charts_[i]))
            shown.push_back({i, ui::ChartName(charts_[i])});
    if (shown.empty()) {
        showMessage_(QMessageBox::Information, ui::MessageTitle(),
                     QStringLiteral("没有显示的图表可以导出，请先进行计算。"));
        return;
    }
    auto* dialog = new ui::ChartExportDialog(shown, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const ui::ChartExportRequest request = dialog->Request();
        ExportChartFiles(request.charts, request.format, request.size);
    });
    dialog->open();
}

void MainWindow::ExportChartFiles(const std::vector<int>& charts, ui::ChartFormat format,
                                  QSize size) {
    if (charts.empty()) return;
    // A chart no run has filled has nothing to export.
    QStringList empty;
    for (int index : charts)
        if (!ui::ChartHasData(charts_[index])) empty << ui::ChartName(charts_[index]);
    if (!empty.isEmpty()) {
        showMessage_(
            QMessageBox::Information, ui::MessageTitle(),
            QStringLiteral("尚无计算结果，未导出图表：") + empty.join(QStringLiteral("、")));
        return;
    }
    const ChartGrid* grids[4] = {&session_->caseForce, &session_->caseDisplacement,
                                 &session_->compareRailForce, &session_->comparePierForce};
    const QString suffix = ui::FormatSuffix(format);
    const bool one = charts.size() == 1;
    SaveDialogSetup setup;
    setup.title = QStringLiteral("导出图表");
    setup.filter = ui::FormatFilter(format);
    setup.suffix = suffix;
    setup.defaultName =
        (one ? ui::ChartName(charts_[charts.front()]) : setup.defaultName) + '.' + suffix;
    const QString chosen = chooseSaveFile_(setup);
    if (chosen.isEmpty()) return;
    const QString absolute = QFileInfo(chosen).absoluteFilePath();

    QStringList written;
    for (int index : charts) {
        const QString name = one ? QString() : ui::ChartName(charts_[index]);
        const QString key =
            index >= 2 ? QString::fromStdString(ComparisonKeyName(session_->lastStudy)) : QString();
        const ExportJob job{charts_[index], grids[index],
                            QDir::toNativeSeparators(ExportPath(absolute, suffix, name)),
                            ui::ChartTitlesOf(index, session_->lastStudy), key};
        const QByteArray bytes = ExportBytes(job, format, size);
        QString error = bytes.isEmpty() ? QStringLiteral("图表未能生成") : QString();
        if (error.isEmpty()) error = WriteReportFile(job.path, bytes.toStdString());
        if (!error.isEmpty()) {
            showMessage_(QMessageBox::Warning, ui::MessageTitle(),
                         QStringLiteral("文件未能保存于:%1\n%2").arg(job.path, error));
            return;
        }
        written << job.path;
    }
    showMessage_(QMessageBox::Information, ui::MessageTitle(),
                 QStringLiteral("文件保存完毕于:") + written.join(QLatin1Char('\n')));
}

}  // namespace cwr::app
