// A resistance law typed into the workbench character by character: the law
// keeps the kind the engineer chose, every box keeps exactly what was typed,
// and nothing is computed while the text is incomplete or breaks a rule.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "interaction/io/project_checks.h"
#include "ui/project_edits.h"
#include "ui/project_form.h"
#include "ui/workbench.h"

using namespace cwr;

namespace {

const interaction::ResistanceLaw& LawOf(const interaction::Project& p, const QString& law) {
    if (law == QStringLiteral("bridge_unloaded")) return p.track.bridgeUnloaded;
    if (law == QStringLiteral("bridge_loaded")) return p.track.bridgeLoaded;
    if (law == QStringLiteral("embankment_unloaded")) return p.track.embankmentUnloaded;
    return p.track.embankmentLoaded;
}

}  // namespace

class LawTypingTest : public QObject {
    Q_OBJECT
  private slots:
    void typedLawKeepsItsKindAndText_data();
    void typedLawKeepsItsKindAndText();
};

void LawTypingTest::typedLawKeepsItsKindAndText_data() {
    QTest::addColumn<QString>("law");
    QTest::addColumn<int>("kind");     // 0 bilinear, 1 table
    QTest::addColumn<QString>("box");  // the box typed into
    QTest::addColumn<QString>("text");
    // Which prefixes of the text are a law that may run (1) or not (0).
    QTest::addColumn<QString>("runs");
    const char* const laws[] = {"bridge_unloaded", "bridge_loaded", "embankment_unloaded",
                                "embankment_loaded"};
    for (const char* law : laws) {
        // "1" and "1," read as no pair; "1, 12; 2, 2" falls; "1, 12; " has an empty pair.
        QTest::addRow("%s table", law)
            << QString::fromLatin1(law) << 1 << QStringLiteral("table")
            << QStringLiteral("1, 12; 2, 20") << QStringLiteral("000111000001");
        QTest::addRow("%s plastic", law)
            << QString::fromLatin1(law) << 0 << QStringLiteral("plastic") << QStringLiteral("35.5")
            << QStringLiteral("1111");
        // A slip of 0 breaks the law's range; "0." reads as 0.
        QTest::addRow("%s u0", law) << QString::fromLatin1(law) << 0 << QStringLiteral("u0")
                                    << QStringLiteral("0.5") << QStringLiteral("001");
    }
}

void LawTypingTest::typedLawKeepsItsKindAndText() {
    QFETCH(QString, law);
    QFETCH(int, kind);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, runs);
    ui::Workbench wb;
    wb.resize(1200, 800);
    wb.Load(ui::DefaultProject(), QString(), QStringLiteral("law"), std::string());
    auto* combo = wb.findChild<QComboBox*>(law + QStringLiteral("_kind"));
    auto* edit = wb.findChild<QLineEdit*>(law + QLatin1Char('_') + box);
    QVERIFY(combo && edit);
    combo->setCurrentIndex(kind);
    emit combo->activated(kind);
    QCOMPARE(combo->currentIndex(), kind);
    QVERIFY(edit->isEnabled());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (int i = 0; i < text.size(); ++i) {
        QTest::keyClick(edit, text[i].toLatin1());
        const QString typed = text.left(i + 1);
        const bool valid = runs[i] == QLatin1Char('1');
        QCOMPARE(edit->text(), typed);
        QCOMPARE(combo->currentIndex(), kind);
        QVERIFY2(edit->isEnabled(), qPrintable(typed));
        QCOMPARE(wb.Blocker().isEmpty(), valid);
        if (!valid) QVERIFY2(!wb.runner()->Busy(), qPrintable(typed));
        // What runs is what was typed, as the kind chosen.
        const auto& l = LawOf(wb.project(), law);
        if (valid) QCOMPARE(l.table, kind == 1);
    }
    const auto& l = LawOf(wb.project(), law);
    if (kind == 1) {
        QCOMPARE(int(l.slip.size()), 2);
        QCOMPARE(l.force.back(), 20e3);
    }
    wb.CancelRun();
    wb.runner()->WaitForIdle();
}

QTEST_MAIN(LawTypingTest)
#include "law_typing_test.moc"
