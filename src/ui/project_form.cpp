/*
 * A tabbed editor for an interaction project in which each text box is a Field: an issue key, a
 * getter formatting the project's value in the file's unit, and a setter parsing text back into
 * SI. Typing never changes project_ itself: FieldTyped runs the setter on a copy and emits edited,
 * and the project returns through Show, which refills the boxes and runs the refreshers for
 * combos, enabled states and plots. Track-page boxes read and write the track in track_.
 * MarkIssues colours boxes and cells named by issue keys, and unreadable_ tracks boxes whose text
 * is no number.
 */
#include "ui/project_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "interaction/analysis/checks.h"
#include "interaction/io/messages.h"
#include "interaction/io/project_file.h"
#include "interaction/model/limit_profiles.h"
#include "interaction/model/train_models.h"
#include "ui/law_plot.h"
#include "ui/project_edits.h"
#include "ui/track_edits.h"

namespace cwr::ui {
namespace {

using interaction::Project;
using interaction::ResistanceLaw;

const QString kInvalidStyle = QStringLiteral("QLineEdit { border: 2px solid red; }");

// Twelve significant digits, so float noise such as 0.30000000000000004 shows as 0.3 while typed
// values keep their digits.
QString Number(double v) {
    return QString::number(v, 'g', 12);
}

// A page that scrolls when the panel is made small.
QWidget* Scrolling(QWidget* content) {
    // Resizable, so the content fills a large panel and scrolls only when the panel is smaller
    // than it.
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// "0.5, 10; 2, 20": slip (mm), resistance (kN/m) pairs, as the file's table law.
bool ReadTable(const QString& text, ResistanceLaw& law) {
    ResistanceLaw out;
    // Empty pieces are skipped; every other ';' piece must be exactly two numbers, and one bad
    // piece refuses the whole text and leaves law untouched, so a half-typed table never reaches
    // the project.
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        double u = 0, r = 0;
        if (xy.size() != 2 || !ReadNumber(xy[0], u) || !ReadNumber(xy[1], r)) return false;
        // Converted from the file's units to SI, as the file reader does.
        out.slip.push_back(interaction::rule::kTablePointSlip.ToSi(u));
        out.force.push_back(interaction::rule::kTablePointResistance.ToSi(r));
    }
    // Text with no points is refused rather than read as an empty law, which would mean the
    // left-out kind.
    if (out.slip.empty()) return false;
    out.table = true;  // a table of one point stays a table
    law = out;
    return true;
}

// The reverse of ReadTable, in the same units and separators, so the text it gives reads back to
// the same points.
QString TableText(const ResistanceLaw& law) {
    QStringList pairs;
    for (size_t i = 0; i < law.slip.size(); ++i)
        pairs << Number(interaction::rule::kTablePointSlip.ToFile(law.slip[i])) + ", " +
                     Number(interaction::rule::kTablePointResistance.ToFile(law.force[i]));
    return pairs.join(QStringLiteral("; "));
}

// Combo items in kind order; the third entry is only added for an optional law, worded by that
// law's caller.
const char* const kLawKinds[] = {"双线性", "折线表", "同无载"};
constexpr int kBilinearKind = 0, kTableKind = 1, kSameAsUnloadedKind = 2;
// A law chosen anew starts from the usual ballasted track's values.
constexpr double kNewPlastic = kUsualUnloadedResistance;
constexpr double kNewU0 = kUsualSlip;

// A bilinear law is held as one non-table point: its slip u0 and its plastic resistance.
bool IsBilinear(const ResistanceLaw& l) {
    return !l.table && l.slip.size() == 1;
}

int KindOf(const ResistanceLaw& l) {
    // No points means the law is left out; a one-point table stays a table because of its flag.
    return l.slip.empty() ? kSameAsUnloadedKind : IsBilinear(l) ? kBilinearKind : kTableKind;
}

// Winter's loaded law stands only beside winter's unloaded one (the file
// holds both under the same winter object).
void ClearOrphanedWinterLaws(interaction::TrackLaws& t) {
    // Runs after every kind change, so leaving a winter unloaded law out drops its loaded one too.
    if (t.winterBridgeUnloaded.slip.empty()) t.winterBridgeLoaded = {};
    if (t.winterEmbankmentUnloaded.slip.empty()) t.winterEmbankmentLoaded = {};
}

}  // namespace

bool ReadNumber(const QString& text, double& value) {
    bool ok = false;
    // The C locale reads '.' as the decimal point whatever the system's locale; spaces are
    // trimmed, inf and nan refused, and value is left alone on failure.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

ProjectForm::ProjectForm(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("projectForm"));
    // The bridge page goes in as it is, the other three inside a scroll area.
    addTab(BuildBridgePage(), QStringLiteral("桥梁"));
    addTab(Scrolling(BuildTrackPage()), QStringLiteral("线路"));
    addTab(Scrolling(BuildLoadsPage()), QStringLiteral("荷载"));
    addTab(Scrolling(BuildLimitsPage()), QStringLiteral("限值"));
}

QLineEdit* ProjectForm::AddField(QFormLayout* form, const char* name, const QString& label,
                                 const QString& unit, const std::string& key, Getter get,
                                 Setter set, const QString& rowLabel) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    auto* unitLabel = new QLabel(unit);
    unitLabel->setMinimumWidth(48);
    row->addWidget(unitLabel);
    // rowLabel only changes the caption in the form; label stays the name used in messages and
    // undo text.
    form->addRow(rowLabel.isEmpty() ? label : rowLabel, row);
    // The handler captures this index into fields_, so fields_ may only grow; reordering or
    // removing entries would point handlers at other boxes.
    const int index = int(fields_.size());
    fields_.push_back({box, key, label, std::move(get), std::move(set)});
    connect(box, &QLineEdit::textEdited, this, [this, index] { FieldTyped(index); });
    return box;
}

