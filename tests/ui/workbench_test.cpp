// The interaction workbench driven through the main window's menu and its real
// widgets: the menu and the examples, the span table and the picture, invalid
// input blocking the run, the live recompute showing only the last edit's
// results, save and open byte for byte, the unsaved-changes question, undo and
// redo, the title and the way back from the studies, and the exports compared
// with the command line's. The charts and checks: workbench_charts_test.
#include "ui/workbench.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <algorithm>

#include "app/main_window.h"
#include "cli_app.h"
#include "interaction/io/project_file.h"
#include "interaction/output/interaction_report.h"
#include "ui/bridge_view.h"
#include "ui/project_form.h"
#include "ui_test_support.h"
#include "workbench_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

class WorkbenchTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void menuOrderAndExamples();
    void spanTableChangesDrawingAndResults();
    void invalidValueBlocksTheRunAndSaysWhy();
    void onlyTheLastEditsResultsAreShown();
    void cancelStopsTheCompleteAnalysis();
    void saveAndOpenAreByteIdentical();
    void unsavedChangesAreAskedAbout();
    void undoAndRedoEveryEdit();
    void titleNamesTheViewAndReturnsWithoutComputing();
    void exportsEqualTheCommandLines();
    void aNewProjectSaysWhyItsRailBreakGapFails();

  private:
    QTemporaryDir dir_;
};

void WorkbenchTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // The recent projects go to a scratch folder, not the user's settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
    QCoreApplication::setOrganizationName("cwr-bridge-test");
}

void WorkbenchTest::menuOrderAndExamples() {
    Window win;
    QStringList top;
    for (QAction* a : win.main.menuBar()->actions()) top << a->text();
    QCOMPARE(top, QStringList({"文件(&F)", "调试(&D)", "线桥相互作用(&I)", "帮助(&H)"}));
    auto* menu = win.w<QMenu>("interaction");
    QStringList shown;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) shown << a->text();
    QStringList expected{"新建工程", "打开工程...", "保存工程",       "工程另存为...",
                         "计算",     "返回工作台",  "导出PDF报告...", "导出结果(CSV)..."};
    QStringList expectedKeys{"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S",
                             "F5",     "F6",     "Ctrl+P", "Ctrl+Shift+E"};
#ifdef CWR_HAVE_XLSX
    expected << "导出Excel...";
    expectedKeys << "Ctrl+Shift+X";
#endif
    QCOMPARE(shown, expected);
    // Each has its key.
    QStringList keys;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) keys << a->shortcut().toString();
    QCOMPARE(keys, expectedKeys);
    auto* examples = win.w<QMenu>("examples");
    QCOMPARE(examples->actions().size(), 9);
    QCOMPARE(win.w<QAction>("example:continuous-40-64-40m-two-trains.json")->text(),
             QStringLiteral("连续梁 40+64+40 m, LM71 与 SW/0 两种列车, 冬季冻结道床"));
    // Named by their titles, not their file names.
    QCOMPARE(win.w<QAction>("example:three-spans-24-32-24m.json")->text(),
             QStringLiteral("三跨简支梁 24+32+24 m, 弹性桥墩"));
    QVERIFY(win.main.windowTitle() == QStringLiteral("主程序"));
    win.trigger("example:three-spans-24-32-24m.json");
    QVERIFY(win.wb() && win.wb()->isVisible());
    QCOMPARE(win.main.windowTitle(), QStringLiteral("主程序 - three-spans-24-32-24m[*]"));
    QVERIFY(!win.main.isWindowModified());
    QCOMPARE(win.wb()->project().decks.size(), size_t(3));
    // An example opens as a copy: saving asks for a name rather than writing over it.
    QVERIFY(win.wb()->path().isEmpty());
    // Opened files are remembered, most recent first, five at most.
    for (const char* name : {"single-span-24m.json", "continuous-40-64-40m.json"}) {
        const QString copy = dir_.filePath(QString::fromLatin1(name));
        QFile::copy(Example(name), copy);
        QVERIFY(win.main.OpenProjectFile(copy));
    }
    auto* recent = win.main.findChild<QAction*>("recent0");
    QVERIFY(recent->isVisible());
    QCOMPARE(recent->text(), QStringLiteral("&1 continuous-40-64-40m.json"));
    QCOMPARE(win.main.findChild<QAction*>("recent1")->data().toString(),
             dir_.filePath("single-span-24m.json"));
}

