// The report panes and the save command: both panes hold the same lines, the
// saved file is the pane's text with CR LF line ends, and the Save As dialog
// and message boxes are replaced so that no window waits for a click.
#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <vector>

#include "../support/file_write_cases.h"
#include "app/main_window.h"
#include "app/qt_translations.h"
#include "app/report_panes.h"
#include "app/report_saver.h"
#include "report/report_writer.h"
#include "scripted_main_window.h"
#include "ui_test_support.h"

using namespace cwr;
using namespace cwr::uitest;

namespace {

// Each line is built to test one thing: CJK text padded into fields, an empty line that must stay
// its own line, and a leading tab that must be kept as written. The saved file and the panes are
// checked against these lines.
const std::vector<std::string> kLines = {kUnitsLine,
                                         kBlankLine,
                                         PadRight(" 温差", 8) + PadRight(" 总跨长", 14) + "68",
                                         " 15        16000",
                                         kRuleLine,
                                         "",  // an empty line stays a line of its own
                                         "\t末行"};

// Every line gets CR LF, the last one too. The seven lines therefore give seven "\r\n" pairs, and
// the empty line becomes a bare "\r\n".
std::string Expected() {
    std::string text;
    for (const auto& line : kLines) text += line + "\r\n";
    return text;
}

// fill appends the fixture through the main window's report panes, and save triggers the "save"
// action. read returns an empty array when the file cannot be opened, so a missing file never
// matches the non-empty expected text.
struct Saving : ScriptedMainWindow {
    void fill() {
        for (const auto& line : kLines) main.reportPanes().AppendLine(line);
    }
    void save() { main.findChild<QAction*>("save")->trigger(); }
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace

// Qt Test runs initTestCase before the other slots. The Chinese checks in
// writeFailureWarnsAndKeepsNothing and qtTextsAreChinese rely on the translations it installs.
class ReportSaveTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void panesHoldTheSameLines();
    void panesAppendAtTheEndWhereverTheCaretIs();
    void cjkTakesTwoLatinColumns();
    void emptyReportOpensNothing();
    void cancelWritesNothing();
    void saveWritesThePaneWithCrLf();
    void defaultNameSaves();
    void replacingAnExistingFile();
    void saveDialogAsksBeforeReplacing();
    void writeFailureWarnsAndKeepsNothing();
    void eachTargetAsTheWriteContractSays();
    void bareNameGetsTheDefaultSuffix_data();
    void bareNameGetsTheDefaultSuffix();
    void qtTextsAreChinese();
};

// The program speaks Chinese, Qt's own texts and the system's included.
void ReportSaveTest::initTestCase() {
    // If the translations cannot be installed, the failure is reported here, before any test that
    // reads Chinese texts.
    QVERIFY(app::InstallQtTranslations(*QCoreApplication::instance()));
}

void ReportSaveTest::panesHoldTheSameLines() {
    app::ReportPanes panes;
    for (const auto& line : kLines) panes.AppendLine(line);
    QCOMPARE(QString::fromStdString(panes.Text()), QString::fromStdString(Expected()));
    // Both panes are filled by the same AppendLine call, so their plain text must match line for
    // line.
    QCOMPARE(panes.Tsend1()->toPlainText(), panes.Tsend()->toPlainText());
    // One paragraph per line, plus the empty one after the last line break.
    QCOMPARE(panes.Tsend()->document()->blockCount(), int(kLines.size()) + 1);
    QCOMPARE(panes.Tsend1()->document()->blockCount(), int(kLines.size()) + 1);
    // After Clear, one more line gives exactly "x\r\n". No separator or text from before the clear
    // may remain in Text().
    panes.Clear();
    QVERIFY(panes.Text().empty());
    QVERIFY(panes.Tsend1()->toPlainText().isEmpty());
    panes.AppendLine("x");
    QCOMPARE(panes.Text(), std::string("x\r\n"));
}

void ReportSaveTest::panesAppendAtTheEndWhereverTheCaretIs() {
    app::ReportPanes panes;
    panes.AppendLine("first");
    panes.AppendLine("second");
    QTextCursor start = panes.Tsend1()->textCursor();
    start.movePosition(QTextCursor::Start);
    panes.Tsend1()->setTextCursor(start);  // a click into the read-only pane
    // The caret was moved to the start, as a user's click would do, yet the new line must still go
    // at the end of both panes.
    panes.AppendLine("third");
    QCOMPARE(panes.Text(), std::string("first\r\nsecond\r\nthird\r\n"));
    QCOMPARE(panes.Tsend1()->toPlainText(), panes.Tsend()->toPlainText());
}

// These checks need a pane font in which a CJK glyph is exactly two digit widths and a space is
// one.
void ReportSaveTest::cjkTakesTwoLatinColumns() {
    app::ReportPanes panes;
    const QFontMetrics metrics(panes.Tsend1()->font());
    // The width of the digit zero is the unit that every other width here is measured in.
    const int column = metrics.horizontalAdvance(QLatin1Char('0'));
    QVERIFY(column > 0);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("温")), 2 * column);
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral(" ")), column);
    // " 温差" in a field of 8 fills the 10 columns of the number field under it.
    QCOMPARE(metrics.horizontalAdvance(QString::fromStdString(PadRight(" 温差", 8))), 10 * column);
    // " 纵向阻力P" is six characters: one space, four CJK and one Latin, which is 1+8+1 = 10 columns.
    // Nineteen columns follows only if PadRight adds nine spaces to reach 15 characters.
    QCOMPARE(metrics.horizontalAdvance(QString::fromStdString(PadRight(" 纵向阻力P", 15))),
             19 * column);
}

