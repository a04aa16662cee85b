/*
 * Implements the platform functions with Win32 and CRT calls. Every path crosses the wide API
 * through Wide, and final paths come back through Narrow. A write goes CreateTempBeside, then
 * WriteAndSync, then Close, then Replace, with Discard used on failure. RememberTemporary keeps
 * the temporary name registered from creation until Replace or Discard forgets it. SystemReason
 * words GetLastError codes and Reason words CRT errno values, so each caller picks the one
 * matching the call that failed.
 */
#ifdef _WIN32
// Windows has no permission bits or owners to carry over: the replacement
// keeps the contract's other points with exclusive creation (_O_EXCL) and a
// write-through MoveFileExW. Paths are UTF-8 and converted to the wide API.
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "file_platform.h"
#include "temporary_cleanup.h"

namespace cwr::cli::platform {
namespace {

// Caps how much of the target's base name goes into a temporary name.
constexpr size_t kMaxTempStem = 200;
// How many random names are tried, while each one already exists, before giving up with EEXIST.
constexpr int kTempAttempts = 100;

// Two passes: the first asks for the length in wide characters, the second fills the buffer. The
// length is passed explicitly, so no terminator is counted. Empty input returns early.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// The same two-pass conversion, from wide characters back to UTF-8.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::string SystemReason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

std::string Reason(int error) {
    return std::strerror(error);
}

size_t LastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

// Example: "out\\grid.csv" gives "out". A bare name gives ".". A separator at position 0 gives
// just that separator.
std::string DirOf(const std::string& path) {
    const size_t slash = LastSeparator(path);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The final path of an existing link, without the \\?\ prefix where it is a plain drive path.
std::string FinalPath(HANDLE handle, const std::string& fallback) {
    // Space for MAX_PATH * 4 wide characters. A size of zero, or one at least the capacity, falls
    // back to the given path.
    wchar_t buffer[MAX_PATH * 4];
    const DWORD size =
        GetFinalPathNameByHandleW(handle, buffer, MAX_PATH * 4, FILE_NAME_NORMALIZED);
    if (size == 0 || size >= MAX_PATH * 4) return fallback;
    std::wstring path(buffer, size);
    // Strips "\\?\" only from a drive path such as "\\?\C:\x", where index 5 is the colon, leaving
    // "C:\x". Other prefixed forms keep the prefix.
    if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':') path.erase(0, 4);
    return Narrow(path);
}

std::string TooLarge(size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads to the end, but no more than maxBytes: a file that grew past them is refused.
std::string ReadAtMost(HANDLE handle, size_t maxBytes, std::string& text) {
    text.clear();
    char buffer[1 << 16];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &n, nullptr))
            return SystemReason(GetLastError());
        if (n == 0) return {};
        if (text.size() + n > maxBytes) return TooLarge(maxBytes);
        text.append(buffer, n);
    }
}

}  // namespace

