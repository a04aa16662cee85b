// Reading a chart: the nearest point under the pointer (found in pixels,
// shown as a tooltip with position and value), rectangle zoom and its reset,
// and legend entries that hide and show their series.
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>
#include <cmath>
#include <limits>
#include <vector>

#include "charts/axis_ticks.h"
#include "sample_chart_grid.h"
#include "ui/chart_hover.h"
#include "ui/chart_panels.h"
#include "ui/chart_view.h"

using namespace cwr;
using cwr::uitest::SampleGrid;

Q_DECLARE_METATYPE(std::vector<QList<QPointF>>)

namespace {

// A shown chart view of the sample grid.
struct Shown {
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    Shown() {
        ui::DrawChartGrid(view, SampleGrid());
        view->resize(640, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    ~Shown() { delete view; }
    QChart* chart() const { return view->chart(); }
    QAbstractSeries* series(int i) const { return chart()->series().at(i); }
    QValueAxis* axis(Qt::Orientation o) const {
        return qobject_cast<QValueAxis*>(chart()->axes(o).first());
    }
    QPair<double, double> range(Qt::Orientation o) const {
        return {axis(o)->min(), axis(o)->max()};
    }
    // Where a data point of a series is drawn, in viewport pixels.
    QPoint pixelOf(QPointF value, int series) const {
        const QPointF inChart = chart()->mapToPosition(value, this->series(series));
        return view->mapFromScene(chart()->mapToScene(inChart));
    }
    QPoint plotPoint(double fx, double fy) const {
        const QRectF plot = chart()->plotArea();
        const QPointF inChart(plot.left() + fx * plot.width(), plot.top() + fy * plot.height());
        return view->mapFromScene(chart()->mapToScene(inChart));
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* port = view->viewport();
        QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(port, &event);
    }
    void drag(QPoint from, QPoint to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void hover(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
};

}  // namespace

class ChartInteractionTest : public QObject {
    Q_OBJECT
  private slots:
    void nearestPoint_data();
    void nearestPoint();
    void hoverText_data();
    void hoverText();
    void hoverShowsTheNearestPoint();
    void hoverSkipsHiddenAndZoomedOutPoints();
    void dragZoomsDoubleClickResets();
    void axesFollowTheSharedRuleOnEveryDraw();
    void emptyColumnsAreNoSeries();
    void cellsReadAsNumbersOrNone();
    void linesDrawTheirFinitePoints();
    void clickAndRightButtonDoNotZoom();
    void redrawUndoesTheZoom();
    void legendEntryHidesAndShowsItsSeries();
    void legendTogglesOncePerClickAfterRedraw();
};

void ChartInteractionTest::nearestPoint_data() {
    using Lists = std::vector<QList<QPointF>>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<Lists>("pixels");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("series");  // -1: none
    QTest::addColumn<int>("index");
    QTest::newRow("no series") << Lists{} << QPointF(0, 0) << -1 << -1;
    QTest::newRow("empty series") << Lists{{}} << QPointF(0, 0) << -1 << -1;
    QTest::newRow("on a point") << Lists{{{0, 0}, {50, 0}, {100, 0}}} << QPointF(50, 0) << 0 << 1;
    QTest::newRow("nearer in y than in x")
        << Lists{{{0, 0}, {30, 0}}, {{10, 20}}} << QPointF(12, 18) << 1 << 0;
    QTest::newRow("second series")
        << Lists{{{0, 0}, {100, 100}}, {{60, 60}, {90, 95}}} << QPointF(92, 96) << 1 << 1;
    QTest::newRow("at the reach") << Lists{{{0, 0}, {30, 40}}} << QPointF(30, 64) << 0 << 1;
    QTest::newRow("beyond the reach") << Lists{{{0, 0}, {30, 40}}} << QPointF(30, 65) << -1 << -1;
    QTest::newRow("tie keeps the earlier")
        << Lists{{{0, 0}}, {{20, 0}}} << QPointF(10, 0) << 0 << 0;
    QTest::newRow("points off screen skipped")
        << Lists{{{nan, nan}, {40, 0}}} << QPointF(0, 0) << -1 << -1;
}

void ChartInteractionTest::nearestPoint() {
    QFETCH(std::vector<QList<QPointF>>, pixels);
    QFETCH(QPointF, at);
    QFETCH(int, series);
    QFETCH(int, index);
    const auto hit = ui::NearestPoint(pixels, at, 24);
    QCOMPARE(hit.has_value(), series >= 0);
    if (!hit) return;
    QCOMPARE(hit->series, series);
    QCOMPARE(hit->index, index);
    const QPointF d = pixels[series][index] - at;
    QCOMPARE(hit->distance, std::hypot(d.x(), d.y()));
}

void ChartInteractionTest::hoverText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("value");
    QTest::addColumn<QString>("format");  // the chart: a study chart's index, or the workbench's
    QTest::addColumn<QString>("text");
    QTest::newRow("rail force") << "5" << QPointF(1200, -345678.5) << "0"
                                << "5\n位置：1200.000 cm\n数值：-345678.500 N";
    QTest::newRow("report's rounding") << "3" << QPointF(8440.89687499924, -42786.4704299102) << "0"
                                       << "3\n位置：8440.897 cm\n数值：-42786.470 N";
    QTest::newRow("no name") << "" << QPointF(0.5, 3) << "0"
                             << "位置：0.500 cm\n数值：3.000 N";
    QTest::newRow("displacement") << "3" << QPointF(100, 141000.4) << "1"
                                  << "3\n位置：100.000 cm\n数值：141000 ×1/100000 mm";
    QTest::newRow("span count") << "" << QPointF(3, 102890.074096859) << "3 span-count"
                                << "跨数：3\n数值：102890.074 N";
    QTest::newRow("span length") << "" << QPointF(4000, 28827.1640586908) << "3 span-length"
                                 << "跨度：4000.000 cm\n数值：28827.164 N";
    QTest::newRow("flexural displacement") << "" << QPointF(145, 123456.7) << "3 flexural"
                                           << "作用跨长：145.000 cm\n数值：123457 ×1/1000000 cm";
    QTest::newRow("rail stress") << "夏季组合最大" << QPointF(12.345, 31.36959) << "stress"
                                 << "夏季组合最大\n位置：12.35 m\n数值：31.37 MPa";
}

void ChartInteractionTest::hoverText() {
    QFETCH(QString, name);
    QFETCH(QPointF, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    const StudyKind study = format.endsWith("span-count")    ? StudyKind::SpanCount
                            : format.endsWith("span-length") ? StudyKind::SpanLength
                                                             : StudyKind::Flexural;
    const ui::HoverFormat stress{QStringLiteral("位置"), "m", 2, "MPa", 2};
    QCOMPARE(ui::HoverText(
                 name, value,
                 format == "stress" ? stress : ui::StudyHoverFormat(format.left(1).toInt(), study)),
             text);
}

void ChartInteractionTest::hoverShowsTheNearestPoint() {
    Shown shown;
    // A few pixels off the falling series' middle point.
    shown.hover(shown.pixelOf({100, 20}, 1) + QPoint(3, -2));
    QVERIFY(QToolTip::isVisible());
    // Both series pass through (100, 20): the earlier one is named.
    QCOMPARE(QToolTip::text(), QStringLiteral("3\n位置：100.000\n数值：20.000"));
    shown.hover(shown.pixelOf({200, 10}, 1) + QPoint(-4, 3));
    QCOMPARE(QToolTip::text(), QStringLiteral("5\n位置：200.000\n数值：10.000"));
    // Far from every point, or outside the plot: nothing.
    QCOMPARE(shown.view->ShowHoverAt(shown.plotPoint(0.25, 0.1)), QString());
    QCOMPARE(shown.view->ShowHoverAt(QPoint(2, 2)), QString());
    QTRY_VERIFY(!QToolTip::isVisible());  // the tip fades after a moment
}

void ChartInteractionTest::hoverSkipsHiddenAndZoomedOutPoints() {
    Shown shown;
    const QPoint middle = shown.pixelOf({100, 20}, 0);
    ui::ToggleSeries(shown.chart()->legend()->markers(shown.series(0)).first());
    QCOMPARE(shown.view->ShowHoverAt(middle), QStringLiteral("5\n位置：100.000\n数值：20.000"));
    ui::ToggleSeries(shown.chart()->legend()->markers(shown.series(0)).first());
    // Zoomed into the left half, the point at 200 is off the plot: the hover at
    // the plot's right edge finds nothing rather than a point out of sight.
    shown.axis(Qt::Horizontal)->setRange(0, 120);
    shown.axis(Qt::Vertical)->setRange(0, 40);
    QCOMPARE(shown.view->ShowHoverAt(shown.pixelOf({100, 20}, 1)),
             QStringLiteral("3\n位置：100.000\n数值：20.000"));
    QCOMPARE(shown.view->ShowHoverAt(shown.plotPoint(1.0, 0.75)), QString());
}

void ChartInteractionTest::dragZoomsDoubleClickResets() {
    Shown shown;
    const auto fullX = shown.range(Qt::Horizontal);
    const auto fullY = shown.range(Qt::Vertical);
    // The middle quarter of the plot.
    shown.drag(shown.plotPoint(0.25, 0.25), shown.plotPoint(0.75, 0.75));
    QVERIFY(shown.chart()->isZoomed());
    // The ranges are the rectangle's, labelled at round values.
    const double width = fullX.second - fullX.first;
    const auto zoomedX = shown.range(Qt::Horizontal);
    QVERIFY2(qAbs(zoomedX.first - (fullX.first + width / 4)) < width / 50, "zoomed left edge");
    QVERIFY2(qAbs(zoomedX.second - (fullX.first + width * 3 / 4)) < width / 50, "right edge");
    QVERIFY(shown.range(Qt::Vertical).second < fullY.second);
    QCOMPARE(shown.axis(Qt::Horizontal)->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(shown.axis(Qt::Horizontal)->tickInterval(),
             TicksWithin(zoomedX.first, zoomedX.second).step);
    QCOMPARE(shown.axis(Qt::Horizontal)->tickAnchor(), 0.0);
    // The context menu offers the whole chart again while zoomed.
    QMenu* menu = shown.view->MakeContextMenu(shown.view);
    QVERIFY(menu->findChild<QAction*>("zoomReset")->isEnabled());
    delete menu;
    // A double click shows the whole chart.
    QTest::mouseDClick(shown.view->viewport(), Qt::LeftButton, {}, shown.plotPoint(0.5, 0.5));
    QVERIFY(!shown.chart()->isZoomed());
    QCOMPARE(shown.range(Qt::Horizontal), fullX);
    QCOMPARE(shown.range(Qt::Vertical), fullY);
    QCOMPARE(shown.axis(Qt::Horizontal)->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(shown.axis(Qt::Horizontal)->tickInterval(),
             AxisOver(0, 200).step * (shown.axis(Qt::Horizontal)->minorTickCount() + 1));
}

// The screen's axes are the printed report's: the core's rule over the data,
// the same on the first draw, a redraw and after a resize.
void ChartInteractionTest::axesFollowTheSharedRuleOnEveryDraw() {
    ChartGrid grid;
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    const char* cells[3][2] = {{"0", "-208630"}, {"1400", "15000"}, {"2530", "208630"}};
    for (int r = 1; r <= 3; ++r) {
        grid.SetRow(r);
        for (int c = 1; c <= 2; ++c) {
            grid.SetColumn(c);
            grid.SetData(cells[r - 1][c - 1]);
        }
    }
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    auto axis = [view](Qt::Orientation o) {
        return qobject_cast<QValueAxis*>(view->chart()->axes(o).first());
    };
    // Ticks every step of the rule; labelled on every one of them, or on every
    // second or fifth when the plot is too short for all the labels.
    auto check = [&] {
        const AxisTicks x = AxisOver(0, 2530);
        const AxisTicks y = AxisOver(-208630, 208630);
        QCOMPARE(axis(Qt::Horizontal)->min(), 0.0);
        QCOMPARE(axis(Qt::Horizontal)->max(), 3000.0);
        QCOMPARE(axis(Qt::Vertical)->min(), -250000.0);
        QCOMPARE(axis(Qt::Vertical)->max(), 250000.0);
        for (QValueAxis* a : {axis(Qt::Horizontal), axis(Qt::Vertical)}) {
            const double step = a == axis(Qt::Horizontal) ? x.step : y.step;
            const int every = a->minorTickCount() + 1;
            QCOMPARE(a->tickType(), QValueAxis::TicksDynamic);
            QCOMPARE(a->tickAnchor(), 0.0);
            QCOMPARE(a->tickInterval(), step * every);
            QVERIFY(every == 1 || every == 2 || every == 5);
        }
        // Labels a line apart at least on the vertical axis, when the plot is laid out.
        const double height = view->chart()->plotArea().height();
        if (view->isVisible()) {
            const double labels = 500000 / axis(Qt::Vertical)->tickInterval();
            QVERIFY2(height / labels >= QFontMetricsF(axis(Qt::Vertical)->labelsFont()).height(),
                     qPrintable(QString::number(height / labels)));
        }
        // Plain digits with thousands separated, as the printed report labels them.
        const QString label = view->chart()->locale().toString(-250000.0, 'f', 0);
        QCOMPARE(label, QString::fromStdString(TickText(-250000, y.decimals)));
        QCOMPARE(axis(Qt::Vertical)->labelFormat(), QStringLiteral("%.0f"));
    };
    ui::DrawChartGrid(view, grid);
    check();
    view->resize(640, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    check();
    QCOMPARE(axis(Qt::Vertical)->minorTickCount(), 0);  // room for every label
    ui::DrawChartGrid(view, grid);
    check();
    view->resize(640, 200);
    QTRY_VERIFY(view->chart()->plotArea().height() < 150);
    check();
    QVERIFY(axis(Qt::Vertical)->minorTickCount() > 0);
    delete view;
}

// Columns a run left empty (layout 1 not chosen) give no series and no legend entry.
void ChartInteractionTest::emptyColumnsAreNoSeries() {
    ChartGrid grid = SampleGrid("", "A--OO--A");
    for (int r = 1; r <= 3; ++r) {
        grid.SetRow(r);
        for (int c = 1; c <= 2; ++c) {
            grid.SetColumn(c);
            grid.SetData("");
        }
    }
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartGrid(view, grid);
    QCOMPARE(view->chart()->series().size(), 1);
    QCOMPARE(view->chart()->series().at(0)->name(), QStringLiteral("A--OO--A"));
    QCOMPARE(view->chart()->legend()->markers().size(), 1);
    QVERIFY(!view->EmptyNoteShown());
    ui::DrawChartGrid(view, ChartGrid{});
    QVERIFY(view->chart()->series().isEmpty());
    QVERIFY(view->EmptyNoteShown());
    delete view;
}

// A cell is a point's coordinate when its whole text, blanks aside, is one
// finite number as the C locale writes it; any other text leaves the point out.
void ChartInteractionTest::cellsReadAsNumbersOrNone() {
    const struct {
        const char* cell;
        bool number;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},  {" 2.25 ", true, 2.25}, {"+3", true, 3},     {"-0.5", true, -0.5},
        {"1e3", true, 1000}, {".5", true, 0.5},      {"", false, 0},      {" ", false, 0},
        {"+", false, 0},     {"+-1", false, 0},      {"1,5", false, 0},   {"1.5x", false, 0},
        {"inf", false, 0},   {"nan", false, 0},      {"1e999", false, 0}, {"0x10", false, 0},
        {"- 1", false, 0},
    };
    ChartGrid grid;
    grid.SetRowCount(int(std::size(cases)));
    grid.SetColumnCount(2);
    for (int c = 1; c <= 2; ++c) {
        grid.SetColumn(c);
        grid.SetColumnLabel("cells");
    }
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        grid.SetRow(r);
        grid.SetColumn(1);
        grid.SetData(std::to_string(r));
        grid.SetColumn(2);
        grid.SetData(cases[r - 1].cell);
    }
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartGrid(view, grid);
    QCOMPARE(view->chart()->series().size(), 1);
    const QList<QPointF> points =
        qobject_cast<QLineSeries*>(view->chart()->series().at(0))->points();
    QList<QPointF> expected;
    for (int r = 1; r <= int(std::size(cases)); ++r)
        if (cases[r - 1].number) expected.append({double(r), cases[r - 1].value});
    QCOMPARE(points, expected);
    delete view;
}

// Series handed over in numbers draw as a grid's would: points with a
// coordinate that is not finite left out, a line with neither point nor
// name no series, the axes fitted to what is drawn.
void ChartInteractionTest::linesDrawTheirFinitePoints() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<ui::ChartLine> lines{
        {QStringLiteral("a"), {{0, 1}, {1, nan}, {2, 3}, {inf, 4}, {4, -inf}, {5, 2}}},
        {QString(), {{1, nan}}},
        {QStringLiteral("empty"), {}},
    };
    ui::ChartView* view = ui::MakeChartView(ui::ChartTitlesOf(0));
    ui::DrawChartLines(view, lines);
    const auto series = view->chart()->series();
    QCOMPARE(series.size(), 2);
    QCOMPARE(series.at(0)->name(), QStringLiteral("a"));
    QCOMPARE(qobject_cast<QLineSeries*>(series.at(0))->points(),
             (QList<QPointF>{{0, 1}, {2, 3}, {5, 2}}));
    QCOMPARE(series.at(1)->name(), QStringLiteral("empty"));
    auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).first());
    auto* y = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).first());
    QVERIFY(x->min() <= 0 && x->max() >= 5 && x->max() < 10);
    QVERIFY(y->min() <= 1 && y->max() >= 3 && y->max() < 10);
    delete view;
}

