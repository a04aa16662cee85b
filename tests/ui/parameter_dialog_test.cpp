// The study-parameter dialog driven through its widgets: the two-step list
// protocol of pages 1 and 2, the one-span refusal, the other pages, OK and Cancel.
#include "ui/parameter_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>
#include <vector>

#include "state/session.h"
#include "ui/leading_number.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

// Builds a session over a report sink and window actions, then a dialog over that session. The
// dialog's message callback records each message instead of showing it, so tests count refusals
// through messages. Members initialize in declaration order, so session must come after report and
// window, and messages must come before dialog.
struct Fixture {
    LineReportSink report;
    WindowActions window;
    Session session{report, window};
    std::vector<ShownMessage> messages;
    // The lambda captures this, so every message the dialog reports lands in this fixture's own
    // vector.
    ui::ParameterDialog dialog{
        session, [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
        }};
    Fixture() {
        dialog.show();
        // QVERIFY returns only from this constructor on failure. The failure is recorded, but the
        // calling test keeps running with a dialog that may not be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    template <typename W>
    W* w(const char* name) {
        // Shorthand for finding a dialog child of type W by its object name, used for every widget
        // lookup below.
        return Find<W>(&dialog, name);
    }
};

// Steps: "T1=v" types into T1, "T2=v" into T2, "C1=n" chooses n in C1,
// "C2:v"/"C3:v" click a candidate, "C2*v"/"C3*v" double-click it,
// ">1"/">2" press "》" of page 1/2, "X1"/"X2" press "清除" of page 1/2.
void Perform(Fixture& f, const QStringList& steps) {
    // Each step is applied in order, so staging, moving and clearing interact exactly as a user's
    // clicks would.
    for (const QString& step : steps) {
        // A step splits after three characters: the head picks the action and the rest is its
        // argument. For example, "C2*4" gives head "C2*" and argument "4". Two-character steps
        // such as ">1" match no head and are compared whole further down.
        const QString arg = step.mid(3);
        const QString head = step.left(3);
        if (head == "T1=")
            Type(f.w<QLineEdit>("T1"), arg);
        else if (head == "T2=")
            Type(f.w<QLineEdit>("T2"), arg);
        else if (head == "C1=")
            Choose(f.w<QComboBox>("C1"), arg);
        else if (head == "C2:")
            QVERIFY2(ClickItem(f.w<QListWidget>("C2"), arg), qPrintable(step));
        else if (head == "C2*")
            QVERIFY2(ClickItem(f.w<QListWidget>("C2"), arg, true), qPrintable(step));
        else if (head == "C3:")
            QVERIFY2(ClickItem(f.w<QListWidget>("C3"), arg), qPrintable(step));
        else if (head == "C3*")
            QVERIFY2(ClickItem(f.w<QListWidget>("C3"), arg, true), qPrintable(step));
        else if (step == ">1")
            Press(f.w<QPushButton>("Comnext"));
        else if (step == ">2")
            Press(f.w<QPushButton>("Comdo"));
        else if (step == "X1")
            Press(f.w<QPushButton>("Comback"));
        else if (step == "X2")
            Press(f.w<QPushButton>("Comcut"));
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Reads entries 1..count of the state array, leaving index 0 out. QString::number writes whole
// doubles without a fraction, so 3.0 becomes "3". For example, count 2.0 with slots 1 and 2
// holding 3 and 5 gives {"3", "5"}.
QStringList Entries(const Array& list, double count) {
    QStringList entries;
    for (int i = 1; i <= count; ++i) entries << QString::number(list.at(i));
    return entries;
}

// Inclusive on both ends: Range(1, 5) gives "1" through "5", and Range(1, 0) gives an empty list.
QStringList Range(int from, int to) {
    QStringList items;
    for (int n = from; n <= to; ++n) items << QString::number(n);
    return items;
}

// Steps that stage count span counts: a new choice in C1 offers all candidates
// again without resetting the count, so the list grows past the 15 offered.
QStringList ManySpanCounts(int count) {
    // T1 is 6000 because one span is refused at 7000 and above, and this sequence picks candidate
    // 1 in every round.
    QStringList steps{"T1=6000"};
    for (int n = 0; n < count; ++n) {
        // Each double click removes its candidate, so re-choosing 15 every fifteen picks refills
        // 1..15. For example, count 16 gives C1=15, picks 1..15, then C1=15 again and pick 1.
        // Count 201 chooses C1 fourteen times and ends with picks 1..6.
        if (n % 15 == 0) steps << "C1=15";
        steps << "C2*" + QString::number(n % 15 + 1);
    }
    return steps;
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows of the slot with the
// same name without that suffix.
class ParameterDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void leadingNumber_data();
    void leadingNumber();
    void startsAsLoaded();
    void spanCountList_data();
    void spanCountList();
    void lengthList_data();
    void lengthList();
    void cancelEmptiesOnlyTheListOfItsPage_data();
    void cancelEmptiesOnlyTheListOfItsPage();
    void tabsShowOnePageEach();
    void resistanceOptionsEnableTheirControls();
    void layoutTicksToggleFlagsAndReadBoxes();
    void okHidesAndRequestsTheStudyOfThePage_data();
    void okHidesAndRequestsTheStudyOfThePage();
    void okTakesBoxValuesForUnsetInputs();
    void okRefusesInputsTheCasesCannotUse_data();
    void okRefusesInputsTheCasesCannotUse();
    void correctedSpanCountKeepsTheLengths();
    void pickAfterFlexuralRunShrankTheList();
    void refusedRunKeepsTheDialogAndItsLists();
    void enterRunsAndEscCancels();
    void enterRunsWhereverTheFocusIs_data();
    void enterRunsWhereverTheFocusIs();
};

// The rows show the parsing rules. Leading blanks are skipped, trailing text is ignored, and a
// lone sign, point or "e" ends the number. Text with no number, and a value too large for a double
// such as "1e999", both give 0.
void ParameterDialogTest::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "16000" << 16000.0;
    QTest::newRow("blanks first") << "  12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus") << "+7 cm" << 7.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("fraction") << "12.25x" << 12.25;
    QTest::newRow("exponent") << "1.5e3x" << 1500.0;
    QTest::newRow("bare e") << "12e" << 12.0;
    QTest::newRow("too large") << "1e999" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
}

void ParameterDialogTest::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ui::LeadingNumber(text), value);
}

