/*
 * Builds the four-tab parameter study window (span count, span length, longitudinal resistance,
 * bearing layout) and keeps its picks in the session's AnalysisState, which the study reads
 * afterwards. On the first two tabs a pick from a candidate list is first staged in the state's
 * case list, counted from index 1. The 》 button or a double click then moves it into the
 * right-hand list box, and the moved values drop out of the candidates. Text boxes write their
 * numbers into the state as they are edited, and ReadUnsetInputs reads the ones never edited. OK
 * gathers the listed and staged cases, checks only the current tab's inputs and emits
 * studyRequested with the tab number, 1 to 4. Cancel clears the current tab's picks and hides the
 * window.
 */
#include "ui/parameter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "constants/study_input_checks.h"
#include "report/number_format.h"
#include "ui/bridge_picture.h"
#include "ui/leading_number.h"

namespace cwr::ui {
namespace {

// The total lengths the span-length tab offers, in centimetres (the unit LengthComplaint names).
// There are seven entries, matching the seven-entry list that the constructor and ClearLengths
// dimension.
const double kLengthChoices[] = {1200, 1600, 2000, 2400, 3200, 4000, 4800};

QString ItemText(double value) {
    return QString::fromStdString(FormatCell(value));
}

// Reads a case list without going out of range: a negative index reads entry 0, and an index past
// the end gives 0. For a three-entry list, Entry(list, 5) is 0.
double Entry(const Array& list, double index) {
    const auto i = static_cast<size_t>(std::max(0.0, index));
    return i < list.size() ? list[i] : 0;
}

// Stores an entry, giving the list room first: the list may have been
// re-dimensioned smaller since the count was set (a click in C1, the flexural run).
void SetEntry(Array& list, double index, double value) {
    // The index is clamped and truncated as in Entry. For example, index 4 on a two-entry list
    // grows it to five entries, the new ones zero, before entry 4 is written.
    const auto i = static_cast<size_t>(std::max(0.0, index));
    if (i >= list.size()) list.resize(i + 1, 0.0);
    list[i] = value;
}

// Looks only at entries 1 to count, the picks so far. Entry 0 and stale entries beyond count are
// ignored, so they cannot hide a candidate.
bool ListHolds(const Array& list, double count, double value) {
    for (int i = 1; i <= count; ++i)
        if (Entry(list, i) == value) return true;
    return false;
}

// A value is acceptable when the study input checks report no problem for it; the span count below
// works the same way.
bool AcceptableLength(double value) {
    return CheckTotalLength(value) == StudyInputProblem::kNone;
}

bool AcceptableSpanCount(double value) {
    return CheckSpanCount(value) == StudyInputProblem::kNone;
}

QString LengthComplaint() {
    return QStringLiteral("总跨长应为大于0、不超过%1的数（厘米）").arg(ItemText(kMaxTotalLength));
}

QString SpanCountComplaint() {
    return QStringLiteral("跨数应为1到%1之间的整数").arg(ItemText(kMaxSpanCount));
}

// Sets the object name and hands the widget back, so a widget can be created and named in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Single selection: each click stands for one pick, which PickSpanCount or PickLength then stages.
QListWidget* CandidateList(const char* name) {
    auto* list = Named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* Caption(const QString& text) {
    return new QLabel(text);
}

}  // namespace

// A separate top-level window kept above the others. Pages are added in tab order, so the page
// index is the tab number minus one, as SelectTab relies on.
ParameterDialog::ParameterDialog(Session& session, ShowMessage showMessage, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      session_(session),
      showMessage_(std::move(showMessage)) {
    setObjectName(QStringLiteral("Fcan"));
    setWindowTitle(QStringLiteral("参数测试"));

    tabStrip_ = Named(new QTabBar, "TabStrip1");
    for (const char* caption : {"跨数", "跨长", "纵向阻力P", "支座类型"})
        tabStrip_->addTab(QString::fromUtf8(caption));
    pages_ = Named(new QStackedWidget, "Pages");
    pages_->addWidget(BuildSpanCountPage());
    pages_->addWidget(BuildLengthPage());
    pages_->addWidget(BuildResistancePage());
    pages_->addWidget(BuildLayoutPage());

    auto* ok = Named(new QPushButton(QStringLiteral("确定")), "Comok");
    auto* cancel = Named(new QPushButton(QStringLiteral("取消")), "Comno");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ParameterDialog::Accept);
    connect(cancel, &QPushButton::clicked, this, &ParameterDialog::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabStrip_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    AnalysisState& s = session_.state;
    // The length case list starts dimensioned for the seven entries of kLengthChoices.
    s.TotalLengthList = Redim(7);
    s.BearingLayoutLabel.assign(kBearingLayoutLabels.begin(), kBearingLayoutLabels.end());
    // LayoutToggled writes entries 1 to 3, so at least four entries are needed; a longer list
    // already there is kept.
    if (s.BearingLayoutChosen.size() < 4) s.BearingLayoutChosen.resize(4, 0.0);
    Connect();
}

QWidget* ParameterDialog::BuildSpanCountPage() {
    auto* page = Named(new QWidget, "Frame1_1");
    auto* frame2 = Named(new QGroupBox(QStringLiteral("基本选择")), "Frame2");
    // These starting texts are set before Connect, so they raise no textChanged. If they are never
    // edited, ReadUnsetInputs reads them at OK.
    t1_ = Named(new QLineEdit(QStringLiteral("16000")), "T1");
    c1_ = Named(new QComboBox, "C1");
    // Editable, so a maximum missing from the items can be typed. NoInsert keeps typed values out
    // of the items, and MaxSpanCountChosen reads the number the text starts with.
    c1_->setEditable(true);
    c1_->setInsertPolicy(QComboBox::NoInsert);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15}) c1_->addItem(QString::number(n));
    c1_->setCurrentIndex(0);
    auto* basic = new QFormLayout(frame2);
    basic->addRow(Caption(QStringLiteral("总跨长：")), t1_);
    basic->addRow(Caption(QStringLiteral("跨  数：")), c1_);

