// The supports' laws and the back walls on the page 桥梁: a support whose
// stiffness is a law says so and keeps its law through other edits and a
// save; a law's points are edited one undo step at a time; back walls come
// and go; a value that does not read, or breaks a rule, is marked and stops
// the run.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "interaction/io/project_file.h"
#include "ui/bridge_view.h"
#include "ui/law_plot.h"
#include "ui/project_edits.h"
#include "workbench_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

class BridgeLawsTest : public QObject {
    Q_OBJECT
  private slots:
    void aLawSupportSaysSoAndKeepsItsLaw();
    void theStiffnessCellSwitchesTheKind_data();
    void theStiffnessCellSwitchesTheKind();
    void aLawIsEditedOneUndoStepAtATime();
    void backWallsAreAddedEditedAndRemoved();
    void whatDoesNotReadOrBreaksARuleStopsTheRun_data();
    void whatDoesNotReadOrBreaksARuleStopsTheRun();
    void textThatDidNotReadGoesWithTheSupportItWasTypedFor();

  private:
    QTemporaryDir dir_;
};

namespace {

const interaction::Support& Pier(Window& win) {
    return win.wb()->project().supports[1];
}

void OpenBackWallExample(Window& win) {
    QVERIFY(win.main.OpenProjectFile(Example("two-spans-back-wall.json"), true));
}

bool Marked(QTableWidget* table, int row, int column) {
    return table->item(row, column)->background().color() == QColor(255, 200, 200);
}

}  // namespace

void BridgeLawsTest::aLawSupportSaysSoAndKeepsItsLaw() {
    Window win;
    OpenBackWallExample(win);
    auto* supports = win.w<QTableWidget>("supportTable");
    QCOMPARE(supports->item(0, 1)->text(), QStringLiteral("刚性"));
    QCOMPARE(supports->item(1, 1)->text(), QStringLiteral("曲线"));
    const interaction::ResistanceLaw law = Pier(win).law;
    QCOMPARE(law.slip.size(), size_t(2));
    // Edits elsewhere: the pier's name, a deck's modulus, another support's stiffness.
    EditCell(supports, 1, 0, QStringLiteral("P1a"));
    EditCell(win.w<QTableWidget>("deckTable"), 0, 5, QStringLiteral("35000"));
    EditCell(supports, 2, 1, QStringLiteral("500"));
    QCOMPARE(Pier(win).name, std::string("P1a"));
    QCOMPARE(Pier(win).law.slip, law.slip);
    QCOMPARE(Pier(win).law.force, law.force);
    QVERIFY(Pier(win).lawMemory);
    QCOMPARE(supports->item(1, 1)->text(), QStringLiteral("曲线"));
    // Choosing the law again is no edit.
    const int steps = win.wb()->undoStack()->count();
    EditCell(supports, 1, 1, QStringLiteral("law"));
    QCOMPARE(win.wb()->undoStack()->count(), steps);
    QCOMPARE(supports->item(1, 1)->text(), QStringLiteral("曲线"));
    // Saved and opened again, the law and its behaviour are the same.
    supports->setCurrentCell(1, 1);
    emit win.w<QComboBox>("supportLawBehaviour")->activated(1);
    QVERIFY(!Pier(win).lawMemory);
    win.saveAs = dir_.filePath("back-wall.json");
    win.trigger("saveProjectAs");
    QVERIFY(win.main.OpenProjectFile(win.saveAs));
    QCOMPARE(Pier(win).law.slip, law.slip);
    QCOMPARE(Pier(win).law.force, law.force);
    QVERIFY(!Pier(win).lawMemory);
    QCOMPARE(win.wb()->project().endSprings.size(), size_t(1));
    QCOMPARE(win.w<QTableWidget>("supportTable")->item(1, 1)->text(), QStringLiteral("曲线"));
    QVERIFY(win.wb()->Blocker().isEmpty());
    // A deck duplicated beside the pier brings a new pier like it: the same law.
    win.w<QTableWidget>("deckTable")->setCurrentCell(0, 0);
    win.w<QPushButton>("duplicateDeck")->click();
    const auto& grown = win.wb()->project().supports;
    QCOMPARE(grown.size(), size_t(4));
    QCOMPARE(grown[2].law.force, law.force);
    QVERIFY(!grown[2].lawMemory);
    QCOMPARE(win.w<QTableWidget>("supportTable")->item(2, 1)->text(), QStringLiteral("曲线"));
}

