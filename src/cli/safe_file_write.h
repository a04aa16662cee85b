#pragma once
// The one routine through which the command line writes a file: the report
// (--output), the chart grids (--csv) and the printable report (--pdf).
//
// The contract, shared with the desktop program's save (QSaveFile):
//  - the data goes to a new temporary file beside the target, created under a
//    unique name with O_EXCL, so no existing file or planted link is opened;
//  - the data is flushed to disk, then the temporary file is renamed over the
//    target in one step: readers and parallel writers see the old file or one
//    new file, whole, never a mix;
//  - a target that is a symbolic link keeps its link: the file it points to
//    (the end of the chain) gets the new content;
//  - an existing target keeps its permission bits (a private report stays
//    private) and, where the user may set it, its owner; a new file gets
//    0666 less the umask, as any other program's would;
//  - on any failure the target is left as it was and no temporary file stays.
// Beyond QSaveFile, which replaces such a target with a regular file, a target
// that is not a regular file (directory, device, fifo, socket) is refused, and
// so is an existing file the user may not write.
#include <string>
#include <string_view>

namespace cwr::cli {

// Writes data to path under the contract above. Returns an empty text on
// success, otherwise what failed with the system's reason, e.g.
// "cannot create a file in nodir/sub: No such file or directory".
std::string WriteFileSafely(const std::string& path, std::string_view data);

}  // namespace cwr::cli