    auto* frame3 = Named(new QGroupBox(QStringLiteral("跨数比较")), "Frame3");
    c2_ = CandidateList("C2");
    comnext_ = Named(new QPushButton(QStringLiteral("》")), "Comnext");
    comback_ = Named(new QPushButton(QStringLiteral("清除")), "Comback");
    // Both buttons start disabled: a staged pick enables 》, and the first moved pick enables 清除.
    comnext_->setEnabled(false);
    comback_->setEnabled(false);
    l2_ = Named(new QListWidget, "L2");
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(comnext_);
    moves->addWidget(comback_);
    moves->addStretch();
    auto* compare = new QHBoxLayout(frame3);
    compare->addWidget(c2_);
    compare->addLayout(moves);
    compare->addWidget(l2_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame2);
    layout->addWidget(frame3, 1);
    return page;
}

QWidget* ParameterDialog::BuildLengthPage() {
    auto* page = Named(new QGroupBox(QStringLiteral("跨长")), "Frame1_2");
    t2_ = Named(new QLineEdit(QStringLiteral("5")), "T2");
    c3_ = CandidateList("C3");
    for (double length : kLengthChoices) c3_->addItem(ItemText(length));
    comdo_ = Named(new QPushButton(QStringLiteral("》")), "Comdo");
    comcut_ = Named(new QPushButton(QStringLiteral("清除")), "Comcut");
    comdo_->setEnabled(false);
    comcut_->setEnabled(false);
    l3_ = Named(new QListWidget, "L3");
    auto* picture = Named(new QLabel, "LengthPicture");
    picture->setPixmap(DrawBridgePicture(QSize(150, 60), 3));

    auto* top = new QHBoxLayout;
    top->addWidget(Caption(QStringLiteral("跨  数：")));
    top->addWidget(t2_);
    top->addStretch();
    top->addWidget(picture);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(comdo_);
    moves->addWidget(comcut_);
    moves->addStretch();
    auto* candidates = new QVBoxLayout;
    candidates->addWidget(Caption(QStringLiteral("总跨长：")));
    candidates->addWidget(c3_);
    auto* lists = new QHBoxLayout;
    lists->addLayout(candidates);
    lists->addLayout(moves);
    lists->addWidget(l3_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    return page;
}

QWidget* ParameterDialog::BuildResistancePage() {
    auto* page = Named(new QGroupBox(QStringLiteral("纵向阻力P")), "Frame1_3");
    o1_ = Named(new QRadioButton(QStringLiteral("纵向阻力恒为定值")), "O1");
    o2_ = Named(new QRadioButton(QStringLiteral("纵向阻力线性变化")), "O2");
    t3_ = Named(new QLineEdit(QStringLiteral("70")), "T3");
    // The constant-value box becomes usable only when O1 is clicked. O2 disables it again and
    // enables the rule group instead.
    t3_->setEnabled(false);
    f4_ = Named(new QGroupBox(QStringLiteral("变化规则")), "F4");
    auto* label3 = Named(new QLabel(QStringLiteral("纵向阻力非线性方程")), "Label3");
    auto* label4 = Named(new QLabel(QStringLiteral("r = 5.9 - 35.3 × y+ 97.9 × y ")), "Label4");
    // The exponent of the last y, set small and raised above the end of the formula.
    auto* label5 = Named(new QLabel(QStringLiteral("1 / 1.5")), "Label5");
    QFont small = label5->font();
    small.setPointSizeF(small.pointSizeF() * 0.7);
    label5->setFont(small);
    auto* formula = new QHBoxLayout;
    formula->setSpacing(0);
    formula->addWidget(label4, 0, Qt::AlignBottom);
    formula->addWidget(label5, 0, Qt::AlignTop);
    formula->addStretch();
    auto* rule = new QVBoxLayout(f4_);
    rule->addWidget(label3);
    rule->addLayout(formula);

    auto* constant = new QHBoxLayout;
    constant->addWidget(o1_);
    constant->addWidget(t3_);
    constant->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(constant);
    layout->addWidget(o2_);
    layout->addWidget(f4_);
    layout->addStretch();
    return page;
}

QWidget* ParameterDialog::BuildLayoutPage() {
    auto* page = Named(new QWidget, "Frame1_4");
    t4_ = Named(new QLineEdit(QStringLiteral("2")), "T4");
    // Read-only, so the layout span count stays at this text and only the total length box can
    // change.
    t4_->setReadOnly(true);
    t5_ = Named(new QLineEdit(QStringLiteral("3200")), "T5");
    auto* sizes = new QFormLayout;
    sizes->addRow(Caption(QStringLiteral("跨数：")), t4_);
    sizes->addRow(Caption(QStringLiteral("总跨长：")), t5_);

    auto* frame4 = Named(new QGroupBox(QStringLiteral("支座类型(偶数跨)")), "Frame4");
    // A fixed bearing, O a movable one, in every layout.
    const char* captions[] = {"A-------OA-------O    (活动支座和固定支座同墩)",
                              "A-------OO-------A    (活动同墩、固定支座在桥台)",
                              "O-------AA-------O    (固定同墩、活动支座在桥台)"};
    auto* checks = new QVBoxLayout(frame4);
    // Box i maps to BearingLayoutChosen entry i + 1 in LayoutToggled.
    for (int i = 0; i < 3; ++i) {
        check1_[i] = new QCheckBox(QString::fromUtf8(captions[i]));
        check1_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        checks->addWidget(check1_[i]);
    }
    checks->addWidget(Named(new QLabel(QStringLiteral("A：固定支座    O：活动支座")), "Legend4"));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(sizes);
    layout->addWidget(frame4);
    layout->addStretch();
    return page;
}

void ParameterDialog::Connect() {
    // QTabBar counts from 0, the dialog's tabs from 1.
    connect(tabStrip_, &QTabBar::currentChanged, this, [this](int index) { SelectTab(index + 1); });
    connect(t1_, &QLineEdit::textChanged, this, &ParameterDialog::TotalLengthEdited);
    connect(c1_, qOverload<int>(&QComboBox::activated), this, &ParameterDialog::MaxSpanCountChosen);
    // The pick is the number the item text starts with; text with no leading number gives 0.
    connect(c2_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickSpanCount(LeadingNumber(item->text())); });
    connect(c2_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A refused pick stores nothing, so there is nothing to move either.
        if (PickSpanCount(LeadingNumber(item->text()))) CommitSpanCount();
    });
    connect(comnext_, &QPushButton::clicked, this, &ParameterDialog::CommitSpanCount);
    connect(comback_, &QPushButton::clicked, this, &ParameterDialog::ClearSpanCounts);
    connect(t2_, &QLineEdit::textChanged, this, &ParameterDialog::FixedSpanCountEdited);
    connect(c3_, &QListWidget::itemClicked, this, &ParameterDialog::PickLength);
    connect(c3_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        PickLength(item);
        CommitLength();
    });
    connect(comdo_, &QPushButton::clicked, this, &ParameterDialog::CommitLength);
    connect(comcut_, &QPushButton::clicked, this, &ParameterDialog::ClearLengths);
    connect(o1_, &QRadioButton::clicked, this, [this] {
        t3_->setEnabled(true);
        t3_->setFocus();
        f4_->setEnabled(false);
    });
    connect(o2_, &QRadioButton::clicked, this, [this] {
        f4_->setEnabled(true);
        t3_->setEnabled(false);
    });
    for (int i = 0; i < 3; ++i)
        connect(check1_[i], &QCheckBox::clicked, this, [this, i] { LayoutToggled(i); });
    // Editing the layout total length marks the layout inputs as read, so ReadUnsetInputs leaves
    // both layout values as they are.
    connect(t5_, &QLineEdit::textChanged, this, [this] {
        session_.state.LayoutTotalLength = LeadingNumber(t5_->text());
        layoutRead_ = true;
    });
}

