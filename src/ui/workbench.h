#pragma once
// The interaction workbench: the input panel on the left, the live results on
// the right (rail stress, support forces, displacements, the checks table and
// the report the command line prints). It holds the open project with its
// undo history and the bytes of the file it came from; every valid edit starts
// a new run in the background, and only the last edit's results are shown.
#include <QElapsedTimer>
#include <QSplitter>
#include <memory>
#include <string>

#include "interaction/io/project_checks.h"
#include "interaction/output/result_grids.h"
#include "ui/analysis_runner.h"

class QChartView;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QUndoStack;

namespace cwr::ui {

class ProjectForm;

class Workbench : public QSplitter {
    Q_OBJECT
  public:
    explicit Workbench(QWidget* parent = nullptr);
    ~Workbench() override;

    // A project as a fresh document: no undo history, unmodified. `bytes` is
    // the file's text it was read from (empty for a new project); `path` is
    // where it saves (empty: it asks).
    void Load(const interaction::Project& project, const QString& path, const QString& name,
              const std::string& bytes);

    const interaction::Project& project() const { return project_; }
    QString path() const { return path_; }
    QString name() const { return name_; }
    bool IsModified() const;
    QUndoStack* undoStack() const { return undo_; }
    ProjectForm* form() const { return form_; }
    AnalysisRunner* runner() const { return runner_; }

    // The file's text: the very bytes it was opened from while nothing has
    // changed since, else the canonical writer's.
    std::string SaveText() const;
    void MarkSaved(const QString& path, const std::string& bytes);

    // Runs the analysis of the project now (nothing when the input does not run).
    void Compute();
    void CancelRun();

    // The complete analysis of the project as it is now; null until it is done.
    std::shared_ptr<const RunOutput> FullResults() const;
    // What the charts show now: the quick or the complete answer of the last edit.
    std::shared_ptr<const RunOutput> ShownResults() const { return shown_; }
    // Why nothing is computed: the box and the rule it breaks; empty otherwise.
    QString Blocker() const { return blocker_; }
    // Whether the last run was cancelled and nothing has run since.
    bool RunCancelled() const { return cancelled_; }

    void SetReportFont(const QFont& font);

    // Milliseconds from the last edit to the charts of its quick and complete answers.
    qint64 QuickLatency() const { return quickLatency_; }
    qint64 FullLatency() const { return fullLatency_; }

  signals:
    void documentChanged();  // modified or renamed
    void resultsShown(bool quick);

  private:
    QWidget* BuildResults();
    void Edited(const interaction::Project& next, const QString& what, int field);
    void Apply(const interaction::Project& project, bool fromTyping);
    void Block(const QString& why);
    void ShowAnswer(quint64 run, std::shared_ptr<const RunOutput> output);
    void ShowChecks(const RunOutput& output);
    // The rail-stress chart of what the selector picks (the combination or
    // one action alone); the selector offers what the shown run holds.
    void DrawRailStress();
    void OfferStressGroups(const interaction::InteractionResults& r);
    // The tracks the rail charts can show (the selector hidden for one track),
    // and the chosen track's rail displacement.
    void OfferTracks(const interaction::InteractionResults& r);
    void DrawDisplacements();
    // The answer is shown: the report, the latency, resultsShown.
    void FinishAnswer(const std::shared_ptr<const RunOutput>& output);
    void ClearResults();
    void SelectCheck(int row);
    void FitChecksHeight();

    interaction::Project project_;
    QString path_, name_;
    std::string bytes_;
    QString blocker_;
    quint64 run_ = 0;
    bool cancelled_ = false;
    std::shared_ptr<const RunOutput> shown_;
    QElapsedTimer sinceEdit_;
    qint64 quickLatency_ = -1, fullLatency_ = -1;

    QUndoStack* undo_;
    AnalysisRunner* runner_;
    ProjectForm* form_;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QChartView* charts_[3] = {};
    QComboBox* stressShown_ = nullptr;
    std::shared_ptr<const RunOutput> stressOf_;        // the run the rail-stress chart draws
    int stressPick_ = interaction::kCombinationShown;  // the engineer's pick, kept across runs
    QWidget* trackPicker_ = nullptr;                   // "线路:" and its selector
    QComboBox* trackShown_ = nullptr;
    int trackPick_ = 0;  // the track the rail charts show, kept across runs
    QTableWidget* checks_ = nullptr;
    QLabel* advice_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
};

}  // namespace cwr::ui
