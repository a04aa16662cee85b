// Measures the interaction workbench as an engineer feels it (not a test):
// from an edit of a box to the charts of its quick answer and of its complete
// analysis, and the longest pause of the window's event loop meanwhile (a
// 10 ms timer records the largest interval between its ticks).
// Usage: cwr-workbench-timing [PROJECT.json] [EDITS] (offscreen is fine).
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "interaction/io/project_file.h"
#include "ui/workbench.h"

namespace {

// Runs the event loop until the workbench shows an answer of the wanted kind.
void WaitForAnswer(cwr::ui::Workbench& wb, bool quick) {
    QEventLoop loop;
    const auto c = QObject::connect(&wb, &cwr::ui::Workbench::resultsShown, &loop, [&](bool q) {
        if (q == quick) loop.quit();
    });
    loop.exec();
    QObject::disconnect(c);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QStringLiteral(CWR_SOURCE_EXAMPLES_DIR "/ten-spans-32m-elastic-piers.json");
    const int edits = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 2;
    const QByteArray data = file.readAll();
    cwr::interaction::Project project;
    cwr::interaction::ProjectFileError error;
    if (!cwr::interaction::ReadProject(data.toStdString(), project, error)) {
        std::fprintf(stderr, "%s\n", error.Text().c_str());
        return 2;
    }
    cwr::ui::Workbench wb;
    wb.resize(1260, 950);
    wb.show();
    wb.Load(project, QString(), QStringLiteral("timing"), data.toStdString());
    WaitForAnswer(wb, false);

    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    auto* braking = wb.findChild<QLineEdit*>(QStringLiteral("braking"));
    std::vector<QWidget*> views;
    for (auto* view : wb.findChildren<QChartView*>()) views.push_back(view->viewport());
    std::vector<qint64> quick, full, gaps;
    for (int i = 0; i < edits; ++i) {
        clock.start();
        last = 0;
        longest = 0;
        ticker.start();
        braking->setText(QString::number(20 + i + 1));
        emit braking->textEdited(braking->text());  // as typing does
        WaitForAnswer(wb, true);
        QCoreApplication::processEvents();            // the charts' layout
        for (QWidget* view : views) view->repaint();  // and painted, not only filled
        quick.push_back(clock.elapsed());
        WaitForAnswer(wb, false);
        QCoreApplication::processEvents();
        for (QWidget* view : views) view->repaint();
        full.push_back(clock.elapsed());
        ticker.stop();
        gaps.push_back(longest);
    }
    auto median = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%s, %d edits (median / worst):\n", qPrintable(path), edits);
    std::printf("  edit -> charts of the quick answer: %lld / %lld ms\n", (long long)median(quick),
                (long long)*std::max_element(quick.begin(), quick.end()));
    std::printf("  edit -> charts of the complete analysis: %lld / %lld ms\n",
                (long long)median(full), (long long)*std::max_element(full.begin(), full.end()));
    std::printf("  longest event-loop gap meanwhile: %lld / %lld ms\n", (long long)median(gaps),
                (long long)*std::max_element(gaps.begin(), gaps.end()));
    return 0;
}