void ChartInteractionTest::clickAndRightButtonDoNotZoom() {
    Shown shown;
    const auto fullX = shown.range(Qt::Horizontal);
    // A click with a tremble of two pixels is no zoom rectangle.
    shown.drag(shown.plotPoint(0.5, 0.5), shown.plotPoint(0.5, 0.5) + QPoint(2, 1));
    QVERIFY(!shown.chart()->isZoomed());
    QCOMPARE(shown.range(Qt::Horizontal), fullX);
    // Zoomed in, the right button (the context menu's) does not zoom out.
    shown.drag(shown.plotPoint(0.2, 0.2), shown.plotPoint(0.6, 0.6));
    const auto zoomedX = shown.range(Qt::Horizontal);
    QVERIFY(zoomedX != fullX);
    const QPoint at = shown.plotPoint(0.5, 0.5);
    shown.mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    shown.mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    QCOMPARE(shown.range(Qt::Horizontal), zoomedX);
    QMenu* menu = shown.view->MakeContextMenu(shown.view);
    menu->findChild<QAction*>("zoomReset")->trigger();
    QCOMPARE(shown.range(Qt::Horizontal), fullX);
    delete menu;
}

void ChartInteractionTest::redrawUndoesTheZoom() {
    Shown shown;
    shown.drag(shown.plotPoint(0.1, 0.1), shown.plotPoint(0.4, 0.4));
    QVERIFY(shown.chart()->isZoomed());
    ChartGrid wider = SampleGrid();
    wider.SetRow(3);
    wider.SetColumn(1);
    wider.SetData("900");
    ui::DrawChartGrid(shown.view, wider);
    QVERIFY(!shown.chart()->isZoomed());
    QVERIFY(shown.range(Qt::Horizontal).first <= 0 && shown.range(Qt::Horizontal).second >= 900);
    // A reset after the redraw keeps the new ranges, not the old run's.
    const auto fitted = shown.range(Qt::Horizontal);
    QTest::mouseDClick(shown.view->viewport(), Qt::LeftButton, {}, shown.plotPoint(0.5, 0.5));
    QCOMPARE(shown.range(Qt::Horizontal), fitted);
}

