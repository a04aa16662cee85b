// The main window driven through its menu: the menu tree, the dialog
// openings, whole studies compared with the command line and with the core,
// the chart views, the two arrangements of the client area, About and exit.
#include "app/main_window.h"

#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QValueAxis>
#include <QtTest>
#include <sstream>
#include <vector>

#include "app/about_window.h"
#include "app/report_panes.h"
#include "cli_app.h"
#include "flexural/flexural_study.h"
#include "studies/run_study.h"
#include "ui/chart_panels.h"
#include "ui/chart_view.h"
#include "ui/parameter_dialog.h"
#include "ui/result_area.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

// Stands in for the running program: the main window with its message box and save chooser swapped
// for recorders, so no modal dialog ever stops a test and each message shown can be checked
// afterwards.
struct Window {
    app::MainWindow main;
    // Each message the window would have shown, in the order shown; a test clears it before an
    // action whose messages it counts.
    std::vector<ShownMessage> messages;
    // Counts how often the window asked for a file name to save to; exitEndsAtOnce expects zero.
    int chooserCalls = 0;
    Window() {
        // Records the icon, title and text in place of showing a box, so a warning or an
        // information note can be told apart by its icon.
        main.setMessageBox(
            [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
                messages.push_back({icon, title, text});
            });
        // Every request for a save target is answered with an empty name after being counted.
        main.setSaveChooser([this](const app::SaveDialogSetup&) {
            ++chooserCalls;
            return QString();
        });
        main.resize(1000, 800);
        // The window is shown and the test waits for it to be exposed, because isVisible checks on
        // its charts and panes are only true once the top-level window is on screen.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    // findChild searches all descendants by objectName, so menu actions are reached by name
    // without walking the menu bar.
    QAction* action(const char* name) {
        return main.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Triggering the action runs its connected slots at once, as picking the menu item does.
    void trigger(const char* name) { action(name)->trigger(); }
    template <typename W>
    W* w(const char* name) {
        return Find<W>(&main, name);
    }
    // The parameter dialog is null until its first opening; startsWithSplashAndHiddenCharts relies
    // on that.
    QWidget* dialog() { return main.parameterDialog(); }
    template <typename W>
    W* d(const char* name) {
        return Find<W>(dialog(), name);
    }
};

// qobject_cast yields null for any series that is not a line series, so the list keeps one entry
// per series in the chart's order.
QList<QLineSeries*> SeriesOf(QChartView* view) {
    QList<QLineSeries*> list;
    for (QAbstractSeries* s : view->chart()->series()) list << qobject_cast<QLineSeries*>(s);
    return list;
}

// The report of the same study run on a fresh session, as the command line keeps it.
std::string CoreReport(const AnalysisState& inputs, int tab) {
    // The sink collects the report lines that Text later joins; the actions are
    // default-constructed, for a session with no window behind it.
    LineReportSink sink;
    WindowActions none;
    Session session(sink, none);
    AnalysisState& s = session.state;
    // Only the study's inputs are copied; everything else in the fresh session keeps its starting
    // value, so the report depends on nothing the window did before.
    s.TotalLength = inputs.TotalLength;
    s.SpanCountList = inputs.SpanCountList;
    s.SpanCountCaseCount = inputs.SpanCountCaseCount;
    s.FixedSpanCount = inputs.FixedSpanCount;
    s.TotalLengthList = inputs.TotalLengthList;
    s.TotalLengthCaseCount = inputs.TotalLengthCaseCount;
    s.LayoutSpanCount = inputs.LayoutSpanCount;
    s.LayoutTotalLength = inputs.LayoutTotalLength;
    s.BearingLayoutLabel = inputs.BearingLayoutLabel;
    s.BearingLayoutChosen = inputs.BearingLayoutChosen;
    // tab 0 is the flexural study; any other value is a study number for RunStudy, e.g. 4 for the
    // bearing layout in the data rows below.
    if (tab == 0)
        FlexuralStudy(session);
    else
        RunStudy(session, tab);
    return sink.Text();
}

// Runs the command line; stdout lines end in '\n', so they are put back to CR LF.
int CliReport(const QStringList& args, std::string& report) {
    // The program name goes first, as argv[0] would be.
    std::vector<std::string> owned{"cwr-bridge-cli"};
    for (const QString& a : args) owned.push_back(a.toStdString());
    // argv is filled only after owned is complete: a later push_back into owned could move its
    // strings and leave earlier c_str pointers dangling.
    std::vector<const char*> argv;
    for (const auto& a : owned) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // What the command line writes to its error stream is not compared.
    const int status = cli::RunCli(int(argv.size()), argv.data(), out, err);
    std::istringstream lines(out.str());
    report.clear();
    // getline strips each '\n', and every line, the last one too, gets "\r\n", so "a\nb" becomes
    // "a\r\nb\r\n".
    for (std::string line; std::getline(lines, line);) report += line + "\r\n";
    return status;
}

// Enters the inputs of a study into the dialog as a user does and presses OK.
void EnterStudy(Window& win, const QString& study) {
    win.trigger("option");
    QVERIFY(win.dialog() && win.dialog()->isVisible());
    auto* tabs = win.d<QTabBar>("TabStrip1");
    // These picks give the cases the command line gets as "--spans 5,3" over a total length of
    // 16000.
    if (study == "span-count") {
        tabs->setCurrentIndex(0);
        Choose(win.d<QComboBox>("C1"), "5");
        QVERIFY(ClickItem(win.d<QListWidget>("C2"), "5"));
        Press(win.d<QPushButton>("Comnext"));
        QVERIFY(ClickItem(win.d<QListWidget>("C2"), "3"));
    } else if (study == "span-length") {
        tabs->setCurrentIndex(1);
        QVERIFY(ClickItem(win.d<QListWidget>("C3"), "4000", true));
        QVERIFY(ClickItem(win.d<QListWidget>("C3"), "1200"));
    } else if (study == "bearing-layout") {
        tabs->setCurrentIndex(3);
        for (const char* name : {"Check1_0", "Check1_1", "Check1_2"}) Tick(win.d<QCheckBox>(name));
    } else if (study == "resistance-law") {
        tabs->setCurrentIndex(2);
    }
    // OK both closes the dialog and runs the study on the tab shown.
    Press(win.d<QPushButton>("Comok"));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void menuTreeAsDesigned();
    void startsWithSplashAndHiddenCharts();
    void openingTakesTheListsShown();
    void studyFromMenuMatchesCoreAndCommandLine_data();
    void studyFromMenuMatchesCoreAndCommandLine();
    void flexuralCommandRunsWithoutDialog();
    void caseChartsHoldOneSeriesPerCase();
    void chartGridDrawnAsSeries();
    void comparisonBeforeAnyStudyShowsNoResult();
    void eachRunShowsItsOwnSeriesOnly();
    void comparisonTooltipNamesTheCaseKey();
    void axesNameWhatTheyHold_data();
    void tickLabelsReadableAtDefaultAndMinimumSize_data();
    void tickLabelsReadableAtDefaultAndMinimumSize();
    void axesNameWhatTheyHold();
    void keepsAUsableMinimumSize();
    void stackedHeights_data();
    void stackedHeights();
    void viewsKeepProportionsOnResize();
    void aboutWindowCloseLabel();
    void exitEndsAtOnce();
};

// Checks the four top menus by object name and caption, and each item as "objectName=text", with a
// separator given by its object name alone.
void MainWindowTest::menuTreeAsDesigned() {
    Window win;
    QCOMPARE(win.main.windowTitle(), QStringLiteral("主程序"));
    QCOMPARE(win.main.objectName(), QStringLiteral("Frmmain"));
    struct Menu {
        const char* name;
        QString caption;
        QStringList items;  // objectName=caption, or objectName for a separator
    };
    Menu menus[] = {
        {"file",
         "文件(&F)",
         {"compute=伸缩力计算(&C)", "line", "mnunao=挠曲力计算(&N)", "line4", "save=保存结果(&S)",
          "exportCharts=导出图表...", "exportPdf=导出PDF报告...", "line11", "exit=结束(&E)"}},
        {"diao",
         "调试(&D)",
         {"option=参数测试(&O)", "munthan=最大伸缩力比较(&B)", "constants=计算常数"}},
        {"interaction",
         "线桥相互作用(&I)",
         {"newProject=新建工程", "openProject=打开工程...", "saveProject=保存工程",
          "saveProjectAs=工程另存为...", "recentLine", "computeLine", "computeInteraction=计算",
          "showWorkbench=返回工作台", "exportLine", "exportInteractionPdf=导出PDF报告...",
          "exportInteractionCsv=导出结果(CSV)..."}},
        {"help", "帮助(&H)", {"about=关于(&A)", "examplesMenu=示例工程"}},
    };
#ifdef CWR_HAVE_XLSX
    // Only a build with the Excel writer has the workbook export; it comes last in the interaction
    // menu.
    menus[2].items << "exportInteractionXlsx=导出Excel...";
#endif
    const auto top = win.main.menuBar()->actions();
    QCOMPARE(top.size(), 4);
    for (int m = 0; m < 4; ++m) {
        QMenu* menu = top[m]->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString::fromLatin1(menus[m].name));
        QCOMPARE(menu->title(), menus[m].caption);
        QStringList items;
        // The rule reads: an action has a shortcut exactly when it sits in menu 2 (interaction),
        // is not a separator and is not a recent entry.
        for (QAction* a : menu->actions()) {
            // The studies' commands have no keys; the workbench's have a desktop's usual ones.
            QVERIFY2(a->shortcut().isEmpty() ==
                         (m != 2 || a->isSeparator() || a->objectName().startsWith("recent")),
                     qPrintable(a->text()));
            // The recent projects come and go with the user's files.
            if (a->objectName().startsWith(QStringLiteral("recent")) && !a->isSeparator()) continue;
            items << (a->isSeparator() ? a->objectName() : a->objectName() + "=" + a->text());
        }
        QCOMPARE(items, menus[m].items);
    }
}

void MainWindowTest::startsWithSplashAndHiddenCharts() {
    Window win;
    QVERIFY(win.w<QWidget>("Pic1")->isVisible());
    QCOMPARE(win.w<QLabel>("Label2")->text(), QStringLiteral("桥梁系承载参数变化计算机模拟"));
    QCOMPARE(win.w<QLabel>("Lab")->text(), QStringLiteral("VELMOR制作"));
    for (const char* name : {"MSChart1", "MSChart2", "MSChart3", "MSChart4"})
        QVERIFY(win.w<QChartView>(name)->isHidden());
    QVERIFY(win.w<QWidget>("Picout")->isHidden());
    QVERIFY(win.main.parameterDialog() == nullptr);  // created at its first opening
    QVERIFY(win.w<QPlainTextEdit>("Tsend1")->isReadOnly());
    QVERIFY(win.w<QTextEdit>("Tsend")->toPlainText().isEmpty());
}

// What the list boxes show is what the next OK runs: reopening the dialog, or
// a flexural run in between (it takes over the span-count list), changes nothing.
void MainWindowTest::openingTakesTheListsShown() {
    Window win;
    win.trigger("compute");
    QWidget* first = win.dialog();
    QVERIFY(first && first->isVisible());
    QVERIFY(first->windowFlags() & Qt::WindowStaysOnTopHint);
    Choose(win.d<QComboBox>("C1"), "5");
    QVERIFY(ClickItem(win.d<QListWidget>("C2"), "3", true));
    win.d<QTabBar>("TabStrip1")->setCurrentIndex(1);
    QVERIFY(ClickItem(win.d<QListWidget>("C3"), "1200", true));
    // Case counts are kept as doubles, and the lists are read from index 1, as at(1) shows below.
    QCOMPARE(win.main.session().state.SpanCountCaseCount, 1.0);
    QCOMPARE(win.main.session().state.TotalLengthCaseCount, 1.0);
    // A flexural run between openings, which takes over the span-count list.
    win.trigger("mnunao");
    for (const char* command : {"option", "compute"}) {
        win.trigger(command);
        // The same dialog object comes back on each opening, with its lists L2 and L3 still
        // showing the picks.
        QCOMPARE(win.dialog(), first);  // shown again, not created again
        const AnalysisState& s = win.main.session().state;
        QCOMPARE(s.SpanCountCaseCount, 1.0);
        QCOMPARE(s.SpanCountList.at(1), 3.0);
        QCOMPARE(s.TotalLengthCaseCount, 1.0);
        QCOMPARE(s.TotalLengthList.at(1), 1200.0);
        QCOMPARE(Items(win.d<QListWidget>("L2")), QStringList{"3"});
        QCOMPARE(Items(win.d<QListWidget>("L3")), QStringList{"1200"});
    }
    // New picks follow the entries listed.
    win.d<QTabBar>("TabStrip1")->setCurrentIndex(0);
    // A second pick without the extra argument adds to the list: the count goes from 1 to 2 and
    // entry 2 holds 4.
    QVERIFY(ClickItem(win.d<QListWidget>("C2"), "4"));
    QCOMPARE(win.main.session().state.SpanCountCaseCount, 2.0);
    QCOMPARE(win.main.session().state.SpanCountList.at(2), 4.0);
    // The flexural run while the dialog is open does not change what OK runs.
    win.trigger("mnunao");
    Press(win.d<QPushButton>("Comok"));
    // OK runs the span-count study on the listed entries, 3 and 4, even after the flexural run.
    QCOMPARE(win.main.session().lastStudy, StudyKind::SpanCount);
    QCOMPARE(win.main.session().state.SpanCountCaseCount, 2.0);
    QCOMPARE(win.main.session().state.CaseKey.at(1), 3.0);
    QCOMPARE(win.main.session().state.CaseKey.at(2), 4.0);
}

void MainWindowTest::studyFromMenuMatchesCoreAndCommandLine_data() {
    QTest::addColumn<QString>("study");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("cliArgs");
    // tab is the study number handed to CoreReport, not the dialog's tab index: span count 1, span
    // length 2, resistance law 3, bearing layout 4.
    QTest::newRow("span count") << "span-count" << 1
                                << QStringList{"span-count", "--total-length", "16000", "--spans",
                                               "5,3"};
    QTest::newRow("span length") << "span-length" << 2
                                 << QStringList{"span-length", "--span-count", "5",
                                                "--total-lengths", "4000,1200"};
    QTest::newRow("bearing layout")
        << "bearing-layout" << 4
        << QStringList{"bearing-layout", "--total-length", "3200", "--layouts", "1,2,3"};
    QTest::newRow("resistance law") << "resistance-law" << 3 << QStringList{"resistance-law"};
}

void MainWindowTest::studyFromMenuMatchesCoreAndCommandLine() {
    QFETCH(QString, study);
    QFETCH(int, tab);
    QFETCH(QStringList, cliArgs);
    Window win;
    EnterStudy(win, study);
    // After OK the dialog is hidden and the study has already run, since the report is read
    // straight away.
    QVERIFY(win.dialog()->isHidden());
    QCOMPARE(win.w<QLabel>("Lab")->text(), QStringLiteral("计算中，请稍候。。。"));
    // The busy pointer shown while computing is back to the arrow once the run returns.
    QCOMPARE(win.main.cursor().shape(), Qt::ArrowCursor);  // busy pointer restored
    const std::string gui = win.main.reportPanes().Text();
    // Both report panes hold the same text.
    QCOMPARE(win.w<QPlainTextEdit>("Tsend1")->toPlainText(),
             win.w<QTextEdit>("Tsend")->toPlainText());
    // The report built from the window's own session state must match a fresh core run byte for
    // byte.
    QCOMPARE(QString::fromStdString(gui),
             QString::fromStdString(CoreReport(win.main.session().state, tab)));
    std::string cli;
    const int status = CliReport(cliArgs, cli);
    // Exit status 0 and 3 both count as a finished study; any other code fails the row.
    QVERIFY2(status == 0 || status == 3, "the command line refused the study");
    // The command line gets its inputs only from the arguments, so this compares the dialog's
    // entry path with an independent one.
    QCOMPARE(QString::fromStdString(gui), QString::fromStdString(cli));
}

void MainWindowTest::flexuralCommandRunsWithoutDialog() {
    Window win;
    win.trigger("mnunao");
    // The flexural command runs without creating the dialog, and the label keeps the credit line
    // shown at start.
    QVERIFY(win.main.parameterDialog() == nullptr);
    QCOMPARE(win.w<QLabel>("Lab")->text(), QStringLiteral("VELMOR制作"));
    const std::string gui = win.main.reportPanes().Text();
    std::string cli;
    const int status = CliReport({"flexural"}, cli);
    QVERIFY(status == 0 || status == 3);
    QCOMPARE(QString::fromStdString(gui), QString::fromStdString(cli));
    QCOMPARE(QString::fromStdString(gui),
             QString::fromStdString(CoreReport(win.main.session().state, 0)));
    // After the run the first case chart replaces the splash.
    QVERIFY(win.w<QChartView>("MSChart1")->isVisible());
}

void MainWindowTest::caseChartsHoldOneSeriesPerCase() {
    Window win;
    EnterStudy(win, "span-count");  // 3 and 5 spans
    const auto force = SeriesOf(win.w<QChartView>("MSChart1"));
    const auto disp = SeriesOf(win.w<QChartView>("MSChart2"));
    // One series per case in each case chart: two for 3 and 5 spans.
    QCOMPARE(force.size(), 2);
    QCOMPARE(disp.size(), 2);
    // 20 points per span and 21 more: the far ends of the extension zones and the nodes.
    QCOMPARE(force[0]->count(), 81);
    // By the 20-per-span-plus-21 rule: 3 spans give 81 points, 5 spans give 121.
    QCOMPARE(force[1]->count(), 121);
    QCOMPARE(disp[1]->count(), 121);
    // Series are ordered by case value, 3 before 5, although 5 was picked first.
    QCOMPARE(force[0]->name(), QStringLiteral("3"));
    QCOMPARE(force[1]->name(), QStringLiteral("5"));
    const auto compare = SeriesOf(win.w<QChartView>("MSChart3"));
    QCOMPARE(compare.size(), 1);
    // The comparison chart holds one series with a point per case, its x the span count.
    QCOMPARE(compare[0]->count(), 2);
    QCOMPARE(compare[0]->at(0).x(), 3.0);
    QCOMPARE(compare[0]->at(1).x(), 5.0);
    QVERIFY(win.w<QChartView>("MSChart1")->isVisible());
    QVERIFY(win.w<QWidget>("Picout")->isVisible());
    QVERIFY(win.w<QWidget>("Pic1")->isHidden());
}

void MainWindowTest::chartGridDrawnAsSeries() {
    ChartGrid grid;
    // The grid is addressed from 1; columns pair up as x and y, columns 1–2 forming series "2" and
    // columns 3–4 series "4".
    grid.SetRowCount(4);
    grid.SetColumnCount(4);
    const char* cells[4][4] = {{"0", "10", "0", "-1"},
                               {"100", "30", "50", "-2"},
                               {"200", "20", "", ""},
                               {"", "", "75", "x"}};
    for (int r = 1; r <= 4; ++r) {
        grid.SetRow(r);
        for (int c = 1; c <= 4; ++c) {
            grid.SetColumn(c);
            grid.SetData(cells[r - 1][c - 1]);
            grid.SetColumnLabel(c <= 2 ? "2" : "4");
        }
    }
    QChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartGrid(view, grid);
    const auto series = SeriesOf(view);
    QCOMPARE(series.size(), 2);
    QCOMPARE(series[0]->count(), 3);
    // Series "2" keeps rows 1–3 (row 4 is empty); series "4" keeps (0,-1) and (50,-2), losing row
    // 3 to empty cells and row 4 to "x".
    QCOMPARE(series[1]->count(), 2);  // an empty or non-numeric cell drops its row
    QCOMPARE(series[0]->name(), QStringLiteral("2"));
    QCOMPARE(series[1]->at(1), QPointF(50, -2));
    auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).first());
    auto* y = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).first());
    // The axes span all kept points: x from 0 to 200, y from -2 to 30.
    QVERIFY(x->min() <= 0 && x->max() >= 200);
    QVERIFY(y->min() <= -2 && y->max() >= 30);
    QCOMPARE(view->chart()->title(), QStringLiteral("伸缩力  "));
    QCOMPARE(x->titleText(), QStringLiteral("位置(cm，以左延伸为起始点)"));
    QCOMPARE(y->titleText(), QStringLiteral("单位：牛顿"));
    // The view was made without a parent, so the test deletes it.
    delete view;
}

