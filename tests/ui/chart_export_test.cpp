// Chart export: PNG pictures of the stated size, SVG drawings that carry the
// chart's texts, CSV files byte for byte what the command line writes, and the
// two ways in (the export dialog and each chart's context menu) with their
// file names, refusals and failures.
#include "ui/chart_export.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QXYSeries>
#include <QXmlStreamReader>
#include <QtTest>
#include <sstream>
#include <vector>

#include "app/main_window.h"
#include "cli_app.h"
#include "sample_chart_grid.h"
#include "scripted_main_window.h"
#include "ui/chart_export_dialog.h"
#include "ui/chart_panels.h"
#include "ui/parameter_dialog.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

// Each test builds a chart view or drives the scripted main window, renders through ui::ChartPng,
// ui::ChartSvg or an export action, and then reads the written bytes back the way an outside
// program would. PNG files are checked by their header and decoded size, SVG files by their root
// attributes and drawn text (ReadSvg), and CSV files by the lines below the header (Body). Those
// lines are compared with ChartGridCsv of the session's grids or with the command line's own file
// (CliCsv). The Window helper records each Save As setup and each message box in setups and
// messages, and answers Save As with answer, so file names and refusals can be checked without a
// real dialog.
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A file that cannot be opened reads as an empty array, so a missing export fails the later size,
// text or body comparison instead of stopping the test.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// root and the three size attributes come from the first start element only; drawnText joins the
// character data of all text elements with no separator between them.
struct SvgFacts {
    QString root;
    QString width, height, viewBox;
    QString drawnText;  // the contents of every <text> element
};

SvgFacts ReadSvg(const QByteArray& bytes) {
    SvgFacts facts;
    QXmlStreamReader xml(bytes);
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (facts.root.isEmpty()) {
                facts.root = xml.name().toString();
                facts.width = xml.attributes().value("width").toString();
                facts.height = xml.attributes().value("height").toString();
                facts.viewBox = xml.attributes().value("viewBox").toString();
            }
            // Set on every start element and cleared on every end element, so only characters
            // directly inside a text element count. Text inside a child element of text, or after
            // such a child closes, is not collected.
            inText = xml.name() == QLatin1String("text");
        } else if (xml.isEndElement()) {
            inText = false;
        } else if (xml.isCharacters() && inText) {
            facts.drawnText += xml.text();
        }
    }
    // After a parse error the root is cleared, so a truncated or malformed file fails the root ==
    // "svg" check even if its first element was read.
    if (xml.hasError()) facts.root.clear();
    return facts;
}

