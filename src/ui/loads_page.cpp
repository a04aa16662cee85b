// The page 荷载 of the input panel: the temperatures, the trains (a list; the
// boxes below it show the chosen one: its model, factor, length and load
// parts), braking and traction, the analysis settings and the head positions.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>

#include "interaction/model/train_models.h"
#include "ui/project_edits.h"
#include "ui/project_form.h"

namespace cwr::ui {
namespace {

using interaction::Project;
using interaction::TrainLoadPart;
using interaction::TrainModel;

QString Number(double v) {
    return QString::number(v, 'g', 12);
}

// The models the list offers, as the file names them, and as the panel does.
const char* const kModels[] = {"LM71", "SW/0", "ZK", "user"};
const char* const kModelLabels[] = {"LM71", "SW/0", "ZK (中国标准活载)", "自定义"};
constexpr int kModelCount = 4;

int ModelIndex(const std::string& name) {
    for (int k = 0; k < kModelCount; ++k)
        if (name == kModels[k]) return k;
    return kModelCount - 1;
}

// "1  LM71  α=1.33  300 m"
QString TrainLine(const TrainModel& t, const std::string& name, int index) {
    return QStringLiteral("%1  %2  α=%3  %4 m")
        .arg(index + 1)
        .arg(QString::fromStdString(name))
        .arg(Number(t.alpha))
        .arg(Number(t.length));
}

// Load parts in the file's units before the factor: "80@0-146.8" a line load
// in kN/m from one place to another, "250@147.6" a point load in kN, parts
// divided by ";" and places measured back from the head in m.
QString PartsText(const TrainModel& t) {
    QStringList parts;
    for (const TrainLoadPart& p : t.parts) {
        const QString value = Number(p.value / t.alpha / 1e3);
        parts << (p.point ? value + QLatin1Char('@') + Number(p.from)
                          : value + QLatin1Char('@') + Number(p.from) + QLatin1Char('-') +
                                Number(p.to));
    }
    return parts.join(QStringLiteral("; "));
}

bool ReadParts(const QString& text, double alpha, std::vector<TrainLoadPart>& out) {
    std::vector<TrainLoadPart> parts;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList valueAt = item.split(QLatin1Char('@'));
        if (valueAt.size() != 2) return false;
        const QStringList places = valueAt[1].split(QLatin1Char('-'));
        TrainLoadPart part;
        double value = 0;
        if (!ReadNumber(valueAt[0], value) || places.size() > 2 ||
            !ReadNumber(places[0], part.from))
            return false;
        part.point = places.size() == 1;
        if (!part.point && !ReadNumber(places[1], part.to)) return false;
        part.value = value * 1e3 * alpha;
        parts.push_back(part);
    }
    if (parts.empty()) return false;
    out = parts;
    return true;
}

// "1.5, 20": positions in m; empty: none.
bool ReadList(const QString& text, std::vector<double>& out) {
    std::vector<double> xs;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        double x = 0;
        if (!ReadNumber(part, x)) return false;
        xs.push_back(x);
    }
    out = xs;
    return true;
}

QString ListText(const std::vector<double>& xs) {
    QStringList out;
    for (double x : xs) out << Number(x);
    return out.join(QStringLiteral(", "));
}

}  // namespace

QWidget* ProjectForm::BuildLoadsPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The temperatures first, then the trains, then braking and traction.
    const auto temperature = [](const interaction::FieldRule& f) {
        return std::string(f.key).find('/') != std::string::npos;
    };
    const auto force = [](const interaction::FieldRule& f) {
        return std::string(f.key).find('/') == std::string::npos;
    };
    const auto loads = [](Project& p) -> interaction::Loads& { return p.loads; };
    AddNumbers<interaction::Loads>(form, interaction::LoadFields(), "/loads", loads, temperature);
    BuildTrains(form);
    AddNumbers<interaction::Loads>(form, interaction::LoadFields(), "/loads", loads, force);
    AddNumbers<interaction::AnalysisSettings>(
        form, interaction::SettingFields(), "/analysis",
        [](Project& p) -> interaction::AnalysisSettings& { return p.settings; });
    const auto& head = interaction::rule::kHeadPosition;
    AddField(
        form, "trainPositions", QString::fromUtf8(head.label), QStringLiteral("m, 逗号分隔"),
        std::string("/analysis/") + head.key,
        [](const Project& p) { return ListText(p.settings.positions); },
        [](Project& p, const QString& text) { return ReadList(text, p.settings.positions); });
    fields_.back().tip = QStringLiteral("正向行驶的车头位置 x; 空: 全桥逐步移动");
    fields_.back().box->setToolTip(fields_.back().tip);
    fields_.back().box->setPlaceholderText(QStringLiteral("全程"));
    BuildGroups(form);
    return page;
}