void BridgeLawsTest::theStiffnessCellSwitchesTheKind_data() {
    QTest::addColumn<int>("row");  // 0 rigid, 1 law (initial slope 300 kN/mm)
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stiffness");  // N/m after the edit
    QTest::addColumn<bool>("law");
    QTest::addRow("law to rigid") << 1 << QStringLiteral("刚性") << 0.0 << false;
    QTest::addRow("law to number") << 1 << QStringLiteral("250") << 250e6 << false;
    QTest::addRow("rigid to law") << 0 << QStringLiteral("曲线") << 300e6 << true;
    QTest::addRow("rigid to number") << 0 << QStringLiteral(" 80 ") << 80e6 << false;
}

void BridgeLawsTest::theStiffnessCellSwitchesTheKind() {
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(double, stiffness);
    QFETCH(bool, law);
    Window win;
    OpenBackWallExample(win);
    auto* supports = win.w<QTableWidget>("supportTable");
    EditCell(supports, row, 1, text);
    const auto& s = win.wb()->project().supports[size_t(row)];
    QCOMPARE(s.stiffness, stiffness);
    QCOMPARE(!s.law.slip.empty(), law);
    if (law) QCOMPARE(s.law.force[0] / s.law.slip[0], stiffness);
    QVERIFY(win.wb()->Blocker().isEmpty());
    // The written file says the same: a law object, a number or "rigid".
    interaction::Project back;
    interaction::ProjectFileError error;
    QVERIFY(interaction::ReadProject(interaction::WriteProject(win.wb()->project()), back, error));
    QCOMPARE(back.supports[size_t(row)].stiffness, stiffness);
    QCOMPARE(!back.supports[size_t(row)].law.slip.empty(), law);
}

void BridgeLawsTest::aLawIsEditedOneUndoStepAtATime() {
    Window win;
    OpenBackWallExample(win);
    auto* supports = win.w<QTableWidget>("supportTable");
    auto* points = win.w<QTableWidget>("supportLawPoints");
    auto* plot = win.w<ui::LawPlot>("supportLawPlot");
    auto* useLaw = win.w<QPushButton>("supportUseLaw");
    // A rigid support offers to take a law; its editor is off.
    supports->setCurrentCell(0, 0);
    QVERIFY(useLaw->isEnabled());
    QVERIFY(!points->isEnabled());
    QVERIFY(plot->Law().slip.empty());
    supports->setCurrentCell(1, 0);
    QVERIFY(!useLaw->isEnabled());
    QCOMPARE(points->rowCount(), 2);
    QCOMPARE(points->item(1, 0)->text(), QStringLiteral("15"));
    QCOMPARE(points->item(1, 1)->text(), QStringLiteral("1500"));
    auto* undo = win.wb()->undoStack();
    const int steps = undo->count();
    EditCell(points, 0, 1, QStringLiteral("1000"));
    QCOMPARE(Pier(win).law.force[0], 1000e3);
    QCOMPARE(Pier(win).stiffness, 1000e3 / 3e-3);  // the first slope stands for the stiffness
    QCOMPARE(plot->Law().force[0], 1000e3);
    QCOMPARE(undo->count(), steps + 1);
    undo->undo();
    QCOMPARE(Pier(win).law.force[0], 900e3);
    QCOMPARE(Pier(win).stiffness, 900e3 / 3e-3);
    QCOMPARE(points->item(0, 1)->text(), QStringLiteral("900"));
    // A point added beyond the last and one taken away, each a step.
    win.w<QPushButton>("supportLawAddPoint")->click();
    QCOMPARE(Pier(win).law.slip.size(), size_t(3));
    QCOMPARE(points->rowCount(), 3);
    QVERIFY(win.wb()->Blocker().isEmpty());  // the new point keeps the backbone a backbone
    points->setCurrentCell(0, 0);
    win.w<QPushButton>("supportLawRemovePoint")->click();
    QCOMPARE(Pier(win).law.slip.size(), size_t(2));
    QCOMPARE(Pier(win).law.slip[0], 15e-3);
    QCOMPARE(undo->count(), steps + 2);
    undo->undo();
    undo->undo();
    QCOMPARE(Pier(win).law.slip.size(), size_t(2));
    QCOMPARE(Pier(win).law.slip[0], 3e-3);
    // The button gives the rigid abutment a law of its own, starting at a usual pier's.
    supports->setCurrentCell(0, 0);
    useLaw->click();
    const auto& abutment = win.wb()->project().supports[0];
    QCOMPARE(abutment.stiffness, 300e6);
    QCOMPARE(supports->item(0, 1)->text(), QStringLiteral("曲线"));
    QVERIFY(points->isEnabled());
    QCOMPARE(undo->count(), steps + 1);
}

