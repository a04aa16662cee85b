/*
 * Provides the Save As dialog used by the window's save and export commands, and the
 * whole-or-nothing write of their bytes. StandardSaveChooser runs MakeSaveDialog modally and
 * returns the first selected path, or an empty text on cancel. WriteReportFile writes through
 * QSaveFile and turns any error into Chinese with ChineseSystemError.
 */
#include "app/report_saver.h"

#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>

#include "app/qt_translations.h"

namespace cwr::app {

QFileDialog* MakeSaveDialog(QWidget* parent, const SaveDialogSetup& setup) {
    auto* dialog = new QFileDialog(parent, setup.title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(setup.filter);
    dialog->setDefaultSuffix(setup.suffix);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    UseChineseDates(dialog);
    dialog->selectFile(setup.defaultName);
    return dialog;
}

ChooseSaveFile StandardSaveChooser(QWidget* parent) {
    // A QPointer, so a parent destroyed before the chooser runs becomes a null parent instead of a
    // dangling one.
    QPointer<QWidget> owner(parent);
    return [owner](const SaveDialogSetup& setup) {
        QFileDialog* dialog = MakeSaveDialog(owner.data(), setup);
        QString path;
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            path = dialog->selectedFiles().first();
        // Deleted at once; otherwise each dialog would stay alive under its parent.
        delete dialog;
        return path;
    };
}

QString WriteReportFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return ChineseSystemError(file.errorString());
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) {
        // A short write discards the temporary file, leaving any existing file as it was.
        file.cancelWriting();
        return ChineseSystemError(file.errorString());
    }
    if (!file.commit()) return ChineseSystemError(file.errorString());
    return {};
}

}  // namespace cwr::app
