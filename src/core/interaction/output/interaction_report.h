#pragma once
// What an interaction analysis shows: the report lines in the program's
// fixed-width style, the tables for CSV and the machine-readable JSON.
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

// The report: inputs echoed, per season the extremes and where they occur,
// the support forces, the rail-break gap and the checks. A run that did not
// converge gets the inputs and the line saying which case, and no numbers.
std::vector<std::string> InteractionReport(const Project& project,
                                           const InteractionResults& results);

// The report's echo of the inputs, the lines it opens with.
std::vector<std::string> InteractionInputLines(const Project& project);

// true when every check is met.
bool AllChecksMet(const InteractionResults& results);

// The report's last line: every check met, some not, or none made (a run of
// parts without the combination and the rail break).
std::string VerdictText(const InteractionResults& results);

// The line of a case that did not converge.
std::string NonConvergenceText(const CaseFailure& failure);

// The names of every CSV table a run can give, in the order InteractionCsv
// gives them (the tables of the actions alone and the decks only when the run
// holds them).
std::vector<std::string> InteractionCsvNames();

// The names of InteractionCsvNames a run's tables do not use (all of them for
// a run that wrote none). A folder that holds an earlier run's tables of these
// names would show them beside this run's as if they were its own.
std::vector<std::string> UnwrittenCsvNames(
    const std::vector<std::pair<std::string, std::string>>& written);

// CSV tables: rail-stress.csv (MPa along the track), rail-displacement.csv (mm),
// reactions.csv (kN per support), then the tables of ActionsCsv; file name -> text.
std::vector<std::pair<std::string, std::string>> InteractionCsv(const Project& project,
                                                                const InteractionResults& results);

// Every result in SI-derived report units (m, kN, MPa, mm), as JSON text.
std::string InteractionJson(const Project& project, const InteractionResults& results);

}  // namespace cwr::interaction