void ParameterDialog::SelectTab(int tab) {
    // Choosing the tab already shown does nothing. The tab number also decides which checks
    // InputsAcceptable and Cancel apply.
    if (tab == currentTab_) return;
    pages_->setCurrentIndex(tab - 1);
    currentTab_ = tab;
}

void ParameterDialog::TotalLengthEdited() {
    // A new total length voids the span counts picked for the old one: the moved ones, the staged
    // one and the candidates are all cleared.
    session_.state.TotalLength = LeadingNumber(t1_->text());
    totalLengthRead_ = true;
    ClearSpanCounts();
    c2_->clear();  // the candidates come back with the next choice in C1
}

void ParameterDialog::MaxSpanCountChosen() {
    AnalysisState& s = session_.state;
    // An edited C1 text with no leading number gives 0, and then no candidates are offered. T1 is
    // read again so that the state holds the total length PickSpanCount passes to the one-span
    // check.
    s.MaxSpanCount = LeadingNumber(c1_->currentText());
    s.TotalLength = LeadingNumber(t1_->text());
    totalLengthRead_ = true;
    c2_->clear();
    for (int n = 1; n <= s.MaxSpanCount; ++n) c2_->addItem(ItemText(n));
    // The case list is dimensioned for the new maximum. SpanCountCaseCount and the counts already
    // moved into L2 are left as they are.
    s.SpanCountList = Redim(static_cast<int>(s.MaxSpanCount));
}

