#include "ui/workbench.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "interaction/io/messages.h"
#include "interaction/io/project_file.h"
#include "interaction/output/case_text.h"
#include "interaction/output/check_advice.h"
#include "interaction/output/interaction_report.h"
#include "ui/chart_panels.h"
#include "ui/interaction_charts.h"
#include "ui/project_form.h"
#include "ui/track_results.h"

namespace cwr::ui {
namespace {

// A wrapped label that asks for the height of all its lines at the width of
// the box it fills, so that the splitter above the box gives it room instead
// of the box laying it over the widget above it. (Its own width is not yet
// laid out when it is first shown.)
class WrappedLabel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        const QSize hint = QLabel::minimumSizeHint();
        const int width = parentWidget() ? parentWidget()->contentsRect().width() : this->width();
        return {hint.width(), std::max(hint.height(), heightForWidth(width))};
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width()) updateGeometry();
    }
};

using interaction::Project;

// One edit of the project: the whole project before and after. Typing on in
// the same box merges into the same step.
class ProjectEdit : public QUndoCommand {
  public:
    using Apply = std::function<void(const Project&, bool fromTyping)>;
    ProjectEdit(Project before, Project after, const QString& what, int field, Apply apply)
        : QUndoCommand(what),
          before_(std::move(before)),
          after_(std::move(after)),
          field_(field),
          apply_(std::move(apply)) {}
    void undo() override { apply_(before_, false); }
    void redo() override {
        apply_(after_, first_);
        first_ = false;
    }
    int id() const override { return field_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ProjectEdit*>(other);
        if (next->field_ != field_) return false;
        after_ = next->after_;
        return true;
    }

  private:
    Project before_, after_;
    int field_;
    Apply apply_;
    bool first_ = true;
};

// Draws from the run as it is, or, where the deck carries several tracks,
// from the chosen track's share of it (copied only then).
template <class Draw>
void ForTrack(const RunOutput& out, int track, Draw draw) {
    if (out.results.trackNames.size() < 2) return draw(out.project, out.results);
    const TrackShare share = TrackResults(out.project, out.results, track);
    draw(share.project, share.results);
}

const ChartTitles kCharts[] = {
    // The sign in the title: the axis keeps its title whole on a short chart.
    {"interactionStress", QStringLiteral("钢轨附加应力包络 (拉为正)"), QStringLiteral("x (m)"),
     QStringLiteral("应力 (MPa)")},
    // The unit in the title: the narrow chart keeps its width for the curves.
    {"interactionDisplacement", QStringLiteral("温度工况位移 (mm)"), QStringLiteral("x (m)"),
     QString()},
};

// A narrow chart's four legend entries side by side would be cut to "...":
// below this width the legend stands at the right, one entry a line. So it
// does below this height, where a line of legend under the plot would leave
// the axes no room for their labels (Qt cuts them to "..." too), as when the
// checks of two tracks take their room.
constexpr qreal kBottomLegendWidth = 300, kBottomLegendHeight = 190;
// Below this height four entries one a line at the side need a smaller font
// (two tracks' checks at the window's smallest size): else the legend cuts
// off the last.
constexpr qreal kSmallLegendHeight = 150, kSmallLegendScale = 0.85;

void KeepLegendWhole(QChart* chart) {
    const qreal points = chart->legend()->font().pointSizeF();
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, [chart, points] {
        const QSizeF size = chart->size();
        const bool aside = size.width() < kBottomLegendWidth || size.height() < kBottomLegendHeight;
        const Qt::Alignment side = aside ? Qt::AlignRight : Qt::AlignBottom;
        QLegend* legend = chart->legend();
        if (legend->alignment() != side) legend->setAlignment(side);
        QFont font = legend->font();
        const qreal wanted =
            size.height() < kSmallLegendHeight ? points * kSmallLegendScale : points;
        if (font.pointSizeF() != wanted) {
            font.setPointSizeF(wanted);
            legend->setFont(font);
        }
    });
}

// Below this height a chart shows no title under its x axis (the position
// along the track, as the charts above and below show it): the line it takes
// is what the tick labels need not to be cut to "...".
constexpr qreal kXTitleHeight = 170;

void KeepTickLabels(QChart* chart) {
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, [chart] {
        const bool titled = chart->size().height() >= kXTitleHeight;
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
            if (axis->isTitleVisible() != titled) axis->setTitleVisible(titled);
    });
}

}  // namespace

