#pragma once
// The tracks on the deck as the workbench edits them: track 0 lives in the
// project's own rail, track and expansion devices, the others in moreTracks.
// Added, copied and removed tracks keep every track named, no two alike,
// while the deck carries several.
#include <string>
#include <vector>

#include "interaction/model/project.h"

namespace cwr::ui {

// The parts of track i (0 .. TrackCount(p)-1).
interaction::RailSection& RailOf(interaction::Project& p, int i);
const interaction::RailSection& RailOf(const interaction::Project& p, int i);
interaction::TrackLaws& LawsOf(interaction::Project& p, int i);
const interaction::TrackLaws& LawsOf(const interaction::Project& p, int i);
std::vector<double>& DevicesOf(interaction::Project& p, int i);
const std::vector<double>& DevicesOf(const interaction::Project& p, int i);
std::string& NameOf(interaction::Project& p, int i);
const std::string& NameOf(const interaction::Project& p, int i);

// "线k" with the smallest k no track is named yet.
std::string NewTrackName(const interaction::Project& p);

// Adds a track after the others: a copy of track `from`, or, for from < 0,
// the usual ballasted track on the standard rail without expansion devices.
// It is named anew, and so is the first track where it had no name yet.
void AddTrack(interaction::Project& p, int from = -1);

// Removes track i; the last track stays. A track left alone loses its name,
// as a one-track file names none.
void RemoveTrack(interaction::Project& p, int i);

// The file's pointer to what track i holds under its own keys: "" for the
// only track (the file's top level), "/tracks/i" where there are several.
std::string TrackKey(const interaction::Project& p, int i);

}  // namespace cwr::ui