void MainWindowTest::comparisonBeforeAnyStudyShowsNoResult() {
    Window win;
    // The comparison command before any study shows its two charts over the splash rather than in
    // place of it.
    win.trigger("munthan");
    auto* upper = win.w<ui::ChartView>("MSChart3");
    auto* lower = win.w<ui::ChartView>("MSChart4");
    QVERIFY(upper->isVisible() && lower->isVisible());
    QVERIFY(win.w<QChartView>("MSChart1")->isHidden());
    QVERIFY(win.w<QWidget>("Pic1")->isVisible());  // the splash area stays
    QCOMPARE(upper->geometry().top(), 0);
    // QRect::bottom is top plus height minus one, so +1 means the lower chart starts right under
    // the upper one.
    QCOMPARE(lower->geometry().top(), upper->geometry().bottom() + 1);
    for (ui::ChartView* view : {upper, lower}) {
        QVERIFY(SeriesOf(view).isEmpty());  // no sample lines taken for results
        QVERIFY(view->EmptyNoteShown());
    }
    QCOMPARE(upper->chart()->title(), QStringLiteral("钢轨伸缩力"));
    QCOMPARE(lower->chart()->title(), QStringLiteral("墩台伸缩力"));
    // An empty run shows no result either.
    win.trigger("option");
    // OK with nothing picked runs an empty study, which leaves the force chart empty with its note
    // shown.
    Press(win.d<QPushButton>("Comok"));
    QVERIFY(SeriesOf(win.w<QChartView>("MSChart1")).isEmpty());
    QVERIFY(win.w<ui::ChartView>("MSChart1")->EmptyNoteShown());
    // A study afterwards leaves only the case charts visible, with their results.
    EnterStudy(win, "span-count");
    // A real study hides the comparison charts again and shows the two case charts with data.
    QVERIFY(upper->isHidden() && lower->isHidden());
    QVERIFY(win.w<QChartView>("MSChart1")->isVisible());
    QVERIFY(win.w<QChartView>("MSChart2")->isVisible());
    QVERIFY(!win.w<ui::ChartView>("MSChart1")->EmptyNoteShown());
    QVERIFY(!upper->EmptyNoteShown());
}