// Checks the state right after construction. The dialog stays on top and is not modal, page 1 is
// current, the boxes hold their start values, both lists are empty, the move and clear buttons are
// disabled, and neither resistance option is chosen.
void ParameterDialogTest::startsAsLoaded() {
    Fixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("参数测试"));
    QVERIFY(f.dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!f.dialog.isModal());
    QCOMPARE(f.dialog.CurrentTab(), 1);
    QCOMPARE(f.w<QLineEdit>("T1")->text(), QStringLiteral("16000"));
    QCOMPARE(f.w<QComboBox>("C1")->currentText(), QStringLiteral("1"));
    QStringList c1Items;
    for (int i = 0; i < f.w<QComboBox>("C1")->count(); ++i)
        c1Items << f.w<QComboBox>("C1")->itemText(i);
    QCOMPARE(c1Items, Range(1, 10) << "15");
    QVERIFY(Items(f.w<QListWidget>("C2")).isEmpty());
    QVERIFY(!f.w<QPushButton>("Comnext")->isEnabled());
    QVERIFY(!f.w<QPushButton>("Comback")->isEnabled());
    QCOMPARE(f.w<QPushButton>("Comnext")->text(), QStringLiteral("》"));
    QCOMPARE(f.w<QLineEdit>("T2")->text(), QStringLiteral("5"));
    QCOMPARE(Items(f.w<QListWidget>("C3")),
             QStringList({"1200", "1600", "2000", "2400", "3200", "4000", "4800"}));
    QVERIFY(!f.w<QLineEdit>("T3")->isEnabled());
    QVERIFY(!f.w<QRadioButton>("O1")->isChecked() && !f.w<QRadioButton>("O2")->isChecked());
    QVERIFY(f.w<QLineEdit>("T4")->isReadOnly());
    QCOMPARE(f.w<QLineEdit>("T5")->text(), QStringLiteral("3200"));
    QCOMPARE(f.w<QCheckBox>("Check1_1")->text(),
             QStringLiteral("A-------OO-------A    (活动同墩、固定支座在桥台)"));
    // The layouts draw their bearings with the two letters the page's legend explains.
    QVERIFY(f.w<QLabel>("Legend4")->text().contains(QStringLiteral("O：活动支座")));
    // Only the first blank-separated word of each layout box is checked. For example,
    // "A-------OO-------A" matches: an end letter, dashes, two middle letters, dashes, and an end
    // letter.
    for (const char* name : {"Check1_0", "Check1_1", "Check1_2"}) {
        const QString layout = f.w<QCheckBox>(name)->text().section(' ', 0, 0);
        QVERIFY2(QRegularExpression("^[AO]-+[AO]{2}-+[AO]$").match(layout).hasMatch(),
                 qPrintable(layout));
    }
    const AnalysisState& s = f.session.state;
    QCOMPARE(s.TotalLengthList.size(), size_t(8));
    // Index 0 holds an empty label, matching the 1-based use of the other state arrays.
    QCOMPARE(s.BearingLayoutLabel,
             std::vector<std::string>({"", "A--OA--0", "A--OO--A", "O--AA--O"}));
}