// The parts of the analysis to run (analysis.groups), one box each; the last
// one ticked stays ticked, as the file needs at least one.
void ProjectForm::BuildGroups(QFormLayout* form) {
    const struct {
        unsigned bit;
        const char* label;
    } parts[] = {{interaction::kGroupTemperature, "伸缩"}, {interaction::kGroupVertical, "挠曲"},
                 {interaction::kGroupBraking, "制动"},     {interaction::kGroupTraction, "牵引"},
                 {interaction::kGroupCombined, "组合"},    {interaction::kGroupRailBreak, "断轨"}};
    // Three to a row: the page is narrow.
    auto* grid = new QGridLayout;
    std::vector<std::pair<QCheckBox*, unsigned>> boxes;
    for (const auto& part : parts) {
        auto* box = new QCheckBox(QString::fromUtf8(part.label));
        box->setObjectName(QStringLiteral("group_") +
                           QString::fromUtf8(interaction::AnalysisGroupName(part.bit)));
        grid->addWidget(box, int(boxes.size()) / 3, int(boxes.size()) % 3);
        boxes.emplace_back(box, part.bit);
        connect(box, &QCheckBox::clicked, this, [this, bit = part.bit](bool on) {
            Project next = project_;
            next.settings.groups = on ? next.settings.groups | bit : next.settings.groups & ~bit;
            if (next.settings.groups == 0) return Show(project_);
            Emit(next, QStringLiteral("计算内容"), -1);
        });
    }
    grid->setColumnStretch(3, 1);
    form->addRow(QStringLiteral("计算内容"), grid);
    refreshers_.push_back([this, boxes] {
        for (const auto& [box, bit] : boxes) box->setChecked(project_.settings.groups & bit);
    });
}

