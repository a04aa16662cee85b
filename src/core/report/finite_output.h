#pragma once
// Every number a run writes to the report or the charts is finite. The number
// forms print a NaN or an infinity as a word; a report line holding one is held
// back (the first gives way to a line saying so), a chart cell holding one is
// emptied, and either makes the run count as not converged.
#include <string>

namespace cwr {

// The report line that stands for the lines held back.
extern const std::string kNonFiniteLine;

// Whether the text holds the printed form of a NaN or an infinity.
bool HoldsNonFinite(const std::string& text);

}  // namespace cwr
