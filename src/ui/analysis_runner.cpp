#include "ui/analysis_runner.h"

#include <QMetaObject>
#include <QPointer>
#include <QtConcurrent>

#include "interaction/interaction_report.h"

namespace cwr::ui {

using interaction::Project;

Project QuickProject(const Project& project) {
    Project quick = project;
    // A step longer than bridge and train together leaves only the positions
    // the analysis always adds: head at either end, whole bridge loaded.
    quick.settings.positionStep = 1e9;
    return quick;
}

AnalysisRunner::AnalysisRunner(QObject* parent) : QObject(parent) {
    qRegisterMetaType<std::shared_ptr<const RunOutput>>();
}

AnalysisRunner::~AnalysisRunner() {
    if (stop_) *stop_ = true;
    WaitForIdle();
}

void AnalysisRunner::WaitForIdle() {
    for (auto& run : runs_) run.waitForFinished();
    runs_.clear();
}

void AnalysisRunner::Cancel() {
    if (stop_) *stop_ = true;
    if (busy_) emit stopped(current_);
    busy_ = false;
}

void AnalysisRunner::Deliver(quint64 run, std::shared_ptr<const RunOutput> output) {
    if (run != current_ || (stop_ && *stop_)) return;  // an older edit's answer
    if (!output->quick) busy_ = false;
    emit answered(run, std::move(output));
}

void AnalysisRunner::Start(const Project& project, quint64 run) {
    if (stop_) *stop_ = true;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    current_ = run;
    busy_ = true;
    // Finished runs are forgotten; those still stopping are waited for at the end.
    runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                               [](const QFuture<void>& f) { return f.isFinished(); }),
                runs_.end());
    QPointer<AnalysisRunner> self(this);
    runs_.append(QtConcurrent::run([self, stop, project, run] {
        auto deliver = [self, run](std::shared_ptr<const RunOutput> out) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, run, out] {
                    if (self) self->Deliver(run, out);
                },
                Qt::QueuedConnection);
        };
        auto runOnce = [&](const Project& p, bool quick, const interaction::Progress& progress) {
            auto out = std::make_shared<RunOutput>();
            out->project = project;
            out->quick = quick;
            out->results = interaction::RunInteraction(p, progress, stop.get());
            if (out->results.cancelled || *stop) return false;
            out->report = interaction::InteractionReport(p, out->results);
            deliver(out);
            return true;
        };
        if (!runOnce(QuickProject(project), true, {})) return;
        int shown = -1;
        runOnce(project, false, [&](long done, long total) {
            const int percent = int(100 * done / std::max(1L, total));
            if (percent == shown) return;
            shown = percent;
            QMetaObject::invokeMethod(
                self.data(),
                [self, run, percent] {
                    if (self && run == self->current_ && self->busy_)
                        emit self->progressed(run, percent);
                },
                Qt::QueuedConnection);
        });
    }));
}

}  // namespace cwr::ui
