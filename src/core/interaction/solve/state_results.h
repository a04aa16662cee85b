#pragma once
// What a solved state means along the track: rail forces and displacements,
// slips and resistances at the seats, the decks' movements, the forces on the
// supports; read from the springs as the solve last evaluated them.
#include <vector>

#include "interaction/model/model.h"

namespace cwr::interaction {

struct Loading;
struct SolverState;
struct Assembly;

// What a solved state means along the track.
struct StateResults {
    std::vector<double> railForce;     // N, additional rail force at each seat (tension +)
    std::vector<double> railDisp;      // m, at each seat
    std::vector<double> slip;          // m, rail relative to the surface below, at each seat
    std::vector<double> resistance;    // N, resistance force each seat's track exerts on the rail
    std::vector<double> deckDisp;      // m, neutral-axis displacement at each deck node
    std::vector<double> deckRotation;  // w' at each deck node
    std::vector<double> deckTopDisp;   // m, slip-plane displacement at each deck node
    std::vector<double> supportForce;  // N, horizontal force the bridge puts on each support
    std::vector<double> bearingForce;  // N, what each bearing passes to its support (mesh order)
    // N, what each back wall carries (Project::endSprings order), pressed +; the
    // abutment behind it takes it in supportForce as well.
    std::vector<double> endSpringForce;
    std::vector<double>
        seatForce;  // N, vertical force each seat puts on the rail (up +; rail beam)
    std::vector<double> railRotation;  // w' of the rail at each seat (rail beam; 0 otherwise)
    double farEndLeft = 0;             // N, rail force at the left fixed end
    double farEndRight = 0;            // N, rail force at the right fixed end
};

// Evaluates the springs at the state and reads the results from them.
StateResults Evaluate(const InteractionModel& model, const SolverState& state,
                      const Loading& loading);

// The results of a state whose springs `springs` holds, evaluated at exactly
// this state (the solve's own last evaluation).
void EvaluateWithSprings(const InteractionModel& model, const SolverState& state,
                         const Loading& loading, const Assembly& springs, StateResults& r);

}  // namespace cwr::interaction
