// The workbench's charts and checks as the engineer reads them: tick labels,
// legends and every check readable at the default and the minimum size, the
// tick rule on every drawing, one colour per series, only the selected check
// marked, emptied charts repainted whole, nothing of the project before.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXYSeries>
#include <cmath>

#include "ui/chart_panels.h"
#include "ui/chart_view.h"
#include "ui/interaction_charts.h"
#include "workbench_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

class WorkbenchChartsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void checksTableColoursAndPlaces();
    void axisLabelsStayReadable_data();
    void axisLabelsStayReadable();
    void onlyTheSelectedCheckIsMarked();
    void seriesColoursTellTheSeriesApart();
    void anEmptiedChartIsRepaintedWhole();
    void anotherProjectShowsNothingOfTheLast();
    void theStressSelectorPicksTheEnvelopes();

  private:
    QTemporaryDir dir_;
};

namespace {

// Where the chart writes a name on its plot (in chart coordinates); invalid
// where it shows none.
QRectF ChartNameRect(QChart* chart, const QString& name) {
    for (QGraphicsItem* item : chart->childItems()) {
        auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (text && text->isVisible() && text->text() == name)
            return text->mapRectToParent(text->boundingRect());
    }
    return {};
}

}  // namespace

void WorkbenchChartsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Whatever the window keeps goes to a scratch folder, not the user's settings.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
    QCoreApplication::setOrganizationName("cwr-bridge-test");
}

void WorkbenchChartsTest::checksTableColoursAndPlaces() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("single-span-24m.json"), true));
    QVERIFY(win.WaitFull());
    auto* table = win.w<QTableWidget>("checksTable");
    const auto& checks = win.wb()->FullResults()->results.checks;
    QCOMPARE(table->rowCount(), int(checks.size()));
    int met = 0, failed = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* verdict = table->item(row, ui::kVerdictColumn);
        if (checks[size_t(row)].met()) {
            ++met;
            QCOMPARE(verdict->text(), QStringLiteral("满足"));
            QCOMPARE(verdict->foreground().color(), QColor(0, 128, 0));
        } else {
            ++failed;
            QCOMPARE(verdict->text(), QStringLiteral("不满足"));
            QCOMPARE(verdict->foreground().color(), QColor(200, 0, 0));
        }
    }
    QVERIFY(met > 0 && failed > 0);  // this example fails a check (the command line's exit 1)
    // The limits are lines across the track, drawn without the markers of a
    // two-point series. They and the places of the largest stresses are named
    // on the chart, inside the plot, and leave the legend to the envelopes.
    QChart* stress = win.w<QChartView>("interactionStress")->chart();
    int limits = 0, named = 0;
    for (auto* s : stress->series()) {
        const bool limit = s->name().endsWith(QStringLiteral("限值"));
        if (limit) {
            ++limits;
            QVERIFY(!qobject_cast<QLineSeries*>(s)->pointsVisible());
        }
        if (!limit && !s->name().endsWith(QStringLiteral("应力处"))) continue;
        ++named;
        QCOMPARE(ChartNameRect(stress, s->name()).isValid(), true);
        QVERIFY2(stress->plotArea().contains(ChartNameRect(stress, s->name())),
                 qPrintable(s->name()));
        for (QLegendMarker* marker : stress->legend()->markers(s)) QVERIFY(!marker->isVisible());
    }
    QCOMPARE(limits, 2);
    QCOMPARE(named, 4);
    // A row marks its governing place on the chart that shows it.
    for (int row = 0; row < table->rowCount(); ++row) {
        ui::ChartPlace place;
        if (!ui::PlaceOfCheck(checks[size_t(row)], place)) continue;
        table->setCurrentCell(row, 0);
        const char* chart = place.chart == 0 ? "interactionStress" : "interactionDisplacement";
        QLineSeries* mark = nullptr;
        for (auto* s : win.w<QChartView>(chart)->chart()->series())
            if (s->objectName() == "controlPlace") mark = qobject_cast<QLineSeries*>(s);
        QVERIFY(mark);
        QCOMPARE(mark->at(0).x(), place.x);
        QVERIFY2(ChartNameRect(mark->chart(), mark->name()).isValid(), qPrintable(mark->name()));
        // The largest stresses: the mark stands on the seat where the envelope has them.
        const QString extreme = row == 0 ? "最大压应力处" : row == 1 ? "最大拉应力处" : QString();
        if (extreme.isEmpty()) continue;
        for (auto* s : win.w<QChartView>(chart)->chart()->series())
            if (s->name() == extreme)
                QVERIFY(qAbs(qobject_cast<QLineSeries*>(s)->at(0).x() - place.x) <= 0.005);
    }
}

