#pragma once
// Every number a run writes to the report or the charts is finite. The number
// forms print a NaN or an infinity as a word; a report line holding one is held
// back (the first gives way to a line saying so), a chart cell holding one is
// emptied, and either makes the run count as not converged.
#include <string>

namespace cwr {

struct Session;

// The report line that stands for the lines held back.
extern const std::string kNonFiniteLine;

// Whether the text holds the printed form of a NaN or an infinity.
bool HoldsNonFinite(const std::string& text);

// Puts the line saying that numbers were held back into the report, once per
// run, and marks the run as not converged.
void ReportNonFinite(Session& session);

// Empties the chart cells that hold a non-finite number; when there were any,
// the run has not converged and the report says so (once per run). Called as
// a run ends, before the front end draws the charts.
void HoldBackNonFiniteCells(Session& session);

}  // namespace cwr
