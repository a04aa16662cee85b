#pragma once
// Names written on a chart beside what they name (a limit line, the place of
// a largest value, a check's place) instead of in its legend. A short chart's
// legend has room for a few entries only, one a line at its side, and Qt
// cuts off those it has no room for: these names keep their series'
// meaning in view at any size, and leave the legend to the envelopes.
class QXYSeries;

namespace cwr::ui {

// Where a name stands: beside the point (right of it, or left where the plot
// ends), or over the plot's left edge just under or over a line across it.
enum class NameSide { kBesidePoint, kUnderLine, kOverLine };

// Writes the series' name on its chart at its point `point`, in its colour,
// and takes its entry out of the legend. The name follows the point as the
// plot is resized or zoomed, and goes with the series. Naming a series again
// changes nothing.
void NameOnChart(QXYSeries* series, int point, NameSide side);

}  // namespace cwr::ui
