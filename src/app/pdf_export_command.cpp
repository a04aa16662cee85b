#include <QDir>
#include <QFileInfo>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/report_panes.h"
#include "pdf/pdf_report.h"

namespace cwr::app {
namespace {

// The report pane's lines: its saved text cut at each CR LF.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

// Writes the printable report of the last run: the same document the command
// line's --pdf writes, through a temporary file like the report save.
void MainWindow::ExportPdf() {
    const QString caption = ui::MessageTitle();
    const std::string text = panes_->Text();
    if (text.empty()) {
        showMessage_(QMessageBox::Information, caption,
                     QStringLiteral("尚无计算结果，请先计算再导出PDF报告。"));
        return;
    }
    const SaveDialogSetup setup{QStringLiteral("导出PDF报告..."), QStringLiteral("PDF (*.pdf)"),
                                QStringLiteral("桥上无缝线路.pdf"), QStringLiteral("pdf")};
    const QString chosen = chooseSaveFile_(setup);
    if (chosen.isEmpty()) return;
    const QString path = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    const QString error = WriteReportFile(path, RenderPdfReport(*session_, ReportLines(text)));
    if (!error.isEmpty()) {
        showMessage_(QMessageBox::Warning, caption,
                     QStringLiteral("PDF报告未能保存于:%1\n%2").arg(path, error));
        return;
    }
    showMessage_(QMessageBox::Information, caption, QStringLiteral("PDF报告保存完毕于:") + path);
}

}  // namespace cwr::app