void WorkbenchTest::spanTableChangesDrawingAndResults() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("three-spans-24-32-24m.json"), true));
    QVERIFY(win.WaitFull());
    // The status line counts the train cases as the report does.
    QString count;
    for (const auto& line : win.wb()->FullResults()->report) {
        const auto m = QRegularExpression(QStringLiteral("列车工况 \\d+ \\(每季\\)"))
                           .match(QString::fromStdString(line));
        if (m.hasMatch()) count = m.captured();
    }
    QVERIFY(!count.isEmpty());
    QVERIFY2(win.w<QLabel>("runStatus")->text().contains(count),
             qPrintable(win.w<QLabel>("runStatus")->text()));
    auto* view = win.w<ui::BridgeView>("bridgeView");
    QCOMPARE(view->Layout().decks.size(), size_t(3));
    QCOMPARE(view->Layout().bearings.size(), size_t(6));
    auto ratio = [view] {
        return view->Layout().decks[1].width() / view->Layout().decks[0].width();
    };
    const double middle = ratio();
    auto* decks = win.w<QTableWidget>("deckTable");
    // The middle deck becomes a continuous girder over two spans: one bearing and one pier more.
    EditCell(decks, 1, 1, "32+32");
    QCOMPARE(view->Layout().bearings.size(), size_t(7));
    QVERIFY(ratio() > middle * 1.9);  // drawn to scale: twice as long beside its neighbour
    QCOMPARE(win.w<QTableWidget>("supportTable")->rowCount(), 5);
    QCOMPARE(decks->item(1, 2)->text(), QStringLiteral("固-活-活"));
    QVERIFY(win.WaitFull());
    const auto out = win.wb()->FullResults();
    QCOMPARE(out->results.supportX.size(), size_t(5));
    QCOMPARE(out->project.decks[1].spans, std::vector<double>({32, 32}));
    auto* bars = qobject_cast<QBarSeries*>(
        win.w<QChartView>("interactionReactions")->chart()->series().first());
    QVERIFY(bars);
    QCOMPARE(bars->barSets().first()->count(), 5);
    // A bearing made fixed is drawn as a triangle.
    EditCell(decks, 1, 2, "固-活-固");
    QVERIFY(view->Layout().bearings[5].fixed);
    // Adding and removing decks keeps the supports in step.
    Press(win.w<QPushButton>("addDeck"));
    QCOMPARE(win.wb()->project().decks.size(), size_t(4));
    QCOMPARE(win.wb()->project().supports.size(), size_t(6));
    QVERIFY(interaction::CheckProject(win.wb()->project()).empty());
    decks->setCurrentCell(0, 0);
    Press(win.w<QPushButton>("removeDeck"));
    QCOMPARE(win.wb()->project().decks.size(), size_t(3));
    QCOMPARE(win.wb()->project().supports.size(), size_t(5));
    QVERIFY(interaction::CheckProject(win.wb()->project()).empty());
    // The names stay apart however decks come and go: with D1 gone a new deck
    // is no second D4, and a deck copied twice gives two names.
    Press(win.w<QPushButton>("addDeck"));
    for (int k = 0; k < 2; ++k) {
        decks->setCurrentCell(0, 0);
        Press(win.w<QPushButton>("duplicateDeck"));
    }
    QCOMPARE(win.wb()->project().decks.size(), size_t(6));
    const auto issues = interaction::CheckProject(win.wb()->project());
    QVERIFY2(issues.empty(), issues.empty() ? "" : issues.front().key.c_str());
}