// Every chart keeps its tick labels and legend readable, after the quick
// answer and after the complete one, and every check stays in view, at the
// window's default and at its minimum size.
void WorkbenchChartsTest::axisLabelsStayReadable_data() {
    QTest::addColumn<QString>("example");
    QTest::addColumn<QSize>("size");
    // Two tracks have ten checks, which leave the charts the least height.
    for (const char* example :
         {"five-spans-30m-ballastless.json", "ten-spans-32m-elastic-piers.json",
          "ten-spans-32m-double-track.json"})
        for (QSize size : {QSize(1000, 750), app::MainWindow::kMinimumSize})
            QTest::addRow("%s %dx%d", example, size.width(), size.height())
                << QString::fromLatin1(example) << size;
}

void WorkbenchChartsTest::axisLabelsStayReadable() {
    QFETCH(QString, example);
    QFETCH(QSize, size);
    Window win;
    win.main.resize(size);
    QVERIFY(win.main.OpenProjectFile(Example(example.toLatin1().constData()), true));
    const char* charts[] = {"interactionStress", "interactionReactions", "interactionDisplacement"};
    const auto check = [&](const char* when) {
        QCoreApplication::processEvents();
        for (const char* name : charts) {
            auto* view = win.w<QChartView>(name);
            const QStringList texts = ShownTexts(view);
            QVERIFY2(ElidedTexts(view).isEmpty(),
                     qPrintable(QString("%1 %2: %3").arg(when, name, texts.join(' '))));
            QVERIFY2(LegendTextsOutside(view).isEmpty(),
                     qPrintable(QString("%1 %2: %3 (chart %4 px high)")
                                    .arg(when, name, LegendTextsOutside(view).join(' '))
                                    .arg(view->chart()->size().height())));
            // The axes keep the rule on every drawing: round ends, on the ticks' steps.
            for (QAbstractAxis* axis : view->chart()->axes()) {
                auto* value = qobject_cast<QValueAxis*>(axis);
                if (!value || qobject_cast<QCategoryAxis*>(axis)) continue;  // supports' names
                const double step = value->property(ui::kFittedStep).toDouble();
                QVERIFY2(step > 0, name);
                for (double end : {value->min(), value->max()})
                    QVERIFY2(qAbs(end / step - std::round(end / step)) < 1e-9,
                             qPrintable(QString("%1 %2: %3").arg(when, name).arg(end)));
            }
            // Tick labels are shown: at least three numbers.
            const auto numbers = texts.filter(QRegularExpression("^-?[0-9][0-9,.]*$"));
            QVERIFY2(
                numbers.size() >= 3,
                qPrintable(QString("%1 %2: %3").arg(when, name, texts.join(QLatin1Char(' ')))));
        }
    };
    QVERIFY(QTest::qWaitFor([&] { return win.wb()->ShownResults() != nullptr; }, 30000));
    check("quick");
    QVERIFY(win.WaitFull());
    check("complete");
    win.w<QTableWidget>("checksTable")->setCurrentCell(0, 0);  // a mark on the stress chart
    check("marked");
    auto* table = win.w<QTableWidget>("checksTable");
    QVERIFY(table->rowCount() >= 6);
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY2(table->viewport()->rect().contains(table->visualItemRect(table->item(row, 0))),
                 qPrintable(table->item(row, 0)->text()));
}

// Selecting checks one after another: only the selected one is marked, on
// whichever chart shows its place; one naming no place leaves no mark.
void WorkbenchChartsTest::onlyTheSelectedCheckIsMarked() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("continuous-40-64-40m.json"), true));
    QVERIFY(win.WaitFull());
    auto* table = win.w<QTableWidget>("checksTable");
    const auto& checks = win.wb()->FullResults()->results.checks;
    const auto marks = [&] {
        int n = 0;
        for (const char* chart :
             {"interactionStress", "interactionReactions", "interactionDisplacement"})
            for (auto* s : win.w<QChartView>(chart)->chart()->series())
                n += s->objectName() == "controlPlace";
        return n;
    };
    int marked = 0;
    // Back and forth, so that every row follows one of each chart.
    for (int row : {0, table->rowCount() - 1, 2, 1, table->rowCount() - 1, 3, 0}) {
        table->setCurrentCell(row, 0);
        ui::ChartPlace place;
        const bool named = ui::PlaceOfCheck(checks[size_t(row)], place);
        QCOMPARE(marks(), named ? 1 : 0);
        marked += named;
    }
    QVERIFY(marked >= 4);
}

