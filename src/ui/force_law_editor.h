#pragma once
// The editor of one force–displacement law (a pier with its foundation, a
// back wall with the soil behind it): its points in mm and kN in a small
// table, elastic or elastic–plastic with memory, and a plot of it. The
// editor shows a law and reports each edit as the whole law after it; it
// changes nothing itself.
#include <QWidget>
#include <functional>

#include "interaction/laws/resistance_law.h"

class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace cwr::ui {

class LawPlot;

class ForceLawEditor : public QWidget {
    Q_OBJECT
  public:
    // `name` prefixes the object names of its parts ("supportLaw" ->
    // "supportLawPoints", "supportLawBehaviour", "supportLawPlot", …).
    explicit ForceLawEditor(const QString& name, QWidget* parent = nullptr);

    // Shows a law; an empty one disables the editor and the plot says `note`.
    // The gap (m) shifts the plot: a back wall bears once it has closed.
    void Show(const interaction::ResistanceLaw& law, bool memory, const QString& note = {},
              double gap = 0);

    // Marks each point cell whose problem (by point and column, 0 mm / 1 kN)
    // is not empty, and the table as a whole with `lawProblem`.
    void Mark(const std::function<QString(int point, int column)>& cellProblem,
              const QString& lawProblem);

    // Marks one cell as holding text that is no number.
    void MarkUnreadable(int point, int column);

  signals:
    // The law after one edit; `cell` is point × 2 + column for a typed point,
    // -1 for an edit of the law as a whole (a point added or removed).
    void lawEdited(const cwr::interaction::ResistanceLaw& law, const QString& what, int cell);
    void memoryChosen(bool memory);
    // A typed cell reads (bad false) or holds text that is no number.
    void cellUnreadable(int point, int column, bool bad);

  private:
    void CellChanged(QTableWidgetItem* item);
    void AddPoint();
    void RemovePoint();

    interaction::ResistanceLaw law_;
    bool showing_ = false;
    QTableWidget* points_ = nullptr;
    QComboBox* behaviour_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    LawPlot* plot_ = nullptr;
};

}  // namespace cwr::ui
