#pragma once
// Runs interaction analyses off the window's thread. Each run is numbered by
// the caller; starting a new run tells the one before it to stop, and a run's
// answers carry its number, so the caller shows only those of the last edit.
// A run first answers quickly for the train over the whole bridge only (the
// temperature states and four train cases), then for every position with the
// rail break, reporting its progress on the way.
#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

class QSemaphore;

namespace cwr::ui {

struct RunOutput {
    interaction::Project project;
    interaction::InteractionResults results;
    std::vector<std::string> report;
    bool quick = false;  // the whole bridge loaded only; no report
};

class AnalysisRunner : public QObject {
    Q_OBJECT
  public:
    explicit AnalysisRunner(QObject* parent = nullptr);
    ~AnalysisRunner() override;  // stops and waits for the runs still going

    void Start(const interaction::Project& project, quint64 run);
    // Stops the run going, if any; its answers are not delivered.
    void Cancel();
    bool Busy() const { return busy_; }
    // Waits until no run is working any more (tests, closing).
    void WaitForIdle();

  signals:
    void answered(quint64 run, std::shared_ptr<const cwr::ui::RunOutput> output);
    void progressed(quint64 run, int percent);
    void stopped(quint64 run);

  private:
    void Deliver(quint64 run, std::shared_ptr<const RunOutput> output,
                 const std::shared_ptr<QSemaphore>& drawn);

    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> stop_;
    QList<QFuture<void>> runs_;
    quint64 current_ = 0;
    bool busy_ = false;
};

}  // namespace cwr::ui