// A run's charts hold that run's series only, labelled as its cases.
void MainWindowTest::eachRunShowsItsOwnSeriesOnly() {
    Window win;
    auto names = [&win](const char* chart) {
        QStringList list;
        for (QLineSeries* series : SeriesOf(win.w<QChartView>(chart))) list << series->name();
        return list;
    };
    EnterStudy(win, "span-length");
    // Case series are named in ascending order, "1200" before "4000", though 4000 was entered
    // first.
    QCOMPARE(names("MSChart1"), (QStringList{"1200", "4000"}));
    // The comparison chart for span lengths holds a single unnamed series.
    QCOMPARE(names("MSChart3"), QStringList{""});
    EnterStudy(win, "resistance-law");
    for (const char* chart : {"MSChart1", "MSChart2"}) {
        // The resistance-law run draws one unnamed series per chart, with the legend hidden.
        QCOMPARE(names(chart), QStringList{""});
        QVERIFY(!win.w<QChartView>(chart)->chart()->legend()->isVisible());
    }
    // Switching study drops the earlier study's comparison series.
    QVERIFY2(names("MSChart3").isEmpty(), "no span-length cases after another study");
    win.trigger("option");
    win.d<QTabBar>("TabStrip1")->setCurrentIndex(3);
    // The ticks here are made on top of what the dialog still holds from before; the result is two
    // layouts.
    for (const char* name : {"Check1_1", "Check1_2"}) Tick(win.d<QCheckBox>(name));
    Press(win.d<QPushButton>("Comok"));
    for (const char* chart : {"MSChart1", "MSChart2"}) {
        QCOMPARE(names(chart), (QStringList{"A--OO--A", "O--AA--O"}));
        for (QLineSeries* series : SeriesOf(win.w<QChartView>(chart)))
            QCOMPARE(series->count(), 61);
    }
}