void ChartInteractionTest::legendEntryHidesAndShowsItsSeries() {
    Shown shown;
    QLegendMarker* marker = shown.chart()->legend()->markers(shown.series(1)).first();
    const QColor label = marker->labelBrush().color();
    emit marker->clicked();
    QVERIFY(!shown.series(1)->isVisible());
    QVERIFY(shown.series(0)->isVisible());
    QVERIFY(marker->isVisible());  // still there to be clicked again
    QVERIFY(marker->labelBrush().color().alphaF() < 0.5);
    QVERIFY(marker->brush().color().alphaF() < 0.5);
    emit marker->clicked();
    QVERIFY(shown.series(1)->isVisible());
    QCOMPARE(marker->labelBrush().color(), label);
    QCOMPARE(marker->brush().color().alphaF(), 1.0);
}

void ChartInteractionTest::legendTogglesOncePerClickAfterRedraw() {
    Shown shown;
    for (int run = 0; run < 3; ++run) {
        ui::DrawChartGrid(shown.view, SampleGrid("4", "6"));
        QLegendMarker* marker = shown.chart()->legend()->markers(shown.series(0)).first();
        emit marker->clicked();
        QVERIFY2(!shown.series(0)->isVisible(), "a click toggled more than once");
    }
}

QTEST_MAIN(ChartInteractionTest)
#include "chart_interaction_test.moc"
