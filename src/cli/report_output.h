#pragma once
// The chart grids the command line writes with --csv.
#include <string>
#include <vector>

#include "state/session.h"

namespace cwr::cli {

// The file names of the four grids, in the order they are written.
std::vector<std::string> ChartCsvNames();

// Writes the grids a run filled as case-force.csv, case-displacement.csv,
// compare-rail-force.csv and compare-pier-force.csv into dir (created when
// missing), each through WriteFileSafely. A grid the run never touched gets no
// file, and one an earlier run left there is removed, so the folder never mixes
// two runs. Returns an error text, empty on success.
std::string WriteChartCsvFiles(const std::string& dir, const Session& session);

}  // namespace cwr::cli