// The comparison charts' tooltip names the X value by what it is.
void MainWindowTest::comparisonTooltipNamesTheCaseKey() {
    Window win;
    EnterStudy(win, "span-count");
    win.trigger("munthan");
    auto* upper = win.w<ui::ChartView>("MSChart3");
    // Processing events lets the chart lay itself out, so point-to-pixel mapping is correct.
    QCoreApplication::processEvents();
    QLineSeries* series = SeriesOf(upper).at(0);
    // The data point is mapped to chart, scene and view coordinates in turn, and the hover text is
    // asked for at that pixel.
    const QPointF at = upper->chart()->mapToPosition(series->at(0), series);
    const QString tip = upper->ShowHoverAt(upper->mapFromScene(upper->chart()->mapToScene(at)));
    // On the span-count comparison the first tooltip line names the case key, here 3 spans.
    QVERIFY2(tip.startsWith(QStringLiteral("跨数：3\n")), qPrintable(tip));
    auto* force = win.w<ui::ChartView>("MSChart1");
    win.main.ShowCaseCharts();
    QCoreApplication::processEvents();
    QLineSeries* line = SeriesOf(force).at(0);
    const QPointF start = force->chart()->mapToPosition(line->at(0), line);
    QVERIFY(force->ShowHoverAt(force->mapFromScene(force->chart()->mapToScene(start)))
                .contains(QStringLiteral("位置：0")));
    win.trigger("mnunao");
    win.trigger("munthan");
    QCoreApplication::processEvents();
    series = SeriesOf(upper).at(0);
    // With a single case the point itself is drawn, since one point makes no visible line.
    QVERIFY(series->pointsVisible());  // one case: its point is shown
    const QPointF one = upper->chart()->mapToPosition(series->at(0), series);
    // After a flexural run the same chart names its x value as the span length acted on, starting
    // with 145.
    QVERIFY(upper->ShowHoverAt(upper->mapFromScene(upper->chart()->mapToScene(one)))
                .startsWith(QStringLiteral("作用跨长：145")));
}

