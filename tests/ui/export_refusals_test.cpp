// The exports of the workbench: the workbook written where the Save As
// dialog says; the workbook, the PDF and the CSV files refused over the
// project's own file (by its path or a link to it), which stays as it was.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "workbench_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

class ExportRefusalsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void writesTheWorkbookAndNeverOverTheProject();
    void noExportReplacesTheProject();

  private:
    QTemporaryDir dir_;
};

void ExportRefusalsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath("settings"));
    QCoreApplication::setOrganizationName("cwr-bridge-test");
}

void ExportRefusalsTest::writesTheWorkbookAndNeverOverTheProject() {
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

// The PDF and the CSV files are refused over the project's own file too: a
// project named like one of the CSV files in the folder chosen, or the PDF
// saved onto the project or a link to it, leaves the project as it was.
void ExportRefusalsTest::noExportReplacesTheProject() {
    Window win;
    const QString folder = dir_.filePath("csv");
    QVERIFY(QDir().mkpath(folder));
    const QString project = folder + "/reactions.csv";
    QVERIFY(QFile::copy(Example("single-span-24m.json"), project));
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const std::string original = Bytes(project);
    QVERIFY(win.main.OpenProjectFile(project));
    QVERIFY(win.WaitFull());
    QVERIFY(QFile::link(project, dir_.filePath("link.pdf")));
    const struct {
        const char* command;
        QString target;
    } exports[] = {{"exportInteractionPdf", project},
                   {"exportInteractionPdf", dir_.filePath("link.pdf")},
                   {"exportInteractionCsv", folder}};
    for (const auto& e : exports) {
        win.messages.clear();
        win.saveAs = e.target;
        win.folder = e.target;
        win.trigger(e.command);
        QCOMPARE(win.messages.size(), size_t(1));
        QCOMPARE(win.messages.back().icon, QMessageBox::Warning);
        QVERIFY2(win.messages.back().text.contains(QStringLiteral("是本工程的文件")),
                 qPrintable(win.messages.back().text));
        QCOMPARE(Bytes(project), original);
    }
    // Nothing else of the CSV set was written either.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(ExportRefusalsTest)
#include "export_refusals_test.moc"