// Every series has its own colour; a place of the largest stress has the
// colour of the envelope it lies on; the limits are dashed and dark.
void WorkbenchChartsTest::seriesColoursTellTheSeriesApart() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("ten-spans-32m-elastic-piers.json"), true));
    QVERIFY(win.WaitFull());
    QList<QXYSeries*> curves, places, limits;
    for (auto* abstract : win.w<QChartView>("interactionStress")->chart()->series()) {
        auto* s = qobject_cast<QXYSeries*>(abstract);
        if (s->name().endsWith(QStringLiteral("限值")))
            limits << s;
        else if (s->name().endsWith(QStringLiteral("处")))
            places << s;
        else
            curves << s;
    }
    QCOMPARE(curves.size(), 4);
    QCOMPARE(places.size(), 2);
    QCOMPARE(limits.size(), 2);
    QSet<QRgb> colours;
    for (QXYSeries* s : curves + limits) colours.insert(s->color().rgb());
    QCOMPARE(colours.size(), 6);
    for (QXYSeries* limit : limits) {
        QCOMPARE(limit->pen().style(), Qt::DashLine);
        QVERIFY(limit->color().lightness() < 80);
        QVERIFY(!limit->pointsVisible());
    }
    for (QXYSeries* place : places) {
        QXYSeries* on = nullptr;
        for (QXYSeries* curve : curves)
            if (curve->points().contains(place->at(0))) on = curve;
        QVERIFY2(on, qPrintable(place->name()));
        QCOMPARE(place->color(), on->color());
    }
    QSet<QRgb> bars;
    auto* barSeries = qobject_cast<QBarSeries*>(
        win.w<QChartView>("interactionReactions")->chart()->series().first());
    for (QBarSet* set : barSeries->barSets()) bars.insert(set->color().rgb());
    QCOMPARE(bars.size(), 4);
    // A bar's tooltip names its set and support and gives the force with its unit.
    const QString tip = ui::ReactionText(barSeries->barSets().at(1), 1, {"A0", "P1", "P2"});
    QVERIFY2(QRegularExpression("^夏季组合最小\nP1：-?[0-9]+\\.[0-9]{2} kN$").match(tip).hasMatch(),
             qPrintable(tip));
    QSet<QRgb> displacements;
    for (auto* s : win.w<QChartView>("interactionDisplacement")->chart()->series())
        displacements.insert(qobject_cast<QXYSeries*>(s)->color().rgb());
    QCOMPARE(displacements.size(), 4);
}

// A chart emptied by input that does not run: no series, no hover mark, and
// the whole of it painted anew, so that nothing of the old drawing stays.
void WorkbenchChartsTest::anEmptiedChartIsRepaintedWhole() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("three-spans-24-32-24m.json"), true));
    QVERIFY(win.WaitFull());
    QCoreApplication::processEvents();
    auto* stress = win.w<ui::ChartView>("interactionStress");
    // Hover a point, as the engineer's pointer does before typing.
    QXYSeries* curve = qobject_cast<QXYSeries*>(stress->chart()->series().first());
    const QPointF at = stress->chart()->mapToPosition(curve->at(curve->count() / 2), curve);
    QVERIFY(!stress->ShowHoverAt(stress->mapFromScene(stress->chart()->mapToScene(at))).isEmpty());
    struct PaintedRegion : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };
    const char* names[] = {"interactionStress", "interactionReactions", "interactionDisplacement"};
    PaintedRegion painted[3];
    for (int i = 0; i < 3; ++i)
        win.w<QChartView>(names[i])->viewport()->installEventFilter(&painted[i]);
    EditCell(win.w<QTableWidget>("deckTable"), 0, 1, "abc");
    QVERIFY(!win.wb()->Blocker().isEmpty());
    QTest::qWait(50);
    for (int i = 0; i < 3; ++i) {
        auto* view = win.w<QChartView>(names[i]);
        QVERIFY2(view->chart()->series().isEmpty(), names[i]);
        QVERIFY2(painted[i].region.contains(view->viewport()->rect()), names[i]);
        for (QGraphicsItem* item : view->scene()->items())
            QVERIFY2(!(dynamic_cast<QGraphicsEllipseItem*>(item) && item->isVisible()), names[i]);
    }
    QVERIFY(stress->EmptyNoteShown());
}