// Each axis is titled by what it holds; the pier-force chart holds the
// summary's force in N, only the flexural displacement is scaled (1/1000000 cm).
void MainWindowTest::axesNameWhatTheyHold_data() {
    QTest::addColumn<QString>("study");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pierUnit");
    // Scale multiplies the expected pier values: 1 for forces in N, 1e6 for the flexural
    // displacement.
    QTest::addColumn<double>("scale");
    QTest::newRow("span-count") << "span-count"
                                << "跨数"
                                << "单位：牛顿" << 1.0;
    QTest::newRow("span-length") << "span-length"
                                 << "跨度(cm)"
                                 << "单位：牛顿" << 1.0;
    QTest::newRow("flexural") << "flexural"
                              << "作用跨长(cm)"
                              << "单位：1/1000000CM" << 1e6;
}

void MainWindowTest::axesNameWhatTheyHold() {
    QFETCH(QString, study);
    QFETCH(QString, key);
    QFETCH(QString, pierUnit);
    QFETCH(double, scale);
    Window win;
    if (study == "flexural")
        win.trigger("mnunao");
    else
        EnterStudy(win, study);
    const auto title = [&](const char* chart, Qt::Orientation o) {
        return win.w<QChartView>(chart)->chart()->axes(o).first()->titleText();
    };
    for (const char* chart : {"MSChart1", "MSChart2"})
        QCOMPARE(title(chart, Qt::Horizontal), QStringLiteral("位置(cm，以左延伸为起始点)"));
    QCOMPARE(title("MSChart3", Qt::Horizontal), key);
    QCOMPARE(title("MSChart4", Qt::Horizontal), key);
    QCOMPARE(title("MSChart3", Qt::Vertical), QStringLiteral("单位：牛顿"));
    QCOMPARE(title("MSChart4", Qt::Vertical), pierUnit);
    const AnalysisState& s = win.main.session().state;
    const auto pier = SeriesOf(win.w<QChartView>("MSChart4"));
    QCOMPARE(pier.size(), 1);
    QVERIFY(pier[0]->count() >= 1);
    for (int i = 0; i < pier[0]->count(); ++i) {
        // Case values are stored from index 1, so chart point i compares with entry i+1.
        const double expected = s.CaseSecondValue.at(size_t(i) + 1) * scale;
        // Relative tolerance 1e-6 with an absolute 1e-9 floor, so an expected value of zero still
        // passes.
        QVERIFY2(qAbs(pier[0]->at(i).y() - expected) <= 1e-6 * qAbs(expected) + 1e-9,
                 qPrintable(QString::number(pier[0]->at(i).y())));
    }
}

