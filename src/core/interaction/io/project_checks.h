#pragma once
// The rules a project must meet before it is computed, on the project value
// itself: the file reader refuses a file that breaks one, and the desktop
// program marks the box that breaks it. Each issue is named by the key of the
// value in the project file (a JSON pointer) and says what was expected, in
// the file's units.
#include <string>
#include <vector>

#include "interaction/model/project.h"

namespace cwr::interaction {

struct ProjectIssue {
    std::string key;       // "/decks/0/spans_m/1"
    std::string expected;  // "a list of spans of 0.5..500 m"
};

// What "tracks" must be: a list of one to kMaxTracks tracks.
extern const char* const kTracksExpected;

// Every rule broken, in the order of the file; empty when the project can run.
std::vector<ProjectIssue> CheckProject(const Project& project);

}  // namespace cwr::interaction
