// "导出PDF报告...": the PDF of the last run written through the replaceable
// Save As chooser, the same document the command line's --pdf writes, with a
// confirmation, a warning when it cannot be written, and nothing for a cancel
// or before any run.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>
#include <vector>

#include "app/main_window.h"
#include "cli_app.h"
#include "scripted_main_window.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

struct Exporting : ScriptedMainWindow {
    void runFlexural() { main.findChild<QAction*>("mnunao")->trigger(); }
    void exportPdf() { main.findChild<QAction*>("exportPdf")->trigger(); }
};

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PDF the command line writes for the same study.
QByteArray CliPdf(const QString& path) {
    const std::string file = path.toStdString();
    const char* argv[] = {"cwr-bridge-cli", "flexural", "--pdf", file.c_str()};
    std::ostringstream out, err;
    if (cli::RunCli(4, argv, out, err) != 0) return {};
    return Read(path);
}

}  // namespace

class PdfExportTest : public QObject {
    Q_OBJECT
  private slots:
    void beforeAnyRunNothingIsAsked();
    void cancelWritesNothing();
    void writesTheCommandLineDocument();
    void writeFailureWarns();
};

void PdfExportTest::beforeAnyRunNothingIsAsked() {
    Exporting e;
    e.answer = e.path("never.pdf");
    e.exportPdf();
    QVERIFY(e.setups.empty());
    QCOMPARE(e.messages.size(), size_t(1));
    QVERIFY(e.messages[0].text.contains(QStringLiteral("请先计算")));
    QVERIFY(!QFile::exists(e.answer));
}

void PdfExportTest::cancelWritesNothing() {
    Exporting e;
    e.runFlexural();
    e.exportPdf();
    QCOMPARE(e.setups.size(), size_t(1));
    QCOMPARE(e.setups[0].title, QStringLiteral("导出PDF报告..."));
    QCOMPARE(e.setups[0].filter, QStringLiteral("PDF (*.pdf)"));
    QCOMPARE(e.setups[0].suffix, QStringLiteral("pdf"));
    QVERIFY(e.setups[0].defaultName.endsWith(QStringLiteral(".pdf")));
    QVERIFY(e.messages.empty());
    QVERIFY(QDir(e.dir.path()).isEmpty());
}

void PdfExportTest::writesTheCommandLineDocument() {
    Exporting e;
    e.runFlexural();
    e.answer = e.path("挠曲力.pdf");
    e.exportPdf();
    const QByteArray written = Read(e.answer);
    QVERIFY(written.startsWith("%PDF-1.4"));
    QCOMPARE(written, CliPdf(e.path("cli.pdf")));
    QCOMPARE(e.messages.size(), size_t(1));
    QCOMPARE(e.messages[0].icon, QMessageBox::Information);
    QVERIFY(e.messages[0].text.contains(QDir::toNativeSeparators(e.answer)));
    // Exporting again replaces the file whole; no temporary file is left.
    e.exportPdf();
    QCOMPARE(Read(e.answer), written);
    QCOMPARE(QDir(e.dir.path()).entryList(QDir::Files).size(), 2);
}

void PdfExportTest::writeFailureWarns() {
    Exporting e;
    e.runFlexural();
    e.answer = e.path("missing/report.pdf");
    e.exportPdf();
    QVERIFY(!QFile::exists(e.answer));
    QCOMPARE(e.messages.size(), size_t(1));
    QCOMPARE(e.messages[0].icon, QMessageBox::Warning);
    QVERIFY(e.messages[0].text.contains(QStringLiteral("未能保存")));
}

QTEST_MAIN(PdfExportTest)
#include "pdf_export_test.moc"