void MainWindowTest::tickLabelsReadableAtDefaultAndMinimumSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << QSize(1000, 750);
    QTest::newRow("minimum") << app::MainWindow::kMinimumSize;
}

void MainWindowTest::tickLabelsReadableAtDefaultAndMinimumSize() {
    QFETCH(QSize, size);
    Window win;
    win.main.resize(size);
    EnterStudy(win, "span-count");
    const auto check = [&](const char* name) {
        QCoreApplication::processEvents();
        auto* view = win.w<QChartView>(name);
        QVERIFY(view->isVisible());
        // No tick or title text may be shortened with an ellipsis; on failure every shown text is
        // printed.
        QVERIFY2(ElidedTexts(view, false).isEmpty(), qPrintable(ShownTexts(view).join(' ')));
        // Numeric labels are counted by the pattern: an optional minus, a digit, then digits,
        // commas or dots, e.g. "-1,200.5"; at least six must be shown.
        const auto numbers = ShownTexts(view).filter(QRegularExpression("^-?[0-9][0-9,.]*$"));
        QVERIFY2(numbers.size() >= 6, qPrintable(ShownTexts(view).join(' ')));
    };
    check("MSChart1");
    check("MSChart2");
    win.trigger("munthan");
    check("MSChart3");
    check("MSChart4");
}

