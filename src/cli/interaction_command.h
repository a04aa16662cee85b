#pragma once
// cwr-bridge-cli interaction PROJECT.json: the track-bridge interaction of the
// engineer's own bridge, read from a project file.
#include <iosfwd>

namespace CLI {
class App;
}

namespace cwr::cli {

// Lists the interaction command among the studies in the top-level help. The
// command itself is taken when "interaction" is the first argument; given after
// other options it is refused with a line saying so.
void AddInteractionHelpEntry(CLI::App& app);

// argv[0] is "interaction". Returns the exit status: 0 every check met, 1 a
// check not met (the report is still written), 2 refused input, 3 a case did
// not converge.
int RunInteractionCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace cwr::cli
