#pragma once
// A small plot of a law: a track's resistance (kN/m) or a support's or back
// wall's force (kN) over the slip or displacement (mm), the backbone from zero
// to its last point and flat beyond.
#include <QWidget>

#include "interaction/laws/resistance_law.h"

namespace cwr::ui {

class LawPlot : public QWidget {
    Q_OBJECT
  public:
    // forceUnit labels the force axis; the law holds N (per m) and is drawn in k….
    explicit LawPlot(const QString& forceUnit = QStringLiteral("kN/m"), QWidget* parent = nullptr);
    // An empty law draws the note `emptyNote` instead (the loaded law left out).
    // A gap (m) shifts the curve: nothing acts until the gap has closed.
    // With memory the plot adds the unloading line from the plateau at the
    // initial slope, down to the permanent set.
    void SetLaw(const interaction::ResistanceLaw& law, const QString& emptyNote = {},
                double gap = 0, bool memory = false);
    const interaction::ResistanceLaw& Law() const { return law_; }
    QSize sizeHint() const override { return {220, 90}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    interaction::ResistanceLaw law_;
    QString emptyNote_;
    QString forceUnit_;
    double gap_ = 0;
    bool memory_ = false;
};

}  // namespace cwr::ui
