/*
 * Maps a track index onto a Project's storage: index 0 (or below) means the project's own rail,
 * laws, devices and name, and index i means moreTracks[i-1]. The add and remove helpers keep names
 * distinct while there are several tracks.
 */
#include "ui/track_edits.h"

#include <algorithm>

#include "ui/project_edits.h"

namespace cwr::ui {
namespace {

using interaction::Project;
using interaction::TrackSpec;

// Track i's entry in moreTracks; null for track 0 (the project's own fields).
template <class P>
auto* More(P& p, int i) {
    // An i beyond the last entry is clamped to the last one.
    return i <= 0 ? nullptr : &p.moreTracks[size_t(std::min(i, int(p.moreTracks.size())) - 1)];
}

}  // namespace

interaction::RailSection& RailOf(Project& p, int i) {
    return i <= 0 ? p.rail : More(p, i)->rail;
}
const interaction::RailSection& RailOf(const Project& p, int i) {
    return i <= 0 ? p.rail : More(p, i)->rail;
}
interaction::TrackLaws& LawsOf(Project& p, int i) {
    return i <= 0 ? p.track : More(p, i)->track;
}
const interaction::TrackLaws& LawsOf(const Project& p, int i) {
    return i <= 0 ? p.track : More(p, i)->track;
}
std::vector<double>& DevicesOf(Project& p, int i) {
    return i <= 0 ? p.expansionDevices : More(p, i)->expansionDevices;
}
const std::vector<double>& DevicesOf(const Project& p, int i) {
    return i <= 0 ? p.expansionDevices : More(p, i)->expansionDevices;
}
std::string& NameOf(Project& p, int i) {
    return i <= 0 ? p.trackName : More(p, i)->name;
}
const std::string& NameOf(const Project& p, int i) {
    return i <= 0 ? p.trackName : More(p, i)->name;
}

std::string NewTrackName(const Project& p) {
    // k counts up from 1 until a name is free, so taken 线1 and 线3 give 线2; the loop ends because
    // there are finitely many tracks.
    for (int k = 1;; ++k) {
        const std::string name = "线" + std::to_string(k);
        bool taken = false;
        for (int i = 0; i < interaction::TrackCount(p); ++i) taken = taken || NameOf(p, i) == name;
        if (!taken) return name;
    }
}

void AddTrack(Project& p, int from) {
    // Naming the first track before choosing the new name keeps the two apart: a lone unnamed
    // track becomes 线1 and the new one 线2.
    if (p.trackName.empty()) p.trackName = NewTrackName(p);
    TrackSpec t;
    if (from >= 0 && from < interaction::TrackCount(p)) {
        t = interaction::ProjectTracks(p)[size_t(from)];
    } else {
        t.track = DefaultProject().track;
    }
    // A copy arrives with its source's name, which is replaced here.
    t.name = NewTrackName(p);
    p.moreTracks.push_back(std::move(t));
}

void RemoveTrack(Project& p, int i) {
    if (p.moreTracks.empty() || i < 0 || i >= interaction::TrackCount(p)) return;
    // Removing track 0 moves the first extra track into the project's own fields; the erase below
    // then drops that moved entry, and for i > 0 it drops entry i-1.
    if (i == 0) {
        TrackSpec& next = p.moreTracks.front();
        p.trackName = next.name;
        p.rail = next.rail;
        p.track = next.track;
        p.expansionDevices = next.expansionDevices;
    }
    p.moreTracks.erase(p.moreTracks.begin() + std::max(0, i - 1));
    // A track left alone loses its name, as a one-track file names none.
    if (p.moreTracks.empty()) p.trackName.clear();
}

std::string TrackKey(const Project& p, int i) {
    return p.moreTracks.empty() ? std::string() : "/tracks/" + std::to_string(i);
}

}  // namespace cwr::ui