QLineEdit* ProjectForm::AddNumber(QFormLayout* form, const interaction::FieldRule& rule,
                                  const std::string& key, std::function<double&(Project&)> ref) {
    // The box holds the file's unit; the project holds SI, converted as the file reader does.
    QLineEdit* box = AddField(
        form, rule.widget, QString::fromUtf8(rule.label), QString::fromUtf8(rule.unit), key,
        [ref, rule](const Project& p) {
            // ref needs a non-const project, so the getter reads through a copy.
            Project copy = p;
            return Number(rule.ToFile(ref(copy)));
        },
        [ref, rule](Project& p, const QString& text) {
            double v = 0;
            if (!ReadNumber(text, v)) return false;
            ref(p) = rule.ToSi(v);
            return true;
        });
    // The rule's own tooltip when it has one, else the wording of the expected value; kept in tip
    // so MarkIssues can restore it.
    fields_.back().tip = QString::fromStdString(
        *rule.tooltip ? rule.tooltip : interaction::ChineseExpected(rule.expected));
    box->setToolTip(fields_.back().tip);
    return box;
}

// The rail break falls by the winter rail temperature unless the engineer
// gave it a drop of its own: while the two are equal, a new winter rail
// temperature moves the rail break's with it.
void ProjectForm::FollowWinterRailTemperature() {
    for (Field& f : fields_) {
        // The follows flag makes each call after an AddNumbers wrap the winter box's setter only
        // once.
        if (f.key != "/loads/rail_temperature_K/winter" || f.follows) continue;
        f.follows = true;
        const Setter set = f.set;
        f.set = [set](Project& p, const QString& text) {
            const double before = p.loads.railTempWinter;
            if (!set(p, text)) return false;
            // Compared with the value before the edit: winter 253 and rail break 253, typing 250
            // sets both to 250; a rail break of 240 stays 240.
            if (p.loads.railBreakTemp == before) p.loads.railBreakTemp = p.loads.railTempWinter;
            return true;
        };
    }
}

template <class T>
void ProjectForm::AddNumbers(QFormLayout* form, const interaction::FieldTable<T>& table,
                             const std::string& prefix, T& (*part)(Project&),
                             bool (*keep)(const interaction::FieldRule&)) {
    for (const auto& row : table) {
        // Rows without a widget name or a number member get no box; keep, when given, filters the
        // rest.
        if (!*row.rule.widget || !row.number || (keep && !keep(row.rule))) continue;
        const auto member = row.number;
        AddNumber(form, row.rule, prefix + "/" + row.rule.key,
                  [part, member](Project& p) -> double& { return part(p).*member; });
    }
    FollowWinterRailTemperature();
}

