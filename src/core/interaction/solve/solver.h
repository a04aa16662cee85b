#pragma once
// The nonlinear static solve of one load step: Newton's method with the
// consistent tangent, load increments that are halved where an increment fails,
// and a backtracking line search. Pure: the starting state in, the end state out.
#include <Eigen/Core>
#include <memory>
#include <string>
#include <vector>

#include "interaction/model/model.h"
#include "interaction/solve/state_results.h"

namespace cwr::interaction {

// The loads at one instant; a step runs linearly from one Loading to another.
struct Loading {
    double deckTemp = 0;            // K, every deck
    double railTemp = 0;            // K
    std::vector<double> slope;      // per deck node (empty: none)
    std::vector<double> railForce;  // N per rail seat (empty: none)
    std::vector<double> deckLoad;   // vertical loads: N, N m per unknown (empty: none)
    std::vector<int> cutElements;   // rail elements broken (rail-break case)
};

// The solved state: unknowns and the committed history of every resistance spring.
struct SolverState {
    Eigen::VectorXd u;
    std::vector<SlipHistory> base;
    std::vector<SlipHistory> loadedIncrement;
    std::vector<char> loaded;          // the extra (loaded) law acts at this seat
    std::vector<SlipHistory> bearing;  // friction of each movable bearing (per mesh bearing)
    std::vector<SlipHistory> link;     // each law link of the mesh (back walls, supports' laws)
};

SolverState InitialState(const InteractionModel& model);

struct StepOutcome {
    bool converged = false;
    SolverState state;
    double factorReached = 0;  // share of the step carried when it failed
    double residual = 0;       // N, largest out-of-balance force of the last iterate
    int iterations = 0;
};

// Carries the structure from `from` to `to` in `increments` equal increments,
// starting from `start`. Seats in loadedSeats switch on their loaded law at the
// start of the step, carrying nothing extra at that moment. A step of one
// increment may start its iterations from a guess (a neighbouring case's
// solution); the history still comes from start, so the result is the same.
// Scratch space of the solves of one thread: the tangent's sparsity pattern and
// its symbolic factorisation, kept from one solve of a model to the next.
class SolveWorkspace {
  public:
    SolveWorkspace();
    ~SolveWorkspace();
    // The next solve factorises its tangent from scratch.
    void ForgetFactors();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// With `results`, a converged step also gives what Evaluate(model, state, to)
// gives, the springs taken from the solve's own last evaluation.
StepOutcome SolveStep(const InteractionModel& model, const SolverState& start, const Loading& from,
                      const Loading& to, const std::vector<char>& loadedSeats, int increments,
                      const Eigen::VectorXd* guess = nullptr, SolveWorkspace* workspace = nullptr,
                      StateResults* results = nullptr);

// The largest out-of-balance force (N) of a state under a loading, summed from
// scratch over the structure and the springs: a solved state keeps it under
// the force tolerance at every unknown.
double LargestOutOfBalance(const InteractionModel& model, const SolverState& state,
                           const Loading& loading);

}  // namespace cwr::interaction