void BridgeLawsTest::backWallsAreAddedEditedAndRemoved() {
    Window win;
    win.trigger("newProject");
    auto* wb = win.wb();
    auto* walls = win.w<QTableWidget>("endSpringTable");
    auto* tabs = win.w<QTabWidget>("supportTabs");
    auto* add = win.w<QPushButton>("addEndSpring");
    auto* remove = win.w<QPushButton>("removeEndSpring");
    auto* view = win.w<ui::BridgeView>("bridgeView");
    QCOMPARE(walls->rowCount(), 0);
    QVERIFY(!remove->isEnabled());
    QVERIFY(view->Layout().backWalls.empty());
    add->click();
    add->click();
    const auto& springs = [wb]() -> const std::vector<interaction::EndSpring>& {
        return wb->project().endSprings;
    };
    QCOMPARE(springs().size(), size_t(2));
    QVERIFY(springs()[0].right);
    QVERIFY(!springs()[1].right);
    QCOMPARE(walls->item(1, 0)->text(), QStringLiteral("左"));
    QCOMPARE(walls->currentRow(), 1);  // the new wall is the chosen one
    QCOMPARE(tabs->tabText(1), QStringLiteral("桥台背墙 (2)"));
    QVERIFY(wb->Blocker().isEmpty());
    // The picture draws each wall beyond its deck end.
    QCOMPARE(view->Layout().backWalls.size(), size_t(2));
    QVERIFY(view->Layout().backWalls[0].left() >= view->Layout().decks.back().right());
    QVERIFY(view->Layout().backWalls[1].right() <= view->Layout().decks.front().left());
    // The chosen wall's cells and law.
    EditCell(walls, 1, 1, QStringLiteral("2.5"));
    EditCell(walls, 1, 2, QStringLiteral("8"));
    QCOMPARE(springs()[1].level, 2.5);
    QCOMPARE(springs()[1].gap, 8e-3);
    EditCell(walls, 1, 3, QStringLiteral("双向"));  // tied: the gap goes
    QVERIFY(springs()[1].tension);
    QCOMPARE(springs()[1].gap, 0.0);
    QCOMPARE(walls->item(1, 2)->text(), QStringLiteral("0"));
    EditCell(win.w<QTableWidget>("endSpringLawPoints"), 1, 1, QStringLiteral("4000"));
    QCOMPARE(springs()[1].law.force[1], 4000e3);
    QCOMPARE(springs()[0].law.force[1], 5000e3);
    QCOMPARE(win.w<ui::LawPlot>("endSpringLawPlot")->Law().force[1], 4000e3);
    // Removing the chosen (left) wall leaves the right one; undo brings it back.
    remove->click();
    QCOMPARE(springs().size(), size_t(1));
    QVERIFY(springs()[0].right);
    QCOMPARE(tabs->tabText(1), QStringLiteral("桥台背墙 (1)"));
    wb->undoStack()->undo();
    QCOMPARE(springs().size(), size_t(2));
    QCOMPARE(springs()[1].law.force[1], 4000e3);
    QVERIFY(springs()[1].tension);
}