// The main window with its dialogs and messages replaced.
struct Window : ScriptedMainWindow {
    // The window is shown and exposed at a fixed 1000x800 before any run, so the charts have real
    // on-screen geometry that the export tests later compare against.
    Window() {
        main.resize(1000, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    // The span-count study of 3 and 5 spans at 16000 cm, entered in the dialog.
    void runSpanCount() {
        // Tab 0 is selected first, then C1 is set and one list entry is clicked for each case,
        // with Comnext between the two cases and Comok after the last one.
        main.findChild<QAction*>("option")->trigger();
        QWidget* dialog = main.parameterDialog();
        Find<QTabBar>(dialog, "TabStrip1")->setCurrentIndex(0);
        Choose(Find<QComboBox>(dialog, "C1"), "5");
        QVERIFY(ClickItem(Find<QListWidget>(dialog, "C2"), "5"));
        Press(Find<QPushButton>(dialog, "Comnext"));
        QVERIFY(ClickItem(Find<QListWidget>(dialog, "C2"), "3"));
        Press(Find<QPushButton>(dialog, "Comok"));
    }
    ui::ChartExportDialog* openExportDialog() {
        // findChild returns the first match, so a dialog closed by an earlier call and still
        // waiting for deferred deletion could be returned in place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed ones
        main.findChild<QAction*>("exportCharts")->trigger();
        // Null when the action opens no dialog, which nothingShownNothingToExport and
        // unfilledChartIsNotExported expect.
        return main.findChild<ui::ChartExportDialog*>("ChartExportDialog");
    }
    ui::ChartView* chart(const char* name) { return Find<ui::ChartView>(&main, name); }
};

// The command line's CSV file of the same run.
// A CSV file's lines after its first (the column names).
QByteArray Body(const QByteArray& csv) {
    // Skips past the first CRLF, for example "a,b\r\n1,2\r\n" gives "1,2\r\n". Headers are
    // compared on their own where a test needs them.
    return csv.mid(csv.indexOf("\r\n") + 2);
}
// For ChartGridCsv output and the command line's file, which arrive as std::string.
QByteArray Body(const std::string& csv) {
    return Body(QByteArray::fromStdString(csv));
}

// Runs the command line in-process for the same study as runSpanCount, writing its CSV files into
// dir. A nonzero exit or an unreadable file yields an empty array, which the caller rejects.
QByteArray CliCsv(const QString& dir, const char* file) {
    const std::string csvDir = dir.toStdString();
    // args holds csvDir.c_str(), so csvDir must outlive the RunCli call.
    std::vector<const char*> args = {"cwr-bridge-cli", "span-count",  "--total-length",
                                     "16000",          "--spans",     "5,3",
                                     "--csv",          csvDir.c_str()};
    std::ostringstream out, err;
    if (cli::RunCli(int(args.size()), args.data(), out, err) != 0) return {};
    return ReadFile(QDir(dir).filePath(QString::fromLatin1(file)));
}

}  // namespace

class ChartExportTest : public QObject {
    Q_OBJECT
  private slots:
    void pngHasTheStatedSize_data();
    void pngHasTheStatedSize();
    void svgIsADrawingWithTheChartsTexts();
    void exportKeepsTheViewAsShown();
    void dialogOffersOnlyShownCharts();
    void dialogExportsEveryTickedChart_data();
    void dialogExportsEveryTickedChart();
    void dialogPictureSize();
    void contextMenuExportsThatChart_data();
    void contextMenuExportsThatChart();
    void csvIsTheCommandLinesFile();
    void cancelWritesNothing();
    void nothingShownNothingToExport();
    void writeFailureIsReported();
    void unfilledChartIsNotExported();
    void lonePointIsDrawnInThePicture();
};

void ChartExportTest::pngHasTheStatedSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("default") << ui::kDefaultExportSize;
    QTest::newRow("small") << QSize(320, 240);
    QTest::newRow("tall") << QSize(600, 1100);
}

// The view is 500x300 while the requested sizes differ, so the picture's size must come from the
// argument and not from the widget's size.
void ChartExportTest::pngHasTheStatedSize() {
    QFETCH(QSize, size);
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartGrid(view, SampleGrid());
    view->resize(500, 300);
    const QByteArray png = ui::ChartPng(view, size);
    QVERIFY(png.startsWith(kPngSignature));
    // QBuffer takes a non-const pointer; the reader only reads from it, so png itself is not
    // changed.
    QBuffer buffer(const_cast<QByteArray*>(&png));
    QImageReader reader(&buffer, "png");
    // The reader reports the size from the PNG header before decoding; decoding then confirms that
    // the pixel data has the same size.
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QCOMPARE(image.size(), size);
    QVERIFY2(DistinctColours(image, 2) > 16, "the picture looks blank");
    // The view has no parent, so the test deletes it.
    delete view;
}

void ChartExportTest::svgIsADrawingWithTheChartsTexts() {
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartGrid(view, SampleGrid());
    const SvgFacts facts = ReadSvg(ui::ChartSvg(view, QSize(900, 500)));
    QCOMPARE(facts.root, QStringLiteral("svg"));
    QCOMPARE(facts.viewBox, QStringLiteral("0 0 900 500"));
    // Width and height in mm at 96 pixels per inch.
    QVERIFY(facts.width.endsWith("mm") && facts.height.endsWith("mm"));
    // The mm value is turned back into pixels, for example 238.125 mm / 25.4 * 96 = 900; rounding
    // absorbs any digits the writer drops.
    QCOMPARE(qRound(facts.width.chopped(2).toDouble() / 25.4 * 96), 900);
    QCOMPARE(qRound(facts.height.chopped(2).toDouble() / 25.4 * 96), 500);
    // Drawn as text, not only named in the file's <title>.
    QVERIFY2(facts.drawnText.contains(QStringLiteral("伸缩力")), qPrintable(facts.drawnText));
    QVERIFY(facts.drawnText.contains(QStringLiteral("单位：牛顿")));  // the Y axis title
    delete view;
}

