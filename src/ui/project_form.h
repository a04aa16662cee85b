#pragma once
// The input panel of the interaction workbench: the pages 桥梁 (title, the
// bridge picture, the table of decks, the table of supports with the law of
// the chosen one, the back walls with the law of the chosen one), 线路 (rail,
// embankments, the resistance laws with a plot of each, winter's optional ones), 荷载
// (temperatures, the trains, braking and traction, train positions) and 限值 (the
// limit profile). Every box shows its unit. The form shows a project and
// hands each edit on as the whole project after it; it changes nothing itself.
#include <QMap>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "interaction/io/field_table.h"
#include "interaction/io/project_checks.h"
#include "interaction/model/project.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace cwr::ui {

class BridgeView;
class ForceLawEditor;
class LawPlot;

class ProjectForm : public QTabWidget {
    Q_OBJECT
  public:
    explicit ProjectForm(QWidget* parent = nullptr);

    // Shows the project. A box the user is typing into keeps its text when the
    // project came from that very edit.
    void Show(const interaction::Project& project, bool fromTyping = false);

    // Marks each box or cell whose value breaks a rule (red, the reason in its
    // tooltip) and clears the marks of the others.
    void MarkIssues(const std::vector<interaction::ProjectIssue>& issues);

    // "钢轨面积: 不是数值" for the first box holding text that is no number;
    // empty when every box reads.
    QString Unreadable() const;

    // The caption of the box or column holding the value of a file key.
    QString LabelOf(const std::string& key) const;

    const interaction::Project& project() const { return project_; }
    BridgeView* bridgeView() const { return bridgeView_; }

  signals:
    // The project after one edit; `field` names the box, so that typing on in
    // the same box can merge into one undo step.
    void edited(const cwr::interaction::Project& next, const QString& what, int field);
    // A box or cell now holds text that is no number: why nothing can be computed.
    void unreadable(const QString& why);
    // A box or cell that held such text shows the project's value again (the
    // engineer chose another train, support or wall): nothing of it is left.
    void readableAgain();

  private:
    using Setter = std::function<bool(interaction::Project&, const QString&)>;
    using Getter = std::function<QString(const interaction::Project&)>;
    struct Field {
        QLineEdit* box;
        std::string key;
        QString label;
        Getter get;
        Setter set;
        QString tip{};         // what the box says of itself while it holds no fault
        bool follows = false;  // the rail break's drop follows this box
    };
    struct Column {
        QString header;
        std::string key;  // after "/decks/N"
        std::function<QString(const interaction::Deck&)> get;
        std::function<bool(interaction::Project&, int deck, const QString&)> set;
    };

    QWidget* BuildBridgePage();  // bridge_page.cpp
    QWidget* BuildTrackPage();
    QWidget* BuildLoadsPage();
    QWidget* BuildLimitsPage();
    void BuildLaw(QFormLayout* form, const QString& caption, const std::string& key,
                  interaction::ResistanceLaw interaction::TrackLaws::*law,
                  interaction::ResistanceLaw interaction::TrackLaws::*from, const char* none);
    void BuildTrains(QFormLayout* form);  // loads_page.cpp
    // The list of tracks with its buttons and the chosen one's name (track_page.cpp).
    void BuildTrackList(QFormLayout* form);
    void MarkTracks();
    QString TrackLabelOf(const std::string& key) const;
    QString TrainLabelOf(const std::string& key) const;
    void BuildGroups(QFormLayout* form);  // loads_page.cpp
    // label names the box in messages; rowLabel (default: label) stands beside it.
    QLineEdit* AddField(QFormLayout* form, const char* name, const QString& label,
                        const QString& unit, const std::string& key, Getter get, Setter set,
                        const QString& rowLabel = {});
    // A box for one number of the file, named, labelled and converted as its
    // row of the field table says; key is its pointer in the file.
    QLineEdit* AddNumber(QFormLayout* form, const interaction::FieldRule& rule,
                         const std::string& key, std::function<double&(interaction::Project&)> ref);
    // A box for each row of a table that the input panel shows (those naming a box).
    template <class T>
    void AddNumbers(QFormLayout* form, const interaction::FieldTable<T>& table,
                    const std::string& prefix, T& (*part)(interaction::Project&),
                    bool (*keep)(const interaction::FieldRule&) = nullptr);
    void FieldTyped(int index);
    void FollowWinterRailTemperature();
    void Emit(const interaction::Project& next, const QString& what, int field);
    void ShowTables();  // bridge_page.cpp
    void DeckCellChanged(QTableWidgetItem* item);
    void SupportCellChanged(QTableWidgetItem* item);
    void ChangeDecks(int action);  // 0 add, 1 remove, 2 duplicate
    void MarkCell(QTableWidgetItem* item, const QString& problem);
    // The supports' and back walls' tabs with their law editors (bridge_laws.cpp).
    QWidget* BuildSupportsTab();
    QWidget* BuildEndSpringsTab();
    void ShowSupportLaw();
    void ShowEndSprings();
    void ShowEndSpringLaw();
    void MarkLaws();
    void SupportToLaw();
    void EndSpringCellChanged(QTableWidgetItem* item);
    void ChangeEndSprings(bool add);
    void SetUnreadable(const QString& where, const QString& label, bool bad);
    // Shows another train, track, support or wall: text that did not read in
    // the boxes of the one left goes with them, and the form says so when it
    // drops any.
    void ShowAnotherRow(const std::function<void()>& show);

    interaction::Project project_;
    std::vector<Field> fields_;
    std::vector<Column> columns_;
    QMap<QString, QString> unreadable_;  // box or cell -> "caption: 不是数值"
    int typingField_ = -1;
    bool showing_ = false;
    BridgeView* bridgeView_ = nullptr;
    QTableWidget* decks_ = nullptr;
    QTableWidget* supports_ = nullptr;
    QPushButton* removeDeck_ = nullptr;
    QTabWidget* supportTabs_ = nullptr;
    QLabel* supportLawCaption_ = nullptr;
    QPushButton* supportUseLaw_ = nullptr;
    ForceLawEditor* supportLaw_ = nullptr;
    QTableWidget* endSprings_ = nullptr;
    QPushButton* removeEndSpring_ = nullptr;
    ForceLawEditor* endSpringLaw_ = nullptr;
    std::vector<interaction::ProjectIssue> issues_;  // as last marked
    int train_ = 0;                                  // the train the boxes of the 荷载 page show
    int track_ = 0;                                  // the track the boxes of the 线路 page show
    QListWidget* trackList_ = nullptr;
    // The boxes of the 线路 page that show the chosen track, with their keys
    // within the track: the file puts them under "/tracks/N" where there are several.
    std::vector<std::pair<size_t, std::string>> trackFields_;
    std::vector<std::function<void()>> refreshers_;  // combos, plots, enabled states
};

// Numbers as the boxes read them: the C locale's point, blanks around allowed.
bool ReadNumber(const QString& text, double& value);

}  // namespace cwr::ui