// Stages a span count; returns false when the one-span pick is refused.
bool ParameterDialog::PickSpanCount(double value) {
    AnalysisState& s = session_.state;
    // A refused pick stages nothing and leaves the lists as they were.
    if (OneSpanRefused(value, s.TotalLength)) {
        showMessage_(QMessageBox::Warning, MessageTitle(), QString::fromStdString(kOneSpanRefusal));
        return false;
    }
    // While the only entry is still staged, a new pick replaces it: the count drops to 0 and the
    // branch below writes entry 1 again. For example, pick 3 and then pick 5 before 》: entry 1
    // becomes 5 and the count stays 1.
    if (!countCommitted_ && s.SpanCountCaseCount == 1) s.SpanCountCaseCount = 0;
    if (s.SpanCountCaseCount == 0) {
        s.SpanCountCaseCount = 1;
        SetEntry(s.SpanCountList, 1, value);
    } else if (value != Entry(s.SpanCountList, s.SpanCountCaseCount) && countCommitted_) {
        s.SpanCountCaseCount += 1;
        SetEntry(s.SpanCountList, s.SpanCountCaseCount, value);
    } else {
        return true;  // a staged entry must be moved before the next pick is taken
    }
    // stagedCount_ keeps the pick not yet moved, so TakeListedCases can still count it if OK comes
    // first.
    stagedCount_ = value;
    comnext_->setEnabled(true);
    countCommitted_ = false;
    return true;
}