// Exporting lays the chart out at the picture's size for a moment only; the
// zoom, the hidden series and the view's own layout stay as they were.
void ChartExportTest::exportKeepsTheViewAsShown() {
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartGrid(view, SampleGrid());
    view->resize(500, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Zooms into a 100x60 area around the plot centre, and the second legend marker hides series
    // 1, so the view differs from a freshly drawn chart before its state is recorded.
    view->chart()->zoomIn(QRectF(view->chart()->plotArea().center(), QSizeF(100, 60)));
    view->UpdateTicks();  // as a zoom by the mouse does
    ui::ToggleSeries(view->chart()->legend()->markers().at(1));
    QCoreApplication::processEvents();  // the chart lays its new ticks out
    const QRectF geometry = view->chart()->geometry();
    const QRectF plot = view->chart()->plotArea();
    const QImage before = view->grab().toImage();
    QVERIFY(!ui::ChartPng(view, QSize(1000, 900)).isEmpty());
    QVERIFY(!ui::ChartSvg(view, QSize(1000, 900)).isEmpty());
    QCOMPARE(view->chart()->geometry(), geometry);
    QCOMPARE(view->chart()->plotArea(), plot);
    QVERIFY(view->chart()->isZoomed());
    QVERIFY(!view->chart()->series().at(1)->isVisible());
    // Pixel-for-pixel equality means an export at 1000x900 leaves nothing behind in the on-screen
    // drawing.
    QCOMPARE(view->grab().toImage(), before);
    delete view;
}

// After the span-count run only the two case charts are on show, so only chart1 and chart2 are
// offered; chart indices in the request are zero-based, so chart2 maps to 1.
void ChartExportTest::dialogOffersOnlyShownCharts() {
    Window win;
    win.runSpanCount();
    ui::ChartExportDialog* dialog = win.openExportDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("导出图表"));
    QCOMPARE(Find<QCheckBox>(dialog, "chart1")->text(), QStringLiteral("伸缩力"));
    QCOMPARE(Find<QCheckBox>(dialog, "chart2")->text(), QStringLiteral("伸缩位移"));
    QVERIFY(!dialog->findChild<QCheckBox*>("chart3"));
    QVERIFY(!dialog->findChild<QCheckBox*>("chart4"));
    // Everything ticked, PNG at the default size: OK alone exports both.
    const ui::ChartExportRequest request = dialog->Request();
    QCOMPARE(request.charts, (std::vector<int>{0, 1}));
    QVERIFY(request.format == ui::ChartFormat::Png);
    QCOMPARE(request.size, ui::kDefaultExportSize);
    // Nothing ticked: nothing to export.
    auto* ok = Find<QPushButton>(dialog, "exportOk");
    // Both boxes start ticked, so each Tick here unticks one; with none left OK is disabled, and
    // ticking chart2 again re-enables it.
    Tick(Find<QCheckBox>(dialog, "chart1"));
    Tick(Find<QCheckBox>(dialog, "chart2"));
    QVERIFY(!ok->isEnabled());
    Tick(Find<QCheckBox>(dialog, "chart2"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(dialog->Request().charts, std::vector<int>{1});
    // CSV has no size.
    Tick(Find<QRadioButton>(dialog, "formatCsv"));
    QVERIFY(!Find<QSpinBox>(dialog, "width")->isEnabled());
    Press(Find<QPushButton>(dialog, "exportCancel"));
    // Cancel closes the dialog without asking for a file name.
    QVERIFY(win.setups.empty());

    // The comparison view offers the comparison charts.
    win.main.findChild<QAction*>("munthan")->trigger();
    dialog = win.openExportDialog();
    QVERIFY(dialog->findChild<QCheckBox*>("chart3") && dialog->findChild<QCheckBox*>("chart4"));
    QVERIFY(!dialog->findChild<QCheckBox*>("chart1"));
}

void ChartExportTest::dialogExportsEveryTickedChart_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("chosen");  // what the Save As dialog returns
    QTest::newRow("png") << "formatPng"
                         << "桥.png";
    QTest::newRow("svg") << "formatSvg"
                         << "桥.svg";
    QTest::newRow("csv, suffix left out") << "formatCsv"
                                          << "桥";
}

void ChartExportTest::dialogExportsEveryTickedChart() {
    QFETCH(QString, format);
    QFETCH(QString, chosen);
    // The part of the object name after "format", for example "formatCsv".mid(6) is "Csv", which
    // becomes "csv".
    const QString suffix = format.mid(6).toLower();
    Window win;
    win.runSpanCount();
    ui::ChartExportDialog* dialog = win.openExportDialog();
    Tick(Find<QRadioButton>(dialog, qPrintable(format)));
    win.answer = win.path(chosen);
    Press(Find<QPushButton>(dialog, "exportOk"));
    // With two charts the chosen base name "桥" gets "-", the chart title and the suffix, so the
    // CSV case writes 桥-伸缩力.csv even though the answer had no suffix.
    QCOMPARE(int(win.setups.size()), 1);  // one Save As for both charts
    QCOMPARE(win.setups[0].title, QStringLiteral("导出图表"));
    QVERIFY(win.setups[0].filter.endsWith("(*." + suffix + ")"));
    QCOMPARE(win.setups[0].suffix, suffix);  // added to a bare name
    QCOMPARE(win.setups[0].defaultName, "桥上无缝线路." + suffix);
    const QString force = win.path("桥-伸缩力." + suffix);
    const QString displacement = win.path("桥-伸缩位移." + suffix);
    QCOMPARE(QDir(win.dir.path()).entryList(QDir::Files).size(), 2);
    const QByteArray forceBytes = ReadFile(force);
    const QByteArray displacementBytes = ReadFile(displacement);
    if (suffix == "png") {
        QCOMPARE(QImage::fromData(forceBytes, "PNG").size(), ui::kDefaultExportSize);
        QCOMPARE(QImage::fromData(displacementBytes, "PNG").size(), ui::kDefaultExportSize);
    } else if (suffix == "svg") {
        QVERIFY(ReadSvg(forceBytes).drawnText.contains(QStringLiteral("伸缩力")));
        QVERIFY(ReadSvg(displacementBytes).drawnText.contains(QStringLiteral("伸缩位移")));
    } else {
        // The bodies must match ChartGridCsv of the same grids the session holds for the shown
        // run.
        QCOMPARE(Body(forceBytes), Body(ChartGridCsv(win.main.session().caseForce)));
        QCOMPARE(Body(displacementBytes), Body(ChartGridCsv(win.main.session().caseDisplacement)));
    }
    // A single information message lists both paths in native form, separated by a newline.
    QCOMPARE(int(win.messages.size()), 1);
    QCOMPARE(win.messages[0].icon, QMessageBox::Information);
    QCOMPARE(win.messages[0].text, "文件保存完毕于:" + QDir::toNativeSeparators(force) + "\n" +
                                       QDir::toNativeSeparators(displacement));
}

void ChartExportTest::dialogPictureSize() {
    Window win;
    win.runSpanCount();
    ui::ChartExportDialog* dialog = win.openExportDialog();
    // Unticking chart2 leaves chart1; with one chart the default name is that chart's title, not
    // the project-style name offered for several charts.
    Tick(Find<QCheckBox>(dialog, "chart2"));  // the force chart alone
    Find<QSpinBox>(dialog, "width")->setValue(800);
    Find<QSpinBox>(dialog, "height")->setValue(450);
    win.answer = win.path("force.png");
    Press(Find<QPushButton>(dialog, "exportOk"));
    QCOMPARE(win.setups.at(0).defaultName, QStringLiteral("伸缩力.png"));
    // One chart: the chosen name as it is.
    QCOMPARE(QImage::fromData(ReadFile(win.path("force.png")), "PNG").size(), QSize(800, 450));
    QCOMPARE(QDir(win.dir.path()).entryList(QDir::Files), QStringList{"force.png"});
}

void ChartExportTest::contextMenuExportsThatChart_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("filter");
    QTest::newRow("png") << "exportPng"
                         << "PNG 图片 (*.png)";
    QTest::newRow("svg") << "exportSvg"
                         << "SVG 图形 (*.svg)";
    QTest::newRow("csv") << "exportCsv"
                         << "CSV 数据 (*.csv)";
}