void MainWindowTest::keepsAUsableMinimumSize() {
    Window win;
    win.main.resize(640, 480);
    // Asking for 640×480 is held back by the minimum size, leaving at least 800×680.
    QVERIFY(win.main.width() >= 800 && win.main.height() >= 680);
    QCOMPARE(win.main.minimumSize(), app::MainWindow::kMinimumSize);
}

void MainWindowTest::stackedHeights_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("bottom");
    // Each row sums to the height given: 300+330+270 = 900, 333+367+300 = 1000; the rows fit a
    // third on top rounded down, three tenths at the bottom and the rest in the middle.
    QTest::newRow("900") << 900 << 300 << 330 << 270;
    QTest::newRow("600") << 600 << 200 << 220 << 180;
    QTest::newRow("1000") << 1000 << 333 << 367 << 300;
    // Zero height gives three zero slots.
    QTest::newRow("0") << 0 << 0 << 0 << 0;
}

void MainWindowTest::stackedHeights() {
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, middle);
    QFETCH(int, bottom);
    const ui::StackedHeights h = ui::StackedHeightsFor(height);
    QCOMPARE(h.top, top);
    QCOMPARE(h.middle, middle);
    QCOMPARE(h.bottom, bottom);
}

void MainWindowTest::viewsKeepProportionsOnResize() {
    Window win;
    auto* area = win.w<ui::ResultArea>("ResultArea");
    win.main.ShowCaseCharts();
    for (int height : {900, 690}) {
        // The window is resized so that the result area alone gets the target height, adding what
        // the rest of the window takes.
        win.main.resize(1000, height + win.main.height() - area->height());
        QCOMPARE(area->height(), height);
        const ui::StackedHeights h = ui::StackedHeightsFor(height);
        // Charts stack top to bottom: force chart, displacement chart, then the Picout area in the
        // bottom slot.
        QCOMPARE(win.w<QWidget>("MSChart1")->geometry(), QRect(0, 0, area->width(), h.top));
        QCOMPARE(win.w<QWidget>("MSChart2")->geometry(), QRect(0, h.top, area->width(), h.middle));
        QCOMPARE(win.w<QWidget>("Picout")->geometry(),
                 QRect(0, h.top + h.middle, area->width(), h.bottom));
    }
    // After the 690 row, the top slot is 230 high and the middle one 253.
    QCOMPARE(win.w<QWidget>("MSChart2")->geometry().top(), 230);
    win.trigger("munthan");
    // The comparison charts take the same top and middle slots, so Picout stays at 230+253 = 483.
    QCOMPARE(win.w<QWidget>("MSChart3")->geometry(), QRect(0, 0, area->width(), 230));
    QCOMPARE(win.w<QWidget>("MSChart4")->geometry(), QRect(0, 230, area->width(), 253));
    QCOMPARE(win.w<QWidget>("Picout")->geometry().top(), 483);
    QVERIFY(win.w<QWidget>("Picout")->isVisible());
}

