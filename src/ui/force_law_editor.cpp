/*
 * Builds a law editor from a behaviour selector, add and remove buttons, a two-column point table
 * and a LawPlot. Show copies the law into law_ and fills the table, selector and plot; it is the
 * only writer of law_. User edits never change law_ directly. CellChanged, AddPoint and
 * RemovePoint each build a changed copy and emit lawEdited, so an edit takes effect only once the
 * owner shows the new law back. Values reach the table through the ToFile conversions of
 * kLawPointDisplacement and kLawPointForce, and typed values return through ToSi.
 */
#include "ui/force_law_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "interaction/io/field_table.h"
#include "ui/law_plot.h"
#include "ui/project_form.h"

namespace cwr::ui {
namespace {

using interaction::rule::kLawPointDisplacement;
using interaction::rule::kLawPointForce;

QString Number(double v) {
    // Up to twelve significant digits in 'g' form, so a shown value keeps nearly all of its
    // precision when it is read back.
    return QString::number(v, 'g', 12);
}

const QColor kMarked(255, 200, 200);

}  // namespace

ForceLawEditor::ForceLawEditor(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    behaviour_ = new QComboBox;
    behaviour_->setObjectName(name + QStringLiteral("Behaviour"));
    behaviour_->addItem(QStringLiteral("弹塑性 (有记忆)"));
    behaviour_->addItem(QStringLiteral("弹性"));
    behaviour_->setToolTip(
        QStringLiteral("弹塑性: 卸载与再加载按初始刚度, 留有残余位移; 弹性: 沿同一曲线卸载"));
    add_ = new QPushButton(QStringLiteral("添加点"));
    add_->setObjectName(name + QStringLiteral("AddPoint"));
    remove_ = new QPushButton(QStringLiteral("删除点"));
    remove_->setObjectName(name + QStringLiteral("RemovePoint"));
    row->addWidget(behaviour_);
    row->addWidget(add_);
    row->addWidget(remove_);
    row->addStretch(1);
    layout->addLayout(row);

    auto* body = new QHBoxLayout;
    points_ = new QTableWidget(0, 2);
    points_->setObjectName(name + QStringLiteral("Points"));
    points_->setHorizontalHeaderLabels({QStringLiteral("位移 (mm)"), QStringLiteral("力 (kN)")});
    points_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    points_->verticalHeader()->setDefaultSectionSize(points_->fontMetrics().height() + 6);
    points_->setMinimumHeight(80);
    points_->setMaximumSize(190, 130);
    // Wide enough for both headers whole, however narrow the panel.
    const QFontMetrics header = points_->horizontalHeader()->fontMetrics();
    // The sum of both header texts, 16 px of padding for each, the width of "00" and another 16
    // px.
    points_->setMinimumWidth(header.horizontalAdvance(QStringLiteral("位移 (mm)")) +
                             header.horizontalAdvance(QStringLiteral("力 (kN)")) + 2 * 16 +
                             header.horizontalAdvance(QStringLiteral("00")) + 16);
    points_->setToolTip(
        QStringLiteral("骨架曲线的点: 位移递增, 力不减, 首段最陡; 末点之后力保持不变"));
    plot_ = new LawPlot(QStringLiteral("kN"));
    plot_->setObjectName(name + QStringLiteral("Plot"));
    plot_->setMinimumWidth(110);  // beside the points: the panel keeps its narrowest width
    body->addWidget(points_, 1);
    body->addWidget(plot_, 1);
    layout->addLayout(body, 1);

    connect(points_, &QTableWidget::itemChanged, this, &ForceLawEditor::CellChanged);
    connect(add_, &QPushButton::clicked, this, &ForceLawEditor::AddPoint);
    connect(remove_, &QPushButton::clicked, this, &ForceLawEditor::RemovePoint);
    // activated fires only on a user's choice, not on the setCurrentIndex call in Show. Index 0 is
    // the elastic–plastic entry, so choosing it reports memory as true.
    connect(behaviour_, QOverload<int>::of(&QComboBox::activated), this,
            [this](int k) { emit memoryChosen(k == 0); });
}

void ForceLawEditor::Show(const interaction::ResistanceLaw& law, bool memory, const QString& note,
                          double gap) {
    law_ = law;
    showing_ = true;
    // The blocker and showing_ both keep this refill from reaching CellChanged as if it had been
    // typed.
    const QSignalBlocker block(points_);
    points_->setRowCount(int(law.slip.size()));
    for (int i = 0; i < int(law.slip.size()); ++i) {
        const QString texts[] = {Number(kLawPointDisplacement.ToFile(law.slip[size_t(i)])),
                                 Number(kLawPointForce.ToFile(law.force[size_t(i)]))};
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = points_->item(i, c);
            // Items are created only for cells that lack them; existing ones are reused and given
            // new text.
            if (!item) points_->setItem(i, c, item = new QTableWidgetItem);
            item->setText(texts[c]);
        }
    }
    behaviour_->setCurrentIndex(memory ? 0 : 1);
    // An empty law leaves nothing to edit. Remove stays off for a single point, so the last point
    // can never be removed.
    const bool on = !law.slip.empty();
    points_->setEnabled(on);
    behaviour_->setEnabled(on);
    add_->setEnabled(on);
    remove_->setEnabled(law.slip.size() > 1);
    plot_->SetLaw(law, note, gap, memory);
    showing_ = false;
}

