#pragma once
// The horizontal forces on the supports as bars: per support the largest and
// smallest combined force of each season, the supports named under their
// bars as room allows, a tooltip per bar.
#include <QString>
#include <QStringList>

#include "interaction/analysis/analysis.h"

class QBarSet;
class QChartView;

namespace cwr::ui {

// The view of the support forces: a bar chart, named interactionReactions.
QChartView* MakeReactionsView();

// Bars of the largest and smallest combined support forces of each season (kN).
void DrawReactions(QChartView* view, const interaction::Project& p,
                   const interaction::InteractionResults& r);

// Takes the bars and the supports' names away; the axes stay.
void ClearReactions(QChartView* view);

// The tooltip of support index's bar of set: the set, the support, the force in kN.
QString ReactionText(const QBarSet* set, int index, const QStringList& supports);

}  // namespace cwr::ui
