#pragma once
#include <iosfwd>

namespace cwr::cli {

// The whole command line: parses the arguments, runs the study, prints or
// writes the report and the chart grids. Returns the exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace cwr::cli
