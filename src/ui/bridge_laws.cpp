// The lower part of the page 桥梁: the supports (a name and a stiffness each:
// 刚性, a number in kN/mm or 曲线) with the force–displacement law of the
// chosen one, and the back walls behind the abutments (side, level, gap, how
// they act) with the law of the chosen one.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "interaction/io/field_table.h"
#include "interaction/io/messages.h"
#include "ui/force_law_editor.h"
#include "ui/project_edits.h"
#include "ui/project_form.h"

namespace cwr::ui {
namespace {

using interaction::EndSpring;
using interaction::Project;
using interaction::ProjectIssue;

// Undo fields (typing on in one cell merges into one step), apart from the
// deck and support cells' (bridge_page.cpp): a law's point cell is its law's
// base + kPerLaw × row + point × 2 + column; a back wall's cell is
// kEndSpringField + kPerEndSpringRow × row + column.
constexpr int kPerLaw = 2000;  // a law holds at most 1000 points
// Field bands: a support law's cell number is kSupportLawField + kPerLaw × row + cell, where cell
// = point × 2 + column. Example: support row 3, point 5, column 1 gives cell 11 and field
// 100000000 + 6000 + 11 = 100006011. The band stays below kEndSpringField while the row stays
// under 500000.
constexpr int kSupportLawField = 100000000;
// A back wall cell: row 2, column 3 (作用) gives 1100000000 + 20 + 3 = 1100000023. A
// kPerEndSpringRow of 10 leaves room for the four columns.
constexpr int kEndSpringField = 1100000000, kPerEndSpringRow = 10;
// A back wall's law cell: row 1, cell 4 gives 1200000000 + 2000 + 4 = 1200002004. That fits a
// signed 32-bit int while the row stays under about 470000.
constexpr int kEndSpringLawField = 1200000000;

// Appended to a support's stiffness key or to a wall's /law key, it names the points array in the
// issue keys that MarkLaws looks up.
const char* const kPointsKey = "/points_mm_kN";

QString Number(double v) {
    return QString::number(v, 'g', 12);
}

// The reason an issue gives for the value at key, or for a value inside it
// unless `exact`.
QString ProblemOf(const std::vector<ProjectIssue>& issues, const std::string& key, bool exact) {
    // The first matching issue wins. A match needs the key as a prefix, followed by either the end
    // of the issue key or, unless exact, a '/'. So key /end_springs/1 matches
    // /end_springs/1/gap_mm but not /end_springs/12/side, whose next character is '2'. The
    // character at key.size() is read only when the issue key is longer.
    for (const auto& issue : issues)
        if (issue.key.compare(0, key.size(), key) == 0 &&
            (issue.key.size() == key.size() || (!exact && issue.key[key.size()] == '/')))
            return QStringLiteral("应为 ") +
                   QString::fromStdString(interaction::ChineseExpected(issue.expected));
    // An empty string means no problem, and MarkCell turns it into a cleared mark.
    return QString();
}

// Each point cell is looked up as key/point/column and also takes problems nested deeper. The law
// as a whole takes only a problem of the key itself.
void MarkLaw(ForceLawEditor* editor, const std::vector<ProjectIssue>& issues,
             const std::string& key) {
    // The callback captures issues and key by reference, so it is valid only while this call runs.
    editor->Mark(
        [&](int point, int column) {
            return ProblemOf(
                issues, key + "/" + std::to_string(point) + "/" + std::to_string(column), false);
        },
        ProblemOf(issues, key, true));
}

// Index 0 or 1 follows e.right and e.tension. EndSpringCellChanged compares typed text against
// these strings, so changing them changes what the cells accept as well as what they show.
const QString kSides[] = {QStringLiteral("左"), QStringLiteral("右")};
const QString kActs[] = {QStringLiteral("仅受压"), QStringLiteral("双向")};

// The row is not checked here; each caller checks it against project_.supports first.
QString SupportName(const Project& p, int row) {
    return QString::fromStdString(p.supports[size_t(row)].name);
}

}  // namespace

// Cell edits go through SupportCellChanged, choosing a row reloads the law editor, and the
// editor's signals turn law edits into a new project for the support in the table's current row.
QWidget* ProjectForm::BuildSupportsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    supports_ = new QTableWidget(0, 2);
    supports_->setObjectName(QStringLiteral("supportTable"));
    supports_->setHorizontalHeaderLabels(
        {QStringLiteral("墩台"), QStringLiteral("水平刚度 (kN/mm, 刚性, 曲线)")});
    supports_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    supports_->setToolTip(
        QStringLiteral("刚度: 刚性, 数值 (kN/mm), 或 曲线 (墩身与基础的力–位移曲线, 在下方编辑)"));
    // ShowTables fills this table under a signal blocker, so only the user's edits reach
    // SupportCellChanged.
    connect(supports_, &QTableWidget::itemChanged, this, &ProjectForm::SupportCellChanged);
    // Choosing another row first puts that support's law in the editor and then redraws the marks,
    // because the marks are laid on the law being shown.
    connect(supports_, &QTableWidget::currentCellChanged, this, [this] {
        ShowAnotherRow([this] {
            ShowSupportLaw();
            MarkLaws();
        });
    });
    layout->addWidget(supports_, 1);
    auto* row = new QHBoxLayout;
    supportLawCaption_ = new QLabel;
    supportLawCaption_->setObjectName(QStringLiteral("supportLawCaption"));
    supportUseLaw_ = new QPushButton(QStringLiteral("改用曲线"));
    supportUseLaw_->setObjectName(QStringLiteral("supportUseLaw"));
    connect(supportUseLaw_, &QPushButton::clicked, this, &ProjectForm::SupportToLaw);
    row->addWidget(supportLawCaption_, 1);
    row->addWidget(supportUseLaw_);
    layout->addLayout(row);
    supportLaw_ = new ForceLawEditor(QStringLiteral("supportLaw"));
    layout->addWidget(supportLaw_);
    // The row is read when a signal arrives, not when it is connected, so the editor's edits go to
    // whichever support is chosen at that moment.
    const auto rowOf = [this] { return supports_->currentRow(); };
    connect(supportLaw_, &ForceLawEditor::lawEdited, this,
            [this, rowOf](const interaction::ResistanceLaw& law, const QString& what, int cell) {
                const int row = rowOf();
                // With no current row (-1), or a row past the project's supports, the edit is
                // dropped.
                if (row < 0 || row >= int(project_.supports.size())) return;
                // The edit is made on a copy and handed to Emit. A cell below 0 stands for an edit
                // not of one point cell and is passed as field -1; any other cell gets its own
                // field in the support law band.
                Project next = project_;
                SetSupportLaw(next.supports[size_t(row)], law);
                Emit(next, QStringLiteral("墩台 %1 %2").arg(SupportName(project_, row), what),
                     cell < 0 ? -1 : kSupportLawField + kPerLaw * row + cell);
            });
    connect(supportLaw_, &ForceLawEditor::memoryChosen, this, [this, rowOf](bool memory) {
        const int row = rowOf();
        if (row < 0 || row >= int(project_.supports.size())) return;
        Project next = project_;
        next.supports[size_t(row)].lawMemory = memory;
        Emit(next, QStringLiteral("墩台 %1 曲线性质").arg(SupportName(project_, row)), -1);
    });
    // The key holds row, point and column, so ShowSupportLaw can drop every such entry by prefix
    // when the law shown changes. When no support is chosen, the label falls back to an empty
    // name.
    connect(supportLaw_, &ForceLawEditor::cellUnreadable, this,
            [this, rowOf](int point, int column, bool bad) {
                const int row = rowOf();
                SetUnreadable(QStringLiteral("supportLaw %1 %2 %3").arg(row).arg(point).arg(column),
                              QStringLiteral("墩台 %1 曲线第%2点")
                                  .arg(row >= 0 && row < int(project_.supports.size())
                                           ? SupportName(project_, row)
                                           : QString())
                                  .arg(point + 1),
                              bad);
            });
    return tab;
}