// These rows trace page 1's two-step protocol. A click stages a candidate into the state list and
// enables 》. A second click before any move replaces it; after a move, the first click stages and
// later ones are ignored. 》 moves the staged value into L2 and out of C2, and a double click
// stages and moves in one go.
void ParameterDialogTest::spanCountList_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");     // SpanCountList(1..SpanCountCaseCount)
    QTest::addColumn<QStringList>("listBox");     // L2
    QTest::addColumn<QStringList>("candidates");  // C2
    QTest::addColumn<bool>("moveEnabled");
    QTest::addColumn<bool>("clearEnabled");
    QTest::addColumn<int>("refusals");

    // Choosing n in C1 offers candidates 1..n and stages nothing.
    QTest::newRow("C1 offers 1..n") << QStringList{"C1=5"} << QStringList{} << QStringList{}
                                    << Range(1, 5) << false << false << 0;
    QTest::newRow("3 then 5 before move leaves 5")
        << QStringList{"C1=5", "C2:3", "C2:5"} << QStringList{"5"} << QStringList{} << Range(1, 5)
        << true << false << 0;
    // Entries hold 3 and 2 while L2 shows only 3: a staged value is already counted in the state
    // before 》 shows it.
    QTest::newRow("after move, 2 then 4 leaves 2")
        << QStringList{"C1=5", "C2:3", ">1", "C2:2", "C2:4"} << QStringList{"3", "2"}
        << QStringList{"3"} << QStringList{"1", "2", "4", "5"} << true << true << 0;
    QTest::newRow("same value after move is ignored")
        << QStringList{"C1=5", "C2:3", ">1", "C2:2", ">1", "C2:4", ">1"}
        << QStringList{"3", "2", "4"} << QStringList{"3", "2", "4"} << QStringList{"1", "5"}
        << false << true << 0;
    QTest::newRow("candidates run out")
        << QStringList{"T1=6000", "C1=3", "C2:2", ">1", "C2:1", ">1", "C2:3", ">1"}
        << QStringList{"2", "1", "3"} << QStringList{"2", "1", "3"} << QStringList{} << false
        << true << 0;
    QTest::newRow("double click stages and moves")
        << QStringList{"C1=5", "C2*4"} << QStringList{"4"} << QStringList{"4"}
        << QStringList{"1", "2", "3", "5"} << false << true << 0;
    // One span is refused while T1 is at or above 7000: nothing is staged and a single warning is
    // recorded.
    QTest::newRow("one span refused at 16000")
        << QStringList{"C1=5", "C2:1"} << QStringList{} << QStringList{} << Range(1, 5) << false
        << false << 1;
    QTest::newRow("one span refused at exactly 7000")
        << QStringList{"T1=7000", "C1=5", "C2:1"} << QStringList{} << QStringList{} << Range(1, 5)
        << false << false << 1;
    QTest::newRow("one span staged at 6000")
        << QStringList{"T1=6000", "C1=5", "C2:1"} << QStringList{"1"} << QStringList{}
        << Range(1, 5) << true << false << 0;
    // A refused double click yields two messages, one for the click and one for the double click,
    // and moves nothing.
    QTest::newRow("refused double click moves nothing")
        << QStringList{"C1=5", "C2:3", ">1", "C2*1"} << QStringList{"3"} << QStringList{"3"}
        << QStringList{"1", "2", "4", "5"} << false << true << 2;
    // Typing into T1 empties the state list, L2 and C2, but leaves both buttons' enabled states as
    // they were.
    QTest::newRow("editing T1 empties list and candidates")
        << QStringList{"C1=5", "C2:3", ">1", "C2:4", "T1=12000"} << QStringList{} << QStringList{}
        << QStringList{} << true << true << 0;  // button states stay
    QTest::newRow("move after the list was emptied moves nothing")
        << QStringList{"C1=5", "C2:3", "T1=12000", ">1"} << QStringList{} << QStringList{}
        << QStringList{} << true << false << 0;
    // Choosing in C1 again brings back candidates 1..n. The clear button stays enabled from the
    // earlier move.
    QTest::newRow("candidates come back with C1")
        << QStringList{"C1=5", "C2:3", ">1", "T1=12000", "C1=4"} << QStringList{} << QStringList{}
        << Range(1, 4) << false << true << 0;
    QTest::newRow("clear empties list, refills candidates")
        << QStringList{"C1=5", "C2:3", ">1", "C2:2", "X1"} << QStringList{} << QStringList{}
        << Range(1, 5) << true << true << 0;
}

