#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "file_platform.h"

namespace cwr::cli::platform {
namespace {

constexpr int kMaxLinkDepth = 40;  // as the kernel's own limit on a chain of links
// The temporary name stays within the file system's limit however long the target's is.
constexpr size_t kMaxTempStem = 200;

std::string Reason(int error) {
    return std::strerror(error);
}

std::string DirOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process's umask: reading it means setting it, so it is read once.
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        const mode_t m = umask(022);
        umask(m);
        return m;
    }();
    return mask;
}

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a fifo";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

void Describe(const struct stat& status, Target& target) {
    target.exists = true;
    target.kind = KindOf(status.st_mode);
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
}

}  // namespace

std::string ResolveTarget(const std::string& path, Target& target) {
    target = Target{};
    target.path = path;
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        struct stat status {};
        if (lstat(target.path.c_str(), &status) != 0) {
            // Nothing there: a new file, or the target of a dangling link.
            return errno == ENOENT ? "" : "cannot examine " + target.path + ": " + Reason(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            Describe(status, target);
            return {};
        }
        std::vector<char> link(static_cast<size_t>(status.st_size) + 256);
        const ssize_t size = readlink(target.path.c_str(), link.data(), link.size());
        if (size < 0 || static_cast<size_t>(size) >= link.size())
            return "cannot read the link " + target.path + ": " + Reason(errno);
        const std::string to(link.data(), static_cast<size_t>(size));
        target.path = to.front() == '/' ? to : DirOf(target.path) + "/" + to;
    }
    return "cannot follow the link " + path + ": " + Reason(ELOOP);
}

std::string CheckWritable(const Target& target) {
    if (access(target.path.c_str(), W_OK) != 0)
        return "cannot replace " + target.path + ": " + Reason(errno);
    return {};
}

std::string CreateTempBeside(const Target& target, TempFile& temp) {
    const std::string dir = DirOf(target.path);
    temp.path = dir + "/." + BaseOf(target.path).substr(0, kMaxTempStem) + ".XXXXXX";
    temp.handle = mkostemp(temp.path.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: never follows a link
    if (temp.handle < 0) return "cannot create a file in " + dir + ": " + Reason(errno);
    return {};
}

std::string MatchOwnerAndMode(const TempFile& temp, const Target& target) {
    mode_t mode = 0666 & ~ProcessUmask();
    if (target.exists) {
        if (target.owner != geteuid() || target.group != getegid()) {
            // Only the superuser may give a file away; anyone else keeps it as theirs.
            [[maybe_unused]] const int ignored = fchown(temp.handle, target.owner, target.group);
        }
        mode = static_cast<mode_t>(target.mode);
    }
    if (fchmod(temp.handle, mode) != 0)
        return "cannot set the mode of " + temp.path + ": " + Reason(errno);
    return {};
}

std::string WriteAndSync(const TempFile& temp, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(temp.handle, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason(errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    if (fsync(temp.handle) != 0) return Reason(errno);
    return {};
}

std::string Close(TempFile& temp) {
    const int handle = temp.handle;
    temp.handle = -1;
    if (handle >= 0 && close(handle) != 0) return Reason(errno);
    return {};
}

std::string Replace(const TempFile& temp, const Target& target) {
    if (rename(temp.path.c_str(), target.path.c_str()) != 0)
        return "cannot replace " + target.path + ": " + Reason(errno);
    // The rename itself made durable; a folder that cannot be synced loses nothing written.
    const int dir = open(DirOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return {};
}

void Discard(const TempFile& temp) {
    unlink(temp.path.c_str());
}

std::string RemoveFileIfThere(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : "cannot examine " + path + ": " + Reason(errno);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return {};
    if (unlink(path.c_str()) != 0) return "cannot remove " + path + ": " + Reason(errno);
    return {};
}

}  // namespace cwr::cli::platform
#endif
