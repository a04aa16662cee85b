// The window "计算常数" driven through the main window: its groups and
// prefilled boxes, values that reach the next run of every study (and give
// the command line's report for the same options), invalid values marked at
// their box with the run refused, and "恢复默认值".
#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>
#include <sstream>
#include <vector>

#include "app/main_window.h"
#include "app/report_panes.h"
#include "cli_app.h"
#include "constants/constant_checks.h"
#include "report/number_format.h"
#include "ui/parameter_dialog.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

// Wraps a shown main window whose message boxes are recorded into messages rather than shown, and
// whose save chooser always answers with an empty QString, so a test can count warnings and read
// the report text without blocking on a dialog.
struct Window {
    app::MainWindow main;
    // Every message the window would have shown, in the order it asked for them; tests check both
    // the count and the first entry's icon and text.
    std::vector<ShownMessage> messages;
    Window() {
        main.setMessageBox(
            [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
                messages.push_back({icon, title, text});
            });
        main.setSaveChooser([](const app::SaveDialogSetup&) { return QString(); });
        main.resize(1000, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    // Fires a menu command by its action's object name, the way a user's menu click would.
    void trigger(const char* name) {
        main.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    QWidget* constants() { return Find<QWidget>(&main, "Fconst"); }
    // Box names join a family key and a constant name, as the loops below build them, for example
    // spanTempDiff.
    QLineEdit* box(const char* name) { return Find<QLineEdit>(constants(), name); }
    std::string report() { return main.reportPanes().Text(); }
};

// Runs the command line; its stdout lines are put back to CR LF.
std::string CliReport(const QStringList& args) {
    // The program name goes first because RunCli takes argc and argv as main does. The pointer
    // list is built only once owned is complete, since growing owned could move its strings and
    // leave earlier c_str pointers dangling.
    std::vector<std::string> owned{"cwr-bridge-cli"};
    for (const QString& a : args) owned.push_back(a.toStdString());
    std::vector<const char*> argv;
    for (const auto& a : owned) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // A nonzero status only logs the error stream; the caller still compares whatever reached out,
    // so a failed run shows up as a mismatch.
    const int status = cli::RunCli(int(argv.size()), argv.data(), out, err);
    if (status != 0) qWarning("command line: %s", err.str().c_str());
    std::istringstream lines(out.str());
    std::string report;
    // getline strips each newline, and every line, including a last one without a newline, gets CR
    // LF appended: "a\nb" becomes "a\r\nb\r\n". That puts it in the same form the window's report
    // takes.
    for (std::string line; std::getline(lines, line);) report += line + "\r\n";
    return report;
}

// The inputs of each study as the reference runs give them.
QStringList StudyArgs(const QString& study) {
    // These options mirror what RunStudy picks in the dialog: spans 5 and 3, total lengths 4000
    // and 1200, and layouts 1, 2 and 3 from the three checkboxes.
    if (study == "span-count") return {study, "--total-length", "16000", "--spans", "5,3"};
    if (study == "span-length") return {study, "--span-count", "5", "--total-lengths", "4000,1200"};
    if (study == "bearing-layout") return {study, "--total-length", "3200", "--layouts", "1,2,3"};
    // Resistance law and flexural run with default inputs, so the study name alone is the whole
    // command.
    return {study};
}

// Starts the study as a user does: the dialog with the same inputs and OK,
// or the flexural command.
void RunStudy(Window& win, const QString& study) {
    // The flexural study runs straight from its menu command with no parameter dialog.
    if (study == "flexural") {
        win.trigger("mnunao");
        return;
    }
    win.trigger("option");
    QWidget* dialog = win.main.parameterDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Each study lives on its own tab: 0 span count, 1 span length, 2 resistance law, 3 bearing
    // layout.
    auto* tabs = Find<QTabBar>(dialog, "TabStrip1");
    if (study == "span-count") {
        tabs->setCurrentIndex(0);
        // The refused-run test later expects list L2 to hold only 5, so the state this sequence
        // leaves after Comnext is part of what gets checked.
        Choose(Find<QComboBox>(dialog, "C1"), "5");
        QVERIFY(ClickItem(Find<QListWidget>(dialog, "C2"), "5"));
        Press(Find<QPushButton>(dialog, "Comnext"));
        QVERIFY(ClickItem(Find<QListWidget>(dialog, "C2"), "3"));
    } else if (study == "span-length") {
        tabs->setCurrentIndex(1);
        QVERIFY(ClickItem(Find<QListWidget>(dialog, "C3"), "4000", true));
        QVERIFY(ClickItem(Find<QListWidget>(dialog, "C3"), "1200"));
    } else if (study == "bearing-layout") {
        tabs->setCurrentIndex(3);
        // Ticking the first three layout boxes matches --layouts 1,2,3 in StudyArgs.
        for (const char* name : {"Check1_0", "Check1_1", "Check1_2"})
            Tick(Find<QCheckBox>(dialog, name));
    } else if (study == "resistance-law") {
        tabs->setCurrentIndex(2);
    }
    Press(Find<QPushButton>(dialog, "Comok"));
}

// A box counts as marked when its style sheet mentions red at all; any other styling reads as
// unmarked.
bool Marked(QLineEdit* box) {
    return box->styleSheet().contains(QStringLiteral("red"));
}

}  // namespace

class ConstantsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void opensModelessOnTopWithEveryConstant();
    void editedValueReachesTheNextRun_data();
    void editedValueReachesTheNextRun();
    void invalidValueIsMarkedAndTheRunRefused_data();
    void invalidValueIsMarkedAndTheRunRefused();
    void anotherFamilysFaultDoesNotStopARun();
    void restoreDefaultsGivesTheDefaultReport();
};

// The window must be modeless and stay on top, hold one group per family and one prefilled box per
// constant, and be reused when it is opened again.
void ConstantsWindowTest::opensModelessOnTopWithEveryConstant() {
    Window win;
    win.trigger("constants");
    QWidget* window = win.constants();
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("计算常数"));
    QVERIFY(!window->isModal());
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // The main window still takes commands while it is open.
    win.trigger("mnunao");
    QVERIFY(!win.report().empty());
    QVERIFY(window->isVisible());

