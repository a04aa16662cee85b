// The menu 线桥相互作用(&I) and 帮助 → 示例工程: projects made, opened and
// saved as the command line's JSON files, the five most recent ones, the
// workbench's run, and the command line's PDF and CSV exports (and its Excel
// workbook, xlsx_export_command.cpp).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

#include "app/examples_folder.h"
#include "app/main_window.h"
#include "app/qt_translations.h"
#include "app/report_panes.h"
#include "app/same_file.h"
#include "interaction/io/messages.h"
#include "interaction/io/project_file.h"
#include "interaction/output/interaction_pdf.h"
#include "interaction/output/interaction_report.h"
#include "ui/project_edits.h"
#include "ui/result_area.h"
#include "ui/workbench.h"

namespace cwr::app {
namespace {

// kCaption titles every message box in this file; kRecentKey is the QSettings key of the recent
// project paths, newest first, read by RecentProjects and written by RememberRecent.
const QString kCaption = QStringLiteral("线桥相互作用");
const QString kRecentKey = QStringLiteral("interaction/recentProjects");

// How the examples menu names a project: its title, else its file's name.
QString ExampleName(const QString& path) {
    // Any failure here, an unreadable file, a project that does not parse, or an empty title,
    // falls back to the file name; completeBaseName drops only the last suffix, so
    // "bridge.v2.json" gives "bridge.v2".
    QFile file(path);
    interaction::Project project;
    interaction::ProjectFileError error;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        if (interaction::ReadProject(std::string(data.constData(), size_t(data.size())), project,
                                     error) &&
            !project.title.empty())
            return QString::fromStdString(project.title);
    }
    return QFileInfo(path).completeBaseName();
}
// Sets both how many recent slots BuildInteractionMenu creates in recent_ and how long
// RememberRecent lets the list grow.
constexpr int kRecentCount = 5;

// The object name given here is what the shortcut table in BuildInteractionMenu finds with
// findChild; each name in that table must match one made here, since the lookup result is used
// without a check.
QAction* AddAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QStringList RecentProjects() {
    // Read anew on every call; a missing key yields an empty list.
    return QSettings().value(kRecentKey).toStringList();
}

}  // namespace

// Creates the actions, then assigns shortcuts, then labels the recent slots from the settings,
// then installs the open-file and folder choosers that OpenProject and ExportInteractionCsv call.
void MainWindow::BuildInteractionMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("线桥相互作用(&I)"));
    menu->setObjectName(QStringLiteral("interaction"));
    connect(AddAction(menu, "newProject", QStringLiteral("新建工程")), &QAction::triggered, this,
            &MainWindow::NewProject);
    connect(AddAction(menu, "openProject", QStringLiteral("打开工程...")), &QAction::triggered,
            this, &MainWindow::OpenProject);
    connect(AddAction(menu, "saveProject", QStringLiteral("保存工程")), &QAction::triggered, this,
            &MainWindow::SaveProject);
    connect(AddAction(menu, "saveProjectAs", QStringLiteral("工程另存为...")), &QAction::triggered,
            this, &MainWindow::SaveProjectAs);
    menu->addSeparator()->setObjectName(QStringLiteral("recentLine"));
    for (int i = 0; i < kRecentCount; ++i) {
        // Each slot starts without text and is labelled by UpdateRecentMenu; the lambda reads the
        // path from data() when triggered, so it follows later reorderings of the list.
        recent_[i] = AddAction(menu, ("recent" + std::to_string(i)).c_str(), QString());
        connect(recent_[i], &QAction::triggered, this,
                [this, i] { OpenProjectFile(recent_[i]->data().toString()); });
    }
    menu->addSeparator()->setObjectName(QStringLiteral("computeLine"));
    connect(AddAction(menu, "computeInteraction", QStringLiteral("计算")), &QAction::triggered,
            this, &MainWindow::ComputeInteraction);
    // Back from the studies' results to the workbench as it was, without computing.
    showWorkbench_ = AddAction(menu, "showWorkbench", QStringLiteral("返回工作台"));
    // Stays disabled until a workbench exists and another page is shown; UpdateTitle keeps it in
    // step after that.
    showWorkbench_->setEnabled(false);
    connect(showWorkbench_, &QAction::triggered, this, &MainWindow::ShowWorkbench);
    menu->addSeparator()->setObjectName(QStringLiteral("exportLine"));
    connect(AddAction(menu, "exportInteractionPdf", QStringLiteral("导出PDF报告...")),
            &QAction::triggered, this, &MainWindow::ExportInteractionPdf);
    connect(AddAction(menu, "exportInteractionCsv", QStringLiteral("导出结果(CSV)...")),
            &QAction::triggered, this, &MainWindow::ExportInteractionCsv);