// The 荷载 page (loads_page.cpp) adds the boxes of these two tables.
template void ProjectForm::AddNumbers<interaction::Loads>(
    QFormLayout*, const interaction::FieldTable<interaction::Loads>&, const std::string&,
    interaction::Loads& (*)(Project&), bool (*)(const interaction::FieldRule&));
template void ProjectForm::AddNumbers<interaction::AnalysisSettings>(
    QFormLayout*, const interaction::FieldTable<interaction::AnalysisSettings>&, const std::string&,
    interaction::AnalysisSettings& (*)(Project&), bool (*)(const interaction::FieldRule&));

void ProjectForm::FieldTyped(int index) {
    const Field& f = fields_[size_t(index)];
    // The setter works on a copy; project_ changes only when the edit comes back through Show.
    Project next = project_;
    const bool read = f.set(next, f.box->text());
    // Recorded before the early return, so a box whose text reads again leaves unreadable_.
    SetUnreadable(f.box->objectName(), f.label, !read);
    if (!read) {
        // MarkIssues skips boxes in unreadable_, so this red border and tip stay while the text
        // does not read.
        f.box->setStyleSheet(kInvalidStyle);
        f.box->setToolTip(QStringLiteral("不是数值"));
        return;
    }
    // Remembered so that Show, answering this very edit, leaves this box's text and cursor alone.
    typingField_ = index;
    // Typing on in the same box merges into one undo step, on the same track only.
    Emit(next, f.label, index + int(fields_.size()) * track_);
}

void ProjectForm::Emit(const Project& next, const QString& what, int field) {
    // An edit from a button or list shows every box anew, the one typed in last too.
    if (field < 0) typingField_ = -1;
    emit edited(next, what, field);
}

void ProjectForm::SetUnreadable(const QString& where, const QString& label, bool bad) {
    if (bad) {
        // Keyed by box name, so a box typed wrong again keeps one entry, holding the latest
        // message.
        unreadable_[where] = label + QStringLiteral(": 不是数值");
        emit unreadable(unreadable_[where]);
    } else {
        unreadable_.remove(where);
    }
}

void ProjectForm::ShowAnotherRow(const std::function<void()>& show) {
    // readableAgain fires only when showing the row cleared at least one unreadable entry.
    const int unreadable = int(unreadable_.size());
    show();
    if (int(unreadable_.size()) < unreadable) emit readableAgain();
}

QString ProjectForm::Unreadable() const {
    // One of the current messages, or an empty string while every box reads.
    return unreadable_.isEmpty() ? QString() : unreadable_.first();
}

void ProjectForm::Show(const Project& project, bool fromTyping) {
    project_ = project;
    // Holds the chosen track within 0 to the track count minus one, so track boxes read a track
    // the project has.
    track_ = std::clamp(track_, 0, interaction::TrackCount(project) - 1);
    // Set while boxes, refreshers and tables are filled from project_, and cleared at the end.
    showing_ = true;
    for (size_t i = 0; i < fields_.size(); ++i) {
        Field& f = fields_[i];
        if (fromTyping && int(i) == typingField_) continue;
        const QString text = f.get(project);
        // Text is set only when it differs, so an unchanged box keeps its cursor.
        if (f.box->text() != text) f.box->setText(text);
        // What a box shows from the project reads.
        unreadable_.remove(f.box->objectName());
    }
    if (!fromTyping) typingField_ = -1;
    for (const auto& refresh : refreshers_) refresh();
    ShowTables();
    showing_ = false;
}