    // A default-constructed StudyConstants supplies the expected text of each box, formatted the
    // same way the window formats its cells.
    const StudyConstants defaults;
    for (const FamilyInfo& family : ConstantFamilies()) {
        auto* group = Find<QGroupBox>(window, (std::string(family.key) + "Group").c_str());
        QCOMPARE(group->title(), QString::fromUtf8(family.title));
        for (const ConstantInfo* info : ConstantsOf(family.family)) {
            const std::string name = std::string(family.key) + info->name;
            auto* box = Find<QLineEdit>(group, name.c_str());
            QCOMPARE(box->text(),
                     QString::fromStdString(FormatCell(ConstantValue(defaults, *info))));
            QVERIFY(!Marked(box));
            // Its label names it, and its unit stands beside it.
            QStringList texts;
            for (QLabel* label : group->findChildren<QLabel*>()) {
                if (label->buddy() == box) texts << label->text();
                // The unit only has to appear on some label in the same group; constants with an
                // empty unit string skip this check.
                if (*info->unit && label->text() == QString::fromUtf8(info->unit)) texts << "unit";
            }
            QVERIFY2(texts.contains(QString::fromUtf8(info->label)), name.c_str());
            if (*info->unit) QVERIFY2(texts.contains("unit"), name.c_str());
        }
    }
    Press(Find<QPushButton>(window, "Restore"));
    QCOMPARE(Find<QPushButton>(window, "Restore")->text(), QStringLiteral("恢复默认值"));
    // Opening it again after Restore must not create a second window named Fconst.
    win.trigger("constants");  // the same window again
    QCOMPARE(win.main.findChildren<QWidget*>(QStringLiteral("Fconst")).size(), 1);
}