#ifdef CWR_HAVE_XLSX
    connect(AddAction(menu, "exportInteractionXlsx", QStringLiteral("导出Excel...")),
            &QAction::triggered, this, &MainWindow::ExportInteractionXlsx);
#endif
    // The keys a desktop program uses for its documents; F5 computes again.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"newProject", QKeySequence::New},
        {"openProject", QKeySequence::Open},
        {"saveProject", QKeySequence::Save},
        {"saveProjectAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"computeInteraction", QKeySequence(Qt::Key_F5)},
        {"showWorkbench", QKeySequence(Qt::Key_F6)},
        {"exportInteractionPdf", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"exportInteractionCsv", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
#ifdef CWR_HAVE_XLSX
        {"exportInteractionXlsx", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
#endif
    };
    // The xlsx entry is under the same macro here as its action above, so the lookup never asks
    // for an action that was not made.
    for (const auto& [name, key] : keys)
        menu->findChild<QAction*>(QString::fromLatin1(name))->setShortcut(key);
    UpdateRecentMenu();
    chooseOpenFile_ = [this](const QString& title, const QString& filter) {
        QFileDialog dialog(this, title, QString(), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        UseChineseDates(&dialog);
        // Cancelling gives an empty string, and value(0) also gives one when nothing is selected;
        // callers take empty as doing nothing.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    chooseFolder_ = [this](const QString& title) {
        QFileDialog dialog(this, title);
        dialog.setFileMode(QFileDialog::Directory);
        // Only folders are shown; the result feeds ExportInteractionCsv, which writes its files
        // into it.
        dialog.setOption(QFileDialog::ShowDirsOnly);
        UseChineseDates(&dialog);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

void MainWindow::BuildExamplesMenu(QMenu* help) {
    QMenu* examples = help->addMenu(QStringLiteral("示例工程"));
    examples->setObjectName(QStringLiteral("examples"));
    examples->menuAction()->setObjectName(QStringLiteral("examplesMenu"));
    // A QDir of an empty path means the current directory, which is why the empty result is tested
    // before any listing.
    const QDir folder(ExamplesFolder());
    const auto files = ExamplesFolder().isEmpty()
                           ? QStringList()
                           : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString path = folder.filePath(file);
        // Each example file is parsed once here, when the menu is built, just to name its action.
        QAction* action = examples->addAction(ExampleName(path));
        action->setObjectName(QStringLiteral("example:") + file);
        // Opened as an example: the workbench gets no path, so saving asks for a new name, and the
        // example is not added to the recent list.
        connect(action, &QAction::triggered, this, [this, path] { OpenProjectFile(path, true); });
    }
    // With no folder or no .json files the submenu stays, disabled.
    examples->setEnabled(!files.isEmpty());
}

void MainWindow::ShowWorkbench() {
    // The workbench is created on first need, already loaded with the default project under an
    // untitled name; documentChanged keeps the title in step with edits.
    if (!workbench_) {
        workbench_ = new ui::Workbench;
        workbench_->SetReportFont(ReportFont());
        central_->addWidget(workbench_);
        connect(workbench_, &ui::Workbench::documentChanged, this, &MainWindow::UpdateTitle);
        workbench_->Load(ui::DefaultProject(), QString(), QStringLiteral("未命名"), {});
    }
    central_->setCurrentWidget(workbench_);
    UpdateTitle();
}

void MainWindow::ShowStudies() {
    central_->setCurrentWidget(resultArea_);
    UpdateTitle();
}

// The title names what the window shows: the workbench's project, or the
// studies' results once a study ran after the workbench was opened.
void MainWindow::UpdateTitle() {
    // bench is true only when a workbench exists and is the current page; the return-to-workbench
    // action is usable only when it exists but another page is shown.
    const bool bench = workbench_ && central_->currentWidget() == workbench_;
    showWorkbench_->setEnabled(workbench_ && !bench);
    // Before any workbench exists the window title is left as it is.
    if (!workbench_) return;
    if (!bench) {
        setWindowTitle(QStringLiteral("主程序 - 伸缩力与挠曲力计算"));
        return;
    }
    // The [*] placeholder shows Qt's modified mark only while setWindowModified is true.
    setWindowTitle(QStringLiteral("主程序 - %1[*]").arg(workbench_->name()));
    setWindowModified(workbench_->IsModified());
}

// Returns true when the caller may drop the current project; answering Save returns SaveProject's
// result, so a cancelled Save As or a failed write stops the caller too, and Cancel or closing the
// box returns false.
bool MainWindow::ConfirmDiscard() {
    if (!workbench_ || !workbench_->IsModified()) return true;
    QMessageBox box(QMessageBox::Warning, kCaption,
                    QStringLiteral("工程“%1”已修改, 是否保存?").arg(workbench_->name()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedQuestion"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveProject();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void MainWindow::NewProject() {
    if (workbench_ && !ConfirmDiscard()) return;
    // Taken before ShowWorkbench, which would create a workbench already holding the default
    // project; only an existing one needs the reload.
    const bool existed = workbench_ != nullptr;
    ShowWorkbench();
    if (existed) workbench_->Load(ui::DefaultProject(), QString(), QStringLiteral("未命名"), {});
}

void MainWindow::OpenProject() {
    // The question comes before the file dialog, so LoadProjectFile is called directly instead of
    // OpenProjectFile, which would ask again.
    if (!ConfirmDiscard()) return;
    const QString path =
        chooseOpenFile_(QStringLiteral("打开工程..."), QStringLiteral("工程文件 (*.json)"));
    if (!path.isEmpty()) LoadProjectFile(path, false);  // the question is answered already
}

bool MainWindow::OpenProjectFile(const QString& path, bool asExample) {
    // An empty path returns false without asking anything.
    if (path.isEmpty() || !ConfirmDiscard()) return false;
    return LoadProjectFile(path, asExample);
}

bool MainWindow::LoadProjectFile(const QString& path, bool asExample) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage_(QMessageBox::Warning, kCaption,
                     QStringLiteral("工程文件未能打开:%1\n%2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray data = file.readAll();
    const std::string bytes(data.constData(), size_t(data.size()));
    interaction::Project project;
    interaction::ProjectFileError error;
    // Reading and parsing finish before ShowWorkbench, so a file that cannot be opened or read
    // leaves the current page and project as they were.
    if (!interaction::ReadProject(bytes, project, error)) {
        showMessage_(QMessageBox::Warning, kCaption,
                     QStringLiteral("工程文件有误, 未打开:%1\n%2")
                         .arg(path, QString::fromStdString(interaction::ChineseFileError(error))));
        return false;
    }
    ShowWorkbench();
    const QString name = QFileInfo(path).completeBaseName();
    // The name is the file's base name even for an example; only the path is withheld.
    workbench_->Load(project, asExample ? QString() : QFileInfo(path).absoluteFilePath(), name,
                     bytes);
    // The absolute path is stored, so the same file reached by different relative paths is one
    // entry.
    if (!asExample) RememberRecent(QFileInfo(path).absoluteFilePath());
    return true;
}

bool MainWindow::SaveProject() {
    if (!workbench_) return false;
    // A project without a path, a new one or an example, goes through Save As.
    if (workbench_->path().isEmpty()) return SaveProjectAs();
    return WriteProjectTo(workbench_->path());
}

bool MainWindow::SaveProjectAs() {
    if (!workbench_) return false;
    // Fields in order: dialog title, filter, default name, suffix.
    const SaveDialogSetup setup{
        QStringLiteral("工程另存为..."), QStringLiteral("工程文件 (*.json)"),
        workbench_->name() + QStringLiteral(".json"), QStringLiteral("json")};
    const QString chosen = chooseSaveFile_(setup);
    if (chosen.isEmpty()) return false;
    return WriteProjectTo(QFileInfo(chosen).absoluteFilePath());
}

bool MainWindow::WriteProjectTo(const QString& path) {
    // The same text is written and handed to MarkSaved, so the workbench's saved state matches the
    // bytes on disk; on failure neither the workbench nor the recent list changes.
    const std::string text = workbench_->SaveText();
    const QString error = WriteReportFile(path, text);
    if (!error.isEmpty()) {
        showMessage_(
            QMessageBox::Warning, kCaption,
            QStringLiteral("工程未能保存于:%1\n%2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    workbench_->MarkSaved(path, text);
    RememberRecent(path);
    return true;
}

void MainWindow::ComputeInteraction() {
    // Switches to the workbench first, creating it when needed, so the command run from the
    // studies page computes the workbench's project.
    ShowWorkbench();
    workbench_->Compute();
}

// converged asks for a run that converged. Results are returned when present and either converged
// or not required to; otherwise null after a message. PDF passes false, so a report of a
// non-converged run is still exported; CSV passes true.
std::shared_ptr<const ui::RunOutput> MainWindow::ResultsToExport(bool converged) {
    const auto results = workbench_ ? workbench_->FullResults() : nullptr;
    if (results && (results->results.converged || !converged)) return results;
    if (workbench_ && workbench_->RunCancelled()) {
        // Nothing runs: waiting would not help, running again would.
        QMessageBox box(QMessageBox::Question, kCaption,
                        QStringLiteral("完整分析已取消, 尚无完整的计算结果可以导出。\n"
                                       "是否现在计算? 计算完成后请再导出。"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setObjectName(QStringLiteral("runCancelledQuestion"));
        box.button(QMessageBox::Yes)->setText(QStringLiteral("现在计算"));
        box.button(QMessageBox::No)->setText(QStringLiteral("不计算"));
        box.setDefaultButton(QMessageBox::Yes);
        // Starting a run does not resume this export; the user exports again once it finishes.
        if (box.exec() == QMessageBox::Yes) ComputeInteraction();
        return nullptr;
    }
    QString why = QStringLiteral("尚无完整的计算结果, 请等计算完成后再导出。");
    // An input error takes precedence; "did not converge" is reached only with results present,
    // that is, when convergence was required.
    if (workbench_ && !workbench_->Blocker().isEmpty())
        why = QStringLiteral("输入有误, 未计算, 无结果可以导出: %1").arg(workbench_->Blocker());
    else if (results)
        why = QStringLiteral("计算未收敛, 无结果可以导出。");
    showMessage_(QMessageBox::Information, kCaption, why);
    return nullptr;
}

void MainWindow::ExportInteractionPdf() {
    // The report says which case did not converge; the CSV would hold nothing.
    const auto results = ResultsToExport(false);
    if (!results) return;
    const SaveDialogSetup setup{QStringLiteral("导出PDF报告..."), QStringLiteral("PDF (*.pdf)"),
                                workbench_->name() + QStringLiteral(".pdf"), QStringLiteral("pdf")};
    const QString chosen = chooseSaveFile_(setup);
    if (chosen.isEmpty()) return;
    // Made absolute and native before the comparison with the project's own path.
    const QString path = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    // Refuses to put the PDF over the project's JSON file.
    if (SameFile(path, workbench_->path())) {
        showMessage_(QMessageBox::Warning, kCaption,
                     QStringLiteral("PDF报告未保存:%1 是本工程的文件, 请另选文件名。").arg(path));
        return;
    }
    // The command line's --pdf: the same report lines, the same document.
    const QString error = WriteReportFile(
        path,
        interaction::RenderInteractionPdf(results->project, results->results, results->report));
    if (!error.isEmpty()) {
        showMessage_(QMessageBox::Warning, kCaption,
                     QStringLiteral("PDF报告未能保存于:%1\n%2").arg(path, error));
        return;
    }
    showMessage_(QMessageBox::Information, kCaption, QStringLiteral("PDF报告保存完毕于:") + path);
}

void MainWindow::ExportInteractionCsv() {
    const auto results = ResultsToExport(true);
    if (!results) return;
    const QString folder = chooseFolder_(QStringLiteral("导出结果(CSV)..."));
    if (folder.isEmpty()) return;
    // Each entry pairs a file name with its text; every target is checked before any is written,
    // so a refusal leaves the folder untouched.
    const auto files = interaction::InteractionCsv(results->project, results->results);
    // Nothing is written when one of the files would replace the project's own.
    for (const auto& file : files) {
        const QString path =
            QDir::toNativeSeparators(QDir(folder).filePath(QString::fromStdString(file.first)));
        if (SameFile(path, workbench_->path())) {
            showMessage_(QMessageBox::Warning, kCaption,
                         QStringLiteral("结果未保存:%1 是本工程的文件, 请另选文件夹。").arg(path));
            return;
        }
    }
    QDir().mkpath(folder);
    // Writing stops at the first failure; files written earlier in this pass stay, and the cleanup
    // below does not run.
    for (const auto& [name, text] : files) {
        const QString path = QDir(folder).filePath(QString::fromStdString(name));
        const QString error = WriteReportFile(path, text);
        if (!error.isEmpty()) {
            showMessage_(
                QMessageBox::Warning, kCaption,
                QStringLiteral("结果未能保存于:%1\n%2").arg(QDir::toNativeSeparators(path), error));
            return;
        }
    }
    // An earlier export's tables that this run has not (groups it did not
    // run) leave the folder, so none stands beside these as if it were theirs.
    for (const std::string& name : interaction::UnwrittenCsvNames(files)) {
        const QString path = QDir(folder).filePath(QString::fromStdString(name));
        const QFileInfo info(path);
        // Only regular files are removed, never symbolic links; a failed removal is not reported.
        if (info.isFile() && !info.isSymLink()) QFile::remove(path);
    }
    showMessage_(QMessageBox::Information, kCaption,
                 QStringLiteral("结果保存完毕于:") + QDir::toNativeSeparators(folder));
}

// Moves the path to the front with any duplicate removed, then trims to kRecentCount. Example:
// with [a,b,c,d,e], remembering c gives [c,a,b,d,e]; remembering f gives [f,a,b,c,d,e], trimmed to
// [f,a,b,c,d]. Matching is by exact string, so callers pass absolute paths.
void MainWindow::RememberRecent(const QString& path) {
    QStringList list = RecentProjects();
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentCount) list.removeLast();
    QSettings().setValue(kRecentKey, list);
    UpdateRecentMenu();
}

// With two paths stored, slots 0 and 1 show "&1 name" and "&2 name" while slots 2 to 4 are hidden;
// the text holds only the file name, and the full path goes to the tooltip and to the data the
// trigger reads.
void MainWindow::UpdateRecentMenu() {
    const QStringList list = RecentProjects();
    for (int i = 0; i < kRecentCount; ++i) {
        const bool used = i < list.size();
        recent_[i]->setVisible(used);
        if (!used) continue;
        recent_[i]->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(list[i]).fileName()));
        recent_[i]->setData(list[i]);
        recent_[i]->setToolTip(list[i]);
    }
}

}  // namespace cwr::app