Workbench::Workbench(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent),
      undo_(new QUndoStack(this)),
      runner_(new AnalysisRunner(this)),
      form_(new ProjectForm) {
    setObjectName(QStringLiteral("workbench"));
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QToolBar;
    QAction* undo = undo_->createUndoAction(this, QStringLiteral("撤销"));
    QAction* redo = undo_->createRedoAction(this, QStringLiteral("重做"));
    undo->setObjectName(QStringLiteral("undo"));
    redo->setObjectName(QStringLiteral("redo"));
    undo->setShortcut(QKeySequence::Undo);
    // Ctrl+Y and Ctrl+Shift+Z on every desktop: the platform's Redo keys lack one or the other.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(key)) redoKeys << key;
    redo->setShortcuts(redoKeys);
    for (QAction* a : {undo, redo}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        tools->addAction(a);
    }
    leftLayout->addWidget(tools);
    leftLayout->addWidget(form_, 1);
    addWidget(left);
    addWidget(BuildResults());
    setStretchFactor(0, 2);
    setStretchFactor(1, 3);
    setSizes({430, 830});
    setChildrenCollapsible(false);

    connect(form_, &ProjectForm::edited, this, &Workbench::Edited);
    connect(form_, &ProjectForm::unreadable, this, &Workbench::Block);
    connect(form_, &ProjectForm::readableAgain, this, [this] {
        if (blocker_.isEmpty()) return;
        if (form_->Unreadable().isEmpty()) return Apply(project_, false);
        Block(form_->Unreadable());
    });
    connect(undo_, &QUndoStack::cleanChanged, this, &Workbench::documentChanged);
    connect(runner_, &AnalysisRunner::answered, this, &Workbench::ShowAnswer);
    connect(runner_, &AnalysisRunner::progressed, this, [this](quint64 run, int percent) {
        if (run == run_) progress_->setValue(percent);
    });
    connect(runner_, &AnalysisRunner::stopped, this, [this](quint64 run) {
        if (run != run_) return;
        cancelled_ = true;
        progress_->hide();
        cancel_->hide();
        status_->setText(shown_ ? QStringLiteral("完整分析已取消; 图表为快速预览 (列车满布全桥)")
                                : QStringLiteral("计算已取消"));
        // The report waited for the complete analysis, which will not come.
        if (shown_ && shown_->quick)
            report_->setPlainText(QStringLiteral("完整分析已取消, 无报告 (按 F5 计算)"));
    });
}

Workbench::~Workbench() {
    runner_->Cancel();
    runner_->WaitForIdle();
}

