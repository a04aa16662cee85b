// The page 桥梁 of the input panel: the project's title, the picture of the
// bridge, the table of decks (one row per deck; a continuous girder lists its
// spans joined by "+"), and the tabs of the supports and the back walls.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/bridge_view.h"
#include "ui/project_edits.h"
#include "ui/project_form.h"

namespace cwr::ui {
namespace {

using interaction::Deck;
using interaction::Project;

// Each cell is a field of its own for the undo history (typing on in one cell
// merges into one step): a deck cell's number is kDeckField + kPerDeckRow × row
// + column, a support cell's kSupportField + kPerSupportRow × row + column.
constexpr int kDeckField = 1000, kPerDeckRow = 100;
// Examples: deck row 2, column 5 is field 1000 + 200 + 5 = 1205; support row 4, stiffness column 1
// is 50000 + 40 + 1 = 50041. Deck fields stay below the support band while there are fewer than
// 490 deck rows.
constexpr int kSupportField = 50000, kPerSupportRow = 10;

// The same 12-significant-digit 'g' form the support and wall cells use.
QString Number(double v) {
    return QString::number(v, 'g', 12);
}

// A continuous girder of three spans shows as 40+64+40.
QString SpansText(const Deck& d) {
    QStringList spans;
    for (double s : d.spans) spans << Number(s);
    return spans.join(QLatin1Char('+'));
}

// Splits on '+' and reads each part. The first part that does not read makes the whole text
// unreadable, and the partly filled vector is left for the caller to discard.
bool ReadSpans(const QString& text, std::vector<double>& spans) {
    spans.clear();
    for (const QString& part : text.split(QLatin1Char('+'))) {
        double v = 0;
        if (!ReadNumber(part, v)) return false;
        spans.push_back(v);
    }
    return !spans.empty();
}

QString BearingsText(const Deck& d) {
    QStringList kinds;
    for (bool fixed : d.fixed) kinds << (fixed ? QStringLiteral("固") : QStringLiteral("活"));
    return kinds.join(QLatin1Char('-'));
}

// "固-活-活": one bearing per line, fixed (固) or movable (活).
bool ReadBearings(const QString& text, std::vector<bool>& fixed) {
    // Any run of '-', ',' or whitespace separates bearings, and empty parts are skipped, so 固, 活 活
    // reads as three bearings; 固定 and 活动 are accepted as well. A text with no parts gives an empty
    // list and reads as false.
    fixed.clear();
    for (QString part :
         text.split(QRegularExpression(QStringLiteral("[-,\\s]+")), Qt::SkipEmptyParts)) {
        if (part == QStringLiteral("固") || part == QStringLiteral("固定"))
            fixed.push_back(true);
        else if (part == QStringLiteral("活") || part == QStringLiteral("活动"))
            fixed.push_back(false);
        else
            return false;
    }
    return !fixed.empty();
}

// A deck column holding one number of the deck in the file's unit.
template <typename Get>
std::function<bool(Project&, int, const QString&)> SetNumber(Get member,
                                                             const interaction::FieldRule& rule) {
    // member returns a reference into the deck, so the lambda writes the value converted from the
    // file's unit to SI. Text that does not read leaves the deck unchanged and returns false.
    return [member, rule](Project& p, int i, const QString& text) {
        double v = 0;
        if (!ReadNumber(text, v)) return false;
        member(p.decks[size_t(i)]) = rule.ToSi(v);
        return true;
    };
}

}  // namespace

// Builds the title field, then a vertical splitter holding the bridge picture, the deck table with
// its buttons, and the tabs of supports and back walls.
QWidget* ProjectForm::BuildBridgePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("工程名称")));
    auto* title = new QLineEdit;
    title->setObjectName(QStringLiteral("projectTitle"));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    // The title's index in fields_ is taken before the push, so it names this entry; the lambda
    // below passes it to FieldTyped.
    const int titleIndex = int(fields_.size());
    fields_.push_back({title, "/title", QStringLiteral("工程名称"),
                       [](const Project& p) { return QString::fromStdString(p.title); },
                       [](Project& p, const QString& text) {
                           p.title = text.toStdString();
                           return true;
                       }});
    // textEdited fires only on typing, not on setText, so showing the title is not counted as an
    // edit.
    connect(title, &QLineEdit::textEdited, this, [this, titleIndex] { FieldTyped(titleIndex); });

    bridgeView_ = new BridgeView;
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(bridgeView_);

    // Column indexes matter: index 2 is the bearings column whose message DeckCellChanged picks,
    // and each index feeds the deck cell's field number. The getters show file units; the setters
    // write into the project copy for deck i.
    columns_ = {
        {QStringLiteral("名称"), "/name",
         [](const Deck& d) { return QString::fromStdString(d.name); },
         [](Project& p, int i, const QString& t) {
             p.decks[size_t(i)].name = t.toStdString();
             return true;
         }},
        {QStringLiteral("跨度 (m)"), "/spans_m", SpansText,
         [](Project& p, int i, const QString& t) {
             std::vector<double> spans;
             if (!ReadSpans(t, spans)) return false;
             // Spans go through SetSpans rather than a plain assignment.
             SetSpans(p, i, spans);
             return true;
         }},
        {QStringLiteral("支座 (固/活)"), "/bearings", BearingsText,
         [](Project& p, int i, const QString& t) {
             std::vector<bool> fixed;
             if (!ReadBearings(t, fixed)) return false;
             // The bearing list replaces the deck's as read; its count is not compared with the
             // spans here.
             p.decks[size_t(i)].fixed = fixed;
             return true;
         }},
        {QStringLiteral("左悬出 (m)"), "/overhangs_m/0",
         [](const Deck& d) { return Number(d.overhangLeft); },
         SetNumber([](Deck& d) -> double& { return d.overhangLeft; },
                   interaction::rule::kOverhang)},
        {QStringLiteral("右悬出 (m)"), "/overhangs_m/1",
         [](const Deck& d) { return Number(d.overhangRight); },
         SetNumber([](Deck& d) -> double& { return d.overhangRight; },
                   interaction::rule::kOverhang)},
    };
    // Each number of a deck as its row of the field table names it.
    for (const auto& row : interaction::DeckFields()) {
        // member is a pointer to a double member of Deck. The rule is copied into both lambdas,
        // which convert to file units for showing and back to SI when setting.
        const auto member = row.number;
        const interaction::FieldRule rule = row.rule;
        columns_.push_back(
            {QString::fromUtf8(rule.label) + QStringLiteral(" (") + QString::fromUtf8(rule.unit) +
                 QLatin1Char(')'),
             std::string("/") + rule.key,
             [member, rule](const Deck& d) { return Number(rule.ToFile(d.*member)); },
             [member, rule](Project& p, int i, const QString& text) {
                 double v = 0;
                 if (!ReadNumber(text, v)) return false;
                 p.decks[size_t(i)].*member = rule.ToSi(v);
                 return true;
             }});
    }
    // One column per entry of columns_, with headers in the same order.
    decks_ = new QTableWidget(0, int(columns_.size()));
    decks_->setObjectName(QStringLiteral("deckTable"));
    QStringList headers;
    for (const auto& c : columns_) headers << c.header;
    decks_->setHorizontalHeaderLabels(headers);
    decks_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(decks_, &QTableWidget::itemChanged, this, &ProjectForm::DeckCellChanged);

    auto* deckBox = new QWidget;
    auto* deckLayout = new QVBoxLayout(deckBox);
    deckLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("梁")), 1);
    decks_->setToolTip(
        QStringLiteral("每行一联梁; 连续梁的跨度用 + 连接 (40+64+40), "
                       "支座每条支座线一个: 固 或 活, 以 - 分隔 (固-活)"));
    // k is the action ChangeDecks receives: 0 adds, 1 removes, 2 duplicates. The remove button is
    // kept so ShowTables can disable it.
    const char* names[] = {"addDeck", "removeDeck", "duplicateDeck"};
    const QString captions[] = {QStringLiteral("添加"), QStringLiteral("删除"),
                                QStringLiteral("复制")};
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(captions[k]);
        b->setObjectName(QString::fromLatin1(names[k]));
        connect(b, &QPushButton::clicked, this, [this, k] { ChangeDecks(k); });
        buttons->addWidget(b);
        if (k == 1) removeDeck_ = b;
    }
    deckLayout->addLayout(buttons);
    deckLayout->addWidget(decks_);
    split->addWidget(deckBox);

    supportTabs_ = new QTabWidget;
    supportTabs_->setObjectName(QStringLiteral("supportTabs"));
    supportTabs_->addTab(BuildSupportsTab(), QStringLiteral("墩台"));
    supportTabs_->addTab(BuildEndSpringsTab(), QStringLiteral("桥台背墙"));
    split->addWidget(supportTabs_);
    // The picture, the deck table and the tabs share the height in the ratio 2 : 3 : 4.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 4);
    layout->addWidget(split, 1);
    return page;
}