// Opens with no access rights, only to query. Backup semantics let a directory be opened too, and
// the handle follows links to the final file. A path that is not found leaves exists false and
// returns no error, meaning a new file.
std::string ResolveTarget(const std::string& path, Target& target) {
    target = Target{};
    target.path = path;
    const HANDLE handle =
        CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        return "cannot examine " + path + ": " + SystemReason(error);
    }
    target.exists = true;
    BY_HANDLE_FILE_INFORMATION info{};
    // Any handle that is not on disk, such as a console or pipe, counts as a device.
    if (GetFileType(handle) != FILE_TYPE_DISK)
        target.kind = "a device";
    else if (GetFileInformationByHandle(handle, &info) &&
             (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        target.kind = "a directory";
    // The attributes of the path itself show whether it is a reparse point. Only then is the path
    // replaced by the handle's final path.
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        target.path = FinalPath(handle, path);  // a link keeps its link
    CloseHandle(handle);
    return {};
}

std::string FolderOf(const std::string& path) {
    return DirOf(path);
}

std::string CheckWritable(const Target& target) {
    // Mode 2 asks for write permission.
    if (_waccess(Wide(target.path).c_str(), 2) != 0)
        return "cannot replace " + target.path + ": " + Reason(errno);
    return {};
}

std::string FolderReason(const std::string& dir) {
    const DWORD attributes = GetFileAttributesW(Wide(dir).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return SystemReason(GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Reason(ENOTDIR);
    return {};  // a folder's read-only attribute does not keep new files out
}

// Names take the form dir\.base.N with N below 10^9, e.g. "out\\.grid.csv.123456789". _SH_DENYRW
// keeps other opens out while the file is written, and _O_NOINHERIT keeps the handle from child
// processes. Only EEXIST leads to another try.
std::string CreateTempBeside(const Target& target, TempFile& temp) {
    const std::string dir = DirOf(target.path);
    const std::string stem = dir + "\\." + BaseOf(target.path).substr(0, kMaxTempStem) + ".";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        temp.path = stem + std::to_string(random() % 1000000000u);
        const errno_t error = _wsopen_s(&temp.handle, Wide(temp.path).c_str(),
                                        _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                                        _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (error == 0) {
            RememberTemporary(temp.path, temp.handle);
            return {};
        }
        if (error != EEXIST) return "cannot create a file in " + dir + ": " + Reason(error);
    }
    return "cannot create a file in " + dir + ": " + Reason(EEXIST);
}

std::string MatchOwnerAndMode(const TempFile&, const Target&) {
    return {};  // no permission bits to carry over
}

std::string WriteAndSync(const TempFile& temp, std::string_view data) {
    // _write takes an unsigned count and returns an int, so data goes in chunks of at most 1 GiB.
    // The loop also resumes after a partial write.
    constexpr size_t kChunk = 1 << 30;
    while (!data.empty()) {
        const unsigned size = static_cast<unsigned>(std::min(data.size(), kChunk));
        const int n = _write(temp.handle, data.data(), size);
        if (n < 0) return Reason(errno);
        data.remove_prefix(static_cast<size_t>(n));
    }
    // _commit flushes the written data to the disk before the file is closed and moved.
    if (_commit(temp.handle) != 0) return Reason(errno);
    return {};
}

// The handle is cleared before closing, so a second Close does nothing.
std::string Close(TempFile& temp) {
    const int handle = temp.handle;
    temp.handle = -1;
    if (handle >= 0 && _close(handle) != 0) return Reason(errno);
    return {};
}

// MOVEFILE_WRITE_THROUGH makes the call return only after the move is flushed. The temporary is
// forgotten only on success, so after a failure it stays registered for Discard.
std::string Replace(const TempFile& temp, const Target& target) {
    if (!MoveFileExW(Wide(temp.path).c_str(), Wide(target.path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return "cannot replace " + target.path + ": " + SystemReason(GetLastError());
    ForgetTemporary(temp.path);
    return {};
}

void Discard(const TempFile& temp) {
    _wunlink(Wide(temp.path).c_str());
    ForgetTemporary(temp.path);
}

std::string RemoveFileIfThere(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        return "cannot examine " + path + ": " + SystemReason(error);
    }
    // A folder is left in place and counts as success.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {};
    if (!DeleteFileW(Wide(path).c_str()))
        return "cannot remove " + path + ": " + SystemReason(GetLastError());
    return {};
}

// Opened for reading with every share mode, so a file that others hold open can still be read.
std::string ReadRegularFile(const std::string& path, size_t maxBytes, std::string& text) {
    const HANDLE handle = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return SystemReason(GetLastError());
    std::string error;
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    // A non-disk handle is refused before any read, so a pipe or console is never waited on. A
    // size over maxBytes is refused before reading begins.
    if (GetFileType(handle) != FILE_TYPE_DISK)
        error = "it is a device, not a regular file";
    else if (!GetFileInformationByHandle(handle, &info) || !GetFileSizeEx(handle, &size))
        error = SystemReason(GetLastError());
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        error = "it is a directory, not a regular file";
    else if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
        error = TooLarge(maxBytes);
    else
        error = ReadAtMost(handle, maxBytes, text);
    CloseHandle(handle);
    return error;
}

}  // namespace cwr::cli::platform
#endif
