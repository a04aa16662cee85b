#pragma once
#include <QMainWindow>
#include <memory>
#include <vector>

#include "app/report_saver.h"
#include "state/session.h"
#include "ui/chart_export.h"
#include "ui/message_box.h"

class QChartView;
class QLabel;
class QStackedWidget;

namespace cwr::ui {
struct RunOutput;
class ConstantsWindow;
class ParameterDialog;
class ResultArea;
class Workbench;
}  // namespace cwr::ui

namespace cwr::app {

class AboutWindow;
class ReportPanes;

// The application window "主程序": menu, splash area, the four charts and the
// report panes. It owns the one session of the program and runs the studies.
class MainWindow : public QMainWindow, public WindowActions {
    Q_OBJECT
  public:
    // The smallest size at which the charts keep their axis titles whole.
    static constexpr QSize kMinimumSize{800, 680};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return *session_; }
    ReportPanes& reportPanes() { return *panes_; }
    // The study-parameter dialog; null before its first opening.
    ui::ParameterDialog* parameterDialog() const { return parameterDialog_; }
    AboutWindow* aboutWindow() const { return about_; }

    // Replace the Save As dialog and the message boxes (tests).
    void setSaveChooser(ChooseSaveFile chooser) { chooseSaveFile_ = std::move(chooser); }
    void setMessageBox(ui::ShowMessage show) { messageHook_ = std::move(show); }
    // Replace the Open dialog and the folder chooser of the CSV export (tests).
    using ChooseOpenFile = std::function<QString(const QString& title, const QString& filter)>;
    using ChooseFolder = std::function<QString(const QString& title)>;
    void setOpenChooser(ChooseOpenFile chooser) { chooseOpenFile_ = std::move(chooser); }
    void setFolderChooser(ChooseFolder chooser) { chooseFolder_ = std::move(chooser); }

    // The interaction workbench; null before the first interaction command.
    ui::Workbench* workbench() const { return workbench_; }
    // Opens a project file into the workbench (after the unsaved-changes
    // question); an example opens as an unnamed copy. false when not opened.
    bool OpenProjectFile(const QString& path, bool asExample = false);

    void Maximize() override;
    void ShowCaseCharts() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenu();
    void OpenParameterDialog();
    void RunFromDialog(int tab);
    void RunFlexural();
    void SaveReport();
    void ShowAbout();
    void RedrawCharts();
    void OpenConstantsWindow();  // constants_command.cpp
    void ExportCharts();         // chart_export_command.cpp
    void ConnectChartExport();   // chart_export_command.cpp: each chart's context menu
    void ExportPdf();            // pdf_export_command.cpp
    // interaction_commands.cpp: the menu 线桥相互作用 and 帮助 → 示例工程.
    void BuildInteractionMenu();
    void BuildExamplesMenu(QMenu* help);
    void ShowWorkbench();
    void ShowStudies();
    void NewProject();
    void OpenProject();
    // Reads and shows the project file without asking about unsaved changes.
    bool LoadProjectFile(const QString& path, bool asExample);
    bool SaveProject();
    bool SaveProjectAs();
    bool WriteProjectTo(const QString& path);
    void ComputeInteraction();
    // The complete results for an export; null after telling why there are none
    // (and offering to run an analysis that was cancelled); converged: one that did not is none.
    std::shared_ptr<const ui::RunOutput> ResultsToExport(bool converged);
    void ExportInteractionPdf();
    void ExportInteractionCsv();
#ifdef CWR_HAVE_XLSX
    void ExportInteractionXlsx();  // xlsx_export_command.cpp
#endif
    // Asks whether to save a modified project; true when the caller may go on.
    bool ConfirmDiscard();
    void RememberRecent(const QString& path);
    void UpdateRecentMenu();
    void UpdateTitle();
    // Tells why the study cannot run with the constants shown; true then
    // (constants_command.cpp).
    // The message goes over owner, the window the run was started from, or
    // over the constants window when that is open.
    bool ConstantsRefused(StudyKind study, QWidget* owner = nullptr);
    // A message box over owner and modal to it, or the test's replacement.
    void ShowMessageOver(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                         const QString& text);
    // chart_export_command.cpp: asks for a file name, writes the charts (indexes 0..3).
    void ExportChartFiles(const std::vector<int>& charts, ui::ChartFormat format, QSize size);

    ReportPanes* panes_;
    std::unique_ptr<Session> session_;
    QChartView* charts_[4] = {};
    QLabel* statusLabel_ = nullptr;
    ui::ResultArea* resultArea_ = nullptr;
    QStackedWidget* central_ = nullptr;
    ui::Workbench* workbench_ = nullptr;
    QAction* recent_[5] = {};
    QAction* showWorkbench_ = nullptr;
    ChooseOpenFile chooseOpenFile_;
    ChooseFolder chooseFolder_;
    ui::ParameterDialog* parameterDialog_ = nullptr;
    AboutWindow* about_ = nullptr;
    ui::ConstantsWindow* constantsWindow_ = nullptr;
    ChooseSaveFile chooseSaveFile_;
    ui::ShowMessage messageHook_;
    ui::ShowMessage showMessage_;  // over the main window
};

}  // namespace cwr::app