void ReportSaveTest::emptyReportOpensNothing() {
    Saving s;
    s.answer = s.path("out.txt");
    s.save();
    // With no report text, save stops before any dialog: no setup is recorded, no message is shown
    // and no file is written.
    QVERIFY(s.setups.empty());
    QVERIFY(s.messages.empty());
    QVERIFY(!QFile::exists(s.answer));
}

void ReportSaveTest::cancelWritesNothing() {
    Saving s;
    s.fill();
    // No answer is set, so the scripted chooser cancels. One dialog was set up, and the temporary
    // directory stays completely empty.
    s.save();
    QCOMPARE(int(s.setups.size()), 1);
    QVERIFY(s.messages.empty());
    QVERIFY(QDir(s.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void ReportSaveTest::saveWritesThePaneWithCrLf() {
    Saving s;
    s.fill();
    s.answer = s.path("报告.txt");
    s.save();
    QCOMPARE(int(s.setups.size()), 1);
    QCOMPARE(s.setups[0].title, QStringLiteral("保存..."));
    QCOMPARE(s.setups[0].filter, QStringLiteral("文本文件 (*.txt)"));
    QCOMPARE(s.setups[0].defaultName, QStringLiteral("桥上无缝线路"));
    QCOMPARE(s.setups[0].suffix, QStringLiteral("txt"));
    // The file is compared both to the fixture and to the panes' Text(), so the saved bytes are
    // exactly the pane text.
    const QByteArray saved = s.read(s.answer);
    QCOMPARE(saved, QByteArray::fromStdString(Expected()));
    QCOMPARE(saved, QByteArray::fromStdString(s.main.reportPanes().Text()));
    QCOMPARE(int(s.messages.size()), 1);
    QCOMPARE(s.messages[0].icon, QMessageBox::Information);
    QCOMPARE(s.messages[0].title, ui::MessageTitle());
    // The confirmation is the fixed prefix followed by the path the chooser returned.
    QCOMPARE(s.messages[0].text, QStringLiteral("文件保存完毕于:") + s.answer);
    // Saving leaves the report as it was.
    QCOMPARE(s.main.reportPanes().Text(), Expected());
}

void ReportSaveTest::defaultNameSaves() {
    Saving s;
    s.fill();
    const QString before = QDir::currentPath();
    // The answer is a bare relative name, so the working directory is switched to the temporary
    // one for the save. It is restored before any check, so a failed check cannot leave later
    // tests in the wrong directory.
    QDir::setCurrent(s.dir.path());
    s.answer = QStringLiteral("桥上无缝线路");  // accepted unchanged
    s.save();
    QDir::setCurrent(before);
    const QString full = s.path("桥上无缝线路");
    QCOMPARE(s.read(full), QByteArray::fromStdString(Expected()));
    QCOMPARE(int(s.messages.size()), 1);
    // The message shows the absolute path, so the relative name must be resolved against the
    // working directory before it is reported.
    QCOMPARE(s.messages[0].text, QStringLiteral("文件保存完毕于:") + full);
}

void ReportSaveTest::replacingAnExistingFile() {
    Saving s;
    s.answer = s.path("old.txt");
    {
        QFile old(s.answer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));  // longer than the report: nothing of it may remain
    }
    s.fill();
    s.save();
    QCOMPARE(s.read(s.answer), QByteArray::fromStdString(Expected()));
    // Only old.txt is left in the directory, so replacing the file leaves no temporary or backup
    // file behind.
    QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files), QStringList{"old.txt"});
}