void ForceLawEditor::Mark(const std::function<QString(int, int)>& cellProblem,
                          const QString& lawProblem) {
    const QSignalBlocker block(points_);
    for (int i = 0; i < points_->rowCount(); ++i)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = points_->item(i, c);
            if (!item) continue;
            // A non-empty lawProblem overrides every cell's own problem and becomes each cell's
            // tooltip; an empty problem clears the colour.
            const QString problem = lawProblem.isEmpty() ? cellProblem(i, c) : lawProblem;
            item->setBackground(problem.isEmpty() ? QBrush() : QBrush(kMarked));
            item->setToolTip(problem);
        }
}

void ForceLawEditor::MarkUnreadable(int point, int column) {
    if (QTableWidgetItem* item = points_->item(point, column)) {
        const QSignalBlocker block(points_);
        item->setBackground(QBrush(kMarked));
        item->setToolTip(QStringLiteral("不是数值"));
    }
}

void ForceLawEditor::CellChanged(QTableWidgetItem* item) {
    const int i = item->row(), c = item->column();
    // Changes made while Show fills the table are ignored, and so are rows past law_'s points.
    if (showing_ || i < 0 || i >= int(law_.slip.size())) return;
    double v = 0;
    if (!ReadNumber(item->text(), v)) {
        MarkUnreadable(i, c);
        // An unreadable cell is only marked and reported. No lawEdited follows, so the law keeps
        // its last good value.
        emit cellUnreadable(i, c, true);
        return;
    }
    emit cellUnreadable(i, c, false);
    interaction::ResistanceLaw next = law_;
    (c == 0 ? next.slip : next.force)[size_t(i)] =
        (c == 0 ? kLawPointDisplacement : kLawPointForce).ToSi(v);
    // The cell number is point × 2 + column: the force of the third point (i = 2, c = 1) is 5. The
    // text counts points from 1.
    emit lawEdited(next,
                   QStringLiteral("曲线第%1点 %2")
                       .arg(i + 1)
                       .arg(c == 0 ? QStringLiteral("位移") : QStringLiteral("力")),
                   i * 2 + c);
}

// A new point after the last, half again as far and a quarter stronger: the
// backbone stays one (no steeper than the slope up to the last point).
void ForceLawEditor::AddPoint() {
    if (law_.slip.empty()) return;
    interaction::ResistanceLaw next = law_;
    // Example: a last point of 10 mm and 100 kN gives a new point of 15 mm and 125 kN. The new
    // segment's 25 kN over 5 mm is half the 100 kN over 10 mm of the secant from the origin.
    next.slip.push_back(law_.slip.back() * 1.5);
    next.force.push_back(law_.force.back() * 1.25);
    emit lawEdited(next, QStringLiteral("曲线添加点"), -1);
}

void ForceLawEditor::RemovePoint() {
    if (law_.slip.size() <= 1) return;
    const int row = points_->currentRow();
    // The selected row is removed, or the last point when no valid row is selected.
    const size_t i = row >= 0 && row < int(law_.slip.size()) ? size_t(row) : law_.slip.size() - 1;
    interaction::ResistanceLaw next = law_;
    next.slip.erase(next.slip.begin() + long(i));
    next.force.erase(next.force.begin() + long(i));
    emit lawEdited(next, QStringLiteral("曲线删除点"), -1);
}

}  // namespace cwr::ui
