/*
 * Writes the session's chart grids as CSV files into one folder. kGridFiles pairs each file name
 * with a Session member. ChartCsvNames and WriteChartCsvFiles both walk that one table, so the
 * names given to output checks match the files written or removed.
 */
#include "report_output.h"

#include <filesystem>
#include <system_error>

#include "file_platform.h"
#include "safe_file_write.h"

namespace cwr::cli {

namespace fs = std::filesystem;

namespace {

struct GridFile {
    const char* name;
    // A pointer to member, read as session.*grid, so one constant table serves any Session.
    const ChartGrid Session::*grid;
};

constexpr GridFile kGridFiles[] = {
    {"case-force.csv", &Session::caseForce},
    {"case-displacement.csv", &Session::caseDisplacement},
    {"compare-rail-force.csv", &Session::compareRailForce},
    {"compare-pier-force.csv", &Session::comparePierForce},
};

}  // namespace

std::vector<std::string> ChartCsvNames() {
    std::vector<std::string> names;
    for (const GridFile& file : kGridFiles) names.emplace_back(file.name);
    return names;
}

std::string WriteChartCsvFiles(const std::string& dir, const Session& session) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the directory: " + ec.message();
    // Confirms a directory before any grid file is placed in it.
    if (!fs::is_directory(dir)) return "not a directory";
    for (const GridFile& file : kGridFiles) {
        const std::string path = (fs::path(dir) / file.name).string();
        const ChartGrid& grid = session.*file.grid;
        // A grid an earlier run left goes, so the folder holds this run's grids only.
        const std::string error = grid.Touched() ? WriteFileSafely(path, ChartGridCsv(grid))
                                                 : platform::RemoveFileIfThere(path);
        // The first failure stops the loop, leaving earlier grids already written or removed.
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace cwr::cli
