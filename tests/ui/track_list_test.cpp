// The tracks on the page 线路: added, copied and removed, each one undo step;
// the page's boxes edit the chosen track alone; names checked as the file
// reader checks them; one track saved as before; text that does not read left
// behind when another track is chosen.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

#include "interaction/io/project_file.h"
#include "ui/project_edits.h"
#include "ui/project_form.h"
#include "ui/track_edits.h"
#include "ui/workbench.h"
#include "workbench_test_support.h"

using namespace cwr;
using interaction::Project;

class TrackListTest : public QObject {
    Q_OBJECT
  private slots:
    void tracksAreAddedCopiedRemovedAndUndone();
    void theFirstTrackRemovedLeavesTheSecondAlone();
    void aBoxEditsTheChosenTrackOnly();
    void namesAreCheckedAsTheFileReaderChecksThem();
    void oneTrackSavesAsBefore_data();
    void oneTrackSavesAsBefore();
    void textThatDoesNotReadIsLeftWithItsTrack();
};

namespace {

void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Chinese text as an input method hands it over: inserted in place of the selection.
void TypeName(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    box->insert(text);
}

// Track i written as a file of its own: every key of its rail, laws and devices.
std::string TrackText(const Project& p, int i) {
    Project q = ui::DefaultProject();
    q.rail = ui::RailOf(p, i);
    q.track = ui::LawsOf(p, i);
    q.expansionDevices = ui::DevicesOf(p, i);
    return interaction::WriteProject(q);
}

// Everything but the tracks, written.
std::string StructureText(Project p) {
    const Project blank = ui::DefaultProject();
    p.rail = blank.rail;
    p.track = blank.track;
    p.expansionDevices.clear();
    p.trackName.clear();
    p.moreTracks.clear();
    return interaction::WriteProject(p);
}

struct Page {
    ui::Workbench wb;
    QListWidget* list = wb.findChild<QListWidget*>(QStringLiteral("trackList"));
    QPushButton* add = wb.findChild<QPushButton*>(QStringLiteral("trackAdd"));
    QPushButton* copy = wb.findChild<QPushButton*>(QStringLiteral("trackCopy"));
    QPushButton* remove = wb.findChild<QPushButton*>(QStringLiteral("trackRemove"));
    QLineEdit* name = wb.findChild<QLineEdit*>(QStringLiteral("trackName"));
    QLineEdit* area = wb.findChild<QLineEdit*>(QStringLiteral("railArea"));
    explicit Page(const Project& p = ui::DefaultProject()) {
        wb.Load(p, QString(), QStringLiteral("tracks"), std::string());
        wb.resize(1200, 800);
        wb.show();
        wb.findChild<QTabWidget*>(QStringLiteral("projectForm"))->setCurrentIndex(1);
    }
    ~Page() {
        wb.CancelRun();
        wb.runner()->WaitForIdle();
    }
    const Project& p() const { return wb.project(); }
    QLineEdit* box(const char* name) { return wb.findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

}  // namespace

void TrackListTest::tracksAreAddedCopiedRemovedAndUndone() {
    Page page;
    QVERIFY(page.list && page.add && page.copy && page.remove && page.name && page.area);
    // One track: one entry, nothing to remove, no name to give.
    QCOMPARE(page.list->count(), 1);
    QVERIFY(!page.remove->isEnabled());
    QVERIFY(!page.name->isVisible());
    const std::string start = interaction::WriteProject(page.p());
    Type(page.area, QStringLiteral("200"));
    const std::string typed = TrackText(page.p(), 0);
    auto* undo = page.wb.undoStack();
    const int before = undo->count();

    // Added: the usual track, both named; the new one chosen.
    page.add->click();
    QCOMPARE(interaction::TrackCount(page.p()), 2);
    QCOMPARE(page.p().trackName, std::string("线1"));
    QCOMPARE(page.p().moreTracks[0].name, std::string("线2"));
    QCOMPARE(TrackText(page.p(), 1), TrackText(ui::DefaultProject(), 0));
    QCOMPARE(page.list->currentRow(), 1);
    QCOMPARE(page.list->item(1)->text(), QStringLiteral("2  线2"));
    QVERIFY(page.remove->isEnabled());
    QVERIFY(page.name->isVisible());
    QCOMPARE(page.name->text(), QStringLiteral("线2"));
    QCOMPARE(page.area->text(), QStringLiteral("153.4"));
    QCOMPARE(undo->undoText(), QStringLiteral("添加线路"));

    // Copied: the first track with its typed rail, under a name of its own.
    page.list->setCurrentRow(0);
    QCOMPARE(page.area->text(), QStringLiteral("200"));
    page.copy->click();
    QCOMPARE(interaction::TrackCount(page.p()), 3);
    QCOMPARE(page.p().moreTracks[1].name, std::string("线3"));
    QCOMPARE(TrackText(page.p(), 2), typed);
    QCOMPARE(page.list->currentRow(), 2);
    QCOMPARE(undo->undoText(), QStringLiteral("复制线路"));

    // Removed: the chosen (second) track; the one after it moves up.
    page.list->setCurrentRow(1);
    page.remove->click();
    QCOMPARE(interaction::TrackCount(page.p()), 2);
    QCOMPARE(page.p().moreTracks[0].name, std::string("线3"));
    QCOMPARE(page.list->currentRow(), 1);
    QCOMPARE(page.area->text(), QStringLiteral("200"));
    QCOMPARE(undo->undoText(), QStringLiteral("删除线路"));
    QCOMPARE(undo->count(), before + 3);

    // Each a step of its own, undone in turn back to the one typed track.
    undo->undo();
    QCOMPARE(interaction::TrackCount(page.p()), 3);
    QCOMPARE(page.p().moreTracks[0].name, std::string("线2"));
    undo->undo();
    QCOMPARE(interaction::TrackCount(page.p()), 2);
    undo->undo();
    QCOMPARE(interaction::TrackCount(page.p()), 1);
    QCOMPARE(page.list->count(), 1);
    QCOMPARE(page.list->currentRow(), 0);
    QCOMPARE(page.area->text(), QStringLiteral("200"));
    undo->undo();
    QCOMPARE(interaction::WriteProject(page.p()), start);
}

void TrackListTest::theFirstTrackRemovedLeavesTheSecondAlone() {
    Project two = ui::DefaultProject();
    ui::AddTrack(two);
    two.moreTracks[0].rail.area = 2e-2;
    two.moreTracks[0].expansionDevices = {20};
    Page page(two);
    page.list->setCurrentRow(0);
    page.remove->click();
    // What was the second track is the only one: the file's top level, unnamed.
    QCOMPARE(interaction::TrackCount(page.p()), 1);
    QCOMPARE(page.p().rail.area, 2e-2);
    QCOMPARE(page.p().expansionDevices, std::vector<double>{20});
    QVERIFY(page.p().trackName.empty());
    QVERIFY(interaction::WriteProject(page.p()).find("\"tracks\"") == std::string::npos);
    QVERIFY(!page.remove->isEnabled());
    QVERIFY(!page.name->isVisible());
}

// Each box of the page, typed on the second track, changes that track alone;
// the first keeps its values and the structure stays as it was.
void TrackListTest::aBoxEditsTheChosenTrackOnly() {
    const struct {
        const char* box;
        const char* text;
    } cases[] = {
        {"railArea", "180"},           {"railInertia", "7000"},
        {"seatCompression", "55"},     {"bridge_unloaded_plastic", "12"},
        {"embankment_loaded_u0", "3"}, {"expansionDevices", "5, 30"},
    };
    Project two = ui::DefaultProject();
    ui::AddTrack(two);
    for (const auto& c : cases) {
        Page page(two);
        page.list->setCurrentRow(1);
        QLineEdit* box = page.box(c.box);
        QVERIFY2(box, c.box);
        const std::string first = TrackText(two, 0), second = TrackText(two, 1);
        Type(box, QString::fromUtf8(c.text));
        QVERIFY2(page.wb.Blocker().isEmpty(), qPrintable(page.wb.Blocker()));
        QVERIFY2(TrackText(page.p(), 1) != second, c.box);
        QVERIFY2(TrackText(page.p(), 0) == first, c.box);
        QVERIFY2(StructureText(page.p()) == StructureText(two), c.box);
        // The first track's box shows the first track's value; the second's the typed one.
        page.list->setCurrentRow(0);
        QVERIFY2(box->text() != QString::fromUtf8(c.text), c.box);
        page.list->setCurrentRow(1);
        QCOMPARE(box->text(), QString::fromUtf8(c.text));
    }
}

void TrackListTest::namesAreCheckedAsTheFileReaderChecksThem() {
    Project two = ui::DefaultProject();
    ui::AddTrack(two);
    Page page(two);
    page.list->setCurrentRow(1);
    // A name like the other track's, then none: marked, and nothing runs.
    for (const char* name : {"线1", ""}) {
        TypeName(page.name, QString::fromUtf8(name));
        QCOMPARE(page.p().moreTracks[0].name, std::string(name));
        QVERIFY2(page.wb.Blocker().startsWith(QStringLiteral("线路2 线路名称")),
                 qPrintable(page.wb.Blocker()));
        QVERIFY(!page.name->styleSheet().isEmpty());
        QVERIFY(!page.wb.runner()->Busy());
    }
    // Seen from the first track, the list marks the second.
    page.list->setCurrentRow(0);
    QVERIFY(page.name->styleSheet().isEmpty());
    QCOMPARE(page.list->item(1)->foreground().color(), QColor(Qt::red));
    page.list->setCurrentRow(1);
    TypeName(page.name, QStringLiteral("下行"));
    QVERIFY2(page.wb.Blocker().isEmpty(), qPrintable(page.wb.Blocker()));
    QVERIFY(page.name->styleSheet().isEmpty());
    QCOMPARE(page.list->item(1)->text(), QStringLiteral("2  下行"));
    QVERIFY(page.list->item(1)->foreground().color() != QColor(Qt::red));
    // The name written is the name read.
    Project read;
    interaction::ProjectFileError error;
    QVERIFY(interaction::ReadProject(interaction::WriteProject(page.p()), read, error));
    QCOMPARE(read.moreTracks[0].name, std::string("下行"));
}

void TrackListTest::oneTrackSavesAsBefore_data() {
    QTest::addColumn<QString>("file");
    for (const char* name : {"single-span-24m.json", "ten-spans-32m-elastic-piers.json",
                             "three-spans-frozen-ballast.json", "five-spans-30m-ballastless.json"})
        QTest::newRow(name) << uitest::Example(name);
}

// A one-track project keeps its file's keys: a track added and removed again,
// and a box edited and set back, leave what is saved as it was.
void TrackListTest::oneTrackSavesAsBefore() {
    QFETCH(QString, file);
    Project p;
    interaction::ProjectFileError error;
    QVERIFY2(interaction::ReadProject(uitest::Bytes(file), p, error), error.Text().c_str());
    const std::string saved = interaction::WriteProject(p);
    Page page(p);
    const QString area = page.area->text();
    page.add->click();
    page.list->setCurrentRow(0);
    Type(page.area, QStringLiteral("100"));
    page.list->setCurrentRow(1);
    page.remove->click();
    QCOMPARE(interaction::TrackCount(page.p()), 1);
    QCOMPARE(page.area->text(), QStringLiteral("100"));
    Type(page.area, area);
    QCOMPARE(interaction::WriteProject(page.p()), saved);
}

void TrackListTest::textThatDoesNotReadIsLeftWithItsTrack() {
    Project two = ui::DefaultProject();
    ui::AddTrack(two);
    Page page(two);
    auto* form = page.wb.findChild<ui::ProjectForm*>(QStringLiteral("projectForm"));
    QVERIFY(form);
    QSignalSpy again(form, &ui::ProjectForm::readableAgain);
    page.list->setCurrentRow(1);
    QLineEdit* u0 = page.box("bridge_loaded_u0");
    Type(u0, QStringLiteral("2x"));
    QVERIFY(!page.wb.Blocker().isEmpty());
    QVERIFY(!page.wb.runner()->Busy());
    const std::string before = interaction::WriteProject(page.p());
    page.list->setCurrentRow(0);
    QCOMPARE(again.count(), 1);
    QVERIFY2(page.wb.Blocker().isEmpty(), qPrintable(page.wb.Blocker()));
    QVERIFY(page.wb.runner()->Busy());
    QCOMPARE(u0->text(), QStringLiteral("2"));
    QVERIFY(u0->styleSheet().isEmpty());
    // Nothing of the text was taken: the second track keeps its law.
    QCOMPARE(interaction::WriteProject(page.p()), before);
}

QTEST_MAIN(TrackListTest)
#include "track_list_test.moc"