// The chosen support's law in the editor; a support without one says what it is.
void ProjectForm::ShowSupportLaw() {
    // keys() returns a copy, so removing entries inside the loop is fine. The entries of the law
    // shown before are dropped because the editor is about to show another law or a reloaded one.
    for (const QString& key : unreadable_.keys())
        if (key.startsWith(QStringLiteral("supportLaw "))) unreadable_.remove(key);
    const int row = supports_->currentRow();
    // Without a valid row the editor gets an empty law with memory on, and the button is disabled.
    if (row < 0 || row >= int(project_.supports.size())) {
        supportLawCaption_->setText(QStringLiteral("选中一个墩台: 其力–位移曲线在此编辑"));
        supportUseLaw_->setEnabled(false);
        supportLaw_->Show({}, true, QStringLiteral("未选墩台"));
        return;
    }
    const auto& s = project_.supports[size_t(row)];
    const QString name = QString::fromStdString(s.name);
    // A support has a law exactly when the law's slip points are not empty; ShowTables and
    // SupportToLaw use the same test.
    const bool law = !s.law.slip.empty();
    supportLawCaption_->setText(law ? QStringLiteral("%1 的力–位移曲线").arg(name)
                                    : QStringLiteral("%1: 无曲线").arg(name));
    supportUseLaw_->setEnabled(!law);
    // Stiffness 0 means rigid. Otherwise the stiffness is converted from SI to the file's unit for
    // the note, as in the table cell.
    const QString note =
        s.stiffness == 0
            ? QStringLiteral("刚性")
            : QStringLiteral("线性 %1 kN/mm")
                  .arg(Number(interaction::rule::kSupportStiffness.ToFile(s.stiffness)));
    supportLaw_->Show(s.law, s.lawMemory, note);
}