void ProjectForm::MarkIssues(const std::vector<interaction::ProjectIssue>& issues) {
    auto problemOf = [&](const std::string& key) {
        // Matches an issue whose key equals the field's key or continues it after a '/': key
        // "/a/b" takes "/a/b" and "/a/b/c" but not "/a/bc". An empty key never matches, and the
        // first matching issue wins.
        for (const auto& issue : issues)
            if (!key.empty() && issue.key.compare(0, key.size(), key) == 0 &&
                (issue.key.size() == key.size() || issue.key[key.size()] == '/'))
                return QStringLiteral("应为 ") +
                       QString::fromStdString(interaction::ChineseExpected(issue.expected));
        return QString();
    };
    for (const Field& f : fields_) {
        // A box whose text does not read keeps its own red border and not-a-number tip.
        if (unreadable_.contains(f.box->objectName())) continue;
        const QString problem = problemOf(f.key);
        f.box->setStyleSheet(problem.isEmpty() ? QString() : kInvalidStyle);
        // A box with no issue gets back its usual tooltip.
        f.box->setToolTip(problem.isEmpty() ? f.tip : problem);
    }
    // Deck cells are keyed by row with the column's key appended; support rows by row alone,
    // marked in column 1.
    for (int row = 0; row < decks_->rowCount(); ++row)
        for (int c = 0; c < decks_->columnCount(); ++c)
            if (QTableWidgetItem* item = decks_->item(row, c))
                MarkCell(item,
                         problemOf("/decks/" + std::to_string(row) + columns_[size_t(c)].key));
    for (int row = 0; row < supports_->rowCount(); ++row)
        if (QTableWidgetItem* item = supports_->item(row, 1))
            MarkCell(item, problemOf("/supports/" + std::to_string(row)));
    // Kept for MarkLaws and MarkTracks, which run right after.
    issues_ = issues;
    MarkLaws();
    MarkTracks();
}

QString ProjectForm::LabelOf(const std::string& key) const {
    // Track and train keys go to their own labellers before any field is matched.
    if (key.rfind("/tracks/", 0) == 0) return TrackLabelOf(key);
    if (key.rfind("/loads/trains/", 0) == 0) return TrainLabelOf(key);
    for (const Field& f : fields_)
        if (!f.key.empty() && key.compare(0, f.key.size(), f.key) == 0) return f.label;
    if (key.rfind("/decks/", 0) == 0) {
        // 7 is the length of "/decks/": the row number starts there, and the next '/' begins the
        // part compared with each column's key; row 2 with a matching column gives "第3行" and that
        // column's header.
        const size_t slash = key.find('/', 7);
        const int row = std::atoi(key.c_str() + 7);
        for (const Column& c : columns_)
            if (slash != std::string::npos && !c.key.empty() &&
                key.compare(slash, c.key.size(), c.key) == 0)
                return QStringLiteral("第%1行 %2").arg(row + 1).arg(c.header);
        return QStringLiteral("第%1行").arg(row + 1);
    }
    // 10 and 13 are the lengths of "/supports/" and "/end_springs/"; rows are shown counted from
    // 1.
    if (key.rfind("/supports/", 0) == 0)
        return QStringLiteral("支座第%1行 刚度%2")
            .arg(std::atoi(key.c_str() + 10) + 1)
            .arg(key.find("/points_mm_kN") != std::string::npos ? QStringLiteral("曲线")
                                                                : QString());
    if (key.rfind("/end_springs/", 0) == 0) {
        const QString row = QStringLiteral("背墙第%1行 ").arg(std::atoi(key.c_str() + 13) + 1);
        for (const auto& f : interaction::EndSpringFields())
            if (key.find(std::string("/") + f.rule.key) != std::string::npos)
                return row + QString::fromUtf8(f.rule.label);
        return row + QStringLiteral("曲线");
    }
    // Any other key is shown as it is.
    return QString::fromStdString(key);
}

