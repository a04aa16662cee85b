// The Excel workbook of an interaction run: the sheets as tables, and the
// whole workbook file (the library's file, read back), for the ten 32 m spans
// (about 1 000 seats per envelope sheet, every action alone filled).
#ifdef CWR_HAVE_XLSX
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "interaction/io/project_file.h"
#include "interaction/output/interaction_workbook.h"
#include "interaction/output/interaction_xlsx.h"

namespace {

using namespace cwr::interaction;

struct Run {
    Project project;
    InteractionResults results;
};

// The example at two train positions, with every action alone given the
// combination's numbers so that all their sheets are written.
const Run& TenSpans() {
    static const Run run = [] {
        std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/ten-spans-32m-elastic-piers.json");
        std::stringstream text;
        text << in.rdbuf();
        Run r;
        ProjectFileError e;
        if (!ReadProject(text.str(), r.project, e)) throw std::runtime_error(e.Text());
        r.project.settings.positions = {10, 200};
        r.results = RunInteraction(r.project);
        for (auto& s : r.results.seasons)
            for (auto& g : s.groups) g = {true, s.combined, s.supportMax, s.supportMin, {}, {}};
        return r;
    }();
    return run;
}

void WorkbookTables(benchmark::State& state) {
    const Run& r = TenSpans();
    for (auto _ : state) benchmark::DoNotOptimize(InteractionWorkbook(r.project, r.results));
}
BENCHMARK(WorkbookTables)->Unit(benchmark::kMillisecond);

void WorkbookFile(benchmark::State& state) {
    const Run& r = TenSpans();
    std::string bytes;
    for (auto _ : state) {
        if (!InteractionXlsx(r.project, r.results, bytes).empty())
            state.SkipWithError("not written");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(WorkbookFile)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