void ConstantsWindowTest::editedValueReachesTheNextRun_data() {
    QTest::addColumn<QString>("study");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    // The command-line flag that sets the same constant as the box.
    QTest::addColumn<QString>("option");
    QTest::newRow("span count, TempDiff") << "span-count"
                                          << "spanTempDiff"
                                          << "30"
                                          << "--temp-diff";
    QTest::newRow("span length, P0") << "span-length"
                                     << "spanResistanceP0"
                                     << "32"
                                     << "--resistance-p0";
    QTest::newRow("bearing layout, 2EF") << "bearing-layout"
                                         << "layoutTwoEF"
                                         << "1.38e9"
                                         << "--two-ef";
    QTest::newRow("resistance law, left zone") << "resistance-law"
                                               << "lawLeftExtLength"
                                               << "5000"
                                               << "--left-ext-length";
    QTest::newRow("flexural, L1") << "flexural"
                                  << "flexLocoLengthL1"
                                  << "400"
                                  << "--loco-length";
}

void ConstantsWindowTest::editedValueReachesTheNextRun() {
    QFETCH(QString, study);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, option);
    Window win;
    win.trigger("constants");
    Type(win.box(qPrintable(box)), value);
    QVERIFY(!Marked(win.box(qPrintable(box))));
    RunStudy(win, study);
    QVERIFY(win.messages.empty());
    const std::string gui = win.report();
    // The window's report must match the command line's report for the same option and value.
    const QString cli = QString::fromStdString(CliReport(StudyArgs(study) << option << value));
    QCOMPARE(QString::fromStdString(gui), cli);
    // The edited value must also change the report, so a value the run ignores cannot pass the
    // comparison above.
    QVERIFY(cli != QString::fromStdString(CliReport(StudyArgs(study))));
}

void ConstantsWindowTest::invalidValueIsMarkedAndTheRunRefused_data() {
    QTest::addColumn<QString>("study");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    // The constant's label, which must appear in both the box's tooltip and the warning.
    QTest::addColumn<QString>("label");
    QTest::newRow("zero beam height") << "flexural"
                                      << "flexBeamHeight"
                                      << "0"
                                      << "梁高";
    QTest::newRow("locomotive longer than the span") << "flexural"
                                                     << "flexLocoLengthL1"
                                                     << "2000"
                                                     << "机车长L1";
    QTest::newRow("fractional span count") << "resistance-law"
                                           << "lawSpanCount"
                                           << "2.5"
                                           << "跨数";
    QTest::newRow("text for 2EF") << "span-count"
                                  << "spanTwoEF"
                                  << "abc"
                                  << "2EF";
    QTest::newRow("empty P0") << "span-length"
                              << "spanResistanceP0"
                              << ""
                              << "路基纵向阻力P0";
    QTest::newRow("negative P") << "bearing-layout"
                                << "layoutResistanceP"
                                << "-68"
                                << "桥上纵向阻力P";
}