QWidget* ProjectForm::BuildTrackPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Every box but the embankments' and the joint gap's shows the chosen track.
    BuildTrackList(form);
    // Getters and setters read track_ when they run, so once the track changes, Show fills these
    // boxes from the new one; trackFields_ lists them by field index and key.
    const auto trackNumbers = [this, form](const auto& table, const std::string& sub, auto part) {
        for (const auto& row : table) {
            if (!*row.rule.widget || !row.number) continue;
            const auto member = row.number;
            AddNumber(
                form, row.rule, sub + "/" + row.rule.key,
                [this, part, member](Project& p) -> double& { return part(p, track_).*member; });
            trackFields_.push_back({fields_.size() - 1, sub + "/" + row.rule.key});
        }
    };
    trackNumbers(interaction::RailFields(), "/rail",
                 [](Project& p, int t) -> interaction::RailSection& { return RailOf(p, t); });
    trackNumbers(interaction::SeatSpringFields(), "/track/seat_springs",
                 [](Project& p, int t) -> interaction::SeatSprings& { return LawsOf(p, t).seats; });
    AddNumbers<Project>(form, interaction::ProjectFields(), "",
                        [](Project& p) -> Project& { return p; });
    // Comma-separated positions in metres; empty text gives no devices, and one unreadable piece
    // refuses the whole text.
    AddField(
        form, "expansionDevices", QStringLiteral("钢轨伸缩调节器位置"),
        QStringLiteral("m, 逗号分隔"), "/expansion_devices_m",
        [this](const Project& p) {
            QStringList xs;
            for (double x : DevicesOf(p, track_)) xs << Number(x);
            return xs.join(QStringLiteral(", "));
        },
        [this](Project& p, const QString& text) {
            std::vector<double> xs;
            for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                double x = 0;
                if (!ReadNumber(part, x)) return false;
                xs.push_back(x);
            }
            DevicesOf(p, track_) = xs;
            return true;
        });
    trackFields_.push_back({fields_.size() - 1, "/expansion_devices_m"});
    using interaction::TrackLaws;
    // Only the loaded and winter laws take a third kind; left out, each falls back to the law
    // named by from.
    BuildLaw(form, QStringLiteral("桥上线路阻力(无载)"), "/track/bridge/unloaded",
             &TrackLaws::bridgeUnloaded, nullptr, nullptr);
    BuildLaw(form, QStringLiteral("桥上线路阻力(有载)"), "/track/bridge/loaded",
             &TrackLaws::bridgeLoaded, &TrackLaws::bridgeUnloaded, "同无载");
    BuildLaw(form, QStringLiteral("路基线路阻力(无载)"), "/track/embankment/unloaded",
             &TrackLaws::embankmentUnloaded, nullptr, nullptr);
    BuildLaw(form, QStringLiteral("路基线路阻力(有载)"), "/track/embankment/loaded",
             &TrackLaws::embankmentLoaded, &TrackLaws::embankmentUnloaded, "同无载");
    // Winter's own laws (frozen ballast, cold fastenings), each optional: left
    // out, winter and the rail break run with the laws above.
    BuildLaw(form, QStringLiteral("冬季桥上线路阻力(无载)"), "/track/winter/bridge/unloaded",
             &TrackLaws::winterBridgeUnloaded, &TrackLaws::bridgeUnloaded, "同全年");
    BuildLaw(form, QStringLiteral("冬季桥上线路阻力(有载)"), "/track/winter/bridge/loaded",
             &TrackLaws::winterBridgeLoaded, &TrackLaws::winterBridgeUnloaded, "同冬季无载");
    BuildLaw(form, QStringLiteral("冬季路基线路阻力(无载)"), "/track/winter/embankment/unloaded",
             &TrackLaws::winterEmbankmentUnloaded, &TrackLaws::embankmentUnloaded, "同全年");
    BuildLaw(form, QStringLiteral("冬季路基线路阻力(有载)"), "/track/winter/embankment/loaded",
             &TrackLaws::winterEmbankmentLoaded, &TrackLaws::winterEmbankmentUnloaded,
             "同冬季无载");
    return page;
}

