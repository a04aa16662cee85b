#include "ui/analysis_runner.h"

#include <QMetaObject>
#include <QPointer>
#include <QSemaphore>
#include <QtConcurrent>
#include <new>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "interaction/output/interaction_report.h"

namespace cwr::ui {
namespace {

// The analysis takes the time the window leaves: its threads (and those they
// start) never hold up the window's answer to the engineer. On Linux a nice
// value, per thread and passed on to the threads the analysis starts: the
// idle scheduling class the thread priorities map to there would stop the
// analysis altogether while anything else keeps the processors busy.
void YieldToTheWindow() {
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

using interaction::Project;

AnalysisRunner::AnalysisRunner(QObject* parent) : QObject(parent) {
    qRegisterMetaType<std::shared_ptr<const RunOutput>>();
#ifndef Q_OS_LINUX
    pool_.setThreadPriority(QThread::IdlePriority);  // see YieldToTheWindow
#endif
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

void AnalysisRunner::Deliver(quint64 run, std::shared_ptr<const RunOutput> output,
                             const std::shared_ptr<QSemaphore>& drawn) {
    if (run != current_ || (stop_ && *stop_)) return;  // an older edit's answer
    if (!output->quick) busy_ = false;
    emit answered(run, std::move(output));
    if (drawn) drawn->release();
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
    // Released once the quick answer is drawn: the complete analysis waits for
    // it, so that its threads do not hold up the first charts on a small machine.
    auto drawn = std::make_shared<QSemaphore>();
    runs_.append(QtConcurrent::run(&pool_, [self, stop, project, run, drawn] {
        YieldToTheWindow();
        auto deliver = [self, run, drawn](std::shared_ptr<const RunOutput> out) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, run, out, drawn] {
                    if (self) self->Deliver(run, out, out->quick ? drawn : nullptr);
                },
                Qt::QueuedConnection);
        };
        auto runOnce = [&](bool quick, const interaction::Progress& progress) {
            auto out = std::make_shared<RunOutput>();
            out->project = project;
            out->quick = quick;
            interaction::RunControl control;
            control.cancel = stop.get();
            control.quickLook = quick;
            try {
                out->results = interaction::RunInteraction(project, progress, control);
            } catch (const std::bad_alloc&) {
                // The model itself could not be built: said as such, the window goes on.
                out->results = {};
                out->results.converged = false;
                out->results.failure.kind = interaction::CaseFailure::Kind::kModel;
                out->results.failure.error = true;
            }
            if (out->results.cancelled || *stop) return false;
            if (!quick) out->report = interaction::InteractionReport(project, out->results);
            deliver(out);
            return true;
        };
        if (!runOnce(true, {})) return;
        // The complete analysis waits for the quick answer to be drawn, at most
        // kDrawWaits × kDrawWaitMs: a window that does not draw holds up nothing for long.
        constexpr int kDrawWaits = 30, kDrawWaitMs = 10;
        for (int waited = 0; !drawn->tryAcquire(1, kDrawWaitMs) && waited < kDrawWaits && !*stop;
             ++waited) {
        }
        int shown = -1;
        runOnce(false, [&](long done, long total) {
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
