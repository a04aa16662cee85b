// The input panel's boxes that depend on one another only as the engineer
// would expect: the rail break falls by the winter rail temperature until it
// is given a drop of its own.
#include <QLineEdit>
#include <QtTest>

#include "ui/project_edits.h"
#include "ui/workbench.h"

using namespace cwr;

class ProjectFormTest : public QObject {
    Q_OBJECT
  private slots:
    void railBreakFollowsTheWinterRailTemperatureUntilGivenItsOwn();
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

QTEST_MAIN(ProjectFormTest)
#include "project_form_test.moc"
