#pragma once
// The project file: one JSON text holding the bridge, the track, the loads, the
// limit profile and the analysis settings (format "cwr-bridge-interaction",
// version 1; the units are in the key names).
#include <string>

#include "interaction/model/project.h"

namespace cwr::interaction {

inline constexpr int kProjectFileVersion = 1;

// Why a file was refused: the key (a JSON pointer), its line and what was expected.
struct ProjectFileError {
    std::string key;
    int line = 0;
    std::string expected;
    std::string Text() const;  // "line 12: /decks/0/spans_m: expected ..."
};

// Reads a project from its text. Returns false and fills error when the text is
// not a project this version takes; nothing of a refused text is kept.
bool ReadProject(const std::string& text, Project& project, ProjectFileError& error);

// The project as a file's text, in one canonical layout (two-space indents,
// every key written, the file's units); ReadProject gives the same project back.
std::string WriteProject(const Project& project);

}  // namespace cwr::interaction