// Gives the chosen rigid or linear support a law that starts from its stiffness, with memory on,
// as an undo step of its own (field -1).
void ProjectForm::SupportToLaw() {
    const int row = supports_->currentRow();
    if (row < 0 || row >= int(project_.supports.size())) return;
    Project next = project_;
    auto& s = next.supports[size_t(row)];
    // A support that already has a law is left as it is, even though the button is disabled in
    // that case.
    if (!s.law.slip.empty()) return;
    SetSupportLaw(s, NewSupportLaw(s.stiffness));
    s.lawMemory = true;
    Emit(next, QStringLiteral("墩台 %1 改用曲线").arg(SupportName(project_, row)), -1);
}

// Mirrors the supports tab for the back walls: add and remove buttons, a four-column table, and a
// law editor that acts on the table's current row.
QWidget* ProjectForm::BuildEndSpringsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("背墙")), 1);
    auto* add = new QPushButton(QStringLiteral("添加端部弹簧"));
    add->setObjectName(QStringLiteral("addEndSpring"));
    removeEndSpring_ = new QPushButton(QStringLiteral("删除"));
    removeEndSpring_->setObjectName(QStringLiteral("removeEndSpring"));
    connect(add, &QPushButton::clicked, this, [this] { ChangeEndSprings(true); });
    connect(removeEndSpring_, &QPushButton::clicked, this, [this] { ChangeEndSprings(false); });
    buttons->addWidget(add);
    buttons->addWidget(removeEndSpring_);
    layout->addLayout(buttons);
    // The header units come from the end-spring field table, whose rules the cell edits also use
    // for conversion.
    const auto& fields = interaction::EndSpringFields();
    const auto& level = interaction::FieldOf(fields, "level_m").rule;
    const auto& gap = interaction::FieldOf(fields, "gap_mm").rule;
    // The column order (side, level, gap, acts) is relied on by kSides and kActs in columns 0 and
    // 3, by the expected texts in EndSpringCellChanged, and by the issue keys in MarkLaws.
    endSprings_ = new QTableWidget(0, 4);
    endSprings_->setObjectName(QStringLiteral("endSpringTable"));
    endSprings_->setHorizontalHeaderLabels(
        {QStringLiteral("侧"), QStringLiteral("低于滑移面 (%1)").arg(QString::fromUtf8(level.unit)),
         QStringLiteral("间隙 (%1)").arg(QString::fromUtf8(gap.unit)), QStringLiteral("作用")});
    endSprings_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    endSprings_->setToolTip(
        QStringLiteral("侧: 左 (首联梁起点) 或 右 (末联梁终点); 作用点低于滑移面的深度; "
                       "间隙闭合后背墙才受力; 作用: 仅受压, 或 双向 (梁端与桥台相连, 无间隙)"));
    connect(endSprings_, &QTableWidget::itemChanged, this, &ProjectForm::EndSpringCellChanged);
    connect(endSprings_, &QTableWidget::currentCellChanged, this, [this] {
        ShowAnotherRow([this] {
            ShowEndSpringLaw();
            MarkLaws();
        });
    });
    layout->addWidget(endSprings_, 1);
    endSpringLaw_ = new ForceLawEditor(QStringLiteral("endSpringLaw"));
    layout->addWidget(endSpringLaw_);
    const auto rowOf = [this] { return endSprings_->currentRow(); };
    connect(endSpringLaw_, &ForceLawEditor::lawEdited, this,
            [this, rowOf](const interaction::ResistanceLaw& law, const QString& what, int cell) {
                const int row = rowOf();
                if (row < 0 || row >= int(project_.endSprings.size())) return;
                Project next = project_;
                // The wall's law is replaced as it stands, without the SetSupportLaw step the
                // supports go through.
                next.endSprings[size_t(row)].law = law;
                Emit(next, QStringLiteral("背墙第%1行 %2").arg(row + 1).arg(what),
                     cell < 0 ? -1 : kEndSpringLawField + kPerLaw * row + cell);
            });
    connect(endSpringLaw_, &ForceLawEditor::memoryChosen, this, [this, rowOf](bool memory) {
        const int row = rowOf();
        if (row < 0 || row >= int(project_.endSprings.size())) return;
        Project next = project_;
        next.endSprings[size_t(row)].lawMemory = memory;
        Emit(next, QStringLiteral("背墙第%1行 曲线性质").arg(row + 1), -1);
    });
    // These keys begin with "endSpringLaw ", which ShowEndSpringLaw clears.
    connect(endSpringLaw_, &ForceLawEditor::cellUnreadable, this,
            [this, rowOf](int point, int column, bool bad) {
                const int row = rowOf();
                SetUnreadable(
                    QStringLiteral("endSpringLaw %1 %2 %3").arg(row).arg(point).arg(column),
                    QStringLiteral("背墙第%1行 曲线第%2点").arg(row + 1).arg(point + 1), bad);
            });
    return tab;
}