void MainWindowTest::aboutWindowCloseLabel() {
    Window win;
    win.trigger("about");
    app::AboutWindow* about = win.main.aboutWindow();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("               VELMOR"));
    QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Find<QLabel>(about, "Thanks")->text(),
             QStringLiteral("    衷心感谢你使用本软件，有不完善之处请你多包涵！"));
    QCOMPARE(Find<QLabel>(about, "Date")->text(), QStringLiteral("2001.4.1"));
    auto* close = Find<app::CloseLabel>(about, "CloseLabel");
    QCOMPARE(close->text(), QStringLiteral("关闭"));
    auto colours = [close] {
        return std::make_pair(close->palette().color(QPalette::WindowText),
                              close->palette().color(QPalette::Window));
    };
    // At rest the close label is green on pale yellow.
    QCOMPARE(colours(), std::make_pair(QColor(0, 128, 0), QColor(255, 255, 192)));
    QTest::mouseMove(close);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), close->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(close, &enter);
    // Entering the label turns it purple on pale cyan.
    QCOMPARE(colours(), std::make_pair(QColor(128, 0, 128), QColor(192, 255, 255)));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), about->mapToGlobal(QPointF(1, 1)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // A mouse move over the About window itself, outside the label, restores the resting colours.
    QCoreApplication::sendEvent(about, &move);
    QCOMPARE(colours(), std::make_pair(QColor(0, 128, 0), QColor(255, 255, 192)));
    QTest::mouseClick(close, Qt::LeftButton);
    // Clicking the label hides the window, and the next About shows that same object again.
    QVERIFY(about->isHidden());
    win.trigger("about");
    QCOMPARE(win.main.aboutWindow(), about);
    QVERIFY(about->isVisible());
}

void MainWindowTest::exitEndsAtOnce() {
    Window win;
    win.trigger("compute");
    win.trigger("about");
    // Exit with the dialog and About window open hides all three at once.
    win.trigger("exit");
    QVERIFY(win.main.isHidden());
    QVERIFY(win.dialog()->isHidden());
    QVERIFY(win.main.aboutWindow()->isHidden());
    // No save target is asked for on exit.
    QCOMPARE(win.chooserCalls, 0);  // nothing is saved
}

// Creates the application object and runs every private slot in the order declared.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