// Redraws both tables, and the views that depend on them, from project_. Both tables' signals are
// blocked so that filling cells is not taken as edits.
void ProjectForm::ShowTables() {
    const QSignalBlocker blockDecks(decks_), blockSupports(supports_);
    const Project& p = project_;
    decks_->setRowCount(int(p.decks.size()));
    for (int row = 0; row < int(p.decks.size()); ++row)
        for (int c = 0; c < int(columns_.size()); ++c) {
            const QString text = columns_[size_t(c)].get(p.decks[size_t(row)]);
            QTableWidgetItem* item = decks_->item(row, c);
            if (!item) decks_->setItem(row, c, item = new QTableWidgetItem);
            item->setText(text);
            // The cell now shows the project's value, so its unreadable entry is removed.
            unreadable_.remove(QStringLiteral("deck %1 %2").arg(row).arg(c));
        }
    supports_->setRowCount(int(p.supports.size()));
    for (int row = 0; row < int(p.supports.size()); ++row) {
        const auto& s = p.supports[size_t(row)];
        // The stiffness cell shows 曲线 when a law exists, otherwise 刚性 for stiffness 0, otherwise
        // the number in the file's unit.
        const QString texts[] = {
            QString::fromStdString(s.name),
            !s.law.slip.empty() ? QStringLiteral("曲线")
            : s.stiffness == 0  ? QStringLiteral("刚性")
                                : Number(interaction::rule::kSupportStiffness.ToFile(s.stiffness))};
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = supports_->item(row, c);
            if (!item) supports_->setItem(row, c, item = new QTableWidgetItem);
            item->setText(texts[c]);
        }
        unreadable_.remove(QStringLiteral("support %1").arg(row));
    }
    // At least one deck must stay; ChangeDecks also refuses to remove the last deck.
    removeDeck_->setEnabled(p.decks.size() > 1);
    // The law editors and the wall table are updated after the row counts are set, because they
    // read the current rows.
    ShowSupportLaw();
    ShowEndSprings();
    bridgeView_->SetProject(p);
}

