#pragma once
// The one routine through which the command line writes a file: the report
// (--output), the chart grids (--csv) and the printable report (--pdf).
//
// The contract it shares with the desktop program's save (QSaveFile), and
// where the two differ, is docs/file-writes.md: a temporary file beside the
// target, created with O_EXCL, flushed and renamed over it; a link followed to
// the file it points to; permission bits (and, where the user may set it, the
// owner) kept; nothing changed on failure. A target that is not a regular file
// (directory, device, fifo, socket) is refused, and so is an existing file the
// user may not write.
#include <string>
#include <string_view>

namespace cwr::cli {

// Writes data to path under the contract above. Returns an empty text on
// success, otherwise what failed with the system's reason, e.g.
// "cannot create a file in nodir/sub: No such file or directory".
std::string WriteFileSafely(const std::string& path, std::string_view data);

// What WriteFileSafely would refuse at path before writing anything, in its
// words: a link that cannot be followed, a target that is not a regular file,
// an existing file the user may not write, a folder that takes no new file.
// Empty when the file may be written. Nothing is created or changed.
std::string CheckFileTarget(const std::string& path);

}  // namespace cwr::cli
