#include "safe_file_write.h"

#include "file_platform.h"

namespace cwr::cli {
namespace {

using namespace platform;

// The writer's checks of what lies at the path, before it creates anything.
std::string CheckExisting(const std::string& path, Target& target) {
    if (path.empty()) return "an empty path names no file";
    if (std::string error = ResolveTarget(path, target); !error.empty()) return error;
    if (target.exists && !target.kind.empty())
        return "cannot replace " + target.path + ": it is " + target.kind + ", not a regular file";
    if (target.exists) return CheckWritable(target);
    return {};
}

// Fills the temporary file and closes it; returns an error text.
std::string FillTemporary(TempFile& temp, const Target& target, std::string_view data) {
    std::string error = MatchOwnerAndMode(temp, target);
    if (error.empty()) {
        const std::string reason = WriteAndSync(temp, data);
        if (!reason.empty()) error = "cannot write " + target.path + ": " + reason;
    }
    const std::string closed = Close(temp);
    if (error.empty() && !closed.empty()) error = "cannot write " + target.path + ": " + closed;
    return error;
}

}  // namespace

std::string WriteFileSafely(const std::string& path, std::string_view data) {
    Target target;
    if (std::string error = CheckExisting(path, target); !error.empty()) return error;
    TempFile temp;
    if (std::string error = CreateTempBeside(target, temp); !error.empty()) return error;
    std::string error = FillTemporary(temp, target, data);
    if (error.empty()) error = Replace(temp, target);
    if (!error.empty()) Discard(temp);
    return error;
}

std::string CheckFileTarget(const std::string& path) {
    Target target;
    if (std::string error = CheckExisting(path, target); !error.empty()) return error;
    // The temporary file goes beside the target, so its folder must take one.
    const std::string folder = FolderOf(target.path);
    if (std::string reason = FolderReason(folder); !reason.empty())
        return "cannot create a file in " + folder + ": " + reason;
    return {};
}

}  // namespace cwr::cli
