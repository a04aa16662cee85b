#pragma once
// The project file's refusals and the built-in limit profiles in Chinese, for
// the desktop program; the command line keeps the English texts, which scripts
// read. One table holds both languages, keyed by the English text the reader
// and the checks produce (a FieldRule's expected, a refusal's text, a
// profile's source), so that a text and its Chinese stay one entry.
#include <string>

#include "interaction/io/project_file.h"

namespace cwr::interaction {

// What was expected, in Chinese; the English itself for a text the table lacks.
std::string ChineseExpected(const std::string& expected);

// Whether the table has the text's Chinese (texts with a number included).
bool HasChineseExpected(const std::string& expected);

// A refused file: "第 12 行: /decks/0/spans_m: 应为 ...".
std::string ChineseFileError(const ProjectFileError& error);

// A built-in limit profile's name ("EN 1991-2 有砟轨道") for its key, and its
// source in Chinese; the text itself for anything else.
std::string ChineseLimitName(const std::string& key);
std::string ChineseLimitSource(const std::string& source);

}  // namespace cwr::interaction