// The back walls' rows, the tab's count, and the chosen wall's law.
void ProjectForm::ShowEndSprings() {
    // Only the table's own entries are cleared here. "endSpringLaw 0 1 2" has an L after endSpring
    // rather than a space, so it is left for ShowEndSpringLaw below.
    for (const QString& key : unreadable_.keys())
        if (key.startsWith(QStringLiteral("endSpring "))) unreadable_.remove(key);
    const auto& walls = project_.endSprings;
    const auto& fields = interaction::EndSpringFields();
    {
        // Filling the cells must not come back as edits through EndSpringCellChanged.
        const QSignalBlocker block(endSprings_);
        endSprings_->setRowCount(int(walls.size()));
        for (int row = 0; row < int(walls.size()); ++row) {
            const EndSpring& e = walls[size_t(row)];
            const QString texts[] = {
                kSides[e.right ? 1 : 0],
                Number(interaction::InFileUnits(fields, "level_m", e)),
                Number(interaction::InFileUnits(fields, "gap_mm", e)),
                kActs[e.tension ? 1 : 0],
            };
            for (int c = 0; c < 4; ++c) {
                QTableWidgetItem* item = endSprings_->item(row, c);
                if (!item) endSprings_->setItem(row, c, item = new QTableWidgetItem);
                item->setText(texts[c]);
            }
        }
    }
    // Tab 1 is the back walls tab, added second in BuildBridgePage; with two walls it reads 桥台背墙
    // (2).
    supportTabs_->setTabText(1, walls.empty() ? QStringLiteral("桥台背墙")
                                              : QStringLiteral("桥台背墙 (%1)").arg(walls.size()));
    removeEndSpring_->setEnabled(!walls.empty());
    ShowEndSpringLaw();
}

void ProjectForm::ShowEndSpringLaw() {
    for (const QString& key : unreadable_.keys())
        if (key.startsWith(QStringLiteral("endSpringLaw "))) unreadable_.remove(key);
    const auto& walls = project_.endSprings;
    const int row = endSprings_->currentRow();
    // With no chosen wall the editor shows an empty law, and the note distinguishes having no
    // walls at all from having none chosen.
    if (row < 0 || row >= int(walls.size()))
        return endSpringLaw_->Show(
            {}, true,
            walls.empty() ? QStringLiteral("无背墙: 梁端自由") : QStringLiteral("选中一道背墙"));
    const EndSpring& e = walls[size_t(row)];
    // A tied wall passes 0 as the last argument; a compression-only wall passes its gap.
    endSpringLaw_->Show(e.law, e.lawMemory, QString(), e.tension ? 0 : e.gap);
}

