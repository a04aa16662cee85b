// 线桥相互作用 → 导出Excel...: the command line's --xlsx workbook of the
// workbench's complete results, written as the other exports are, and never
// over the project file it was computed from.
#ifdef CWR_HAVE_XLSX
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/main_window.h"
#include "app/same_file.h"
#include "interaction/output/interaction_xlsx.h"
#include "ui/workbench.h"

namespace cwr::app {

void MainWindow::ExportInteractionXlsx() {
    const QString caption = QStringLiteral("线桥相互作用");
    // Like the PDF, a run that did not converge still gives its inputs and the case that failed.
    const auto results = ResultsToExport(false);
    if (!results) return;
    const SaveDialogSetup setup{
        QStringLiteral("导出Excel..."), QStringLiteral("Excel 工作簿 (*.xlsx)"),
        workbench_->name() + QStringLiteral(".xlsx"), QStringLiteral("xlsx")};
    const QString chosen = chooseSaveFile_(setup);
    if (chosen.isEmpty()) return;
    const QString path = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    if (SameFile(path, workbench_->path())) {
        showMessage_(
            QMessageBox::Warning, caption,
            QStringLiteral("Excel工作簿未保存:%1 是本工程的文件, 请另选文件名。").arg(path));
        return;
    }
    std::string bytes;
    QString error = QString::fromStdString(
        interaction::InteractionXlsx(results->project, results->results, bytes));
    if (error.isEmpty()) error = WriteReportFile(path, bytes);
    if (!error.isEmpty()) {
        showMessage_(QMessageBox::Warning, caption,
                     QStringLiteral("Excel工作簿未能保存于:%1\n%2").arg(path, error));
        return;
    }
    showMessage_(QMessageBox::Information, caption,
                 QStringLiteral("Excel工作簿保存完毕于:") + path);
}

}  // namespace cwr::app
#endif
