// 线桥相互作用 → 导出Excel...: the workbook of the complete results written
// where the Save As dialog says, and refused over the project's own file
// (by its path or a link to it), which stays as it was.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "workbench_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

class XlsxExportTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void writesTheWorkbookAndNeverOverTheProject();

  private:
    QTemporaryDir dir_;
};

void XlsxExportTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
    QCoreApplication::setOrganizationName("cwr-bridge-test");
}

void XlsxExportTest::writesTheWorkbookAndNeverOverTheProject() {
#ifndef CWR_HAVE_XLSX
    QSKIP("built without libxlsxwriter: no 导出Excel...");
#else
    Window win;
    const QString project = dir_.filePath("single.json");
    QVERIFY(QFile::copy(Example("single-span-24m.json"), project));
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const std::string original = Bytes(project);
    QVERIFY(win.main.OpenProjectFile(project));
    QVERIFY(win.WaitFull());

    win.saveAs = dir_.filePath("results.xlsx");
    win.trigger("exportInteractionXlsx");
    QCOMPARE(win.messages.size(), size_t(1));
    QCOMPARE(win.messages.back().icon, QMessageBox::Information);
    QVERIFY(win.messages.back().text.contains(QStringLiteral("Excel工作簿保存完毕于")));
    // A workbook is a zip archive.
    QVERIFY(Bytes(win.saveAs).rfind("PK\x03\x04", 0) == 0);

    QVERIFY(QFile::link(project, dir_.filePath("link.json")));
    for (const QString& target : {project, dir_.filePath("link.json")}) {
        win.messages.clear();
        win.saveAs = target;
        win.trigger("exportInteractionXlsx");
        QCOMPARE(win.messages.size(), size_t(1));
        QCOMPARE(win.messages.back().icon, QMessageBox::Warning);
        QVERIFY2(win.messages.back().text.contains(QStringLiteral("是本工程的文件")),
                 qPrintable(win.messages.back().text));
        QCOMPARE(Bytes(project), original);
    }
#endif
}

QTEST_MAIN(XlsxExportTest)
#include "xlsx_export_test.moc"
