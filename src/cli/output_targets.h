#pragma once
// The files a run is asked to write (--output, --csv, --json, --pdf, --xlsx), checked
// before anything is computed: no empty path, no two outputs on the same file,
// none on the file the run reads, and each one writable as the safe writer
// would find it.
#include <optional>
#include <string>
#include <vector>

namespace cwr::cli {

struct OutputTargets {
    std::optional<std::string> output;  // -o, --output FILE
    std::optional<std::string> csvDir;  // --csv DIR
    std::optional<std::string> json;    // --json FILE
    std::optional<std::string> pdf;     // --pdf FILE
    std::optional<std::string> xlsx;    // --xlsx FILE
    // The files the command writes (or clears) in csvDir.
    std::vector<std::string> csvNames;
    // The file the run reads; no output may replace it.
    std::optional<std::string> project;
};

// One line naming the option and path refused, empty when the outputs may be written.
std::string CheckOutputTargets(const OutputTargets& targets);

}  // namespace cwr::cli
