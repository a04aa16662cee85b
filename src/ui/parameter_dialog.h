#pragma once
// The study-parameter dialog "参数测试": four pages, one per expansion study.
// Every pick is written into the analysis state at once; OK asks the main
// window to run the study of the page showing.
#include <QWidget>
#include <functional>

#include "state/session.h"
#include "ui/message_box.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace cwr::ui {

class ParameterDialog : public QWidget {
    Q_OBJECT
  public:
    // Loading: stays on top, page 1 showing, the length candidates and the
    // bearing-layout labels in place.
    ParameterDialog(Session& session, ShowMessage showMessage, QWidget* parent = nullptr);

    int CurrentTab() const { return currentTab_; }

    // Asked at OK, before the dialog hides, whether the study of a tab may run
    // (it tells why not itself); a refused run keeps the dialog open as it is.
    void SetRunCheck(std::function<bool(int tab)> mayRun) { mayRun_ = std::move(mayRun); }

    // Sets the case lists the studies read from what the list boxes show, and
    // the pick staged after them: what the lists show is what OK runs.
    void TakeListedCases();

  protected:
    // Enter runs (or presses the button that has the focus), Esc cancels.
    void keyPressEvent(QKeyEvent* event) override;

  signals:
    // OK was pressed with the page tab showing; the dialog is already hidden.
    void studyRequested(int tab);

  private:
    QWidget* BuildSpanCountPage();
    QWidget* BuildLengthPage();
    QWidget* BuildResistancePage();
    QWidget* BuildLayoutPage();
    void Connect();

    void SelectTab(int tab);
    void TotalLengthEdited();
    void MaxSpanCountChosen();
    bool PickSpanCount(double value);
    void CommitSpanCount();
    void ClearSpanCounts();
    void FixedSpanCountEdited();
    void PickLength(QListWidgetItem* item);
    void CommitLength();
    void ClearLengths();
    void LayoutToggled(int index);
    void Accept();
    void Cancel();
    // Inputs the studies read: the values in the boxes now, when no event has read them yet.
    void ReadUnsetInputs();
    bool InputsAcceptable();

    Session& session_;
    ShowMessage showMessage_;
    std::function<bool(int tab)> mayRun_;
    double stagedCount_ = 0;   // the span count picked but not yet moved; 0 for none
    double stagedLength_ = 0;  // the total length picked but not yet moved; 0 for none
    int currentTab_ = 1;
    bool countCommitted_ = false;
    bool lengthCommitted_ = false;
    bool totalLengthRead_ = false;
    bool fixedSpanCountRead_ = false;
    bool layoutRead_ = false;
    // After a refused span count on page 2, editing it keeps the chosen lengths.
    bool keepLengths_ = false;

    QTabBar* tabStrip_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* t1_ = nullptr;
    QComboBox* c1_ = nullptr;
    QListWidget* c2_ = nullptr;
    QPushButton* comnext_ = nullptr;
    QPushButton* comback_ = nullptr;
    QListWidget* l2_ = nullptr;
    QLineEdit* t2_ = nullptr;
    QListWidget* c3_ = nullptr;
    QPushButton* comdo_ = nullptr;
    QPushButton* comcut_ = nullptr;
    QListWidget* l3_ = nullptr;
    QRadioButton* o1_ = nullptr;
    QRadioButton* o2_ = nullptr;
    QLineEdit* t3_ = nullptr;
    QGroupBox* f4_ = nullptr;
    QLineEdit* t4_ = nullptr;
    QLineEdit* t5_ = nullptr;
    QCheckBox* check1_[3] = {};
};

}  // namespace cwr::ui
