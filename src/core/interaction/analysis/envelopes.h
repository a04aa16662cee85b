#pragma once
// The envelopes of an analysis and how the workers gather and merge them: at
// every seat the largest and smallest value with the earliest case that
// reaches it, so the merged result does not depend on who computed what.
#include <utility>
#include <vector>

#include "interaction/analysis/analysis.h"
#include "interaction/model/model.h"

namespace cwr::interaction {

Envelope EmptyEnvelope(size_t n);
void UpdateEnvelope(Envelope& env, const std::vector<double>& v, int trainCase);
void MergeEnvelope(Envelope& into, const Envelope& from);
// Largest of two extremes; on a tie the earlier case.
void MergeExtreme(Extreme& into, const Extreme& from);

// Deck nodes on each side of every joint (-1: an abutment).
std::vector<std::pair<int, int>> JointNodes(const Mesh& m);

// Out-of-balance of the rail as a whole (N): track resistance, applied forces
// and the forces at its fixed far ends; and of the decks with their supports.
double BalanceError(const StateResults& r, const Loading& l);
double DeckBalance(const Mesh& m, const StateResults& r);

// What one worker gathers over its train cases of one season.
struct SeasonAccumulator {
    Envelope combined, train;
    std::vector<Extreme> supportMax, supportMin, supportTrainMax, supportTrainMin;
    Extreme deckRelative, railSlip, endRotation;
    double balance = 0;
    std::vector<double> share;                // scratch: the train's share of the rail force
    std::vector<std::pair<int, int>> joints;  // the deck nodes at each joint, once known

    SeasonAccumulator(size_t seats, size_t supports);
    // Adds train case c, solved to r from the temperature state temp.
    void Add(const InteractionModel& model, const StateResults& temp, const StateResults& r,
             const Loading& l, int c);
    void Merge(const SeasonAccumulator& o);
    // Hands the envelopes to the season's results.
    void FillSeason(SeasonResults& s);
};

}  // namespace cwr::interaction