QWidget* Workbench::BuildResults() {
    auto* right = new QWidget;
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("runStatus"));
    status_->setWordWrap(true);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("runProgress"));
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(220);
    cancel_ = new QPushButton(QStringLiteral("取消"));
    cancel_->setObjectName(QStringLiteral("cancelRun"));
    connect(cancel_, &QPushButton::clicked, this, &Workbench::CancelRun);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progress_);
    statusRow->addWidget(cancel_);
    // Their place is kept while hidden: a run starting or ending moves nothing,
    // and the charts are not laid out anew for it.
    for (QWidget* w : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(cancel_)}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        w->hide();
    }
    layout->addLayout(statusRow);

    charts_[0] = MakeChartView(kCharts[0]);
    charts_[1] = MakeReactionsView();
    charts_[2] = MakeChartView(kCharts[1]);
    // Small like the forces' beside it: the middle row is short where the
    // checks of two tracks take their room.
    ShrinkAxisFonts(charts_[2]->chart(), 0.8);
    // Positions and values to the report's two decimals, with their units.
    const QString m = QStringLiteral("m");
    static_cast<ChartView*>(charts_[0])
        ->SetHoverFormat({QStringLiteral("位置"), m, 2, QStringLiteral("MPa"), 2});
    static_cast<ChartView*>(charts_[2])
        ->SetHoverFormat({QStringLiteral("位置"), m, 2, QStringLiteral("mm"), 2});
    checks_ = new QTableWidget(0, 7);
    checks_->setObjectName(QStringLiteral("checksTable"));
    checks_->setHorizontalHeaderLabels({QStringLiteral("检算项目"), QStringLiteral("计算值"),
                                        QStringLiteral("限值"), QStringLiteral("单位"),
                                        QStringLiteral("利用率"), QStringLiteral("结论"),
                                        QStringLiteral("控制工况及位置")});
    checks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    checks_->setSelectionMode(QAbstractItemView::SingleSelection);
    checks_->verticalHeader()->hide();
    checks_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    checks_->horizontalHeader()->setStretchLastSection(true);
    checks_->verticalHeader()->setDefaultSectionSize(20);
    connect(checks_, &QTableWidget::currentCellChanged, this,
            [this](int row) { SelectCheck(row); });

    // The rail stress on top, forces and displacements below it, the checks at the bottom.
    for (QChartView* chart : charts_) {
        QLegend* legend = chart->chart()->legend();
        QFont small = legend->font();
        // Smaller still under the narrow charts, four entries side by side.
        small.setPointSizeF(small.pointSizeF() * (chart == charts_[0] ? 0.8 : 0.72));
        legend->setFont(small);
        legend->setAlignment(chart == charts_[0] ? Qt::AlignRight : Qt::AlignBottom);
        if (chart != charts_[0]) KeepLegendWhole(chart->chart());
        if (chart != charts_[1]) KeepTickLabels(chart->chart());
    }
    auto* middle = new QSplitter(Qt::Horizontal);
    middle->addWidget(charts_[1]);
    middle->addWidget(charts_[2]);
    auto* grid = new QSplitter(Qt::Vertical);
    grid->setObjectName(QStringLiteral("resultGrid"));
    grid->addWidget(charts_[0]);
    grid->addWidget(middle);
    // Under the checks: why a check is not met and what would help.
    advice_ = new WrappedLabel;
    advice_->setObjectName(QStringLiteral("checkAdvice"));
    advice_->setWordWrap(true);
    advice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    advice_->hide();
    auto* checksBox = new QWidget;
    auto* checksLayout = new QVBoxLayout(checksBox);
    checksLayout->setContentsMargins(0, 0, 0, 0);
    checksLayout->addWidget(checks_);
    checksLayout->addWidget(advice_);
    grid->addWidget(checksBox);
    grid->setSizes({385, 345, 230});
    middle->setSizes({390, 390});
    report_ = new QPlainTextEdit;
    report_->setObjectName(QStringLiteral("interactionReport"));
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("resultTabs"));
    tabs_->addTab(grid, QStringLiteral("图表与检算"));
    tabs_->addTab(report_, QStringLiteral("报告"));
    // Which envelope the rail-stress chart shows: the combination, or one
    // action alone where the run computed it. Beside the tabs, so that the
    // charts keep their height.
    stressShown_ = new QComboBox;
    stressShown_->setObjectName(QStringLiteral("stressShown"));
    stressShown_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(stressShown_, &QComboBox::activated, this, [this] {
        stressPick_ = stressShown_->currentData().toInt();
        DrawRailStress();
    });
    auto* pick = new QWidget;
    auto* pickRow = new QHBoxLayout(pick);
    pickRow->setContentsMargins(0, 0, 2, 0);
    pickRow->addWidget(new QLabel(QStringLiteral("应力图显示:")));
    pickRow->addWidget(stressShown_);
    // Which track's rail the stress and displacement charts show, where the deck carries several.
    trackShown_ = new QComboBox;
    trackShown_->setObjectName(QStringLiteral("trackShown"));
    trackShown_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(trackShown_, &QComboBox::activated, this, [this](int track) {
        trackPick_ = track;
        DrawRailStress();
        DrawDisplacements();
    });
    trackPicker_ = new QWidget;
    auto* trackRow = new QHBoxLayout(trackPicker_);
    trackRow->setContentsMargins(6, 0, 0, 0);
    trackRow->addWidget(new QLabel(QStringLiteral("线路:")));
    trackRow->addWidget(trackShown_);
    pickRow->addWidget(trackPicker_);
    tabs_->setCornerWidget(pick, Qt::TopRightCorner);
    connect(tabs_, &QTabWidget::currentChanged, pick,
            [pick](int tab) { pick->setVisible(tab == 0); });
    OfferStressGroups({});
    OfferTracks({});
    FitChecksHeight();
    layout->addWidget(tabs_, 1);
    return right;
}

void Workbench::SetReportFont(const QFont& font) {
    report_->setFont(font);
}

void Workbench::Load(const Project& project, const QString& path, const QString& name,
                     const std::string& bytes) {
    undo_->clear();
    path_ = path;
    name_ = name;
    bytes_ = bytes;
    sinceEdit_.start();
    // Nothing of the project shown before stays beside the new one's input.
    ClearResults();
    Apply(project, false);
    emit documentChanged();
}

bool Workbench::IsModified() const {
    return !undo_->isClean();
}