// Runs the steps on a fresh dialog, then compares the state list, both list boxes, the buttons and
// the recorded messages with the row.
void ParameterDialogTest::spanCountList() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listBox);
    QFETCH(QStringList, candidates);
    QFETCH(bool, moveEnabled);
    QFETCH(bool, clearEnabled);
    QFETCH(int, refusals);
    Fixture f;
    Perform(f, steps);
    const AnalysisState& s = f.session.state;
    QCOMPARE(Entries(s.SpanCountList, s.SpanCountCaseCount), entries);
    QCOMPARE(Items(f.w<QListWidget>("L2")), listBox);
    QCOMPARE(Items(f.w<QListWidget>("C2")), candidates);
    QCOMPARE(f.w<QPushButton>("Comnext")->isEnabled(), moveEnabled);
    QCOMPARE(f.w<QPushButton>("Comback")->isEnabled(), clearEnabled);
    QCOMPARE(int(f.messages.size()), refusals);
    // Every refusal recorded in this test is the one-span warning, with the shared title and a
    // warning icon.
    for (const ShownMessage& m : f.messages) {
        QCOMPARE(m.text, QStringLiteral("桥过长，不宜选一跨"));
        QCOMPARE(m.title, ui::MessageTitle());
        QCOMPARE(m.icon, QMessageBox::Warning);
    }
    // TotalLength always tracks the leading number of T1's current text, whatever the steps did to
    // the lists.
    QCOMPARE(s.TotalLength, ui::LeadingNumber(f.w<QLineEdit>("T1")->text()));
}

// Page 2 follows the same protocol with L3, C3 and 》 (Comdo). A pick also reads T2 into
// FixedSpanCount, which is 5 until T2 is edited.
void ParameterDialogTest::lengthList_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");     // TotalLengthList(1..TotalLengthCaseCount)
    QTest::addColumn<QStringList>("listBox");     // L3
    QTest::addColumn<QStringList>("candidates");  // C3
    QTest::addColumn<bool>("moveEnabled");
    QTest::addColumn<double>("fixedSpanCount");
    const QStringList all{"1200", "1600", "2000", "2400", "3200", "4000", "4800"};

    QTest::newRow("second pick replaces staged first")
        << QStringList{"C3:1200", "C3:1600"} << QStringList{"1600"} << QStringList{} << all << true
        << 5.0;
    QTest::newRow("after move, second staged and third ignored")
        << QStringList{"C3:4000", ">2", "C3:1200", "C3:2000"} << QStringList{"4000", "1200"}
        << QStringList{"4000"} << QStringList{"1200", "1600", "2000", "2400", "3200", "4800"}
        << true << 5.0;
    QTest::newRow("double click stages and moves")
        << QStringList{"C3*3200"} << QStringList{"3200"} << QStringList{"3200"}
        << QStringList{"1200", "1600", "2000", "2400", "4000", "4800"} << false << 5.0;
    // The pick, not the typing, is what stores T2: the row expects 7 after T2=7 and a click on
    // 2400.
    QTest::newRow("click reads T2") << QStringList{"T2=7", "C3:2400"} << QStringList{"2400"}
                                    << QStringList{} << all << true << 7.0;
    // Editing T2 empties the length list and L3 and refills C3, but leaves Comdo enabled.
    QTest::newRow("editing T2 empties list and refills candidates")
        << QStringList{"C3*1200", "C3:1600", "T2=9"} << QStringList{} << QStringList{} << all
        << true << 9.0;
    QTest::newRow("move after the list was emptied moves nothing")
        << QStringList{"C3:1600", "T2=6", ">2"} << QStringList{} << QStringList{} << all << true
        << 6.0;
    QTest::newRow("clear") << QStringList{"C3*1200", "X2"} << QStringList{} << QStringList{} << all
                           << false << 5.0;
}