void ProjectForm::MarkCell(QTableWidgetItem* item, const QString& problem) {
    // A mark is no edit of the cell.
    const QSignalBlocker block(item->tableWidget());
    // A problem paints the cell light red and shows the problem as its tooltip; an empty problem
    // clears both.
    item->setBackground(problem.isEmpty() ? QBrush() : QBrush(QColor(255, 200, 200)));
    item->setToolTip(problem);
}

// Reads the edited deck cell into a copy through its column's setter. On failure the cell is
// marked and recorded as unreadable, and nothing is emitted.
void ProjectForm::DeckCellChanged(QTableWidgetItem* item) {
    if (showing_) return;
    const int row = item->row(), c = item->column();
    if (row < 0 || row >= int(project_.decks.size())) return;
    const Column& column = columns_[size_t(c)];
    Project next = project_;
    const QString where = QStringLiteral("deck %1 %2").arg(row).arg(c);
    const QString label = QStringLiteral("第%1行 %2").arg(row + 1).arg(column.header);
    // The setter works on the copy, so text that does not read leaves project_ as it was.
    if (!column.set(next, row, item->text())) {
        SetUnreadable(where, label, true);
        MarkCell(item, c == 2 ? QStringLiteral("每条支座线一个: 固 或 活, 以 - 分隔")
                              : QStringLiteral("不是数值"));
        return;
    }
    SetUnreadable(where, label, false);
    Emit(next, label, kDeckField + kPerDeckRow * row + c);
}