// One resistance law: its kind, the bilinear law's two numbers or the table's
// points, and a plot of it. An optional law (none: what stands in for it when
// left out) starts, when chosen, from the values of `from`.
void ProjectForm::BuildLaw(QFormLayout* outer, const QString& caption, const std::string& key,
                           ResistanceLaw interaction::TrackLaws::*law,
                           ResistanceLaw interaction::TrackLaws::*from, const char* none) {
    auto* group = new QGroupBox(caption);
    auto* form = new QFormLayout(group);
    // Drops "/track/" (7 characters) and turns slashes into underscores:
    // "/track/winter/bridge/loaded" gives "winter_bridge_loaded", the stem of each widget name
    // here.
    const QString base =
        QString::fromStdString(key).mid(7).replace(QLatin1Char('/'), QLatin1Char('_'));
    auto* kind = new QComboBox;
    kind->setObjectName(base + QStringLiteral("_kind"));
    for (int k = 0; k < 2; ++k) kind->addItem(QString::fromUtf8(kLawKinds[k]));
    if (none) kind->addItem(QString::fromUtf8(none));
    form->addRow(QStringLiteral("类型"), kind);
    const std::string nameBase = base.toStdString();
    // Finds the chosen track's law anew in whichever project the setter is given.
    auto bilinear = [this, law](Project& p) -> ResistanceLaw& { return LawsOf(p, track_).*law; };
    using interaction::rule::kPlastic;
    using interaction::rule::kU0;
    QLineEdit* plastic = AddField(
        form, (nameBase + "_plastic").c_str(), caption + QStringLiteral(" ") + kPlastic.label,
        QString::fromUtf8(kPlastic.unit), key + "/" + kPlastic.key,
        [this, law](const Project& p) {
            const auto& l = LawsOf(p, track_).*law;
            // Empty unless the law is bilinear; the refresher disables the box then.
            return IsBilinear(l) ? Number(kPlastic.ToFile(l.force[0])) : QString();
        },
        [bilinear](Project& p, const QString& text) {
            double v = 0;
            if (!ReadNumber(text, v)) return false;
            ResistanceLaw& l = bilinear(p);
            // Rebuilds the law with the new plastic resistance and its present u0, or the usual
            // slip when it is not bilinear.
            l = interaction::MakeBilinearLaw(kPlastic.ToSi(v), IsBilinear(l) ? l.slip[0] : kNewU0);
            return true;
        },
        QString::fromUtf8(kPlastic.label));
    QLineEdit* u0 = AddField(
        form, (nameBase + "_u0").c_str(), caption + QStringLiteral(" ") + kU0.label,
        QString::fromUtf8(kU0.unit), key + "/" + kU0.key,
        [this, law](const Project& p) {
            const auto& l = LawsOf(p, track_).*law;
            return IsBilinear(l) ? Number(kU0.ToFile(l.slip[0])) : QString();
        },
        [bilinear](Project& p, const QString& text) {
            double v = 0;
            if (!ReadNumber(text, v)) return false;
            ResistanceLaw& l = bilinear(p);
            // The same for u0: the present plastic resistance stays, or the usual one is taken.
            l = interaction::MakeBilinearLaw(IsBilinear(l) ? l.force[0] : kNewPlastic, kU0.ToSi(v));
            return true;
        },
        QString::fromUtf8(kU0.label));
    QLineEdit* table = AddField(
        form, (nameBase + "_table").c_str(), caption + QStringLiteral(" 折线点"),
        QStringLiteral("mm, kN/m; …"), key + "/" + interaction::rule::kTablePointSlip.key,
        [this, law](const Project& p) {
            const auto& l = LawsOf(p, track_).*law;
            return KindOf(l) == kTableKind ? TableText(l) : QString();
        },
        [bilinear](Project& p, const QString& text) { return ReadTable(text, bilinear(p)); },
        QStringLiteral("折线点"));
    // The three boxes just added depend on the chosen track too.
    for (size_t i = fields_.size() - 3; i < fields_.size(); ++i)
        trackFields_.push_back({i, fields_[i].key});
    auto* plot = new LawPlot;
    plot->setObjectName(base + QStringLiteral("_plot"));
    form->addRow(plot);
    outer->addRow(group);
    connect(kind, QOverload<int>::of(&QComboBox::activated), this,
            [this, law, from, caption](int k) {
                Project next = project_;
                interaction::TrackLaws& laws = LawsOf(next, track_);
                ResistanceLaw& l = laws.*law;
                const ResistanceLaw empty;
                const ResistanceLaw& start = from ? laws.*from : empty;
                // Starting values: the law's last force, else from's last force, else the usual
                // unloaded resistance; the slip is the law's first, else the usual one.
                const double f = l.force.empty()
                                     ? (start.force.empty() ? kNewPlastic : start.force.back())
                                     : l.force.back();
                const double u = l.slip.empty() ? kNewU0 : l.slip.front();
                if (k == kBilinearKind) l = interaction::MakeBilinearLaw(f, u);
                // Two table points, half the slip at 60% of the force and then the full point:
                // bilinear 20 kN/m at 2 mm becomes (1 mm, 12 kN/m), (2 mm, 20 kN/m).
                if (k == kTableKind) l = {{u / 2, u}, {0.6 * f, f}, true};
                if (k == kSameAsUnloadedKind) l = {};
                // Leaving a winter unloaded law out drops its loaded one as well.
                ClearOrphanedWinterLaws(laws);
                // -1 marks an edit not typed in a box, so no box is skipped when the project comes
                // back.
                Emit(next, caption + QStringLiteral(" 类型"), -1);
            });
    // The plot's caption for a left-out law, e.g. "同无载阻力".
    const QString note = none ? QString::fromUtf8(none) + QStringLiteral("阻力") : QString();
    refreshers_.push_back([this, law, from, kind, plastic, u0, table, plot, none, note] {
        const interaction::TrackLaws& laws = LawsOf(project_, track_);
        const ResistanceLaw& l = laws.*law;
        // The kind follows the law: a table of one point stays a table while
        // its points are typed, and nothing here changes what was typed.
        const int k = KindOf(l);
        // A required law that is empty shows the bilinear kind, since its combo has no third item.
        kind->setCurrentIndex(none || k != kSameAsUnloadedKind ? k : kBilinearKind);
        plastic->setEnabled(k == kBilinearKind);
        u0->setEnabled(k == kBilinearKind);
        table->setEnabled(k == kTableKind);
        // A winter loaded law needs winter's unloaded law beside it.
        const bool winterLoaded = law == &interaction::TrackLaws::winterBridgeLoaded ||
                                  law == &interaction::TrackLaws::winterEmbankmentLoaded;
        kind->setEnabled(!winterLoaded || !(laws.*from).slip.empty());
        // The plot draws the law, with the note when the law is left out.
        plot->SetLaw(l, note);
    });
}

