#pragma once
// The titles of the four charts, as the main window shows them.
#include "charts/chart_titles.h"

namespace cwr::pdf {

using cwr::ChartTitleTexts;

}  // namespace cwr::pdf
