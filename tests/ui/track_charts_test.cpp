// The rail charts of a deck carrying two tracks: the selector "线路:" shows
// one track's rail stress and displacement, sliced from the run's seats; a
// check of a track's rail shows that track.
#include <QChartView>
#include <QComboBox>
#include <QTableWidget>
#include <QXYSeries>
#include <QtTest>
#include <cmath>

#include "ui/project_edits.h"
#include "ui/track_edits.h"
#include "ui/workbench.h"

using namespace cwr;
using interaction::Project;

// Each slot builds its own Run from a project, waits for the full results and reads the charts,
// the track selector and the checks table of that one workbench.
class TrackChartsTest : public QObject {
    Q_OBJECT
  private slots:
    void oneTrackHidesTheSelector();
    void theSelectorShowsEachTracksSeats();
    void aChecksTrackIsShown();
};

namespace {

// Takes the first series of the named chart view whose name matches; the result is nullptr when no
// series has that name or the match is not an XY series.
QXYSeries* Series(ui::Workbench& wb, const char* chart, const QString& name) {
    for (auto* s : wb.findChild<QChartView*>(QString::fromLatin1(chart))->chart()->series())
        if (s->name() == name) return qobject_cast<QXYSeries*>(s);
    return nullptr;
}

bool Near(double a, double b) {
    // The tolerance is relative for values above 1 in size and absolute below: b = 2000 allows
    // 2e-3, b = 0.5 allows 1e-6.
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
}

// Two tracks that answer differently: the second with a lighter rail and no
// expansion devices, on a softer bridge resistance.
Project TwoTracks() {
    Project p = ui::DefaultProject();
    // After AddTrack the added track is moreTracks[0], so the edits below change only the second
    // track; its rail area is 70% of the first's.
    ui::AddTrack(p, 0);
    p.moreTracks[0].rail.area = 0.7 * p.rail.area;
    p.moreTracks[0].track.bridgeUnloaded = interaction::MakeBilinearLaw(12e3, 2e-3);
    return p;
}

struct Run {
    ui::Workbench wb;
    // This initialiser runs before the constructor body, and it can find the selector only because
    // wb is declared first and so is built first.
    QComboBox* tracks = wb.findChild<QComboBox*>(QStringLiteral("trackShown"));
    explicit Run(const Project& p) {
        wb.resize(1260, 900);
        wb.show();
        wb.Load(p, QString(), QStringLiteral("tracks"), std::string());
    }
    bool WaitFull() {
        // Polls for up to 120000 ms until the background run has produced full results.
        return QTest::qWaitFor([this] { return wb.FullResults() != nullptr; }, 120000);
    }
    void Pick(int track) {
        tracks->setCurrentIndex(track);
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand to reach
        // the handler a user's choice reaches.
        emit tracks->activated(track);
    }
};

}  // namespace

void TrackChartsTest::oneTrackHidesTheSelector() {
    Run run(ui::DefaultProject());
    QVERIFY(run.tracks);
    QVERIFY(run.WaitFull());
    QVERIFY(!run.tracks->isVisible());
    const auto& r = run.wb.FullResults()->results;
    QVERIFY(r.trackNames.empty());
    // With one track every seat belongs to it, so the stress series has one point per entry of
    // seatX.
    QCOMPARE(Series(run.wb, "interactionStress", QStringLiteral("夏季组合最大"))->count(),
             int(r.seatX.size()));
}

void TrackChartsTest::theSelectorShowsEachTracksSeats() {
    const Project p = TwoTracks();
    Run run(p);
    QVERIFY(run.WaitFull());
    QVERIFY(run.tracks->isVisible());
    QCOMPARE(run.tracks->count(), 2);
    QCOMPARE(run.tracks->itemText(1), QStringLiteral("线2"));
    const auto& r = run.wb.FullResults()->results;
    const int n = r.seatsPerTrack;
    // Both tracks' seats lie back to back in seatX, n each, and track t starts at t * n; with n =
    // 50, track 1 holds seats 50 to 99.
    QCOMPARE(int(r.seatX.size()), 2 * n);
    const double area[] = {p.rail.area, p.moreTracks[0].rail.area};
    bool differ = false;
    // Track 1 is picked first and then track 0, so the charts must follow a change of track in
    // each direction.
    for (int track : {1, 0}) {
        run.Pick(track);
        const size_t first = size_t(track * n);
        for (int season = 0; season < 2; ++season) {
            const QString name = season ? QStringLiteral("冬季") : QStringLiteral("夏季");
            const auto& env = r.seasons[season].combined;
            auto* stress = Series(run.wb, "interactionStress", name + QStringLiteral("组合最小"));
            auto* disp =
                Series(run.wb, "interactionDisplacement", name + QStringLiteral("钢轨位移"));
            QVERIFY(stress && disp);
            QCOMPARE(stress->count(), n);
            QCOMPARE(disp->count(), n);
            for (int i = 0; i < n; ++i) {
                const size_t seat = first + size_t(i);
                QVERIFY(Near(stress->at(i).x(), r.seatX[seat]));
                QVERIFY2(Near(stress->at(i).y(), env.min[seat] / (area[track] * 1e6)),
                         qPrintable(QStringLiteral("track %1 seat %2").arg(track).arg(i)));
                QVERIFY(Near(disp->at(i).y(), r.seasons[season].temperature.railDisp[seat] * 1e3));
                // Each seat is compared with the same point of track 0, so only the pass over
                // track 1 can set differ.
                differ = differ || !Near(env.min[seat], env.min[size_t(i)]);
            }
        }
    }
    QVERIFY(differ);  // the two tracks' envelopes are not the same curve
}

void TrackChartsTest::aChecksTrackIsShown() {
    Run run(TwoTracks());
    QVERIFY(run.WaitFull());
    auto* table = run.wb.findChild<QTableWidget*>(QStringLiteral("checksTable"));
    const auto& checks = run.wb.FullResults()->results.checks;
    auto rowOf = [&](const std::string& name) {
        for (size_t k = 0; k < checks.size(); ++k)
            if (checks[k].name == name) return int(k);
        return -1;
    };
    const int second = rowOf("钢轨附加压应力(线2)"), first = rowOf("钢轨附加拉应力(线1)");
    QVERIFY(second >= 0 && first >= 0);
    table->setCurrentCell(second, 0);
    QCOMPARE(run.tracks->currentIndex(), 1);
    // The stress chart shows the second track's rail: at the check's seat, the check's value.
    const auto& check = checks[size_t(second)];
    QCOMPARE(check.place.kind, interaction::PlaceKind::kSeat);
    const int n = run.wb.FullResults()->results.seatsPerTrack;
    // The check's seat index counts over both tracks, so a second-track seat is at least n; the
    // series point is index - n.
    QVERIFY(check.place.index >= n);
    auto* stress = Series(
        run.wb, "interactionStress",
        check.place.season ? QStringLiteral("冬季组合最小") : QStringLiteral("夏季组合最小"));
    // The check's value is the stress plotted on the minimum envelope with its sign turned.
    QVERIFY(Near(-stress->at(check.place.index - n).y(), check.value));
    table->setCurrentCell(first, 0);
    QCOMPARE(run.tracks->currentIndex(), 0);
    // A check of the structure leaves the track shown as it is.
    run.Pick(1);
    const int joint = rowOf("梁端转角引起的顶面位移");
    QVERIFY(joint >= 0);
    table->setCurrentCell(joint, 0);
    QCOMPARE(run.tracks->currentIndex(), 1);
}

QTEST_MAIN(TrackChartsTest)
#include "track_charts_test.moc"
