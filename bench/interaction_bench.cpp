// Interaction runs on the ten 32 m decks on elastic piers with 100 m
// embankments at a 0.65 m sleeper spacing: one train case from the winter
// temperature state, and the whole analysis (every position at one sleeper
// spacing, both directions, braking and traction, summer and winter, rail
// break) on one and on two threads; beside it the textbook five 32 m spans
// and a single 48 m span.
// The same viaduct lengthened to 30 and 100 decks shows how the cost of a
// solve grows with the track's length; with two tracks, how it grows with
// the second rail.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/model/model.h"
#include "interaction/model/train_models.h"

namespace {

using namespace cwr::interaction;

Project Example(const char* name) {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    Project p;
    ProjectFileError e;
    if (!ReadProject(text.str(), p, e)) throw std::runtime_error(e.Text());
    return p;
}

// The ten 32 m decks repeated to `decks` decks, each pier like the ten's.
Project Viaduct(long decks) {
    Project p = Example("ten-spans-32m-elastic-piers.json");
    const Deck deck = p.decks[0];
    const Support pier = p.supports[1], abutment = p.supports.back();
    p.decks.clear();
    p.supports.assign(1, p.supports[0]);
    for (long i = 0; i < decks; ++i) {
        Deck d = deck;
        d.name = "D" + std::to_string(i + 1);
        d.support = {int(i), int(i) + 1};
        p.decks.push_back(d);
        Support s = i + 1 < decks ? pier : abutment;
        s.name = (i + 1 < decks ? "P" : "A") + std::to_string(i + 1);
        p.supports.push_back(s);
    }
    return p;
}

// The model by number: 2 decks and rail in the vertical plane (the rail a beam
// on its seat springs), 1 vertical-plane decks under an axial rail, 0 all axial.
void SetModel(Project& p, long model) {
    p.settings.verticalPlane = model >= 1;
    p.settings.railBeam = model >= 2;
}

// Runs the whole analysis of p at every iteration, the solves of a run as a
// counter; returns them.
long RunWhole(benchmark::State& state, const Project& p) {
    long solves = 0;
    for (auto _ : state) {
        const InteractionResults r = RunInteraction(p);
        solves = r.solves;
        if (!r.converged) state.SkipWithError("did not converge");
    }
    state.counters["solves"] = double(solves);
    return solves;
}

// The time per solve, from the time of a run and its solves.
void CountPerSolve(benchmark::State& state, long solves) {
    state.counters["per_solve"] =
        benchmark::Counter(double(solves), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// range(0): the model; range(1): the decks of 32 m.
void OneLoadCase(benchmark::State& state) {
    Project p = Viaduct(state.range(1));
    SetModel(p, state.range(0));
    const InteractionModel model(p);
    Loading cold;
    cold.deckTemp = p.loads.deckTempWinter;
    cold.railTemp = p.loads.railTempWinter;
    const auto warm = SolveStep(model, InitialState(model), Loading{}, cold, {}, 4);
    const TrainLoads loads = MakeTrainLoads(model, cold, {200.0, true, true});
    SolveWorkspace workspace;
    for (auto _ : state) {
        const auto out = SolveStep(model, warm.state, cold, loads.loading, loads.loadedSeats, 1,
                                   nullptr, &workspace);
        benchmark::DoNotOptimize(out.state.u.data());
        if (!out.converged) state.SkipWithError("did not converge");
    }
}
BENCHMARK(OneLoadCase)
    ->Args({2, 10})
    ->Args({1, 10})
    ->Args({0, 10})
    ->Args({2, 30})
    ->Args({0, 30})
    ->Args({2, 100})
    ->Args({0, 100})
    ->Unit(benchmark::kMillisecond);

// Braking trains stepped by one sleeper spacing over the middle of the
// viaduct from the winter state, each starting from its neighbour's solution
// as the analysis starts them: the time per solve as the bridge grows.
// range(0): the model; range(1): the decks of 32 m.
void TrainSweep(benchmark::State& state) {
    Project p = Viaduct(state.range(1));
    SetModel(p, state.range(0));
    const InteractionModel model(p);
    Loading cold;
    cold.deckTemp = p.loads.deckTempWinter;
    cold.railTemp = p.loads.railTempWinter;
    const auto warm = SolveStep(model, InitialState(model), Loading{}, cold, {}, 4);
    const double middle = 0.5 * (model.mesh.railX.front() + model.mesh.railX.back());
    SolveWorkspace workspace;
    Eigen::VectorXd guess;
    long step = 0;
    for (auto _ : state) {
        const double head = middle + 0.65 * double(step++ % 200);
        const TrainLoads loads = MakeTrainLoads(model, cold, {head, true, true});
        const auto out = SolveStep(model, warm.state, cold, loads.loading, loads.loadedSeats, 1,
                                   guess.size() ? &guess : nullptr, &workspace);
        if (!out.converged) state.SkipWithError("did not converge");
        guess = out.state.u;
    }
}
BENCHMARK(TrainSweep)
    ->Args({2, 10})
    ->Args({0, 10})
    ->Args({2, 30})
    ->Args({0, 30})
    ->Args({2, 100})
    ->Args({0, 100})
    ->Unit(benchmark::kMillisecond);

// range(0): threads; range(1): the model.
void WholeAnalysis(benchmark::State& state) {
    Project p = Example("ten-spans-32m-elastic-piers.json");
    p.settings.threads = int(state.range(0));
    SetModel(p, state.range(1));
    RunWhole(state, p);
}

// The whole analysis of a long viaduct, reported per solve as well.
// range(0): threads; range(1): the model; range(2): the decks of 32 m.
void ViaductAnalysis(benchmark::State& state) {
    Project p = Viaduct(state.range(2));
    p.settings.threads = int(state.range(0));
    SetModel(p, state.range(1));
    const long solves = RunWhole(state, p);
    state.counters["seats"] = double(InteractionModel(p).mesh.railX.size());
    CountPerSolve(state, solves);
}
// One thread: CPU time (the machine is shared), and per_solve from it.
BENCHMARK(ViaductAnalysis)
    ->Args({1, 2, 10})
    ->Args({1, 0, 10})
    ->Args({1, 2, 30})
    ->Args({1, 0, 30})
    ->Args({1, 2, 100})
    ->Args({1, 0, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Two threads: wall time.
BENCHMARK(ViaductAnalysis)
    ->Name("ViaductAnalysisTwoThreads")
    ->Args({2, 2, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(WholeAnalysis)
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The continuous girder under LM71 and SW/0 with winter laws: every train
// through every position. range(0): threads.
void TwoTrainAnalysis(benchmark::State& state) {
    Project p = Example("continuous-40-64-40m-two-trains.json");
    p.settings.threads = int(state.range(0));
    RunWhole(state, p);
}
BENCHMARK(TwoTrainAnalysis)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The ten 32 m decks with one track and with two (the double-track example:
// each track alone, and braking on one with traction on the other both ways)
// on one thread; CPU time, with the solves and the time per solve.
// range(0): the tracks.
void TrackAnalysis(benchmark::State& state) {
    Project p = Example(state.range(0) > 1 ? "ten-spans-32m-double-track.json"
                                           : "ten-spans-32m-elastic-piers.json");
    p.settings.threads = 1;
    const long solves = RunWhole(state, p);
    state.counters["unknowns"] = double(InteractionModel(p).mesh.dofCount);
    CountPerSolve(state, solves);
}
BENCHMARK(TrackAnalysis)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

// One simply supported span (the 24 m example's deck, its span lengthened)
// under LM71 of 300 m and of 1000 m: the long train covers the whole model
// alike at many positions, each solved once. One thread, CPU time.
// range(0): the span (m); range(1): the train's length (m).
void SingleSpanAnalysis(benchmark::State& state) {
    Project p = Example("single-span-24m.json");
    p.decks[0].spans = {double(state.range(0))};
    p.loads.trains = {Lm71(kDefaultClassification, double(state.range(1)))};
    p.settings.threads = 1;
    const long solves = RunWhole(state, p);
    state.counters["unknowns"] = double(InteractionModel(p).mesh.dofCount);
    CountPerSolve(state, solves);
}
BENCHMARK(SingleSpanAnalysis)->Args({48, 300})->Args({48, 1000})->Unit(benchmark::kMillisecond);

// The textbook bridge: five 32 m spans, rigid, the studies' constant resistances.
void TextbookScaleAnalysis(benchmark::State& state) {
    Project p = Example("single-span-24m.json");
    p.decks.clear();
    p.supports.clear();
    for (int i = 0; i <= 5; ++i) p.supports.push_back({"S" + std::to_string(i), 0});
    Deck d = Example("single-span-24m.json").decks[0];
    d.spans = {32};
    for (int i = 0; i < 5; ++i) {
        d.support = {i, i + 1};
        p.decks.push_back(d);
    }
    p.track.bridgeUnloaded = MakeBilinearLaw(6800, 1e-5);
    p.track.embankmentUnloaded = MakeBilinearLaw(6400, 1e-5);
    p.settings.threads = 1;
    for (auto _ : state) {
        const InteractionResults r = RunInteraction(p);
        if (!r.converged) state.SkipWithError("did not converge");
    }
}
BENCHMARK(TextbookScaleAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
