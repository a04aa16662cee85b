#pragma once
// Standard output as the command line's one report channel: a write to it
// that failed (a full disk, a closed descriptor) must never pass as done.
#include <ostream>
#include <string>

namespace cwr::cli {

// Flushes out; empty when everything written reached it, else "cannot write
// to standard output" with the system's reason. The caller clears errno
// before it writes, so that the reason of an earlier failed write is kept.
std::string StandardOutputFailure(std::ostream& out);

}  // namespace cwr::cli
