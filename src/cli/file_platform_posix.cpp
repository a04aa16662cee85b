#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "file_platform.h"
#include "temporary_cleanup.h"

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
    return "a special file";
}

std::string TooLarge(size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads to the end, but no more than maxBytes: a file that grew past them is refused.
std::string ReadAtMost(int handle, size_t maxBytes, std::string& text) {
    text.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(handle, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Reason(errno);
        if (n == 0) return {};
        if (text.size() + static_cast<size_t>(n) > maxBytes) return TooLarge(maxBytes);
        text.append(buffer, static_cast<size_t>(n));
    }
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
            if (errno != ENOENT) return "cannot examine " + target.path + ": " + Reason(errno);
            // A link of the system's whose text names no path (/dev/stdout on a
            // pipe, a file since deleted) still leads somewhere: never a new file.
            if (depth > 0 && stat(path.c_str(), &status) == 0) {
                Describe(status, target);
                target.path = path;
                if (target.kind.empty()) target.kind = "a file without a name";
            }
            return {};  // nothing there: a new file, or the target of a dangling link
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

std::string FolderOf(const std::string& path) {
    return DirOf(path);
}

std::string CheckWritable(const Target& target) {
    if (access(target.path.c_str(), W_OK) != 0)
        return "cannot replace " + target.path + ": " + Reason(errno);
    return {};
}

std::string FolderReason(const std::string& dir) {
    struct stat status {};
    if (stat(dir.c_str(), &status) != 0) return Reason(errno);
    if (!S_ISDIR(status.st_mode)) return Reason(ENOTDIR);
    if (access(dir.c_str(), W_OK | X_OK) != 0) return Reason(errno);
    return {};
}

std::string CreateTempBeside(const Target& target, TempFile& temp) {
    const std::string dir = DirOf(target.path);
    temp.path = dir + "/." + BaseOf(target.path).substr(0, kMaxTempStem) + ".XXXXXX";
    // The ending signals wait until the new file is known to their handler.
    const EndingSignalsHeld held;
    temp.handle = mkostemp(temp.path.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: never follows a link
    if (temp.handle < 0) return "cannot create a file in " + dir + ": " + Reason(errno);
    RememberTemporary(temp.path, temp.handle);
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
    ForgetTemporary(temp.path);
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
    ForgetTemporary(temp.path);
}

std::string RemoveFileIfThere(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? "" : "cannot examine " + path + ": " + Reason(errno);
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return {};
    if (unlink(path.c_str()) != 0) return "cannot remove " + path + ": " + Reason(errno);
    return {};
}

std::string ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text) {
    // Non-blocking: opening a fifo nobody writes to must not wait.
    const int handle = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return Reason(errno);
    std::string error;
    struct stat status {};
    if (fstat(handle, &status) != 0)
        error = Reason(errno);
    else if (!S_ISREG(status.st_mode))
        error = "it is " + KindOf(status.st_mode) + ", not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        error = TooLarge(maxBytes);
    else
        error = ReadAtMost(handle, maxBytes, text);
    close(handle);
    return error;
}

}  // namespace cwr::cli::platform
#endif