// With nothing staged (the list was just emptied while "》" stayed enabled)
// there is no entry to move, and the list box must not show one.
void ParameterDialog::CommitSpanCount() {
    const AnalysisState& s = session_.state;
    if (s.SpanCountCaseCount < 1) return;
    // The moved value is the last entry. The candidates are then rebuilt from 1 to MaxSpanCount,
    // leaving out every value held in entries 1 to count, so the same count cannot be picked
    // twice.
    l2_->addItem(ItemText(Entry(s.SpanCountList, s.SpanCountCaseCount)));
    c2_->clear();
    for (int n = 1; n <= s.MaxSpanCount; ++n)
        if (!ListHolds(s.SpanCountList, s.SpanCountCaseCount, n)) c2_->addItem(ItemText(n));
    comnext_->setEnabled(false);
    comback_->setEnabled(true);
    // With countCommitted_ set, the next pick is appended rather than replacing entry 1.
    countCommitted_ = true;
    stagedCount_ = 0;
}

void ParameterDialog::ClearSpanCounts() {
    AnalysisState& s = session_.state;
    l2_->clear();
    c2_->clear();
    for (int n = 1; n <= s.MaxSpanCount; ++n) c2_->addItem(ItemText(n));
    s.SpanCountList = Redim(static_cast<int>(s.MaxSpanCount));
    s.SpanCountCaseCount = 0;
    stagedCount_ = 0;
}

void ParameterDialog::FixedSpanCountEdited() {
    session_.state.FixedSpanCount = LeadingNumber(t2_->text());
    fixedSpanCountRead_ = true;
    // keepLengths_ is set when OK refused the span count on the length tab, so the picked lengths
    // survive while the count is corrected. A successful OK or Cancel clears it again.
    if (!keepLengths_) ClearLengths();
}

void ParameterDialog::PickLength(QListWidgetItem* item) {
    AnalysisState& s = session_.state;
    // The same staging rules as PickSpanCount apply: an unmoved first pick is replaced, and later
    // picks are appended only after a move. T2 is read again so that FixedSpanCount matches the
    // box at the moment of the pick.
    if (!lengthCommitted_ && s.TotalLengthCaseCount == 1) s.TotalLengthCaseCount = 0;
    s.PickedTotalLength = LeadingNumber(item->text());
    s.FixedSpanCount = LeadingNumber(t2_->text());
    fixedSpanCountRead_ = true;
    if (s.TotalLengthCaseCount == 0) {
        s.TotalLengthCaseCount = 1;
        SetEntry(s.TotalLengthList, 1, s.PickedTotalLength);
    } else if (s.PickedTotalLength != Entry(s.TotalLengthList, s.TotalLengthCaseCount) &&
               lengthCommitted_) {
        s.TotalLengthCaseCount += 1;
        SetEntry(s.TotalLengthList, s.TotalLengthCaseCount, s.PickedTotalLength);
    } else {
        // A pick made while a later entry is still staged, or one equal to the last entry, is
        // ignored.
        return;
    }
    stagedLength_ = s.PickedTotalLength;
    comdo_->setEnabled(true);
    lengthCommitted_ = false;
}