void WorkbenchTest::invalidValueBlocksTheRunAndSaysWhy() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("single-span-24m.json"), true));
    QVERIFY(win.WaitFull());
    auto* decks = win.w<QTableWidget>("deckTable");
    auto* status = win.w<QLabel>("runStatus");
    struct Case {
        const char* what;
        std::function<void()> enter;
        QString box;     // what the status names
        QString reason;  // and why
    };
    const Case cases[] = {
        {"span too short", [&] { EditCell(decks, 0, 1, "0.2"); }, "跨度", "0.5..500 m"},
        {"no number", [&] { Type(win.w<QLineEdit>("railArea"), "abc"); }, "钢轨面积", "不是数值"},
        {"negative braking", [&] { Type(win.w<QLineEdit>("braking"), "-5"); }, "制动力",
         "应为 不小于 0 的力 (kN/m)"},
        {"rail centroid too high", [&] { Type(win.w<QLineEdit>("railOffset"), "9"); }, "钢轨形心",
         "0..5 m"},
    };
    for (const Case& c : cases) {
        c.enter();
        QVERIFY2(win.wb()->Blocker().contains(c.box), c.what);
        QVERIFY2(win.wb()->Blocker().contains(c.reason), qPrintable(win.wb()->Blocker()));
        QVERIFY(status->text().contains(QStringLiteral("输入有误")));
        // The report tab says why it is empty, not nothing.
        QVERIFY(win.w<QPlainTextEdit>("interactionReport")->toPlainText().contains(c.box));
        QVERIFY(!win.wb()->runner()->Busy());
        QVERIFY(!win.wb()->ShownResults());
        QVERIFY(win.w<QChartView>("interactionStress")->chart()->series().isEmpty());
        QTest::qWait(50);  // nothing arrives later either
        QVERIFY(!win.wb()->ShownResults());
        win.trigger("undo");
        if (QString(c.what) == "no number") Type(win.w<QLineEdit>("railArea"), "153.4");
        QVERIFY2(win.wb()->Blocker().isEmpty(), qPrintable(win.wb()->Blocker()));
        QVERIFY(win.WaitFull());
    }
    // The box itself is marked with the reason.
    EditCell(decks, 0, 1, "600");
    QCOMPARE(decks->item(0, 1)->toolTip(), QStringLiteral("应为 跨度的列表, 每跨 0.5..500 m"));
    Type(win.w<QLineEdit>("traction"), "-1");
    QVERIFY(win.w<QLineEdit>("traction")->styleSheet().contains(QStringLiteral("red")));
    QVERIFY(win.w<QLineEdit>("traction")->toolTip().contains(QStringLiteral("不小于 0")));
    // A refused file is named in Chinese, with its line and key.
    const QString broken = dir_.filePath("broken.json");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "{\n  \"format\": \"cwr-bridge-interaction\",\n  \"version\": 1,\n  \"decks\": 3\n}\n");
    file.close();
    win.messages.clear();
    win.wb()->undoStack()->setClean();  // nothing to ask about before opening
    QVERIFY(!win.main.OpenProjectFile(broken));
    QCOMPARE(int(win.messages.size()), 1);
    QVERIFY2(win.messages[0].text.endsWith(QStringLiteral("第 4 行: /decks: 应为 梁的列表")),
             qPrintable(win.messages[0].text));
    // A deck of several tracks opens with its tracks listed, the charts' track
    // selector offered, and nothing said against it.
    win.messages.clear();
    QVERIFY(win.main.OpenProjectFile(Example("ten-spans-32m-double-track.json"), true));
    QVERIFY(win.messages.empty());
    QCOMPARE(interaction::TrackCount(win.wb()->project()), 2);
    QCOMPARE(win.w<QListWidget>("trackList")->count(), 2);
    win.wb()->CancelRun();
}

// Edits in quick succession: every answer shown belongs to the last one, and
// the older runs were stopped rather than run to the end.
void WorkbenchTest::onlyTheLastEditsResultsAreShown() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("ten-spans-32m-elastic-piers.json"), true));
    std::vector<double> shownBraking;
    int complete = 0;
    connect(win.wb(), &ui::Workbench::resultsShown, this, [&](bool quick) {
        shownBraking.push_back(win.wb()->ShownResults()->project.loads.braking);
        complete += quick ? 0 : 1;
    });
    auto* braking = win.w<QLineEdit>("braking");
    for (const char* value : {"10", "15", "18"}) {
        Type(braking, value);
        QTest::qWait(30);  // the older run is well under way when the next edit comes
    }
    Type(braking, "25");
    QVERIFY(win.WaitFull());
    QCOMPARE(win.wb()->FullResults()->project.loads.braking, 25e3);
    QVERIFY(!shownBraking.empty());
    // What came before the last edit may have been shown while it was the last; after it, only its
    // own.
    const auto last = std::find(shownBraking.begin(), shownBraking.end(), 25e3);
    QVERIFY(last != shownBraking.end());
    for (auto it = last; it != shownBraking.end(); ++it) QCOMPARE(*it, 25e3);
    QCOMPARE(win.wb()->ShownResults()->results.cases.size(),
             win.wb()->FullResults()->results.cases.size());
    // No earlier edit's complete analysis was shown: only the last one's.
    QCOMPARE(complete, 1);
}