std::string Workbench::SaveText() const {
    if (undo_->isClean() && !bytes_.empty()) return bytes_;
    return interaction::WriteProject(project_);
}

void Workbench::MarkSaved(const QString& path, const std::string& bytes) {
    path_ = path;
    name_ = QFileInfo(path).completeBaseName();
    bytes_ = bytes;
    undo_->setClean();
    emit documentChanged();
}

void Workbench::Edited(const Project& next, const QString& what, int field) {
    sinceEdit_.start();
    undo_->push(new ProjectEdit(project_, next, what, field,
                                [this](const Project& p, bool typing) { Apply(p, typing); }));
}

void Workbench::Apply(const Project& project, bool fromTyping) {
    project_ = project;
    form_->Show(project, fromTyping);
    const auto issues = interaction::CheckProject(project);
    form_->MarkIssues(issues);
    if (!form_->Unreadable().isEmpty()) return Block(form_->Unreadable());
    if (!issues.empty()) {
        const auto& first = issues.front();
        return Block(form_->LabelOf(first.key) + QStringLiteral(": 应为 ") +
                     QString::fromStdString(interaction::ChineseExpected(first.expected)));
    }
    blocker_.clear();
    Compute();
}

void Workbench::Block(const QString& why) {
    blocker_ = why;
    runner_->Cancel();
    cancelled_ = false;  // the input stops the run, not the engineer
    ++run_;              // whatever is still on its way belongs to an older edit
    ClearResults();
    progress_->hide();
    cancel_->hide();
    status_->setText(QStringLiteral("<span style='color:#c00000'>输入有误, 未计算: %1</span>")
                         .arg(why.toHtmlEscaped()));
    report_->setPlainText(QStringLiteral("输入有误, 未计算: ") + why);
}

void Workbench::Compute() {
    if (!blocker_.isEmpty()) return;
    cancelled_ = false;
    runner_->Start(project_, ++run_);
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    status_->setText(QStringLiteral("计算中..."));
}

void Workbench::CancelRun() {
    runner_->Cancel();
}

std::shared_ptr<const RunOutput> Workbench::FullResults() const {
    return shown_ && !shown_->quick && !runner_->Busy() ? shown_ : nullptr;
}

void Workbench::ClearResults() {
    shown_.reset();
    stressOf_.reset();
    OfferStressGroups({});
    OfferTracks({});
    for (QChartView* chart : charts_) ClearInteractionChart(chart);
    checks_->setRowCount(0);
    advice_->hide();
    report_->clear();
}

void Workbench::ShowAnswer(quint64 run, std::shared_ptr<const RunOutput> output) {
    if (run != run_) return;
    const auto& r = output->results;
    if (!r.converged) {
        ClearResults();
        status_->setText(QStringLiteral("<span style='color:#c00000'>%1</span>")
                             .arg(QString::fromStdString(interaction::NonConvergenceText(r.failure))
                                      .toHtmlEscaped()));
        return FinishAnswer(output);
    }
    // One chart a turn of the event loop, each laid out and painted before the
    // next: the window never stops answering for the whole drawing.
    stressOf_ = output;
    OfferStressGroups(r);
    OfferTracks(r);
    DrawRailStress();
    QTimer::singleShot(0, this, [this, run, output] {
        if (run != run_) return;  // a newer edit: its answer is drawn instead
        DrawReactions(charts_[1], output->project, output->results);
        QTimer::singleShot(0, this, [this, run, output] {
            if (run != run_) return;
            DrawDisplacements();
            ShowChecks(*output);
            FinishAnswer(output);
        });
    });
}

void Workbench::OfferStressGroups(const interaction::InteractionResults& r) {
    // The engineer's pick is shown whenever the run holds it, else the combination.
    stressShown_->clear();
    for (int shown : interaction::ShowableStress(r))
        stressShown_->addItem(StressShownName(shown), shown);
    stressShown_->setCurrentIndex(std::max(0, stressShown_->findData(stressPick_)));
    stressShown_->setEnabled(stressShown_->count() > 1);
}

void Workbench::DrawRailStress() {
    if (!stressOf_ || !stressOf_->results.converged) return;
    const int shown = stressShown_->count() ? stressShown_->currentData().toInt()
                                            : interaction::kCombinationShown;
    ForTrack(*stressOf_, trackPick_,
             [&](const Project& p, const interaction::InteractionResults& r) {
                 const auto stress = RailStressShown(p, r, shown);
                 DrawChartLines(charts_[0], LinesOf(stress));
                 StyleRailStress(charts_[0]->chart(), stress);
             });
    // Nothing of the envelopes shown before may stay: the place marks of the
    // last drawing lie partly outside the region Qt repaints for them.
    charts_[0]->viewport()->update();
}