// Column 0 renames the support. Column 1 reads 刚性 or rigid, a number in kN/mm, or 曲线 or law, with
// the English words matched case-insensitively.
void ProjectForm::SupportCellChanged(QTableWidgetItem* item) {
    if (showing_) return;
    const int row = item->row();
    if (row < 0 || row >= int(project_.supports.size())) return;
    Project next = project_;
    auto& s = next.supports[size_t(row)];
    const QString where = QStringLiteral("support %1").arg(row);
    // Built before column 0 renames the copy, so the label names the support as it was.
    const QString label = QStringLiteral("墩台 %1").arg(QString::fromStdString(s.name));
    if (item->column() == 0) {
        s.name = item->text().toStdString();
    } else {
        double k = 0;
        const QString text = item->text().trimmed();
        if (text == QStringLiteral("刚性") ||
            text.compare(QStringLiteral("rigid"), Qt::CaseInsensitive) == 0) {
            // Rigid and linear both drop any law the support had.
            s.stiffness = 0;
            s.law = {};
        } else if (ReadNumber(text, k)) {
            s.stiffness = interaction::rule::kSupportStiffness.ToSi(k);
            s.law = {};
        } else if (text == QStringLiteral("曲线") ||
                   text.compare(QStringLiteral("law"), Qt::CaseInsensitive) == 0) {
            // A law stays as it is (no edit, unless the cell held text that did
            // not read); a rigid or linear support takes a law that starts at
            // its stiffness.
            const bool wasUnreadable = unreadable_.contains(where);
            // wasUnreadable was read before this clears the entry, so the test below still sees
            // it.
            SetUnreadable(where, label, false);
            // A support that already has a law, and whose cell read before, is unchanged: the
            // tables are redrawn so a typed law shows as 曲线 again, and no undo step is made.
            if (!s.law.slip.empty() && !wasUnreadable) return ShowTables();
            if (s.law.slip.empty()) {
                SetSupportLaw(s, NewSupportLaw(s.stiffness));
                s.lawMemory = true;
            }
        } else {
            SetUnreadable(where, label, true);
            MarkCell(item, QStringLiteral("应为数值 (kN/mm)、刚性 或 曲线"));
            return;
        }
    }
    SetUnreadable(where, label, false);
    // The field number follows row and column; for example, row 4, column 0 gives 50040.
    Emit(next, label + QStringLiteral(" 刚度"),
         kSupportField + kPerSupportRow * row + item->column());
}

// Works on the current deck row, or on the last deck when none is chosen.
void ProjectForm::ChangeDecks(int action) {
    Project next = project_;
    const int row = decks_->currentRow() >= 0 ? decks_->currentRow() : int(next.decks.size()) - 1;
    QString what;
    if (action == 0) {
        // Example: after a last deck of 40+64+40, the new deck has one 40 m span and bearings 固-活.
        // A last deck with no spans would give a 32 m span.
        Deck d = next.decks.back();
        d.spans = {d.spans.empty() ? 32.0 : d.spans.back()};
        d.fixed = {true, false};
        d.name = NewDeckName(next);
        InsertDeck(next, int(next.decks.size()), d);
        what = QStringLiteral("添加梁");
    } else if (action == 1) {
        // The last remaining deck is never removed.
        if (next.decks.size() <= 1) return;
        RemoveDeck(next, row);
        what = QStringLiteral("删除梁");
    } else {
        // The copy goes right after its original, with a name from CopyDeckName.
        Deck d = next.decks[size_t(row)];
        d.name = CopyDeckName(next, d.name);
        InsertDeck(next, row + 1, d);
        what = QStringLiteral("复制梁");
    }
    Emit(next, what, -1);
}

}  // namespace cwr::ui