void ChartExportTest::contextMenuExportsThatChart() {
    QFETCH(QString, entry);
    QFETCH(QString, filter);
    // "exportPng".mid(6) gives "Png", lowered to "png", and is used for the expected filter suffix
    // and default name.
    const QString suffix = entry.mid(6).toLower();
    Window win;
    win.runSpanCount();
    ui::ChartView* view = win.chart("MSChart2");
    QMenu* menu = view->MakeContextMenu(view);
    // The file is read back at exactly this path, so an export that rewrote the suffix in lower
    // case would read as empty and fail.
    win.answer = win.path("disp." + suffix.toUpper());  // a suffix in capitals is kept
    Find<QAction>(menu, qPrintable(entry))->trigger();
    QCOMPARE(int(win.setups.size()), 1);
    QCOMPARE(win.setups[0].filter, filter);
    QCOMPARE(win.setups[0].defaultName, "伸缩位移." + suffix);
    const QByteArray bytes = ReadFile(win.answer);
    if (suffix == "png")
        QCOMPARE(QImage::fromData(bytes, "PNG").size(), ui::kDefaultExportSize);
    else if (suffix == "svg")
        QVERIFY(ReadSvg(bytes).drawnText.contains(QStringLiteral("伸缩位移")));
    else
        QCOMPARE(Body(bytes), Body(ChartGridCsv(win.main.session().caseDisplacement)));
    // The menu is built without being shown, so the test deletes it itself.
    delete menu;
}

