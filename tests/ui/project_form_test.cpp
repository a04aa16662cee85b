// The input panel's boxes that depend on one another only as the engineer
// would expect: the rail break falls by the winter rail temperature until it
// is given a drop of its own; the list of trains and the boxes of the chosen
// train; winter's optional laws; the head positions.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "ui/project_edits.h"
#include "ui/workbench.h"

using namespace cwr;

class ProjectFormTest : public QObject {
    Q_OBJECT
  private slots:
    void railBreakFollowsTheWinterRailTemperatureUntilGivenItsOwn();
    void trainsAreAddedChosenEditedAndRemoved();
    void winterLawsAreChosenAndLeftOut();
    void headPositionsAreAListOrTheSweep();
    void thePartsToRunAreTickedAndOneStays();
};

namespace {

void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

void ProjectFormTest::railBreakFollowsTheWinterRailTemperatureUntilGivenItsOwn() {
    ui::Workbench wb;
    wb.Load(ui::DefaultProject(), QString(), QStringLiteral("form"), std::string());
    auto* winter = wb.findChild<QLineEdit*>(QStringLiteral("railTempWinter"));
    auto* rupture = wb.findChild<QLineEdit*>(QStringLiteral("railBreakTemp"));
    QVERIFY(winter && rupture);
    QCOMPARE(wb.project().loads.railBreakTemp, wb.project().loads.railTempWinter);
    Type(winter, QStringLiteral("-40"));
    QCOMPARE(wb.project().loads.railTempWinter, -40.0);
    QCOMPARE(wb.project().loads.railBreakTemp, -40.0);
    QCOMPARE(rupture->text(), QStringLiteral("-40"));
    Type(rupture, QStringLiteral("-45"));
    Type(winter, QStringLiteral("-30"));
    QCOMPARE(wb.project().loads.railTempWinter, -30.0);
    QCOMPARE(wb.project().loads.railBreakTemp, -45.0);
    wb.CancelRun();
    wb.runner()->WaitForIdle();
}

void ProjectFormTest::trainsAreAddedChosenEditedAndRemoved() {
    ui::Workbench wb;
    wb.Load(ui::DefaultProject(), QString(), QStringLiteral("form"), std::string());
    auto* list = wb.findChild<QListWidget*>(QStringLiteral("trainList"));
    auto* add = wb.findChild<QPushButton*>(QStringLiteral("trainAdd"));
    auto* remove = wb.findChild<QPushButton*>(QStringLiteral("trainRemove"));
    auto* model = wb.findChild<QComboBox*>(QStringLiteral("trainModel"));
    auto* alpha = wb.findChild<QLineEdit*>(QStringLiteral("trainAlpha"));
    auto* parts = wb.findChild<QLineEdit*>(QStringLiteral("trainParts"));
    QVERIFY(list && add && remove && model && alpha && parts);
    QCOMPARE(list->count(), 1);
    QVERIFY(!remove->isEnabled());
    add->click();
    QCOMPARE(int(wb.project().loads.trains.size()), 2);
    QCOMPARE(list->currentRow(), 1);
    // The chosen (second) train becomes ZK: the code's load, factor 1.0.
    emit model->activated(2);
    const auto& trains = wb.project().loads.trains;
    QCOMPARE(trains[1].name, std::string("ZK"));
    QCOMPARE(trains[1].alpha, 1.0);
    QCOMPARE(alpha->text(), QStringLiteral("1"));
    Type(alpha, QStringLiteral("1.1"));
    QCOMPARE(wb.project().loads.trains[1].alpha, 1.1);
    QCOMPARE(wb.project().loads.trains[0].alpha, 1.33);
    QCOMPARE(list->item(1)->text(), QStringLiteral("2  ZK  α=1.1  300 m"));
    // Text that does not read stops the run until the engineer chooses
    // another train: the boxes then show that train, and the run goes on.
    Type(alpha, QStringLiteral("1.1x"));
    QVERIFY(!wb.Blocker().isEmpty());
    QVERIFY(!wb.runner()->Busy());
    // The first train's boxes show the first train.
    list->setCurrentRow(0);
    QVERIFY2(wb.Blocker().isEmpty(), qPrintable(wb.Blocker()));
    QVERIFY(wb.runner()->Busy());
    QCOMPARE(wb.project().loads.trains[1].alpha, 1.1);
    QCOMPARE(alpha->text(), QStringLiteral("1.33"));
    QCOMPARE(model->currentIndex(), 0);
    QVERIFY(!parts->isEnabled());
    // A standard train's parts, longer than the box, are read whole in its tooltip.
    QVERIFY(parts->text().count(QLatin1Char(';')) >= 3);
    QVERIFY2(parts->toolTip().endsWith(parts->text()), qPrintable(parts->toolTip()));
    // The engineer's own train starts from the diagram it had and takes typed parts.
    emit model->activated(3);
    QCOMPARE(wb.project().loads.trains[0].name, std::string("user"));
    QCOMPARE(wb.project().loads.trains[0].parts.size(), size_t(6));
    QVERIFY(parts->isEnabled());
    Type(parts, QStringLiteral("100@0-20; 250@10"));
    const auto& user = wb.project().loads.trains[0];
    QCOMPARE(user.parts.size(), size_t(2));
    QCOMPARE(user.parts[0].value, 100e3 * 1.33);
    QCOMPARE(user.parts[0].to, 20.0);
    QVERIFY(user.parts[1].point);
    QCOMPARE(user.parts[1].from, 10.0);
    // Parts the train cannot hold are marked, not run.
    Type(parts, QStringLiteral("100@0-400"));
    QVERIFY(!wb.Blocker().isEmpty());
    Type(parts, QStringLiteral("100@0-20"));
    QVERIFY(wb.Blocker().isEmpty());
    // A factor out of range on the second train: the message names that
    // train, and its box is marked only while that train is shown.
    list->setCurrentRow(1);
    Type(alpha, QStringLiteral("-1"));
    QVERIFY2(wb.Blocker().contains(QStringLiteral("列车2")), qPrintable(wb.Blocker()));
    QVERIFY(!alpha->styleSheet().isEmpty());
    list->setCurrentRow(0);
    QVERIFY2(wb.Blocker().contains(QStringLiteral("列车2")), qPrintable(wb.Blocker()));
    QVERIFY(alpha->styleSheet().isEmpty());
    list->setCurrentRow(1);
    QVERIFY(!alpha->styleSheet().isEmpty());
    Type(alpha, QStringLiteral("1"));
    QVERIFY(wb.Blocker().isEmpty());
    list->setCurrentRow(0);
    remove->click();
    QCOMPARE(int(wb.project().loads.trains.size()), 1);
    QCOMPARE(wb.project().loads.trains[0].name, std::string("ZK"));
    QVERIFY(!remove->isEnabled());
    wb.CancelRun();
    wb.runner()->WaitForIdle();
}

void ProjectFormTest::winterLawsAreChosenAndLeftOut() {
    ui::Workbench wb;
    wb.Load(ui::DefaultProject(), QString(), QStringLiteral("form"), std::string());
    auto* unloaded = wb.findChild<QComboBox*>(QStringLiteral("winter_bridge_unloaded_kind"));
    auto* loaded = wb.findChild<QComboBox*>(QStringLiteral("winter_bridge_loaded_kind"));
    auto* plastic = wb.findChild<QLineEdit*>(QStringLiteral("winter_bridge_unloaded_plastic"));
    QVERIFY(unloaded && loaded && plastic);
    // Left out by default: winter runs with the year's laws.
    QCOMPARE(unloaded->currentIndex(), 2);
    QVERIFY(!loaded->isEnabled());
    QVERIFY(!plastic->isEnabled());
    emit unloaded->activated(0);
    const auto& t = wb.project().track;
    QCOMPARE(t.winterBridgeUnloaded.force, t.bridgeUnloaded.force);
    QVERIFY(loaded->isEnabled());
    Type(plastic, QStringLiteral("30"));
    QCOMPARE(wb.project().track.winterBridgeUnloaded.force[0], 30e3);
    emit loaded->activated(0);
    QVERIFY(!wb.project().track.winterBridgeLoaded.slip.empty());
    // Left out again, winter's loaded law goes with it (the file holds both
    // under one winter object).
    emit unloaded->activated(2);
    QVERIFY(wb.project().track.winterBridgeUnloaded.slip.empty());
    QVERIFY(wb.project().track.winterBridgeLoaded.slip.empty());
    QVERIFY(wb.project().track.winterEmbankmentUnloaded.slip.empty());
    wb.CancelRun();
    wb.runner()->WaitForIdle();
}

void ProjectFormTest::headPositionsAreAListOrTheSweep() {
    ui::Workbench wb;
    wb.Load(ui::DefaultProject(), QString(), QStringLiteral("form"), std::string());
    auto* positions = wb.findChild<QLineEdit*>(QStringLiteral("trainPositions"));
    QVERIFY(positions);
    Type(positions, QStringLiteral("10, 20.5"));
    QCOMPARE(wb.project().settings.positions, (std::vector<double>{10, 20.5}));
    Type(positions, QStringLiteral("10, x"));
    QVERIFY(!wb.Blocker().isEmpty());
    positions->setFocus();
    positions->selectAll();
    QTest::keyClick(positions, Qt::Key_Delete);
    QVERIFY(wb.project().settings.positions.empty());
    QVERIFY(wb.Blocker().isEmpty());
    wb.CancelRun();
    wb.runner()->WaitForIdle();
}

// The parts of the analysis (analysis.groups) by their boxes; the last one
// ticked cannot be unticked, as a file with none would be refused.
void ProjectFormTest::thePartsToRunAreTickedAndOneStays() {
    ui::Workbench wb;
    wb.Load(ui::DefaultProject(), QString(), QStringLiteral("form"), std::string());
    QCOMPARE(wb.project().settings.groups, interaction::kAllAnalysisGroups);
    const char* names[] = {"temperature", "vertical", "braking", "traction", "rail_break"};
    for (const char* name : names) {
        auto* box = wb.findChild<QCheckBox*>(QStringLiteral("group_") + name);
        QVERIFY2(box, name);
        QVERIFY(box->isChecked());
        box->click();
    }
    QCOMPARE(wb.project().settings.groups, unsigned(interaction::kGroupCombined));
    auto* combined = wb.findChild<QCheckBox*>(QStringLiteral("group_combined"));
    QVERIFY(combined);
    combined->click();
    QCOMPARE(wb.project().settings.groups, unsigned(interaction::kGroupCombined));
    QVERIFY(combined->isChecked());
    wb.findChild<QCheckBox*>(QStringLiteral("group_braking"))->click();
    QCOMPARE(wb.project().settings.groups,
             unsigned(interaction::kGroupCombined | interaction::kGroupBraking));
    wb.CancelRun();
    wb.runner()->WaitForIdle();
}

QTEST_MAIN(ProjectFormTest)
#include "project_form_test.moc"