void BridgeLawsTest::whatDoesNotReadOrBreaksARuleStopsTheRun_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");       // a value, though one the file refuses
    QTest::addColumn<QString>("blocker");  // the start of the reason shown
    QTest::addRow("wall level") << "endSpringTable" << 0 << 1 << "1,5" << false << "背墙第1行";
    QTest::addRow("wall side") << "endSpringTable" << 0 << 0 << "上" << false << "背墙第1行 侧";
    QTest::addRow("wall acts") << "endSpringTable" << 0 << 3 << "拉" << false << "背墙第1行 作用";
    QTest::addRow("wall law point")
        << "endSpringLawPoints" << 0 << 0 << "x" << false << "背墙第1行 曲线第1点";
    QTest::addRow("support law point")
        << "supportLawPoints" << 1 << 1 << "" << false << "墩台 P1 曲线第2点";
    QTest::addRow("support stiffness") << "supportTable" << 1 << 1 << "硬" << false << "墩台 P1";
    QTest::addRow("wall level out of range")
        << "endSpringTable" << 0 << 1 << "60" << true << "背墙第1行 背墙作用点低于滑移面";
    QTest::addRow("wall gap, tied")
        << "endSpringTable" << 0 << 2 << "5" << true << "背墙第1行 背墙间隙";
    QTest::addRow("support law falls back")
        << "supportLawPoints" << 1 << 0 << "2" << true << "支座第2行 刚度曲线";
    QTest::addRow("wall law steeper later")
        << "endSpringLawPoints" << 1 << 1 << "90000" << true << "背墙第1行 曲线";
}

void BridgeLawsTest::whatDoesNotReadOrBreaksARuleStopsTheRun() {
    QFETCH(QString, table);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(QString, blocker);
    Window win;
    OpenBackWallExample(win);
    win.w<QTableWidget>("supportTable")->setCurrentCell(1, 0);
    win.w<QTableWidget>("endSpringTable")->setCurrentCell(0, 0);
    if (QTest::currentDataTag() == QByteArray("wall gap, tied"))
        EditCell(win.w<QTableWidget>("endSpringTable"), 0, 3, QStringLiteral("双向"));
    QVERIFY(win.wb()->Blocker().isEmpty());
    const std::string before = interaction::WriteProject(win.wb()->project());
    auto* cells = win.main.findChild<QTableWidget*>(table);
    QVERIFY(cells);
    const QString original = cells->item(row, column)->text();
    EditCell(cells, row, column, text);
    QVERIFY2(win.wb()->Blocker().startsWith(blocker), qPrintable(win.wb()->Blocker()));
    QVERIFY(!win.wb()->runner()->Busy());
    QVERIFY(Marked(cells, row, column));
    QCOMPARE(cells->item(row, column)->text(), text);
    // Text that does not read changes nothing; a value the file refuses is
    // the project's until undone.
    QCOMPARE(interaction::WriteProject(win.wb()->project()) != before, reads);
    if (reads)
        win.wb()->undoStack()->undo();
    else
        EditCell(cells, row, column, original);
    QCOMPARE(interaction::WriteProject(win.wb()->project()), before);
    QVERIFY2(win.wb()->Blocker().isEmpty(), qPrintable(win.wb()->Blocker()));
    QVERIFY(!Marked(cells, row, column));
}

// Choosing another support shows that support's law: the text typed into
// the last one's law is gone, and the run goes on.
void BridgeLawsTest::textThatDidNotReadGoesWithTheSupportItWasTypedFor() {
    Window win;
    OpenBackWallExample(win);
    auto* supports = win.w<QTableWidget>("supportTable");
    supports->setCurrentCell(1, 0);
    const std::string before = interaction::WriteProject(win.wb()->project());
    EditCell(win.w<QTableWidget>("supportLawPoints"), 0, 1, QStringLiteral("9OO"));
    QVERIFY(!win.wb()->Blocker().isEmpty());
    supports->setCurrentCell(0, 0);
    QVERIFY2(win.wb()->Blocker().isEmpty(), qPrintable(win.wb()->Blocker()));
    QVERIFY(win.wb()->runner()->Busy());
    QCOMPARE(interaction::WriteProject(win.wb()->project()), before);
}

QTEST_MAIN(BridgeLawsTest)
#include "bridge_laws_test.moc"
