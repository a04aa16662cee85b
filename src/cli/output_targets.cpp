#include "output_targets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "file_platform.h"
#include "report_output.h"

namespace cwr::cli {
namespace {

namespace fs = std::filesystem;

// A path one option writes (a file, or the folder of the chart grids).
struct Written {
    std::string option;  // the option and its path as given, e.g. "--csv out"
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

// Two outputs clash when they are one file, or a file stands where the other
// needs a folder; a file inside the grids' folder is fine.
bool Clash(const Written& a, const Written& b) {
    std::error_code ec;
    if (a.path == b.path || fs::equivalent(a.path, b.path, ec)) return true;
    return (!a.folder && Inside(b.path, a.path)) || (!b.folder && Inside(a.path, b.path));
}

std::vector<Written> WrittenPaths(const OutputTargets& targets) {
    std::vector<Written> written;
    if (targets.csvDir) {
        const std::string option = "--csv " + *targets.csvDir;
        const fs::path dir = Resolved(*targets.csvDir);
        written.push_back({option, dir, "csv", true});
        for (const std::string& name : ChartCsvNames())
            written.push_back({option + " (" + name + ")", dir / name, "csv"});
    }
    if (targets.output)
        written.push_back({"--output " + *targets.output, Resolved(*targets.output), "o"});
    if (targets.pdf) written.push_back({"--pdf " + *targets.pdf, Resolved(*targets.pdf), "pdf"});
    return written;
}

std::string EmptyPath(const OutputTargets& targets) {
    if (targets.output && targets.output->empty()) return "--output: an empty path names no file";
    if (targets.csvDir && targets.csvDir->empty()) return "--csv: an empty path names no folder";
    if (targets.pdf && targets.pdf->empty()) return "--pdf: an empty path names no file";
    return {};
}

}  // namespace

std::string CheckOutputTargets(const OutputTargets& targets) {
    if (std::string error = EmptyPath(targets); !error.empty()) return error;
    const std::vector<Written> written = WrittenPaths(targets);
    for (size_t i = 0; i < written.size(); ++i)
        for (size_t j = i + 1; j < written.size(); ++j)
            if (written[i].group != written[j].group && Clash(written[i], written[j]))
                return written[j].option + ": clashes with " + written[i].option +
                       "; each output needs a path of its own";
    return {};
}

}  // namespace cwr::cli
