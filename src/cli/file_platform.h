#pragma once
// The file-system calls behind the command line's file writing, one small
// group per platform: file_platform_posix.cpp here; a Windows build supplies
// the same functions (exclusive creation with _wsopen_s and _O_EXCL, the
// replacement with MoveFileExW and MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH). Every function returns an empty text on success,
// otherwise what failed with the system's reason.
#include <cstddef>
#include <string>
#include <string_view>

namespace cwr::cli::platform {

// What lies at the end of a path's chain of links.
struct Target {
    std::string path;  // the file that gets the content (the path itself when no link)
    bool exists = false;
    std::string kind;   // empty for a regular file, else e.g. "a directory", "a device"
    unsigned mode = 0;  // permission bits of an existing file
    unsigned owner = 0, group = 0;
};

std::string ResolveTarget(const std::string& path, Target& target);
// Whether the user may write the existing target.
std::string CheckWritable(const Target& target);
// The folder a file of that path lies in ("." for a bare name).
std::string FolderOf(const std::string& path);
// Whether a new file may be created in the folder (it exists, is a folder and
// takes new entries); the system's reason when not, e.g. "Permission denied".
std::string FolderReason(const std::string& dir);

// A new file beside the target, created exclusively under a unique name.
struct TempFile {
    int handle = -1;
    std::string path;
};

std::string CreateTempBeside(const Target& target, TempFile& temp);
// The owner (where the user may set it) and mode of the existing target, or a new file's mode.
std::string MatchOwnerAndMode(const TempFile& temp, const Target& target);
// Writes all of data and flushes it to the disk.
std::string WriteAndSync(const TempFile& temp, std::string_view data);
std::string Close(TempFile& temp);
// Renames the temporary file over the target in one step, then makes the rename durable.
std::string Replace(const TempFile& temp, const Target& target);
// Removes a temporary file that will not be used.
void Discard(const TempFile& temp);

// Removes a regular file or link at path; nothing there, or a folder, is left alone.
std::string RemoveFileIfThere(const std::string& path);

// Reads a regular file of at most maxBytes into text without blocking on what
// is not one: a directory, fifo or device is refused before anything is read,
// and a larger file before it is read whole. The reason when refused, e.g.
// "No such file or directory", "it is a fifo, not a regular file".
std::string ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text);

}  // namespace cwr::cli::platform