void ParameterDialog::CommitLength() {
    const AnalysisState& s = session_.state;
    if (s.TotalLengthCaseCount < 1) return;
    l3_->addItem(ItemText(Entry(s.TotalLengthList, s.TotalLengthCaseCount)));
    // As in CommitSpanCount, the candidates are rebuilt from kLengthChoices without the values
    // already held in entries 1 to count.
    c3_->clear();
    for (double length : kLengthChoices)
        if (!ListHolds(s.TotalLengthList, s.TotalLengthCaseCount, length))
            c3_->addItem(ItemText(length));
    comdo_->setEnabled(false);
    comcut_->setEnabled(true);
    lengthCommitted_ = true;
    stagedLength_ = 0;
}

void ParameterDialog::ClearLengths() {
    AnalysisState& s = session_.state;
    l3_->clear();
    c3_->clear();
    for (double length : kLengthChoices) c3_->addItem(ItemText(length));
    // Back to the seven-entry list the constructor made, with no cases.
    s.TotalLengthList = Redim(7);
    s.TotalLengthCaseCount = 0;
    stagedLength_ = 0;
}

void ParameterDialog::LayoutToggled(int index) {
    AnalysisState& s = session_.state;
    // T4 is read-only, so its value is the fixed layout span count. Both layout values are taken
    // at each toggle and marked as read.
    s.LayoutSpanCount = LeadingNumber(t4_->text());
    s.LayoutTotalLength = LeadingNumber(t5_->text());
    layoutRead_ = true;
    if (s.BearingLayoutChosen.size() < 4) s.BearingLayoutChosen.resize(4, 0.0);
    double& chosen = s.BearingLayoutChosen[static_cast<size_t>(index) + 1];
    // Toggles between 1 and 0; any other stored value counts as off and becomes 1.
    // InputsAcceptable treats only an entry of exactly 1 as chosen.
    chosen = chosen != 1 ? 1 : 0;
}

void ParameterDialog::ReadUnsetInputs() {
    AnalysisState& s = session_.state;
    // A box edited since Connect already stored its value through its handler. A box still at its
    // starting text, such as T1 at 16000, is read here instead.
    if (!totalLengthRead_) s.TotalLength = LeadingNumber(t1_->text());
    if (!fixedSpanCountRead_) s.FixedSpanCount = LeadingNumber(t2_->text());
    if (!layoutRead_) {
        s.LayoutSpanCount = LeadingNumber(t4_->text());
        s.LayoutTotalLength = LeadingNumber(t5_->text());
    }
}