void ParameterDialogTest::lengthList() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listBox);
    QFETCH(QStringList, candidates);
    QFETCH(bool, moveEnabled);
    QFETCH(double, fixedSpanCount);
    Fixture f;
    // Tab bar indices are 0-based while CurrentTab is 1-based, so index 1 is page 2.
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(1);
    Perform(f, steps);
    const AnalysisState& s = f.session.state;
    QCOMPARE(Entries(s.TotalLengthList, s.TotalLengthCaseCount), entries);
    QCOMPARE(Items(f.w<QListWidget>("L3")), listBox);
    QCOMPARE(Items(f.w<QListWidget>("C3")), candidates);
    QCOMPARE(f.w<QPushButton>("Comdo")->isEnabled(), moveEnabled);
    QCOMPARE(s.FixedSpanCount, fixedSpanCount);
    QVERIFY(f.messages.empty());
}

// Cancel empties only the list of the current page: page 1 loses span counts, page 2 loses
// lengths, and pages 3 and 4 keep both.
void ParameterDialogTest::cancelEmptiesOnlyTheListOfItsPage_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("spanCountsKept");
    QTest::addColumn<bool>("lengthsKept");
    QTest::newRow("page 1") << 1 << false << true;
    QTest::newRow("page 2") << 2 << true << false;
    QTest::newRow("page 3") << 3 << true << true;
    QTest::newRow("page 4") << 4 << true << true;
}

void ParameterDialogTest::cancelEmptiesOnlyTheListOfItsPage() {
    QFETCH(int, tab);
    QFETCH(bool, spanCountsKept);
    QFETCH(bool, lengthsKept);
    Fixture f;
    // Double clicks move each value at once, so both list boxes hold one item before the cancel.
    Perform(f, {"C1=5", "C2*3", "C3*1200"});
    // A layout is ticked on page 4 to show that cancel keeps ticks on every page.
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(3);
    Tick(f.w<QCheckBox>("Check1_0"));
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(tab - 1);
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    // Comno hides the dialog and emits no study request.
    Press(f.w<QPushButton>("Comno"));
    QVERIFY(f.dialog.isHidden());
    QCOMPARE(requested.count(), 0);
    const AnalysisState& s = f.session.state;
    QCOMPARE(f.w<QListWidget>("L2")->count() == 1, spanCountsKept);
    QCOMPARE(s.SpanCountCaseCount == 1, spanCountsKept);
    QCOMPARE(f.w<QListWidget>("L3")->count() == 1, lengthsKept);
    QCOMPARE(s.TotalLengthCaseCount == 1, lengthsKept);
    QVERIFY(f.w<QCheckBox>("Check1_0")->isChecked());
    // Ticking Check1_0 sets BearingLayoutChosen at index 1, so box k maps to index k+1.
    QCOMPARE(s.BearingLayoutChosen.at(1), 1.0);
}

void ParameterDialogTest::tabsShowOnePageEach() {
    Fixture f;
    const char* pages[] = {"Frame1_1", "Frame1_2", "Frame1_3", "Frame1_4"};
    // Walks the tabs from 4 down to 1. For each one, only the frame of the current page is
    // visible.
    for (int tab = 4; tab >= 1; --tab) {
        f.w<QTabBar>("TabStrip1")->setCurrentIndex(tab - 1);
        QCOMPARE(f.dialog.CurrentTab(), tab);
        for (int page = 1; page <= 4; ++page)
            QCOMPARE(f.w<QWidget>(pages[page - 1])->isVisible(), page == tab);
    }
    QCOMPARE(f.w<QGroupBox>("Frame1_2")->title(), QStringLiteral("跨长"));
    QCOMPARE(f.w<QGroupBox>("Frame1_3")->title(), QStringLiteral("纵向阻力P"));
}

// O1 enables T3, gives it focus and disables F4. O2 reverses that, and the two options exclude
// each other.
void ParameterDialogTest::resistanceOptionsEnableTheirControls() {
    Fixture f;
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(2);
    Tick(f.w<QRadioButton>("O1"));
    QVERIFY(f.w<QLineEdit>("T3")->isEnabled());
    QVERIFY(f.w<QLineEdit>("T3")->hasFocus());
    QVERIFY(!f.w<QGroupBox>("F4")->isEnabled());
    Tick(f.w<QRadioButton>("O2"));
    QVERIFY(!f.w<QLineEdit>("T3")->isEnabled());
    QVERIFY(f.w<QGroupBox>("F4")->isEnabled());
    QVERIFY(f.w<QRadioButton>("O2")->isChecked() && !f.w<QRadioButton>("O1")->isChecked());
}

