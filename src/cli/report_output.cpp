#include "report_output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace cwr::cli {

namespace fs = std::filesystem;

std::string WriteFileAtomically(const std::string& path, const std::string& text) {
    const fs::path target(path);
    if (target.filename().empty()) return "cannot write " + path + ": not a file name";
    fs::path temp = target;
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot write " + path;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return "cannot write " + path;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot write " + path + ": " + ec.message();
    }
    return {};
}

std::string WriteChartCsvFiles(const std::string& dir, const Session& session) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) return "cannot write --csv " + dir + ": not a directory";
    const std::vector<std::pair<const char*, const ChartGrid*>> grids = {
        {"case-force.csv", &session.caseForce},
        {"case-displacement.csv", &session.caseDisplacement},
        {"compare-rail-force.csv", &session.compareRailForce},
        {"compare-pier-force.csv", &session.comparePierForce},
    };
    for (const auto& [name, grid] : grids) {
        if (!grid->Touched()) continue;
        std::string error =
            WriteFileAtomically((fs::path(dir) / name).string(), ChartGridCsv(*grid));
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace cwr::cli
