#pragma once
// Saving the report: a Save As dialog (replaceable, so that tests open no
// window), then the text written whole through a temporary file.
#include <QString>
#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace cwr::app {

struct SaveDialogSetup {
    QString title = QStringLiteral("保存...");
    QString filter = QStringLiteral("文本文件 (*.txt)");
    QString defaultName = QStringLiteral("桥上无缝线路");
    QString suffix = QStringLiteral("txt");  // added to a name typed without one
};

// Returns the chosen path, or an empty text when the user cancelled.
using ChooseSaveFile = std::function<QString(const SaveDialogSetup& setup)>;

// The Save As dialog: asks before replacing an existing file, adds the
// setup's suffix to a bare name.
QFileDialog* MakeSaveDialog(QWidget* parent, const SaveDialogSetup& setup);

// Shows MakeSaveDialog modally.
ChooseSaveFile StandardSaveChooser(QWidget* parent);

// Writes text to path through a temporary file renamed over it, so that an
// existing file is either replaced whole or left as it was (the contract of
// docs/file-writes.md, shared with the command line). Returns an error text in
// Chinese, empty on success.
QString WriteReportFile(const QString& path, const std::string& text);

}  // namespace cwr::app
