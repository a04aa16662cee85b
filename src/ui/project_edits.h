#pragma once
// Edits of an interaction project that keep it whole: decks added, removed or
// duplicated bring their supports along, and every deck's bearing lines keep
// pointing at the supports they stand on.
#include "interaction/model/project.h"

namespace cwr::ui {

// The usual ballasted track's laws, as a new project and a newly chosen law start.
inline constexpr double kUsualUnloadedResistance = 20e3;  // N/m per track
inline constexpr double kUsualLoadedResistance = 60e3;    // N/m per track
inline constexpr double kUsualSlip = 2e-3;                // m, u0 of both

// A new project: one 32 m simply supported deck on rigid abutments, ballasted
// track, LM71, the standard's limits.
interaction::Project DefaultProject();

// Inserts deck at index `at` (0..decks) with one new support per new bearing line.
void InsertDeck(interaction::Project& p, int at, const interaction::Deck& deck);

// A name for a new deck no other deck has: "D" and the first free number
// from the deck count on, or, for a copy, the original's name primed.
std::string NewDeckName(const interaction::Project& p);
std::string CopyDeckName(const interaction::Project& p, const std::string& original);

// Removes deck i with the supports only it stood on; the last deck stays.
void RemoveDeck(interaction::Project& p, int i);

// Sets the spans of deck i, adding or removing supports at its far end.
void SetSpans(interaction::Project& p, int i, const std::vector<double>& spans);

// Numbers the bearing lines along the supports (neighbouring decks share a pier).
void RenumberSupports(interaction::Project& p);

// The train t as another model ("LM71", "SW/0", "ZK" or "user"): a standard
// model keeps t's length where it has one of its own; the factor stays unless
// it was the old model's default, then it becomes the new one's; a user train
// starts from t's own load parts.
interaction::TrainModel AsModel(const interaction::TrainModel& t, const std::string& model);

// Removes train i; the last train stays.
void RemoveTrain(interaction::Project& p, int i);

// A force–displacement law for a support that had the stiffness k (N/m; 0:
// rigid): elastic at k up to 3 mm, then softer to a plateau at 15 mm; a rigid
// support starts from a usual pier's 300 kN/mm.
interaction::ResistanceLaw NewSupportLaw(double stiffness);

// Gives support s the law; its first slope stands for its stiffness, as the
// file reader sets it.
void SetSupportLaw(interaction::Support& s, const interaction::ResistanceLaw& law);

// A back wall to add: behind the right abutment unless one stands there and
// none behind the left; 1.5 m below the slip plane, no gap, bearing only, with
// a usual backfill's law.
interaction::EndSpring NewEndSpring(const interaction::Project& p);

}  // namespace cwr::ui
