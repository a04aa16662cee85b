#pragma once
// The diagrams of an interaction run as chart grids, one column pair per
// series: the printed report draws them, and the desktop program's workbench
// draws the same series on screen.
#include <string>
#include <vector>

#include "charts/chart_grid.h"
#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

// What a series shows, so that a chart styles it by its role and not its name.
enum class SeriesRole { kValue, kCompressionLimit, kTensionLimit, kPlace };

struct GridSeries {
    std::string label;
    std::vector<double> x, y;
    SeriesRole role = SeriesRole::kValue;
};

// The colour of a limit line (components 0..1), dark red for tension and dark
// blue for compression; the screen and the printed report draw it dashed.
struct LimitInk {
    double r, g, b;
};
LimitInk LimitLineInk(SeriesRole role);

ChartGrid SeriesGrid(const std::vector<GridSeries>& series);

// Which rail stress envelope a chart shows: the combination (temperature and
// train) or one action alone (an ActionGroup's number).
inline constexpr int kCombinationShown = -1;

// The envelope a season shows for `shown`; null when that group did not run.
const Envelope* ShownEnvelope(const InteractionResults& r, int season, int shown);

// What a rail stress chart can show: the combination where the run holds it,
// then every group that ran in either season.
std::vector<int> ShowableStress(const InteractionResults& r);

// The additional rail stress along the track (MPa): the envelopes of summer
// and winter (the combination's, or one action's alone) and the compression
// and tension limits.
std::vector<GridSeries> RailStressSeries(const Project& p, const InteractionResults& r,
                                         int shown = kCombinationShown);

// The largest and smallest combined support forces of each season that holds
// the combination (kN).
std::vector<GridSeries> SupportForceSeries(const InteractionResults& r);

// Rail displacement and rail–deck slip of the temperature states (mm).
std::vector<GridSeries> DisplacementSeries(const InteractionResults& r);

}  // namespace cwr::interaction