// The progress bar's cancel button: the complete analysis stops, the quick
// answer stays on the charts and says so, and 计算 starts it again.
void WorkbenchTest::cancelStopsTheCompleteAnalysis() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("ten-spans-32m-elastic-piers.json"), true));
    QVERIFY(QTest::qWaitFor([&] { return win.wb()->ShownResults() != nullptr; }, 30000));
    QVERIFY(win.wb()->ShownResults()->quick);
    auto* cancel = win.w<QPushButton>("cancelRun");
    QVERIFY(cancel->isVisible());
    QVERIFY(win.w<QProgressBar>("runProgress")->isVisible());
    int complete = 0;
    connect(win.wb(), &ui::Workbench::resultsShown, this, [&](bool quick) { complete += !quick; });
    Press(cancel);
    QVERIFY(!win.wb()->runner()->Busy());
    QVERIFY(win.w<QLabel>("runStatus")->text().contains(QStringLiteral("已取消")));
    QVERIFY(!cancel->isVisible());
    QTest::qWait(300);
    QCOMPARE(complete, 0);
    QVERIFY(!win.wb()->FullResults());
    QVERIFY(win.wb()->ShownResults()->quick);  // the charts keep the quick answer
    // The report no longer says that the complete analysis is on its way.
    const QString report = win.w<QPlainTextEdit>("interactionReport")->toPlainText();
    QVERIFY2(report.contains(QStringLiteral("已取消")), qPrintable(report));
    // An export says that the analysis was cancelled and offers to run it.
    QString question;
    AnswerNextQuestion(QMessageBox::No, &question);
    win.trigger("exportInteractionPdf");
    QVERIFY2(question.contains(QStringLiteral("已取消")), qPrintable(question));
    QVERIFY(!question.contains(QStringLiteral("请等计算完成")));
    QVERIFY(!win.wb()->runner()->Busy());
    QVERIFY(win.messages.empty());
    AnswerNextQuestion(QMessageBox::Yes);
    win.trigger("exportInteractionCsv");
    QVERIFY(win.wb()->runner()->Busy());
    QVERIFY(win.WaitFull());
    QCOMPARE(complete, 1);
    QVERIFY(!win.wb()->RunCancelled());
}

void WorkbenchTest::saveAndOpenAreByteIdentical() {
    Window win;
    const QString path = dir_.filePath("five.json");
    QFile::remove(path);
    QVERIFY(QFile::copy(Example("five-spans-30m-ballastless.json"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const std::string original = Bytes(path);
    QVERIFY(win.main.OpenProjectFile(path));
    // Unchanged: the very bytes it was opened from, though the writer's layout differs.
    QVERIFY(interaction::WriteProject(win.wb()->project()) != original);
    win.trigger("saveProject");
    QCOMPARE(Bytes(path), original);
    QCOMPARE(win.saveDialogs, 0);
    // Changed: the canonical writer's text, which opens as the same project.
    Type(win.w<QLineEdit>("deckTempSummer"), "40");
    QVERIFY(win.main.isWindowModified());
    win.trigger("saveProject");
    QVERIFY(!win.main.isWindowModified());
    const std::string written = Bytes(path);
    QCOMPARE(written, interaction::WriteProject(win.wb()->project()));
    QVERIFY(win.main.OpenProjectFile(path));
    QCOMPARE(win.wb()->project().loads.deckTempSummer, 40.0);
    win.trigger("saveProject");
    QCOMPARE(Bytes(path), written);
    // Save As writes the same bytes under the new name, which the window then shows.
    win.saveAs = dir_.filePath("copy.json");
    win.trigger("saveProjectAs");
    QCOMPARE(Bytes(win.saveAs), written);
    QCOMPARE(win.main.windowTitle(), QStringLiteral("主程序 - copy[*]"));
}

void WorkbenchTest::unsavedChangesAreAskedAbout() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("single-span-24m.json"), true));
    Type(win.w<QLineEdit>("deckTempSummer"), "41");
    QVERIFY(win.main.isWindowModified());
    // Cancel keeps the project as it is.
    QString question;
    AnswerNextQuestion(QMessageBox::Cancel, &question);
    win.trigger("newProject");
    QVERIFY(question.contains(QStringLiteral("single-span-24m")));
    QCOMPARE(win.wb()->project().loads.deckTempSummer, 41.0);
    // Closing is refused on Cancel too.
    AnswerNextQuestion(QMessageBox::Cancel);
    QVERIFY(!win.main.close());
    QVERIFY(win.main.isVisible());
    // Save: the Save As dialog (an example has no file of its own), then the new project.
    win.saveAs = dir_.filePath("asked.json");
    AnswerNextQuestion(QMessageBox::Save);
    win.trigger("newProject");
    QCOMPARE(win.saveDialogs, 1);
    interaction::Project saved;
    interaction::ProjectFileError error;
    QVERIFY(interaction::ReadProject(Bytes(win.saveAs), saved, error));
    QCOMPARE(saved.loads.deckTempSummer, 41.0);
    QCOMPARE(win.wb()->name(), QStringLiteral("未命名"));
    // Discard: opened without saving.
    Type(win.w<QLineEdit>("deckTempSummer"), "12");
    AnswerNextQuestion(QMessageBox::Discard);
    QVERIFY(win.main.OpenProjectFile(Example("continuous-40-64-40m.json"), true));
    QCOMPARE(win.wb()->name(), QStringLiteral("continuous-40-64-40m"));
    QCOMPARE(win.saveDialogs, 1);
    // 打开工程 asks once, whatever the answer: every question it shows is counted.
    const QString copy = dir_.filePath("discarded.json");
    QFile::remove(copy);
    QVERIFY(QFile::copy(Example("single-span-24m.json"), copy));
    win.main.setOpenChooser([&](const QString&, const QString&) { return copy; });
    Type(win.w<QLineEdit>("deckTempSummer"), "13");
    int questions = 0;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++questions;
            box->button(QMessageBox::Discard)->click();
        }
    });
    answerer.start(20);
    win.trigger("openProject");
    answerer.stop();
    QCOMPARE(questions, 1);
    QCOMPARE(win.wb()->name(), QStringLiteral("discarded"));
}