void ChartExportTest::csvIsTheCommandLinesFile() {
    Window win;
    win.runSpanCount();
    QTemporaryDir cliDir;
    // The command line writes one CSV file per result; case-force.csv is the one that matches
    // MSChart1.
    const QByteArray cli = CliCsv(cliDir.path(), "case-force.csv");
    QVERIFY(!cli.isEmpty());
    ui::ChartView* view = win.chart("MSChart1");
    QMenu* menu = view->MakeContextMenu(view);
    win.answer = win.path("force.csv");
    Find<QAction>(menu, "exportCsv")->trigger();
    // The command line's rows under a row naming the columns: X and each series.
    const QByteArray csv = ReadFile(win.answer);
    QCOMPARE(Body(csv), Body(cli.toStdString()));
    // The header starts with an empty cell, then a position and a force column for each case, each
    // prefixed by its span count, in the order 3 then 5.
    QCOMPARE(csv.left(csv.indexOf("\r\n")),
             QStringLiteral(",3 位置(cm，以左延伸为起始点),3 伸缩力(单位：牛顿),"
                            "5 位置(cm，以左延伸为起始点),5 伸缩力(单位：牛顿)")
                 .toUtf8());
    delete menu;
    // A comparison chart names its rows by the cases' key.
    win.main.findChild<QAction*>("munthan")->trigger();
    QMenu* compare = win.chart("MSChart4")->MakeContextMenu(view);
    win.answer = win.path("pier.csv");
    Find<QAction>(compare, "exportCsv")->trigger();
    const QByteArray pier = ReadFile(win.answer);
    // The comparison chart's header names its key column twice before the pier force column.
    QCOMPARE(pier.left(pier.indexOf("\r\n")),
             QStringLiteral("跨数,跨数,墩台伸缩力(单位：牛顿)").toUtf8());
    QCOMPARE(Body(pier), Body(ChartGridCsv(win.main.session().comparePierForce)));
    delete compare;
}

void ChartExportTest::cancelWritesNothing() {
    Window win;
    win.runSpanCount();
    ui::ChartExportDialog* dialog = win.openExportDialog();
    // No answer is set, so the single Save As returns no path; the test then expects neither a
    // file nor a message.
    Press(Find<QPushButton>(dialog, "exportOk"));
    QCOMPARE(int(win.setups.size()), 1);
    QVERIFY(QDir(win.dir.path()).isEmpty());
    QVERIFY(win.messages.empty());
}

