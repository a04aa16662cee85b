#include "safe_file_write.h"

#include "file_platform.h"

namespace cwr::cli {
namespace {

using namespace platform;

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
    if (path.empty()) return "an empty path names no file";
    Target target;
    if (std::string error = ResolveTarget(path, target); !error.empty()) return error;
    if (target.exists && !target.kind.empty())
        return "cannot replace " + target.path + ": it is " + target.kind + ", not a regular file";
    if (target.exists)
        if (std::string error = CheckWritable(target); !error.empty()) return error;
    TempFile temp;
    if (std::string error = CreateTempBeside(target, temp); !error.empty()) return error;
    std::string error = FillTemporary(temp, target, data);
    if (error.empty()) error = Replace(temp, target);
    if (!error.empty()) Discard(temp);
    return error;
}

}  // namespace cwr::cli