void ConstantsWindowTest::invalidValueIsMarkedAndTheRunRefused() {
    QFETCH(QString, study);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, label);
    Window win;
    win.trigger("constants");
    QLineEdit* edit = win.box(qPrintable(box));
    // Kept so that the box can be put right later with its prefilled text.
    const QString original = edit->text();
    Type(edit, value);
    QVERIFY(Marked(edit));
    QVERIFY(edit->toolTip().contains(label));

    RunStudy(win, study);
    // A refused run yields exactly one warning and computes nothing: the report stays empty, no
    // study is recorded, the chart stays hidden and the status label keeps its starting text.
    QCOMPARE(int(win.messages.size()), 1);
    QCOMPARE(win.messages[0].icon, QMessageBox::Warning);
    QVERIFY2(win.messages[0].text.contains(label), qPrintable(win.messages[0].text));
    QVERIFY(win.report().empty());  // nothing computed
    QCOMPARE(win.main.session().lastStudy, StudyKind::None);
    QVERIFY(Find<QChartView>(&win.main, "MSChart1")->isHidden());
    QCOMPARE(Find<QLabel>(&win.main, "Lab")->text(), QStringLiteral("VELMOR制作"));

    // Refused from the dialog, the dialog stays open with its lists as they were.
    QWidget* dialog = win.main.parameterDialog();
    // The flexural study has no dialog, so dialog may be null here and is only checked for the
    // other studies.
    if (study != "flexural") {
        QVERIFY(dialog->isVisible());
        if (study == "span-count")
            QCOMPARE(Items(Find<QListWidget>(dialog, "L2")), QStringList{"5"});
        if (study == "span-length")
            QCOMPARE(Items(Find<QListWidget>(dialog, "L3")), QStringList{"4000"});
    }

    // Put right, OK runs the inputs the dialog shows.
    Type(edit, original);
    QVERIFY(!Marked(edit));
    QVERIFY(!edit->toolTip().contains(label));
    if (study == "flexural")
        RunStudy(win, study);
    else
        Press(Find<QPushButton>(dialog, "Comok"));
    if (dialog) QVERIFY(dialog->isHidden());
    // The second run adds no warning, and its report equals the default command-line run, so the
    // inputs the dialog kept are the ones used.
    QCOMPARE(int(win.messages.size()), 1);
    QCOMPARE(QString::fromStdString(win.report()),
             QString::fromStdString(CliReport(StudyArgs(study))));
}

// A fault in one family's box must not stop studies that read other families: a bad span-count 2EF
// leaves the flexural and bearing-layout runs free of warnings and their report at the defaults.
void ConstantsWindowTest::anotherFamilysFaultDoesNotStopARun() {
    Window win;
    win.trigger("constants");
    Type(win.box("spanTwoEF"), "0");
    QVERIFY(Marked(win.box("spanTwoEF")));
    RunStudy(win, "flexural");
    RunStudy(win, "bearing-layout");
    QVERIFY(win.messages.empty());
    QCOMPARE(QString::fromStdString(win.report()),
             QString::fromStdString(CliReport(StudyArgs("bearing-layout"))));
}

void ConstantsWindowTest::restoreDefaultsGivesTheDefaultReport() {
    Window win;
    win.trigger("constants");
    Type(win.box("flexBeamHeight"), "1200");
    // Edits are mixed, some valid and one invalid, so that Restore is shown to clear both kinds.
    Type(win.box("flexSpanLength"), "-1");
    Type(win.box("lawSpanCount"), "3");
    QVERIFY(Marked(win.box("flexSpanLength")));
    Press(Find<QPushButton>(win.constants(), "Restore"));
    // After Restore no constant in the session fails its check, and every box and every session
    // value matches the defaults.
    QVERIFY(CheckAllConstants(win.main.session().constants).empty());
    const StudyConstants defaults;
    for (const ConstantInfo& info : ConstantTable()) {
        const std::string name = std::string(FamilyInfoOf(info.family).key) + info.name;
        QLineEdit* box = win.box(name.c_str());
        QCOMPARE(box->text(), QString::fromStdString(FormatCell(ConstantValue(defaults, info))));
        QVERIFY2(!Marked(box), name.c_str());
        QCOMPARE(ConstantValue(win.main.session().constants, info), ConstantValue(defaults, info));
    }
    RunStudy(win, "flexural");
    QCOMPARE(QString::fromStdString(win.report()), QString::fromStdString(CliReport({"flexural"})));
    // The resistance-law study adds its key lines to the report it finds.
    RunStudy(win, "resistance-law");
    QCOMPARE(QString::fromStdString(win.report()),
             QString::fromStdString(CliReport({"flexural"}) + CliReport({"resistance-law"})));
}

QTEST_MAIN(ConstantsWindowTest)
#include "constants_window_test.moc"