void ParameterDialogTest::layoutTicksToggleFlagsAndReadBoxes() {
    Fixture f;
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(3);
    AnalysisState& s = f.session.state;
    // Typing into T5 stores LayoutTotalLength immediately.
    Type(f.w<QLineEdit>("T5"), "4000");
    QCOMPARE(s.LayoutTotalLength, 4000.0);
    // Zeroing the state here shows that the tick below reads T5 again rather than keeping the
    // earlier value.
    s.LayoutTotalLength = 0;
    auto* second = f.w<QCheckBox>("Check1_1");
    // Ticking Check1_1 sets index 2 and LayoutSpanCount 2. Unticking clears index 2, and the other
    // indices stay 0.
    Tick(second);
    QVERIFY(second->isChecked());
    QCOMPARE(s.BearingLayoutChosen.at(2), 1.0);
    QCOMPARE(s.LayoutSpanCount, 2.0);
    QCOMPARE(s.LayoutTotalLength, 4000.0);  // re-read on every tick
    Tick(second);
    QVERIFY(!second->isChecked());
    QCOMPARE(s.BearingLayoutChosen.at(2), 0.0);
    QCOMPARE(s.BearingLayoutChosen.at(1), 0.0);
    QCOMPARE(s.BearingLayoutChosen.at(3), 0.0);
}

void ParameterDialogTest::okHidesAndRequestsTheStudyOfThePage_data() {
    QTest::addColumn<int>("tab");
    // One row per page, named "1" to "4".
    for (int tab = 1; tab <= 4; ++tab) QTest::newRow(qPrintable(QString::number(tab))) << tab;
}

void ParameterDialogTest::okHidesAndRequestsTheStudyOfThePage() {
    QFETCH(int, tab);
    Fixture f;
    // Both values are only staged, not moved, and OK still counts them: SpanCountCaseCount is 1
    // afterwards.
    Perform(f, {"C1=5", "C2:3", "C3:1200"});
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(tab - 1);
    // Page 4 needs a ticked layout; with none, OK refuses with the nothing-chosen message.
    if (tab == 4) Tick(f.w<QCheckBox>("Check1_0"));
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    Press(f.w<QPushButton>("Comok"));
    QVERIFY(f.dialog.isHidden());
    QCOMPARE(requested.count(), 1);
    // The signal's first argument is the 1-based page that was current when OK was pressed.
    QCOMPARE(requested.first().first().toInt(), tab);
    // The dialog keeps its state for the next opening.
    QCOMPARE(f.session.state.SpanCountCaseCount, 1.0);
    QCOMPARE(f.dialog.CurrentTab(), tab);
}

// With nothing ticked on page 4 this OK is refused (see the "no layout" row). The state is still
// filled from the boxes: 2, 3200, 16000 and 5.
void ParameterDialogTest::okTakesBoxValuesForUnsetInputs() {
    Fixture f;
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(3);
    Press(f.w<QPushButton>("Comok"));
    const AnalysisState& s = f.session.state;
    QCOMPARE(s.LayoutSpanCount, 2.0);
    QCOMPARE(s.LayoutTotalLength, 3200.0);
    QCOMPARE(s.TotalLength, 16000.0);
    QCOMPARE(s.FixedSpanCount, 5.0);
}

void ParameterDialogTest::okRefusesInputsTheCasesCannotUse_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("steps");
    // The refusal column is a substring of the message text; an empty value means the study must
    // run.
    QTest::addColumn<QString>("refusal");  // what the message says; empty: the study runs
    const QString length = QStringLiteral("总跨长应为");
    const QString count = QStringLiteral("跨数应为");
    const QString none = QStringLiteral("尚未选择");
    // "x" has no leading number, so the total length is 0. With a case staged the message is about
    // the length; with no case it is about nothing chosen. So the missing choice is reported
    // first.
    QTest::newRow("total length 0 with a case")
        << 1 << QStringList{"T1=x", "C1=5", "C2:3"} << length;
    QTest::newRow("total length 0, no case") << 1 << QStringList{"T1=x"} << none;
    QTest::newRow("no span count") << 1 << QStringList{"C1=5"} << none;
    QTest::newRow("no length") << 2 << QStringList{} << none;
    QTest::newRow("no layout") << 4 << QStringList{} << none;
    // Page 3 runs with no list chosen at all.
    QTest::newRow("resistance law: no list") << 3 << QStringList{} << QString();
    // Total length 1000000 runs and 2000000 is refused, so the limit lies between them.
    QTest::newRow("total length too long")
        << 1 << QStringList{"T1=2000000", "C1=5", "C2:3"} << length;
    QTest::newRow("total length at the limit")
        << 1 << QStringList{"T1=1000000", "C1=5", "C2:3"} << QString();
    // Span counts 0 and 2.5 are refused and 1000 runs. With no length chosen, the nothing-chosen
    // message wins over the count check.
    QTest::newRow("span count 0") << 2 << QStringList{"T2=0", "C3:1200"} << count;
    QTest::newRow("span count 2.5") << 2 << QStringList{"T2=2.5", "C3:1200"} << count;
    QTest::newRow("span count 1000") << 2 << QStringList{"T2=1000", "C3:1200"} << QString();
    QTest::newRow("span count 0, no case") << 2 << QStringList{"T2=0"} << none;
    // 200 staged span counts run and 201 are refused with a message containing "最多".
    QTest::newRow("200 span counts") << 1 << ManySpanCounts(200) << QString();
    QTest::newRow("201 span counts") << 1 << ManySpanCounts(201) << QStringLiteral("最多");
}

