// A tour through every view of the program, driven through the real widgets:
// splash, the dialog on each page, the case view after each study and the
// flexural run, the comparison view and the About window. Each view is checked
// for what it must show (the page of the dialog, the chart in view with its
// series, the report's first line) and grabbed; with CWR_SCREENSHOT_DIR set
// (scripts/screenshot, under Xvfb) the grabs are taken from the screen and
// saved there as PNG files.
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QWindow>
#include <QtTest>

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/report_panes.h"
#include "report/report_writer.h"
#include "ui/parameter_dialog.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

// What the main window must show: the chart in view with its number of series
// and the report's first line (empty before any run).
void ExpectMainView(app::MainWindow& main, const char* chart, int series,
                    const QString& firstLine) {
    auto* view = Find<QChartView>(&main, chart);
    QVERIFY2(view->isVisible(), chart);
    QCOMPARE(int(view->chart()->series().size()), series);
    const QString report = QString::fromStdString(main.reportPanes().Text());
    QCOMPARE(report.section(QStringLiteral("\r\n"), 0, 0), firstLine);
}

// The dialog shows the page of the study it runs.
void ExpectPage(QWidget* dialog, int index) {
    QCOMPARE(Find<QTabBar>(dialog, "TabStrip1")->currentIndex(), index);
}

}  // namespace

class ScreenshotTour : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void tour();

  private:
    void Shot(QWidget* window, const QString& name);

    QString outDir_;
    QStringList saved_;
};

void ScreenshotTour::initTestCase() {
    outDir_ = qEnvironmentVariable("CWR_SCREENSHOT_DIR");
}

// Grabs a top-level window: from the screen when saving (frames and overlapping
// windows as the user sees them), from the widget otherwise.
void ScreenshotTour::Shot(QWidget* window, const QString& name) {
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
    QVERIFY2(!image.isNull(), qPrintable(name));
    QVERIFY2(DistinctColours(image, 3) > 8, qPrintable(name + " looks blank"));
    if (outDir_.isEmpty()) return;
    const QString path = QDir(outDir_).filePath(name + ".png");
    QVERIFY2(image.save(path), qPrintable(path));
    saved_ << path;
}

void ScreenshotTour::tour() {
    app::MainWindow main;
    main.setMessageBox([](QMessageBox::Icon, const QString&, const QString&) {});
    main.setSaveChooser([](const app::SaveDialogSetup&) { return QString(); });
    main.move(0, 0);
    main.resize(1260, 1000);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(Find<QWidget>(&main, "Pic1")->isVisible());
    QVERIFY(main.reportPanes().Text().empty());
    Shot(&main, "01-splash");

    // Span-count study: 16000 cm, spans 5 and 3.
    main.findChild<QAction*>("compute")->trigger();
    QWidget* dialog = main.parameterDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->move(main.width() - dialog->width() - 40, 80);
    auto* tabs = Find<QTabBar>(dialog, "TabStrip1");
    Choose(Find<QComboBox>(dialog, "C1"), "10");
    QVERIFY(ClickItem(Find<QListWidget>(dialog, "C2"), "5"));
    Press(Find<QPushButton>(dialog, "Comnext"));
    QVERIFY(ClickItem(Find<QListWidget>(dialog, "C2"), "3"));
    ExpectPage(dialog, 0);
    Shot(dialog, "02-dialog-span-count");
    Press(Find<QPushButton>(dialog, "Comok"));
    ExpectMainView(main, "MSChart1", 2, QString::fromStdString(kUnitsLine));
    Shot(&main, "03-span-count");

    // Span-length study: 5 spans, 4000 and 1200 cm.
    main.findChild<QAction*>("option")->trigger();
    tabs->setCurrentIndex(1);
    QVERIFY(ClickItem(Find<QListWidget>(dialog, "C3"), "4000", true));
    QVERIFY(ClickItem(Find<QListWidget>(dialog, "C3"), "1200"));
    ExpectPage(dialog, 1);
    Shot(dialog, "04-dialog-span-length");
    Press(Find<QPushButton>(dialog, "Comok"));
    ExpectMainView(main, "MSChart1", 2, QString::fromStdString(kUnitsLine));
    Shot(&main, "05-span-length");
    main.findChild<QAction*>("munthan")->trigger();
    ExpectMainView(main, "MSChart3", 1, QString::fromStdString(kUnitsLine));
    Shot(&main, "06-comparison");

    // Resistance law: its page only shows the law.
    main.findChild<QAction*>("option")->trigger();
    tabs->setCurrentIndex(2);
    Tick(Find<QWidget>(dialog, "O2"));
    ExpectPage(dialog, 2);
    Shot(dialog, "07-dialog-resistance-law");
    Press(Find<QPushButton>(dialog, "Comok"));
    // The law's key lines follow the span-length report, which stays.
    ExpectMainView(main, "MSChart1", 1, QString::fromStdString(kUnitsLine));
    Shot(&main, "08-resistance-law");

    // Bearing layouts 1, 2 and 3 of a two-span bridge of 3200 cm.
    main.findChild<QAction*>("option")->trigger();
    tabs->setCurrentIndex(3);
    for (const char* name : {"Check1_0", "Check1_1", "Check1_2"})
        Tick(Find<QCheckBox>(dialog, name));
    ExpectPage(dialog, 3);
    Shot(dialog, "09-dialog-bearing-layout");
    Press(Find<QPushButton>(dialog, "Comok"));
    ExpectMainView(main, "MSChart1", 3, QString::fromStdString(kUnitsLine));
    Shot(&main, "10-bearing-layout");

    main.findChild<QAction*>("mnunao")->trigger();
    ExpectMainView(main, "MSChart1", 1, QString::fromStdString(kUnitsLine));
    Shot(&main, "11-flexural");

    main.findChild<QAction*>("about")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(main.aboutWindow()));
    main.aboutWindow()->move(200, 200);
    Shot(main.aboutWindow(), "12-about");
    if (!saved_.isEmpty()) qInfo("saved %s", qPrintable(saved_.join(QLatin1Char(' '))));
}

QTEST_MAIN(ScreenshotTour)
#include "screenshot_tour_test.moc"