void ReportSaveTest::saveDialogAsksBeforeReplacing() {
    // A default setup gives the plain-text save dialog. DontConfirmOverwrite stays off, so the
    // dialog asks before replacing an existing file.
    QFileDialog* dialog = app::MakeSaveDialog(nullptr, app::SaveDialogSetup{});
    QCOMPARE(dialog->windowTitle(), QStringLiteral("保存..."));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("文本文件 (*.txt)")});
    delete dialog;
}

void ReportSaveTest::writeFailureWarnsAndKeepsNothing() {
    Saving s;
    s.fill();
    QVERIFY(QDir(s.dir.path()).mkdir("taken"));
    // Two targets that cannot be written: a path under a directory that does not exist, and a name
    // already taken by a directory.
    for (const QString& target : {s.path("missing/out.txt"), s.path("taken")}) {
        s.messages.clear();
        s.answer = target;
        s.save();
        QCOMPARE(int(s.messages.size()), 1);
        QCOMPARE(s.messages[0].icon, QMessageBox::Warning);
        QVERIFY(s.messages[0].text.contains(target));
        QVERIFY(!s.messages[0].text.startsWith(QStringLiteral("文件保存完毕于")));
        // The reason, from the system or from Qt, in Chinese.
        const QString reason = s.messages[0].text.section('\n', 1);
        // The reason, the text after the first newline, must be non-empty and contain no Latin
        // letter, so an untranslated English message fails here.
        QVERIFY2(!reason.isEmpty() && !reason.contains(QRegularExpression("[A-Za-z]")),
                 qPrintable(reason));
    }
    // After both failures the directory is untouched, and no "missing" directory has been created.
    QVERIFY(QFileInfo(s.path("taken")).isDir());
    QVERIFY(!QFile::exists(s.path("missing")));
}

// The command line's table of targets (tests/cli/safe_file_write_test.cpp),
// with the desktop writer's documented outcomes.
void ReportSaveTest::eachTargetAsTheWriteContractSays() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The lambda adapts WriteReportFile's QString result to the std::string the shared case table
    // compares. Every failure is logged, and the first one is shown in the verify message.
    const auto failures = writetest::RunWriteCases(
        writetest::Writer::kDesktop, dir.path().toStdString(),
        [](const std::string& path, const std::string& data) {
            return app::WriteReportFile(QString::fromStdString(path), data).toStdString();
        });
    for (const std::string& failure : failures) qWarning("%s", failure.c_str());
    QVERIFY2(failures.empty(), failures.empty() ? "" : failures.front().c_str());
}