void ParameterDialogTest::okRefusesInputsTheCasesCannotUse() {
    QFETCH(int, tab);
    QFETCH(QStringList, steps);
    QFETCH(QString, refusal);
    Fixture f;
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(tab - 1);
    Perform(f, steps);
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    Press(f.w<QPushButton>("Comok"));
    // A refusal means no signal, the dialog stays visible, and exactly one message is shown; a run
    // means one signal, a hidden dialog and no message.
    const bool refused = !refusal.isEmpty();
    QCOMPARE(requested.count(), refused ? 0 : 1);
    QCOMPARE(f.dialog.isVisible(), refused);
    QCOMPARE(int(f.messages.size()), refused ? 1 : 0);
    if (refused)
        QVERIFY2(f.messages.front().text.contains(refusal), qPrintable(f.messages.front().text));
}

// After a refused span count on page 2 the engineer corrects the count: the
// lengths chosen stay, and the next OK runs them.
void ParameterDialogTest::correctedSpanCountKeepsTheLengths() {
    // T2 is 0, 1200 is moved, and 2400 is only staged, so the first OK is refused over the count.
    Fixture f;
    f.w<QTabBar>("TabStrip1")->setCurrentIndex(1);
    Perform(f, {"T2=0", "C3*1200", "C3:2400"});
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    Press(f.w<QPushButton>("Comok"));
    QCOMPARE(requested.count(), 0);
    // Correcting T2 right after that refusal keeps L3 as it was instead of emptying it.
    Perform(f, {"T2=6"});
    QCOMPARE(Items(f.w<QListWidget>("L3")), QStringList{"1200"});
    // The second OK runs with both 1200 and the staged 2400, and takes 6 as FixedSpanCount.
    Press(f.w<QPushButton>("Comok"));
    QCOMPARE(requested.count(), 1);
    const AnalysisState& s = f.session.state;
    QCOMPARE(s.FixedSpanCount, 6.0);
    QCOMPARE(Entries(s.TotalLengthList, s.TotalLengthCaseCount), (QStringList{"1200", "2400"}));
    // Outside that correction, editing the count empties the list as before.
    f.dialog.show();
    Perform(f, {"T2=5"});
    QVERIFY(Items(f.w<QListWidget>("L3")).isEmpty());
}

void ParameterDialogTest::pickAfterFlexuralRunShrankTheList() {
    Fixture f;
    Perform(f, {"T1=6000", "C1=5", "C2*3"});
    // The flexural run leaves a list with room for one entry and a count of 1.
    AnalysisState& s = f.session.state;
    // Replaces the list with Redim(1), holding 145 at index 1 with a count of 1. Candidate 4 is
    // still offered because only 3 was moved.
    s.SpanCountList = Redim(1);
    s.SpanCountList[1] = 145;
    s.SpanCountCaseCount = 1;
    Perform(f, {"C2:4"});
    // The new pick lands at index 2 after the 145, so the list has to grow to fit it.
    QCOMPARE(Entries(s.SpanCountList, s.SpanCountCaseCount), QStringList({"145", "4"}));
}

// A run the main window refuses (constants it cannot take) leaves the dialog
// open as it was; what the lists show is what the next OK runs.
void ParameterDialogTest::refusedRunKeepsTheDialogAndItsLists() {
    Fixture f;
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    bool refuse = true;
    std::vector<int> asked;
    // The run check receives the page and returns whether to run. This one records each page asked
    // and refuses while refuse is true.
    f.dialog.SetRunCheck([&](int tab) {
        asked.push_back(tab);
        return !refuse;
    });
    // 3 is moved by the double click and 5 is only staged, so L2 shows 3 while the state counts
    // both.
    Perform(f, {"C1=5", "C2*3", "C2:5"});  // 3 listed, 5 staged
    Press(f.w<QPushButton>("Comok"));
    QCOMPARE(asked, std::vector<int>{1});
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(requested.count(), 0);
    // The refused run leaves the dialog open, L2 unchanged and the staged 5 in place.
    QCOMPARE(Items(f.w<QListWidget>("L2")), QStringList{"3"});
    refuse = false;
    Press(f.w<QPushButton>("Comok"));
    QVERIFY(f.dialog.isHidden());
    QCOMPARE(requested.count(), 1);
    // Once the check allows it, the same OK runs 3 and 5 as entries 1 and 2.
    QCOMPARE(f.session.state.SpanCountCaseCount, 2.0);
    QCOMPARE(f.session.state.SpanCountList.at(1), 3.0);
    QCOMPARE(f.session.state.SpanCountList.at(2), 5.0);
}

