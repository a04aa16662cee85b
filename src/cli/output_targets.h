#pragma once
// The files a run is asked to write (--output, --csv, --pdf), checked before
// anything is computed: no empty path, and no two outputs on the same file.
#include <optional>
#include <string>

namespace cwr::cli {

struct OutputTargets {
    std::optional<std::string> output;  // -o, --output FILE
    std::optional<std::string> csvDir;  // --csv DIR
    std::optional<std::string> pdf;     // --pdf FILE
};

// One line naming the option and path refused, empty when the outputs may be written.
std::string CheckOutputTargets(const OutputTargets& targets);

}  // namespace cwr::cli