QWidget* ProjectForm::BuildLimitsPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* profile = new QComboBox;
    profile->setObjectName(QStringLiteral("limitProfile"));
    // Chinese names on the list, the file's profile keys behind them.
    for (const auto& key : interaction::BuiltInLimitProfileKeys())
        profile->addItem(QString::fromStdString(interaction::ChineseLimitName(key)),
                         QString::fromStdString(key));
    profile->addItem(QStringLiteral("自定义"), QStringLiteral("user"));
    form->addRow(QStringLiteral("限值标准"), profile);
    auto* source = new QLabel;
    source->setObjectName(QStringLiteral("limitSource"));
    source->setWordWrap(true);
    form->addRow(QStringLiteral("出处"), source);
    connect(profile, QOverload<int>::of(&QComboBox::activated), this, [this, profile](int k) {
        Project next = project_;
        // A built-in key loads that profile into next.limits; "自定义" keeps the present values and
        // only marks them the engineer's own.
        if (!interaction::BuiltInLimitProfile(profile->itemData(k).toString().toStdString(),
                                              next.limits)) {
            next.limits.name = "user";
            next.limits.source.clear();
        }
        Emit(next, QStringLiteral("限值标准"), -1);
    });
    refreshers_.push_back([this, profile, source] {
        const auto& l = project_.limits;
        const bool standard = interaction::IsBuiltInLimitProfile(l);
        const int index = profile->findData(QString::fromStdString(l.name));
        // When the limits are not a built-in profile, or their name is not listed, the last item,
        // 自定义, shows.
        profile->setCurrentIndex(standard && index >= 0 ? index : profile->count() - 1);
        // A built-in profile's source in Chinese; the engineer's own as typed in the file.
        const std::string own = interaction::ChineseLimitName(l.name) + " " + l.source;
        source->setText(
            QString::fromStdString(standard ? interaction::ChineseLimitSource(l.source) : own)
                .trimmed());
    });
    // Each limit's box converts between the file's unit and SI as AddNumber does, and its setter
    // also leaves a built-in profile.
    for (const auto& row : interaction::LimitFields()) {
        const auto member = row.number;
        const interaction::FieldRule rule = row.rule;
        AddField(
            form, rule.widget, QString::fromUtf8(rule.label), QString::fromUtf8(rule.unit),
            std::string("/limits/") + rule.key,
            [member, rule](const Project& p) { return Number(rule.ToFile(p.limits.*member)); },
            [member, rule](Project& p, const QString& text) {
                double v = 0;
                if (!ReadNumber(text, v)) return false;
                p.limits.*member = rule.ToSi(v);
                // An edited standard profile is the engineer's own from now on.
                interaction::LimitProfile builtIn;
                // Only the name is tested; builtIn is filled and then discarded.
                if (interaction::BuiltInLimitProfile(p.limits.name, builtIn)) {
                    p.limits.name = "user";
                    p.limits.source.clear();
                }
                return true;
            });
    }
    return page;
}

}  // namespace cwr::ui