void ChartExportTest::nothingShownNothingToExport() {
    Window win;  // the splash area, no chart shown
    // Before any run no chart has a result, so the action shows one information message and opens
    // no dialog.
    QVERIFY(!win.openExportDialog());
    QCOMPARE(int(win.messages.size()), 1);
    QCOMPARE(win.messages[0].icon, QMessageBox::Information);
    QVERIFY(win.setups.empty());
}

void ChartExportTest::writeFailureIsReported() {
    Window win;
    win.runSpanCount();
    ui::ChartView* view = win.chart("MSChart1");
    QMenu* menu = view->MakeContextMenu(view);
    // The folder does not exist, so writing must fail; the warning names the path and ends with
    // the system's reason, and no file is left behind.
    win.answer = win.path("no such folder/force.png");
    Find<QAction>(menu, "exportPng")->trigger();
    QCOMPARE(int(win.messages.size()), 1);
    QCOMPARE(win.messages[0].icon, QMessageBox::Warning);
    QVERIFY(win.messages[0].text.startsWith(
        "文件未能保存于:" + QDir::toNativeSeparators(win.answer) + "\n"));
    // The system's reason, in the program's language.
    QVERIFY2(win.messages[0].text.endsWith(QStringLiteral("没有那个文件或目录")),
             qPrintable(win.messages[0].text));
    QVERIFY(!QFile::exists(win.answer));
    delete menu;
}

// A chart no run has filled shows no sample data, and none is exported.
void ChartExportTest::unfilledChartIsNotExported() {
    Window win;
    // The comparison view is shown without a run, so MSChart3 is visible but empty.
    win.main.findChild<QAction*>("munthan")->trigger();
    ui::ChartView* view = win.chart("MSChart3");
    QVERIFY(view->isVisible());
    QVERIFY(!win.openExportDialog());  // nothing with a result to offer
    QCOMPARE(int(win.messages.size()), 1);
    QMenu* menu = view->MakeContextMenu(view);
    for (const char* entry : {"exportPng", "exportSvg", "exportCsv"})
        Find<QAction>(menu, entry)->trigger();
    delete menu;
    QVERIFY(win.setups.empty());
    // One message from the dialog attempt plus one for each of the three menu entries; none of
    // them leads to a Save As.
    QCOMPARE(int(win.messages.size()), 4);
    QCOMPARE(win.messages[3].text, QStringLiteral("尚无计算结果，未导出图表：钢轨伸缩力"));
    QVERIFY(QDir(win.dir.path()).isEmpty());
}

// The comparison chart of a one-case study: its single point is seen in the
// exported picture, not only on screen.
void ChartExportTest::lonePointIsDrawnInThePicture() {
    // One row with 145 in column 1 and 226813.5 in column 2 gives a series with a single point, so
    // there is no line, only the point marker.
    ChartGrid grid;
    grid.SetRowCount(1);
    grid.SetColumnCount(2);
    grid.SetColumn(1);
    grid.SetData("145");
    grid.SetColumn(2);
    grid.SetData("226813.5");
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(2));
    ui::DrawChartGrid(view, grid);
    auto* series = qobject_cast<QXYSeries*>(view->chart()->series().at(0));
    QVERIFY(series->pointsVisible());
    const QColor colour = series->color();
    const QImage image = QImage::fromData(ui::ChartPng(view, QSize(800, 500)), "PNG");
    // A pixel counts when each channel is within 30 of the series colour, which allows for
    // anti-aliasing at the edge of the marker.
    int marked = 0;  // pixels in the series' colour: the legend is hidden, the line is one point
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            marked += qAbs(pixel.red() - colour.red()) < 30 &&
                      qAbs(pixel.green() - colour.green()) < 30 &&
                      qAbs(pixel.blue() - colour.blue()) < 30;
        }
    }
    // At least 12 such pixels are required, so the exported picture shows a visible marker and not
    // a stray dot.
    QVERIFY2(marked >= 12, qPrintable(QString::number(marked)));
    delete view;
}

QTEST_MAIN(ChartExportTest)
#include "chart_export_test.moc"