void WorkbenchTest::undoAndRedoEveryEdit() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("three-spans-24-32-24m.json"), true));
    const std::string before = interaction::WriteProject(win.wb()->project());
    auto* braking = win.w<QLineEdit>("braking");
    Type(braking, "25");  // typing in one box is one step
    EditCell(win.w<QTableWidget>("deckTable"), 0, 1, "26");
    Choose(win.w<QComboBox>("limitProfile"), QStringLiteral("UIC 774-3 线桥相互作用"));
    QCOMPARE(win.wb()->project().limits.name, std::string("uic774-3"));
    QVERIFY2(
        win.w<QLabel>("limitSource")->text().startsWith(QStringLiteral("铁路线桥相互作用规程")),
        qPrintable(win.w<QLabel>("limitSource")->text()));
    Press(win.w<QPushButton>("duplicateDeck"));
    const std::string after = interaction::WriteProject(win.wb()->project());
    QCOMPARE(win.wb()->undoStack()->count(), 4);
    for (int i = 0; i < 4; ++i) win.trigger("undo");
    QCOMPARE(interaction::WriteProject(win.wb()->project()), before);
    QCOMPARE(braking->text(), QStringLiteral("20"));
    QCOMPARE(win.w<QTableWidget>("deckTable")->rowCount(), 3);
    QVERIFY(!win.main.isWindowModified());
    for (int i = 0; i < 4; ++i) win.trigger("redo");
    QCOMPARE(interaction::WriteProject(win.wb()->project()), after);
    QCOMPARE(braking->text(), QStringLiteral("25"));
    QCOMPARE(win.w<QTableWidget>("deckTable")->item(0, 1)->text(), QStringLiteral("26"));
    QCOMPARE(win.w<QTableWidget>("deckTable")->rowCount(), 4);
    // The standard shortcut undoes too, from anywhere in the workbench.
    auto* table = win.w<QTableWidget>("deckTable");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->rowCount(), 3);
    // Both redo keys, on every desktop.
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(table->rowCount(), 4);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->rowCount(), 3);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(table->rowCount(), 4);
}

void WorkbenchTest::titleNamesTheViewAndReturnsWithoutComputing() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("single-span-24m.json"), true));
    QVERIFY(win.WaitFull());
    const auto results = win.wb()->FullResults();
    auto* back = win.main.findChild<QAction*>("showWorkbench");
    QVERIFY(!back->isEnabled());  // the workbench is shown
    win.trigger("mnunao");        // a flexural study: the studies' results are shown
    QVERIFY(!win.wb()->isVisible());
    QVERIFY(!win.main.windowTitle().contains(QStringLiteral("single-span-24m")));
    QVERIFY(win.main.windowTitle().contains(QStringLiteral("伸缩力与挠曲力计算")));
    QVERIFY(back->isEnabled());
    win.trigger("showWorkbench");
    QVERIFY(win.wb()->isVisible());
    QCOMPARE(win.main.windowTitle(), QStringLiteral("主程序 - single-span-24m[*]"));
    QVERIFY(!win.wb()->runner()->Busy());  // nothing recomputed
    QCOMPARE(win.wb()->FullResults(), results);
    QVERIFY(!back->isEnabled());
}

