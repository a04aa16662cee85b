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

// The mesh bearings that are fixed, in mesh order.
std::vector<int> FixedBearingIndices(const Mesh& m);

// Per deck, the axial force (N, tension +) in the deck at its first fixed
// bearing, on the side that carries more: from the horizontal forces on the
// deck up to the bearing or from it on (the track's resistance, the movable
// bearings' friction), those at the bearing's own section on both sides. A
// deck fixed at an end carries there what its fixed bearing passes on.
// 0 for a deck without a fixed bearing.
std::vector<double> DeckAxialForces(const Mesh& m, const StateResults& r);

// How the deck ends (each deck's start and end) move, m: at the slip plane and
// at bearing level.
std::vector<double> DeckEndSlipPlane(const Mesh& m, const StateResults& r);
std::vector<double> DeckEndBearingLevel(const Mesh& m, const StateResults& r);

// What one worker gathers over the cases of one action alone in one season:
// the rail force envelope and the forces on supports and fixed bearings.
struct GroupAccumulator {
    Envelope railForce;
    std::vector<Extreme> supportMax, supportMin, bearingMax, bearingMin;  // min negated
    std::vector<int> fixed;  // mesh index of each fixed bearing
    double balance = 0;

    GroupAccumulator() = default;
    GroupAccumulator(const Mesh& m, size_t supports);
    // Adds case c solved to r under the loading l.
    void Add(const Mesh& m, const StateResults& r, const Loading& l, int c);
    // Adds the rails' share of case c only (its rail forces): a case whose
    // structure is another's, already added under an earlier number.
    void AddRails(const StateResults& r, int c);
    void Merge(const GroupAccumulator& o);
    GroupResults Results() const;
};

// What one worker gathers over its train cases of one season.
struct SeasonAccumulator {
    Envelope combined, train;
    std::vector<Extreme> supportMax, supportMin, supportTrainMax, supportTrainMin;
    std::vector<Extreme> bearingMax, bearingMin, deckAxialMax, deckAxialMin;  // min negated
    // The train's share of each deck end's movement, each way (min negated).
    std::vector<Extreme> endSlipMax, endSlipMin, endBearingMax, endBearingMin;
    std::vector<int> fixed;  // mesh index of each fixed bearing
    Extreme deckRelative, railSlip, endRotation;
    std::vector<Extreme> trackSlip;  // railSlip per track
    double balance = 0;
    std::vector<double> share;                // scratch: the train's share of the rail force
    std::vector<std::pair<int, int>> joints;  // the deck nodes at each joint, once known

    SeasonAccumulator(const Mesh& m, size_t supports);
    // Adds train case c, solved to r from the temperature state temp.
    void Add(const InteractionModel& model, const StateResults& temp, const StateResults& r,
             const Loading& l, int c);
    // Adds the rails' share of case c only (rail forces and slips): a case
    // whose structure is another's, already added under an earlier number.
    void AddRails(const Mesh& m, const StateResults& temp, const StateResults& r, int c);
    void Merge(const SeasonAccumulator& o);
    // Hands the envelopes to the season's results.
    void FillSeason(SeasonResults& s);

  private:
    void AddDecks(const Mesh& m, const StateResults& temp, const StateResults& r, int c);
};

}  // namespace cwr::interaction