// Handles an edit of one wall cell. The text is read into a copy of the project; if it does not
// read, the cell is marked, and otherwise the copy is emitted.
void ProjectForm::EndSpringCellChanged(QTableWidgetItem* item) {
    if (showing_) return;
    const int row = item->row(), c = item->column();
    if (row < 0 || row >= int(project_.endSprings.size())) return;
    Project next = project_;
    EndSpring& e = next.endSprings[size_t(row)];
    const QString text = item->text().trimmed();
    const QString where = QStringLiteral("endSpring %1 %2").arg(row).arg(c);
    const QString label = QStringLiteral("背墙第%1行 %2")
                              .arg(row + 1)
                              .arg(endSprings_->horizontalHeaderItem(c)->text());
    bool read = true;
    double v = 0;
    // Both the Chinese and the English words are read. Unreadable text still sets e.right in the
    // copy, but the return below drops that copy.
    if (c == 0) {
        read = text == kSides[0] || text == kSides[1] || text == QStringLiteral("left") ||
               text == QStringLiteral("right");
        e.right = text == kSides[1] || text == QStringLiteral("right");
    } else if (c == 3) {
        read = text == kActs[0] || text == kActs[1] || text == QStringLiteral("compression") ||
               text == QStringLiteral("both");
        // Example: a wall with a 20 mm gap switched to 双向 is emitted with gap 0, and switching it
        // back to 仅受压 leaves the gap at 0.
        e.tension = text == kActs[1] || text == QStringLiteral("both");
        // A wall tied to the deck end has no gap to close.
        if (e.tension) e.gap = 0;
    } else if ((read = ReadNumber(text, v))) {
        const auto& field =
            interaction::FieldOf(interaction::EndSpringFields(), c == 1 ? "level_m" : "gap_mm");
        field.SetSi(e, field.rule.ToSi(v));
    }
    // This is recorded before the early return, so a cell that reads again clears its entry.
    SetUnreadable(where, label, !read);
    if (!read) {
        // Indexed by column 0 to 3, in the table's order.
        const QString expected[] = {QStringLiteral("应为 左 或 右"), QStringLiteral("不是数值"),
                                    QStringLiteral("不是数值"),
                                    QStringLiteral("应为 仅受压 或 双向")};
        return MarkCell(item, expected[c]);
    }
    // Example: typing on in row 0, column 2 merges into field 1100000002.
    Emit(next, label, kEndSpringField + kPerEndSpringRow * row + c);
}

// Adds a wall at the end, or removes the chosen wall, or the last one when none is chosen: with
// three walls and no current row, index 2 is removed.
void ProjectForm::ChangeEndSprings(bool add) {
    Project next = project_;
    auto& walls = next.endSprings;
    if (add) {
        walls.push_back(NewEndSpring(next));
    } else {
        // With nothing to remove, no project is emitted.
        if (walls.empty()) return;
        const int row = endSprings_->currentRow();
        const int i = row >= 0 && row < int(walls.size()) ? row : int(walls.size()) - 1;
        walls.erase(walls.begin() + i);
    }
    // With field -1 the change is not tied to any cell's field.
    Emit(next, add ? QStringLiteral("添加端部弹簧") : QStringLiteral("删除端部弹簧"), -1);
    // The new wall is the chosen one.
    if (add && endSprings_->rowCount() == int(walls.size()))
        endSprings_->setCurrentCell(int(walls.size()) - 1, 0);
}

// The marks of the shown laws and the back walls' cells, from the issues last marked.
void ProjectForm::MarkLaws() {
    // Only the chosen support's law is shown, so only its marks are laid; its key looks like
    // /supports/2/<stiffness key>/points_mm_kN.
    const int support = supports_->currentRow();
    if (support >= 0 && support < int(project_.supports.size()))
        MarkLaw(supportLaw_, issues_,
                "/supports/" + std::to_string(support) + "/" +
                    interaction::rule::kSupportStiffness.key + kPointsKey);
    // A cell the user typed unreadable text into keeps its own mark instead of taking one from the
    // issues.
    for (int row = 0; row < endSprings_->rowCount(); ++row) {
        const std::string key = "/end_springs/" + std::to_string(row);
        // In column order, so keys[c] names the value of column c.
        const char* keys[] = {"/side", "/level_m", "/gap_mm", "/acts"};
        for (int c = 0; c < 4; ++c)
            if (QTableWidgetItem* item = endSprings_->item(row, c))
                if (!unreadable_.contains(QStringLiteral("endSpring %1 %2").arg(row).arg(c)))
                    MarkCell(item, ProblemOf(issues_, key + keys[c], false));
    }
    // The chosen wall's law is under /end_springs/<row>/law/points_mm_kN.
    const int wall = endSprings_->currentRow();
    if (wall >= 0 && wall < int(project_.endSprings.size()))
        MarkLaw(endSpringLaw_, issues_,
                "/end_springs/" + std::to_string(wall) + "/law" + kPointsKey);
}

}  // namespace cwr::ui
