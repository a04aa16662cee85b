// A tour through the interaction workbench, driven through the real widgets:
// the ten-span example on each page of the input panel with its results, a
// check selected on the charts, the report, and input that does not run. With
// CWR_SCREENSHOT_DIR set (scripts/screenshot, under Xvfb) each view is saved
// there as a PNG file. The ten-span viaduct carries two tracks at the end.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>
#include <QtTest>

#include "app/main_window.h"
#include "ui/workbench.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

class WorkbenchTour : public QObject {
    Q_OBJECT
  private slots:
    void tour();

  private:
    void TwoTracks(app::MainWindow& main);
    void Shot(QWidget* window, const QString& name);
    QString outDir_ = qEnvironmentVariable("CWR_SCREENSHOT_DIR");
};

void WorkbenchTour::Shot(QWidget* window, const QString& name) {
    QTest::qWait(outDir_.isEmpty() ? 10 : 400);  // let the window system paint
    QImage image;
    if (!outDir_.isEmpty()) {
        const QRect frame = window->frameGeometry();
        image = window->screen()
                    ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .toImage();
    } else {
        image = window->grab().toImage();
    }
    QVERIFY2(DistinctColours(image, 3) > 8, qPrintable(name + " looks blank"));
    if (outDir_.isEmpty()) return;
    const QString path = QDir(outDir_).filePath(name + ".png");
    QVERIFY2(image.save(path), qPrintable(path));
}

void WorkbenchTour::tour() {
    app::MainWindow main;
    main.setMessageBox([](QMessageBox::Icon, const QString&, const QString&) {});
    main.move(0, 0);
    main.resize(1260, 1000);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(main.OpenProjectFile(
        QStringLiteral(CWR_EXAMPLES_DIR "/ten-spans-32m-elastic-piers.json"), true));
    ui::Workbench* wb = main.workbench();
    // The analysis runs at idle priority: on a busy machine it takes its time.
    QVERIFY(QTest::qWaitFor([wb] { return wb->FullResults() != nullptr; }, 180000));
    auto* form = Find<QTabWidget>(&main, "projectForm");
    auto* checks = Find<QTableWidget>(&main, "checksTable");
    checks->setCurrentCell(0, 0);  // the largest compression, marked on the stress chart
    Shot(&main, "21-workbench-bridge");
    const char* pages[] = {"22-workbench-track", "23-workbench-loads", "24-workbench-limits"};
    for (int page = 1; page <= 3; ++page) {
        form->setCurrentIndex(page);
        Shot(&main, pages[page - 1]);
    }
    form->setCurrentIndex(0);
    // The stress chart of braking alone, where the run computed it.
    auto* picker = Find<QComboBox>(&main, "stressShown");
    const int braking = picker->findData(int(interaction::ActionGroup::kBraking));
    if (braking >= 0) {
        picker->setCurrentIndex(braking);
        emit picker->activated(braking);
        Shot(&main, "28-workbench-braking");
        picker->setCurrentIndex(0);
        emit picker->activated(0);
    }
    Find<QTabWidget>(&main, "resultTabs")->setCurrentIndex(1);
    Shot(&main, "25-workbench-report");
    // The report's tables of each action alone, where the run computed them.
    auto* report = Find<QPlainTextEdit>(&main, "interactionReport");
    if (report->find(QStringLiteral("各作用单独"))) {
        report->centerCursor();
        Shot(&main, "29-workbench-report-actions");
        if (report->find(QStringLiteral("梁端位移与支座力"))) {
            report->centerCursor();
            Shot(&main, "30-workbench-report-decks");
        }
    }
    Find<QTabWidget>(&main, "resultTabs")->setCurrentIndex(0);
    Find<QTableWidget>(&main, "deckTable")->item(2, 1)->setText(QStringLiteral("0.2"));
    Shot(&main, "26-workbench-invalid");
    wb->undoStack()->undo();
    wb->undoStack()->setClean();
    // A new project: its failed rail-break gap with the cause and remedies under the checks.
    main.findChild<QAction*>(QStringLiteral("newProject"))->trigger();
    // The analysis runs at idle priority: on a busy machine it takes its time.
    QVERIFY(QTest::qWaitFor([wb] { return wb->FullResults() != nullptr; }, 180000));
    Shot(&main, "27-workbench-new");
    wb->undoStack()->setClean();
    // A back wall and a pier on a law: the supports' tab with the pier's law,
    // then the back walls' tab, at the window's size and at its smallest.
    QVERIFY(
        main.OpenProjectFile(QStringLiteral(CWR_EXAMPLES_DIR "/two-spans-back-wall.json"), true));
    QVERIFY(QTest::qWaitFor([wb] { return wb->FullResults() != nullptr; }, 180000));
    auto* parts = Find<QTabWidget>(&main, "supportTabs");
    Find<QTableWidget>(&main, "supportTable")->setCurrentCell(1, 1);
    Find<QTableWidget>(&main, "endSpringTable")->setCurrentCell(0, 0);
    const QSize sizes[] = {main.size(), main.minimumSize()};
    const char* names[][2] = {{"31-workbench-support-law", "32-workbench-back-wall"},
                              {"33-workbench-support-law-small", "34-workbench-back-wall-small"}};
    for (int s = 0; s < 2; ++s) {
        main.resize(sizes[s]);
        for (int tab = 0; tab < 2; ++tab) {
            parts->setCurrentIndex(tab);
            Shot(&main, names[s][tab]);
        }
    }
    parts->setCurrentIndex(0);
    wb->undoStack()->setClean();
    TwoTracks(main);
}

// The ten-span viaduct with a second track copied from the first: the page
// 线路 with both tracks, the charts showing the second track's rail at the
// check that governs it, at the window's size and at its smallest. The train
// steps 1.3 m: the two tracks' whole analysis at the sleeper spacing would
// hold the tour up for a minute. (Under the sanitizers it takes many minutes
// even so, and the track list and charts have tests of their own.)
void WorkbenchTour::TwoTracks(app::MainWindow& main) {
#ifdef CWR_SANITIZED_RUN
    QSKIP("the two-track analysis is left to the release build");
#endif
    ui::Workbench* wb = main.workbench();
    main.resize(1260, 1000);
    QVERIFY(main.OpenProjectFile(
        QStringLiteral(CWR_EXAMPLES_DIR "/ten-spans-32m-elastic-piers.json"), true));
    Type(Find<QLineEdit>(&main, "positionStep"), QStringLiteral("1.3"));
    Find<QTabWidget>(&main, "projectForm")->setCurrentIndex(1);
    Find<QPushButton>(&main, "trackCopy")->click();
    QCOMPARE(interaction::TrackCount(wb->project()), 2);
    QVERIFY(QTest::qWaitFor([wb] { return wb->FullResults() != nullptr; }, 180000));
    const auto& checks = wb->FullResults()->results.checks;
    int row = -1;
    for (size_t k = 0; k < checks.size() && row < 0; ++k)
        if (checks[k].name == "钢轨附加压应力(线2)") row = int(k);
    QVERIFY(row >= 0);
    Find<QTableWidget>(&main, "checksTable")->setCurrentCell(row, 0);
    QCOMPARE(Find<QComboBox>(&main, "trackShown")->currentIndex(), 1);
    Shot(&main, "35-workbench-two-tracks");
    main.resize(main.minimumSize());
    Shot(&main, "36-workbench-two-tracks-small");
    main.resize(1260, 1000);
    wb->undoStack()->setClean();
}

QTEST_MAIN(WorkbenchTour)
#include "workbench_screenshot_test.moc"