void WorkbenchTest::exportsEqualTheCommandLines() {
    Window win;
    const QString project = Example("three-spans-24-32-24m.json");
    QVERIFY(win.main.OpenProjectFile(project, true));
    QVERIFY(win.WaitFull());
    win.saveAs = dir_.filePath("gui.pdf");
    win.folder = dir_.filePath("gui-csv");
    win.trigger("exportInteractionPdf");
    win.trigger("exportInteractionCsv");
    const std::string cliPdf = dir_.filePath("cli.pdf").toStdString();
    const std::string cliCsv = dir_.filePath("cli-csv").toStdString();
    const std::string cliReport = dir_.filePath("cli.txt").toStdString();
    const std::string file = project.toStdString();
    const char* argv[] = {"cwr-bridge-cli", "interaction",  file.c_str(),
                          "--pdf",          cliPdf.c_str(), "--csv",
                          cliCsv.c_str(),   "-o",           cliReport.c_str()};
    std::ostringstream out, err;
    cli::RunCli(9, argv, out, err);
    QCOMPARE(Bytes(win.saveAs), Bytes(QString::fromStdString(cliPdf)));
    for (const char* name : {"rail-stress.csv", "rail-displacement.csv", "reactions.csv"})
        QCOMPARE(Bytes(win.folder + "/" + name),
                 Bytes(QString::fromStdString(cliCsv) + "/" + name));
    // The report pane holds the command line's report line for line.
    QString report = QString::fromStdString(Bytes(QString::fromStdString(cliReport)));
    report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(win.w<QPlainTextEdit>("interactionReport")->toPlainText() + "\n", report);
}

// A new project fails the rail-break gap with the defaults: the workbench and
// its report say why and what would help, and a project that meets every
// check says nothing of it.
void WorkbenchTest::aNewProjectSaysWhyItsRailBreakGapFails() {
    Window win;
    win.trigger("newProject");
    QVERIFY(win.WaitFull());
    auto* advice = win.w<QLabel>("checkAdvice");
    QVERIFY(advice->isVisible());
    QVERIFY2(advice->text().contains(QStringLiteral("(α·ΔT)²·E·A / r")),
             qPrintable(advice->text()));
    QVERIFY(advice->text().contains(QStringLiteral("冻结道床")));
    const auto report = win.wb()->FullResults()->report;
    const auto cause = std::find_if(report.begin(), report.end(), [](const std::string& line) {
        return line.find("断轨缝超限原因") != std::string::npos;
    });
    QVERIFY(cause != report.end());
    QVERIFY(advice->text().startsWith(QString::fromStdString(*cause).trimmed()));
    // At the window's smallest size the advice stands whole under the checks,
    // and the check it explains stays in view above it.
    win.main.resize(win.main.minimumSize());
    QTest::qWait(100);
    auto* checks = win.w<QTableWidget>("checksTable");
    const QRect last = checks->visualRect(checks->model()->index(checks->rowCount() - 1, 0));
    QVERIFY(checks->viewport()->rect().contains(last));
    const int lastBottom = checks->viewport()->mapTo(&win.main, last.bottomLeft()).y();
    QVERIFY2(lastBottom < advice->mapTo(&win.main, QPoint(0, 0)).y(),
             qPrintable(QStringLiteral("last check ends at %1, the advice starts at %2")
                            .arg(lastBottom)
                            .arg(advice->mapTo(&win.main, QPoint(0, 0)).y())));
    QVERIFY(advice->height() >= advice->heightForWidth(advice->width()));
    QVERIFY(win.main.OpenProjectFile(Example("five-spans-30m-ballastless.json"), true));
    QVERIFY(win.WaitFull());
    QVERIFY(interaction::AllChecksMet(win.wb()->FullResults()->results));
    QVERIFY(!advice->isVisible());
}

QTEST_MAIN(WorkbenchTest)
#include "workbench_test.moc"