// The list of trains with its buttons, and the boxes of the chosen train.
void ProjectForm::BuildTrains(QFormLayout* form) {
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("trainList"));
    list->setMaximumHeight(90);
    auto* add = new QPushButton(QStringLiteral("添加列车"));
    add->setObjectName(QStringLiteral("trainAdd"));
    auto* remove = new QPushButton(QStringLiteral("删除列车"));
    remove->setObjectName(QStringLiteral("trainRemove"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout;
    column->addWidget(list);
    column->addLayout(buttons);
    form->addRow(QStringLiteral("列车 (逐列计算)"), column);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_ || row < 0 || row == train_) return;
        train_ = row;
        ShowAnotherRow([this] {
            Show(project_);
            MarkIssues(issues_);  // the boxes now stand for the other train's keys
        });
    });
    connect(add, &QPushButton::clicked, this, [this] {
        Project next = project_;
        next.loads.trains.push_back(interaction::DefaultTrain());
        train_ = int(next.loads.trains.size()) - 1;
        Emit(next, QStringLiteral("添加列车"), -1);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        Project next = project_;
        RemoveTrain(next, train_);
        train_ = std::min(train_, int(next.loads.trains.size()) - 1);
        Emit(next, QStringLiteral("删除列车"), -1);
    });

    auto* model = new QComboBox;
    model->setObjectName(QStringLiteral("trainModel"));
    for (const char* label : kModelLabels) model->addItem(QString::fromUtf8(label));
    form->addRow(QStringLiteral("列车荷载图式"), model);
    connect(model, QOverload<int>::of(&QComboBox::activated), this, [this](int k) {
        Project next = project_;
        TrainModel& t = next.loads.trains[size_t(train_)];
        t = AsModel(t, kModels[k]);
        Emit(next, QStringLiteral("列车荷载图式"), -1);
    });
    // The boxes edit the chosen train (train_ is kept within the list by the refresher).
    const auto chosen = [this](const Project& p) -> const TrainModel& {
        return p.loads.trains[size_t(std::min(train_, int(p.loads.trains.size()) - 1))];
    };
    const auto edit = [this](Project& p) -> TrainModel& {
        return p.loads.trains[size_t(std::min(train_, int(p.loads.trains.size()) - 1))];
    };
    const auto& alphaRow = interaction::FieldOf(interaction::TrainFields(), "alpha").rule;
    const auto& lengthRow = interaction::FieldOf(interaction::TrainFields(), "length_m").rule;
    AddField(
        form, alphaRow.widget, QString::fromUtf8(alphaRow.label), QString::fromUtf8(alphaRow.unit),
        "/loads/train/alpha", [chosen](const Project& p) { return Number(chosen(p).alpha); },
        [edit](Project& p, const QString& text) {
            double a = 0;
            if (!ReadNumber(text, a)) return false;
            TrainModel& t = edit(p);
            if (t.name == "user") {
                // The user's loads are kept before the factor: scaled to the new one.
                for (auto& part : t.parts) part.value = part.value / t.alpha * a;
                t.alpha = a;
            } else {
                t = interaction::StandardTrain(t.name, a, t.length);
            }
            return true;
        });
    const size_t alphaField = fields_.size() - 1;
    QLineEdit* length = AddField(
        form, lengthRow.widget, QString::fromUtf8(lengthRow.label),
        QString::fromUtf8(lengthRow.unit), "/loads/train/length_m",
        [chosen](const Project& p) { return Number(chosen(p).length); },
        [edit](Project& p, const QString& text) {
            double l = 0;
            if (!ReadNumber(text, l)) return false;
            TrainModel& t = edit(p);
            if (t.name == "user")
                t.length = l;
            else
                t = interaction::StandardTrain(t.name, t.alpha, l);
            return true;
        });
    const size_t lengthField = fields_.size() - 1;
    QLineEdit* parts = AddField(
        form, "trainParts", QStringLiteral("荷载段"), QStringLiteral("kN/m@m-m; kN@m"),
        "/loads/train/parts", [chosen](const Project& p) { return PartsText(chosen(p)); },
        [edit](Project& p, const QString& text) {
            TrainModel& t = edit(p);
            return ReadParts(text, t.alpha, t.parts);
        });
    const size_t partsField = fields_.size() - 1;

    refreshers_.push_back(
        [this, list, remove, model, length, parts, alphaField, lengthField, partsField] {
            const auto& trains = project_.loads.trains;
            train_ = std::max(0, std::min(train_, int(trains.size()) - 1));
            const auto names = interaction::TrainNames(trains);
            list->clear();
            for (size_t k = 0; k < trains.size(); ++k)
                list->addItem(TrainLine(trains[k], names[k], int(k)));
            list->setCurrentRow(train_);
            remove->setEnabled(trains.size() > 1);
            const TrainModel& t = trains[size_t(train_)];
            model->setCurrentIndex(ModelIndex(t.name));
            length->setEnabled(t.name != "SW/0");
            parts->setEnabled(t.name == "user");
            if (!parts->isEnabled()) parts->setCursorPosition(0);  // shown from its head
            // A standard train's parts are longer than the box: the tooltip shows them whole.
            fields_[partsField].tip =
                QStringLiteral("自车头向后量的位置; 自定义列车可编辑\n") + PartsText(t);
            parts->setToolTip(fields_[partsField].tip);
            // The boxes' keys follow the file: one train is "train", several "trains".
            const std::string key = trains.size() == 1 ? std::string("/loads/train")
                                                       : "/loads/trains/" + std::to_string(train_);
            fields_[alphaField].key = key + "/alpha";
            fields_[lengthField].key = key + "/length_m";
            fields_[partsField].key = key + "/parts";
        });
}

// One of several trains named by its place in the list, whichever is shown.
QString ProjectForm::TrainLabelOf(const std::string& key) const {
    const size_t slash = key.find('/', 14);
    const int train = std::atoi(key.c_str() + 14);
    const std::string within = slash == std::string::npos ? std::string() : key.substr(slash + 1);
    QString label = QString::fromStdString(within);
    for (const auto& row : interaction::TrainFields())
        if (within == row.rule.key) label = QString::fromUtf8(row.rule.label);
    if (within.rfind("parts", 0) == 0) label = QStringLiteral("荷载段");
    return QStringLiteral("列车%1 %2").arg(train + 1).arg(label);
}

}  // namespace cwr::ui
