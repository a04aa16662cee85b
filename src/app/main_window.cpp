/*
 * Builds the program's main window and runs the expansion and flexural studies from its menus. The
 * constructor creates the report panes, a Session bound to those panes and to the window, four
 * chart views and a stacked central widget that holds the result area. Each study command runs
 * against that one session and then calls RedrawCharts, which fills the four charts from the
 * session's grids. The parameter dialog and the about window are created on first use and reused
 * after that. Every message goes through ShowMessageOver, so a test that sets messageHook_
 * replaces all the boxes.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QChartView>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>

#include "app/about_window.h"
#include "app/report_panes.h"
#include "app/splash_area.h"
#include "charts/comparison_charts.h"
#include "constants/constant_table.h"
#include "flexural/flexural_study.h"
#include "studies/run_study.h"
#include "ui/chart_panels.h"
#include "ui/chart_view.h"
#include "ui/constants_window.h"
#include "ui/parameter_dialog.h"
#include "ui/result_area.h"
#include "ui/window_placement.h"

namespace cwr::app {
namespace {

// The hourglass over the main window for as long as a study runs.
class BusyPointer {
  public:
    // Sets the wait cursor on this window only, not on the whole application. The destructor
    // unsets it however the scope is left.
    explicit BusyPointer(QWidget* window) : window_(window) { window_->setCursor(Qt::WaitCursor); }
    ~BusyPointer() { window_->unsetCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    QWidget* window_;
};

// Gives the action a Latin-1 object name apart from its translated caption, so code can find it by
// object name whatever the caption's text and mnemonic.
QAction* AddCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Names separators as well, so every entry in the menu can be found by object name.
void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

// panes_ is declared before session_ in the class, so it is constructed first and the Session
// binds to a live ReportPanes. Reordering those members would pass the Session an uninitialised
// pointer.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      panes_(new ReportPanes(this)),
      session_(std::make_unique<Session>(*panes_, *this)),
      chooseSaveFile_(StandardSaveChooser(this)),
      showMessage_([this](QMessageBox::Icon icon, const QString& title, const QString& text) {
          ShowMessageOver(this, icon, title, text);
      }) {
    setObjectName(QStringLiteral("Frmmain"));
    setWindowTitle(QStringLiteral("主程序"));
    // Below this the axis titles of the charts no longer fit.
    setMinimumSize(kMinimumSize);
    resize(1000, 750);
    // Charts 0..3 start with the axis titles of their index alone. RedrawCharts later replaces
    // them with the titles for the last study.
    for (int i = 0; i < 4; ++i) charts_[i] = ui::MakeChartView(ui::ChartTitlesOf(i));
    auto* splash = new SplashArea;
    statusLabel_ = splash->status();
    resultArea_ = new ui::ResultArea(splash, charts_, panes_);
    // The studies' area, and the interaction workbench once it is opened.
    central_ = new QStackedWidget;
    central_->addWidget(resultArea_);
    setCentralWidget(central_);
    // The menu is built before ConnectChartExport. The first RedrawCharts then makes the axis
    // titles and hover formats match session_->lastStudy from the start.
    BuildMenu();
    ConnectChartExport();
    RedrawCharts();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("file"));
    connect(AddCommand(file, "compute", QStringLiteral("伸缩力计算(&C)")), &QAction::triggered,
            this, &MainWindow::OpenParameterDialog);
    AddSeparator(file, "line");
    connect(AddCommand(file, "mnunao", QStringLiteral("挠曲力计算(&N)")), &QAction::triggered, this,
            &MainWindow::RunFlexural);
    AddSeparator(file, "line4");
    connect(AddCommand(file, "save", QStringLiteral("保存结果(&S)")), &QAction::triggered, this,
            &MainWindow::SaveReport);
    connect(AddCommand(file, "exportCharts", QStringLiteral("导出图表...")), &QAction::triggered,
            this, &MainWindow::ExportCharts);
    connect(AddCommand(file, "exportPdf", QStringLiteral("导出PDF报告...")), &QAction::triggered,
            this, &MainWindow::ExportPdf);
    AddSeparator(file, "line11");
    connect(AddCommand(file, "exit", QStringLiteral("结束(&E)")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* debug = menuBar()->addMenu(QStringLiteral("调试(&D)"));
    debug->setObjectName(QStringLiteral("diao"));
    // This entry opens the same single dialog as 伸缩力计算, not a second one.
    connect(AddCommand(debug, "option", QStringLiteral("参数测试(&O)")), &QAction::triggered, this,
            &MainWindow::OpenParameterDialog);
    connect(AddCommand(debug, "munthan", QStringLiteral("最大伸缩力比较(&B)")), &QAction::triggered,
            this, [this] {
                // Calls ShowStudies before switching the result area to the comparison charts. No
                // study is run by this command.
                ShowStudies();
                resultArea_->ShowComparisonCharts();
            });
    connect(AddCommand(debug, "constants", QStringLiteral("计算常数")), &QAction::triggered, this,
            &MainWindow::OpenConstantsWindow);

    BuildInteractionMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("help"));
    connect(AddCommand(help, "about", QStringLiteral("关于(&A)")), &QAction::triggered, this,
            &MainWindow::ShowAbout);
    BuildExamplesMenu(help);
}

void MainWindow::ShowMessageOver(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                 const QString& text) {
    // With a hook set, owner is ignored and no box is shown.
    if (messageHook_)
        messageHook_(icon, title, text);
    else
        ui::StandardMessageBox(owner)(icon, title, text);
}

void MainWindow::OpenParameterDialog() {
    const bool first = !parameterDialog_;
    if (first) {
        parameterDialog_ = new ui::ParameterDialog(
            *session_,
            [this](auto icon, auto& title, auto& text) {
                // Reads parameterDialog_ when the message is shown, so each message from the
                // dialog is placed over the dialog itself.
                ShowMessageOver(parameterDialog_, icon, title, text);
            },
            this);
        // Before the dialog starts a run, it asks whether the constants refuse the study of that
        // tab. Any refusal message appears over the dialog.
        parameterDialog_->SetRunCheck(
            [this](int tab) { return !ConstantsRefused(StudyOfTab(tab), parameterDialog_); });
        // Connected only on the first opening. A second connection would run RunFromDialog twice
        // for each request.
        connect(parameterDialog_, &ui::ParameterDialog::studyRequested, this,
                &MainWindow::RunFromDialog);
    }
    // The lists shown are the cases of the next run, whatever ran meanwhile.
    parameterDialog_->TakeListedCases();
    // Placed only the first time, so later openings keep the position the user moved the dialog
    // to.
    if (first) ui::PlaceOver(parameterDialog_, this);
    parameterDialog_->show();
    parameterDialog_->raise();
    parameterDialog_->activateWindow();
}

void MainWindow::RunFromDialog(int tab) {
    // Checked again at the run itself. A refusal returns before the status text, the cursor or the
    // charts change.
    if (ConstantsRefused(StudyOfTab(tab), parameterDialog_)) return;
    statusLabel_->setText(QStringLiteral("计算中，请稍候。。。"));
    // One pass, so that the dialog disappears and the caption is painted before the run.
    QCoreApplication::processEvents();
    ShowStudies();
    {
        // The scope ends after RunStudy, so the normal cursor is back before the charts are
        // redrawn.
        BusyPointer busy(this);
        RunStudy(*session_, tab);
    }
    RedrawCharts();
}

void MainWindow::RunFlexural() {
    if (ConstantsRefused(StudyKind::Flexural)) return;
    ShowStudies();
    FlexuralStudy(*session_);
    RedrawCharts();
}

void MainWindow::SaveReport() {
    const std::string text = panes_->Text();
    // An empty report gives no dialog and no message, unlike ExportPdf, which explains why it
    // stops.
    if (text.empty()) return;
    // Default setup: a .txt filter, the suffix txt and the default report name.
    const QString chosen = chooseSaveFile_(SaveDialogSetup{});
    if (chosen.isEmpty()) return;
    // The absolute path with native separators is used both for writing and in the messages, so
    // the user sees exactly where the file went.
    const QString path = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    const QString error = WriteReportFile(path, text);
    if (!error.isEmpty()) {
        showMessage_(QMessageBox::Warning, ui::MessageTitle(),
                     QStringLiteral("文件未能保存于:%1\n%2").arg(path, error));
        return;
    }
    showMessage_(QMessageBox::Information, ui::MessageTitle(),
                 QStringLiteral("文件保存完毕于:") + path);
}

void MainWindow::ShowAbout() {
    // Created once with this window as parent, then only shown and raised again.
    if (!about_) about_ = new AboutWindow(this);
    about_->show();
    about_->raise();
}

void MainWindow::Maximize() {
    showMaximized();
}

void MainWindow::ShowCaseCharts() {
    resultArea_->ShowCaseCharts();
}

void MainWindow::RedrawCharts() {
    // Fixed mapping: chart 0 shows case forces, 1 case displacements, 2 rail-force comparison and
    // 3 pier-force comparison.
    ui::DrawChartGrid(charts_[0], session_->caseForce);
    ui::DrawChartGrid(charts_[1], session_->caseDisplacement);
    ui::DrawChartGrid(charts_[2], session_->compareRailForce);
    ui::DrawChartGrid(charts_[3], session_->comparePierForce);
    for (int i = 0; i < 4; ++i) {
        ui::SetAxisTitles(charts_[i], ui::ChartTitlesOf(i, session_->lastStudy));
        // Only views that are ui::ChartView take a hover format; a plain QChartView gets the axis
        // titles only.
        if (auto* view = qobject_cast<ui::ChartView*>(charts_[i]))
            view->SetHoverFormat(ui::StudyHoverFormat(i, session_->lastStudy));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A modified interaction project is offered for saving first; otherwise
    // closing by any means ends the program at once.
    if (!ConfirmDiscard()) {
        event->ignore();
        return;
    }
    // Open tool windows are hidden before the program quits.
    if (parameterDialog_) parameterDialog_->hide();
    if (about_) about_->hide();
    if (constantsWindow_) constantsWindow_->hide();
    event->accept();
    // Ends the event loop even while other top-level windows still exist.
    QCoreApplication::quit();
}

}  // namespace cwr::app
