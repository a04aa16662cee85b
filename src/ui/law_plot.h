#pragma once
// A small plot of a track resistance law: resistance (kN/m) over the slip of
// the rail (mm), the backbone from zero to its last point and flat beyond.
#include <QWidget>

#include "interaction/laws/resistance_law.h"

namespace cwr::ui {

class LawPlot : public QWidget {
    Q_OBJECT
  public:
    explicit LawPlot(QWidget* parent = nullptr);
    // An empty law draws the note `emptyNote` instead (the loaded law left out).
    void SetLaw(const interaction::ResistanceLaw& law, const QString& emptyNote = {});
    const interaction::ResistanceLaw& Law() const { return law_; }
    QSize sizeHint() const override { return {220, 90}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    interaction::ResistanceLaw law_;
    QString emptyNote_;
};

}  // namespace cwr::ui
