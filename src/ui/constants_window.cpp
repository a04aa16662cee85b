/*
 * Builds the window from the constant families: one group box per family, two to a row, and one
 * line edit per constant, stored in boxes_ against its ConstantInfo. Edits flow one way. Each
 * typed text is read by ReadBox and written at once into the referenced StudyConstants, then
 * MarkIssues re-runs every check and restyles all boxes. FillBoxes goes the other way, writing the
 * constants into the boxes. It runs at construction and after RestoreDefaults, and MarkIssues
 * always follows it so the red borders match the values just shown.
 */
#include "ui/constants_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "report/number_format.h"

namespace cwr::ui {
namespace {

const QString kInvalidStyle = QStringLiteral("QLineEdit { border: 2px solid red; }");

QString BoxName(const ConstantInfo& info) {
    // The object name of a box is the family key followed by the constant's code name, as in the
    // header's "spanTwoEF".
    return QString::fromUtf8(FamilyInfoOf(info.family).key) + QString::fromUtf8(info.name);
}

QString Shown(double value) {
    return QString::fromStdString(FormatCell(value));
}

// The number a box holds; text that is no number reads as NaN, which the
// checks refuse. QString::toDouble reads the C locale's form whatever the locale.
double ReadBox(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

ConstantsWindow::ConstantsWindow(StudyConstants& constants, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), constants_(constants) {
    setObjectName(QStringLiteral("Fconst"));
    setWindowTitle(QStringLiteral("计算常数"));

    auto* groups = new QGridLayout;
    const auto& families = ConstantFamilies();
    for (size_t i = 0; i < families.size(); ++i) {
        // Two groups per row: family i goes to row i / 2, column i % 2, so the fourth family (i =
        // 3) sits at row 1, column 1.
        groups->addWidget(BuildGroup(families[i]), static_cast<int>(i / 2), static_cast<int>(i % 2),
                          Qt::AlignTop);
    }

    auto* note = new QLabel(QStringLiteral("下一次计算使用框中的数值；红框中的数值无效。"));
    note->setObjectName(QStringLiteral("Note"));
    auto* restore = new QPushButton(QStringLiteral("恢复默认值"));
    restore->setObjectName(QStringLiteral("Restore"));
    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("Close"));
    connect(restore, &QPushButton::clicked, this, &ConstantsWindow::RestoreDefaults);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(restore);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    FillBoxes();
    MarkIssues();
}

QGroupBox* ConstantsWindow::BuildGroup(const FamilyInfo& family) {
    auto* group = new QGroupBox(QString::fromUtf8(family.title));
    group->setObjectName(QString::fromUtf8(family.key) + QStringLiteral("Group"));
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const ConstantInfo* info : ConstantsOf(family.family)) {
        auto* label = new QLabel(QString::fromUtf8(info->label));
        auto* box = new QLineEdit;
        box->setObjectName(BoxName(*info));
        box->setMinimumWidth(120);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(info->unit)), row, 2);
        // The lambda keeps the ConstantInfo pointer taken from ConstantsOf, so that object must
        // outlive the window. textEdited fires only on user edits, never on the setText calls of
        // FillBoxes.
        connect(box, &QLineEdit::textEdited, this,
                [this, info](const QString& text) { Edited(*info, text); });
        boxes_.emplace_back(info, box);
        ++row;
    }
    return group;
}

QLineEdit* ConstantsWindow::box(const ConstantInfo& info) const {
    // Linear search by pointer identity: only the very ConstantInfo objects the boxes were built
    // from match, and any other gives nullptr.
    for (const auto& [constant, box] : boxes_)
        if (constant == &info) return box;
    return nullptr;
}

void ConstantsWindow::RestoreDefaults() {
    // constants_ is a reference, so this resets the session's own constants, not a copy.
    constants_ = StudyConstants{};
    FillBoxes();
    MarkIssues();
}

void ConstantsWindow::Edited(const ConstantInfo& info, const QString& text) {
    // The value is written even when it is unreadable; the NaN then goes into the constants, and
    // the checks mark it red.
    SetConstant(constants_, info, ReadBox(text));
    MarkIssues();
}

void ConstantsWindow::FillBoxes() {
    for (const auto& [info, box] : boxes_) {
        const QSignalBlocker quiet(box);
        box->setText(Shown(ConstantValue(constants_, *info)));
    }
}

// Marks the boxes of every family: a rule between constants may move the
// fault to another box than the one just edited.
void ConstantsWindow::MarkIssues() {
    const auto issues = CheckAllConstants(constants_);
    // Default-constructed constants are the same defaults that RestoreDefaults installs; they
    // supply the tooltip of every valid box.
    const StudyConstants defaults;
    for (const auto& [info, box] : boxes_) {
        QString problem;
        for (const ConstantIssue& issue : issues)
            if (issue.constant == info)
                problem = QString::fromStdString(ProblemTextZh(issue.problem));
        // The style sheet is replaced whole; an empty sheet puts back the default look.
        box->setStyleSheet(problem.isEmpty() ? QString() : kInvalidStyle);
        box->setToolTip(problem.isEmpty()
                            ? QStringLiteral("默认值：") + Shown(ConstantValue(defaults, *info))
                            : QString::fromUtf8(info->label) + problem);
    }
}

}  // namespace cwr::ui