void ParameterDialogTest::enterRunsAndEscCancels() {
    Fixture f;
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    Perform(f, {"C1=5", "C2*3"});
    // Activating the window makes the setFocus below give real keyboard focus in the active
    // dialog.
    f.dialog.activateWindow();
    QLineEdit* total = f.w<QLineEdit>("T1");
    total->setFocus();
    // Return in T1 acts as OK, because Comok is the default button.
    QTest::keyClick(total, Qt::Key_Return);
    QCOMPARE(requested.count(), 1);
    QVERIFY(f.dialog.isHidden());
    QVERIFY(f.w<QPushButton>("Comok")->isDefault());

    f.dialog.show();
    f.w<QListWidget>("L2")->setFocus();
    // Escape acts as Cancel; since page 1 is current, it also empties L2.
    QTest::keyClick(f.w<QListWidget>("L2"), Qt::Key_Escape);
    QVERIFY(f.dialog.isHidden());
    QCOMPARE(requested.count(), 1);
    QVERIFY(Items(f.w<QListWidget>("L2")).isEmpty());  // cancel on page 1 empties its list

    // Enter in the span-count box chooses the count and runs nothing.
    f.dialog.show();
    QComboBox* counts = f.w<QComboBox>("C1");
    counts->setFocus();
    // Selecting all first makes the typed "4" replace the 5 chosen earlier, so C2 offers 1..4.
    counts->lineEdit()->selectAll();
    QTest::keyClicks(counts->lineEdit(), "4");
    // Return inside C1's line edit only sets the count: no request is emitted and the dialog stays
    // visible.
    QTest::keyClick(counts->lineEdit(), Qt::Key_Return);
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(requested.count(), 1);
    QCOMPARE(Items(f.w<QListWidget>("C2")), (QStringList{"1", "2", "3", "4"}));
}

// Enter runs the study wherever the focus is: after a mouse click on 》, which
// disables itself, the focus lands on 清除, and Enter must not press that.
void ParameterDialogTest::enterRunsWhereverTheFocusIs_data() {
    // An empty name leaves the focus where the mouse click on 》 put it. The other rows move the
    // focus to the named widget first.
    QTest::addColumn<QString>("focus");
    for (const char* name : {"", "T1", "C2", "L2", "Comback", "Comno", "TabStrip1"})
        QTest::newRow(*name ? name : "after 》") << QString::fromLatin1(name);
}

void ParameterDialogTest::enterRunsWhereverTheFocusIs() {
    QFETCH(QString, focus);
    Fixture f;
    QSignalSpy requested(&f.dialog, &ui::ParameterDialog::studyRequested);
    f.dialog.activateWindow();
    // Press clicks 》 with the mouse, so the focus moves as it would for a user.
    Perform(f, {"C1=5", "C2:3", ">1", "C2:5"});  // 3 listed by a click on 》, 5 staged
    if (!focus.isEmpty()) f.dialog.findChild<QWidget*>(focus)->setFocus();
    QWidget* focused = f.dialog.focusWidget();
    QVERIFY(focused);
    // Return goes to whatever widget has focus, and in every row it must run the study rather than
    // press that widget.
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(requested.count(), 1);
    QVERIFY(f.dialog.isHidden());
    // The run includes the staged 5, but L2 keeps showing only 3 because running does not move the
    // staged value into the box.
    QCOMPARE(Entries(f.session.state.SpanCountList, f.session.state.SpanCountCaseCount),
             (QStringList{"3", "5"}));
    QCOMPARE(Items(f.w<QListWidget>("L2")), QStringList{"3"});
}

// QTEST_MAIN supplies main, creating the application and running each private slot. The moc
// include provides the meta-object for the Q_OBJECT class declared in this file.
QTEST_MAIN(ParameterDialogTest)
#include "parameter_dialog_test.moc"
