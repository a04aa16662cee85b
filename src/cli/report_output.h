#pragma once
// Files the command line writes: the report and the chart grids.
#include <string>

#include "state/session.h"

namespace cwr::cli {

// Writes text to path through a temporary file beside it and a rename, so an
// existing file is replaced whole or not at all. Returns an error text, empty on success.
std::string WriteFileAtomically(const std::string& path, const std::string& text);

// Writes the grids a run filled as case-force.csv, case-displacement.csv,
// compare-rail-force.csv and compare-pier-force.csv into dir (created when
// missing); a grid the run never touched gets no file. Returns an error text, empty on success.
std::string WriteChartCsvFiles(const std::string& dir, const Session& session);

}  // namespace cwr::cli