void ReportSaveTest::bareNameGetsTheDefaultSuffix_data() {
    QTest::addColumn<QString>("suffix");
    // One row for each suffix, so each save format is checked separately.
    for (const char* suffix : {"txt", "pdf", "png", "svg", "csv"}) QTest::newRow(suffix) << suffix;
}

// A name typed without an extension is saved with the format's suffix, so the
// file is found again behind the dialog's filter.
void ReportSaveTest::bareNameGetsTheDefaultSuffix() {
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    app::SaveDialogSetup setup;
    setup.suffix = suffix;
    QFileDialog* dialog = app::MakeSaveDialog(nullptr, setup);
    // The non-native dialog is forced so that its "fileNameEdit" child exists to be typed into.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(dir.path());
    Find<QLineEdit>(dialog, "fileNameEdit")->setText(QStringLiteral("report1"));
    static_cast<QDialog*>(dialog)->accept();  // the dialog's Save button
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // "report1" with the row's suffix "txt" must come back as report1.txt inside the chosen
    // directory.
    QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath("report1." + suffix)});
    delete dialog;
}

void ReportSaveTest::qtTextsAreChinese() {
    // A message box built without a parent; only the text of its OK button is checked.
    QMessageBox box(QMessageBox::Information, "VELMOR：", "x", QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    // The Save As dialog's question before replacing a file.
    const char* replace = "%1 already exists.\nDo you want to replace it?";
    // The question the file dialog asks before replacing a file must come back translated.
    QVERIFY(QCoreApplication::translate("QFileDialog", replace).contains(QStringLiteral("替换")));
    // The file dialog's type column, which Qt's translation misses.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // The file is created empty, so the size column below must read zero bytes.
    QFile(dir.filePath(QStringLiteral("r.txt"))).open(QIODevice::WriteOnly);
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    // QFileSystemModel fills in the background, so the test waits up to 5000 ms for both entries,
    // sub and r.txt, to appear.
    QVERIFY(QTest::qWaitFor([&] { return model.rowCount(root) == 2; }, 5000));
    QCOMPARE(model.type(model.index(dir.filePath(QStringLiteral("sub")))),
             QStringLiteral("文件夹"));
    // A file's type is its kind's name from the system, in Chinese ("纯文本文档").
    const QString type = model.type(model.index(dir.filePath(QStringLiteral("r.txt"))));
    QVERIFY2(type.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
             qPrintable(type));
    // Its dates in the Chinese form, also when the system's locale is C.
    QFileDialog* dialog = app::MakeSaveDialog(nullptr, app::SaveDialogSetup{});
    dialog->setDirectory(dir.path());
    QAbstractProxyModel* proxy = dialog->proxyModel();
    QVERIFY(proxy);
    auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    QVERIFY(files);
    // In QFileSystemModel, column 3 is the modified date and column 1 is the size. Both are read
    // through the dialog's proxy, which is what the dialog actually shows.
    const QModelIndex sub = files->index(dir.filePath(QStringLiteral("sub")), 3);
    const QString chinese = QLocale(QLocale::Chinese, QLocale::China)
                                .toString(files->lastModified(sub), QLocale::ShortFormat);
    QCOMPARE(proxy->mapFromSource(sub).data().toString(), chinese);
    QVERIFY(chinese.contains(QLatin1Char('/')));  // 2026/12/16, never "16 Dec 2026"
    const QModelIndex size = files->index(dir.filePath(QStringLiteral("r.txt")), 1);
    QCOMPARE(proxy->mapFromSource(size).data().toString(), QStringLiteral("0 字节"));
    delete dialog;
    // ChineseSystemError maps the system's English error texts to Chinese ones, as the warning
    // reason check expects.
    QCOMPARE(app::ChineseSystemError("Permission denied"), QStringLiteral("权限不够"));
    QCOMPARE(app::ChineseSystemError("Is a directory"), QStringLiteral("是一个目录"));
}

// QTEST_MAIN creates the application and runs the slots in the order they are declared.
QTEST_MAIN(ReportSaveTest)
#include "report_save_test.moc"