// Opening another project: until its own answer arrives, the charts, the
// checks and the report are empty, never the last project's.
void WorkbenchChartsTest::anotherProjectShowsNothingOfTheLast() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("continuous-40-64-40m.json"), true));
    QVERIFY(win.WaitFull());
    QVERIFY(win.w<QTableWidget>("checksTable")->rowCount() > 0);
    QVERIFY(win.main.OpenProjectFile(Example("ten-spans-32m-elastic-piers.json"), true));
    QVERIFY(!win.wb()->ShownResults());
    QCOMPARE(win.w<QTableWidget>("checksTable")->rowCount(), 0);
    QVERIFY(win.w<QPlainTextEdit>("interactionReport")->toPlainText().isEmpty());
    for (const char* name :
         {"interactionStress", "interactionReactions", "interactionDisplacement"})
        QVERIFY2(win.w<QChartView>(name)->chart()->series().isEmpty(), name);
    // The axes of an empty chart keep the rule: round ends.
    for (const char* name : {"interactionStress", "interactionDisplacement"})
        for (QAbstractAxis* axis : win.w<QChartView>(name)->chart()->axes()) {
            auto* value = qobject_cast<QValueAxis*>(axis);
            QCOMPARE(value->min(), 0.0);
            QCOMPARE(value->max(), 1.0);
        }
}

// The selector over the rail-stress chart offers the combination and the
// groups the run computed; a pick draws that group's envelopes of both
// seasons (values as the core's series), and stays across an edit.
void WorkbenchChartsTest::theStressSelectorPicksTheEnvelopes() {
    Window win;
    QVERIFY(win.main.OpenProjectFile(Example("three-spans-24-32-24m.json"), true));
    QVERIFY(win.WaitFull());
    auto* picker = win.w<QComboBox>("stressShown");
    auto* view = win.w<QChartView>("interactionStress");
    const auto output = win.wb()->FullResults();
    const std::vector<int> showable = interaction::ShowableStress(output->results);
    QCOMPARE(picker->count(), int(showable.size()));
    QCOMPARE(picker->isEnabled(), showable.size() > 1);
    for (int i = 0; i < picker->count(); ++i) {
        const int shown = showable[size_t(i)];
        QCOMPARE(picker->itemData(i).toInt(), shown);
        picker->setCurrentIndex(i);
        emit picker->activated(i);
        const auto expected =
            interaction::RailStressSeries(output->project, output->results, shown);
        const QString name = ui::StressShownName(shown);
        int curves = 0;
        for (auto* abstract : view->chart()->series()) {
            auto* s = qobject_cast<QXYSeries*>(abstract);
            if (!s->name().endsWith(name + QStringLiteral("最大")) &&
                !s->name().endsWith(name + QStringLiteral("最小")))
                continue;
            const auto& e = expected[size_t(curves++)];
            QCOMPARE(s->name(), QString::fromStdString(e.label));
            QCOMPARE(s->count(), int(e.y.size()));
            QCOMPARE(s->at(s->count() / 2).y(), e.y[e.y.size() / 2]);
        }
        QCOMPARE(curves, int(expected.size()) - 2);  // all but the two limits
        QVERIFY(curves >= 2);
    }
    // The pick stays when the next run still holds it.
    const int last = picker->count() - 1;
    picker->setCurrentIndex(last);
    emit picker->activated(last);
    EditCell(win.w<QTableWidget>("deckTable"), 0, 1, "24.5");
    QVERIFY(QTest::qWaitFor(
        [&] { return win.wb()->FullResults() && win.wb()->FullResults() != output; }, 60000));
    QCOMPARE(picker->currentIndex(), last);
}

QTEST_MAIN(WorkbenchChartsTest)
#include "workbench_charts_test.moc"