void Workbench::OfferTracks(const interaction::InteractionResults& r) {
    trackShown_->clear();
    for (const std::string& name : r.trackNames) trackShown_->addItem(QString::fromStdString(name));
    trackPick_ = std::clamp(trackPick_, 0, std::max(0, trackShown_->count() - 1));
    trackShown_->setCurrentIndex(trackPick_);
    trackPicker_->setVisible(trackShown_->count() > 1);
}

void Workbench::DrawDisplacements() {
    if (!stressOf_ || !stressOf_->results.converged) return;
    ForTrack(*stressOf_, trackPick_, [&](const Project&, const interaction::InteractionResults& r) {
        DrawChartLines(charts_[2], DisplacementLines(r));
    });
    ShortenLegend(charts_[2]->chart());
}

void Workbench::ShowChecks(const RunOutput& output) {
    const auto& r = output.results;
    // The checks need every position and the rail break: the complete analysis gives them.
    if (output.quick)
        checks_->setRowCount(0);
    else
        FillChecksTable(checks_, r);
    QStringList advice;
    if (!output.quick)
        for (const auto& line : interaction::CheckAdvice(output.project, r))
            advice << QString::fromStdString(line).trimmed();
    advice_->setText(advice.join(QLatin1Char('\n')));
    advice_->setVisible(!advice.isEmpty());
    FitChecksHeight();
    const QString verdict = r.checks.empty() ? QStringLiteral("未含检算项")
                            : interaction::AllChecksMet(r)
                                ? QStringLiteral("<span style='color:#008000'>检算全部满足</span>")
                                : QStringLiteral("<span style='color:#c00000'>有检算不满足</span>");
    const QString count = QString::fromStdString(interaction::TrainCaseCountText(r));
    status_->setText(
        output.quick
            ? QStringLiteral("快速预览, 列车满布全桥, %1; 完整分析与检算计算中...").arg(count)
            : QStringLiteral("完整分析, %1: %2").arg(count, verdict));
}

void Workbench::FinishAnswer(const std::shared_ptr<const RunOutput>& output) {
    shown_ = output;
    if (output->quick) {
        quickLatency_ = sinceEdit_.elapsed();
        report_->setPlainText(QStringLiteral("完整分析计算中..."));
    } else {
        fullLatency_ = sinceEdit_.elapsed();
        QStringList lines;
        for (const auto& line : output->report) lines << QString::fromStdString(line);
        report_->setPlainText(lines.join(QLatin1Char('\n')));
        progress_->hide();
        cancel_->hide();
    }
    emit resultsShown(output->quick);
}

// The checks table holds every row in view, also at the window's smallest
// size (the charts give way): a check not met must not be scrolled away.
void Workbench::FitChecksHeight() {
    constexpr int kUsualChecks = 6;  // kept while the complete analysis runs, so nothing jumps
    const int rows = std::max(checks_->rowCount(), kUsualChecks);
    const int height = checks_->horizontalHeader()->sizeHint().height() +
                       rows * checks_->verticalHeader()->defaultSectionSize() +
                       2 * checks_->frameWidth() +
                       checks_->horizontalScrollBar()->sizeHint().height();
    checks_->setMinimumHeight(std::max(height, checks_->minimumHeight()));
}

void Workbench::SelectCheck(int row) {
    // Only the selected check is marked: the mark of the one before goes from any chart.
    for (QChartView* chart : charts_) ClearPlaceMark(chart);
    if (!shown_ || row < 0 || row >= int(shown_->results.checks.size())) return;
    const auto& check = shown_->results.checks[size_t(row)];
    ChartPlace place;
    if (!PlaceOfCheck(check, place)) return;
    // A place on a track's rail is shown on that track's charts.
    const int track = check.place.kind == interaction::PlaceKind::kSeat
                          ? TrackOfSeat(shown_->results, check.place.index)
                          : trackPick_;
    if (track != trackPick_ && track < trackShown_->count()) {
        trackPick_ = track;
        trackShown_->setCurrentIndex(track);
        DrawRailStress();
        DrawDisplacements();
    }
    MarkPlace(charts_[place.chart], place.x,
              QStringLiteral("控制位置 x=%1 m").arg(place.x, 0, 'f', 2));
}

}  // namespace cwr::ui
