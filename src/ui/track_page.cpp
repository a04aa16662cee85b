// The list of tracks on the page 线路 of the input panel: the deck may carry
// several, each with its rail, seat springs, laws and expansion devices; the
// page's boxes show the chosen one. One track is the file's top level and
// needs no name; several are each named, no two alike.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/project_form.h"
#include "ui/track_edits.h"

namespace cwr::ui {
namespace {

using interaction::Project;

// "1  线1"; the only track, which has no name, "1  线路".
QString TrackLine(const Project& p, int i) {
    const std::string& name = NameOf(p, i);
    return QStringLiteral("%1  %2").arg(i + 1).arg(name.empty() ? QStringLiteral("线路")
                                                                : QString::fromStdString(name));
}

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

void ProjectForm::BuildTrackList(QFormLayout* form) {
    // A group across the page's width: the list beside its buttons, the name under them.
    auto* group = new QGroupBox(QStringLiteral("线路 (股道)"));
    trackList_ = new QListWidget;
    trackList_->setObjectName(QStringLiteral("trackList"));
    auto* add = Button(QStringLiteral("添加线路"), "trackAdd");
    auto* copy = Button(QStringLiteral("复制线路"), "trackCopy");
    auto* remove = Button(QStringLiteral("删除线路"), "trackRemove");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(copy);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(trackList_, 1);
    listRow->addLayout(buttons);
    // The list is as tall as its buttons.
    trackList_->setMaximumHeight(3 * add->sizeHint().height() + 2 * buttons->spacing());
    // The name only where there are several tracks: one track's file names none.
    auto* nameRow = new QWidget;
    auto* nameForm = new QFormLayout(nameRow);
    nameForm->setContentsMargins(0, 0, 0, 0);
    AddField(
        nameForm, "trackName", QStringLiteral("线路名称"), QString(), "/name",
        [this](const Project& p) { return QString::fromStdString(NameOf(p, track_)); },
        [this](Project& p, const QString& text) {
            NameOf(p, track_) = text.toStdString();
            return true;
        },
        QStringLiteral("名称"));
    fields_.back().tip = QStringLiteral("各线的名称互不相同, 检算项以此区分");
    fields_.back().box->setToolTip(fields_.back().tip);
    trackFields_.push_back({fields_.size() - 1, "/name"});
    auto* column = new QVBoxLayout(group);
    column->addLayout(listRow);
    column->addWidget(nameRow);
    form->addRow(group);

    connect(trackList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (showing_ || row < 0 || row == track_) return;
        track_ = row;
        ShowAnotherRow([this] {
            Show(project_);
            MarkIssues(issues_);  // the boxes now stand for the other track's keys
        });
    });
    connect(add, &QPushButton::clicked, this, [this] {
        Project next = project_;
        AddTrack(next);
        track_ = interaction::TrackCount(next) - 1;
        Emit(next, QStringLiteral("添加线路"), -1);
    });
    connect(copy, &QPushButton::clicked, this, [this] {
        Project next = project_;
        AddTrack(next, track_);
        track_ = interaction::TrackCount(next) - 1;
        Emit(next, QStringLiteral("复制线路"), -1);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        Project next = project_;
        RemoveTrack(next, track_);
        track_ = std::min(track_, interaction::TrackCount(next) - 1);
        Emit(next, QStringLiteral("删除线路"), -1);
    });

    refreshers_.push_back([this, remove, nameRow] {
        const int tracks = interaction::TrackCount(project_);
        track_ = std::clamp(track_, 0, tracks - 1);
        trackList_->clear();
        for (int k = 0; k < tracks; ++k) trackList_->addItem(TrackLine(project_, k));
        trackList_->setCurrentRow(track_);
        remove->setEnabled(tracks > 1);
        nameRow->setVisible(tracks > 1);
        // The boxes' keys follow the file: one track at the top level, several under "tracks".
        const std::string prefix = TrackKey(project_, track_);
        for (const auto& [field, key] : trackFields_) fields_[field].key = prefix + key;
    });
}

// A track other than the one shown with a value that breaks a rule is marked in the list.
void ProjectForm::MarkTracks() {
    for (int k = 0; k < trackList_->count(); ++k) {
        const std::string prefix = TrackKey(project_, k) + "/";
        const bool bad = !prefix.empty() && prefix != "/" &&
                         std::any_of(issues_.begin(), issues_.end(), [&](const auto& issue) {
                             return issue.key.rfind(prefix, 0) == 0;
                         });
        QListWidgetItem* item = trackList_->item(k);
        item->setForeground(bad ? QBrush(Qt::red) : QBrush());
        item->setToolTip(bad ? QStringLiteral("此线路有输入错误") : QString());
    }
}

// "线路2 钢轨面积" for a key under "/tracks/1".
QString ProjectForm::TrackLabelOf(const std::string& key) const {
    const size_t slash = key.find('/', 8);
    const int track = std::atoi(key.c_str() + 8);
    const std::string within = slash == std::string::npos ? std::string() : key.substr(slash);
    QString label = QString::fromStdString(within);
    for (const auto& [field, sub] : trackFields_)
        if (within.compare(0, sub.size(), sub) == 0) {
            label = fields_[field].label;
            break;
        }
    return QStringLiteral("线路%1 %2").arg(track + 1).arg(label);
}

}  // namespace cwr::ui
