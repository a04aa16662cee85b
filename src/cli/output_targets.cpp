#include "output_targets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "file_platform.h"
#include "safe_file_write.h"

namespace cwr::cli {
namespace {

namespace fs = std::filesystem;

// A path one option writes (a file, or the folder of the chart grids), or the project read.
struct Written {
    std::string option;  // the option and its path as given, e.g. "--csv out"
    std::string given;   // the path as given
    fs::path path;       // absolute, links of the existing part resolved
    std::string group;   // paths of one option never clash with each other
    bool folder = false;
};

fs::path WithoutTrailingSlash(fs::path path) {
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

// The path the writer would write: a chain of links followed to its end, even
// a dangling one, and the folders above resolved.
fs::path Resolved(const std::string& given) {
    platform::Target target;
    const std::string path = platform::ResolveTarget(given, target).empty() ? target.path : given;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return WithoutTrailingSlash(path);
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return WithoutTrailingSlash(ec ? absolute : resolved);
}

// Whether inner lies below outer.
bool Inside(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end() && i != inner.end();
}

// Two outputs clash when they are one file (by path, link or hard link), or a
// file stands where the other needs a folder; a file inside the grids' folder is fine.
bool Clash(const Written& a, const Written& b) {
    std::error_code ec;
    if (a.path == b.path || fs::equivalent(a.path, b.path, ec)) return true;
    return (!a.folder && Inside(b.path, a.path)) || (!b.folder && Inside(a.path, b.path));
}

void AddFile(std::vector<Written>& written, const char* option, const char* group,
             const std::optional<std::string>& path) {
    if (path) written.push_back({std::string(option) + " " + *path, *path, Resolved(*path), group});
}

// The project first: an output that clashes with it is named as replacing it.
std::vector<Written> WrittenPaths(const OutputTargets& targets) {
    std::vector<Written> written;
    AddFile(written, "the project", "project", targets.project);
    if (targets.csvDir) {
        const std::string option = "--csv " + *targets.csvDir;
        const fs::path dir = Resolved(*targets.csvDir);
        written.push_back({option, *targets.csvDir, dir, "csv", true});
        for (const std::string& name : targets.csvNames)
            written.push_back({option + " (" + name + ")", *targets.csvDir, dir / name, "csv"});
    }
    AddFile(written, "--output", "o", targets.output);
    AddFile(written, "--json", "json", targets.json);
    AddFile(written, "--pdf", "pdf", targets.pdf);
    AddFile(written, "--xlsx", "xlsx", targets.xlsx);
    return written;
}

std::string EmptyPath(const OutputTargets& targets) {
    if (targets.output && targets.output->empty()) return "--output: an empty path names no file";
    if (targets.csvDir && targets.csvDir->empty()) return "--csv: an empty path names no folder";
    if (targets.json && targets.json->empty()) return "--json: an empty path names no file";
    if (targets.pdf && targets.pdf->empty()) return "--pdf: an empty path names no file";
    if (targets.xlsx && targets.xlsx->empty()) return "--xlsx: an empty path names no file";
    return {};
}

std::string ClashText(const Written& earlier, const Written& later) {
    if (earlier.group == "project")
        return later.option + ": names the project file " + earlier.given +
               ", which the run reads; each output needs a path of its own";
    return later.option + ": clashes with " + earlier.option +
           "; each output needs a path of its own";
}

std::string FirstClash(const OutputTargets& targets) {
    const std::vector<Written> written = WrittenPaths(targets);
    for (size_t i = 0; i < written.size(); ++i)
        for (size_t j = i + 1; j < written.size(); ++j)
            if (written[i].group != written[j].group && Clash(written[i], written[j]))
                return ClashText(written[i], written[j]);
    return {};
}

// Whether the folder is there or can be made: the nearest folder on its way
// that exists must take new entries. Nothing is created.
std::string CheckFolderTarget(const std::string& dir) {
    const std::string cannot = "cannot create the folder " + dir + ": ";
    fs::path path(dir);
    for (;;) {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (ec && status.type() != fs::file_type::not_found) return cannot + ec.message();
        if (fs::is_directory(status)) break;
        if (fs::exists(status))
            return path == fs::path(dir)
                       ? "cannot write into " + dir + ": it is not a directory"
                       : cannot + std::make_error_code(std::errc::not_a_directory).message();
        if (fs::is_symlink(fs::symlink_status(path, ec)))  // a link to nothing: mkdir fails
            return cannot + std::make_error_code(std::errc::file_exists).message();
        const fs::path above = path.has_parent_path() ? path.parent_path() : fs::path(".");
        if (above == path)
            return cannot + std::make_error_code(std::errc::no_such_file_or_directory).message();
        path = above;
    }
    if (path == fs::path(dir)) return {};
    if (std::string reason = platform::FolderReason(path.string()); !reason.empty())
        return cannot + reason;
    return {};
}

std::string CheckFolderAndFiles(const std::string& dir, const std::vector<std::string>& names) {
    if (std::string error = CheckFolderTarget(dir); !error.empty()) return error;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};  // a new folder holds nothing yet
    for (const std::string& name : names)
        if (std::string error = CheckFileTarget((fs::path(dir) / name).string()); !error.empty())
            return error;
    return {};
}

// Each output as the safe writer will find it, in the order they are written.
std::string FirstUnwritable(const OutputTargets& targets) {
    if (targets.output)
        if (std::string e = CheckFileTarget(*targets.output); !e.empty())
            return "--output " + *targets.output + ": " + e;
    if (targets.csvDir)
        if (std::string e = CheckFolderAndFiles(*targets.csvDir, targets.csvNames); !e.empty())
            return "--csv " + *targets.csvDir + ": " + e;
    if (targets.json)
        if (std::string e = CheckFileTarget(*targets.json); !e.empty())
            return "--json " + *targets.json + ": " + e;
    if (targets.pdf)
        if (std::string e = CheckFileTarget(*targets.pdf); !e.empty())
            return "--pdf " + *targets.pdf + ": " + e;
    if (targets.xlsx)
        if (std::string e = CheckFileTarget(*targets.xlsx); !e.empty())
            return "--xlsx " + *targets.xlsx + ": " + e;
    return {};
}

}  // namespace

std::string CheckOutputTargets(const OutputTargets& targets) {
    if (std::string error = EmptyPath(targets); !error.empty()) return error;
    if (std::string error = FirstClash(targets); !error.empty()) return error;
    return FirstUnwritable(targets);
}

}  // namespace cwr::cli