// Refuses, with a message naming the box, a length or span count that the
// cases of the study about to run could not be computed with.
bool ParameterDialog::InputsAcceptable() {
    const AnalysisState& s = session_.state;
    QString complaint;
    const bool anyLayout = std::any_of(s.BearingLayoutChosen.begin(), s.BearingLayoutChosen.end(),
                                       [](double chosen) { return chosen == 1; });
    // Only the current tab is checked, and the first failing check wins: missing picks first, then
    // too many cases, then the length or span count. The resistance tab (3) has no check. For
    // example, on tab 4 with no layout box ticked, the layout complaint is shown and nothing else
    // is checked.
    if (currentTab_ == 1 && s.SpanCountCaseCount < 1)
        complaint = QStringLiteral("尚未选择跨数，请在“跨数比较”中选择后再计算");
    else if (currentTab_ == 2 && s.TotalLengthCaseCount < 1)
        complaint = QStringLiteral("尚未选择总跨长，请选择后再计算");
    else if (currentTab_ == 4 && !anyLayout)
        complaint = QStringLiteral("尚未选择支座类型，请选择后再计算");
    else if ((currentTab_ == 1 && TooManyCases(s.SpanCountCaseCount)) ||
             (currentTab_ == 2 && TooManyCases(s.TotalLengthCaseCount)))
        complaint = QStringLiteral("每次计算最多%1个算例，请清除后重选").arg(kMaxCasesPerRun);
    else if (currentTab_ == 1 && s.SpanCountCaseCount > 0 && !AcceptableLength(s.TotalLength))
        complaint = LengthComplaint();
    else if (currentTab_ == 2 && s.TotalLengthCaseCount > 0 &&
             !AcceptableSpanCount(s.FixedSpanCount)) {
        complaint = SpanCountComplaint();
        keepLengths_ = true;  // the engineer corrects the count, not the lengths
    } else if (currentTab_ == 4 && anyLayout && !AcceptableLength(s.LayoutTotalLength))
        complaint = LengthComplaint();
    else if (currentTab_ == 4 && anyLayout && !AcceptableSpanCount(s.LayoutSpanCount))
        complaint = SpanCountComplaint();
    if (complaint.isEmpty()) return true;
    showMessage_(QMessageBox::Warning, MessageTitle(), complaint);
    return false;
}

void ParameterDialog::Accept() {
    // The order matters. Listed and staged cases are gathered first, so a staged pick counts as a
    // case, and unedited boxes are read before the checks use them. For example, L2 holding 2 and
    // 3 with 5 staged gives entries 1 to 3 as 2, 3 and 5 and a count of 3.
    TakeListedCases();
    ReadUnsetInputs();
    if (!InputsAcceptable()) return;
    // mayRun_ is an optional veto given the tab number. When it refuses, the dialog stays open
    // with its picks.
    if (mayRun_ && !mayRun_(currentTab_)) return;
    keepLengths_ = false;
    // Hiding keeps every pick in the state; studyRequested carries the current tab, 1 to 4.
    hide();
    emit studyRequested(currentTab_);
}

void ParameterDialog::TakeListedCases() {
    AnalysisState& s = session_.state;
    // Later picks give the lists more room as they need it.
    const auto take = [](const QListWidget* box, double staged, Array& list, double& count) {
        // The list is rebuilt from the list box, not from the state's old entries. Entries are
        // written from index 1, and entry 0 is left alone.
        list = Redim(box->count() + 1);
        int n = 0;
        for (int i = 0; i < box->count(); ++i) list[++n] = LeadingNumber(box->item(i)->text());
        // A staged pick is added after the moved ones; 0 means nothing is staged.
        if (staged > 0) list[++n] = staged;
        count = n;
    };
    take(l2_, stagedCount_, s.SpanCountList, s.SpanCountCaseCount);
    take(l3_, stagedLength_, s.TotalLengthList, s.TotalLengthCaseCount);
}

void ParameterDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // In the span-count box Enter chooses the count; it runs nothing.
            if (c1_->isAncestorOf(focusWidget())) return;
            // Anywhere else it runs the study, also on the button the focus fell
            // to when 》 disabled itself (a multi-line box keeps its Enter: it
            // never passes it on).
            Accept();
            return;
        case Qt::Key_Escape:
            Cancel();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void ParameterDialog::Cancel() {
    // Cancel drops keepLengths_ and only the picks of the span-count or length tab being shown;
    // the other tabs' inputs stay in the state.
    keepLengths_ = false;
    if (currentTab_ == 1) ClearSpanCounts();
    if (currentTab_ == 2) ClearLengths();
    hide();
}

}  // namespace cwr::ui
